/*
 * Runs the notification list: it loads pages, keeps them current, and carries out opening, marking
 * as read and deleting. Its state is the held page m_held with a load state and a few busy flags;
 * methods change these and then call rebuild, which chooses the visible view and renews the cards.
 * Requests are coroutines that may finish after the screen is gone or its list was dropped, so
 * they check a QPointer after waiting, before touching members. A full reload empties the list
 * first, while the timer's silent refresh merges into what is shown.
 */
#include "features/notifications/presentation/notifications_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/app_lifecycle.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/notifications/data/notifications_repository.h"
#include "features/notifications/domain/notification_list_pages.h"
#include "features/notifications/domain/notification_paths.h"
#include "features/notifications/domain/notification_row.h"
#include "features/notifications/domain/notification_text.h"
#include "features/notifications/presentation/notification_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kivo {

namespace {

QString listPick(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Drops the query and fragment, so "/seller/notifications?tab=1" gives "/seller/notifications".
QString locationPath(const QString& location) { return QUrl(location).path(); }

// A centred column at most `width` wide around `inner`.
QWidget* centredColumn(QWidget* inner, int width) {
  // The weights 1, 100 and 1 give `inner` nearly the whole width while there is little room: about
  // 500 of 510 pixels. Once it reaches its maximum, the surplus is split evenly between the two
  // sides.
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  inner->setMaximumWidth(width);
  row->addStretch(1);
  row->addWidget(inner, 100);
  row->addStretch(1);
  return holder;
}

// Returns a label without text; applyTexts supplies the wording, so that it can change with the
// language.
QLabel* listLabel(const char* name, bool heading) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  if (heading) {
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
  }
  return label;
}

}  // namespace

