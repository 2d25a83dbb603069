#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <string>

namespace kivo {

// What a payment sheet is set up with for one payment intent.
struct CardPaymentSheetParams {
  QString paymentIntentClientSecret;
  QString merchantDisplayName;
  bool customFlow = false;
  bool allowsDelayedPaymentMethods = false;
  bool operator==(const CardPaymentSheetParams&) const = default;
};

// The SDK holds no publishable key (card payments are not set up in this process).
class CardPaymentConfigError : public std::exception {
public:
  const char* what() const noexcept override { return "CardPaymentConfigException: no publishable key is set"; }
};

// A payment the customer cancelled or the card service declined, with the SDK's message if any.
class CardPaymentError : public std::exception {
public:
  explicit CardPaymentError(std::optional<QString> message = std::nullopt)
      : m_message(std::move(message)), m_what("CardPaymentException: " + m_message.value_or(QString()).toStdString()) {}
  const std::optional<QString>& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  std::optional<QString> m_message;
  std::string m_what;
};

// The card-payment SDK as the application sees it. This host registers no card-payment plugin, so
// the SDK is absent: it holds no key, and card payments complete only where a host provides one.
class CardPaymentSdk {
public:
  virtual ~CardPaymentSdk() = default;
  virtual bool isAvailable() const = 0;
  virtual void setPublishableKey(const QString& key) = 0;
  virtual QCoro::Task<void> applySettings() = 0;
  // The key the SDK holds; throws CardPaymentConfigError when it holds none.
  virtual QString publishableKey() const = 0;
  virtual QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams params) = 0;
  // Completes once the customer has paid; throws CardPaymentError when cancelled or declined.
  virtual QCoro::Task<void> presentPaymentSheet() = 0;

  // The SDK of this process (the absent one unless a test or a host installs another).
  static CardPaymentSdk& instance();
  static void setInstance(CardPaymentSdk* sdk);
};

}  // namespace kivo
