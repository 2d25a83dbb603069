/*
 * Frames the customer pages with an app bar, a centred body, a bottom bar and a drawer.
 * syncFromRouter is the hub: it derives the kind of page from the router's location, then
 * refreshes the app bar, rebuilds the bottom bar and places the page. Changes of settings, cart,
 * ride mode and captain state reach the same refresh methods through signals. A change of tab
 * starts a short fade and slide and feeds a history that the system's back action walks through.
 * The bottom bar is replaced as a whole on each rebuild, so pointers to its buttons hold only
 * until the next one.
 */
#include "features/customer/presentation/customer_shell.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/stateful_navigation_shell.h"
#include "core/navigation/screen_navigator.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/widgets/brand_background.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/theme/kivo_style.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_shared/cart_badge.h"
#include "features/customer/presentation/customer_shared/customer_location_sheet.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kivo {

namespace {

// Compared as whole paths once the query is cut off, so a deeper path such as /customer/order/5 is
// not a main page and gets no app bar. The ride paths are matched by prefix instead and include
// the pages below them.
const QStringList kMainPaths{QStringLiteral("/customer/home"),    QStringLiteral("/customer/favorite"),
                             QStringLiteral("/customer/rewards"), QStringLiteral("/customer/wallet"),
                             QStringLiteral("/customer/cart"),    QStringLiteral("/customer/order"),
                             QStringLiteral("/customer/profile")};

bool shellIsRidesPath(const QString& path) {
  return path.startsWith(QLatin1String("/customer/rides")) || path.startsWith(QLatin1String("/customer/captain")) ||
         path.startsWith(QLatin1String("/customer/register-captain"));
}

// "/customer/rides?tab=history" becomes "/customer/rides"; a location without a query is returned
// unchanged.
QString shellPathOf(const QString& location) {
  const int cut = location.indexOf(QLatin1Char('?'));
  return cut < 0 ? location : location.left(cut);
}

}  // namespace

std::optional<QString> CustomerShell::displayLocationName(const std::optional<QString>& name, bool arabic) {
  if (!name) return std::nullopt;
  const QString trimmed = name->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // A saved place may hold either spelling of this city, so both lead to the name in the language
  // shown. Other names are only trimmed and stay in the language they were saved in.
  if (trimmed.compare(QLatin1String("sadat city"), Qt::CaseInsensitive) == 0 ||
      trimmed == QStringLiteral("مدينة السادات")) {
    return arabic ? QStringLiteral("مدينة السادات") : QStringLiteral("Sadat City");
  }
  return trimmed;
}

QString CustomerShell::locationLabelFor(const std::optional<QString>& governorate, const std::optional<QString>& city,
                                        const std::optional<QString>& region, bool arabic) {
  std::optional<QString> shownGovernorate = displayLocationName(governorate, arabic);
  const std::optional<QString> shownCity = displayLocationName(city, arabic);
  const std::optional<QString> shownRegion = displayLocationName(region, arabic);
  // The city decides: without one the prompt is shown, even if a governorate or region is known.
  if (!shownCity) return arabic ? QStringLiteral("اختر موقع التوصيل") : QStringLiteral("Select Delivery Location");
  // Compared after the names were brought to one language, so "sadat city" and its Arabic spelling
  // count as equal. A governorate with the city's own name is left out, and "Cairo", "Cairo",
  // "Maadi" gives "Cairo • Maadi".
  if (shownGovernorate == shownCity) shownGovernorate.reset();
  QStringList parts;
  if (shownGovernorate) parts.append(*shownGovernorate);
  parts.append(*shownCity);
  if (shownRegion) parts.append(*shownRegion);
  return parts.join(QStringLiteral(" • "));
}

std::optional<QString> CustomerShell::cartBadgeText(std::int64_t total) { return kivo::cartBadgeText(total); }

