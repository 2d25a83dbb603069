#pragma once

#include "core/config/runtime_payments.h"
#include "core/utils/json.h"
#include "features/customer/domain/customer_address.h"
#include "features/customer/domain/customer_cart_payload.h"
#include "features/customer/presentation/cart/cart_rules.h"
#include "features/customer/presentation/cart/create_address_sheet.h"
#include "features/customer/presentation/customer_shared/storefront_deps.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoSettingsController;
class KivoTimer;
class TimeSource;

struct CartScreenDeps {
  StorefrontDeps storefront;
  KivoSettingsController* settings = nullptr;  // the chosen city and region for the offers request
  QUrl backendBaseUri;                         // the room link's web origin
  std::function<QString()> customerName;       // pre-fills the join dialog's display name
  std::chrono::milliseconds catalogDeadline{6000};
  std::chrono::milliseconds roomPollInterval{3000};
  // The checkout: the payment switches, the configured card key and the reload of the signed-in
  // user after the phone number was saved.
  RuntimePayments payments;
  std::optional<QString> stripePublishableKey;
  std::function<QCoro::Task<void>()> refreshMe;
};

struct CheckoutSelection;

// The customer's cart tab: the personal cart, or the shared cart of the active group-order room,
// by store with prices, deals, notes and suggestions, the room's header card and the checkout
// area. The room is kept live by a poll that re-renders only when the room's signature changes.
class CartScreen : public QWidget {
  Q_OBJECT
public:
  CartScreen(CartScreenDeps deps, std::optional<QString> groupCode, QWidget* parent = nullptr);
  ~CartScreen() override;

  enum class ViewState { loading, failed, empty, filled };
  ViewState viewState() const;
  const std::optional<CustomerCartPayload>& cart() const { return m_cart; }
  const cart::ProductCache& productCache() const { return m_productCache; }
  bool roomPollRunning() const;
  bool roomPollTickRunning() const { return m_groupOrderPollInFlight; }
  bool groupActionBusy() const { return m_groupActionBusy; }
  CustomerPage* page() const { return m_page; }
  QWidget* storeCard(std::int64_t sellerId) const;
  QWidget* lineRow(const QString& lineId) const;
  QPlainTextEdit* noteEditor(std::int64_t sellerId) const { return m_storeNoteCtrls.value(sellerId); }
  // Store id to the note text, for the checkout.
  QMap<std::int64_t, QString> storeNotes() const;

  // A new route code (a room link followed while the tab lives).
  void setGroupCode(std::optional<QString> groupCode);

  void refresh();
  QCoro::Task<void> handlePullToRefresh();
  QCoro::Task<void> setQty(CustomerCartItem line, std::int64_t quantity);
  QCoro::Task<void> pollGroupOrderLive();
  QCoro::Task<void> handleJoinGroupOrder(std::optional<QString> initialCode);
  QCoro::Task<void> handleStartGroupOrder();
  QCoro::Task<void> handleToggleLock(GroupOrderInfo room);
  QCoro::Task<void> handleLeaveGroupOrder(GroupOrderInfo room);
  QCoro::Task<void> handleCancelGroupOrder(GroupOrderInfo room);
  void handleSwitchToPersonalCart();
  QCoro::Task<void> shareRoom(GroupOrderInfo room);
  void copyRoomLink(const GroupOrderInfo& room);
  QCoro::Task<void> addUpsellSuggestion(CustomerCartUpsellSuggestion suggestion);
  QCoro::Task<void> addProductSuggestion(CustomerCartProductSuggestion suggestion);
  // Opens the new-address form; the created address, or none when it was dismissed or the
  // screen is gone.
  QCoro::Task<std::optional<CustomerAddress>> createAddress();
  // The device's position for a new address.
  QCoro::Task<LocateResult> getCurrentPosition();

