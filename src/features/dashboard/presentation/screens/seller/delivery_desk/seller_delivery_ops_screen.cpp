/*
 * Runs the seller's delivery desk: it loads assignments and drivers, draws them as cards, and
 * sends status, driver and cash changes to the repository. The rules at the top are plain
 * functions of one assignment or order and decide what the cards and the actions dialog offer. A
 * change is packed as a Change and passed to runChange, which sends it, reports the result and
 * reloads on success. The coroutines share m_busy, which keeps a second change from starting,
 * m_loadNumber, which drops outdated loads, and m_phase with m_payload, from which render rebuilds
 * the whole body.
 */
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_ops_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_dialogs.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace seller {

namespace {

// A delivery id of blanks counts as no driver, the same as a missing one, so the rules below still
// offer the actions for an order without a platform driver.
bool deliveryOpsHasPlatformDriver(const SellerDeliveryOpsAssignment& assignment) {
  return !assignment.deliveryId.value_or(QString()).trimmed().isEmpty();
}

QString deliveryOpsLowerTrimmed(const QString& text) { return text.trimmed().toLower(); }

}  // namespace

// The mode is compared without regard to case or outer blanks, so " Seller_Managed " counts too.
// An empty mode is not seller managed, which leaves such an order under the platform rules.
bool deliveryOpsSellerManaged(const SellerDeliveryOpsAssignment& assignment) {
  return deliveryOpsLowerTrimmed(assignment.deliveryManagementMode) == QLatin1String("seller_managed");
}

// These are the statuses before the order is handed to delivery. The status is compared exactly as
// it was sent, unlike the management mode, which is trimmed and lower-cased first.
bool deliveryOpsCanMarkReady(const SellerDeliveryOpsAssignment& assignment) {
  return assignment.status == QLatin1String("pending") || assignment.status == QLatin1String("confirmed") ||
         assignment.status == QLatin1String("preparing");
}

// The order waits for delivery and nobody has it yet. A seller-managed order is left out, so this
// rule and the two store rules below can't hold for the same assignment.
bool deliveryOpsNeedsDriver(const SellerDeliveryOpsAssignment& assignment) {
  return assignment.status == QLatin1String("assigned_to_delivery") && !deliveryOpsHasPlatformDriver(assignment) &&
         !deliveryOpsSellerManaged(assignment);
}

// Applies before the store's own driver has left. Once the status is "picked_up" this turns false
// while deliveryOpsCanMarkStoreDelivered stays true.
bool deliveryOpsCanMarkStoreOut(const SellerDeliveryOpsAssignment& assignment) {
  return assignment.status == QLatin1String("assigned_to_delivery") && !deliveryOpsHasPlatformDriver(assignment) &&
         deliveryOpsSellerManaged(assignment);
}

// The store may skip the "picked_up" step: in "assigned_to_delivery" both this and
// deliveryOpsCanMarkStoreOut hold, so the seller can mark the order out or delivered at once.
bool deliveryOpsCanMarkStoreDelivered(const SellerDeliveryOpsAssignment& assignment) {
  return (assignment.status == QLatin1String("assigned_to_delivery") || assignment.status == QLatin1String("picked_up")) &&
         !deliveryOpsHasPlatformDriver(assignment) && deliveryOpsSellerManaged(assignment);
}

// Store-driver wording replaces the general text for just two codes of a seller-managed order. In
// "assigned_to_delivery" it also depends on the driver's name: a blank name gives "Ready for store
// driver", a filled one "Assigned to store driver". Other codes fall through to the general text,
// as do platform orders.
QString deliveryOpsStatusText(const SellerDeliveryOpsAssignment& assignment, bool arabic) {
  const QString code = sellerOrderStatusCode(assignment.status);
  if (deliveryOpsSellerManaged(assignment)) {
    if (code == QLatin1String("assigned_to_delivery")) {
      if (!assignment.driver.trimmed().isEmpty()) {
        return arabic ? QStringLiteral("تم إسناده لسائق المحل") : QStringLiteral("Assigned to store driver");
      }
      return arabic ? QStringLiteral("جاهز لسائق المحل") : QStringLiteral("Ready for store driver");
    }
    if (code == QLatin1String("picked_up")) {
      return arabic ? QStringLiteral("في الطريق مع سائق المحل") : QStringLiteral("Out with store driver");
    }
  }
  return sellerOrderStatusText(assignment.status, arabic);
}

// The order of the keys is the order of the buttons on the card. A "preparing" order gives ready,
// store_managed; a seller-managed one in "assigned_to_delivery" without a platform driver gives
// store_out, store_delivered; the same status under the platform gives assign, nearby. An empty
// list is a normal answer, for example once a platform driver has the order.
QStringList deliveryOpsCardActions(const SellerDeliveryOpsAssignment& assignment) {
  QStringList keys;
  if (deliveryOpsCanMarkReady(assignment)) keys << QStringLiteral("ready") << QStringLiteral("store_managed");
  if (deliveryOpsCanMarkStoreOut(assignment)) keys << QStringLiteral("store_out");
  if (deliveryOpsCanMarkStoreDelivered(assignment)) keys << QStringLiteral("store_delivered");
  if (deliveryOpsNeedsDriver(assignment)) keys << QStringLiteral("assign") << QStringLiteral("nearby");
  return keys;
}

// Turns the reference shown to the seller into a page location: "SO-125" becomes
// "/seller/orders/125". A reference that holds nothing but the prefix or blanks gives no location,
// and openOrder then does nothing.
std::optional<QString> deliveryOpsOrderLocation(const QString& orderReference) {
  QString id = orderReference;
  id.remove(QStringLiteral("SO-"));
  id = id.trimmed();
  if (id.isEmpty()) return std::nullopt;
  return QStringLiteral("/seller/orders/") + id;
}

// Decides from the order as the server returned it after delivery whether the store has to confirm
// its cash as well. It needs a cash payment, a settlement mode other than "platform", no platform
// driver and no earlier confirmation time.
bool deliveryOpsConfirmsCash(const SellerOrder& delivered) {
  if (deliveryOpsLowerTrimmed(delivered.paymentMethod) != QLatin1String("cash")) return false;
  QString settlement = deliveryOpsLowerTrimmed(delivered.cashSettlementMode.value_or(QString()));
  // A missing mode means platform settlement, so a cash order without one returns false on the
  // next line and no confirmation is sent.
  if (settlement.isEmpty()) settlement = QStringLiteral("platform");
  if (settlement == QLatin1String("platform")) return false;
  if (!delivered.deliveryUserId.value_or(QString()).trimmed().isEmpty()) return false;
  // A confirmation time that is already set ends it here, so cash that was confirmed before is not
  // confirmed a second time.
  return delivered.cashConfirmedAt.value_or(QString()).trimmed().isEmpty();
}

// One decimal, so 2.36 becomes "2.4". An unknown distance shows a dash, which keeps it apart from
// a real 0.0.
QString deliveryOpsDistanceText(const std::optional<double>& distanceKm) {
  return distanceKm ? QString::number(*distanceKm, 'f', 1) : QStringLiteral("—");
}

}  // namespace seller