// Builds all parts first, connects the signals next and syncs last, because the refresh methods
// use the bars, both page hosts and the drawer without testing them for null.
CustomerShell::CustomerShell(StatefulNavigationShell* navigationShell, QWidget* child, CustomerShellDeps deps,
                             QWidget* parent)
    : QWidget(parent), m_navigationShell(navigationShell), m_child(child), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerShell"));
  // The customer area is drawn in Cairo in both languages.
  setTextFamily(this, QStringLiteral("Cairo"));

  // App bar.
  m_appBar = new QWidget;
  m_appBar->setObjectName(QStringLiteral("customerAppBar"));
  setRole(m_appBar, KivoRole::page);
  m_appBar->setFixedHeight(60);
  auto* bar = new QHBoxLayout(m_appBar);
  bar->setContentsMargins(8, 6, 8, 6);
  bar->setSpacing(4);
  m_backButton = new QToolButton;
  m_backButton->setObjectName(QStringLiteral("appBarBack"));
  m_backButton->setAutoRaise(true);
  connect(m_backButton, &QToolButton::clicked, this, [this] {
    // Asked again at the click, as the router's stack may have changed since the button was last
    // refreshed.
    if (ScreenNavigator* nav = navigator(); nav && nav->canPop()) nav->pop();
  });
  bar->addWidget(m_backButton);
  m_menuButton = new QToolButton;
  m_menuButton->setObjectName(QStringLiteral("appBarMenu"));
  m_menuButton->setAutoRaise(true);
  connect(m_menuButton, &QToolButton::clicked, this, &CustomerShell::openDrawer);
  bar->addWidget(m_menuButton);

  m_titleRow = new QHBoxLayout;
  m_titleRow->setSpacing(8);
  m_logoButton = new QPushButton;
  m_logoButton->setObjectName(QStringLiteral("appBarLogo"));
  m_logoButton->setFlat(true);
  m_logoButton->setCursor(Qt::PointingHandCursor);
  setRole(m_logoButton, KivoRole::iconButton, KivoColor::primary(), KivoShape{.radius = 18, .padding = QMargins()});
  auto* logoLayout = new QHBoxLayout(m_logoButton);
  logoLayout->setContentsMargins(2, 2, 2, 2);
  m_logo = new KivoLogoBadge(40, false);
  // Lets a press on the mark reach the button beneath it, which owns the click.
  m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_logoButton->setFixedSize(44, 44);
  logoLayout->addWidget(m_logo);
  connect(m_logoButton, &QPushButton::clicked, this, &CustomerShell::goHomeRoot);
  m_titleRow->addWidget(m_logoButton);

  m_locationButton = new QPushButton;
  m_locationButton->setObjectName(QStringLiteral("locationLabel"));
  m_locationButton->setFlat(true);
  m_locationButton->setCursor(Qt::PointingHandCursor);
  setRole(m_locationButton, KivoRole::iconButton, KivoColor::primary(), KivoShape{.radius = 10, .padding = QMargins()});
  m_locationButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_locationButton->setFixedHeight(44);  // a push button would size itself by its own (empty) text
  auto* labelColumn = new QVBoxLayout(m_locationButton);
  // The caption and the place take the button's whole height: in the program's own Cairo their two
  // lines need 42 of its 44 pixels.
  // The caption and the place take the button's whole height: in the program's own fonts their two
  // lines ask 42 of its 44 pixels.
  labelColumn->setContentsMargins(6, 0, 6, 0);
  labelColumn->setSpacing(0);
  auto* captionRow = new QHBoxLayout;
  captionRow->setSpacing(2);
  m_locationCaption = new QLabel;
  m_locationCaption->setObjectName(QStringLiteral("locationCaption"));
  QFont captionFont = m_locationCaption->font();
  captionFont.setPixelSize(10);
  m_locationCaption->setFont(captionFont);
  setRole(m_locationCaption, KivoRole::mutedText);
  captionRow->addWidget(m_locationCaption);
  captionRow->addWidget(new KivoIconLabel(QStringLiteral("keyboard_arrow_down"), 14, KivoColor::mutedText()));
  captionRow->addStretch();
  labelColumn->addLayout(captionRow);
  auto* placeRow = new QHBoxLayout;
  placeRow->setSpacing(2);
  placeRow->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 16, KivoColor::primary()));
  m_locationText = new QLabel;
  m_locationText->setObjectName(QStringLiteral("locationText"));
  setRole(m_locationText, KivoRole::bodyText);
  QFont placeFont = m_locationText->font();
  placeFont.setBold(true);
  m_locationText->setFont(placeFont);
  // With its width hint ignored, a long place name is cut at the space left and cannot push the
  // action buttons out of the bar.
  m_locationText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  placeRow->addWidget(m_locationText, 1);
  labelColumn->addLayout(placeRow);
  // Has to follow the last addLayout: only then are the caption, the icons and the place text
  // children of the button, and one missed here would swallow presses meant for it.
  for (QWidget* w : m_locationButton->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(m_locationButton, &QPushButton::clicked, this, &CustomerShell::openLocationSheet);
  m_titleRow->addWidget(m_locationButton, 1);
  bar->addLayout(m_titleRow, 1);

  // Appends each button to the bar as it is made, so the order of the calls is the order on
  // screen.
  const auto action = [bar](const char* name, const char* icon) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(iconFor(QString::fromLatin1(icon), 22, KivoColor::onSurface()));
    button->setProperty("kivoIcon", QString::fromLatin1(icon));  // drawn again in the theme shown
    button->setIconSize(QSize(22, 22));
    button->setFocusPolicy(Qt::StrongFocus);
    bar->addWidget(button);
    return button;
  };
  m_dashboardAction = action("dashboardAction", "dashboard");
  connect(m_dashboardAction, &QToolButton::clicked, this, [this] {
    // Worked out at the click, so the path belongs to the user signed in at that moment.
    const auto path = customerDashboardPathFor(currentUser(), m_deps.homeLocationFor);
    if (path) {
      if (ScreenNavigator* nav = navigator()) nav->go(*path);
    }
  });
  // The slot is made even if there is no bell to put in it, so refreshAppBar can show or hide it
  // without a null test.
  m_notificationsSlot = new QWidget;
  m_notificationsSlot->setObjectName(QStringLiteral("notificationsSlot"));
  auto* slotLayout = new QHBoxLayout(m_notificationsSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  if (m_deps.notificationsButton) {
    if (QWidget* bell = m_deps.notificationsButton()) slotLayout->addWidget(bell);
  }
  bar->addWidget(m_notificationsSlot);
  m_ticketsAction = action("ticketsAction", "support_agent");
  connect(m_ticketsAction, &QToolButton::clicked, this, [this] {
    if (ScreenNavigator* nav = navigator()) nav->push(QStringLiteral("/customer/tickets"));
  });
  m_searchAction = action("searchAction", "search");
  connect(m_searchAction, &QToolButton::clicked, this, &CustomerShell::onSearch);

  // Body: the page over the brand background, at most 1400 wide and centred at the top.
  m_centre = new QWidget;
  m_centre->setObjectName(QStringLiteral("customerShellCentre"));
  m_centre->setMaximumWidth(kMaxWidth);
  m_centreLayout = new QVBoxLayout(m_centre);
  m_centreLayout->setContentsMargins(0, 0, 0, 0);
  // Two hosts for the same page, a glass card for wide bodies and a plain widget for the rest.
  // placePage moves the page between them and adds it through their layouts, so both need a layout
  // from the start.
  m_glass = new GlassCard(GlassCard::Options{.padding = QMargins(0, 0, 0, 0), .borderRadius = 24, .bordered = true});
  m_glass->setObjectName(QStringLiteral("customerShellGlass"));
  new QVBoxLayout(m_glass->content());
  m_glass->content()->layout()->setContentsMargins(0, 0, 0, 0);
  m_plain = new QWidget;
  m_plain->setObjectName(QStringLiteral("customerShellPlain"));
  new QVBoxLayout(m_plain);
  m_plain->layout()->setContentsMargins(0, 0, 0, 0);
  m_centreLayout->addWidget(m_glass);
  m_centreLayout->addWidget(m_plain);
  m_glass->hide();

  auto* bodyInner = new QWidget;
  // The centre takes the row up to its maximum width and the stretches take what is left.
  // applyTransition reaches this layout through m_centre's parent and casts it to QHBoxLayout, so
  // its type and place have to stay as they are.
  auto* centring = new QHBoxLayout(bodyInner);
  centring->setContentsMargins(0, 0, 0, 0);
  centring->addStretch(0);
  centring->addWidget(m_centre, 1);
  centring->addStretch(0);
  m_body = new BrandBackground(bodyInner);
  m_body->setObjectName(QStringLiteral("customerShellBody"));
  m_fadeEffect = new QGraphicsOpacityEffect(m_centre);
  m_fadeEffect->setOpacity(1.0);
  // Switched off while nothing moves, so the page is painted directly and not through the effect;
  // applyTransition turns it on for the length of a transition.
  m_fadeEffect->setEnabled(false);
  m_centre->setGraphicsEffect(m_fadeEffect);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_appBar);
  layout->addWidget(m_body, 1);
  m_bottomBar = new QWidget;
  m_bottomBar->setObjectName(QStringLiteral("customerBottomBar"));
  layout->addWidget(m_bottomBar);

  // Without content for now, so syncFromRouter can ask isOpen() at any time; openDrawer swaps in a
  // filled one.
  m_drawer = new KivoDrawer(this, nullptr);

  if (m_child) m_plain->layout()->addWidget(m_child);

  if (m_deps.settings) {
    // Settings carry the place as well as the language, so the ride status is asked again along
    // with the redrawing of the texts.
    connect(m_deps.settings, &KivoSettingsController::changed, this, [this] {
      refreshLocationLabel();
      refreshAppBar();
      rebuildBottomBar();
      refreshStatus();
    });
  }
  connect(&CartStore::instance(), &CartStore::countsChanged, this, &CustomerShell::rebuildBottomBar);
  // Queued, as are the two below: a change signalled from within syncFromRouter or a bar button's
  // click then rebuilds the bar after that call has returned, not in the middle of it.
  connect(&RideModeState::instance(), &RideModeState::serviceAvailableChanged, this, &CustomerShell::rebuildBottomBar,
          Qt::QueuedConnection);
  connect(&RideModeState::instance(), &RideModeState::rideModeChanged, this, &CustomerShell::rebuildBottomBar,
          Qt::QueuedConnection);
  connect(&CaptainState::instance(), &CaptainState::captainApprovedChanged, this, &CustomerShell::rebuildBottomBar,
          Qt::QueuedConnection);
  if (auto* host = qobject_cast<QStackedWidget*>(m_child)) {
    connect(host, &QStackedWidget::currentChanged, this, &CustomerShell::syncFromRouter, Qt::QueuedConnection);
  }
  // The router becomes reachable once the frame sits in the router's view.
  QTimer::singleShot(0, this, [this] {
    if (ScreenNavigator* nav = navigator()) {
      // The navigator's type does not promise a QObject, so both the object and its changed()
      // signal are looked up at run time. A navigator without them is left unconnected, and the
      // frame then follows the other triggers.
      if (auto* object = dynamic_cast<QObject*>(nav); object && object->metaObject()->indexOfSignal("changed()") >= 0) {
        connect(object, SIGNAL(changed()), this, SLOT(onRouterChanged()));
      }
    }
    syncFromRouter();
  });
  refreshLocationLabel();
  refreshStatus();
  // With no router in reach the location is empty, which is neither a main nor a ride page, so the
  // app bar stays hidden until the deferred sync. That sync does not count as a move, because
  // m_lastLocation is still empty, and so does not ask for the status a second time.
  syncFromRouter();
}

