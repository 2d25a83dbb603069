// The cart tab's checkout: from the checkout button to the placed order's page.
#include "features/customer/presentation/cart/cart_screen.h"
#include "core/widgets/dialog_outcome.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/card_payment_sdk.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/address_repository.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/customer_profile_repository.h"
#include "features/customer/data/group_order_store.h"
#include "features/customer/presentation/cart/checkout_rules.h"
#include "features/customer/presentation/cart/checkout_sheet.h"
#include "features/customer/presentation/cart/customer_phone_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Clears the flow's flags whenever the flow ends, however it ends.
struct CheckoutRunScope {
  // The flags belong to the screen, so the raw pointers below may be used only while this guard is
  // non-null.
  QPointer<CartScreen> screen;
  bool* running;
  bool* checkingOut;
  std::function<void()> rebuild;
  ~CheckoutRunScope() {
    // A destroyed screen took both flags with it, so writing through the pointers would touch
    // freed memory.
    if (!screen) return;
    *running = false;
    // The rebuild is needed only if the flow got far enough to show its busy state. A checkout
    // that ends at the phone step or in the sheet never set this flag and redraws nothing.
    if (*checkingOut) {
      *checkingOut = false;
      rebuild();
    }
  }
};

// Stores the verified phone, then reloads the signed-in customer through `refreshMe` if the screen
// still exists and a callback was given. The parameters are taken by value because a coroutine
// keeps only its own copies across a suspension. A failed update throws to the awaiting caller,
// and the reload is then skipped.
QCoro::Task<void> saveCheckoutPhone(KivoHttpClient* http, QPointer<CartScreen> screen,
                                    std::function<QCoro::Task<void>()> refreshMe, QString phone) {
  CustomerProfileRepository profiles(*http);
  CustomerProfileUpdate update;
  update.phone = phone;
  co_await profiles.updateProfile(update);
  if (screen && refreshMe) co_await refreshMe();
}

// Prices the cart for the choices currently made in the sheet. The fulfillment type follows from
// the address alone: address 7 asks for a delivery preview, no address asks for a pickup preview.
QCoro::Task<Json> previewForCheckout(KivoHttpClient* http, std::optional<QString> groupCode,
                                     std::optional<std::int64_t> addressId, QString paymentMethod, std::int64_t points) {
  CustomerOrdersRepository orders(*http);
  CheckoutPreviewRequest request;
  request.paymentMethod = paymentMethod;
  request.fulfillmentType = addressId ? QStringLiteral("delivery") : QStringLiteral("pickup");
  request.deliveryAddressId = addressId;
  request.rewardPoints = points;
  request.groupOrderCode = groupCode;
  co_return co_await orders.previewCheckout(request);
}

// The repository is a local of this coroutine, so it lives until the request has finished. A plain
// lambda returning the repository's task would destroy it too early.
QCoro::Task<void> deleteCheckoutAddress(KivoHttpClient* http, std::int64_t addressId) {
  AddressRepository addresses(*http);
  co_await addresses.deleteAddress(addressId);
}

// A group order with an empty code counts as no group order. The preview and the final request
// both take their code from here, so they refer to the same room.
std::optional<QString> groupCodeOf(const CustomerCartPayload& cart) {
  if (!cart.groupOrder || cart.groupOrder->code.isEmpty()) return std::nullopt;
  return cart.groupOrder->code;
}

}  // namespace

namespace {
// A finished task holding no address. It lets `addressCreator` return the same task type whether
// or not the tab still exists.
QCoro::Task<std::optional<CustomerAddress>> noCheckoutAddress() { co_return std::nullopt; }
}  // namespace

// The checkout sheet adds a delivery address through the tab's new-address sheet; a tab that is
// gone by then creates nothing.
std::function<QCoro::Task<std::optional<CustomerAddress>>()> CartScreen::addressCreator() {
  QPointer<CartScreen> self(this);
  // The tab is checked when the sheet asks for an address, not when this function is made, because
  // the tab may go away in between.
  return [self]() { return self ? self->createAddress() : noCheckoutAddress(); };
}

