#include "features/customer/presentation/orders/order_card_payment.h"

#include "core/platform/card_payment_sdk.h"

namespace kivo {

namespace {

// Over the platform's card SDK, which offers no payment sheet on this host: reading the key
// fails, so the payment ends with the generic error before any request.
class PlatformOrderCardPaymentSheet final : public OrderCardPaymentSheet {
public:
  QCoro::Task<QString> publishableKey() override {
    throw OrderCardSheetUnavailable{};
    co_return QString();
  }
  void setPublishableKey(const QString& key) override { CardPaymentSdk::instance().setPublishableKey(key); }
  QCoro::Task<void> applySettings() override { co_await CardPaymentSdk::instance().applySettings(); }
  QCoro::Task<void> initSheet(QString, QString) override {
    throw OrderCardSheetUnavailable{};
    co_return;
  }
  QCoro::Task<void> presentSheet() override {
    throw OrderCardSheetUnavailable{};
    co_return;
  }
};

}  // namespace

OrderCardPaymentSheet& OrderCardPaymentSheet::platform() {
  static PlatformOrderCardPaymentSheet sheet;
  return sheet;
}

}  // namespace kivo