CustomerShell::~CustomerShell() = default;

ScreenNavigator* CustomerShell::navigator() const { return ScreenNavigator::of(this); }

QString CustomerShell::currentLocation() const {
  const ScreenNavigator* nav = navigator();
  return nav ? nav->currentLocation() : QString();
}

QString CustomerShell::currentPath() const { return shellPathOf(currentLocation()); }

std::optional<AppUser> CustomerShell::currentUser() const {
  return m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
}

// The tab is noted at once, so the transition starts with the change; the rest waits for the event
// loop. syncFromRouter notes the tab again, which does nothing once m_lastIndex holds the same
// index.
void CustomerShell::onRouterChanged() {
  noteCurrentTab();
  QTimer::singleShot(0, this, &CustomerShell::syncFromRouter);
}

void CustomerShell::noteCurrentTab() {
  const int index = m_navigationShell ? m_navigationShell->currentIndex() : 0;
  // A negative m_lastIndex means that no tab was noted yet, so the first one is stored without a
  // transition or a history entry.
  if (m_lastIndex >= 0 && index != m_lastIndex) {
    startTransition();
    recordTabVisit(index);
  }
  m_lastIndex = index;
}

// The order matters: ride mode and the two page flags are settled first, since refreshAppBar,
// rebuildBottomBar and placePage read them.
void CustomerShell::syncFromRouter() {
  const QString location = currentLocation();
  const QString path = shellPathOf(location);
  RideModeState::syncFromPath(path);
  m_ridesPage = shellIsRidesPath(path);
  m_mainPage = m_ridesPage || kMainPaths.contains(path);
  noteCurrentTab();
  // The ride and captain flags are checked again on every move (coming back from the captain
  // application, say), as when the shell is made.
  const bool moved = !m_lastLocation.isEmpty() && location != m_lastLocation;
  // Compared with the query included, so going from ?tab=booking to ?tab=history on the same path
  // is a move as well.
  m_lastLocation = location;
  if (moved) refreshStatus();
  if (!m_mainPage && m_drawer->isOpen()) m_drawer->close();
  refreshAppBar();
  rebuildBottomBar();
  placePage();
}

