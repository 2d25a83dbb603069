#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/picked_file.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// Where the service collects top-up transfers.
struct WalletCollectionSettings {
  QString instapayAccount;
  QString walletNumber;

  static WalletCollectionSettings fromJson(const Json& json);
  bool operator==(const WalletCollectionSettings&) const = default;
};

struct CustomerWalletTransaction {
  double amount = 0.0;
  QString transactionType = QStringLiteral("adjustment");
  QString description;
  std::optional<QDateTime> createdAt;

  static CustomerWalletTransaction fromJson(const Json& json);
  bool operator==(const CustomerWalletTransaction&) const = default;
};

// One top-up request.
struct CustomerWalletTopup {
  double amount = 0.0;
  QString status = QStringLiteral("pending");
  QString provider = QStringLiteral("insta");
  std::optional<QDateTime> createdAt;

  static CustomerWalletTopup fromJson(const Json& json);
  bool operator==(const CustomerWalletTopup&) const = default;
};

// The wallet screen's data.
struct CustomerWalletData {
  double balance = 0.0;
  bool isBlocked = false;  // only for JSON true
  WalletCollectionSettings collectionSettings;
  std::vector<CustomerWalletTransaction> transactions;
  std::vector<CustomerWalletTopup> topups;

  // "transactions" and "topups" must be lists or null: anything else throws json::JsonReadError.
  static CustomerWalletData fromJson(const Json& json);
  bool operator==(const CustomerWalletData&) const = default;
};

struct CustomerWalletTopupResult {
  QString message;
  std::int64_t ticketId = 0;
  CustomerWalletTopup topup;
  bool operator==(const CustomerWalletTopupResult&) const = default;
};

// A top-up request: the amount, how it was paid, the transfer receipt and optional texts.
struct CustomerWalletTopupRequest {
  double amount = 0.0;  // sent with two decimals
  QString method;       // sent unchanged
  PickedFile receipt;   // "receipt.jpg" when its name is blank
  std::optional<QString> reference;
  std::optional<QString> note;
};

// The customer's wallet.
class CustomerWalletRepository {
public:
  explicit CustomerWalletRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<CustomerWalletData> fetchWallet();
  // POST /customer/wallet/topup-request as a multipart form; a receipt that cannot be read fails
  // with PickedFileError before anything is sent.
  QCoro::Task<CustomerWalletTopupResult> requestTopup(CustomerWalletTopupRequest request);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
