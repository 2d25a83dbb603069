/*
 * Reads and writes an expense under the same six keys, so a key renamed in one method must be
 * renamed in the other or saved expenses lose that value.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"

#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

namespace kivo {

SellerPosExpenseEntry SellerPosExpenseEntry::fromJson(const Json& json) {
  using namespace pos_json;
  return SellerPosExpenseEntry{
      .id = text(json, "id"),
      .createdAtIso = text(json, "createdAtIso"),
      .title = text(json, "title"),
      .amount = decimal(json, "amount"),
      .payee = text(json, "payee"),
      .note = text(json, "note"),
  };
}

Json SellerPosExpenseEntry::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["createdAtIso"] = createdAtIso.toStdString();
  json["title"] = title.toStdString();
  // A NaN or infinite amount passes here and makes encodeLocalPosJson throw later.
  json["amount"] = amount;
  json["payee"] = payee.toStdString();
  json["note"] = note.toStdString();
  return json;
}

}  // namespace kivo