  // The checkout of the cart on display: the phone check, the checkout sheet, the order, the
  // card or InstaPay hand-off and the new order's page. A press while one runs does nothing.
  QCoro::Task<void> checkout(CustomerCartPayload cartShown);
  bool checkingOut() const { return m_checkingOut; }
  bool checkoutRunning() const { return m_checkoutRunning; }
  // What the checkout sheet's "Add new address" runs.
  std::function<QCoro::Task<std::optional<CustomerAddress>>()> addressCreator();

signals:
  void loadFinished();
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void dependenciesResolved();
  void checkInitialGroupCode();
  void handleGroupCodeChanged();
  void startGroupOrderLivePolling();
  void stopGroupOrderLivePolling();
  QCoro::Task<void> fetchCartData(bool showLoading);
  QCoro::Task<CustomerCartPayload> loadCart();
  QCoro::Task<void> fetchMissingProducts(std::vector<std::int64_t> productIds);
  QCoro::Task<void> prefetchProductDetails(std::vector<CustomerCartItem> lines);
  QCoro::Task<void> openProductAndReload(std::int64_t productId);
  QCoro::Task<bool> runRoomRequest(std::function<QCoro::Task<std::optional<GroupOrderInfo>>()> request,
                                                 bool leaveRoom);
  QCoro::Task<bool> ensureCustomerPhoneForCheckout();
  QCoro::Task<std::optional<CheckoutSelection>> pickCheckoutSelection(bool cardEnabled, bool instaEnabled, bool walletEnabled,
                                                                      CustomerCartPayload cartShown,
                                                                      QMap<std::int64_t, QString> notes);
  QCoro::Task<void> showInstaTransferDialog(Json reply);
  void finishPlacedOrder(const CustomerCartPayload& cartShown, const Json& reply, bool announce);
  void storeCart(const CustomerCartPayload& cart);
  void syncStoreNoteControllers(const std::vector<CustomerCartItem>& lines);
  void rebuild();
  QWidget* buildFilled(const CustomerCartPayload& cart);
  QWidget* buildStoreCard(const cart::CartStoreGroup& store, bool multiStore);
  QWidget* buildLine(const CustomerCartItem& line);
  QWidget* buildHeaderCard();
  QWidget* buildUpsellCard(const std::vector<CustomerCartUpsellSuggestion>& suggestions);
  QWidget* buildTogetherCard(const std::vector<CustomerCartProductSuggestion>& suggestions);
  QWidget* buildCheckoutArea(const CustomerCartPayload& cart);
  void showError(std::exception_ptr failure);
  void showSuccess(const QString& text, std::chrono::milliseconds duration);
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;
  KivoHttpClient* http() const { return m_deps.storefront.http; }

  CartScreenDeps m_deps;
  std::optional<QString> m_groupCode;

  std::optional<CustomerCartPayload> m_cart;
  bool m_loading = true;
  std::exception_ptr m_loadError;
  QSet<QString> m_updatingItemIds;
  QSet<QString> m_addingUpsellIds;
  QSet<QString> m_addingSuggestionIds;
  cart::ProductCache m_productCache;
  QSet<std::int64_t> m_fetchingProductIds;
  QMap<std::int64_t, QPlainTextEdit*> m_storeNoteCtrls;
  bool m_checkingOut = false;
  bool m_checkoutRunning = false;  // from the press to the end, so a second press starts nothing
  bool m_groupActionBusy = false;
  QMetaObject::Connection m_refreshListener;
  std::unique_ptr<KivoTimer> m_groupOrderLiveTimer;
  bool m_groupOrderPollInFlight = false;
  std::optional<QString> m_lastGroupCartSignature;
  QMetaObject::Connection m_groupCodeListener;
  std::optional<QString> m_lastInitialGroupCode;
  bool m_shownOnce = false;

  CustomerPage* m_page = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
  QMap<std::int64_t, QWidget*> m_storeCards;
  QMap<QString, QWidget*> m_lineRows;
};

}  // namespace kivo