namespace {

QLabel* deliveryOpsLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

// An icon and one line (or two) of text.
QWidget* deliveryOpsInfoLine(const QString& icon, const QString& text, int maxLines, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), line), 0, Qt::AlignTop);
  auto* label = deliveryOpsLabel(text, KivoRole::bodyText, line);
  // A single line is left unwrapped. With more lines the label wraps and its height is capped: at
  // a line spacing of 20 and two lines the cap is 42 pixels, the 2 being slack, and text past it
  // is cut off.
  label->setWordWrap(maxLines > 1);
  if (maxLines > 1) label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
  row->addWidget(label, 1);
  return line;
}

// The heading of a card with "Total: n" at the end of its row.
QHBoxLayout* deliveryOpsHeading(const QString& title, const QString& totalWord, std::size_t count, QWidget* parent) {
  // The row has no parent of its own; the caller must add it to a layout, which then owns it. The
  // labels belong to the given parent, the card.
  auto* row = new QHBoxLayout;
  row->addWidget(deliveryOpsLabel(title, KivoRole::strongText, parent, 900), 1);
  auto* total = deliveryOpsLabel(totalWord + QStringLiteral(": ") + QString::number(count), KivoRole::mutedText, parent, 700);
  total->setObjectName(QStringLiteral("sellerDeliveryOpsCount"));
  row->addWidget(total);
  return row;
}

}  // namespace

// The order matters: buildPage needs m_container, and render returns at once without m_bodyLayout.
// No load starts here; the first render draws the idle phase as a spinner, and the first showEvent
// sends the request.
SellerDeliveryOpsScreen::SellerDeliveryOpsScreen(SellerDeliveryOpsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerDeliveryOpsScreen"));
  // Without an HTTP client there is no repository. The page can still be built and drawn, but
  // reload sends nothing and runChange refuses each change.
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(reload()); });
  render();
}

SellerDeliveryOpsScreen::~SellerDeliveryOpsScreen() = default;

bool SellerDeliveryOpsScreen::arabic() const { return prefersArabic(this); }

QString SellerDeliveryOpsScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

void SellerDeliveryOpsScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), m_deps.time ? *m_deps.time : TimeSource::system());
}

// Builds the frame around the body, with the title and the refresh handler. The title is picked
// when the frame is built, so a new language needs a new frame; m_frameArabic records the language
// in use for changeEvent to compare.
void SellerDeliveryOpsScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Delivery operations", "عمليات التوصيل");
  options.maxWidth = 1160;
  // The refresh handler is kept by the frame and may be called at a time this code doesn't
  // control, so it holds a guarded pointer and does nothing once the screen is gone.
  QPointer<SellerDeliveryOpsScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

void SellerDeliveryOpsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget is shown again after being hidden or after navigating back. The flag limits the
  // automatic load to the first time; later loads come from the refresh key, a pull, the retry
  // button or a finished change.
  if (m_started) return;
  m_started = true;
  runDetached(reload());
}

void SellerDeliveryOpsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is replaced only when the language really switched, but the body is redrawn on
    // each locale change because its texts were fixed when its widgets were built.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// Loads the page data and draws twice, first the spinner and then the result. The part before the
