/*
 * Shows one customer order, keeps it current and runs its actions, from reorder and payment to
 * reviews and support tickets. The page's state is a shared CustomerOrderLoad: setFuture swaps it
 * and rebuild draws the whole body from it, so changes reach the screen by replacing the load and
 * not by editing widgets. A timer and the application's return to the front refetch the order.
 * Review inputs survive redraws in m_inputs and in comment fields parked on a hidden shelf.
 * Actions other than the ticket hold a key in m_saving while they run, and coroutines test that
 * the page still exists after their waits.
 */
#include "features/customer/presentation/orders/customer_order_info_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/dialog_outcome.h"

#include "core/errors/format_app_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/app_lifecycle.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/rating_input_stars.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/data/customer_support_repository.h"
#include "features/customer/presentation/customer_shared/customer_question.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"
#include "features/customer/presentation/orders/customer_order_labels.h"
#include "core/platform/card_payment_sdk.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Keys of the running actions in m_saving. A key there blocks a second run of its action and makes
// the matching button draw itself disabled with a spinner.
const QString kReorder = QStringLiteral("reorder");
const QString kCancel = QStringLiteral("cancel");
const QString kPayRemaining = QStringLiteral("payRemaining");
const QString kConfirmPickup = QStringLiteral("confirmPickup");
const QString kReviews = QStringLiteral("reviews");

// Loads the order, then (never together) its reviews; a request error on the reviews gives
// none, anything else fails the load.
QCoro::Task<void> loadOrderPayload(KivoHttpClient* http, std::int64_t orderId, std::shared_ptr<CustomerOrderLoad> load) {
  std::optional<CustomerOrderPayload> payload;
  try {
    // Thrown inside the try, so that a missing client ends as a failed load like any other error.
    if (!http) throw std::runtime_error("no service client");
    CustomerOrdersRepository repository(*http);
    CustomerOrderPayload result;
    result.order = co_await repository.fetchOrderDetails(orderId);
    // The inner try covers the reviews alone: the order is already in hand, and a refused review
    // request should not hide it.
    try {
      result.reviews = co_await repository.fetchOrderReviews(orderId);
    } catch (const HttpClientException&) {
      result.reviews = CustomerOrderReviews{};
    }
    payload = std::move(result);
  } catch (...) {
    payload.reset();
  }
  // Reached on success and on failure alike, because whoever waits for the settled signal would
  // otherwise wait for ever. The coroutine's own shared pointer keeps the load alive up to here,
  // even if the page has dropped it.
  load->settle(std::move(payload));
}

// The first failure to arrive among the review submissions of one save.
struct ReviewSaveOutcome {
  // Null as long as no submission has failed.
  std::exception_ptr firstFailure;
};

// Sends one review to the endpoint of its kind. It swallows its exception into the shared outcome,
// so the caller can wait for a whole batch without a throw cutting the remaining waits short.
QCoro::Task<void> submitOrderReview(KivoHttpClient* http, std::int64_t orderId, OrderReviewSubmission submission,
                                    std::shared_ptr<ReviewSaveOutcome> outcome) {
  using Kind = OrderReviewSubmission::Kind;
  try {
    CustomerOrdersRepository repository(*http);
    switch (submission.kind) {
      case Kind::order:
        co_await repository.submitOrderReview(orderId, submission.rating, submission.comment);
        break;
      case Kind::seller:
        co_await repository.submitSellerReview(orderId, submission.rating, submission.comment);
        break;
      case Kind::delivery:
        co_await repository.submitDeliveryReview(orderId, submission.rating, submission.comment);
        break;
      case Kind::product: {
        std::optional<QString> comment = submission.comment;
        co_await repository.submitProductReview(orderId, submission.productId, submission.rating, comment);
        break;
      }
    }
  } catch (...) {
    // Later failures are dropped, so one save reports one error however many submissions fail.
    if (!outcome->firstFailure) outcome->firstFailure = std::current_exception();
  }
}

}  // namespace

void CustomerOrderLoad::settle(std::optional<CustomerOrderPayload> result) {
  // Payload and status are both in place before the signal goes out, because listeners read them
  // straight from the signal. A load is settled once; a new state is a new load.
  payload = std::move(result);
  status = payload ? Status::loaded : Status::failed;
  emit settled();
}

// Builds the fixed frame of bar, scroll area and hidden shelf, and no more of the order than its
// number. Loading waits for the first show event.
CustomerOrderInfoScreen::CustomerOrderInfoScreen(std::int64_t orderId, CustomerOrderInfoDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(orderId), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerOrderInfoScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("orderInfoAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 8, 12, 8);
  m_back = new QToolButton(bar);
  m_back->setObjectName(QStringLiteral("orderInfoBack"));
  m_back->setAutoRaise(true);
  connect(m_back, &QToolButton::clicked, this, &CustomerOrderInfoScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel(bar);
  m_title->setObjectName(QStringLiteral("orderInfoTitle"));
  m_title->setStyleSheet(QStringLiteral("font-weight:900;font-size:18px;"));
  barRow->addWidget(m_title, 1);
  m_ticket = new QToolButton(bar);
  m_ticket->setObjectName(QStringLiteral("orderInfoTicket"));
  m_ticket->setAutoRaise(true);
  // The task is dropped here as in the other button handlers: a QCoro task starts at once and goes
  // on without its handle.
  connect(m_ticket, &QToolButton::clicked, this, [this] { createTicket(); });
  barRow->addWidget(m_ticket);
  m_tracking = new QToolButton(bar);
  m_tracking->setObjectName(QStringLiteral("orderInfoTracking"));
  m_tracking->setAutoRaise(true);
  connect(m_tracking, &QToolButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
      navigator->push(QStringLiteral("/customer/order/") + QString::number(m_orderId) + QStringLiteral("/tracking"));
    }
  });
  barRow->addWidget(m_tracking);
  column->addWidget(bar);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("orderInfoList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  m_body = new QWidget;
  m_body->setObjectName(QStringLiteral("orderInfoBody"));
  m_bodyLayout = new QVBoxLayout(m_body);
  m_bodyLayout->setContentsMargins(16, 8, 16, 16);
  m_bodyLayout->setSpacing(12);
  scroll->setWidget(m_body);
  QPointer<CustomerOrderInfoScreen> self(this);
  // The pull holds the page through a QPointer and waits for the whole reload, so its task ends
  // when the new load has settled.
  m_pull = new KivoPullToRefresh(
      scroll,
      [self]() -> QCoro::Task<void> {
        if (self) co_await self->reloadReviews();
      },
      2.5, this);
  column->addWidget(m_pull, 1);
  // A hidden parent for the comment fields while no review block holds them. As a child of the
  // page and not of the body it is untouched by a redraw.
  m_commentShelf = new QWidget(this);
  m_commentShelf->hide();
  // Has to come last, since it uses the bar's buttons, the body layout and the shelf. With no load
  // yet it draws the loading view.
  rebuild();
}

CustomerOrderInfoScreen::~CustomerOrderInfoScreen() {
  // The listener and the timer go first, so neither can call into a page that is being taken
  // apart.
  disconnect(m_lifecycleListener);
  m_statusTimer.reset();
  // Runs on every departure, whether or not the order changed while the page was open.
  CustomerPageRefresh::bumpOrders();
}

// Uses the clock that was handed in, or else the system's. The poll, the pickup check and the
// snack bars all take theirs from here, so one replacement governs them together.
TimeSource& CustomerOrderInfoScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

QString CustomerOrderInfoScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void CustomerOrderInfoScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A load marks the page as started. Later show events, such as coming back from another page,
  // add no second listener or timer.
  if (m_future) return;
  m_lifecycleListener = connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
                                [this](AppLifecycle::State state) {
                                  // Refreshes at once on return to the front instead of waiting
                                  // for the next tick.
                                  if (state == AppLifecycle::State::resumed) refreshOrderSnapshot();
                                });
  // Sets m_future before the timer exists; a refresh that finds the load still pending waits for
  // it instead of sending its own request beside it.
  setFuture(startLoad());
  // The poll starts once with the page; once stopped it stays stopped.
  m_pollStarted = true;
  m_statusTimer = time().createTimer(true, [this] { refreshOrderSnapshot(); });
  m_statusTimer->start(kPollInterval);
}

void CustomerOrderInfoScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are fixed when the widgets are made, so a new language needs a full redraw. Typed
  // comments survive because their fields are reused.
  if (event->type() == QEvent::LocaleChange) rebuild();
}

CustomerOrderInfoScreen::View CustomerOrderInfoScreen::view() const {
  // No load at all counts as loading, which covers the time before the first show event.
  if (!m_future || m_future->status == CustomerOrderLoad::Status::pending) return View::loading;
  return m_future->status == CustomerOrderLoad::Status::failed ? View::failed : View::loaded;
}

// Returns a copy, so an action can keep using the order it was started on while a refresh swaps
// m_future. Empty while a load is pending or after it failed.
std::optional<CustomerOrderPayload> CustomerOrderInfoScreen::shownPayload() const {
  return m_future ? m_future->payload : std::nullopt;
}

// Starts a load without showing it: the caller passes it to setFuture. Without a client the load
// settles before this returns; the handler then ignores it, as it is not m_future yet, and
// setFuture draws the finished state.
std::shared_ptr<CustomerOrderLoad> CustomerOrderInfoScreen::startLoad() {
  auto load = std::make_shared<CustomerOrderLoad>();
  QPointer<CustomerOrderInfoScreen> self(this);
  // Captures the bare pointer, because a shared one stored in the load's own connection would keep
  // the load alive for ever.
  connect(load.get(), &CustomerOrderLoad::settled, this, [self, raw = load.get()] {
    // A load that has since been replaced may still settle; comparing the pointers keeps it from
    // causing a redraw.
    if (self && self->m_future.get() == raw) self->rebuild();
  });
  loadOrderPayload(m_deps.http, m_orderId, load);
  return load;
}

// Wraps an order that is already known, so that it takes the same path to the screen as a fetched
// one. Nobody listens to its signal yet; setFuture does the drawing.
std::shared_ptr<CustomerOrderLoad> CustomerOrderInfoScreen::settledLoad(CustomerOrderPayload payload) {
  auto load = std::make_shared<CustomerOrderLoad>();
  load->settle(std::move(payload));
  return load;
}

// The one place that assigns m_future. It redraws at once, so a pending load brings back the
// spinner and a settled one shows its content without waiting for a signal.
void CustomerOrderInfoScreen::setFuture(std::shared_ptr<CustomerOrderLoad> load) {
  m_future = std::move(load);
  rebuild();
}

void CustomerOrderInfoScreen::handleBack() {
  leaveOrderPage(this);
}

bool CustomerOrderInfoScreen::handleSystemBack() {
  handleBack();
  return true;
}

// Refetches the order alone and swaps it in if it differs. The timer and the return to the front
// both come here, and errors stay silent because the user did not ask for this.
QCoro::Task<void> CustomerOrderInfoScreen::refreshOrderSnapshot() {
  // No refresh starts while a cancel, payment or pickup is running, as these change the order
  // themselves. Reorder and review saving do not hold it back.
  if (!m_future || m_saving.contains(kCancel) || m_saving.contains(kPayRemaining) || m_saving.contains(kConfirmPickup)) {
    co_return;
  }
  QPointer<CustomerOrderInfoScreen> self(this);
  const std::shared_ptr<CustomerOrderLoad> base = m_future;
  // Waits only while pending: the signal is sent once, so waiting on a settled load would not end.
  // The shared pointer in base keeps the sender alive during the wait.
  if (base->status == CustomerOrderLoad::Status::pending) co_await qCoro(base.get(), &CustomerOrderLoad::settled);
  // A failed load is left alone; the user leaves that state through Retry or a pull.
  if (!self || base->status != CustomerOrderLoad::Status::loaded) co_return;
  // A copy, because m_future may be another load by the time the request below returns.
  const CustomerOrderPayload snapshot = *base->payload;
  // A final order changes no further, so polling ends. A return to the front still gets here, but
  // stops before it sends a request.
  if (isFinalOrderStatus(snapshot.order.status)) {
    m_statusTimer.reset();
    co_return;
  }
  if (!m_deps.http) co_return;
  std::optional<CustomerOrderDetails> fetched;
  try {
    CustomerOrdersRepository repository(*m_deps.http);
    fetched = co_await repository.fetchOrderDetails(m_orderId);
  } catch (...) {
    co_return;  // the next tick tries again
  }
  // An unchanged order is not redrawn, which spares the user a rebuild of the page at every tick.
  if (!self || !orderSnapshotChanged(snapshot.order, *fetched)) co_return;
  // Read now, because the next step moves the order out of fetched.
  const bool finished = isFinalOrderStatus(fetched->status);
  // The review inputs are left as typed: only the order is replaced.
  setFuture(settledLoad(CustomerOrderPayload{std::move(*fetched), snapshot.reviews}));
  if (finished) m_statusTimer.reset();
}

QCoro::Task<void> CustomerOrderInfoScreen::reloadReviews() {
  if (!m_future) co_return;
  // Lets the next loaded drawing fill the inputs from the service again, so ratings and comments
  // not yet saved are replaced. The poll leaves this flag alone for that very reason.
  m_seeded = false;
  std::shared_ptr<CustomerOrderLoad> load = startLoad();
  setFuture(load);
  // The load may already be settled, for example without a client, and its signal would then not
  // come again. No member is touched after the wait, so the page may be gone by then.
  if (load->status == CustomerOrderLoad::Status::pending) co_await qCoro(load.get(), &CustomerOrderLoad::settled);
}

// Fills ratings and comment fields from the saved reviews. Comments go just into the fields;
// collectTypedComments copies them to m_inputs later.
void CustomerOrderInfoScreen::seedInputs(const CustomerOrderPayload& payload) {
  const CustomerOrderReviews& reviews = payload.reviews;
  // A rating of 0 stands for "not rated yet".
  m_inputs.sellerRating = reviews.seller ? static_cast<int>(reviews.seller->rating) : 0;
  m_inputs.deliveryRating = reviews.delivery ? static_cast<int>(reviews.delivery->rating) : 0;
  m_inputs.orderRating = reviews.order ? static_cast<int>(reviews.order->rating) : 0;
  ensureCommentField(QStringLiteral("seller"))->setPlainText(reviews.seller ? reviews.seller->comment : QString());
  ensureCommentField(QStringLiteral("delivery"))->setPlainText(reviews.delivery ? reviews.delivery->comment : QString());
  ensureCommentField(QStringLiteral("order"))->setPlainText(reviews.order ? reviews.order->comment : QString());
  m_inputs.productRatings.clear();
  for (const CustomerOrderItem& line : payload.order.items) {
    // Every ordered product starts at 0, and the loop over the saved reviews then overwrites those
    // that have one. In the other order the zeros would wipe the saved ratings.
    m_inputs.productRatings.insert(line.productId, 0);
    ensureCommentField(QString::number(line.productId));
  }
  for (const CustomerProductReview& review : reviews.products) {
    m_inputs.productRatings.insert(review.productId, static_cast<int>(review.rating));
    // A review of a product that is not among the order's lines has no field, so its comment is
    // skipped.
    if (QPlainTextEdit* field = commentField(QString::number(review.productId))) field->setPlainText(review.comment);
  }
  // From here on redraws keep what the user has entered, until a reload clears the flag.
  m_seeded = true;
}

