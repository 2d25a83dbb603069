/*
 * Reads the seller's finances and sends wallet top-ups through the HTTP client. A top-up by
 * another method is a single request, while a card top-up spans two calls: startCardTopup posts to
 * the same path and returns the parsed reply, and confirmCardTopup later sends a payment intent
 * id. Nothing is caught here and no state is kept between the calls, so the caller has to carry
 * that id from one to the other.
 */
#include "features/dashboard/data/common/seller_finance_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/wallet_topup_body.h"
#include "features/dashboard/domain/common/delivery_json_read.h"

namespace kivo {

namespace {

const char* const topupRequestPath = "/seller/wallet/topup-request";

}  // namespace

QCoro::Task<SellerFinancePayload> SellerFinanceRepository::fetchFinance() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/finance"));
  co_return SellerFinancePayload::fromJson(delivery_json::dMap(response.data));
}

QCoro::Task<void> SellerFinanceRepository::requestWalletTopup(double amount, QString method,
                                                             std::optional<TopupReceiptFile> receipt,
                                                             std::optional<QString> reference,
                                                             std::optional<QString> note) {
  // walletTopupBody chooses between JSON and a form by whether a receipt is present, so this call
  // is the same for both.
  co_await m_http->post(QLatin1String(topupRequestPath), walletTopupBody(amount, method, receipt, reference, note));
}

QCoro::Task<seller_finance::WalletTopupInitPayload> SellerFinanceRepository::startCardTopup(
    double amount, std::optional<TopupReceiptFile> receipt, std::optional<QString> reference,
    std::optional<QString> note) {
  // The method is fixed here rather than taken from the caller, and unlike requestWalletTopup the
  // reply is kept, because it holds what the caller needs to go on with the card payment.
  const HttpResponse response = co_await m_http->post(
      QLatin1String(topupRequestPath), walletTopupBody(amount, QStringLiteral("card"), receipt, reference, note));
  co_return seller_finance::WalletTopupInitPayload::fromJson(delivery_json::dMap(response.data));
}

QCoro::Task<void> SellerFinanceRepository::confirmCardTopup(QString paymentIntentId) {
  Json body = Json::object();
  body["payment_intent_id"] = paymentIntentId.toStdString();
  co_await m_http->post(QStringLiteral("/seller/wallet/topup-confirm"), std::move(body));
}

}  // namespace kivo