// m_time is set from m_deps because the parameter has already been moved from, so m_deps must be
// declared before m_time in the class. Without a given time source the system one is used.
NotificationsScreen::NotificationsScreen(NotificationsScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_time(m_deps.time ? m_deps.time : &TimeSource::system()) {
  setObjectName(QStringLiteral("notificationsScreen"));
  const KivoTheme theme = themeFor(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // App bar: back, title, "Mark all read" (while an unread row is held), refresh.
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("notificationsAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("notificationsBack"));
  m_back->setAutoRaise(true);
  m_back->setIconSize(QSize(22, 22));
  connect(m_back, &QToolButton::clicked, this, &NotificationsScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("notificationsTitle"));
  QFont titleFont = m_title->font();
  titleFont.setWeight(QFont::Black);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  m_title->setFont(titleFont);
  barRow->addWidget(m_title, 1);
  m_markAll = new QToolButton;
  m_markAll->setObjectName(QStringLiteral("markAllRead"));
  m_markAll->setAutoRaise(true);
  m_markAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_markAll->setIconSize(QSize(18, 18));
  connect(m_markAll, &QToolButton::clicked, this, [this] { markAllRead(); });
  m_markAllSpinner = new KivoButtonSpinner(m_markAll, 18, theme.scheme.primary);
  barRow->addWidget(m_markAll);
  m_refresh = new QToolButton;
  m_refresh->setObjectName(QStringLiteral("refreshNotifications"));
  m_refresh->setAutoRaise(true);
  m_refresh->setIconSize(QSize(22, 22));
  connect(m_refresh, &QToolButton::clicked, this, &NotificationsScreen::refresh);
  barRow->addWidget(m_refresh);
  layout->addWidget(bar);

  m_views = new QStackedWidget;
  m_views->setObjectName(QStringLiteral("notificationsBody"));

  // Loading: a centred progress indicator.
  m_loadingView = new QWidget;
  m_loadingView->setObjectName(QStringLiteral("notificationsLoading"));
  auto* loadingLayout = new QVBoxLayout(m_loadingView);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(new KivoSpinner(32, 3, KivoColor::primary()), 0, Qt::AlignCenter);
  loadingLayout->addStretch(1);
  m_views->addWidget(m_loadingView);

  // Empty: a badge with the empty bell, two lines and "Refresh".
  auto* emptyInner = new QWidget;
  auto* emptyLayout = new QVBoxLayout(emptyInner);
  emptyLayout->setSpacing(10);
  emptyLayout->addStretch(1);
  auto* badge = new KivoIconLabel(QStringLiteral("notifications_off"), 40, KivoColor::primary());
  badge->setObjectName(QStringLiteral("emptyBell"));
  badge->setFixedSize(84, 84);
  badge->setAlignment(Qt::AlignCenter);
  // The radius of 42 is half the fixed size of 84, which makes the badge a circle.
  setRole(badge, KivoRole::tintedBox, KivoColor::primary().at(0.1), KivoShape{.radius = 42});
  emptyLayout->addWidget(badge, 0, Qt::AlignCenter);
  m_emptyTitle = listLabel("emptyTitle", true);
  m_emptyLine = listLabel("emptyLine", false);
  emptyLayout->addWidget(m_emptyTitle);
  emptyLayout->addWidget(m_emptyLine);
  m_emptyRefresh = new QPushButton;
  m_emptyRefresh->setObjectName(QStringLiteral("emptyRefresh"));
  connect(m_emptyRefresh, &QPushButton::clicked, this, &NotificationsScreen::refresh);
  emptyLayout->addWidget(m_emptyRefresh, 0, Qt::AlignCenter);
  // Two parts of free space below against one above place the block somewhat higher than the
  // middle.
  emptyLayout->addStretch(2);
  m_emptyView = centredColumn(emptyInner, kMaxBodyWidth);
  m_emptyView->setObjectName(QStringLiteral("notificationsEmpty"));
  m_views->addWidget(m_emptyView);

  // Error: a glass card with the error icon, the title and "Retry".
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("notificationsErrorCard"));
  auto* cardLayout = new QVBoxLayout(card->content());
  cardLayout->setSpacing(10);
  cardLayout->addWidget(new KivoIconLabel(QStringLiteral("error_outline"), 40, KivoColor::error()), 0, Qt::AlignCenter);
  m_errorTitle = listLabel("errorTitle", true);
  cardLayout->addWidget(m_errorTitle);
  m_retry = new QPushButton;
  m_retry->setObjectName(QStringLiteral("retryNotifications"));
  m_retry->setDefault(true);
  connect(m_retry, &QPushButton::clicked, this, &NotificationsScreen::refresh);
  cardLayout->addWidget(m_retry, 0, Qt::AlignCenter);
  auto* errorInner = new QWidget;
  auto* errorLayout = new QVBoxLayout(errorInner);
  errorLayout->addStretch(1);
  errorLayout->addWidget(card);
  errorLayout->addStretch(2);
  m_errorView = centredColumn(errorInner, kMaxBodyWidth);
  m_errorView->setObjectName(QStringLiteral("notificationsError"));
  m_views->addWidget(m_errorView);

  // List: the rows, then "Load more" while further pages exist.
  m_listView = new QScrollArea;
  m_listView->setObjectName(QStringLiteral("notificationsList"));
  m_listView->setWidgetResizable(true);
  m_listView->setFrameShape(QFrame::NoFrame);
  auto* rowsHolder = new QWidget;
  auto* rowsColumn = new QWidget;
  m_rows = new QVBoxLayout(rowsColumn);
  m_rows->setContentsMargins(12, 8, 12, 16);
  m_rows->setSpacing(10);
  m_loadMore = new QPushButton;
  m_loadMore->setObjectName(QStringLiteral("loadMore"));
  connect(m_loadMore, &QPushButton::clicked, this, [this] { loadMore(); });
  m_loadMoreSpinner = new KivoButtonSpinner(m_loadMore, 18, theme.scheme.primary);
  // The button and the stretch stay at the end of this layout. rebuildRows inserts the cards from
  // index 0, which pushes both down.
  m_rows->addWidget(m_loadMore);
  m_rows->addStretch(1);
  auto* holderRow = new QVBoxLayout(rowsHolder);
  holderRow->setContentsMargins(0, 0, 0, 0);
  holderRow->addWidget(centredColumn(rowsColumn, kMaxBodyWidth));
  m_listView->setWidget(rowsHolder);
  m_views->addWidget(m_listView);
  layout->addWidget(m_views, 1);

  // Page 1 again every 3 s for the life of the screen, in the background too.
  m_timer = m_time->createTimer(true, [this] { refreshSilently(); });
  m_timer->start(std::chrono::milliseconds(kRefreshMs));
  // Coming back to the foreground does a full reload with the loading view, unlike the timer.
  // Passing `this` as context ends the connection together with the screen.
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
    if (state == AppLifecycle::State::resumed) refresh();
  });

  applyTexts();
  // The state is set before the load starts because a coroutine runs at once up to its first wait.
  // Without a service the load fails immediately and sets `failed`; setting `loading` afterwards
  // would hide that behind an endless spinner.
  m_loadState = LoadState::loading;
  startLoad(m_loadGeneration);
  rebuild();
}