// Null for an unknown key, and also when the field has been deleted, since the map holds
// QPointers.
QPlainTextEdit* CustomerOrderInfoScreen::commentField(const QString& key) const { return m_comments.value(key).data(); }

// Makes at most one living field per key, parented to the hidden shelf until a review block takes
// it. Callers may ask again at each drawing and get the same field with its text.
QPlainTextEdit* CustomerOrderInfoScreen::ensureCommentField(const QString& key) {
  if (QPlainTextEdit* existing = commentField(key)) return existing;
  auto* field = new QPlainTextEdit(m_commentShelf);
  field->setObjectName(QStringLiteral("orderReviewComment_") + key);
  field->setTabChangesFocus(true);
  // Two lines of text inside the theme's field padding.
  field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 36);
  m_comments.insert(key, field);
  return field;
}

void CustomerOrderInfoScreen::collectTypedComments() {
  // The fields are the source of the comments and m_inputs is a copy, so this has to run before
  // m_inputs is read for sending or for the Save button.
  for (auto it = m_comments.begin(); it != m_comments.end(); ++it) {
    if (!it.value()) continue;
    const QString key = it.key();
    const QString typed = it.value()->toPlainText();
    if (key == QLatin1String("order")) m_inputs.orderComment = typed;
    else if (key == QLatin1String("seller")) m_inputs.sellerComment = typed;
    else if (key == QLatin1String("delivery")) m_inputs.deliveryComment = typed;
    else m_inputs.productComments.insert(key.toLongLong(), typed);
  }
}

// Uses the same keys as the comment fields. The redraw shows the new stars and works out again
// whether Save is enabled.
void CustomerOrderInfoScreen::setRating(const QString& key, int rating) {
  if (key == QLatin1String("order")) m_inputs.orderRating = rating;
  else if (key == QLatin1String("seller")) m_inputs.sellerRating = rating;
  else if (key == QLatin1String("delivery")) m_inputs.deliveryRating = rating;
  else m_inputs.productRatings.insert(key.toLongLong(), rating);
  rebuild();
}

// The redraw is what disables the action's button and shows its spinner. Each path of an action
// that stays on the page has to end in removeSaving, or that button stays disabled.
void CustomerOrderInfoScreen::addSaving(const QString& key) {
  m_saving.insert(key);
  rebuild();
}

void CustomerOrderInfoScreen::removeSaving(const QString& key) {
  m_saving.remove(key);
  rebuild();
}

void CustomerOrderInfoScreen::showMessage(const QString& message, bool success) {
  showKivoSnackBar(this, message, std::nullopt, {}, 3s, success ? KivoSnackBarTone::success : KivoSnackBarTone::error,
                   time());
}

QCoro::Task<void> CustomerOrderInfoScreen::reorder() {
  // Blocks a second press while the first still runs; the key is set before the first wait, so no
  // press can slip in between.
  if (m_saving.contains(kReorder) || !m_deps.http) co_return;
  addSaving(kReorder);
  QPointer<CustomerOrderInfoScreen> self(this);
  std::exception_ptr failure;
  try {
    CustomerOrdersRepository repository(*m_deps.http);
    co_await repository.reorder(m_orderId);
  } catch (...) {
    // The failure is kept and dealt with below, so that the test for a deleted page comes before
    // any message on both paths.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // Announces the change before the cart page opens.
    CustomerPageRefresh::bumpCart();
    showMessage(text("Order items were added to cart.", "تمت إضافة نفس الطلب إلى السلة."), true);
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/customer/cart"));
  } else {
    // The server's own text comes first; the general wording is used when the reply carried none.
    showMessage(serverMessageOf(failure).value_or(formatAppError(this, failure)), false);
  }
  removeSaving(kReorder);
}