// first wait runs during the call itself, so a caller finds m_loadNumber raised and the spinner
// drawn as soon as reload returns its task. Starting it again during a load is allowed; the newer
// load wins.
QCoro::Task<void> SellerDeliveryOpsScreen::reload() {
  // The local copy keeps the repository alive across the wait, even when the screen and its member
  // are destroyed meanwhile.
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  m_error.clear();
  render();
  if (!repository) co_return;
  QPointer<SellerDeliveryOpsScreen> guard(this);
  std::optional<SellerDeliveryOpsPayload> loaded;
  std::exception_ptr failure;
  try {
    SellerDeliveryOpsPayload read = co_await repository->fetchDeliveryOps();
    loaded = std::move(read);
  } catch (...) {
    // The exception is kept and formatted further down, because its text depends on the screen's
    // language and the screen must first be known to exist.
    failure = std::current_exception();
  }
  // The guard comes first, since m_loadNumber can't be read from a destroyed screen. The number
  // drops a late answer: if load 1 is slow and a pull starts load 2, the answer to 1 finds 2 in
  // the member and leaves without touching the phase, the data or the error.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    // The payload and the loaded phase are set together. buildBody reads the payload without a
    // check in that phase, so a new path to Phase::loaded must fill it too. A failed load leaves
    // the earlier payload in place but shows the error instead.
    m_payload = std::move(loaded);
    m_phase = Phase::loaded;
  } else {
    m_phase = Phase::failed;
    m_error = failure ? formatSellerError(failure, arabic())
                      : text("Could not load delivery operations.", "تعذر تحميل عمليات التوصيل.");
  }
  render();
}

// The common path of the changes. It takes the busy flag, awaits the change, then shows a snack
// bar and either reloads or redraws. A message returned by the change replaces successText, so a
// change can succeed with a warning. The result tells whether the change completed without an
// exception, not whether the reload did.
QCoro::Task<bool> SellerDeliveryOpsScreen::runChange(Change change, QString successText, std::function<void()> onSuccess) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  // Checked here as well as in the callers, because a dialog may have been open since their check
  // and another change may have started. The signal is still sent, so a listener isn't left
  // waiting for a change that was refused.
  if (m_busy || !repository) {
    emit changeFinished();
    co_return false;
  }
  // Set before the first wait, so a second click finds it set. The render that follows disables
  // the change buttons and the add-driver fields.
  m_busy = true;
  render();
  QPointer<SellerDeliveryOpsScreen> guard(this);
  std::optional<QString> message;
  std::exception_ptr failure;
  try {
    // The change is a parameter held by value, so it lives until this wait ends. That matters
    // because a lambda coroutine reads its captures from the lambda object, which must not vanish
    // while it is suspended.
    std::optional<QString> answered = co_await change(*repository);
    message = std::move(answered);
  } catch (...) {
    failure = std::current_exception();
  }
  // Nothing of the screen may be touched from here if it was closed during the wait: no flag, no
  // snack bar and no signal.
  if (!guard) co_return false;
  m_busy = false;
  if (!failure) {
    // Runs before the reload, so state it clears is already empty when the body is built again. It
    // runs after the guard, which is why a callback may capture the screen directly.
    if (onSuccess) onSuccess();
    showSnack(message.value_or(successText));
    // No render is needed here, as reload draws at once with m_busy already false. The failure
    // branch has no reload and must render itself to enable the buttons again.
    runDetached(reload());
  } else {
    showSnack(formatSellerError(failure, arabic()));
    render();
  }
  emit changeFinished();
  co_return !failure;
}

// Shared by the three simple status steps. The arguments are taken by value because the coroutine
// outlives the call, while the card's assignment may be replaced by a reload. A blank id sends
// nothing.
QCoro::Task<void> SellerDeliveryOpsScreen::changeStatus(SellerDeliveryOpsAssignment assignment, QString status, QString mode) {
  const QString id = assignment.id.trimmed();
  if (m_busy || id.isEmpty()) {
    emit changeFinished();
    co_return;
  }
  Change change = [id, status, mode](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    SellerStatusChangeOptions options;
    options.deliveryManagementMode = mode;
    // The returned order is not used; the reload in runChange brings the new state of the page.
    SellerOrder order = co_await repository.updateOrderStatus(id, status, options);
    co_return std::nullopt;
  };
  co_await runChange(std::move(change), text("Updated.", "تم التحديث."));
}

// Differs from markStoreDelivery in the mode alone: both move the order to "assigned_to_delivery",
// and the mode decides whether it then needs a platform driver or waits for the store's own.
QCoro::Task<void> SellerDeliveryOpsScreen::markReady(SellerDeliveryOpsAssignment assignment) {
  co_await changeStatus(std::move(assignment), QStringLiteral("assigned_to_delivery"), QStringLiteral("platform"));
}

QCoro::Task<void> SellerDeliveryOpsScreen::markStoreDelivery(SellerDeliveryOpsAssignment assignment) {
  co_await changeStatus(std::move(assignment), QStringLiteral("assigned_to_delivery"), QStringLiteral("seller_managed"));
}

QCoro::Task<void> SellerDeliveryOpsScreen::markStoreOut(SellerDeliveryOpsAssignment assignment) {
  co_await changeStatus(std::move(assignment), QStringLiteral("picked_up"), QStringLiteral("seller_managed"));
}

QCoro::Task<void> SellerDeliveryOpsScreen::markStoreDelivered(SellerDeliveryOpsAssignment assignment) {
  const QString id = assignment.id.trimmed();
  if (m_busy || id.isEmpty()) {
    emit changeFinished();
    co_return;
  }
  // The language is read now, so the change can word its warning without touching the screen,
  // which may be gone by then.
  const bool ar = arabic();
  // The cash of a store-settled order is confirmed with the delivery; when that fails the seller
  // must know the cash is not recorded (the order page can confirm it again).
  Change change = [id, ar](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    SellerStatusChangeOptions options;
    options.deliveryManagementMode = QStringLiteral("seller_managed");
    const SellerOrder delivered = co_await repository.updateOrderStatus(id, QStringLiteral("delivered"), options);
    // Judged by the order in the server's answer, not by the assignment on the card. For a payment
    // that needs no confirmation the change ends here with the usual "Updated.".
    if (!deliveryOpsConfirmsCash(delivered)) co_return std::nullopt;
    std::exception_ptr failure;
    try {
      SellerOrder confirmed = co_await repository.confirmCashReceived(id);
    } catch (...) {
      // The delivery is already recorded at this point, so a failed cash step must not leave as an
      // exception: runChange would report the whole change as failed and skip the reload. It is
      // returned as a message instead, which keeps the change a success with its own text.
      failure = std::current_exception();
    }
    if (!failure) co_return std::nullopt;
    co_return (ar ? QStringLiteral("تم التسليم، لكن تعذر تأكيد استلام النقدية: ")
                  : QStringLiteral("Delivered, but the cash could not be confirmed: ")) +
        formatSellerError(failure, ar);
  };
  co_await runChange(std::move(change), text("Updated.", "تم التحديث."));
}

