/*
 * Shows one order in full and runs the worker's accept, pickup, deliver and cancel flows on it.
 * State lives in a few members (loading, failed, busy, the order), and every change goes through
 * scheduleRebuild(), which throws the body away and builds it again from them. Loads and flows are
 * coroutines: after each wait they check through a QPointer that the screen still exists before
 * touching a member. The m_inFlow flag lets only one flow run at a time, and a finished flow
 * reloads the order, so the buttons always follow the loaded status and phase. The page around the
 * body is separate and is replaced only when the title or the language changes.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_detail_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/signal_or_gone.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/queued_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_detail_cards.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/delivery_navigation.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace kivo {

using namespace delivery;

namespace {

// Passed to every notice the four flows show.
constexpr std::chrono::seconds kNoticeFor{3};

}  // namespace

// The list order is the button order. Pending gives accept; accepted on the way to the store gives
// pickup and release; accepted on the way to the customer gives deliver and cancel. An accepted
// order with a missing or unknown phase gives cancel alone, and any other status gives an empty
// list, which means no button bar.
QList<DeliveryDetailAction> deliveryDetailActions(const QString& status, const std::optional<QString>& phase) {
  const QString s = status.toLower();
  const QString p = phase ? phase->toLower() : QString();
  QList<DeliveryDetailAction> actions;
  const bool accepted = s == QLatin1String("accepted");
  if (s == QLatin1String("pending")) actions << DeliveryDetailAction::accept;
  if (accepted && p == QLatin1String("to_store")) actions << DeliveryDetailAction::pickup;
  if (accepted && p == QLatin1String("to_customer")) actions << DeliveryDetailAction::deliver;
  if (accepted) actions << (p == QLatin1String("to_store") ? DeliveryDetailAction::release : DeliveryDetailAction::cancel);
  return actions;
}

// The frame and its column are made once and survive every page change. They have to exist before
// rebuildFrame() places them in a page and before refresh() queues the first rebuild.
DeliveryOrderDetailScreen::DeliveryOrderDetailScreen(QString orderId, DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_orderId(std::move(orderId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("DeliveryOrderDetailScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_frame = new QWidget;
  m_column = new QVBoxLayout(m_frame);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);
  rebuildFrame();
  runDetached(refresh());
}

DeliveryOrderDetailScreen::~DeliveryOrderDetailScreen() = default;

// The injected time source is used when there is one, otherwise the system one.
TimeSource& DeliveryOrderDetailScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// Shows the bare word until a first load has brought a display id. That id is kept when a later
// load fails, so the title does not fall back.
QString DeliveryOrderDetailScreen::title() const {
  const QString word = deliveryArabic(this) ? QStringLiteral("الطلب") : QStringLiteral("Order");
  return m_displayId ? word + QLatin1Char(' ') + *m_displayId : word;
}

void DeliveryOrderDetailScreen::rebuildFrame() {
  // The frame carries the title, so it is made again when the kept display id changes.
  m_frame->setParent(nullptr);
  if (m_page) {
    m_page->hide();
    // Deleted later rather than now, because the old page can be what started this call: its
    // refresh handler runs refresh(), which reaches this method through loadOrder(). It is hidden
    // at once so that two pages are not seen together.
    m_page->deleteLater();
  }
  const bool arabic = deliveryArabic(this);
  auto* map = new QPushButton(iconFor(QStringLiteral("map"), 18, KivoColor::onSurface()), deliveryLang(arabic, "Map", "الخريطة"));
  map->setObjectName(QStringLiteral("deliveryDetailMap"));
  setRole(map, KivoRole::outlinedButton);
  connect(map, &QPushButton::clicked, this, [this] { open(QStringLiteral("/delivery/map?order=") + m_orderId); });
  DashboardPage::Options options;
  options.title = title();
  options.showBackButton = true;
  options.actions = {map};
  options.onRefresh = [this]() { return refresh(); };
  options.body = m_frame;
  options.maxWidth = 1160;
  auto* page = new DashboardPage(std::move(options), this);
  m_page = page;
  layout()->addWidget(page);
}

// The title and the map button get their words in rebuildFrame(), the rest of the screen in
// rebuild(), so a new language needs both.
void DeliveryOrderDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    rebuildFrame();
    scheduleRebuild();
  }
}

// A push function in the dependencies takes precedence over the navigator found from this widget.
// With neither, the call does nothing.
void DeliveryOrderDetailScreen::open(const QString& path) {
  if (m_deps.push) {
    m_deps.push(path);
    return;
  }
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

// Loads the order and stores the outcome. Errors do not leave this method: each one, a missing
// service included, ends as the failed state, so callers can await it without a try block.
QCoro::Task<void> DeliveryOrderDetailScreen::loadOrder() {
  QPointer<DeliveryOrderDetailScreen> self(this);
  // Numbers this load. If load 1 is still waiting when load 2 starts, load 1 comes back to find 2
  // in the member and leaves without changing anything, whichever answer arrives first.
  const int generation = ++m_loadGeneration;
  std::optional<DeliveryOrderDetail> loaded;
  try {
    if (!m_deps.http) throw std::runtime_error("no service");
    DeliveryRepository repository(*m_deps.http);
    const DeliveryOrderDetailPayload payload = co_await repository.fetchOrder(m_orderId);
    loaded = payload.order;
  } catch (...) {
    loaded.reset();
  }
  // Only the newest load is shown and names the page.
  if (!self || generation != m_loadGeneration) co_return;
  m_loading = false;
  m_failed = !loaded;
  // A failed load also clears the order shown before, so the body offers the retry and not old
  // data.
  m_order = loaded;
  if (loaded) {
    const QString id = loaded->displayId.trimmed();
    // Before the first load m_displayId is empty and differs from any id, so the title is filled
    // in then. Later loads with the same id leave the page as it is.
    if (!id.isEmpty() && id != m_displayId) {
      m_displayId = id;
      rebuildFrame();
    }
  }
  scheduleRebuild();
}

// Sets the loading state before the request, so the spinner replaces the body, action buttons
// included, until the answer is in. It serves the first load, the page's refresh, the retry button
// and the end of each flow.
QCoro::Task<void> DeliveryOrderDetailScreen::refresh() {
  m_loading = true;
  m_failed = false;
  scheduleRebuild();
  co_await loadOrder();
}

// The buttons take their busy look only when they are built, so the flag has no visible effect
// without the rebuild.
void DeliveryOrderDetailScreen::setBusy(bool busy) {
  m_busy = busy;
  scheduleRebuild();
}

// The longest flow: a cash check, the question, perhaps a fee, the request, then a reload.
// m_inFlow covers all of it, dialogs included, while m_busy covers only the part from the request
// on. Each way out with the screen still alive has to clear m_inFlow, or no further action could
// start.
QCoro::Task<void> DeliveryOrderDetailScreen::accept() {
  if (m_busy || m_inFlow || !m_deps.http) co_return;
  m_inFlow = true;
  QPointer<DeliveryOrderDetailScreen> self(this);
  const bool ar = deliveryArabic(this);
  bool overLimit = false;
  QString warning;
  std::optional<DeliveryCashRemittancesPayload> cash;
  // The cash check only adds a warning to the question. If it fails, the flow goes on without one,
  // and the worker can accept in either case.
  try {
    DeliveryRepository repository(*m_deps.http);
    cash = co_await repository.fetchCashRemittances();
  } catch (...) {
    cash.reset();
  }
  if (!self) co_return;
  if (cash) {
    const double limit = effectiveCashLimit(cash->cashOnHandLimit);
    // Cash equal to the limit is not over it. With a limit of 1000 and 1250 in hand, the warning
    // asks for at least 250 to be remitted.
    overLimit = cash->cashOnHand > limit;
    if (overLimit) {
      const double excess = std::max(0.0, cash->cashOnHand - limit);
      warning = ar ? QStringLiteral("\n\nمعاك كاش ") + formatEgp(cash->cashOnHand) + QStringLiteral(" وتجاوزت الحد ") +
                         formatEgp(limit) + QStringLiteral(".\nلازم تورد على الأقل ") + formatEgp(excess) + QStringLiteral(".")
                   : QStringLiteral("\n\nCash on hand ") + formatEgp(cash->cashOnHand) + QStringLiteral(" exceeded the limit ") +
                         formatEgp(limit) + QStringLiteral(".\nPlease remit at least ") + formatEgp(excess) + QStringLiteral(".");
    }
  }
  const QString question = acceptQuestion(m_displayId.value_or(QString()), ar) + warning;
  // The order as the current load gives it; without one the plain confirmation is used.
  if (m_loading) {
    co_await untilSignalOrGone(this, &DeliveryOrderDetailScreen::rebuilt);
    if (!self) co_return;
  }
  const std::optional<DeliveryOrderDetail> order = m_failed ? std::nullopt : m_order;
  const QString title = deliveryLang(ar, "Accept order?", "قبول الطلب؟");
  const QString confirmLabel = deliveryLang(ar, "Accept", "قبول");
  std::optional<double> fee;
  bool confirmed = false;
  // The fee is asked for only when a seller's delivery request has no known fee. In the other
  // cases fee stays empty, and acceptOrder() is sent without one.
  if (order && order->isSellerDeliveryRequest() && !order->deliveryFeeKnown) {
    const AcceptOrderConfirmationResult answer =
        co_await confirmAcceptWithDeliveryFee(this, question, confirmLabel, order->deliveryFee, title);
    if (!self) co_return;
    confirmed = answer.confirmed;
    fee = answer.deliveryFee;
  } else {
    confirmed = co_await confirm(this, question, confirmLabel, title);
    if (!self) co_return;
  }
  if (!confirmed) {
    m_inFlow = false;
    co_return;
  }
  setBusy(true);
  // The error is kept and handled after the try block, so that one check for the screen comes
  // before either outcome touches it.
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.acceptOrder(m_orderId, fee);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Runs from a button in the notice, which may be pressed after this screen is gone, hence the
  // guarded pointer.
  const auto toCash = [self] {
    if (self) self->open(QStringLiteral("/delivery/cash-remittances"));
  };
  const QString cashAction = deliveryLang(ar, "Cash remittances", "توريد النقدية");
  if (!failure) {
    // Awaited here, where the other flows let the reload run on its own, so the notice appears
    // with the new state already loaded. A reload that fails still leads to the "accepted" notice,
    // since the acceptance itself went through.
    co_await refresh();
    if (!self) co_return;
    showQueuedPlainSnackBar(this, deliveryLang(ar, "Order accepted.", "تم قبول الطلب."), kNoticeFor, time());
    // Shown after the success notice, using the result of the check made before the question. The
    // button leads to the cash remittances.
    if (overLimit) showQueuedPlainSnackBar(this, cashLimitExceededUiMessage(ar), kNoticeFor, time(), cashAction, toCash);
  } else {
    const QString text = formatError(failure, ar);
    // A refusal over the cash limit is recognised by the text of the formatted error. It gets the
    // limit message with the way to the remittances; any other error is shown as it reads.
    if (isCashLimitExceededMessage(text)) {
      showQueuedPlainSnackBar(this, cashLimitExceededUiMessage(ar), kNoticeFor, time(), cashAction, toCash);
    } else {
      showPlainSnackBar(this, text, kNoticeFor, time());
    }
  }
  // The flag is cleared before setBusy(false) queues the rebuild that brings back usable buttons.
  m_inFlow = false;
  setBusy(false);
}

// Confirms, sends the pickup, then reloads. Saying no clears m_inFlow and leaves the order as it
// was.
QCoro::Task<void> DeliveryOrderDetailScreen::pickup() {
  if (m_busy || m_inFlow || !m_deps.http) co_return;
  m_inFlow = true;
  QPointer<DeliveryOrderDetailScreen> self(this);
  const bool ar = deliveryArabic(this);
  const bool yes = co_await confirm(this, deliveryLang(ar, "Confirm you picked up this order from the store.", "أكد أنك استلمت هذا الطلب من المتجر."),
                                    deliveryLang(ar, "Picked up", "تم الاستلام"), deliveryLang(ar, "Picked up?", "تم الاستلام؟"));
  if (!self) co_return;
  if (!yes) {
    m_inFlow = false;
    co_return;
  }
  setBusy(true);
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.pickupOrder(m_orderId);
    if (!self) co_return;
    // Starts the reload without waiting for it, so the notice comes at once while the body shows
    // the spinner. The new phase then brings the next set of buttons.
    runDetached(refresh());
    showPlainSnackBar(this, deliveryLang(ar, "Marked as picked up.", "تم التعليم كمستلم."), kNoticeFor, time());
  } catch (...) {
    // The request can also fail after the screen has been closed, so the error path needs its own
    // check before showing anything.
    if (!self) co_return;
    showPlainSnackBar(this, formatError(std::current_exception(), ar), kNoticeFor, time());
  }
  m_inFlow = false;
  setBusy(false);
}

// Collects the proof first and asks for confirmation second. Backing out of either step sends
// nothing. The proof is a local of the coroutine, so its note and photo stay alive while the
// request is under way.
QCoro::Task<void> DeliveryOrderDetailScreen::deliver() {
  if (m_busy || m_inFlow || !m_deps.http) co_return;
  m_inFlow = true;
  QPointer<DeliveryOrderDetailScreen> self(this);
  const bool ar = deliveryArabic(this);
  const std::optional<DeliveryDeliverPayload> proof = co_await promptDeliverProof(this);
  if (!self) co_return;
  if (!proof) {
    m_inFlow = false;
    co_return;
  }
  const bool yes = co_await confirm(this, deliveryLang(ar, "Confirm order delivery.", "أكد تسليم الطلب."),
                                    deliveryLang(ar, "Deliver", "تسليم"), deliveryLang(ar, "Mark as delivered?", "تأكيد التسليم؟"));
  if (!self) co_return;
  if (!yes) {
    m_inFlow = false;
    co_return;
  }
  setBusy(true);
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.deliverOrder(m_orderId, proof->note, proof->photo);
    if (!self) co_return;
    runDetached(refresh());
    showPlainSnackBar(this, deliveryLang(ar, "Order delivered.", "تم تسليم الطلب."), kNoticeFor, time());
  } catch (...) {
    if (!self) co_return;
    showPlainSnackBar(this, formatError(std::current_exception(), ar), kNoticeFor, time());
  }
  m_inFlow = false;
  setBusy(false);
}

// Serves both release and cancel. The flag changes the prompt and the wording, but both send the
// same cancelOrder() request with the reason, code and photo from the prompt.
QCoro::Task<void> DeliveryOrderDetailScreen::cancel(bool releaseMode) {
  if (m_busy || m_inFlow || !m_deps.http) co_return;
  m_inFlow = true;
  QPointer<DeliveryOrderDetailScreen> self(this);
  const bool ar = deliveryArabic(this);
  const std::optional<DeliveryCancelPayload> details = co_await promptCancellationPayload(this, releaseMode);
  if (!self) co_return;
  if (!details) {
    m_inFlow = false;
    co_return;
  }
  const QString title = releaseMode ? deliveryLang(ar, "Release this order?", "فك حجز هذا الطلب؟")
                                    : deliveryLang(ar, "Cancel this order?", "إلغاء هذا الطلب؟");
  const QString message = releaseMode
                              ? deliveryLang(ar, "This will release the order and send your reason with a proof photo.",
                                             "سيتم فك حجز الطلب وإرسال السبب مع صورة توثيق.")
                              : deliveryLang(ar, "This will cancel the order and send your reason with a proof photo.",
                                             "سيتم إلغاء الطلب وإرسال السبب مع صورة توثيق.");
  const QString label = releaseMode ? deliveryLang(ar, "Release order", "فك الحجز") : deliveryLang(ar, "Cancel order", "إلغاء الطلب");
  const bool yes = co_await confirm(this, message, label, title);
  if (!self) co_return;
  if (!yes) {
    m_inFlow = false;
    co_return;
  }
  setBusy(true);
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.cancelOrder(m_orderId, details->reason, details->cancellationCode, details->photo);
    if (!self) co_return;
    runDetached(refresh());
    showPlainSnackBar(this,
                      releaseMode ? deliveryLang(ar, "Order released and re-dispatched.", "تم فك الحجز وإعادة إرسال الطلب.")
                                  : deliveryLang(ar, "Order cancelled.", "تم إلغاء الطلب."),
                      kNoticeFor, time());
  } catch (...) {
    if (!self) co_return;
    showPlainSnackBar(this, formatError(std::current_exception(), ar), kNoticeFor, time());
  }
  m_inFlow = false;
  setBusy(false);
}

// Merges several requests made in one turn of the event loop into a single rebuild: refresh()
// without a service asks twice, and the body is built once. The delay also means that a button is
// not removed while its own click is still being handled. The timer is tied to the screen and does
// not fire after its end.
void DeliveryOrderDetailScreen::scheduleRebuild() {
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change made by a listener of rebuilt() can queue the next
    // one.
    m_rebuildQueued = false;
    rebuild();
  });
}

void DeliveryOrderDetailScreen::rebuild() {
  // Empties the column. Deleting a layout item does not delete its widget, so the widget goes
  // separately, and it is hidden at once because deleteLater() acts only after the new content is
  // in place. The trailing stretch is an item without a widget.
  while (QLayoutItem* item = m_column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const bool arabic = deliveryArabic(this);
  // Loading is tested first, so a refresh shows the spinner even while an earlier order is still
  // held.
  if (m_loading) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_frame);
    spinner->setObjectName(QStringLiteral("deliveryDetailLoading"));
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_failed || !m_order) {
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                  deliveryLang(arabic, "Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("deliveryDetailRetry"));
    setRole(retry, KivoRole::filledButton);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    DashboardEmptyState::Options failed;
    failed.title = deliveryLang(arabic, "Failed", "فشل");
    failed.message = deliveryLang(arabic, "Could not load order.", "تعذر تحميل الطلب.");
    failed.action = retry;
    auto* state = new DashboardEmptyState(failed, m_frame);
    state->setObjectName(QStringLiteral("deliveryDetailFailed"));
    m_column->addWidget(state);
  } else {
    m_column->addWidget(buildOrder(*m_order));
  }
  m_column->addStretch(1);
  // Sent once the new content is in place, on every rebuild whatever the state. accept() waits on
  // it.
  emit rebuilt();
}

// Builds the whole body from one loaded order. The order argument refers to m_order, which the
// next load replaces, so the callbacks made here copy the values they need.
QWidget* DeliveryOrderDetailScreen::buildOrder(const DeliveryOrderDetail& order) {
  const bool arabic = deliveryArabic(this);
  auto* body = new QWidget(m_frame);
  body->setObjectName(QStringLiteral("deliveryDetailBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Read once for this build and passed on to buildActions(), so the cards and the buttons agree
  // on stacked or side by side. At 759 pixels they are stacked, at 760 side by side.
  const bool narrow = m_frame->width() < 760;
  const QString shownId = order.displayId.trimmed().isEmpty() ? QStringLiteral("—") : order.displayId.trimmed();
  // Adds a section with its entrance effect. The delays rise from 30 to 190 in steps of 40, so the
  // sections come in from top to bottom.
  const auto enter = [&](QWidget* section, int delay) { column->addWidget(deliveryFadeSlide(section, delay, body, time())); };
  QPointer<DeliveryOrderDetailScreen> self(this);
  const QString loadedId = order.id;
  // Returns the click handler for one stop. Without both coordinates the handler does nothing.
  const auto liveMap = [self, loadedId](std::optional<double> lat, std::optional<double> lng) {
    return [self, loadedId, lat, lng] {
      if (self && lat && lng) self->open(QStringLiteral("/delivery/map?order=") + loadedId);
    };
  };
  // Passes the coordinates on even when they are missing; unlike the live map, navigation also has
  // a label to go by.
  const auto navigate = [self](QString label, std::optional<double> lat, std::optional<double> lng) {
    return [self, label, lat, lng] {
      if (self) runDetached(openNavigationMenu(self, label, lat, lng));
    };
  };

  enter(orderHeaderCard(body, shownId, orderStatusLabel(order.status, arabic), order.eta), 30);
  enter(orderProgressStepper(body, order.status, order.phase), 70);
  enter(storePickupCard(body, order.pickupName, order.pickupAddress, liveMap(order.pickupLat, order.pickupLng),
                        navigate(order.pickupName, order.pickupLat, order.pickupLng)),
        110);
  const QString phone = order.customerPhone;
  enter(customerDropoffCard(body, order.customerName, phone, order.dropoffAddress, order.notes,
                            liveMap(order.dropoffLat, order.dropoffLng),
                            navigate(order.dropoffAddress, order.dropoffLat, order.dropoffLng),
                            [self, phone] {
                              if (self) runDetached(callPhoneNumber(self, phone));
                            }),
        150);
  auto* money = new QWidget(body);
  // The cast gives both branches of the conditional one type; a vertical and a horizontal layout
  // pointer do not convert to each other.
  QBoxLayout* moneyLayout = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(money)) : new QHBoxLayout(money);
  moneyLayout->setContentsMargins(0, 0, 0, 0);
  moneyLayout->setSpacing(12);
  // Side by side, each card is aligned to the top and keeps its own height. Stacked, there is no
  // alignment, so a card fills the width.
  moneyLayout->addWidget(orderItemsCard(money, order.items), 1, narrow ? Qt::Alignment() : Qt::AlignTop);
  moneyLayout->addWidget(orderPaymentSummaryCard(money, order.orderAmount, order.serviceFee, order.deliveryFee,
                                                 order.deliveryFeeKnown, order.amount, order.rewardDiscountAmount),
                         1, narrow ? Qt::Alignment() : Qt::AlignTop);
  // Records on the widget which of the two arrangements was built.
  money->setProperty("narrow", narrow);
  money->setObjectName(QStringLiteral("deliveryDetailMoney"));
  enter(money, 190);

  if (!order.timeline.empty()) {
    auto* card = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, body);
    card->setObjectName(QStringLiteral("deliveryTimelineCard"));
    auto* timeline = new QVBoxLayout(card->content());
    timeline->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(deliveryLang(arabic, "Delivery timeline", "تسلسل الطلب"), card->content());
    QFont bold = heading->font();
    bold.setWeight(QFont::Black);
    heading->setFont(bold);
    timeline->addWidget(heading);
    for (const DeliveryTimelineEvent& event : order.timeline) {
      // Events without a time are left out of the list.
      if (!event.at || event.at->trimmed().isEmpty()) continue;
      auto* row = new QHBoxLayout;
      row->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 16, KivoColor::mutedText(), card->content()));
      auto* line = new QLabel(event.label + QStringLiteral(": ") + dateRun(formatDateTimeCompact(event.at), arabic), card->content());
      line->setObjectName(QStringLiteral("deliveryTimelineEvent"));
      line->setTextFormat(Qt::PlainText);
      // The service's labels are English: on an Arabic page they still start beside their clock.
      followReadingDirection(line);
      row->addWidget(line, 1);
      timeline->addLayout(row);
    }
    column->addWidget(card);
  }

  const QString note = order.deliveryNote ? order.deliveryNote->trimmed() : QString();
  // The reason is tested trimmed but shown as it came, whereas the note and the proof path are
  // trimmed before use.
  const QString reason = order.cancelReason.value_or(QString());
  const QString proof = order.proofImage ? order.proofImage->trimmed() : QString();
  // One of the three is enough for the card, and each part below is added only if it has content.
  if (!note.isEmpty() || !reason.trimmed().isEmpty() || !proof.isEmpty()) {
    auto* card = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, body);
    card->setObjectName(QStringLiteral("deliveryProofCard"));
    auto* proofColumn = new QVBoxLayout(card->content());
    proofColumn->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(deliveryLang(arabic, "Proof details", "تفاصيل التوثيق"), card->content());
    QFont bold = heading->font();
    bold.setWeight(QFont::Black);
    heading->setFont(bold);
    proofColumn->addWidget(heading);
    if (!note.isEmpty()) {
      auto* subtitle = new QLabel(deliveryLang(arabic, "Delivery note", "ملاحظة التسليم"), card->content());
      subtitle->setObjectName(QStringLiteral("deliveryProofNoteTitle"));
      proofColumn->addWidget(subtitle);
      auto* text = new QLabel(note, card->content());
      text->setObjectName(QStringLiteral("deliveryProofNote"));
      text->setTextFormat(Qt::PlainText);
      text->setWordWrap(true);
      followReadingDirection(text);
      proofColumn->addWidget(text);
    }
    if (!reason.trimmed().isEmpty()) {
      auto* text = new QLabel(deliveryLang(arabic, "Cancellation reason: ", "سبب الإلغاء: ") + dataRun(reason), card->content());
      text->setObjectName(QStringLiteral("deliveryProofCancelReason"));
      text->setTextFormat(Qt::PlainText);
      text->setWordWrap(true);
      proofColumn->addWidget(text);
    }
    if (!proof.isEmpty()) {
      // A spinner on the surface colour, handed to the image view as its placeholder.
      auto* placeholder = new QWidget;
      auto* holder = new QVBoxLayout(placeholder);
      holder->addWidget(new KivoSpinner(24, 2, KivoColor::primaryText(), placeholder), 0, Qt::AlignCenter);
      setRole(placeholder, KivoRole::tintedBox, KivoColor::surface(), KivoShape{.radius = 0});
      KivoNetworkImage::Options imageOptions;
      imageOptions.fit = KivoImageFit::cover;
      imageOptions.height = 180;
      // The service stores a path; the image view takes addresses.
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(proof, m_deps.apiBase), placeholder, imageOptions, card->content());
      image->setObjectName(QStringLiteral("deliveryProofImage"));
      // The fixed height keeps the space at 180 pixels whatever the size of the picture, so the
      // parts below do not move when it arrives.
      image->setFixedHeight(180);
      proofColumn->addWidget(image);
    }
    column->addWidget(card);
  }
  // Null when the order has no actions left, for example after delivery.
  if (QWidget* bar = buildActions(order, narrow)) column->addWidget(bar);
  return body;
}

// Makes the button bar for the order's status and phase. It is created without a parent; adding it
// to the body's column gives it one. Each button only starts a flow, and the flow itself refuses
// to run beside another.
QWidget* DeliveryOrderDetailScreen::buildActions(const DeliveryOrderDetail& order, bool narrow) {
  const QList<DeliveryDetailAction> actions = deliveryDetailActions(order.status, order.phase);
  if (actions.isEmpty()) return nullptr;
  const bool arabic = deliveryArabic(this);
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("deliveryDetailActions"));
  QBoxLayout* layout = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(bar)) : new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  QPointer<DeliveryOrderDetailScreen> self(this);
  for (const DeliveryDetailAction action : actions) {
    QString name;
    QString text;
    QString icon;
    // The green applies to accept and deliver, and pickup sets its own blue. Release and cancel
    // ignore this value, as their look comes from the error colour.
    KivoColor colour = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
    std::function<void()> run;
    switch (action) {
      case DeliveryDetailAction::accept:
        name = QStringLiteral("deliveryDetailAccept");
        text = deliveryLang(arabic, "Accept", "قبول الطلب وتوصيله");
        icon = QStringLiteral("check_circle");
        run = [self] { if (self) runDetached(self->accept()); };
        break;
      case DeliveryDetailAction::pickup:
        name = QStringLiteral("deliveryDetailPickup");
        text = deliveryLang(arabic, "Picked up", "تم الاستلام من المتجر");
        icon = QStringLiteral("inventory_2");
        colour = KivoColor::fixed(QColor(0x25, 0x63, 0xEB));
        run = [self] { if (self) runDetached(self->pickup()); };
        break;
      case DeliveryDetailAction::deliver:
        name = QStringLiteral("deliveryDetailDeliver");
        text = deliveryLang(arabic, "Deliver", "إتمام التسليم وإرفاق الإثبات");
        icon = QStringLiteral("task_alt");
        run = [self] { if (self) runDetached(self->deliver()); };
        break;
      case DeliveryDetailAction::release:
      case DeliveryDetailAction::cancel: {
        const bool release = action == DeliveryDetailAction::release;
        name = release ? QStringLiteral("deliveryDetailRelease") : QStringLiteral("deliveryDetailCancel");
        text = release ? deliveryLang(arabic, "Release order", "إلغاء حجز الطلب") : deliveryLang(arabic, "Cancel order", "إلغاء الطلب");
        icon = QStringLiteral("close");
        run = [self, release] { if (self) runDetached(self->cancel(release)); };
        // Sets release or cancel a little further from the main action when they share a row. The
        // count is 0 when cancel is the only button, and then there is nothing to keep away from.
        if (!narrow && layout->count() > 0) layout->addSpacing(4);
        break;
      }
    }
    auto* button = new QPushButton(bar);
    button->setObjectName(name);
    // While busy, every button shows a spinner and is disabled, not just the one pressed. The
    // label is left out, but the tooltip set below still tells what the button is for.
    if (m_busy) {
      auto* inner = new QHBoxLayout(button);
      inner->setContentsMargins(0, 0, 0, 0);
      inner->addWidget(new KivoSpinner(16, 2, Qt::white, button), 0, Qt::AlignCenter);
      button->setEnabled(false);
    } else {
      const bool tinted = action == DeliveryDetailAction::release || action == DeliveryDetailAction::cancel;
      button->setText(text);
      button->setIcon(iconFor(icon, 18, tinted ? KivoColor::error() : KivoColor::fixed(Qt::white)));
    }
    button->setToolTip(text);
    if (action == DeliveryDetailAction::release || action == DeliveryDetailAction::cancel) {
      // The error colour on a faint tint of it.
      setRole(button, KivoRole::tonalButton, KivoColor::error());
    } else {
      setRole(button, KivoRole::filledButton, colour);
    }
    // run is called without a test because each case above sets it. A new action has to do the
    // same, since calling an empty std::function throws.
    connect(button, &QPushButton::clicked, this, [run] { run(); });
    layout->addWidget(button, 1);
  }
  return bar;
}

}  // namespace kivo
