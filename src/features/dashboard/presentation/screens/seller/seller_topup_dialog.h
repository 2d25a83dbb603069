#pragma once

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/data/common/seller_finance_repository.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class TimeSource;

namespace seller {

// Where a transfer top-up is paid to: a deployment's settings.
struct TopupPaymentInstructions {
  QString instapayAddress;
  QString walletNumber;
};

// What the seller asked for: "insta", "wallet" or "card", an amount above 0, the trimmed
// reference and note (none when blank) and the transfer receipt.
struct TopupOptions {
  QString method;
  double amount = 0.0;
  std::optional<QString> reference;
  std::optional<QString> note;
  std::optional<TopupReceiptFile> receipt;
};

// The top-up form: method, transfer details, amount, reference, receipt image and note. Each
// dialog starts with InstaPay, no receipt and empty fields.
class SellerTopupDialog : public KivoDialog {
  Q_OBJECT
public:
  SellerTopupDialog(QWidget* context, TopupPaymentInstructions instructions, TimeSource& time);

  const std::optional<TopupOptions>& result() const { return m_result; }
  QString method() const;
  QString amountError() const;

  // Press of "Pay": stays open with a message while something is missing.
  void pay();
  // The image picker; a picked image replaces the receipt, a cancelled pick keeps it.
  QCoro::Task<void> chooseReceipt();

private:
  QString text(const char* english, const char* arabic) const;
  void applyMethod(bool animate);
  void fade(QWidget* widget, bool visible, bool animate);

  TopupPaymentInstructions m_instructions;
  TimeSource* m_time;
  bool m_arabic = false;
  QComboBox* m_method = nullptr;
  QWidget* m_details = nullptr;
  QLabel* m_detailsLine = nullptr;
  QLineEdit* m_amount = nullptr;
  QLabel* m_amountError = nullptr;
  QWidget* m_referenceBox = nullptr;
  QLineEdit* m_reference = nullptr;
  QPushButton* m_choose = nullptr;
  QLabel* m_receiptName = nullptr;
  QPlainTextEdit* m_note = nullptr;
  std::optional<TopupReceiptFile> m_receipt;
  std::optional<TopupOptions> m_result;
  bool m_picking = false;
};

// Opens the dialog over `context`; none when the seller cancels or closes it.
QCoro::Task<std::optional<TopupOptions>> promptTopupOptions(QWidget* context, TopupPaymentInstructions instructions,
                                                            TimeSource& time);

}  // namespace seller
}  // namespace kivo