QCoro::Task<void> SellerDeliveryOpsScreen::requestNearby(SellerDeliveryOpsAssignment assignment) {
  const QString id = assignment.id.trimmed();
  if (m_busy || id.isEmpty()) {
    emit changeFinished();
    co_return;
  }
  Change change = [id](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    co_await repository.requestNearbyDrivers(id);
    co_return std::nullopt;
  };
  co_await runChange(std::move(change), text("Saved.", "تم الحفظ."));
}

// Marks the order ready and, if the fresh data still shows no driver, asks the nearby ones. It
// runs two changes in turn through runChange, so changeFinished is emitted for each, and m_busy is
// false during the read between them.
QCoro::Task<void> SellerDeliveryOpsScreen::markReadyAndDispatch(SellerDeliveryOpsAssignment assignment) {
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (m_busy || !repository) {
    emit changeFinished();
    co_return;
  }
  QPointer<SellerDeliveryOpsScreen> guard(this);
  // Its own snack bar and reload; a failure does not end the sequence.
  co_await markReady(assignment);
  // The screen may have been closed while the status was sent, so it is checked before
  // m_loadNumber is read.
  if (!guard) co_return;
  // Taken after markReady, whose success has already started and counted its own reload. The
  // comparison below therefore notices just the loads begun during this read.
  const int loadsBefore = m_loadNumber;
  std::optional<SellerDeliveryOpsPayload> fresh;
  try {
    SellerDeliveryOpsPayload read = co_await repository->fetchDeliveryOps();
    fresh = std::move(read);
  } catch (...) {
  }
  // Without fresh data it can't be told whether a driver is needed, so no request goes out. The
  // reload begun by markReady still shows its own result or error.
  if (!guard || !fresh) co_return;
  // The fresh read is the page's data at once and outdates the reload still under way; a load
  // started after it (a pull, say) stays the one shown.
  if (m_loadNumber == loadsBefore) {
    // Raising the number makes the pending reload outdated. With load 5 under way the member
    // becomes 6, so when 5 answers it fails the check in reload and can't replace this data.
    ++m_loadNumber;
    m_payload = *fresh;
    m_phase = Phase::loaded;
    m_error.clear();
    render();
  }
  const QString id = assignment.id.trimmed();
  // Looks the order up again, since the passed assignment still has its old status. A "preparing"
  // order that comes back as "assigned_to_delivery" with no driver gets the request. If marking it
  // ready failed, the status is unchanged and no request follows; the same holds if a driver has
  // taken it or it left the list.
  for (const SellerDeliveryOpsAssignment& candidate : fresh->assignments) {
    if (candidate.id.trimmed() != id) continue;
    if (deliveryOpsNeedsDriver(candidate)) co_await requestNearby(candidate);
    break;
  }
}

// Lets the seller pick one of the store's active drivers. An inactive driver isn't offered, and
// with no active one the nearby drivers are asked instead of opening an empty dialog.
QCoro::Task<void> SellerDeliveryOpsScreen::assignInternalDriver(SellerDeliveryOpsAssignment assignment,
                                                               std::vector<SellerInternalDriver> drivers) {
  const QString id = assignment.id.trimmed();
  if (m_busy || id.isEmpty()) {
    emit changeFinished();
    co_return;
  }
  std::vector<SellerInternalDriver> active;
  for (const SellerInternalDriver& driver : drivers) {
    if (driver.isActive) active.push_back(driver);
  }
  if (active.empty()) {
    co_await requestNearby(std::move(assignment));
    co_return;
  }
  QPointer<SellerDeliveryOpsScreen> guard(this);
  const std::optional<QString> chosen = co_await chooseStoreDriverDialog(this, std::move(active));
  if (!guard || !chosen) {
    // Closing the dialog without a choice still counts as finished for listeners. The signal needs
    // the screen, hence the second check.
    if (guard) emit changeFinished();
    co_return;
  }
  const QString driverId = *chosen;
  Change change = [id, driverId](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    co_await repository.assignDeliveryDriver(id, driverId);
    co_return std::nullopt;
  };
  co_await runChange(std::move(change), text("Updated.", "تم التحديث."));
}

// Reads the names from m_nameText and m_phoneText, not from the input fields, because each render
// replaces those. If either is blank after trimming, nothing is sent.
QCoro::Task<void> SellerDeliveryOpsScreen::addInternalDriver() {
  if (m_busy) co_return;
  const QString name = m_nameText.trimmed();
  const QString phone = m_phoneText.trimmed();
  if (name.isEmpty() || phone.isEmpty()) co_return;
  Change change = [name, phone](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    std::vector<SellerInternalDriver> drivers = co_await repository.addDeliveryDriver(name, phone);
    co_return std::nullopt;
  };
  // Passed as the success callback, so a failed attempt keeps the typed name and phone for another
  // try.
  std::function<void()> clear = [this] {
    m_nameText.clear();
    m_phoneText.clear();
  };
  co_await runChange(std::move(change), text("Saved.", "تم الحفظ."), std::move(clear));
}