NotificationsScreen::~NotificationsScreen() = default;

// Maps the area a path belongs to onto that area's start page: "/seller/notifications" gives
// "/seller/home". A path that matches none of the prefixes, an empty one included, leads to the
// customer home.
QString NotificationsScreen::fallbackHomeFor(const QString& path) {
  if (path.startsWith(QLatin1String("/admin"))) return QStringLiteral("/admin/home");
  if (path.startsWith(QLatin1String("/seller"))) return QStringLiteral("/seller/home");
  if (path.startsWith(QLatin1String("/delivery"))) return QStringLiteral("/delivery/orders");
  if (path.startsWith(QLatin1String("/customer-service"))) return QStringLiteral("/customer-service/home");
  return QStringLiteral("/customer/home");
}

// Reads the cards from the layout, so there is no second list to keep in step. The cast yields
// null for the button and for the stretch, which has no widget.
QList<NotificationCard*> NotificationsScreen::cards() const {
  QList<NotificationCard*> result;
  for (int i = 0; i < m_rows->count(); ++i) {
    if (auto* card = qobject_cast<NotificationCard*>(m_rows->itemAt(i)->widget())) result << card;
  }
  return result;
}

ScreenNavigator* NotificationsScreen::navigator() const { return ScreenNavigator::of(this); }

// Asks anew at each call, so a change of user is seen the next time. Without a callback the result
// is the same as for nobody signed in.
std::optional<AppUser> NotificationsScreen::user() const {
  return m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
}

// Remembers the last path that was not empty and leaves the old value when the navigator or its
// path is missing. handleBack derives the home page from it.
void NotificationsScreen::notePath() {
  if (ScreenNavigator* nav = navigator()) {
    const QString path = locationPath(nav->currentLocation());
    if (!path.isEmpty()) m_builtPath = path;
  }
}

// A missing service is reported as an exception, so callers handle it in the same catch as a
// failed request. The repository is a local of the coroutine and therefore lives until the awaited
// answer has arrived.
QCoro::Task<NotificationsPage> NotificationsScreen::load(int page) {
  if (!m_deps.http) throw std::runtime_error("no service");
  NotificationsRepository repository(*m_deps.http);
  auto request = repository.fetchNotifications(page, kPerPage);
  NotificationsPage fetched = co_await std::move(request);
  co_return normalizeNotificationsPage(fetched);
}

QCoro::Task<void> NotificationsScreen::startLoad(quint64 generation) {
  QPointer<NotificationsScreen> self(this);
  std::optional<NotificationsPage> page;
  try {
    auto request = load(1);
    page = co_await std::move(request);
  } catch (...) {
  }
  // `self` is tested first, since reading m_loadGeneration on a destroyed screen would be invalid.
  // The number discards overtaken answers: if a load began as 4 and refresh has since raised the
  // counter to 5, the answer for 4 ends here and the load for 5 decides the state.
  if (!self || generation != m_loadGeneration) co_return;
  m_loadState = page ? LoadState::idle : LoadState::failed;
  // A silent refresh may have filled the list while this load was waiting; its page is then kept.
  if (page && !m_held) m_held = std::move(page);
  rebuild();
}

