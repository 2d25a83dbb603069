#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace kivo {

// The card-payment SDK as the application sees it. This host registers no card-payment plugin, so
// the SDK is absent and card payments complete only where a host provides one.
class CardPaymentSdk {
public:
  virtual ~CardPaymentSdk() = default;
  virtual bool isAvailable() const = 0;
  virtual void setPublishableKey(const QString& key) = 0;
  virtual QCoro::Task<void> applySettings() = 0;

  // The SDK of this process (the absent one unless a test or a host installs another).
  static CardPaymentSdk& instance();
  static void setInstance(CardPaymentSdk* sdk);
};

}  // namespace kivo