// Runs the whole flow in order: phone, choices in the sheet, request, payment step, order page.
// The cart is a copy, so the sheet, the request and the closing steps work on the same contents
// even if the tab reloads meanwhile. The screen can be destroyed during any wait, which is why
// `self` is tested after each `co_await` before a member is used again.
QCoro::Task<void> CartScreen::checkout(CustomerCartPayload cartShown) {
  // One checkout at a time, from the press on: a second press during the profile, the address
  // load or the sheet would otherwise place a second order.
  if (m_checkoutRunning || m_checkingOut || cartShown.items.empty() || !http()) co_return;
  QPointer<CartScreen> self(this);
  m_checkoutRunning = true;
  // Declared right after the flag is set, so that every later `co_return` or exception releases
  // it. Without it an early exit would leave the checkout button blocked for good.
  CheckoutRunScope scope{self, &m_checkoutRunning, &m_checkingOut, [self] {
                           if (self) self->rebuild();
                         }};

  const bool phoneReady = co_await ensureCustomerPhoneForCheckout();
  if (!self || !phoneReady) co_return;

  // A key of blanks only counts as missing, which turns card payment off even if the card switch
  // is on.
  const QString configuredKey = m_deps.stripePublishableKey.value_or(QString()).trimmed();
  const bool cardEnabled = m_deps.payments.card && !configuredKey.isEmpty();
  const bool instaEnabled = m_deps.payments.insta;
  const bool walletEnabled = m_deps.payments.wallet;
  const QMap<std::int64_t, QString> notes = storeNotes();

  const std::optional<CheckoutSelection> selection =
      co_await pickCheckoutSelection(cardEnabled, instaEnabled, walletEnabled, cartShown, notes);
  // No selection means the addresses failed to load or the sheet gave no choice; nothing has been
  // sent yet, so the cart stays as it was.
  if (!self || !selection) co_return;

  CheckoutRequest request;
  request.paymentMethod = selection->paymentMethod;
  request.fulfillmentType = selection->fulfillmentType;
  request.deliveryAddressId = selection->addressId;
  request.rewardPoints = selection->rewardPoints;
  request.groupOrderCode = groupCodeOf(cartShown);
  // The general note stays empty because the notes travel per seller in the list filled below.
  request.notes = QString();
  for (auto it = selection->notesBySeller.constBegin(); it != selection->notesBySeller.constEnd(); ++it) {
    request.notesBySeller.append({it.key(), it.value()});
  }
  request.depositReceipt = selection->depositReceipt;
  // Set only now, when the choices are final. From here on the scope above also rebuilds the
  // screen when the flow ends.
  m_checkingOut = true;
  rebuild();

  KivoHttpClient* client = http();
  const QString cardNotConfigured =
      text("Card payment is not configured for this environment.", "الدفع بالبطاقة غير مفعّل في هذه البيئة.");
  const QString unexpected = text("Unexpected error", "خطأ غير متوقع");
  // Filled as soon as the service has answered with an order. After a failure it tells apart
  // "nothing was ordered" (empty) from "ordered but not paid" (set).
  std::optional<Json> placed;
  std::exception_ptr failure;
  try {
    const QString method = request.paymentMethod;
    if (method == QLatin1String("card")) {
      // The selection is checked again against the enabled methods before anything is sent. The
      // thrown text is caught below and goes through `formatAppError` like other failures.
      if (!cardEnabled) throw cardNotConfigured;
      CardPaymentSdk& sdk = CardPaymentSdk::instance();
      const QString held = sdk.publishableKey();  // none held: fails before anything is sent
      // The settings are applied again only when the SDK holds a different key, and this must be
      // done before the payment sheet is initialised.
      if (held.trimmed() != configuredKey) {
        sdk.setPublishableKey(configuredKey);
        co_await sdk.applySettings();
        if (!self) co_return;
      }
      CustomerOrdersRepository orders(*client);
      // The order is created before the payment, since the reply carries the client secrets the
      // sheet needs. If a later step throws, `placed` is already set and the customer is still led
      // to the order.
      placed = co_await orders.checkoutRaw(request);
      if (!self) co_return;
      const QStringList secrets = checkout::cardClientSecrets(*placed);
      if (secrets.isEmpty()) throw cardNotConfigured;
      // Each secret gets its own payment sheet, one after the other. With two secrets, an
      // exception in the second leaves the first one done, skips the rest and takes the failure
      // path with `placed` set.
      for (const QString& secret : secrets) {
        CardPaymentSheetParams params;
        params.paymentIntentClientSecret = secret;
        params.merchantDisplayName = QStringLiteral("Brevant Kivo");
        params.customFlow = false;
        params.allowsDelayedPaymentMethods = false;
        co_await sdk.initPaymentSheet(params);
        if (!self) co_return;
        co_await sdk.presentPaymentSheet();
        if (!self) co_return;
      }
    } else if (method == QLatin1String("insta")) {
      if (!instaEnabled) throw unexpected;
      CustomerOrdersRepository orders(*client);
      placed = co_await orders.checkoutRaw(request);
      if (!self) co_return;
      // The transfer details come from the reply, so they can be shown only after the order
      // exists. The flow waits here until the dialog is closed.
      co_await showInstaTransferDialog(*placed);
      if (!self) co_return;
    } else {
      // This branch takes every method other than card and insta. Of these only the wallet has a
      // switch to check.
      if (method == QLatin1String("wallet") && !walletEnabled) throw unexpected;
      CustomerOrdersRepository orders(*client);
      placed = co_await orders.checkoutRaw(request);
      if (!self) co_return;
    }
  } catch (...) {
    // The exception is kept instead of handled here, so the check that the screen still exists
    // comes before any text is formatted or shown.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // Without a failure `placed` is always set, because each branch above assigns it before it can
    // end normally.
    finishPlacedOrder(cartShown, *placed, true);
    co_return;
  }
  QString message;
  try {
    // Rethrown only to sort it by type: a card payment error shows its own message, or a general
    // one if that is empty, and everything else is formatted as an app error.
    std::rethrow_exception(failure);
  } catch (const CardPaymentError& error) {
    const QString given = error.message().value_or(QString());
    message = given.isEmpty() ? text("Payment failed", "فشل الدفع") : given;
  } catch (...) {
    message = formatAppError(this, failure);
  }
  showKivoSnackBar(this, message, std::nullopt, {}, 3s, KivoSnackBarTone::error, time());
  // The order exists once the service answered: the customer goes on to it (and pays from its
  // page) instead of staying on a cart that would order the same again.
  if (placed) finishPlacedOrder(cartShown, *placed, false);
}