// Asks first, then cancels on the service and leaves the page. The order is not patched here.
QCoro::Task<void> CustomerOrderInfoScreen::cancelOrder() {
  const std::optional<CustomerOrderPayload> shown = shownPayload();
  if (!shown || !canCancelOrder(shown->order) || m_saving.contains(kCancel) || !m_deps.http) co_return;
  QPointer<CustomerOrderInfoScreen> self(this);
  const bool yes = co_await askCustomerQuestion(
      this, QStringLiteral("orderCancelDialog"), text("Cancel order", "إلغاء الطلب"),
      text("Are you sure you want to cancel this order?", "هل أنت متأكد أنك تريد إلغاء هذا الطلب؟"),
      text("Cancel", "إلغاء"), text("Cancel order", "إلغاء الطلب"), true);
  // The key is tested again because it is not set while the question is open, and another run may
  // have got past its own question meanwhile.
  if (!self || !yes || m_saving.contains(kCancel)) co_return;
  addSaving(kCancel);
  std::exception_ptr failure;
  try {
    CustomerOrdersRepository repository(*m_deps.http);
    co_await repository.cancel(m_orderId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    showMessage(text("Order cancelled.", "تم إلغاء الطلب."), true);
    CustomerPageRefresh::bumpOrders();
    // Done before leaving, while the page can still redraw itself.
    removeSaving(kCancel);
    handleBack();
    co_return;
  }
  if (isRequestError(failure)) showMessage(serverMessageOf(failure).value_or(text("Failed to cancel order.", "تعذر إلغاء الطلب.")), false);
  removeSaving(kCancel);
}

// Has the service start a payment for the rest, hands the resulting client secret to the card
// sheet and reloads the order once the sheet is through. There are three ways out: paid, no secret
// in the reply, or an exception.
QCoro::Task<void> CustomerOrderInfoScreen::payRemaining() {
  const std::optional<CustomerOrderPayload> shown = shownPayload();
  if (!shown || !canPayRemaining(shown->order) || m_saving.contains(kPayRemaining) || !m_deps.http) co_return;
  const QString configuredKey = m_deps.cardPublishableKey.value_or(QString()).trimmed();
  // A key of blanks counts as none. The test comes before the key is marked as saving, so this way
  // out has nothing to undo.
  if (configuredKey.isEmpty()) {
    showMessage(text("Card payment is not configured for this environment.", "الدفع بالبطاقة غير مفعّل في هذه البيئة."),
                false);
    co_return;
  }
  addSaving(kPayRemaining);
  QPointer<CustomerOrderInfoScreen> self(this);
  CardPaymentSdk& sheet = m_deps.cardSdk ? *m_deps.cardSdk : CardPaymentSdk::instance();
  // Client and order id are copied to locals because the steps below run on after waits, when the
  // page and its members may be gone.
  KivoHttpClient* http = m_deps.http;
  const std::int64_t orderId = m_orderId;
  std::exception_ptr failure;
  // Tells a reply without a usable secret from an exception, as the two get different messages.
  bool startFailed = false;
  try {
    const QString held = sheet.publishableKey();
    // The settings are applied again only if the sheet holds another key, and the wait makes sure
    // they are in force before a sheet is set up.
    if (held.trimmed() != configuredKey) {
      sheet.setPublishableKey(configuredKey);
      co_await sheet.applySettings();
    }
    CustomerOrdersRepository repository(*http);
    const Json reply = co_await repository.payRemainingRaw(orderId);
    // Goes down one level at a time and gives null as soon as one is missing or not an object. A
    // reply of {"stripe": null} therefore ends as an empty string and not as an exception.
    const Json* stripe = reply.is_object() ? json::find(reply, "stripe") : nullptr;
    const Json* secret = stripe && stripe->is_object() ? json::find(*stripe, "client_secret") : nullptr;
    const QString clientSecret = secret && !secret->is_null() ? json::toText(*secret) : QString();
    if (clientSecret.isEmpty()) {
      startFailed = true;
    } else {
      CardPaymentSheetParams params;
      params.paymentIntentClientSecret = clientSecret;
      params.merchantDisplayName = QStringLiteral("Brevant Kivo");
      // The sheet has to be initialised with the secret before it can be presented. Coming back
      // from the second call without an exception is what counts as paid below.
      co_await sheet.initPaymentSheet(params);
      co_await sheet.presentPaymentSheet();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure && !startFailed) {
    showMessage(text("Payment completed.", "تم الدفع بنجاح."), true);
    // What has been paid is read back from the service and not worked out here. This is a full
    // load, so the review inputs are filled again too.
    m_seeded = false;
    setFuture(startLoad());
  } else if (startFailed) {
    showMessage(text("Failed to start payment.", "تعذر بدء عملية الدفع."), false);
  } else {
    try {
      // Thrown again just to sort it by type: a card error brings its own optional text, and
      // anything else gets the general wording.
      std::rethrow_exception(failure);
    } catch (const CardPaymentError& declined) {
      showMessage(declined.message().value_or(text("Payment failed", "فشل الدفع")), false);
    } catch (...) {
      showMessage(formatAppError(this, failure), false);
    }
  }
  // Not held back by the reload started above, which carries on by itself.
  removeSaving(kPayRemaining);
}

// Asks, confirms on the service and shows the order from its reply, so no second fetch of the
// order is needed.
QCoro::Task<void> CustomerOrderInfoScreen::confirmPickup() {
  const std::optional<CustomerOrderPayload> shown = shownPayload();
  // The right to confirm depends on the time as well as on the order, so it is tested again at the
  // press: the button may have been drawn some while ago.
  if (!shown || !canConfirmPickup(shown->order, time().now()) || m_saving.contains(kConfirmPickup) || !m_deps.http) {
    co_return;
  }
  QPointer<CustomerOrderInfoScreen> self(this);
  const bool yes = co_await askCustomerQuestion(
      this, QStringLiteral("orderPickupDialog"), text("Confirm pickup", "تأكيد استلام الأوردر"),
      text("Confirm that you picked up this order from the store?", "هل تؤكد أنك استلمت الأوردر من المكان؟"),
      text("Cancel", "إلغاء"), text("I picked it up", "استلمت"), false);
  if (!self || !yes || m_saving.contains(kConfirmPickup)) co_return;
  addSaving(kConfirmPickup);
  std::exception_ptr failure;
  std::optional<CustomerOrderDetails> updated;
  try {
    CustomerOrdersRepository repository(*m_deps.http);
    updated = co_await repository.confirmPickup(m_orderId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showMessage(serverMessageOf(failure).value_or(formatAppError(this, failure)), false);
    removeSaving(kConfirmPickup);
    co_return;
  }
  // A reload may be under way. Its outcome is awaited because the confirmed order is to be joined
  // with the reviews it brings.
  const std::shared_ptr<CustomerOrderLoad> current = m_future;
  if (current && current->status == CustomerOrderLoad::Status::pending) {
    co_await qCoro(current.get(), &CustomerOrderLoad::settled);
  }
  if (!self) co_return;
  // If that load failed there are no reviews to join, so the failed view stays and just the key is
  // released.
  if (!current || !current->payload) {
    removeSaving(kConfirmPickup);
    co_return;
  }
  // Stops the poll; the order shown from here on is the one in the reply.
  m_statusTimer.reset();
  // The value is there because the failure path has already returned. Reviews are carried over,
  // and the seeded flag is untouched, so typed input stays.
  setFuture(settledLoad(CustomerOrderPayload{std::move(*updated), current->payload->reviews}));
  CustomerPageRefresh::bumpOrders();
  showMessage(text("Order pickup confirmed.", "تم تأكيد استلام الأوردر."), true);
  removeSaving(kConfirmPickup);
}

// Sends the entered reviews side by side and reports one result for the lot.
QCoro::Task<void> CustomerOrderInfoScreen::saveAllReviews() {
  const std::optional<CustomerOrderPayload> shown = shownPayload();
  if (!shown || m_saving.contains(kReviews) || !m_deps.http) co_return;
  // Typing does not update m_inputs by itself, so the texts are fetched from the fields just
  // before the submissions are made from them.
  collectTypedComments();
  const std::vector<OrderReviewSubmission> submissions = orderReviewSubmissions(shown->order, m_inputs);
  if (submissions.empty()) co_return;
  addSaving(kReviews);
  QPointer<CustomerOrderInfoScreen> self(this);
  auto outcome = std::make_shared<ReviewSaveOutcome>();
  std::vector<QCoro::Task<void>> running;
  running.reserve(submissions.size());
  for (const OrderReviewSubmission& submission : submissions) {
    // Each call starts its request at once, so the submissions overlap: three that take a second
    // each need about one second, not three. Each call gets its own copy of the submission.
    running.push_back(submitOrderReview(m_deps.http, m_orderId, submission, outcome));
  }
  // Waiting in turn is enough, as they are all running already; the loop ends when the slowest is
  // done. None of them throws, since each keeps its failure in the outcome.
  for (QCoro::Task<void>& task : running) co_await task;
  if (!self) co_return;
  if (!outcome->firstFailure) {
    // Shows what the service now holds. After a failure there is no reload, so the user's input
    // stays for another try, even if some of the submissions went through.
    co_await reloadReviews();
    // The reload is one more wait, so the page has to be tested again.
    if (!self) co_return;
    // The key is still held during the reload and is released last, which keeps Save disabled
    // until the fresh reviews are in.
    showMessage(text("Saved.", "تم الحفظ."), true);
  } else if (isRequestError(outcome->firstFailure)) {
    showMessage(serverMessageOf(outcome->firstFailure).value_or(text("Failed to save order review.", "فشل حفظ تقييم الطلب.")),
                false);
  } else {
    showMessage(formatAppError(this, outcome->firstFailure), false);
  }
  removeSaving(kReviews);
}

// Opens a dialog for the user's words, then files a ticket that carries them with a text about the
// order. It works on the order as it was shown when the dialog opened.
QCoro::Task<void> CustomerOrderInfoScreen::createTicket() {
  const std::optional<CustomerOrderPayload> shown = shownPayload();
  if (!shown || !m_deps.http) co_return;
  const bool arabic = locale().name().startsWith(QLatin1String("ar"));
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // The dialog is a child of the page and would be deleted along with it during the wait, so it is
  // held by a QPointer.
  QPointer<KivoDialog> dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("orderTicketDialog"));
  dialog->setWindowTitle(text("Create support ticket", "إنشاء تذكرة دعم"));
  dialog->setCardWidth(320, 500);
  auto* layout = new QVBoxLayout(dialog);
  auto* heading = new QLabel(text("Create support ticket", "إنشاء تذكرة دعم"), dialog);
  heading->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
  layout->addWidget(heading);
  auto* prompt = new QLabel(pick("Please describe the issue or inquiry regarding this order:",
                                 "يرجى توضيح المشكلة أو الاستفسار بخصوص هذا الطلب:"),
                            dialog);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* field = new QPlainTextEdit(dialog);
  field->setObjectName(QStringLiteral("orderTicketText"));
  field->setPlaceholderText(pick("Write the details of the issue here...", "اكتب تفاصيل المشكلة هنا..."));
  field->setTabChangesFocus(true);
  // Between three and five lines of text plus padding: with a line spacing of 16 px that is 84 to
  // 116 px.
  field->setMinimumHeight(field->fontMetrics().lineSpacing() * 3 + 36);
  field->setMaximumHeight(field->fontMetrics().lineSpacing() * 5 + 36);
  layout->addWidget(field);
  auto* error = new QLabel(dialog);
  error->setObjectName(QStringLiteral("orderTicketError"));
  setRole(error, KivoRole::errorText);
  error->hide();
  layout->addWidget(error);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("orderTicketCancel"));
  auto* send = new QPushButton(text("Send", "إرسال"), dialog);
  send->setObjectName(QStringLiteral("orderTicketSend"));
  buttons->addWidget(cancel);
  buttons->addWidget(send);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // The error goes as soon as the user types; it is tested again at the next press of Send.
  connect(field, &QPlainTextEdit::textChanged, error, &QLabel::hide);
  const QString tooShort =
      pick("Please enter at least 5 characters describing the issue.", "يرجى كتابة 5 أحرف على الأقل لتوضيح المشكلة.");
  // Outlives the dialog and stays empty unless Send accepted a text, so closing by any other way
  // reads as "nothing to send".
  auto result = std::make_shared<QString>();
  connect(send, &QPushButton::clicked, dialog, [dialog, field, error, tooShort, result] {
    // Blanks at the ends do not count: "  ab  " has 2 characters and is refused, while "abcde"
    // passes.
    const QString typed = field->toPlainText().trimmed();
    if (typed.size() >= 5) {
      *result = typed;
      dialog->accept();
      return;
    }
    error->setText(tooShort);
    error->show();
  });
  dialog->setModal(true);
  // open() returns at once and the answer is awaited below, so no nested event loop runs.
  dialog->open();
  field->setFocus();
  QPointer<CustomerOrderInfoScreen> self(this);
  co_await dialogOutcome(dialog.data());
  if (dialog) dialog->deleteLater();
  // Covers a dismissed dialog, where the text is empty, as well as a page that has gone.
  if (!self || result->trimmed().size() < 5) co_return;
  const QString described = result->trimmed();
  const CustomerOrderDetails order = shown->order;
  NewSupportTicket ticket;
  ticket.subject = text("Order #", "طلب رقم ") + QString::number(order.id);
  // The description holds the user's words, a dividing line and the order's text; the message
  // below holds the words alone.
  ticket.description = described + QStringLiteral("\n\n---\n") + orderTicketMessage(order, prefersArabic(this));
  ticket.priority = QStringLiteral("normal");
  ticket.message = described;
  ticket.orderId = order.id;
  std::exception_ptr failure;
  // Read only after a success, so the 0 does not reach a route.
  std::int64_t ticketId = 0;
  try {
    CustomerSupportRepository repository(*m_deps.http);
    const CustomerSupportTicket created = co_await repository.createTicket(ticket);
    ticketId = created.id;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    showMessage(text("Ticket created.", "تم إنشاء التذكرة."), true);
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
      navigator->push(QStringLiteral("/customer/tickets/") + QString::number(ticketId));
    }
  } else if (isRequestError(failure)) {
    showMessage(serverMessageOf(failure).value_or(text("Failed to create ticket.", "فشل إنشاء التذكرة.")), false);
  } else {
    showMessage(formatAppError(this, failure), false);
  }
}

