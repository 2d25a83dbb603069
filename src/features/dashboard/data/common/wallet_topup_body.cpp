/*
 * Builds the top-up request body in one of two forms, chosen by the presence of a receipt. Both
 * branches apply the same rules to the same fields, so a field added to one belongs in the other
 * too.
 */
#include "features/dashboard/data/common/wallet_topup_body.h"

#include "core/network/multipart_form.h"
#include "core/network/query_params.h"

namespace kivo {

RequestBody walletTopupBody(double amount, const QString& method, const std::optional<TopupReceiptFile>& receipt,
                            const std::optional<QString>& reference, const std::optional<QString>& note) {
  // A missing text becomes an empty one, so absent, empty and all-space inputs meet the same
  // isEmpty tests below: " A1 " is sent as "A1", "   " not at all.
  const QString trimmedReference = reference.value_or(QString()).trimmed();
  const QString trimmedNote = note.value_or(QString()).trimmed();
  if (receipt) {
    MultipartForm form;
    // Form fields are texts, so the amount is formatted first; the JSON branch stores the double
    // itself.
    form.addField(QStringLiteral("amount"), formatReal(amount));
    form.addField(QStringLiteral("method"), method);
    if (!trimmedReference.isEmpty()) form.addField(QStringLiteral("reference"), trimmedReference);
    if (!trimmedNote.isEmpty()) form.addField(QStringLiteral("note"), trimmedNote);
    form.addFile(QStringLiteral("receipt"), receipt->fileName, receipt->data, receipt->contentType);
    return form;
  }
  Json body = Json::object();
  body["amount"] = amount;
  body["method"] = method.toStdString();
  if (!trimmedReference.isEmpty()) body["reference"] = trimmedReference.toStdString();
  if (!trimmedNote.isEmpty()) body["note"] = trimmedNote.toStdString();
  return body;
}

}  // namespace kivo