// Asks first, showing the driver's name and phone. The busy flag is not held while the question is
// open; runChange checks it again before sending.
QCoro::Task<void> SellerDeliveryOpsScreen::removeInternalDriver(SellerInternalDriver driver) {
  if (m_busy) co_return;
  QPointer<SellerDeliveryOpsScreen> guard(this);
  const QString remove = text("Remove", "إزالة");
  const bool confirmed = co_await kivoConfirm(this, remove, driver.name + QLatin1Char('\n') + driver.phone, remove);
  if (!guard || !confirmed) co_return;
  const QString id = driver.id;
  Change change = [id](SellerPortalRepository& repository) -> QCoro::Task<std::optional<QString>> {
    co_await repository.removeDeliveryDriver(id);
    co_return std::nullopt;
  };
  co_await runChange(std::move(change), text("Saved.", "تم الحفظ."));
}

// The page location comes from orderId, the displayed reference, while the changes above address
// the order by its id. Nothing happens without a location or when no navigator is found.
void SellerDeliveryOpsScreen::openOrder(const SellerDeliveryOpsAssignment& assignment) {
  const std::optional<QString> location = deliveryOpsOrderLocation(assignment.orderId);
  if (!location) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(*location);
}

// Maps the keys of the card buttons and of the dialog to their actions; an unknown key does
// nothing. "ready" and "dispatch" differ: the dialog's "ready" just changes the status, while the
// card's "dispatch" also asks nearby drivers afterwards. A new key must be added here and where
// its button is made.
void SellerDeliveryOpsScreen::runAction(const QString& key, const SellerDeliveryOpsAssignment& assignment) {
  if (key == QLatin1String("order")) {
    openOrder(assignment);
  } else if (key == QLatin1String("maps")) {
    runDetached(openSellerMaps(this, assignment.address));
  } else if (key == QLatin1String("ready")) {
    runDetached(markReady(assignment));
  } else if (key == QLatin1String("dispatch")) {
    runDetached(markReadyAndDispatch(assignment));
  } else if (key == QLatin1String("store_managed")) {
    runDetached(markStoreDelivery(assignment));
  } else if (key == QLatin1String("store_out")) {
    runDetached(markStoreOut(assignment));
  } else if (key == QLatin1String("store_delivered")) {
    runDetached(markStoreDelivered(assignment));
  } else if (key == QLatin1String("assign")) {
    // Without a payload the list is empty, which assignInternalDriver treats like having no active
    // driver.
    runDetached(assignInternalDriver(assignment, m_payload ? m_payload->internalDrivers : std::vector<SellerInternalDriver>{}));
  } else if (key == QLatin1String("nearby")) {
    runDetached(requestNearby(assignment));
  }
}

