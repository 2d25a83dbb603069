#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace kivo {

// The card payment was cancelled or declined on the payment sheet, with the sheet's own text
// when it gave one.
class OrderCardPaymentError : public std::runtime_error {
public:
  explicit OrderCardPaymentError(std::optional<QString> message)
      : std::runtime_error("card payment not completed"), m_message(std::move(message)) {}
  const std::optional<QString>& sheetMessage() const { return m_message; }

private:
  std::optional<QString> m_message;
};

// No card payment sheet exists on this platform. Not a std::exception on purpose: the user sees
// the generic "Unexpected error", not a technical text.
struct OrderCardSheetUnavailable {};

// The card payment sheet as the order page uses it to pay an order's remaining amount.
class OrderCardPaymentSheet {
public:
  virtual ~OrderCardPaymentSheet() = default;
  // The publishable key the sheet holds; fails when it holds none.
  virtual QCoro::Task<QString> publishableKey() = 0;
  virtual void setPublishableKey(const QString& key) = 0;
  virtual QCoro::Task<void> applySettings() = 0;
  // Prepares the sheet for one payment (no custom flow, no delayed payment methods).
  virtual QCoro::Task<void> initSheet(QString clientSecret, QString merchantDisplayName) = 0;
  // Completes once paid; fails with OrderCardPaymentError when cancelled or declined.
  virtual QCoro::Task<void> presentSheet() = 0;

  // The sheet of this process: the platform's card SDK. Where no SDK is present (this desktop
  // host) it holds no key, so a payment stops before anything is sent.
  static OrderCardPaymentSheet& platform();
};

}  // namespace kivo
