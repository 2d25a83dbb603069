#include "features/dashboard/data/seller_finance_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/network/multipart_form.h"
#include "core/network/query_params.h"
#include "features/dashboard/domain/delivery_json_read.h"

namespace kivo {

namespace {

const char* const topupRequestPath = "/seller/wallet/topup-request";

RequestBody topupBody(double amount, const QString& method, const std::optional<TopupReceiptFile>& receipt,
                      const std::optional<QString>& reference, const std::optional<QString>& note) {
  const QString trimmedReference = reference.value_or(QString()).trimmed();
  const QString trimmedNote = note.value_or(QString()).trimmed();
  if (receipt) {
    MultipartForm form;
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

}  // namespace

QCoro::Task<SellerFinancePayload> SellerFinanceRepository::fetchFinance() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/finance"));
  co_return SellerFinancePayload::fromJson(delivery_json::dMap(response.data));
}

QCoro::Task<void> SellerFinanceRepository::requestWalletTopup(double amount, QString method,
                                                             std::optional<TopupReceiptFile> receipt,
                                                             std::optional<QString> reference,
                                                             std::optional<QString> note) {
  co_await m_http->post(QLatin1String(topupRequestPath), topupBody(amount, method, receipt, reference, note));
}

QCoro::Task<seller_finance::WalletTopupInitPayload> SellerFinanceRepository::startCardTopup(
    double amount, std::optional<TopupReceiptFile> receipt, std::optional<QString> reference,
    std::optional<QString> note) {
  const HttpResponse response = co_await m_http->post(
      QLatin1String(topupRequestPath), topupBody(amount, QStringLiteral("card"), receipt, reference, note));
  co_return seller_finance::WalletTopupInitPayload::fromJson(delivery_json::dMap(response.data));
}

QCoro::Task<void> SellerFinanceRepository::confirmCardTopup(QString paymentIntentId) {
  Json body = Json::object();
  body["payment_intent_id"] = paymentIntentId.toStdString();
  co_await m_http->post(QStringLiteral("/seller/wallet/topup-confirm"), std::move(body));
}

}  // namespace kivo