// Shows the details and the possible actions, waits for the dialog and then runs the chosen one.
// The assignment is a copy, so a reload behind the open dialog doesn't change what it shows or
// acts on.
QCoro::Task<void> SellerDeliveryOpsScreen::openAssignment(SellerDeliveryOpsAssignment assignment) {
  const bool ar = arabic();
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("sellerDeliveryOpsActions"));
  dialog->setWindowTitle(assignment.orderId);
  dialog->setMinimumWidth(380);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(8);
  addKivoDialogHeading(column, assignment.orderId, dialog, QStringLiteral("sellerDeliveryOpsActionsTitle"));
  const auto line = [&](const char* english, const char* arabicText, const QString& value) {
    auto* label = new QLabel(text(english, arabicText) + value, dialog);
    label->setWordWrap(true);
    setRole(label, KivoRole::bodyText);
    column->addWidget(label);
  };
  line("Customer: ", "العميل: ", assignment.customer);
  line("Driver: ", "المندوب: ", assignment.driver);
  // Uses the general status words, so a seller-managed order may read differently here than on its
  // card, where deliveryOpsStatusText words it for the store's driver.
  line("Status: ", "الحالة: ", sellerOrderStatusText(assignment.status, ar));
  line("ETA: ", "الوقت المتوقع: ", assignment.eta);
  column->addSpacing(8);
  line("Address: ", "العنوان: ", assignment.address);
  // The offered actions are fixed when the dialog opens.
  QList<QPair<QString, QString>> offered{{QStringLiteral("order"), text("Open order", "فتح الطلب")},
                                         {QStringLiteral("maps"), text("Open in Maps", "فتح في الخرائط")}};
  if (deliveryOpsCanMarkReady(assignment)) {
    offered.append({QStringLiteral("ready"), QStringLiteral("→ ") + text("Waiting delivery", "انتظار عامل التوصيل")});
  }
  if (deliveryOpsNeedsDriver(assignment)) {
    offered.append({QStringLiteral("assign"), text("Drivers", "السائقون") + QStringLiteral(" (") + text("Confirm", "تأكيد") +
                                                  QLatin1Char(')')});
  }
  if (deliveryOpsCanMarkReady(assignment)) offered.append({QStringLiteral("store_managed"), text("Store delivery", "توصيل خاص بالمحل")});
  if (deliveryOpsCanMarkStoreOut(assignment)) {
    offered.append({QStringLiteral("store_out"), text("Out with store driver", "في الطريق مع سائق المحل")});
  }
  if (deliveryOpsCanMarkStoreDelivered(assignment)) offered.append({QStringLiteral("store_delivered"), text("Mark delivered", "تم التسليم")});
  if (deliveryOpsNeedsDriver(assignment)) offered.append({QStringLiteral("nearby"), text("Nearby", "بالقرب")});
  // Shared between the button handlers and this coroutine, so the chosen key doesn't depend on the
  // dialog's lifetime. It stays empty when the dialog is closed without an action.
  auto chosen = std::make_shared<QString>();
  auto* buttons = new KivoFlowLayout(nullptr, 6);
  for (const auto& [key, label] : offered) {
    auto* button = new QPushButton(label, dialog);
    button->setObjectName(QStringLiteral("sellerDeliveryOpsAction_") + key);
    // Push buttons in a dialog are automatic defaults, so Enter could trigger one. Turning that
    // off means an action needs a deliberate press.
    button->setAutoDefault(false);
    setRole(button, KivoRole::textButton);
    connect(button, &QPushButton::clicked, dialog, [dialog, chosen, key = key] {
      *chosen = key;
      dialog->accept();
    });
    buttons->addWidget(button);
  }
  auto* close = new QPushButton(text("Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("sellerDeliveryOpsActionClose"));
  close->setAutoDefault(false);
  setRole(close, KivoRole::textButton);
  connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(close);
  column->addLayout(buttons);
  QPointer<SellerDeliveryOpsScreen> guard(this);
  const int result = co_await openKivoDialog(dialog);
  // The action runs after the dialog has ended, and just when the screen still exists and a button
  // was pressed. Close rejects the dialog and so ends here.
  if (!guard || result != QDialog::Accepted || chosen->isEmpty()) co_return;
  runAction(*chosen, assignment);
}

// Replaces the whole body with one built from the current state. Pointers to widgets inside the
// old body must not be kept across a call; what has to survive, such as the typed name and phone,
// lives in members.
void SellerDeliveryOpsScreen::render() {
  if (!m_bodyLayout) return;
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

// Picks the content by phase: a spinner before and during a load, an error with a retry button, or
// the cards. While a change is being sent the phase doesn't move, so the cards stay visible with
// their change buttons disabled.
QWidget* SellerDeliveryOpsScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerDeliveryOpsBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_phase == Phase::idle || m_phase == Phase::loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerDeliveryOpsLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_phase == Phase::failed) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerDeliveryOpsRetry"));
    // The reload is put off to the next turn of the event loop, because it renders at once and
    // would swap out the body that holds this button while its click is still being handled.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(reload()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerDeliveryOpsFailed"));
    column->addWidget(state);
  } else {
    column->addWidget(buildAssignments(body));
    column->addWidget(buildDrivers(body));
    column->addWidget(buildAddDriver(body));
    // The nearby card is left out when there is nobody to list, while the assignment and driver
    // cards stay and show "No results.".
    if (!m_payload->nearbyDrivers.empty()) column->addWidget(buildNearby(body));
  }
  column->addStretch(1);
  return body;
}

QWidget* SellerDeliveryOpsScreen::buildAssignments(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryOpsAssignments"), column, 22);
  column->addLayout(deliveryOpsHeading(text("Assignments", "التكليفات"), text("Total", "الإجمالي"), m_payload->assignments.size(), card));
  if (m_payload->assignments.empty()) {
    column->addWidget(sellerSectionEmptyMessage(text("No results.", "لا توجد نتائج."), 40, card));
  }
  for (const SellerDeliveryOpsAssignment& assignment : m_payload->assignments) column->addWidget(buildAssignmentCard(assignment, card));
  return card;
}

