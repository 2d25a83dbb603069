#pragma once

#include "core/network/request_options.h"
#include "features/dashboard/data/common/seller_finance_repository.h"

#include <QString>

#include <optional>

namespace kivo {

// The body of a wallet top-up request, the same for stores and delivery workers: {amount, method,
// reference, note} (the two texts trimmed, left out when blank) as JSON, or with a receipt a
// multipart form of the same fields (the amount as "50.0") followed by the file part "receipt".
RequestBody walletTopupBody(double amount, const QString& method, const std::optional<TopupReceiptFile>& receipt,
                            const std::optional<QString>& reference, const std::optional<QString>& note);

}  // namespace kivo
