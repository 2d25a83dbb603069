/*
 * Builds a courier's home page: it loads the dashboard and finance figures, keeps them fresh with
 * a poll, and turns them into a column of cards. Loads write their results into members, then ask
 * for a rebuild, which runs from the event loop and does nothing when the view key equals that of
 * the page on screen. Actions such as going active or taking a break set a busy flag, call the
 * profile repository, report in a snack bar where needed and load again. Loading and polling start
 * with the first show event. The coroutines hold a guarded pointer and check it after a wait
 * before touching members, since the page can be destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/delivery/home/delivery_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/queued_snack_bar.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_profile_repository.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_inline_route_map.h"
#include "features/dashboard/presentation/screens/delivery/home/delivery_mini_chart.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

using namespace delivery;

// Everything a build of the page depends on: an equal key means the page on screen is current.
struct DeliveryHomeScreen::ViewKey {
  // A value read while building the cards belongs in this key. If it is left out, a change to it
  // alone compares equal and the old cards stay on screen.
  std::optional<DeliveryDashboardPayload> shown;
  // True only while loading with nothing to show. A reload over a visible dashboard leaves it
  // false, so the start of each poll does not rebuild the page.
  bool spinner = false;
  bool failed = false;
  // Together with officeDriver this also covers the wallet card, whose condition is worked out
  // from these two values, so that card needs no field of its own.
  std::optional<DeliveryFinanceSummary> summary;
  // Holds the result of isActive(), so an override or a wallet block that flips the switch also
  // changes the key.
  bool active = false;
  bool officeDriver = false;
  bool availabilityBusy = false;
  std::optional<QString> acceptingOrderId;
  std::optional<QString> focusedOrderId;
  bool arabic = false;
  // Counts theme switches. Cards resolve some colours to plain values while they are built, so a
  // new theme must make the key differ even when the data is the same.
  int themeEpoch = 0;
  // Compares member by member, so a field added above takes part without further work, provided
  // its type can be compared.
  bool operator==(const ViewKey&) const = default;
};

namespace {

// Accents of the four figure tiles, one each. They are plain RGB values and stay the same in every
// theme.
const QColor kHomeBlue(0x25, 0x63, 0xEB);
const QColor kHomeGreen(0x10, 0xB9, 0x81);
const QColor kHomeAmber(0xD9, 0x77, 0x06);
const QColor kHomeViolet(0x8B, 0x5C, 0xF6);

// A pixelSize of 0 keeps the size the label takes from its surroundings; only the weight changes
// then.
QLabel* homeBoldLabel(const QString& text, QWidget* parent, int pixelSize = 0, int weight = QFont::Bold) {
  auto* label = new QLabel(text, parent);
  // Qt labels guess the format by default, so text that looks like markup would be rendered as
  // such. Plain text shows it literally.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  label->setFont(font);
  return label;
}

// The section's card of the delivery look; highlighted ones carry their accent around them.
ModernCard* homeCard(QWidget* child, QWidget* parent, std::optional<QColor> accent = std::nullopt) {
  ModernCard::Options options;
  options.look = deliveryCardLook();
  if (accent) {
    options.highlighted = true;
    options.accent = accent;
    options.borderColor = KivoColor::fixed(*accent).at(0.45);
  }
  return new ModernCard(child, options, parent);
}

// A warning card: the icon, the bold text and a filled button, all in the error colour.
ModernCard* homeAlertCard(QWidget* page, QWidget* parent, const QString& name, const QString& message,
                          const QString& buttonText, std::function<void()> onPress) {
  // Created without a parent because homeCard hands it to the ModernCard at the end.
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(QStringLiteral("warning_amber"), 24, KivoColor::error(), content), 0, Qt::AlignTop);
  QLabel* text = homeBoldLabel(message, content);
  // The parts take their object names from the card's: "deliveryHomeWallet" gives
  // "deliveryHomeWalletText" and "deliveryHomeWalletButton". Renaming a card renames these too.
  text->setObjectName(name + QStringLiteral("Text"));
  text->setWordWrap(true);
  row->addWidget(text, 1);
  auto* button = new QPushButton(buttonText, content);
  button->setObjectName(name + QStringLiteral("Button"));
  setRole(button, KivoRole::filledButton, KivoColor::error());
  // The content widget is the context object, so the connection ends together with the card that
  // holds the button.
  QObject::connect(button, &QPushButton::clicked, content, std::move(onPress));
  row->addWidget(button, 0, Qt::AlignVCenter);
  // The theme is read from the page rather than the parent, and the colour is fixed at this
  // moment. A later theme switch reaches it only through a new build.
  ModernCard* card = homeCard(content, parent, themeFor(page).scheme.error);
  card->setObjectName(name);
  return card;
}

// A card's content: a column with the section's spacing.
QVBoxLayout* homeCardColumn(QWidget* content) {
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  return column;
}

QLabel* homeMutedLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  setRole(label, KivoRole::mutedText);
  return label;
}

// The text the break field holds, read as whole minutes: an optional sign and ASCII digits, else 15.
qint64 breakMinutesFromText(const QString& text) {
  // The pattern is compiled once and must match the whole text: "30" gives 30, while "", "1.5" and
  // " 20" give 15. A negative such as "-5" passes as -5 and is raised to the minimum by
  // askBreakMinutes.
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
  if (!wholeNumber.match(text).hasMatch()) return 15;
  bool ok = false;
  const qint64 minutes = text.toLongLong(&ok);
  // Digits alone do not ensure a fit: a number too large for 64 bits fails the conversion and also
  // falls back to 15.
  return ok ? minutes : 15;
}

}  // namespace

DeliveryHomeScreen::DeliveryHomeScreen(DeliveryScreenDeps deps, DeliveryCurrentUser currentUser, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_currentUser(std::move(currentUser)) {
  setObjectName(QStringLiteral("DeliveryHomeScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Has no parent yet: rebuildFrame passes it to the page frame as its body. The widget and its
  // column live as long as the screen, while the frame around them may be replaced.
  m_frame = new QWidget;
  m_frame->setObjectName(QStringLiteral("deliveryHomeBody"));
  m_column = new QVBoxLayout(m_frame);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(14);
  // Needs both the outer layout, to which it adds the page, and m_frame, so it comes after them.
  rebuildFrame();
  // Colours the cards resolve when built follow a theme switch by a new build.
  onThemeChange(this, [this] {
    // Without the new epoch the view key would be unchanged and the scheduled rebuild would be
    // skipped.
    ++m_themeEpoch;
    scheduleRebuild();
  });
  rebuild();
}

// The timer is destroyed before the other members, so the poll ends first.
DeliveryHomeScreen::~DeliveryHomeScreen() { m_pollTimer.reset(); }

// One clock serves the poll, the snack bars and the card animations, so a source given in the
// dependencies drives them all together.
TimeSource& DeliveryHomeScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryHomeScreen::rebuildFrame() {
  // The frame carries the title in the page's language: made again when the language changes.
  m_frame->setParent(nullptr);
  // The body was detached above. As a child of the old page it would be deleted along with it, and
  // the cards and m_column with it.
  if (m_pageFrame) {
    m_pageFrame->hide();
    m_pageFrame->deleteLater();
  }
  DashboardPage::Options options;
  options.title = deliveryLang(deliveryArabic(this), "Home", "الرئيسية");
  options.hideHeader = true;
  options.onRefresh = [this]() { return refresh(false); };
  options.body = m_frame;
  options.maxWidth = 1160;
  m_pageFrame = new DashboardPage(std::move(options), this);
  // The layout is the one the constructor installed, so this method cannot run before that.
  layout()->addWidget(m_pageFrame);
}

void DeliveryHomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it becomes visible again. The flag keeps the first load
  // and the poll timer from being started twice.
  if (m_started) return;
  m_started = true;
  runDetached(refresh(false));
  // After the first frame: the poll, whose first tick comes 4 s later.
  QPointer<DeliveryHomeScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->m_pollTimer = self->time().createTimer(true, [self] {
      if (self) runDetached(self->refresh(true));
    });
    self->m_pollTimer->start(kPollEvery);
  });
}

void DeliveryHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame is replaced at once but m_column survives, so the queued rebuild fills the same
  // column inside the new frame.
  if (event->type() == QEvent::LocaleChange) rebuildFrame();
  // Forced because the layout direction is not part of the view key: a change of direction alone
  // would compare equal and leave the old alignment in place.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) scheduleRebuild(true);
}

// Null while no map exists. A rebuild deletes a map it did not place, so callers should ask again
// rather than keep the pointer.
InlineDeliveryRouteMap* DeliveryHomeScreen::inlineRouteMap() const { return m_inlineMap.data(); }

// The user is asked for on each call, so a change of account takes effect without a reload. With
// no user source, no user or no office context the answer is false.
bool DeliveryHomeScreen::isOfficeDriver() const {
  const std::optional<AppUser> user = m_currentUser ? m_currentUser() : std::nullopt;
  return user && user->deliveryOfficeContext && user->deliveryOfficeContext->isDriver();
}

// Office drivers are exempt from the wallet minimum, whatever the finance summary says.
bool DeliveryHomeScreen::walletBelowMinimum() const { return !isOfficeDriver() && walletBlocksAccept(m_summary); }

// The order of the checks decides. A wallet below the minimum beats everything, then comes the
// state the courier has just asked for, then the loaded profile. So a profile marked active still
// reads as off while the wallet blocks it, and before the first load the answer is false unless an
// override is set.
bool DeliveryHomeScreen::isActive() const {
  if (walletBelowMinimum()) return false;
  if (m_activeOverride) return *m_activeOverride;
  return m_shown && m_shown->profile.isActive;
}

// Branches on the same test as cashManagementPath, so the text on the button and the page it opens
// agree. Change the two together.
QString DeliveryHomeScreen::cashManagementLabel() const {
  return isOfficeDriver() ? deliveryLang(deliveryArabic(this), "Settlements", "المستخلصات")
                          : deliveryLang(deliveryArabic(this), "Cash remittances", "توريد النقدية");
}

QString DeliveryHomeScreen::cashManagementPath() const {
  return isOfficeDriver() ? QStringLiteral("/delivery-office/settlements") : QStringLiteral("/delivery/cash-remittances");
}

// Prefers the push function from the dependencies. Otherwise the navigator is looked up now and
// held through a guarded QObject pointer, so calling the returned function after the navigator is
// gone, or when none was found, does nothing.
std::function<void(const QString&)> DeliveryHomeScreen::pusher() {
  if (m_deps.push) return m_deps.push;
  QPointer<QObject> navigator = dynamic_cast<QObject*>(ScreenNavigator::of(this));
  return [navigator](const QString& path) {
    if (auto* target = dynamic_cast<ScreenNavigator*>(navigator.data())) target->push(path);
  };
}

void DeliveryHomeScreen::open(const QString& path) { pusher()(path); }

void DeliveryHomeScreen::notify(const QString& message, std::chrono::milliseconds duration,
                                std::optional<QString> actionLabel, std::function<void()> onAction) {
  showQueuedPlainSnackBar(this, message, duration, time(), std::move(actionLabel), std::move(onAction));
}

// ---- Loading ---------------------------------------------------------------------------------

QCoro::Task<void> DeliveryHomeScreen::refresh(bool fromPoller) {
  // The screen may be deleted during the wait below. This pointer then turns null, and no member
  // may be touched after that.
  QPointer<DeliveryHomeScreen> self(this);
  // Without a connection nothing is loaded and loadFinished is not emitted. The same holds for a
  // poll tick that is skipped below.
  if (!m_deps.http) co_return;
  if (fromPoller) {
    // A tick gives way to a poll still running, an availability change or an order being accepted,
    // since its result could replace what those are about to show. Loads asked for by the page
    // itself are not held back here.
    if (m_pollInFlight || m_availabilityBusy || m_acceptingOrderId) co_return;
    m_pollInFlight = true;
  }
  // This load is the one the page shows from now on; an older one that ends later is dropped.
  const int generation = ++m_loadGeneration;
  m_loading = true;
  scheduleRebuild();
  std::optional<DeliveryDashboardPayload> loaded;
  try {
    loaded = co_await fetchDashboardWithFallback(generation);
  } catch (...) {
    // An exception gets here only when there is no earlier dashboard to fall back on. The empty
    // value becomes m_failed below.
    loaded.reset();
  }
  if (!self) co_return;
  // Cleared even when a newer load has taken over. Inside the generation check it could stay set,
  // and the poll would then skip every later tick.
  if (fromPoller) m_pollInFlight = false;
  // Example: a poll starts load 3 and Retry starts load 4 before it ends. When load 3 returns, 3
  // is not 4, so its result is dropped and m_loading stays true until load 4 is done.
  if (generation == m_loadGeneration) {
    m_loading = false;
    m_failed = !loaded;
    m_shown = std::move(loaded);
  }
  scheduleRebuild();
  // Comes after failed and overtaken loads too, so it says that a load has ended, not that new
  // data is shown.
  emit loadFinished();
}

// Reads the dashboard first and the finance summary second. Only the dashboard decides whether the
// load succeeds. The caller must have checked m_deps.http, which is dereferenced here.
QCoro::Task<std::optional<DeliveryDashboardPayload>> DeliveryHomeScreen::fetchDashboardWithFallback(int generation) {
  QPointer<DeliveryHomeScreen> self(this);
  DeliveryRepository repository(*m_deps.http);
  std::optional<DeliveryDashboardPayload> dashboard;
  std::exception_ptr failure;
  try {
    dashboard = co_await repository.fetchDashboard();
  } catch (...) {
    // Kept rather than handled in place, so that the screen is known to exist before
    // m_lastDashboard is read.
    failure = std::current_exception();
  }
  if (!self) co_return std::nullopt;
  if (failure) {
    // A later failure shows the last dashboard again, without a new finance read.
    if (m_lastDashboard) co_return m_lastDashboard;
    // Reached only when no dashboard was ever kept. The refresh that awaits this catches it and
    // the page shows the Retry row.
    std::rethrow_exception(failure);
  }
  try {
    const DeliveryFinancePayload finance = co_await repository.fetchFinance();
    // The pointer is tested first because m_loadGeneration belongs to the screen. An overtaken
    // load must not replace the summary of a newer one.
    if (self && generation == m_loadGeneration) m_summary = finance.summary;
  } catch (...) {
    // The previous summary stays.
  }
  if (!self) co_return std::nullopt;
  // Only the newest load may become the fallback; otherwise a slow old answer could be brought
  // back by a later failure.
  if (generation == m_loadGeneration) m_lastDashboard = dashboard;
  co_return dashboard;
}

// ---- Availability ----------------------------------------------------------------------------

QCoro::Task<void> DeliveryHomeScreen::setActive(bool active) {
  QPointer<DeliveryHomeScreen> self(this);
  // The click has already flipped the checkbox while the state behind it is unchanged. The view
  // key may therefore be equal, and only a forced rebuild puts the switch back.
  if (m_availabilityBusy || !m_deps.http) {
    scheduleRebuild(true);
    co_return;
  }
  const bool arabic = deliveryArabic(this);
  // The wallet blocks only going active; switching off goes through at any balance. The summary is
  // tested here because the message reads its balance and limit.
  if (active && !isOfficeDriver() && m_summary && walletBelowMinimum()) {
    notify(walletBelowLimitUiMessage(m_summary->balance, m_summary->minAllowedBalance, arabic));
    scheduleRebuild(true);  // the switch goes back to off
    co_return;
  }
  m_availabilityBusy = true;
  // Shows the requested state at once, before the server has answered.
  m_activeOverride = active;
  scheduleRebuild();
  std::exception_ptr failure;
  try {
    DeliveryProfileRepository profiles(*m_deps.http);
    co_await profiles.setActive(active);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    notify(formatError(failure, deliveryArabic(this)));
    // Without the override isActive() reads the loaded profile again, so the switch returns to its
    // former position.
    m_activeOverride.reset();
  } else {
    notify(active ? deliveryLang(deliveryArabic(this), "You are active.", "أنت نشط.")
                  : deliveryLang(deliveryArabic(this), "You are inactive.", "أنت غير نشط."));
    // Awaited with the override and the busy flag still set. If the override were dropped earlier,
    // the switch would jump back to the old profile value until the new dashboard arrived. The
    // flag also holds off the poll.
    co_await refresh(false);
    if (!self) co_return;
    m_activeOverride.reset();
  }
  m_availabilityBusy = false;
  // Forced so that both switches are made again from isActive(), even if the key matches the last
  // build.
  scheduleRebuild(true);
}

// Yields the chosen length, or nothing when the dialog ends in any way other than Confirm.
QCoro::Task<std::optional<qint64>> DeliveryHomeScreen::askBreakMinutes() {
  const bool arabic = deliveryArabic(this);
  QPointer<KivoDialog> dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("deliveryBreakDialog"));
  dialog->setTitle(deliveryLang(arabic, "Start break", "بدء استراحة"));
  dialog->setCardWidth(300, 420);
  auto* label = new QLabel(deliveryLang(arabic, "Break minutes", "مدة الاستراحة بالدقائق"), dialog);
  dialog->body()->addWidget(label);
  auto* field = new QLineEdit(QStringLiteral("15"), dialog);
  field->setObjectName(QStringLiteral("deliveryBreakMinutes"));
  // Only a hint for on-screen keyboards. Other characters can still be typed, which is why the
  // text is parsed with a fallback.
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  field->setAlignment(readingStart(dialog));
  label->setBuddy(field);
  dialog->body()->addWidget(field);
  // Shared between the handler and this coroutine, so the value can be read after the dialog
  // without going back to the field. It starts at 15 like the field, because an untouched field
  // sends no textChanged.
  auto minutes = std::make_shared<qint64>(15);
  QObject::connect(field, &QLineEdit::textChanged, dialog, [minutes](const QString& text) { *minutes = breakMinutesFromText(text); });
  dialog->addButton(deliveryLang(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("deliveryBreakCancel"));
  QPushButton* confirm =
      dialog->addButton(deliveryLang(arabic, "Confirm", "تأكيد"), KivoDialog::Accept, QStringLiteral("deliveryBreakConfirm"));
  confirm->setDefault(true);
  QObject::connect(field, &QLineEdit::returnPressed, confirm, &QPushButton::click);
  field->setFocus();
  field->selectAll();
  const int result = co_await KivoDialog::present(dialog);
  // The signed value is still unchecked at this point; the limits are applied only once the dialog
  // is accepted.
  if (result != QDialog::Accepted) co_return std::nullopt;
  // Limits the break to 1 to 240 minutes: 0 and -5 become 1, 30 stays 30 and 500 becomes 240.
  co_return std::clamp<qint64>(*minutes, 1, 240);
}

// Asks for the length first and becomes busy only afterwards, so the poll keeps running while the
// dialog is open.
QCoro::Task<void> DeliveryHomeScreen::startBreak() {
  QPointer<DeliveryHomeScreen> self(this);
  if (m_availabilityBusy || !m_deps.http) co_return;
  const std::optional<qint64> minutes = co_await askBreakMinutes();
  // The busy flag is tested a second time because another availability change may have begun while
  // the dialog was open.
  if (!self || !minutes || m_availabilityBusy) co_return;
  m_availabilityBusy = true;
  scheduleRebuild();
  std::exception_ptr failure;
  try {
    DeliveryProfileRepository profiles(*m_deps.http);
    const QString status = QStringLiteral("break");
    const std::optional<std::int64_t> breakMinutes = *minutes;
    co_await profiles.setAvailability(status, breakMinutes);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  const bool arabic = deliveryArabic(this);
  if (failure) {
    notify(formatError(failure, arabic));
  } else {
    notify(arabic ? QStringLiteral("تم تفعيل الاستراحة لمدة ") + QString::number(*minutes) + QStringLiteral(" دقيقة")
                  : QStringLiteral("Break started for ") + QString::number(*minutes) + QStringLiteral(" minutes"));
    // Not awaited. The Break and End break buttons follow the loaded availability status, so they
    // change over when this load arrives.
    runDetached(refresh(false));
  }
  m_availabilityBusy = false;
  scheduleRebuild();
}

// The counterpart of startBreak: it sends the status "online" without minutes. Success shows no
// message, only the reloaded page, while a failure is reported.
QCoro::Task<void> DeliveryHomeScreen::endBreak() {
  QPointer<DeliveryHomeScreen> self(this);
  if (m_availabilityBusy || !m_deps.http) co_return;
  m_availabilityBusy = true;
  scheduleRebuild();
  std::exception_ptr failure;
  try {
    DeliveryProfileRepository profiles(*m_deps.http);
    const QString status = QStringLiteral("online");
    co_await profiles.setAvailability(status);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    notify(formatError(failure, deliveryArabic(this)));
  } else {
    runDetached(refresh(false));
  }
  m_availabilityBusy = false;
  scheduleRebuild();
}

// ---- The page ---------------------------------------------------------------------------------

DeliveryHomeScreen::ViewKey DeliveryHomeScreen::viewKey() const {
  ViewKey key;
  key.shown = m_shown;
  // Once a dashboard is on screen this stays false during reloads, so the cards stay in place
  // instead of giving way to the spinner.
  key.spinner = m_loading && !m_shown;
  key.failed = m_failed;
  key.summary = m_summary;
  key.active = isActive();
  key.officeDriver = isOfficeDriver();
  key.availabilityBusy = m_availabilityBusy;
  key.acceptingOrderId = m_acceptingOrderId;
  key.focusedOrderId = m_focusedOrderId;
  key.arabic = deliveryArabic(this);
  key.themeEpoch = m_themeEpoch;
  return key;
}

void DeliveryHomeScreen::scheduleRebuild(bool force) {
  // Recorded before the early return below, so a forced request that joins a rebuild already
  // queued still counts. The flag stays set until a build uses it up.
  if (force) m_forceRebuild = true;
  // Several state changes within one turn of the event loop end in a single build, which reads the
  // final state.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  // Later, never inside the handler of a control that the build replaces.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the build, so a request made during it queues another one instead of being
    // lost.
    m_rebuildQueued = false;
    rebuild();
  });
}

void DeliveryHomeScreen::rebuild() {
  ViewKey key = viewKey();
  // An equal key leaves the widgets alone, along with their focus and running animations. No
  // rebuilt signal is sent then.
  if (!m_forceRebuild && m_builtKey && *m_builtKey == key) return;
  m_forceRebuild = false;
  m_builtKey = std::make_unique<ViewKey>(key);
  // The route map outlives the build it was shown in: it keeps its camera, poll and position.
  if (m_inlineMap) {
    // Moved to the screen because the card that holds it is removed below, and a child is deleted
    // with its parent. After the build, a map whose parent is still the screen was not placed by
    // any card.
    m_inlineMap->hide();
    m_inlineMap->setParent(this);
  }
  // An item taken from a layout belongs to the caller, so it is deleted here. Its widget goes
  // later, in case one of its events is still being handled, and is hidden at once so that old and
  // new cards are not seen together.
  while (QLayoutItem* item = m_column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const bool arabic = deliveryArabic(this);
  // Three cases: nothing loaded yet but on its way, nothing loaded and no load running, or a
  // dashboard to show. A failed reload with an earlier dashboard falls in the third, because the
  // load returns that one.
  if (!m_shown && m_loading) {
    auto* spinner = new KivoSpinner(36, 3, KivoColor::primaryText(), m_frame);
    spinner->setObjectName(QStringLiteral("deliveryHomeLoading"));
    m_column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!m_shown) {
    auto* row = new QWidget(m_frame);
    row->setObjectName(QStringLiteral("deliveryHomeFailed"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(homeBoldLabel(deliveryLang(arabic, "Failed", "فشل"), row), 1);
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                  deliveryLang(arabic, "Retry", "إعادة المحاولة"), row);
    retry->setObjectName(QStringLiteral("deliveryHomeRetry"));
    setRole(retry, KivoRole::filledButton);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh(false)); });
    line->addWidget(retry);
    m_column->addWidget(row);
  } else {
    // The cards slide in only the first time a dashboard is shown. Later builds, which a poll can
    // cause, put them straight in place.
    const bool animate = !m_entered;
    m_entered = true;
    m_column->addWidget(buildDashboard(*m_shown, animate));
  }
  m_column->addStretch(1);
  // A route map that this build did not place is no longer wanted.
  if (m_inlineMap && m_inlineMap->parent() == this) delete m_inlineMap.data();
  // Sent only for a real build, once the cards are placed and an unused route map is gone.
  emit rebuilt();
}

// Fixes the order of the cards. The delays rise down the page so that they enter one after
// another, and they matter only when animate is true.
QWidget* DeliveryHomeScreen::buildDashboard(const DeliveryDashboardPayload& dashboard, bool animate) {
  auto* body = new QWidget(m_frame);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  const auto place = [&](QWidget* section, int delayMs) {
    // A null section is simply left out, which lets the conditional cards below be passed as
    // nullptr.
    if (!section) return;
    column->addWidget(animate ? static_cast<QWidget*>(deliveryFadeSlide(section, delayMs, body, time())) : section);
  };
  place(buildGreetingCard(dashboard), 30);
  place(buildFigureTiles(dashboard), 60);
  // The condition also protects the card's builder, which reads the finance summary without
  // testing it.
  place(walletBelowMinimum() ? buildWalletCard() : nullptr, 80);
  place(buildOperationsCard(dashboard), 120);
  place(dashboard.cashAlert.isOverLimit && !isOfficeDriver() ? buildCashAlertCard(dashboard) : nullptr, 150);
  place(buildShiftSummaryCard(dashboard), 180);
  place(buildPerformanceCard(dashboard), 220);
  place(buildOfferedOrdersCard(dashboard), 220);
  return body;
}

// Called for both the greeting and the operations card. Each build sets both switches from
// isActive(), so they show the same state, and the name tells them apart.
QCheckBox* DeliveryHomeScreen::buildActiveSwitch(QWidget* parent, const QString& name) {
  auto* toggle = new QCheckBox(parent);
  toggle->setObjectName(name);
  setRole(toggle, KivoRole::switchToggle);
  toggle->setChecked(isActive());
  toggle->setEnabled(!m_availabilityBusy);
  toggle->setAccessibleName(deliveryLang(deliveryArabic(this), "Active", "نشط"));
  // Uses clicked rather than toggled: clicked comes from the user's action and not from
  // setChecked, so building the page never sends an availability request.
  connect(toggle, &QCheckBox::clicked, this, [this](bool checked) { runDetached(setActive(checked)); });
  return toggle;
}

QWidget* DeliveryHomeScreen::buildGreetingCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  auto* badge = new QLabel(content);
  badge->setFixedSize(52, 52);
  badge->setAlignment(Qt::AlignCenter);
  // A radius of 26 on a box of 52 by 52 makes a circle. Change the two together.
  setRole(badge, KivoRole::tintedBox, KivoColor::primary().at(0.14), KivoShape{.radius = 26});
  auto* helmet = new KivoIconLabel(QStringLiteral("sports_motorsports"), 28, KivoColor::primaryText(), badge);
  auto* badgeBox = new QVBoxLayout(badge);
  badgeBox->setContentsMargins(0, 0, 0, 0);
  badgeBox->addWidget(helmet, 0, Qt::AlignCenter);
  row->addWidget(badge, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  QLabel* welcome = homeBoldLabel(deliveryLang(arabic, "Welcome Captain 👋", "مرحباً بك يا كابتن 👋"), content, 20, QFont::Black);
  welcome->setObjectName(QStringLiteral("deliveryHomeWelcome"));
  texts->addWidget(welcome);
  // This line follows isActive(), while the pill below follows the availability status. The two
  // can differ, for instance for an active courier who is on a break.
  auto* state = new QLabel(isActive() ? deliveryLang(arabic, "You are online and ready for orders",
                                                     "أنت الآن متصل ومستعد لاستقبال الطلبات")
                                      : deliveryLang(arabic, "You are currently offline", "أنت غير متصل حالياً"),
                           content);
  state->setObjectName(QStringLiteral("deliveryHomeAvailabilityText"));
  state->setWordWrap(true);
  setRole(state, KivoRole::mutedText);
  texts->addWidget(state);
  const QString status = dashboard.profile.availabilityStatus;
  // The colour is resolved for the current theme here, one of the reasons why a theme switch has
  // to build the cards again.
  QWidget* pill = deliveryAestheticStatusPill(availabilityStatusColor(status).resolve(themeFor(this)),
                                              availabilityStatusLabel(status, arabic), status == QLatin1String("online"),
                                              content, time());
  pill->setObjectName(QStringLiteral("deliveryHomeStatusPill"));
  texts->addWidget(pill, 0, readingStart(this));
  row->addLayout(texts, 1);
  row->addWidget(buildActiveSwitch(content, QStringLiteral("deliveryHomeActiveSwitch")), 0, Qt::AlignVCenter);
  ModernCard* card = homeCard(content, m_frame);
  card->setObjectName(QStringLiteral("deliveryHomeGreeting"));
  return card;
}

QWidget* DeliveryHomeScreen::buildFigureTiles(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  auto* tiles = new QWidget(m_frame);
  tiles->setObjectName(QStringLiteral("deliveryHomeFigures"));
  // The tiles stand four in a row from a width of 720 and two in a row below it, so 719 gives two
  // rows of two.
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) { return width >= 720 ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1}; }, 12, 12);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setEqualHeights(true);
  tiles->setLayout(grid);
  // The icon and object name are read as Latin-1 and must stay plain ASCII. The Arabic caption
  // goes through deliveryLang instead.
  const auto tile = [&](const char* english, const char* arabicText, const QString& value, const char* icon,
                        const QColor& accent, const char* name) {
    auto* card = new ModernStatCard(deliveryLang(arabic, english, arabicText), value, QString::fromLatin1(icon), accent, time(),
                                    deliveryCardLook(), nullptr, tiles);
    card->setObjectName(QString::fromLatin1(name));
    grid->addWidget(card);
  };
  tile("Operations (month)", "العمليات (شهرياً)", QString::number(dashboard.cards.totalOperationsThisMonth), "local_shipping",
       kHomeBlue, "deliveryHomeOperationsTile");
  tile("Amounts due", "المبالغ المستحقة", formatEgp(dashboard.cards.amountsDue), "payments", kHomeGreen, "deliveryHomeDueTile");
  tile("Available", "المتاح", formatEgp(dashboard.cards.amountsAvailable), "account_balance_wallet", kHomeAmber,
       "deliveryHomeAvailableTile");
  tile("Rating", "التقييم", formatFixedDecimals(dashboard.profile.ratingAvg, 1), "star", kHomeViolet, "deliveryHomeRatingTile");
  return tiles;
}

// Needs m_summary to be set, because its balance and limit go into the message. Call it only when
// walletBelowMinimum() holds, as buildDashboard does.
QWidget* DeliveryHomeScreen::buildWalletCard() {
  const bool arabic = deliveryArabic(this);
  return homeAlertCard(this, m_frame, QStringLiteral("deliveryHomeWallet"),
                       walletBelowLimitUiMessage(m_summary->balance, m_summary->minAllowedBalance, arabic),
                       deliveryLang(arabic, "Top up", "شحن"), [this] { open(QStringLiteral("/delivery/finance")); });
}

QWidget* DeliveryHomeScreen::buildOperationsCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  const QString status = dashboard.profile.availabilityStatus;
  // Resolved once and used for both the dot and the pill, so they match.
  const QColor statusColour = availabilityStatusColor(status).resolve(themeFor(this));
  auto* content = new QWidget;
  QVBoxLayout* column = homeCardColumn(content);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(new PulseDot(statusColour, 10, isActive(), time(), content), 0, Qt::AlignVCenter);
  QLabel* heading = homeBoldLabel(deliveryLang(arabic, "Delivery operations overview", "نظرة عامة على عمليات التوصيل"), content, 16,
                                  QFont::Black);
  heading->setWordWrap(true);
  head->addWidget(heading, 1);
  head->addWidget(deliveryAestheticStatusPill(statusColour, availabilityStatusLabel(status, arabic),
                                              status == QLatin1String("online"), content, time()),
                  0, Qt::AlignVCenter);
  head->addWidget(buildActiveSwitch(content, QStringLiteral("deliveryHomeOperationsSwitch")), 0, Qt::AlignVCenter);
  column->addLayout(head);

  auto* actions = new QWidget(content);
  auto* flow = new KivoFlowLayout(actions, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  // The same string that startBreak sends, so after a successful reload this test swaps the two
  // buttons.
  const bool onBreak = status == QLatin1String("break");
  auto* startBreakButton = new QPushButton(iconFor(QStringLiteral("coffee"), 18, KivoColor::primaryText()),
                                           deliveryLang(arabic, "Break", "استراحة"), actions);
  startBreakButton->setObjectName(QStringLiteral("deliveryHomeBreak"));
  setRole(startBreakButton, KivoRole::tonalButton);
  // Needs an active courier who is not on a break. End break needs the opposite break state, so
  // the two are never enabled together, and during an availability change neither is.
  startBreakButton->setEnabled(!m_availabilityBusy && isActive() && !onBreak);
  connect(startBreakButton, &QPushButton::clicked, this, [this] { runDetached(startBreak()); });
  flow->addWidget(startBreakButton);
  auto* endBreakButton = new QPushButton(iconFor(QStringLiteral("play_arrow"), 18, KivoColor::primaryText()),
                                         deliveryLang(arabic, "End break", "إنهاء الاستراحة"), actions);
  endBreakButton->setObjectName(QStringLiteral("deliveryHomeEndBreak"));
  setRole(endBreakButton, KivoRole::tonalButton);
  endBreakButton->setEnabled(!m_availabilityBusy && onBreak);
  connect(endBreakButton, &QPushButton::clicked, this, [this] { runDetached(endBreak()); });
  flow->addWidget(endBreakButton);
  // An absent, empty or blank end time gives no pill. The status is not consulted, so a time that
  // is present shows even when the courier is not on a break.
  if (!dashboard.profile.breakUntil.value_or(QString()).trimmed().isEmpty()) {
    QWidget* until = metricPill(actions, QStringLiteral("schedule"),
                                deliveryLang(arabic, "Until ", "حتى ") + latinRun(formatDateTimeCompact(dashboard.profile.breakUntil)));
    until->setObjectName(QStringLiteral("deliveryHomeBreakUntil"));
    flow->addWidget(until);
  }
  column->addWidget(actions);

  // Only the series of operations decides. Labels without values still lead to the text instead of
  // an empty chart.
  if (dashboard.chart.monthlyOperations.empty()) {
    column->addWidget(homeMutedLabel(deliveryLang(arabic, "No chart data yet.", "لا توجد بيانات رسم بياني بعد."),
                                     QStringLiteral("deliveryHomeNoChart"), content));
  } else {
    column->addWidget(new DeliveryMiniChart(dashboard.chart.labels, dashboard.chart.monthlyOperations, content));
  }
  ModernCard* card = homeCard(content, m_frame);
  card->setObjectName(QStringLiteral("deliveryHomeOperations"));
  return card;
}

// The message is put together from parts because the amount sits in the middle of the sentence in
// both languages.
QWidget* DeliveryHomeScreen::buildCashAlertCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  const QString amount = latinRun(formatEgp(dashboard.cashAlert.excessAmount));
  const QString message = arabic ? QStringLiteral("الكاش معاك تجاوز الحد بمقدار ") + amount +
                                       QStringLiteral(". لازم تورّد قبل قبول طلبات كاش جديدة.")
                                 : QStringLiteral("Cash on hand exceeded the limit by ") + amount +
                                       QStringLiteral(". Remit before accepting more cash orders.");
  // The label is fixed when the card is built, but the path is chosen on the press, from the user
  // at that moment.
  return homeAlertCard(this, m_frame, QStringLiteral("deliveryHomeCashAlert"), message, cashManagementLabel(),
                       [this] { open(cashManagementPath()); });
}

QWidget* DeliveryHomeScreen::buildShiftSummaryCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  const DeliveryShiftSummary& shift = dashboard.shiftSummary;
  auto* content = new QWidget;
  QVBoxLayout* column = homeCardColumn(content);
  column->addWidget(homeBoldLabel(deliveryLang(arabic, "Shift summary", "ملخص الوردية"), content, 16, QFont::Black));
  auto* pills = new QWidget(content);
  pills->setObjectName(QStringLiteral("deliveryHomeShiftPills"));
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Each pill's text is caption, separator and value. The icon name is read as Latin-1, so it must
  // be ASCII.
  const auto pill = [&](const char* icon, const QString& text) { flow->addWidget(metricPill(pills, QString::fromLatin1(icon), text)); };
  const QString sep = QStringLiteral(": ");
  pill("check_circle", deliveryLang(arabic, "Completed", "مكتمل") + sep + QString::number(shift.completedOrders));
  // The number and its unit go into one latinRun together, so that the unit is not split from its
  // figure in Arabic text.
  pill("route", deliveryLang(arabic, "Distance", "مسافة") + sep + latinRun(formatFixedDecimals(shift.distanceKm, 1) + QStringLiteral(" km")));
  pill("payments", deliveryLang(arabic, "Cash collected", "كاش محصل") + sep + latinRun(formatEgp(shift.cashCollected)));
  pill("account_balance_wallet", deliveryLang(arabic, "Earnings", "مستحق") + sep + latinRun(formatEgp(shift.earnings)));
  pill("cancel", deliveryLang(arabic, "Cancelled", "ملغي") + sep + QString::number(shift.cancelledOrders));
  column->addWidget(pills);
  ModernCard* card = homeCard(content, m_frame);
  card->setObjectName(QStringLiteral("deliveryHomeShift"));
  return card;
}

// Shows three figures to one decimal and leaves the detail to the performance page behind the
// button.
QWidget* DeliveryHomeScreen::buildPerformanceCard(const DeliveryDashboardPayload& dashboard) {
  const bool arabic = deliveryArabic(this);
  const DeliveryPerformance& performance = dashboard.performance;
  auto* content = new QWidget;
  QVBoxLayout* column = homeCardColumn(content);
  auto* head = new QHBoxLayout;
  head->addWidget(homeBoldLabel(deliveryLang(arabic, "Performance", "الأداء"), content, 16, QFont::Black), 1);
  auto* all = new QPushButton(deliveryLang(arabic, "View all", "عرض الكل"), content);
  all->setObjectName(QStringLiteral("deliveryHomePerformanceAll"));
  setRole(all, KivoRole::outlinedButton);
  connect(all, &QPushButton::clicked, this, [this] { open(QStringLiteral("/delivery/performance")); });
  head->addWidget(all);
  column->addLayout(head);
  auto* pills = new QWidget(content);
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  const QString sep = QStringLiteral(": ");
  // The rate is printed as it comes, without scaling: 92.5 reads 92.5%, whereas a fraction such as
  // 0.9 would read 0.9%.
  flow->addWidget(metricPill(pills, QStringLiteral("percent"),
                             deliveryLang(arabic, "Completion", "إكمال") + sep +
                                 latinRun(formatFixedDecimals(performance.completionRate, 1) + QStringLiteral("%"))));
  flow->addWidget(metricPill(pills, QStringLiteral("timer"),
                             deliveryLang(arabic, "Pickup", "استلام") + sep +
                                 latinRun(formatFixedDecimals(performance.avgPickupMinutes, 1) + QStringLiteral(" min"))));
  flow->addWidget(metricPill(pills, QStringLiteral("local_shipping"),
                             deliveryLang(arabic, "Delivery", "تسليم") + sep +
                                 latinRun(formatFixedDecimals(performance.avgDeliveryMinutes, 1) + QStringLiteral(" min"))));
  column->addWidget(pills);
  ModernCard* card = homeCard(content, m_frame);
  card->setObjectName(QStringLiteral("deliveryHomePerformance"));
  return card;
}

}  // namespace kivo