// Asks for what the given dependencies allow: the ride status needs both the client and the saved
// place, the captain's check needs the client only. The user is handed to CaptainState even
// without a client, and before the check that is made for that user.
void CustomerShell::refreshStatus() {
  const std::optional<AppUser> user = currentUser();
  if (m_deps.http && m_deps.settings) {
    RideModeState::checkAndSyncStatus(*m_deps.http, m_deps.settings->city(), m_deps.settings->governorate(),
                                      m_deps.settings->region());
  }
  CaptainState::instance().syncUser(user);
  if (m_deps.http) CaptainState::instance().checkStatus(user, *m_deps.http);
}

QString CustomerShell::locationLabelText() const { return m_locationText->text(); }

void CustomerShell::refreshLocationLabel() {
  const bool arabic = prefersArabic(this);
  m_locationCaption->setText(arabic ? QStringLiteral("التوصيل إلى") : QStringLiteral("Deliver to"));
  const QString label = m_deps.settings ? locationLabelFor(m_deps.settings->governorate(), m_deps.settings->city(),
                                                           m_deps.settings->region(), arabic)
                                        : locationLabelFor({}, {}, {}, arabic);
  m_locationText->setText(label);
  // Beside the pin in the page's direction: a label aligns by its text's own direction otherwise,
  // and would push an Arabic place to the far end of the bar in English.
  m_locationText->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignAbsolute | Qt::AlignVCenter);
  m_locationText->setToolTip(label);
  // The button has no text of its own, so a screen reader gets the caption and the place joined
  // into one name.
  m_locationButton->setAccessibleName(m_locationCaption->text() + QLatin1Char(' ') + label);
}