// Draws one assignment: title and badges, the details, then the buttons allowed by its state. The
// handlers capture a copy of the assignment, since the payload it came from may be replaced while
// the card is still on screen.
QWidget* SellerDeliveryOpsScreen::buildAssignmentCard(const SellerDeliveryOpsAssignment& assignment, QWidget* parent) {
  const bool ar = arabic();
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("sellerDeliveryOpsAssignment_") + assignment.id.trimmed());
  setRole(card, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  auto* title = deliveryOpsLabel(assignment.orderId, KivoRole::strongText, card, 900);
  title->setObjectName(QStringLiteral("sellerDeliveryOpsOrderTitle"));
  head->addWidget(title, 1);
  if (deliveryOpsNeedsDriver(assignment)) {
    auto* badge = sellerSoftBadge(KivoColor::error(), text("Drivers", "السائقون"), card);
    badge->setObjectName(QStringLiteral("sellerDeliveryOpsNeedsDriver"));
    head->addWidget(badge);
  }
  if (deliveryOpsSellerManaged(assignment)) {
    auto* badge = sellerSoftBadge(KivoColor::fixed(0x0F766E), text("Store delivery", "توصيل خاص بالمحل"), card);
    badge->setObjectName(QStringLiteral("sellerDeliveryOpsStoreBadge"));
    head->addWidget(badge);
  }
  auto* status = sellerOrderStatusPill(assignment.status, deliveryOpsStatusText(assignment, ar), card);
  status->setObjectName(QStringLiteral("sellerDeliveryOpsStatus"));
  head->addWidget(status);
  column->addLayout(head);
  column->addWidget(deliveryOpsInfoLine(QStringLiteral("person"), text("Customer: ", "العميل: ") + dataRun(assignment.customer), 1, card));
  column->addWidget(deliveryOpsInfoLine(QStringLiteral("location_on"), text("Address: ", "العنوان: ") + dataRun(assignment.address), 2, card));
  column->addWidget(deliveryOpsInfoLine(QStringLiteral("schedule"), text("ETA", "الوقت المتوقع") + QStringLiteral(": ") + isolateLeftToRight(assignment.eta), 1, card));
  // The driver line appears only with a name, unlike the lines above, which are drawn even when
  // their value is empty.
  if (!assignment.driver.trimmed().isEmpty()) {
    column->addWidget(deliveryOpsInfoLine(QStringLiteral("delivery_dining"), inReadingDirection(this, assignment.driver), 1, card));
  }
  auto* openOrderButton = new QPushButton(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::primaryText()), text("Open order", "فتح الطلب"), card);
  openOrderButton->setObjectName(QStringLiteral("sellerDeliveryOpsOpenOrder"));
  setRole(openOrderButton, KivoRole::outlinedButton);
  connect(openOrderButton, &QPushButton::clicked, this, [this, assignment] { openOrder(assignment); });
  column->addWidget(openOrderButton);

  struct Button {
    QString key;
    QString label;
    QString icon;
  };
  // Maps comes first and is offered in every state; the rest follow the keys of
  // deliveryOpsCardActions in their order.
  std::vector<Button> buttons{{QStringLiteral("maps"), text("Open in Maps", "فتح في الخرائط"), QStringLiteral("map")}};
  for (const QString& key : deliveryOpsCardActions(assignment)) {
    // The card swaps "ready" for "dispatch", so this button marks the order ready and goes on to
    // look for a driver. The plain "ready" step is offered in the actions dialog.
    if (key == QLatin1String("ready")) buttons.push_back({QStringLiteral("dispatch"), text("Waiting delivery", "انتظار عامل التوصيل"), QStringLiteral("hourglass_top")});
    if (key == QLatin1String("store_managed")) buttons.push_back({key, text("Store delivery", "توصيل خاص بالمحل"), QStringLiteral("storefront")});
    if (key == QLatin1String("store_out")) buttons.push_back({key, text("Out with store driver", "في الطريق مع سائق المحل"), QStringLiteral("two_wheeler")});
    if (key == QLatin1String("store_delivered")) buttons.push_back({key, text("Mark delivered", "تم التسليم"), QStringLiteral("task_alt")});
    if (key == QLatin1String("assign")) buttons.push_back({key, text("Drivers", "السائقون"), QStringLiteral("badge")});
    if (key == QLatin1String("nearby")) buttons.push_back({key, text("Nearby", "بالقرب"), QStringLiteral("near_me")});
  }
  QList<QWidget*> widgets;
  for (const Button& button : buttons) {
    auto* widget = new QPushButton(iconFor(button.icon, 18, KivoColor::onPrimaryFill()), button.label);
    widget->setObjectName(QStringLiteral("sellerDeliveryOpsButton_") + button.key);
    // Opening the map changes nothing on the server, so it stays enabled while a change is being
    // sent. Its tonal style also needs a different icon colour from the filled buttons.
    if (button.key == QLatin1String("maps")) {
      setRole(widget, KivoRole::tonalButton);
      widget->setIcon(iconFor(button.icon, 18, KivoColor::primaryText()));
    } else {
      widget->setEnabled(!m_busy);
    }
    const QString key = button.key;
    connect(widget, &QPushButton::clicked, this, [this, key, assignment] {
      // Started after the click has been handled, since most of these actions render in their
      // first step and so replace the card this button sits on.
      QTimer::singleShot(0, this, [this, key, assignment] { runAction(key, assignment); });
    });
    widgets.append(widget);
  }
  SellerActionWrapLayout::Options wrap;
  wrap.spacing = 10;
  wrap.runSpacing = 10;
  column->addWidget(new SellerResponsiveActionWrap(widgets, wrap, card));
  auto* actions = new QPushButton(text("Actions", "إجراءات"), card);
  actions->setObjectName(QStringLiteral("sellerDeliveryOpsActionsButton"));
  setRole(actions, KivoRole::textButton);
  connect(actions, &QPushButton::clicked, this, [this, assignment] {
    QTimer::singleShot(0, this, [this, assignment] { runDetached(openAssignment(assignment)); });
  });
  column->addWidget(actions, 0, Qt::AlignLeading);
  return card;
}

QWidget* SellerDeliveryOpsScreen::buildDrivers(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryOpsDrivers"), column, 22);
  column->addLayout(deliveryOpsHeading(text("Drivers", "السائقون"), text("Total", "الإجمالي"), m_payload->internalDrivers.size(), card));
  if (m_payload->internalDrivers.empty()) {
    column->addWidget(sellerSectionEmptyMessage(text("No results.", "لا توجد نتائج."), 40, card));
  }
  for (const SellerInternalDriver& driver : m_payload->internalDrivers) {
    auto* row = new QFrame(card);
    row->setObjectName(QStringLiteral("sellerDeliveryOpsDriver_") + driver.id);
    setRole(row, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 8, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(deliveryOpsLabel(driver.name, KivoRole::strongText, row, 800));
    auto* phone = deliveryOpsLabel(isolateLeftToRight(driver.phone), KivoRole::mutedText, row);
    // Sets the phone at nine tenths of the label's size, so 10 points become 9. The font is read
    // after the role was applied and changed from there.
    phone->setFont([&] {
      QFont font = phone->font();
      font.setPointSizeF(font.pointSizeF() * 0.9);
      return font;
    }());
    texts->addWidget(phone);
    line->addLayout(texts, 1);
    QLabel* badge = nullptr;
    // An available driver gets the green badge whatever isActive says. Otherwise isActive
    // separates "Busy" from "Inactive", and inactive drivers are also the ones
    // assignInternalDriver leaves out.
    if (driver.available) {
      badge = sellerSoftBadge(KivoColor::fixed(0x0F766E), text("Available", "متاح"), row);
    } else {
      badge = sellerFilledBadge(KivoColor::softSurface(), KivoColor::onSurface(),
                                driver.isActive ? text("Busy", "مشغول") : text("Inactive", "غير نشط"), row);
    }
    badge->setObjectName(QStringLiteral("sellerDeliveryOpsDriverStatus"));
    line->addWidget(badge);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("sellerDeliveryOpsRemoveDriver"));
    remove->setToolTip(text("Remove", "إزالة"));
    remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
    remove->setEnabled(!m_busy);
    connect(remove, &QToolButton::clicked, this, [this, driver] {
      // The driver is copied into both handlers and the removal waits for the next event loop
      // turn, so neither a new payload nor a redraw can pull the data away from under it.
      QTimer::singleShot(0, this, [this, driver] { runDetached(removeInternalDriver(driver)); });
    });
    line->addWidget(remove);
    column->addWidget(row);
  }
  return card;
}