// Leaves the cart for the placed order. `announce` is false when the payment step failed, since
// the error bar is already showing and a success message would contradict it.
void CartScreen::finishPlacedOrder(const CustomerCartPayload& cartShown, const Json& reply, bool announce) {
  // The room has become an order, so the stored group order is dropped; otherwise it would outlive
  // its cart.
  if (cartShown.groupOrder) GroupOrderStore::clear();
  if (announce) showSuccess(text("Order placed.", "تم إنشاء الطلب."), 3s);
  refresh();
  const std::optional<std::int64_t> orderId = checkout::extractOrderId(reply);
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;
  // The order list is opened first and the order's own page is pushed on top of it in the next
  // event loop turn, so going back from the order leads to the list.
  navigator->go(QStringLiteral("/customer/order"));
  auto* context = dynamic_cast<QObject*>(navigator);
  // When the navigator is a QObject it is the timer's context, and Qt then drops the call if the
  // navigator is destroyed first.
  QTimer::singleShot(0, context ? context : qApp, [navigator, orderId] {
    CustomerPageRefresh::bumpOrders();
    // Without an id in the reply the customer stays on the order list.
    if (orderId) navigator->push(QStringLiteral("/customer/order/") + QString::number(*orderId));
  });
}

// True when the profile already holds a phone or one has just been verified. A failed profile load
// shows its error and returns false, which stops the checkout. A phone made only of spaces counts
// as missing.
QCoro::Task<bool> CartScreen::ensureCustomerPhoneForCheckout() {
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  std::optional<CustomerProfilePayload> profile;
  try {
    CustomerProfileRepository profiles(*client);
    profile = co_await profiles.fetchProfile();
  } catch (...) {
    if (self) showError(std::current_exception());
    co_return false;
  }
  if (!self) co_return false;
  if (!profile->user.phone.value_or(QString()).trimmed().isEmpty()) co_return true;
  std::function<QCoro::Task<void>()> refreshMe = m_deps.refreshMe;
  // This lambda is no coroutine itself: it hands copies to `saveCheckoutPhone`, which keeps them
  // in its own frame. A coroutine lambda would read its captures from a closure that may be gone
  // after the first suspension.
  auto save = [client, self, refreshMe](QString phone) { return saveCheckoutPhone(client, self, refreshMe, phone); };
  const std::optional<VerifiedCustomerPhone> verified = co_await showCustomerPhoneVerificationDialog(this, save);
  co_return self && verified.has_value();
}

