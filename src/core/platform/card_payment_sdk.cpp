#include "core/platform/card_payment_sdk.h"

namespace kivo {

namespace {
class AbsentCardPaymentSdk final : public CardPaymentSdk {
public:
  bool isAvailable() const override { return false; }
  void setPublishableKey(const QString&) override {}
  QCoro::Task<void> applySettings() override { co_return; }
  QString publishableKey() const override { throw CardPaymentConfigError(); }
  QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams) override {
    throw CardPaymentConfigError();
    co_return;
  }
  QCoro::Task<void> presentPaymentSheet() override {
    throw CardPaymentConfigError();
    co_return;
  }
};

CardPaymentSdk* g_sdk = nullptr;
}  // namespace

CardPaymentSdk& CardPaymentSdk::instance() {
  static AbsentCardPaymentSdk absent;
  return g_sdk ? *g_sdk : absent;
}

void CardPaymentSdk::setInstance(CardPaymentSdk* sdk) { g_sdk = sdk; }

}  // namespace kivo
