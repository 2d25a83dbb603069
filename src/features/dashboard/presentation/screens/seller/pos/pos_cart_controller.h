#pragma once

#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kivo {

class SellerPosOrderPrinter;
class SellerPosState;

// The order being built on the cashier page and its checkout, wired to the page's state: the cart
// reads the state's latest snapshot and speaks through its snack bars, the state trims the cart
// after a product sync and hands it a reopened draft, the checkout writes through the seller's
// hub client, reports the month through the state and prints on the screen's printer.
class SellerPosCartController : public QObject {
  Q_OBJECT
public:
  // `screen` is the window the dialogs open over; the checkout stops after a wait once it is gone.
  SellerPosCartController(SellerPosState& state, QWidget* screen, QObject* parent = nullptr);
  ~SellerPosCartController() override;

  SellerPosCart& cart() { return m_cart; }
  SellerPosCheckout& checkout() { return *m_checkout; }
  // The cashier page's SKU entry: focused after a scan and after a checkout.
  void setSkuFocus(std::function<void()> focus) { m_focusSku = std::move(focus); }
  // Replaces the print of a stored order (tests print through a scheduler of their own).
  void setPrintOrder(std::function<QCoro::Task<void>(LocalPosOrder, bool)> print);

private:
  void focusSku() const;

  QPointer<SellerPosState> m_state;
  QPointer<QWidget> m_screen;
  SellerPosCart m_cart;
  std::shared_ptr<SellerPosOrderPrinter> m_printer;
  std::unique_ptr<SellerPosCheckout> m_checkout;
  std::function<void()> m_focusSku;
  std::function<QCoro::Task<void>(LocalPosOrder, bool)> m_print;
};

}  // namespace kivo
