/*
 * Ties the cart, the checkout and the printer of one cashier page to the page's state through
 * closures. The constructor hands the cart its hooks, prepares printing, builds the checkout over
 * the cart and then gives the state access to the cart. Hooks that ask the state test its QPointer
 * first and fall back to an empty snapshot or do nothing, and the destructor withdraws the access
 * given to the state.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_controller.h"

#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"

#include <utility>

namespace kivo {

SellerPosCartController::SellerPosCartController(SellerPosState& state, QWidget* screen, QObject* parent)
    : QObject(parent), m_state(&state), m_screen(screen) {
  SellerPosCartHooks cartHooks;
  cartHooks.snapshot = [this] { return m_state ? m_state->snapshot() : SellerPosSnapshot{}; };
  cartHooks.isArabic = [this] { return m_state && m_state->isArabic(); };
  cartHooks.showSnack = [this](const QString& text) {
    if (m_state) m_state->showSnack(text);
  };
  cartHooks.focusSkuEntry = [this] { focusSku(); };
  cartHooks.dialogParent = screen;
  m_cart.setHooks(std::move(cartHooks));

  m_printer = std::make_shared<SellerPosOrderPrinter>(
      SellerPrintingContext{state.isArabic(), state.http(), &state.time()}, state.sellerId(), state.sellerId());
  // The language is asked at each sale: the screen is built before it joins the window that
  // carries the language.
  m_print = posPrintThrough(
      m_printer, [this] { return m_state ? m_state->snapshot() : SellerPosSnapshot{}; },
      [this] { return m_state && m_state->isArabic(); });

  SellerPosCheckoutHooks hooks;
  hooks.hub = &state.hub();
  hooks.clock = &state.time();
  hooks.isArabic = [this] { return m_state && m_state->isArabic(); };
  hooks.showSnack = [this](const QString& text) {
    if (m_state) m_state->showSnack(text);
  };
  // Shown here means that the screen and the state both still exist, not that the window is
  // visible.
  hooks.isShown = [this] { return !m_screen.isNull() && !m_state.isNull(); };
  hooks.focusSkuEntry = [this] { focusSku(); };
  hooks.printOrder = [this](LocalPosOrder order, bool asOrderEdit) -> QCoro::Task<void> {
    // The copy lives in the coroutine's frame, so a setPrintOrder during a running print cannot
    // destroy the function being awaited.
    const auto print = m_print;
    if (print) co_await print(std::move(order), asOrderEdit);
  };
  hooks.syncMonthlyBillingSummary = [this]() -> QCoro::Task<void> {
    if (m_state) co_await m_state->syncMonthlyBillingSummary();
  };
  m_checkout = std::make_unique<SellerPosCheckout>(m_cart, std::move(hooks));
  // The signal also fires on cart changes, so the state can be told the same value several times
  // in a row.
  connect(m_checkout.get(), &SellerPosCheckout::changed, this, [this] {
    if (m_state) m_state->setCheckingOut(m_checkout->isCheckingOut());
  });

  SellerPosCartAccess access;
  access.lines = [this] { return m_cart.lines(); };
  access.replaceLines = [this](std::vector<LocalPosCartItem> lines) { m_cart.replaceLines(std::move(lines)); };
  access.applyDraftOrder = [this](const LocalPosOrder& order) { m_cart.applyDraftOrder(order); };
  state.setCartAccess(std::move(access));
}

SellerPosCartController::~SellerPosCartController() {
  // The access closures capture this controller, so a state that outlives it must not keep them.
  if (m_state) m_state->setCartAccess({});
}

void SellerPosCartController::setPrintOrder(std::function<QCoro::Task<void>(LocalPosOrder, bool)> print) {
  m_print = std::move(print);
}

void SellerPosCartController::focusSku() const {
  if (m_focusSku && m_screen) m_focusSku();
}

}  // namespace kivo