// Makes one label and value row without a parent; the layout the caller adds it to gives it one.
QWidget* CustomerOrderInfoScreen::kvRow(const QString& label, const QString& value, const KivoColor& labelColor,
                                        const QString& name, std::optional<KivoColor> valueColor) {
  auto* row = new QWidget;
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 3, 0, 3);
  layout->setSpacing(10);
  auto* key = new QLabel(label, row);
  key->setObjectName(QStringLiteral("orderRowLabel"));
  key->setWordWrap(true);
  // 38 % of the page's width, kept between 120 and 160 px: a width of 360 gives 136, 300 is raised
  // to 120, and 1000 is held at 160. Labels of one drawing so share a width and the values line
  // up.
  key->setFixedWidth(std::clamp(static_cast<int>(width() * 0.38), 120, 160));
  key->setMaximumHeight(key->fontMetrics().lineSpacing() * 2 + 4);
  setRole(key, KivoRole::tintedText, labelColor, KivoShape{.weight = 800});
  key->setAlignment(readingStartAlignment(this, Qt::AlignTop));
  layout->addWidget(key, 0, Qt::AlignTop);
  // A value that looks like a phone number gets the widget it can be copied from; valueColor has
  // no effect there.
  if (isLikelyPhoneValue(value)) {
    auto* phone = new CopyablePhoneText(value, row);
    phone->setObjectName(QStringLiteral("orderRowValue"));
    layout->addWidget(phone, 1);
  } else {
    auto* shown = new QLabel(value, row);
    shown->setObjectName(QStringLiteral("orderRowValue"));
    // Values are free text from the service, so markup in them is shown as it stands.
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setAlignment(readingStartAlignment(this, Qt::AlignTop));
    setRole(shown, valueColor ? KivoRole::tintedText : KivoRole::bodyText, valueColor, KivoShape{.weight = 800});
    layout->addWidget(shown, 1);
  }
  return row;
}

// Draws everything below the bar anew from m_future, m_inputs and m_saving. Whatever changes one
// of these calls this afterwards, so no widget has to be kept in step by itself.
void CustomerOrderInfoScreen::rebuild() {
  ++m_rebuilds;
  // The back arrow points towards the start of the line, so it is swapped for right-to-left
  // languages.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_back->setIcon(iconFor(rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(text("Back", "رجوع"));
  m_ticket->setIcon(iconFor(QStringLiteral("support_agent"), 22, KivoColor::onSurface()));
  m_ticket->setToolTip(text("Support ticket", "تذكرة دعم"));
  m_tracking->setIcon(iconFor(QStringLiteral("map"), 22, KivoColor::onSurface()));
  m_tracking->setToolTip(text("Tracking", "التتبع"));
  // Keep the comment fields: they belong to the page, not to one drawing of it.
  for (const QPointer<QPlainTextEdit>& field : m_comments) {
    // Has to happen before the old blocks are removed: a field still inside one would be deleted
    // with it, along with its text and undo history.
    if (field) field->setParent(m_commentShelf);
  }
  // Taking an item out hands it over to this loop, but not its widget, so the two are disposed of
  // separately.
  while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the tree at once, so nothing finds the old drawing; deleted once its events ran.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  const View current = view();
  const bool loaded = current == View::loaded;
  // Both buttons need a loaded order, so they are hidden while loading and after a failure.
  m_ticket->setVisible(loaded);
  m_tracking->setVisible(loaded);
  if (!loaded) {
    m_title->setText(text("Order #", "طلب رقم ") + QString::number(m_orderId));
    if (current == View::loading) {
      auto* box = new QWidget(m_body);
      box->setObjectName(QStringLiteral("orderInfoLoading"));
      box->setMinimumHeight(260);
      auto* layout = new QVBoxLayout(box);
      layout->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), box), 0, Qt::AlignCenter);
      m_bodyLayout->addWidget(box);
    } else {
      auto* card = new GlassCard(m_body);
      card->setObjectName(QStringLiteral("orderInfoFailed"));
      auto* layout = new QVBoxLayout(card->content());
      auto* message = new QLabel(text("Failed to load order.", "تعذر تحميل الطلب."), card->content());
      message->setObjectName(QStringLiteral("orderInfoFailedText"));
      layout->addWidget(message);
      auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"), card->content());
      retry->setObjectName(QStringLiteral("orderInfoRetry"));
      connect(retry, &QPushButton::clicked, this, [this] {
        // Put off to the next turn of the event loop, because setFuture redraws the page and so
        // removes the very button whose click is still being handled.
        QTimer::singleShot(0, this, [this] { setFuture(startLoad()); });
      });
      layout->addWidget(retry, 0, Qt::AlignLeading);
      m_bodyLayout->addWidget(card);
    }
    m_bodyLayout->addStretch(1);
    return;
  }
  // The loaded status is set just for a load that has a payload, so it can be read without a test.
  const CustomerOrderPayload& payload = *m_future->payload;
  // Runs before the drawing, which reads the ratings and fields it fills. An order swapped in by
  // the poll finds the flag still set and keeps the user's input.
  if (!m_seeded) seedInputs(payload);
  buildLoaded(payload);
  m_bodyLayout->addStretch(1);
}