void CustomerShell::refreshAppBar() {
  const bool arabic = prefersArabic(this);
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
  m_appBar->setVisible(m_mainPage);
  // On other pages the bar is hidden and its contents stay stale; they are brought up to date when
  // a main page is shown again.
  if (!m_mainPage) return;
  const ScreenNavigator* nav = navigator();
  const bool canPop = nav && nav->canPop();
  // Back and menu share one place: exactly one of them is shown, depending on whether the router
  // has something to pop.
  m_backButton->setVisible(canPop);
  m_menuButton->setVisible(!canPop);
  // Back points to where the reading comes from: to the right in Arabic, to the left otherwise.
  m_backButton->setIcon(iconFor(arabic ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22,
                                KivoColor::onSurface()));
  m_menuButton->setIcon(iconFor(QStringLiteral("menu"), 22, KivoColor::onSurface()));
  m_menuButton->setToolTip(pick("Menu", "القائمة"));
  const bool narrow = width() < kNarrowBelow;
  m_logo->setFixedSize(narrow ? 34 : 40, narrow ? 34 : 40);
  // A push button sizes itself by its own text, not by the mark inside it.
  m_logoButton->setFixedSize(m_logo->width() + 4, m_logo->height() + 4);
  m_titleRow->setContentsMargins(narrow ? 4 : 8, 0, 0, 0);
  const QString path = currentPath();
  const std::optional<QString> dashboard = customerDashboardPathFor(currentUser(), m_deps.homeLocationFor);
  // Hidden for a user without a dashboard, and also while the dashboard or a page below it is
  // already open.
  m_dashboardAction->setVisible(dashboard && !path.startsWith(*dashboard));
  m_dashboardAction->setToolTip(pick("Dashboard", "لوحة التحكم"));
  m_notificationsSlot->setVisible(!path.endsWith(QLatin1String("/notifications")));
  m_ticketsAction->setToolTip(pick("Tickets", "التذاكر"));
  m_searchAction->setToolTip(pick("Search products, stores", "ابحث عن منتجات أو متاجر"));
  refreshLocationLabel();
}

// Asks whether the card would show if the shell did, so the answer is also right before the window
// is on screen, when isVisible() would be false.
bool CustomerShell::isGlassCardShown() const { return m_glass->isVisibleTo(const_cast<CustomerShell*>(this)); }

// Picks the host by the body's width and moves the page only when the host really changes, as this
// runs on each resize and sync. Changing a widget's parent hides it, hence the show() at the end.
void CustomerShell::placePage() {
  if (!m_child) return;
  const bool glass = m_mainPage && m_body->width() >= kGlassFrom;
  QWidget* target = glass ? m_glass->content() : m_plain;
  if (m_child->parentWidget() != target) {
    target->layout()->addWidget(m_child);
  }
  m_glass->setVisible(glass);
  m_plain->setVisible(!glass);
  m_centreLayout->setContentsMargins(glass ? 16 : 0, glass ? 16 : 0, glass ? 16 : 0, glass ? 16 : 0);
  m_child->show();
}

void CustomerShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePage();
  // The logo and the title's margin depend on the width, so the bar is refreshed on a resize too.
  if (m_mainPage) refreshAppBar();
}

void CustomerShell::startTransition() {
  // Made at the first change of tab and reused after that.
  if (!m_controller) {
    m_controller = new QVariantAnimation(this);
    m_controller->setDuration(kTransitionMs);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_controller, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyTransition(value.toDouble()); });
    // Ends on exactly 1.0, which switches the opacity effect off again.
    connect(m_controller, &QVariantAnimation::finished, this, [this] { applyTransition(1.0); });
  }
  // A tab change during a running transition starts over. stop() does not emit finished, so the
  // page does not flash at full opacity in between, and the explicit 0.0 sets the first picture
  // without waiting for a tick.
  m_controller->stop();
  applyTransition(0.0);
  m_controller->start();
}

void CustomerShell::applyTransition(double value) {
  m_fade = value;
  m_fadeEffect->setEnabled(value < 1.0);
  m_fadeEffect->setOpacity(value);
  // Slides up from 2 % of the page's height.
  const int shift = int(std::round((1.0 - value) * 0.02 * m_centre->height()));
  auto* centring = static_cast<QHBoxLayout*>(m_centre->parentWidget()->layout());
  // The slide is a top margin that shrinks to 0: with a page 700 high and a value of 0.5 it is 0.5
  // * 0.02 * 700 = 7 pixels.
  centring->setContentsMargins(0, shift, 0, 0);
}

// Runs the action from the event loop once the current handler has returned. With the shell as its
// context, the timer drops the action if the shell is destroyed first.
void CustomerShell::afterNextFrame(std::function<void()> action) {
  QTimer::singleShot(0, this, std::move(action));
}

// Keeps each tab at most once, the latest visit last: with 0, 2, 3 a visit to 2 gives 0, 3, 2. An
// empty history is first given Home, so there is a tab to go back to. Beyond the limit the oldest
// entry goes, which can be Home.
void CustomerShell::recordTabVisit(int index) {
  if (m_history.isEmpty()) m_history.append(0);
  if (m_history.last() == index) return;
  m_history.removeOne(index);
  m_history.append(index);
  while (m_history.size() > kHistoryLimit) m_history.removeFirst();
}