// Loads the addresses and hands the sheet everything it needs, including callbacks to preview, add
// and delete. Returns nothing if the load fails, after showing the error.
QCoro::Task<std::optional<CheckoutSelection>> CartScreen::pickCheckoutSelection(bool cardEnabled, bool instaEnabled,
                                                                                 bool walletEnabled,
                                                                                 CustomerCartPayload cartShown,
                                                                                 QMap<std::int64_t, QString> notes) {
  QPointer<CartScreen> self(this);
  KivoHttpClient* client = http();
  std::vector<CustomerAddress> addresses;
  try {
    AddressRepository repository(*client);
    addresses = co_await repository.fetchAddresses();
  } catch (...) {
    if (self) showError(std::current_exception());
    co_return std::nullopt;
  }
  if (!self) co_return std::nullopt;
  AddressPickerSheetInputs inputs;
  // The first address is preselected. This has to be read before the next line moves the list
  // away.
  inputs.initialAddressId = addresses.empty() ? std::nullopt : std::optional<std::int64_t>(addresses.front().id);
  inputs.addresses = std::move(addresses);
  inputs.stores = checkout::storeEntries(cartShown.items);
  inputs.storeNotes = std::move(notes);
  inputs.createAddress = addressCreator();
  const std::optional<QString> groupCode = groupCodeOf(cartShown);
  // The room code is captured once, so each preview in the sheet is for the group order the cart
  // had when the checkout began.
  inputs.preview = [client, groupCode](std::optional<std::int64_t> addressId, QString method, std::int64_t points) {
    return previewForCheckout(client, groupCode, addressId, method, points);
  };
  inputs.deleteAddress = [client](std::int64_t addressId) { return deleteCheckoutAddress(client, addressId); };
  inputs.cardEnabled = cardEnabled;
  inputs.instaEnabled = instaEnabled;
  inputs.walletEnabled = walletEnabled;
  inputs.time = &time();
  co_return co_await AddressPickerSheet::present(this, std::move(inputs));
}

// Shows the transfer details and completes when the dialog closes, whichever way that happens; the
// result is not used.
QCoro::Task<void> CartScreen::showInstaTransferDialog(Json reply) {
  // The dialog is a child of the screen and can be destroyed with it during the wait. The guarded
  // pointer then turns null and the last line does not touch it.
  QPointer<KivoDialog> dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("instaTransferDialog"));
  dialog->setModal(true);
  dialog->setLocale(locale());
  dialog->setLayoutDirection(layoutDirection());
  const QString title = text("InstaPay transfer", "تفاصيل دفع إنستا");
  dialog->setWindowTitle(title);
  dialog->setCardWidth(380, 560);
  auto* layout = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  heading->setObjectName(QStringLiteral("instaTransferTitle"));
  QFont headingFont;
  headingFont.setPixelSize(16);
  headingFont.setWeight(QFont::ExtraBold);
  heading->setFont(headingFont);
  layout->addWidget(heading);
  auto* details = new QPlainTextEdit(checkout::instaTransferText(reply, prefersArabic(this)), dialog);
  details->setObjectName(QStringLiteral("instaTransferText"));
  details->setReadOnly(true);
  // Read-only but selectable by mouse and keyboard, so the customer can copy the transfer details.
  details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  details->setMinimumHeight(180);
  layout->addWidget(details, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* close = new QPushButton(text("Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("instaTransferClose"));
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(close);
  layout->addLayout(row);
  // The outcome is requested before the dialog opens and awaited afterwards.
  auto finished = dialogOutcome(dialog.data());
  dialog->open();
  co_await std::move(finished);
  // Deleted through the event loop, so a close signal still being delivered can finish first.
  if (dialog) dialog->deleteLater();
}

}  // namespace kivo
