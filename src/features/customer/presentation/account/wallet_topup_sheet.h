#pragma once

#include "features/customer/data/customer_wallet_repository.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kivo {

class CustomerWalletScreen;
class KivoHttpClient;
class KivoSpinner;
class TimeSource;

// The amount typed into the sheet: a finite decimal number in the C locale, surrounding blanks
// allowed; anything else ("12,5", letters, "nan", "inf") counts as 0, so it fails the minimum.
double topupAmountFromText(const QString& text);

// The top-up request sheet over the wallet page: the collection account of the chosen method
// (instant transfer or e-wallet) to copy, the amount, an optional reference and note, and the
// transfer receipt. A successful request closes the sheet, reloads the wallet and then confirms
// on the wallet page; a request still running when the sheet is dismissed reports there too.
class WalletTopupSheet : public QWidget {
  Q_OBJECT
public:
  static constexpr double kMinimumAmount = 10.0;

  WalletTopupSheet(CustomerWalletScreen* page, KivoHttpClient* http, WalletCollectionSettings settings,
                   TimeSource* time = nullptr, QWidget* parent = nullptr);

  // Shows the sheet over `page`; completes when it has closed.
  static QCoro::Task<void> open(CustomerWalletScreen* page, KivoHttpClient* http, WalletCollectionSettings settings,
                                TimeSource* time = nullptr);

  const QString& method() const { return m_method; }
  void setMethod(const QString& method);
  const std::optional<PickedFile>& receipt() const { return m_receipt; }
  bool isSending() const { return m_sending; }
  QString errorText() const;

  QCoro::Task<void> pickReceipt();
  QCoro::Task<void> submit();
  // Copies an account value (trimmed) and confirms on the wallet page.
  void copyText(const QString& value, const QString& label);

  // As tall as the whole form, so the sheet only scrolls when the window is smaller.
  QSize sizeHint() const override;

protected:
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  QString accountValue() const;
  QString accountLabel() const;
  void setError(const QString& error);
  void applyTexts();
  void applyState();
  bool isOpen() const;

  QPointer<CustomerWalletScreen> m_page;
  KivoHttpClient* m_http;
  WalletCollectionSettings m_settings;
  TimeSource* m_time;
  QString m_method;
  std::optional<PickedFile> m_receipt;
  bool m_sending = false;
  QString m_error;

  QLabel* m_title = nullptr;
  QToolButton* m_close = nullptr;
  QLabel* m_instructions = nullptr;
  QButtonGroup* m_methods = nullptr;
  QPushButton* m_insta = nullptr;
  QPushButton* m_wallet = nullptr;
  QFrame* m_accountBox = nullptr;
  QLabel* m_accountLabel = nullptr;
  QLabel* m_accountValue = nullptr;
  QToolButton* m_copy = nullptr;
  QLabel* m_amountLabel = nullptr;
  QLineEdit* m_amount = nullptr;
  QLabel* m_referenceLabel = nullptr;
  QLineEdit* m_reference = nullptr;
  QLabel* m_noteLabel = nullptr;
  QPlainTextEdit* m_note = nullptr;
  QPushButton* m_receiptButton = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_send = nullptr;
  KivoSpinner* m_spinner = nullptr;
};

}  // namespace kivo