void CustomerShell::chooseTab(int index) {
  if (!m_navigationShell) return;
  // Choosing Home forgets the other tabs, so the next back action is no longer handled here. The
  // history is written before goBranch, and noteCurrentTab then finds the tab already last and
  // adds nothing.
  if (index == 0) {
    m_history = {0};
  } else {
    recordTabVisit(index);
  }
  m_navigationShell->goBranch(index);
  // The refresh is put off until goBranch has returned, so it comes after the switch of tab.
  afterNextFrame([index] { CustomerPageRefresh::bumpForIndex(index); });
}

void CustomerShell::goHomeRoot() {
  m_history = {0};
  if (m_navigationShell) m_navigationShell->goBranch(0, true);
  afterNextFrame([] { CustomerPageRefresh::bumpHome(); });
}

void CustomerShell::onSearch() {
  // On the home page the search opens or closes in place. From elsewhere the router goes home
  // first, and the toggle waits for the event loop so that it follows the navigation.
  if (currentPath() == QLatin1String("/customer/home")) {
    CustomerPageRefresh::toggleHomeSearch();
    return;
  }
  if (ScreenNavigator* nav = navigator()) nav->go(QStringLiteral("/customer/home"));
  afterNextFrame([] { CustomerPageRefresh::toggleHomeSearch(); });
}

// Returns true when the back action was used up here. An open drawer closes first; a page the
// router can pop is left to the router, and so is Home with no other tab in the history.
bool CustomerShell::handleSystemBack() {
  if (m_drawer->isOpen()) {
    m_drawer->close();
    return true;
  }
  const ScreenNavigator* nav = navigator();
  const int index = m_navigationShell ? m_navigationShell->currentIndex() : 0;
  if ((nav && nav->canPop()) || (index == 0 && m_history.size() <= 1)) return false;
  // With a history of 0, 2, 3 on tab 3, the 3 is removed and tab 2 opens. When noteCurrentTab sees
  // the change, 2 is already last, so going back does not lengthen the history.
  if (!m_history.isEmpty() && m_history.last() == index) m_history.removeLast();
  const int target = m_history.isEmpty() ? 0 : m_history.last();
  // Home is put back if nothing was left, so the history matches the tab that is about to open.
  if (m_history.isEmpty()) m_history.append(0);
  if (m_navigationShell) m_navigationShell->goBranch(target);
  afterNextFrame([target] { CustomerPageRefresh::bumpForIndex(target); });
  return true;
}

void CustomerShell::navigateFromDrawer(const QString& target) {
  ScreenNavigator* nav = navigator();
  if (!nav) return;
  static const QStringList pushed{QStringLiteral("/customer/settings"), QStringLiteral("/about-us"),
                                  QStringLiteral("/company"), QStringLiteral("/contact-us")};
  // These pages are pushed on top of the current one, so back returns to it; the other targets are
  // reached with go().
  if (pushed.contains(target) || target.startsWith(QLatin1String("/customer/register-"))) {
    nav->push(target);
  } else {
    nav->go(target);
  }
}

// Builds a new drawer for each opening, because its content takes the path, navigator and language
// of that moment. The callbacks hold a guarded pointer to the shell and read m_drawer only when
// called, so closeDrawer acts on the new drawer and not on the one deleted below.
void CustomerShell::openDrawer() {
  if (!m_mainPage) return;
  QPointer<CustomerShell> self(this);
  CustomerDrawerDeps deps;
  deps.auth = m_deps.auth;
  deps.homeLocationFor = m_deps.homeLocationFor;
  deps.navigator = navigator();
  deps.currentPath = currentPath();
  deps.navigate = [self](QString target) {
    if (self) self->navigateFromDrawer(target);
  };
  deps.closeDrawer = [self] {
    if (self) self->m_drawer->close();
  };
  auto* content = new CustomerDrawer(std::move(deps), this);  // built in the shell's theme and language
  content->setLayoutDirection(layoutDirection());
  delete m_drawer;
  m_drawer = new KivoDrawer(this, content);
  m_drawer->setLayoutDirection(layoutDirection());
  m_drawer->open();
}

void CustomerShell::openLocationSheet() {
  CustomerLocationSheetDeps deps;
  deps.settings = m_deps.settings;
  deps.http = m_deps.http;
  deps.signedIn = currentUser().has_value();
  deps.geolocation = m_deps.geolocation;
  deps.reverseLookup = m_deps.reverseLookup;
  // The sheet cannot work without both the settings and the client, so a press then does nothing.
  if (!deps.settings || !deps.http) return;
  CustomerLocationSheet::show(this, std::move(deps));
}