// The held page is dropped before rebuild so that the loading view appears, and the generation is
// raised before the new load so that answers to earlier ones are ignored. The load comes last: if
// it fails at once, its own rebuild shows the error and nothing overwrites it.
void NotificationsScreen::refresh() {
  m_pageCounter = 1;
  m_held.reset();
  m_loadState = LoadState::loading;
  ++m_loadGeneration;
  rebuild();
  startLoad(m_loadGeneration);
}

QCoro::Task<void> NotificationsScreen::refreshSilently() {
  // A request slower than the timer's interval must not be joined by a second one, so ticks are
  // skipped until it has ended.
  if (m_silentRefresh) co_return;
  m_silentRefresh = true;
  QPointer<NotificationsScreen> self(this);
  std::optional<NotificationsPage> fetched;
  try {
    auto request = load(1);
    fetched = co_await std::move(request);
  } catch (...) {
    // The next tick tries again.
  }
  if (!self) co_return;
  // Cleared before the result is looked at. If a failed request left the flag set, later ticks
  // would be skipped for good.
  m_silentRefresh = false;
  if (!fetched) co_return;
  m_pageCounter = 1;
  // With nothing held, the fetched page becomes the list. A successful tick thus also replaces the
  // error view without the user pressing "Retry".
  m_held = m_held ? mergeNotificationsPages(*m_held, *fetched) : *fetched;
  rebuild();
}

QCoro::Task<void> NotificationsScreen::loadMore() {
  // Does nothing when no list is held, when the last page has been reached, or while an earlier
  // press is still waiting.
  if (!m_held || m_held->currentPage >= m_held->lastPage || m_loadingMore) co_return;
  m_loadingMore = true;
  rebuild();
  // The counter moves on only after the page has arrived. If the request for page 2 fails, the
  // counter stays at 1 and the next press asks for page 2 again.
  const int page = m_pageCounter + 1;
  QPointer<NotificationsScreen> self(this);
  std::optional<NotificationsPage> fetched;
  try {
    auto request = load(page);
    fetched = co_await std::move(request);
  } catch (...) {
  }
  if (!self) co_return;
  // A full reload that began meanwhile drops the further page.
  if (fetched && m_held) {
    m_pageCounter = page;
    m_held = appendNotificationsPage(*m_held, *fetched);
  }
  // Reset after a failure as well, so that rebuild stops the spinner and enables the button for
  // another try.
  m_loadingMore = false;
  rebuild();
}

// Leaves the held rows alone while the request runs. Success is followed by a full reload, which
// fetches the new read states from the service; failure shows a message and keeps the list as it
// was.
QCoro::Task<void> NotificationsScreen::markAllRead() {
  if (m_markingAll || !m_deps.http) co_return;
  m_markingAll = true;
  rebuild();
  QPointer<NotificationsScreen> self(this);
  bool done = false;
  QString failure;
  try {
    NotificationsRepository repository(*m_deps.http);
    auto request = repository.markAllRead();
    co_await std::move(request);
    done = true;
  } catch (...) {
    // The message has to be made inside the handler, because std::current_exception() is empty
    // once it is left. It also needs the widget, hence the check of `self`.
    if (self) failure = formatAppError(self.data(), std::current_exception());
  }
  if (!self) co_return;
  // Must come before refresh, whose rebuild reads this flag to decide whether the button still
  // shows its spinner.
  m_markingAll = false;
  if (done) {
    refresh();
  } else {
    showKivoSnackBar(this, failure, std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::error, *m_time);
    rebuild();
  }
}

