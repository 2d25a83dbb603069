#pragma once

// The wallet top-up form that the store and the delivery worker fill in: method, the transfer
// details, amount, reference, receipt image and note. Each area passes how it reads the amount
// and what a change of method does to an attached receipt.
//
//   WalletTopupDialogOptions options;
//   options.namePrefix = QStringLiteral("deliveryTopup");   // "deliveryTopupAmount", ...
//   options.readAmount = &delivery::parseTopupAmount;
//   std::optional<WalletTopupChoice> choice = co_await promptWalletTopup(this, details, options, time);

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/data/common/seller_finance_repository.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class TimeSource;

// Where a transfer top-up is paid to: a deployment's settings.
struct TopupTransferDetails {
  QString instapayAddress;
  QString walletNumber;
};

// What was asked for: "insta", "wallet" or "card", an amount above 0, the trimmed reference and
// note (none when blank) and the transfer receipt.
struct WalletTopupChoice {
  QString method;
  double amount = 0.0;
  std::optional<QString> reference;
  std::optional<QString> note;
  std::optional<TopupReceiptFile> receipt;
};

struct WalletTopupDialogOptions {
  QString namePrefix = QStringLiteral("walletTopup");  // the object names: prefix + "Dialog", "Amount", ...
  // The typed amount, above 0, or none.
  std::function<std::optional<double>(const QString&)> readAmount;
  // Choosing any method but InstaPay drops an attached receipt.
  bool receiptOnlyKeptForInstapay = false;
  // The receipt's content type follows its file name's extension; otherwise none is named.
  bool typedReceipt = true;
};

// What the amount field keeps of a typed or pasted text: digits (ASCII, Arabic-Indic, Extended
// Arabic-Indic), ".", ",", "٬", "٫" and the space, at most 18 characters.
QString topupAmountInput(const QString& text);

// Each dialog starts with InstaPay, no receipt and empty fields.
class WalletTopupDialog : public KivoDialog {
  Q_OBJECT
public:
  WalletTopupDialog(QWidget* context, TopupTransferDetails details, WalletTopupDialogOptions options, TimeSource& time);

  const std::optional<WalletTopupChoice>& result() const { return m_result; }
  QString method() const;
  QString amountError() const;
  bool hasReceipt() const { return m_receipt.has_value(); }

  // Press of "Pay": stays open with a message while something is missing.
  void pay();
  // The image picker; a picked image replaces the receipt, a cancelled pick keeps it.
  QCoro::Task<void> chooseReceipt();

private:
  QString text(const char* english, const char* arabic) const;
  QString name(const char* part) const;
  void applyMethod(bool animate);
  void fade(QWidget* widget, bool visible, bool animate);

  TopupTransferDetails m_details;
  WalletTopupDialogOptions m_options;
  TimeSource* m_time;
  bool m_arabic = false;
  QComboBox* m_method = nullptr;
  QWidget* m_detailsBox = nullptr;
  QLabel* m_detailsLine = nullptr;
  QLineEdit* m_amount = nullptr;
  QLabel* m_amountError = nullptr;
  QWidget* m_referenceBox = nullptr;
  QLineEdit* m_reference = nullptr;
  QPushButton* m_choose = nullptr;
  QLabel* m_receiptName = nullptr;
  QPlainTextEdit* m_note = nullptr;
  std::optional<TopupReceiptFile> m_receipt;
  std::optional<WalletTopupChoice> m_result;
  bool m_picking = false;
};

// Opens `dialog` (built over `context`) and waits; none when it is cancelled or dismissed.
QCoro::Task<std::optional<WalletTopupChoice>> promptWalletTopup(WalletTopupDialog* dialog);

}  // namespace kivo