// Buttons join m_barButtons in the order they join the row, and eventFilter relies on that when it
// turns an arrow key into a step of the index.
QToolButton* CustomerShell::addBarButton(QHBoxLayout* row, const QString& name, int index, const QString& label,
                                         QIcon icon, bool selected, std::function<void()> onChoose) {
  auto* button = new QToolButton;
  button->setObjectName(name + QString::number(index));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setCheckable(true);
  button->setChecked(selected);
  button->setText(label);
  button->setIcon(icon);
  button->setIconSize(cartBadgeIconSize(24));
  // The bar is one stop of the keyboard's way, on the selected destination; the arrows move along it.
  button->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setRole(button, KivoRole::barItem, std::nullopt,
          KivoShape{.radius = 12, .padding = QMargins(4, 4, 4, 4), .pixelSize = 12});
  button->installEventFilter(this);
  connect(button, &QToolButton::clicked, this, [button, onChoose] {
    // A click toggles a checkable button, so pressing the destination already selected would
    // uncheck it; this puts the mark back.
    button->setChecked(true);
    onChoose();
  });
  row->addWidget(button);
  m_barButtons.append(button);
  return button;
}

bool CustomerShell::eventFilter(QObject* watched, QEvent* event) {
  // Arrows move between the destinations of the bottom bar; Enter chooses one.
  if (event->type() == QEvent::KeyPress) {
    auto* button = qobject_cast<QToolButton*>(watched);
    const int at = button ? int(m_barButtons.indexOf(button)) : -1;
    if (at >= 0) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool rtl = layoutDirection() == Qt::RightToLeft;
      int step = 0;
      // The arrows follow the screen and not the index: in a right-to-left bar the next
      // destination lies to the left.
      if (key->key() == Qt::Key_Right) step = rtl ? -1 : 1;
      if (key->key() == Qt::Key_Left) step = rtl ? 1 : -1;
      if (step != 0 && !(key->modifiers() & Qt::AltModifier)) {
        // Wraps at both ends: with five buttons, a step back from 0 gives (0 - 1 + 5) % 5 = 4.
        // Adding the size first keeps the remainder from being negative.
        const int next = (at + step + int(m_barButtons.size())) % int(m_barButtons.size());
        m_barButtons[next]->setFocus(Qt::TabFocusReason);
        return true;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        button->click();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Builds one of two bars, the ride destinations or the shop tabs, and hides the bar on a page that
// calls for neither. The focus is read before the old bar goes and is given back at the end by
// position or by selection.
void CustomerShell::rebuildBottomBar() {
  const bool arabic = prefersArabic(this);
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
  // The ride bar needs the service to be available, and on top of that either ride mode or a ride
  // page. If the service ends, a ride page gets the shop's tabs, as it counts as a main page.
  const bool ridesBar = RideModeState::isServiceAvailable() && (RideModeState::isRideMode() || m_ridesPage);
  m_ridesBarShown = ridesBar;

  // The keyboard stays in the bar only while it is there (the bar's last focused button is not
  // remembered after the focus went on into the page): on the destination it was on, or, where it
  // was on the selected one, on the destination selected now.
  QWidget* focused = QApplication::focusWidget();
  auto* focusedButton = focused && m_bottomBar->isAncestorOf(focused) ? qobject_cast<QToolButton*>(focused) : nullptr;
  const int focusedAt = focusedButton ? int(m_barButtons.indexOf(focusedButton)) : -1;
  const bool focusedOnSelected = focusedButton && focusedButton->isChecked();
  // Emptied before the new buttons are added, because the old ones are about to be deleted and
  // eventFilter must not find them.
  m_barButtons.clear();
  auto* old = m_bottomBar;
  m_bottomBar = new QWidget;
  m_bottomBar->setObjectName(QStringLiteral("customerBottomBar"));
  setRole(m_bottomBar, KivoRole::page);
  auto* row = new QHBoxLayout(m_bottomBar);
  row->setContentsMargins(8, 4, 8, 6);
  row->setSpacing(4);
  delete static_cast<QVBoxLayout*>(layout())->replaceWidget(old, m_bottomBar);  // the old bar's layout item is ours
  old->hide();
  // Deleted later because a rebuild can start inside a click or key press of one of the old
  // buttons, which has to outlive its own handler.
  old->deleteLater();

  const KivoColor muted = KivoColor::mutedText();
  const KivoColor primary = KivoColor::primaryText();
  if (ridesBar) {
    const std::optional<AppUser> user = currentUser();
    // An admin portal user does not count as a captain, whatever the approval says. For other
    // users either the account or CaptainState is enough, and with nobody signed in CaptainState
    // decides alone.
    const bool captain = user ? (!user->isAdminPortalUser() && (user->isCaptain() || CaptainState::instance().isCaptainApproved()))
                              : CaptainState::instance().isCaptainApproved();
    const QString path = currentPath();
    const QString location = currentLocation();
    const QUrl url(location);
    const bool history = QUrlQuery(url.query()).queryItemValue(QStringLiteral("tab")) == QLatin1String("history");
    int selected = history ? 1 : 0;
    // Overrides the tab from the query, but for captains only: the third button is then the
    // captain's, while for others it is the store.
    if (captain && (path.startsWith(QLatin1String("/customer/captain")) || path.startsWith(QLatin1String("/captain/home")))) {
      selected = 2;
    }
    QPointer<CustomerShell> self(this);
    // Makes a click handler with its own copy of the target, and looks up the navigator only at
    // the click.
    const auto go = [self](QString target) {
      return [self, target] {
        if (!self) return;
        if (ScreenNavigator* nav = self->navigator()) nav->go(target);
      };
    };
    addBarButton(row, QStringLiteral("rideTab"), 0, pick("Ride", "مشوار"),
                 iconFor(QStringLiteral("directions_car"), 24, selected == 0 ? primary : muted,
                         selected == 0 ? KivoIconStyle::filled : KivoIconStyle::outlined),
                 selected == 0, go(QStringLiteral("/customer/rides?tab=booking")));
    addBarButton(row, QStringLiteral("rideTab"), 1, pick("History", "سجل المشاوير"),
                 iconFor(selected == 1 ? QStringLiteral("manage_history") : QStringLiteral("history"), 24,
                         selected == 1 ? primary : muted),
                 selected == 1, go(QStringLiteral("/customer/rides?tab=history")));
    // The store button follows the captain's if there is one, so it is named rideTab3 for a
    // captain and rideTab2 for others.
    int next = 2;
    if (captain) {
      addBarButton(row, QStringLiteral("rideTab"), next++, pick("Captain", "بوابة الكابتن"),
                   iconFor(QStringLiteral("local_taxi"), 24, selected == 2 ? primary : muted,
                           selected == 2 ? KivoIconStyle::filled : KivoIconStyle::outlined),
                   selected == 2, go(QStringLiteral("/captain/home")));
    }
    addBarButton(row, QStringLiteral("rideTab"), next, pick("Store", "متجر التسوق"),
                 iconFor(QStringLiteral("storefront"), 24, muted), false, [self] {
                   if (!self) return;
                   // Leaving for the store starts the tab history afresh at Home, so back does not
                   // lead to tabs visited before the ride pages.
                   self->m_history = {0};
                   if (self->m_navigationShell) self->m_navigationShell->goBranch(0, true);
                   RideModeState::disableRideMode(self->navigator());
                 });
    m_bottomBar->setVisible(true);
  } else if (!m_mainPage) {
    m_bottomBar->setVisible(false);
  } else {
    std::int64_t total = 0;
    // The badge counts pieces and not products: quantities of 2 and 3 make 5.
    for (const std::int64_t quantity : CartStore::counts()) total += quantity;
    const std::optional<QString> badge = cartBadgeText(total);
    const int current = m_navigationShell ? m_navigationShell->currentIndex() : 0;
    struct TabSpec {
      const char* en;
      const char* ar;
      const char* outline;
      const char* filled;
    };
    // A row's position is the branch index passed to chooseTab and compared with currentIndex(),
    // so the order here has to follow the navigation shell's branches. Position 2 is the cart,
    // which alone gets the badge.
    const TabSpec tabs[] = {{"Home", "الرئيسية", "home", "home"},
                            {"Favorites", "المفضلة", "favorite_border", "favorite"},
                            {"Cart", "السلة", "shopping_bag", "shopping_bag"},
                            {"Orders", "الطلبات", "receipt_long", "receipt_long"},
                            {"Profile", "الملف الشخصي", "person_outline", "person"}};
    QPointer<CustomerShell> self(this);
    for (int i = 0; i < 5; ++i) {
      const bool selected = i == current;
      const QString name = QString::fromLatin1(selected ? tabs[i].filled : tabs[i].outline);
      const KivoIconStyle style = selected ? KivoIconStyle::filled : KivoIconStyle::outlined;
      QIcon icon = i == 2 ? cartBadgedIcon(name, style, selected ? primary : muted, badge, KivoColor::error())
                          : cartBadgedIcon(name, style, selected ? primary : muted, std::nullopt, primary);
      QToolButton* button = addBarButton(row, QStringLiteral("tab"), i, pick(tabs[i].en, tabs[i].ar), icon, selected,
                                         [self, i] {
                                           if (self) self->chooseTab(i);
                                         });
      if (i == 2) button->setProperty("badgeText", badge.value_or(QString()));
    }
    m_bottomBar->setVisible(true);
  }
  // The new bar may be shorter: a focus on the fifth shop tab has no counterpart among three ride
  // buttons, and the position is then dropped.
  QToolButton* keyboardOn = focusedAt >= 0 && focusedAt < m_barButtons.size() ? m_barButtons[focusedAt] : nullptr;
  if (focusedOnSelected) {
    for (QToolButton* button : std::as_const(m_barButtons)) {
      if (button->isChecked()) keyboardOn = button;
    }
  }
  // Stays null if the focus was outside the bar, so a rebuild caused by a cart change does not
  // pull the keyboard away from the page.
  if (keyboardOn) keyboardOn->setFocus(Qt::OtherFocusReason);
}

}  // namespace kivo