// Adds the order card, the items, the notes and the reviews to the body from top to bottom.
// Optional parts are left out when their value is blank, so the number of rows varies.
void CustomerOrderInfoScreen::buildLoaded(const CustomerOrderPayload& payload) {
  const CustomerOrderDetails& order = payload.order;
  const bool arabic = prefersArabic(this);
  const KivoColor muted = KivoColor::mutedText();
  const QColor green(0x16, 0xA3, 0x4A);
  m_title->setText(text("Order", "الطلب") + QStringLiteral(" ") + QString::number(order.id));
  m_tracking->setEnabled(orderTrackingAvailable(order));

  // Order card: head, rows, summary and actions.
  auto* card = new GlassCard(m_body);
  card->setObjectName(QStringLiteral("orderInfoCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(6);
  auto* head = new QHBoxLayout;
  auto* start = new QVBoxLayout;
  start->setSpacing(3);
  // Appends to the column at the start of the head, so the order of the calls is the order on
  // screen.
  const auto headLabel = [&](const QString& value, const QString& name, const KivoLook& look) {
    auto* label = new QLabel(value, card->content());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(readingStartAlignment(this));
    setLook(label, look);
    start->addWidget(label);
  };
  if (const QString store = order.seller.value_or(QString()).trimmed(); !store.isEmpty()) {
    headLabel(store, QStringLiteral("orderInfoStore"), KivoLook{.role = KivoRole::bodyText, .shape = {.weight = 900, .pixelSize = 17}});
  }
  if (const std::optional<QString> placed = momentText(order.placedAt.value_or(QString()), arabic, DateForm::abbreviated)) {
    headLabel(*placed, QStringLiteral("orderInfoPlacedAt"), KivoLook{.role = KivoRole::mutedText});
  }
  // Worked out once because it is shown twice, in the head and as a row below.
  const std::optional<QString> eta = customerOrderPageEtaText(order, arabic);
  if (eta) {
    headLabel(text("ETA: ", "الوقت المتوقع: ") + *eta, QStringLiteral("orderInfoEta"),
              KivoLook{.role = KivoRole::primaryText, .shape = {.weight = 800}});
  }
  head->addLayout(start, 1);
  auto* end = new QVBoxLayout;
  end->setSpacing(4);
  auto* total = new QLabel(formatEgp(order.total, arabic, 2), card->content());
  total->setObjectName(QStringLiteral("orderInfoTotal"));
  total->setStyleSheet(QStringLiteral("font-weight:900;font-size:17px;"));
  end->addWidget(total, 0, Qt::AlignTrailing);
  const auto pill = [&](const QString& value, const KivoColor& color, double opacity, const QString& name) {
    auto* label = new QLabel(value, card->content());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setLook(label, KivoLook{.role = KivoRole::tintedBox, .tint = color.at(opacity), .ink = color,
                            .shape = {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 800, .pixelSize = 11}});
    end->addWidget(label, 0, Qt::AlignTrailing);
  };
  if (order.hasDiscount()) pill(customerOrderDiscountBadge(order), KivoColor::fixed(0xDC2626), 0.12, QStringLiteral("orderInfoDiscount"));
  // Used for the colour of the pill and for the cancellation rows further down, so the two agree.
  const QString display = customerOrderDisplayStatus(order);
  pill(customerOrderStatusLabel(order, arabic), customerOrderStatusColor(display), 0.18,
       QStringLiteral("orderInfoStatus"));
  head->addLayout(end);
  column->addLayout(head);

  const bool pickup = order.fulfillmentType == QLatin1String("pickup");
  const bool storeDriver = customerOrderHasStoreDriver(order);
  const auto row = [&](const QString& label, const QString& value, const char* name) {
    column->addWidget(kvRow(label, value, muted, QString::fromLatin1(name)));
  };
  // Adds no row when the stamp is absent or gives no text, so callers pass every stamp without
  // testing it first.
  const auto timeRow = [&](const QString& label, const std::optional<QString>& stamp, const char* name) {
    if (const std::optional<QString> shown = momentText(stamp.value_or(QString()), arabic, DateForm::abbreviated)) {
      row(label, *shown, name);
    }
  };
  row(text("Driver", "المندوب"), order.driverName.value_or(QStringLiteral("—")), "orderRowDriver");
  if (eta) row(text("ETA", "الوقت المتوقع"), *eta, "orderRowEta");
  // An id of 0 or less counts as no driver assigned, and the review section applies the same test.
  if (order.deliveryId.value_or(0) > 0) row(text("Delivery ID", "معرف المندوب"), QString::number(*order.deliveryId), "orderRowDeliveryId");
  if (const QString phone = order.driverPhone.value_or(QString()).trimmed(); !phone.isEmpty()) {
    row(text("Phone", "الهاتف"), phone, "orderRowPhone");
  }
  row(text("Delivery address", "عنوان التوصيل"), orderAddressLabel(order, arabic), "orderRowAddress");
  if (const QString method = order.paymentMethod.value_or(QString()).trimmed(); !method.isEmpty()) {
    row(text("Payment method", "طريقة الدفع"), method, "orderRowPaymentMethod");
  }
  if (const QString status = order.paymentStatus.value_or(QString()).trimmed(); !status.isEmpty()) {
    row(text("Payment status", "حالة الدفع"), status, "orderRowPaymentStatus");
  }
  timeRow(text("Updated", "تم التحديث"), order.updatedAt, "orderRowUpdated");
  if (display == QLatin1String("cancelled")) {
    timeRow(text("Cancelled at", "وقت الإلغاء"), order.cancelledAt, "orderRowCancelledAt");
    if (const QString reason = order.cancelReason.value_or(QString()).trimmed(); !reason.isEmpty()) {
      row(text("Cancelled", "تم الإلغاء"), text("Cancellation reason: ", "سبب الإلغاء: ") + *order.cancelReason,
          "orderRowCancelReason");
    }
  }
  if (const QString edit = order.sellerEditReason.value_or(QString()).trimmed(); !edit.isEmpty()) {
    row(text("Order update", "تعديل الطلب"), edit, "orderRowSellerEdit");
  }
  timeRow(text("Updated by store at", "وقت التعديل"), order.sellerEditedAt, "orderRowSellerEditedAt");
  // One stamp, three meanings: for a pickup order it is when the goods were ready, with a store
  // driver when they left, and otherwise when the wait for a courier began. Pickup is tested first
  // and wins over a store driver.
  timeRow(pickup        ? text("Ready for pickup", "جاهز للاستلام")
          : storeDriver ? text("Out for delivery", "خرج للتوصيل")
                        : text("Waiting delivery", "انتظار عامل التوصيل"),
          order.deliveryAssignedAt, "orderRowAssigned");
  timeRow(storeDriver ? text("Out for delivery", "خرج للتوصيل") : text("Picked up", "تم الاستلام"),
          order.deliveryPickedUpAt, "orderRowPickedUp");
  timeRow(text("Delivered", "تم التسليم"), order.deliveryDeliveredAt, "orderRowDelivered");

  auto* divider = new QFrame(card->content());
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider, KivoColor::divider());
  column->addWidget(divider);
  auto* summary = new QLabel(text("Order summary", "ملخص الطلب"), card->content());
  summary->setStyleSheet(QStringLiteral("font-weight:900;"));
  column->addWidget(summary);
  const auto money = [&](const QString& label, const QString& value, const char* name, std::optional<QColor> color = {}) {
    // A given colour is used for the label and the amount alike; without one the label is muted
    // and the amount keeps the normal text colour.
    const std::optional<KivoColor> own = color ? std::optional(KivoColor::fixed(*color)) : std::nullopt;
    column->addWidget(kvRow(label, moneyRun(value, arabic), own.value_or(muted), QString::fromLatin1(name), own));
  };
  money(text("Subtotal", "الإجمالي الفرعي"), formatEgp(order.subtotal, arabic, 2), "orderRowSubtotal");
  // The base fee is shown only when it explains something: a base of 30, a discount of 10 and a
  // fee of 20 give three rows, while a base and a fee of 20 with no discount give just the fee.
  if (order.deliveryFeeDiscount > 0 || order.deliveryFeeBase != order.deliveryFee) {
    money(text("Delivery fee (base)", "رسوم التوصيل (أساسية)"), formatEgp(order.deliveryFeeBase, arabic, 2),
          "orderRowDeliveryFeeBase");
    if (order.deliveryFeeDiscount > 0) {
      money(text("Delivery discount", "خصم رسوم التوصيل"), QStringLiteral("-") + formatEgp(order.deliveryFeeDiscount, arabic, 2),
            "orderRowDeliveryDiscount", green);
    }
  }
  money(text("Delivery fee", "رسوم التوصيل"),
        formatDeliveryFee(arabic, order.fulfillmentType == QLatin1String("delivery"), order.deliveryFee, 2),
        "orderRowDeliveryFee");
  if (order.platformFeeCustomer > 0) {
    money(text("Service fee", "رسوم الخدمة"), formatEgp(order.platformFeeCustomer, arabic, 2), "orderRowServiceFee");
  }
  if (order.hasDiscount() && order.discountAmount > 0) {
    // The first text that is not blank wins: the discount's own label, then its reason in
    // brackets, then the bare word.
    QString label;
    if (!order.discountLabel.value_or(QString()).trimmed().isEmpty()) label = *order.discountLabel;
    else if (!order.discountReason.value_or(QString()).trimmed().isEmpty())
      label = QStringLiteral("الخصم (") + *order.discountReason + QStringLiteral(")");
    else label = QStringLiteral("الخصم");
    money(label, QStringLiteral("-") + formatEgp(order.discountAmount, arabic, 2), "orderRowDiscount", green);
  }
  money(text("Total", "الإجمالي"), formatEgp(order.total, arabic, 2), "orderRowTotal");

  enum class Look { filled, outlined, outlinedError };
  // Makes a button whose look follows m_saving at the time of drawing. It does not change by
  // itself later: addSaving and removeSaving redraw the page and so make a new one.
  const auto actionButton = [&](const QString& label, const QString& key, const QString& icon, const QString& name,
                                std::function<void()> run, Look look) {
    auto* button = new QPushButton(label, card->content());
    button->setObjectName(name);
    const bool saving = m_saving.contains(key);
    button->setEnabled(!saving);
    const KivoColor accent = look == Look::outlinedError ? KivoColor::error() : KivoColor::primaryText();
    const KivoColor iconColor = look == Look::filled ? KivoColor::onPrimaryFill() : accent;
    if (saving) {
      auto* spinner = new KivoButtonSpinner(button, 16, iconColor.resolve(themeFor(this)));
      spinner->setRunning(true, QIcon());
    } else {
      button->setIcon(iconFor(icon, 18, iconColor));
    }
    if (look != Look::filled) {
      setLook(button, KivoLook{.role = KivoRole::outlinedButton, .tint = accent, .ink = accent, .side = accent,
                               .shape = {.radius = 14, .padding = QMargins(13, 7, 13, 7), .weight = 800}});
    }
    connect(button, &QPushButton::clicked, this, std::move(run));
    return button;
  };
  // The same tests that the actions make again when pressed. Pickup depends on the clock, so its
  // button appears or goes with the next redraw after the moment has passed.
  const bool pickupAllowed = canConfirmPickup(order, time().now());
  const bool payAllowed = canPayRemaining(order);
  const bool cancelAllowed = canCancelOrder(order);
  // The row is left out when it would be empty; Reorder has a row of its own and is offered for
  // every order.
  if (pickupAllowed || payAllowed || cancelAllowed) {
    auto* actions = new QHBoxLayout;
    if (pickupAllowed) {
      actions->addWidget(actionButton(text("I picked up the order", "استلمت الأوردر"), kConfirmPickup,
                                      QStringLiteral("check_circle"), QStringLiteral("orderConfirmPickup"),
                                      [this] { confirmPickup(); }, Look::filled));
    }
    if (payAllowed) {
      actions->addWidget(actionButton(text("Pay remaining", "دفع المتبقي"), kPayRemaining, QStringLiteral("credit_card"),
                                      QStringLiteral("orderPayRemaining"), [this] { payRemaining(); }, Look::filled));
    }
    if (cancelAllowed) {
      actions->addWidget(actionButton(text("Cancel order", "إلغاء الطلب"), kCancel, QStringLiteral("cancel"),
                                      QStringLiteral("orderCancel"), [this] { cancelOrder(); }, Look::outlinedError));
    }
    actions->addStretch(1);
    column->addLayout(actions);
  }
  auto* reorderRow = new QHBoxLayout;
  reorderRow->addWidget(actionButton(text("Reorder", "إعادة شراء"), kReorder, QStringLiteral("shopping_cart"),
                                     QStringLiteral("orderReorder"), [this] { reorder(); }, Look::outlined));
  reorderRow->addStretch(1);
  column->addLayout(reorderRow);
  m_bodyLayout->addWidget(card);

  // Items card.
  auto* items = new GlassCard(m_body);
  items->setObjectName(QStringLiteral("orderItemsCard"));
  auto* itemsColumn = new QVBoxLayout(items->content());
  auto* itemsHeading = new QLabel(text("Items", "العناصر"), items->content());
  itemsHeading->setStyleSheet(QStringLiteral("font-weight:900;"));
  itemsColumn->addWidget(itemsHeading);
  for (const CustomerOrderItem& line : order.items) {
    auto* lineRow = new QWidget(items->content());
    lineRow->setObjectName(QStringLiteral("orderItemRow"));
    auto* lineLayout = new QHBoxLayout(lineRow);
    lineLayout->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(line.name, lineRow);
    name->setObjectName(QStringLiteral("orderItemName"));
    name->setStyleSheet(QStringLiteral("font-weight:800;"));
    name->setAlignment(readingStartAlignment(this));
    texts->addWidget(name);
    // A line of 3 at 12.50 reads as quantity 3 and 12.50 EGP, the price of one piece; the total at
    // its end is 37.50.
    auto* quantity = new QLabel(text("Qty: ", "الكمية: ") + QString::number(line.qty) + QStringLiteral(" - ") +
                                    formatFixedDecimals(line.price, 2) + QStringLiteral(" EGP"),
                                lineRow);
    quantity->setObjectName(QStringLiteral("orderItemQuantity"));
    setRole(quantity, KivoRole::tintedText, muted);
    quantity->setAlignment(readingStartAlignment(this));
    texts->addWidget(quantity);
    if (const QString options = customerOrderOptionsLabel(line); !options.isEmpty()) {
      auto* optionsLabel = new QLabel(options, lineRow);
      optionsLabel->setObjectName(QStringLiteral("orderItemOptions"));
      optionsLabel->setWordWrap(true);
      setRole(optionsLabel, KivoRole::tintedText, muted, KivoShape{.weight = 700, .pixelSize = 11});
      optionsLabel->setAlignment(readingStartAlignment(this));
      texts->addWidget(optionsLabel);
    }
    lineLayout->addLayout(texts, 1);
    auto* lineTotal = new QLabel(formatEgp(static_cast<double>(line.qty) * line.price, arabic, 2), lineRow);
    lineTotal->setObjectName(QStringLiteral("orderItemTotal"));
    lineTotal->setStyleSheet(QStringLiteral("font-weight:800;"));
    lineLayout->addWidget(lineTotal, 0, Qt::AlignTop);
    itemsColumn->addWidget(lineRow);
  }
  m_bodyLayout->addWidget(items);

  const auto noteCard = [&](const QString& heading, const std::optional<QString>& note, const char* name) {
    // A missing note and one of blanks are treated alike and get no card.
    const QString trimmed = note.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) return;
    auto* noteBox = new GlassCard(m_body);
    noteBox->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(noteBox->content());
    auto* title = new QLabel(heading, noteBox->content());
    title->setStyleSheet(QStringLiteral("font-weight:900;"));
    layout->addWidget(title);
    auto* body = new QLabel(trimmed, noteBox->content());
    body->setObjectName(QStringLiteral("orderNoteText"));
    body->setWordWrap(true);
    body->setTextFormat(Qt::PlainText);
    layout->addWidget(body);
    m_bodyLayout->addWidget(noteBox);
  };
  noteCard(text("Customer note for store", "ملاحظة العميل للمحل"), order.notes, "orderCustomerNote");
  noteCard(text("Delivery note", "ملاحظة التسليم"), order.deliveryNote, "orderDeliveryNote");

  // Reviews card.
  auto* reviews = new GlassCard(m_body);
  reviews->setObjectName(QStringLiteral("orderReviewsCard"));
  auto* reviewsColumn = new QVBoxLayout(reviews->content());
  reviewsColumn->setSpacing(8);
  // Tests the order's own status in any letter case, not the display status used above. Until it
  // is reached no review block is drawn, and the fields stay on the shelf.
  if (order.status.toLower() != QLatin1String("delivered")) {
    auto* later = new QLabel(text("Reviews are available after the order is delivered.", "المراجعات متاحة بعد تسليم الطلب."),
                             reviews->content());
    later->setObjectName(QStringLiteral("orderReviewsLater"));
    setRole(later, KivoRole::tintedText, muted);
    reviewsColumn->addWidget(later);
  } else {
    const bool saving = m_saving.contains(kReviews);
    auto* rate = new QLabel(text("Rate your order", "قيّم طلبك"), reviews->content());
    rate->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
    reviewsColumn->addWidget(rate);
    reviewsColumn->addWidget(buildReviewBlock(QStringLiteral("order"), text("Overall", "عام"), m_inputs.orderRating, saving));
    reviewsColumn->addWidget(buildReviewBlock(QStringLiteral("seller"), text("Seller", "البائع"), m_inputs.sellerRating, saving));
    // Without a driver there is nobody to rate, so the block is left out.
    if (order.deliveryId.value_or(0) > 0) {
      reviewsColumn->addWidget(
          buildReviewBlock(QStringLiteral("delivery"), text("Delivery", "التوصيل"), m_inputs.deliveryRating, saving));
    }
    auto* products = new QLabel(text("Products", "المنتجات"), reviews->content());
    products->setStyleSheet(QStringLiteral("font-weight:900;"));
    reviewsColumn->addWidget(products);
    QSet<std::int64_t> drawn;
    for (const CustomerOrderItem& line : order.items) {
      // Two lines of one product share one rating and one comment.
      if (drawn.contains(line.productId)) continue;
      drawn.insert(line.productId);
      // A refresh may have brought in a product that was not there when the inputs were seeded. It
      // gets its field here, and its rating falls back to 0 below.
      ensureCommentField(QString::number(line.productId));
      reviewsColumn->addWidget(buildReviewBlock(QString::number(line.productId), line.name,
                                                m_inputs.productRatings.value(line.productId, 0), saving));
    }
    // Brings the typed texts into m_inputs before the next test reads them; the fields may hold
    // newer text than the last drawing knew.
    collectTypedComments();
    auto* save = new QPushButton(text("Save", "حفظ"), reviews->content());
    save->setObjectName(QStringLiteral("orderReviewsSave"));
    save->setEnabled(!saving && hasAnyReviewSelection(order, m_inputs));
    if (saving) {
      auto* spinner = new KivoButtonSpinner(save, 16, themeFor(this).primaryText());
      spinner->setRunning(true, QIcon());
    } else {
      save->setIcon(iconFor(QStringLiteral("save"), 18, KivoColor::primary()));
    }
    connect(save, &QPushButton::clicked, this, [this] { saveAllReviews(); });
    reviewsColumn->addWidget(save, 0, Qt::AlignLeading);
  }
  m_bodyLayout->addWidget(reviews);
}