// Gives the updated notification, or nothing if it was already read, no service is set, the
// request failed or the screen is gone. The parameter is taken by value because the coroutine can
// outlive the caller's object.
QCoro::Task<std::optional<AppNotification>> NotificationsScreen::markRead(AppNotification notification) {
  if (notification.isRead() || !m_deps.http) co_return std::nullopt;
  QPointer<NotificationsScreen> self(this);
  std::optional<AppNotification> updated;
  try {
    NotificationsRepository repository(*m_deps.http);
    auto request = repository.markAsRead(notification.id);
    AppNotification answer = co_await std::move(request);
    if (answer.readAt.value_or(QString()).isEmpty()) {
      // The service confirmed without a time: the moment of reading is now.
      answer = notification.copyWith(m_time->now().toLocalTime().toString(Qt::ISODateWithMs));
    }
    updated = std::move(answer);
  } catch (...) {
    // The row stays unread.
  }
  if (!self) co_return std::nullopt;
  if (updated) replaceHeldRows(*updated);
  co_return updated;
}

// Rows are matched by identity key, and the loop does not stop at the first match, so duplicates
// are updated too. The page is normalized again afterwards because the replaced rows differ from
// those it was last normalized with. If a reload has dropped the list, there is nothing to update.
void NotificationsScreen::replaceHeldRows(const AppNotification& updated) {
  if (!m_held) return;
  const QString key = notificationIdentityKey(updated);
  for (AppNotification& row : m_held->data) {
    if (notificationIdentityKey(row) == key) row = updated;
  }
  m_held = normalizeNotificationsPage(*m_held);
  rebuild();
}

QCoro::Task<void> NotificationsScreen::markOneAsRead(AppNotification notification) {
  if (notification.isRead()) co_return;
  auto mark = markRead(notification);
  // The result can be ignored: markRead has already put the updated row into the held list.
  co_await std::move(mark);
}

// Marks the notification as read, works out its route, resolves an order reference if needed and
// then pushes the page. A failed mark does not stop the opening; the notification is then used as
// it was passed in.
QCoro::Task<void> NotificationsScreen::openNotification(AppNotification notification) {
  QPointer<NotificationsScreen> self(this);
  auto mark = markRead(notification);
  const std::optional<AppNotification> updated = co_await std::move(mark);
  if (!self) co_return;
  // Both objects this may refer to live in the coroutine's frame, so the reference stays valid
  // across the lookup below.
  const AppNotification& shown = updated ? *updated : notification;
  const std::optional<AppUser> signedIn = user();
  std::optional<QString> route = notificationRowRoute(shown, signedIn);
  if (!route || route->isEmpty()) co_return;

  // An order named by its display reference would open the digits of that reference, which may
  // be another order: find the order that carries it first.
  const Json meta = shown.meta();
  QString reference = notification_text::firstNonEmpty(
      {json::readText(meta, "display_id"), json::readText(meta, "displayId")});
  // The two display fields come first; if they hold no display reference, the row's order id is
  // tried, which may be one itself.
  if (!isDisplayOrderReference(reference)) reference = notificationRowOrderId(meta, shown.url);
  // The lookup runs only if the route is exactly the one built from the reference, so routes
  // leading elsewhere are left alone. An empty answer keeps the route as it was.
  if (isDisplayOrderReference(reference) && m_deps.lookupOrderId && *route == orderPathForUser(signedIn, reference)) {
    auto lookup = m_deps.lookupOrderId(reference);
    const QString id = co_await std::move(lookup);
    if (!self) co_return;
    if (!id.isEmpty()) route = orderPathForUser(signedIn, id);
  }

  ScreenNavigator* nav = navigator();
  if (!nav) co_return;
  // Recorded before the push, while currentLocation() is still this list. Afterwards it would name
  // the page just opened, and a later step back could not return here.
  AppStepQueue::instance().pushStep(nav->currentLocation());
  nav->push(*route);
}