QWidget* SellerDeliveryOpsScreen::buildAddDriver(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryOpsAddDriver"), column, 22);
  // The fields are built anew on each render and filled from the members, so text typed before a
  // redraw or a language change comes back.
  auto* name = new QLineEdit(m_nameText, card);
  name->setObjectName(QStringLiteral("sellerDeliveryOpsName"));
  name->setPlaceholderText(text("Name", "الاسم"));
  name->setAccessibleName(name->placeholderText());
  name->setEnabled(!m_busy);
  column->addWidget(name);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  auto* phone = new QLineEdit(m_phoneText, card);
  phone->setObjectName(QStringLiteral("sellerDeliveryOpsPhone"));
  phone->setPlaceholderText(QStringLiteral("010xxxxxxxx"));
  // The placeholder shows a number pattern and not a name, so the accessible name and the tooltip
  // say what the field is for.
  phone->setAccessibleName(text("Phone", "الهاتف"));
  phone->setToolTip(text("Phone", "الهاتف"));
  // A hint for on-screen keyboards; it does not check the input. The sole test before sending is
  // that the trimmed text isn't empty.
  phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phone->setEnabled(!m_busy);
  row->addWidget(phone, 1);
  auto* add = new QPushButton(text("Add", "إضافة"), card);
  add->setObjectName(QStringLiteral("sellerDeliveryOpsAdd"));
  add->setMinimumWidth(96);
  add->setEnabled(!m_busy);
  // The spinner follows the shared busy flag, so it also turns while another change, such as a
  // status step, is being sent.
  if (m_busy) showSellerButtonSpinner(add, KivoColor::onPrimaryFill());
  row->addWidget(add);
  column->addLayout(row);
  // Copies each edit to its member at once. The handlers are connected after the fields received
  // their first text, so filling them doesn't count as an edit.
  connect(name, &QLineEdit::textChanged, this, [this](const QString& value) { m_nameText = value; });
  connect(phone, &QLineEdit::textChanged, this, [this](const QString& value) { m_phoneText = value; });
  // Enter in the name moves on to the phone; Enter there submits, the same as the Add button.
  connect(name, &QLineEdit::returnPressed, phone, [phone] { phone->setFocus(); });
  // Put off by one event loop turn, because sending renders the body and replaces the field or
  // button whose signal is being handled.
  const auto submit = [this] { QTimer::singleShot(0, this, [this] { runDetached(addInternalDriver()); }); };
  connect(phone, &QLineEdit::returnPressed, this, submit);
  connect(add, &QPushButton::clicked, this, submit);
  return card;
}

// Called with at least one nearby driver, as buildBody checks, so it has no empty message. The
// rows only inform; the request to nearby drivers is made from an assignment.
QWidget* SellerDeliveryOpsScreen::buildNearby(QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerDeliveryOpsNearby"), column, 22);
  column->addLayout(deliveryOpsHeading(text("Nearby drivers", "السائقون القريبون"), text("Total", "الإجمالي"),
                                       m_payload->nearbyDrivers.size(), card));
  for (const SellerNearbyDriver& driver : m_payload->nearbyDrivers) {
    auto* row = new QFrame(card);
    row->setObjectName(QStringLiteral("sellerDeliveryOpsNearbyDriver"));
    setRole(row, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(12, 8, 12, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(deliveryOpsLabel(driver.name, KivoRole::strongText, row, 800), 1);
    // The unit is added to an unknown distance as well, so a driver without one reads "— km".
    auto* distance = deliveryOpsLabel(deliveryOpsDistanceText(driver.distanceKm) + QLatin1Char(' ') + text("km", "كم"),
                                      KivoRole::primaryText, row, 800);
    distance->setObjectName(QStringLiteral("sellerDeliveryOpsDistance"));
    top->addWidget(distance);
    rowColumn->addLayout(top);
    auto* pills = new KivoFlowLayout(nullptr, 8);
    pills->addWidget(new SellerMetricPill(QStringLiteral("call"), isolateLeftToRight(driver.phone), row));
    pills->addWidget(new SellerMetricPill(QStringLiteral("pedal_bike"), driver.vehicle, row));
    pills->addWidget(new SellerMetricPill(QStringLiteral("group"), QString::number(driver.capacity), row));
    rowColumn->addLayout(pills);
    column->addWidget(row);
  }
  return card;
}

}  // namespace kivo
