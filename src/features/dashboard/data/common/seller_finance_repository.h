#pragma once

#include "features/dashboard/domain/common/seller_finance_payload.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// A receipt image the caller prepared for a top-up request.
struct TopupReceiptFile {
  QString fileName;
  QByteArray data;
  QByteArray contentType = "application/octet-stream";
};

// The seller's wallet, transactions and invoices (GET /seller/finance) and wallet top-ups.
// Holds only the HTTP client. Every failure reaches the caller, reads included: a failed read is
// never answered with a zero balance that would look real.
class SellerFinanceRepository {
public:
  explicit SellerFinanceRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<SellerFinancePayload> fetchFinance();
  // POST /seller/wallet/topup-request with {amount, method, reference, note} (the two texts
  // trimmed, left out when blank): JSON, or with a receipt a multipart form of the same fields
  // (the amount as "50.0") followed by the file part "receipt". The reply is not read.
  QCoro::Task<void> requestWalletTopup(double amount, QString method, std::optional<TopupReceiptFile> receipt = std::nullopt,
                                       std::optional<QString> reference = std::nullopt,
                                       std::optional<QString> note = std::nullopt);
  // The same request with the method "card"; answers the payment provider's start of the top-up.
  QCoro::Task<seller_finance::WalletTopupInitPayload> startCardTopup(double amount,
                                                                    std::optional<TopupReceiptFile> receipt = std::nullopt,
                                                                    std::optional<QString> reference = std::nullopt,
                                                                    std::optional<QString> note = std::nullopt);
  // POST /seller/wallet/topup-confirm with {"payment_intent_id"}.
  QCoro::Task<void> confirmCardTopup(QString paymentIntentId);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