// The row stays visible until the service has confirmed, so a failure needs no undoing. True means
// that the deletion went through, even if the list was dropped by a reload in the meantime.
QCoro::Task<bool> NotificationsScreen::deleteNotification(AppNotification notification) {
  if (!m_deps.http) co_return false;
  QPointer<NotificationsScreen> self(this);
  QString failure;
  bool deleted = false;
  try {
    NotificationsRepository repository(*m_deps.http);
    auto request = repository.deleteNotification(notification.id);
    co_await std::move(request);
    deleted = true;
  } catch (...) {
    if (self) failure = formatAppError(self.data(), std::current_exception());
  }
  if (!self) co_return false;
  if (!deleted) {
    showKivoSnackBar(this, failure, std::nullopt, {}, std::chrono::seconds(3), KivoSnackBarTone::error, *m_time);
    co_return false;
  }
  if (!m_held) co_return true;
  const QString key = notificationIdentityKey(notification);
  m_held->data.removeIf([&key](const AppNotification& row) { return notificationIdentityKey(row) == key; });
  // The check keeps the count from going negative: a total of 0 stays 0.
  if (m_held->total > 0) --m_held->total;
  m_held = normalizeNotificationsPage(*m_held);
  rebuild();
  co_return true;
}

// Tries three ways in turn: pop the page underneath, go to the step recorded for the current
// location, or go to the home page of the area the list was opened in. For a remembered path of
// "/admin/notifications" the last one is "/admin/home".
void NotificationsScreen::handleBack() {
  ScreenNavigator* nav = navigator();
  if (!nav) return;
  if (nav->canPop()) {
    nav->pop();
    return;
  }
  const std::optional<QString> step = AppStepQueue::instance().popFallbackStep(nav->currentLocation());
  if (step && !step->isEmpty()) {
    nav->go(*step);
    return;
  }
  nav->go(fallbackHomeFor(m_builtPath.isEmpty() ? locationPath(nav->currentLocation()) : m_builtPath));
}

// Reports true in any case, even when no navigator was found and the screen stayed where it was.
bool NotificationsScreen::handleSystemBack() {
  handleBack();
  return true;
}

void NotificationsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) {
    if (m_title) {
      applyTexts();
      // The data is the same after a language or theme change, so rebuildRows would keep the old
      // cards. Forgetting what was shown forces new ones, which also renews what a card settles
      // once in its constructor, such as its icon style.
      m_shownRows.reset();
      rebuild();
    }
  }
}

void NotificationsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  notePath();
  applyTexts();  // the language and theme of the frame it now sits in
}

// Sets the wording and looks that do not depend on the loaded data. The icons of "Mark all read"
// and "Load more" are missing here because rebuild hands them to the buttons' spinners, so a theme
// change needs both methods.
void NotificationsScreen::applyTexts() {
  const bool ar = prefersArabic(this);
  setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
  const KivoTheme theme = themeFor(this);
  const KivoColor ink = KivoColor::onSurface();
  m_back->setIcon(iconFor(ar ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, ink));
  m_back->setToolTip(listPick(this, "Back", "رجوع"));
  m_title->setText(listPick(this, "Notifications", "الإشعارات"));
  m_markAll->setText(listPick(this, "Mark all read", "قراءة الكل"));
  setRole(m_markAll, KivoRole::textButton, std::nullopt, {.padding = QMargins(8, 4, 8, 4), .weight = 600});
  m_refresh->setIcon(iconFor(QStringLiteral("refresh"), 22, ink));
  m_refresh->setToolTip(listPick(this, "Refresh", "تحديث"));
  m_emptyTitle->setText(listPick(this, "No notifications yet.", "لا توجد إشعارات حتى الآن."));
  m_emptyLine->setText(listPick(this, "You do not have any notifications at the moment.",
                                "لا توجد إشعارات جديدة حالياً في حسابك."));
  m_emptyRefresh->setText(listPick(this, "Refresh", "تحديث"));
  m_emptyRefresh->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::primary()));
  // "Refresh" and "Load more" are outlined buttons in the brand colour.
  for (QPushButton* button : {m_emptyRefresh, m_loadMore}) {
    setLook(button, {.role = KivoRole::outlinedButton,
                     .side = KivoColor::primary().at(0.6),
                     .shape = {.radius = 10, .padding = QMargins(16, 8, 16, 8), .weight = 600}});
  }
  m_errorTitle->setText(listPick(this, "Failed to load notifications.", "تعذر تحميل الإشعارات."));
  m_retry->setText(listPick(this, "Retry", "إعادة المحاولة"));
  m_retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
  m_loadMore->setText(listPick(this, "Load more", "تحميل المزيد"));
}