// Builds a title with stars above the shared comment field of that key. The block is new at each
// drawing, but the field is the same widget moved in from the shelf.
QWidget* CustomerOrderInfoScreen::buildReviewBlock(const QString& key, const QString& title, int rating, bool saving) {
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("orderReviewBlock_") + key);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 4, 0, 4);
  auto* row = new QHBoxLayout;
  auto* name = new QLabel(title, block);
  name->setStyleSheet(QStringLiteral("font-weight:800;"));
  row->addWidget(name, 1);
  QPointer<CustomerOrderInfoScreen> self(this);
  auto* stars = new RatingInputStars(
      rating,
      [self, key](int value) {
        // A new rating redraws the page and removes these stars, so it is put off until their own
        // event has been handled. Key and value are copied because the stars may be gone by then.
        if (self) QTimer::singleShot(0, self, [self, key, value] {
          if (self) self->setRating(key, value);
        });
      },
      !saving, 22, QColor(0xF5, 0x9E, 0x0B), block);
  stars->setObjectName(QStringLiteral("orderReviewStars_") + key);
  row->addWidget(stars);
  layout->addLayout(row);
  QPlainTextEdit* comment = ensureCommentField(key);
  comment->setPlaceholderText(text("Comment (optional)", "تعليق (اختياري)"));
  // Set at each drawing, because the reused field still has the state of the last one: locked
  // while a save runs and open again afterwards.
  comment->setEnabled(!saving);
  comment->setParent(block);
  // Needed because Qt hides a widget when it is given a new parent.
  comment->show();
  layout->addWidget(comment);
  return block;
}

}  // namespace kivo
