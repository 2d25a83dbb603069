#pragma once

#include "features/dashboard/presentation/widgets/wallet_topup_dialog.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class TimeSource;

namespace seller {

// Where a transfer top-up is paid to, and what the seller asked for.
using TopupPaymentInstructions = TopupTransferDetails;
using TopupOptions = WalletTopupChoice;

// The store's top-up form: the amount as parseTopupAmount reads it, a receipt kept across method
// changes and sent with the content type of its name ("sellerTopup..." object names).
class SellerTopupDialog : public WalletTopupDialog {
  Q_OBJECT
public:
  SellerTopupDialog(QWidget* context, TopupPaymentInstructions instructions, TimeSource& time);
};

// Opens the dialog over `context`; none when the seller cancels or closes it.
QCoro::Task<std::optional<TopupOptions>> promptTopupOptions(QWidget* context, TopupPaymentInstructions instructions,
                                                            TimeSource& time);

}  // namespace seller
}  // namespace kivo