// Derives the whole display from m_held, m_loadState and the busy flags, so a method that changes
// one of them has to call this afterwards. It sends no request itself.
void NotificationsScreen::rebuild() {
  notePath();
  const KivoTheme theme = themeFor(this);
  // Looks at the held rows alone; unread notifications on pages not yet loaded do not bring up the
  // button.
  const bool anyUnread =
      m_held && std::any_of(m_held->data.cbegin(), m_held->data.cend(), [](const AppNotification& n) { return !n.isRead(); });
  m_markAll->setVisible(anyUnread);
  m_markAll->setEnabled(!m_markingAll);
  m_markAllSpinner->setRunning(m_markingAll, iconFor(QStringLiteral("done_all"), 18, KivoColor::primary()));

  // No held page and an empty one are different cases: the first means still loading or failed,
  // the second that the service has no notifications. As m_held is tested first, a list already
  // present stays visible whatever the load state says.
  if (!m_held) {
    m_views->setCurrentWidget(m_loadState == LoadState::failed ? m_errorView : m_loadingView);
    return;
  }
  if (m_held->data.isEmpty()) {
    m_views->setCurrentWidget(m_emptyView);
    return;
  }
  m_views->setCurrentWidget(m_listView);
  // Shown on page 2 of 3, hidden on page 3 of 3.
  m_loadMore->setVisible(m_held->currentPage < m_held->lastPage);
  m_loadMore->setEnabled(!m_loadingMore);
  m_loadMoreSpinner->setRunning(m_loadingMore, iconFor(QStringLiteral("expand_more"), 18, KivoColor::primary()));
  rebuildRows();
}

// Replaces the cards by new ones, but only if the rows differ from those last shown. Most of its
// calls may come from the timer with the same data, and keeping the cards then preserves focus and
// open menus. m_held must hold a page here, which rebuild checks before calling.
void NotificationsScreen::rebuildRows() {
  if (m_shownRows && m_held && m_shownRows->data == m_held->data) return;
  m_shownRows = m_held;
  QString focused;
  for (NotificationCard* card : cards()) {
    // Focus is noted by object name, since the card itself is about to go. The name contains the
    // notification's id, so the new card for the same notification can be found and focused below.
    if (card->hasFocus()) focused = card->objectName();
    m_rows->removeWidget(card);
    // Deletion is put off to the event loop because the rebuild may have been set off by a signal
    // of this very card, whose code would still be running.
    card->deleteLater();
  }
  const bool ar = prefersArabic(this);
  const std::optional<AppUser> signedIn = user();
  // Taken once for the whole pass, so that the time labels of all rows are measured from the same
  // moment.
  const QDateTime now = m_time->now();
  int place = 0;
  for (const AppNotification& notification : m_held->data) {
    auto* card = new NotificationCard(notification, notificationRowFor(notification, ar, signedIn, now));
    m_rows->insertWidget(place++, card);
    // The lambdas capture a copy, as the loop variable refers into m_held, which may be replaced
    // or reset long before the user clicks.
    connect(card, &NotificationCard::openRequested, this, [this, notification] { openNotification(notification); });
    connect(card, &NotificationCard::markReadRequested, this, [this, notification] { markOneAsRead(notification); });
    connect(card, &NotificationCard::deleteRequested, this, [this, notification] { deleteNotification(notification); });
    if (!focused.isEmpty() && card->objectName() == focused) card->setFocus();
  }
}

}  // namespace kivo
