/*
 * Fits the shared wallet top-up dialog to the seller's side by giving it an object-name prefix and
 * an amount parser, then opens it and passes the choice back to the awaiting caller.
 */
#include "features/dashboard/presentation/screens/seller/money/seller_topup_dialog.h"

#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"

namespace kivo::seller {

namespace {

WalletTopupDialogOptions sellerTopupDialogOptions() {
  WalletTopupDialogOptions options;
  options.namePrefix = QStringLiteral("sellerTopup");
  // The form reads the typed amount through this function, so a change to the seller's amount
  // rules belongs in parseTopupAmount().
  options.readAmount = &parseTopupAmount;
  return options;
}

}  // namespace

SellerTopupDialog::SellerTopupDialog(QWidget* context, TopupPaymentInstructions instructions, TimeSource& time)
    : WalletTopupDialog(context, std::move(instructions), sellerTopupDialogOptions(), time) {}

QCoro::Task<std::optional<TopupOptions>> promptTopupOptions(QWidget* context, TopupPaymentInstructions instructions,
                                                            TimeSource& time) {
  auto* dialog = new SellerTopupDialog(context, std::move(instructions), time);
  const std::optional<TopupOptions> choice = co_await promptWalletTopup(dialog);
  co_return choice;
}

}  // namespace kivo::seller
