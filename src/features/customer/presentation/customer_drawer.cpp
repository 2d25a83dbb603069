/*
 * Builds the customer area's side menu from the signed-in user, the captain approval flag and the
 * ride flags. The constructor sets up an empty scroll area and calls rebuild(), which drops the
 * old list and makes a fresh one; later flag changes lead back to it. Each step that adds an entry
 * also appends to m_keys, so that list mirrors the screen apart from the heading and the mode
 * card. Navigation entries close the drawer first and then call the callbacks in m_deps. Two free
 * functions choose the dashboard entry's title and path, both testing admin before captain.
 */
#include "features/customer/presentation/customer_drawer.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The dark amber serves icons, badge text and the snack bar, the lighter one backgrounds and
// borders, so text keeps its contrast on a pale amber tint.
const QColor kDarkAmber(0xB2, 0x6A, 0x00);
const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kPaleCream(0xFF, 0xF8, 0xE7);

// With `filled` false the outlined role is set; with true no role is set and the theme's own push
// button look stays. The caller has to choose an icon colour that suits the look: onPrimary when
// filled, primary when outlined.
QPushButton* drawerButton(const QString& icon, const QString& text, const QColor& iconColor, bool filled) {
  auto* button = new QPushButton(iconFor(icon, 18, iconColor), text);
  button->setMinimumHeight(38);
  button->setCursor(Qt::PointingHandCursor);
  if (!filled) setRole(button, KivoRole::outlinedButton);
  return button;
}

// One list entry: its icon and title laid out in a row, which follows the reading direction (a
// push button's own icon and text-align do not mirror together), unfilled unless `fill` is given
// (the theme fills push buttons with the primary colour).
QPushButton* drawerEntry(const QString& objectName, const QString& icon, const QString& title, const KivoColor& iconColor,
                         const KivoColor& textColor, bool selected = false) {
  auto* entry = new QPushButton;
  entry->setObjectName(objectName);
  entry->setFlat(true);
  entry->setCursor(Qt::PointingHandCursor);
  // The button has no text of its own, since the title sits in a child label, so assistive tools
  // get the title from here.
  entry->setAccessibleName(title);
  setRole(entry, KivoRole::navItem, std::nullopt, {.radius = 12, .padding = QMargins()});
  setSelected(entry, selected);
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(new KivoIconLabel(icon, 20, iconColor));
  auto* label = kivoTextLabel(title, 14, selected ? QFont::Bold : QFont::DemiBold);
  label->setObjectName(QStringLiteral("drawerEntryTitle"));
  setRole(label, KivoRole::tintedText, textColor);
  row->addWidget(label, 1);
  // Lets clicks and hovering on the icon or title go to the button beneath. This has to run after
  // both children were added to the row, because findChildren sees only those already parented to
  // the entry.
  for (QWidget* child : entry->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button works out its size from its own text and icon, both empty here, and takes no
  // account of the layout inside it. Without this minimum the row could be squeezed to less than
  // its content.
  entry->setMinimumHeight(row->sizeHint().height());
  return entry;
}

}  // namespace

// The first matching role wins, so an admin who is also a captain gets the admin title. The plain
// "Dashboard" is left for nobody signed in and for users without any of these roles.
QString customerDashboardTitleFor(const std::optional<AppUser>& user, bool arabic, bool captainApproved) {
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
  if (!user) return pick("Dashboard", "لوحة التحكم");
  if (user->isAdminPortalUser()) return pick("Admin Dashboard", "لوحة تحكم الإدارة 🛡️");
  // The parameter can only add to the live flag: passing false still gives the captain title while
  // CaptainState reports approval. customerDashboardPathFor has the same test, which keeps title
  // and path in step.
  if (user->isCaptain() || captainApproved || CaptainState::instance().isCaptainApproved()) {
    return pick("Captain Dashboard", "لوحة تحكم الكابتن 🚖");
  }
  if (user->isSellerPortalUser()) return pick("Store Dashboard", "لوحة تحكم المتجر 🏬");
  if (user->isDeliveryApproved()) return pick("Delivery Dashboard", "لوحة تحكم التوصيل 🛵");
  if (user->isDeliveryOfficeDriver()) return pick("Delivery Dashboard", "لوحة تحكم التوصيل 🛵");
  return pick("Dashboard", "لوحة التحكم");
}

// Works from the home path the router gives for the user. A result of none means that home is the
// customer area itself, and rebuild() then shows no dashboard entry.
std::optional<QString> customerDashboardPathFor(const std::optional<AppUser>& user, const HomeLocationFor& homeLocationFor,
                                                bool captainApproved) {
  if (!user) return std::nullopt;
  // Without a router callback everyone's home counts as the customer home, so below only admins
  // and captains still get a path.
  const QString home = homeLocationFor ? homeLocationFor(user) : QStringLiteral("/customer/home");
  if (user->isAdminPortalUser()) {
    // An admin is never left without a dashboard: a home of "/customer/home" is replaced by
    // "/admin/home", while another home, such as a more specific admin page, is kept.
    return home == QLatin1String("/customer/home") ? QStringLiteral("/admin/home") : home;
  }
  // Captains get a fixed path whatever home says, because the approval flag may be on while the
  // router still gives this user the customer home.
  if (user->isCaptain() || captainApproved || CaptainState::instance().isCaptainApproved()) {
    return QStringLiteral("/captain/home");
  }
  if (home != QLatin1String("/customer/home")) return home;
  return std::nullopt;
}

CustomerDrawer::CustomerDrawer(CustomerDrawerDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("customerDrawer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("customerDrawerList"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Makes the list host follow the viewport's width, so entries stretch across the drawer and,
  // with the horizontal bar off, only vertical scrolling remains.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll = scroll;
  layout->addWidget(scroll);
  // Queued: a flag often changes inside the click of one of the drawer's own buttons.
  connect(&CaptainState::instance(), &CaptainState::captainApprovedChanged, this, &CustomerDrawer::rebuild,
          Qt::QueuedConnection);
  connect(&RideModeState::instance(), &RideModeState::rideModeChanged, this, &CustomerDrawer::rebuild,
          Qt::QueuedConnection);
  connect(&RideModeState::instance(), &RideModeState::serviceAvailableChanged, this, &CustomerDrawer::rebuild,
          Qt::QueuedConnection);
  // The first build is a direct call, not a queued one, so entryKeys() is already filled when the
  // constructor returns.
  rebuild();
}

// Makes the whole list again instead of patching entries, so the language, user and flags are all
// read afresh. Pointers to entries from an earlier build must not be kept across a call.
void CustomerDrawer::rebuild() {
  m_keys.clear();
  // takeWidget() hands ownership back, so the old list has to be deleted here. deleteLater() puts
  // that off until control is back in the event loop, in case one of its buttons is still handling
  // an event. On the first build there is nothing to take.
  if (QWidget* old = m_scroll->takeWidget()) old->deleteLater();
  m_listHost = new QWidget;
  auto* list = new QVBoxLayout(m_listHost);
  list->setContentsMargins(14, 14, 14, 14);
  list->setSpacing(4);

  const bool arabic = prefersArabic(this);
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
  const std::optional<AppUser> user = m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
  const bool captainApproved = CaptainState::instance().isCaptainApproved();
  const bool admin = user && user->isAdminPortalUser();
  // Admins are not treated as captains even when the flag is on. With nobody signed in the flag
  // alone decides, which affects the mode card and the captain offer, but not the dashboard entry,
  // as that needs a user.
  const bool captain = user ? (!admin && (user->isCaptain() || captainApproved)) : captainApproved;
  const std::optional<QString> dashboardPath = customerDashboardPathFor(user, m_deps.homeLocationFor, captainApproved);
  const bool captainPending = user && !admin && user->isCaptainPending();
  const bool storePending = user && user->isSellerApplicationPending();
  const bool deliveryPending = user && user->isDeliveryApplicationPending();
  // An offer needs three things: no admin, the role not yet held, and no application waiting. With
  // nobody signed in the user tests all come out false, so store and delivery are both offered.
  const bool offerStore = !admin && !(user && user->isSellerActive) && !storePending;
  const bool offerDelivery = !admin && !(user && user->isDeliveryApproved()) && !deliveryPending;
  const bool offerCaptain = !admin && !captain && !captainPending;
  // Both dividers frame the middle group of applications and dashboard, so one condition governs
  // the pair and they are drawn together or not at all.
  const bool dividers = offerStore || offerDelivery || offerCaptain || storePending || deliveryPending ||
                        captainPending || dashboardPath.has_value();

  auto* heading = kivoTextLabel(pick("Menu", "القائمة"), 20, QFont::ExtraBold);
  heading->setObjectName(QStringLiteral("drawerHeading"));
  list->addWidget(heading);
  list->addSpacing(6);
  list->addWidget(buildModeSwitcher());
  list->addSpacing(6);

  addItem(list, QStringLiteral("home"), pick("Home", "الرئيسية"), QStringLiteral("/customer/home"));
  addItem(list, QStringLiteral("shopping_bag"), pick("Cart", "السلة"), QStringLiteral("/customer/cart"));
  addItem(list, QStringLiteral("favorite_border"), pick("Favorites", "المفضلة"), QStringLiteral("/customer/favorite"));
  addItem(list, QStringLiteral("receipt_long"), pick("Orders", "الطلبات"), QStringLiteral("/customer/order"));
  addItem(list, QStringLiteral("account_balance_wallet"), pick("My Wallet", "محفظتي"), QStringLiteral("/customer/wallet"));
  addItem(list, QStringLiteral("card_giftcard"), pick("Rewards", "المكافآت"), QStringLiteral("/customer/rewards"));
  addItem(list, QStringLiteral("support_agent"), pick("Tickets", "التذاكر"), QStringLiteral("/customer/tickets"));
  if (dividers) addDivider(list);

  // The three applications: under review (with its note), or offered, or neither.
  struct Application {
    bool pending;
    bool offered;
    // Becomes the kind in the object name "drawerPending:<kind>" and in the entry key
    // "pending:<kind>", so changing it changes what entryKeys() returns.
    const char* key;
    const char* icon;
    QString pendingTitle;
    QString pendingNote;
    QString offerTitle;
    const char* path;
  };
  // The order of the rows is the order on screen: store, delivery, captain. Each row carries the
  // texts of both states, and the loop below uses one set or neither.
  const Application applications[] = {
      {storePending, offerStore, "store", "storefront",
       pick("Store Request: Under Review", "طلب إنشاء متجر: قيد المراجعة"),
       pick("Your store application is currently under review by admin.",
            "طلبك لإنشاء متجر قيد المراجعة حالياً من قبل الإدارة وسيتم إشعارك فور اتخاذ القرار."),
       pick("Create store", "إنشاء متجر"), "/customer/register-store"},
      {deliveryPending, offerDelivery, "delivery", "delivery_dining",
       pick("Delivery Request: Under Review", "طلب العمل كمندوب: قيد المراجعة"),
       pick("Your delivery application is currently under review by admin.",
            "طلبك للعمل كمندوب قيد المراجعة حالياً من قبل الإدارة وسيتم إشعارك فور اتخاذ القرار."),
       pick("Work delivery", "العمل كمندوب"), "/customer/register-delivery"},
      {captainPending, offerCaptain, "captain", "local_taxi",
       pick("Captain Request: Under Review", "طلب الانضمام ككابتن: قيد المراجعة"),
       pick("Your captain application is currently under review by admin.",
            "طلبك للانضمام ككابتن قيد المراجعة حالياً من قبل الإدارة وسيتم إشعارك فور اتخاذ القرار."),
       pick("Join as Captain", "انضم ككابتن"), "/customer/register-captain"},
  };
  // A pending application takes the place of its offer. For example, a plain customer with a store
  // application under review sees the store note, then the delivery and captain offers.
  for (const Application& application : applications) {
    if (application.pending) {
      addPending(list, QLatin1String(application.key), QLatin1String(application.icon), application.pendingTitle,
                 application.pendingNote);
    } else if (application.offered) {
      addItem(list, QLatin1String(application.icon), application.offerTitle, QLatin1String(application.path));
    }
  }
  if (dashboardPath) {
    // Tests admin before captain, as the title and path functions do, so the icon matches the
    // title. Other roles, such as seller or delivery, share the generic icon.
    const QString icon = admin ? QStringLiteral("admin_panel_settings")
                         : captain ? QStringLiteral("local_taxi")
                                   : QStringLiteral("dashboard");
    addItem(list, icon, customerDashboardTitleFor(user, arabic, captainApproved), *dashboardPath);
  }
  if (dividers) addDivider(list);

  addItem(list, QStringLiteral("person"), pick("Profile", "الملف الشخصي"), QStringLiteral("/customer/profile"));
  addItem(list, QStringLiteral("settings"), pick("Settings", "الإعدادات"), QStringLiteral("/customer/settings"));
  addItem(list, QStringLiteral("info"), pick("About us", "من نحن"), QStringLiteral("/about-us"));
  addItem(list, QStringLiteral("mail"), pick("Contact us", "تواصل معنا"), QStringLiteral("/contact-us"));
  addItem(list, QStringLiteral("business"), pick("Developer Company ", "الشركة المطورة "), QStringLiteral("/company"));

  const KivoTheme theme = themeFor(this);
  if (user) {
    auto* logout = drawerEntry(QStringLiteral("drawerLogout"), QStringLiteral("logout"), pick("Logout", "تسجيل الخروج"),
                               KivoColor::error(), KivoColor::onSurface());
    // The returned task is dropped on purpose of the click handler: a QCoro task starts at once
    // and runs on without its handle.
    connect(logout, &QPushButton::clicked, this, [this] { this->logout(); });
    list->addWidget(logout);
    m_keys.append(QStringLiteral("logout"));
  } else {
    auto* login = drawerEntry(QStringLiteral("drawerLogin"), QStringLiteral("login"), pick("Login", "تسجيل الدخول"),
                              KivoColor::onSurface(), KivoColor::onSurface());
    connect(login, &QPushButton::clicked, this, [this] {
      if (m_deps.closeDrawer) m_deps.closeDrawer();
      if (m_deps.navigate) m_deps.navigate(QStringLiteral("/login"));
    });
    list->addWidget(login);
    m_keys.append(QStringLiteral("login"));
  }
  // Takes up the spare height, so that in a tall window the entries stay packed at the top instead
  // of spreading out.
  list->addStretch();
  // The host goes into the scroll area only once its layout is complete, as QScrollArea expects.
  // From here the scroll area owns it, until the next rebuild takes it out.
  m_scroll->setWidget(m_listHost);
}

void CustomerDrawer::go(const QString& target) {
  if (m_deps.closeDrawer) m_deps.closeDrawer();
  if (m_deps.navigate) m_deps.navigate(target);
}

// Adds one navigation entry and records its target as the key. The target also forms the object
// name, for example "drawerItem:/customer/cart".
void CustomerDrawer::addItem(QVBoxLayout* list, const QString& icon, const QString& title, const QString& target) {
  const KivoTheme theme = themeFor(this);
  const QString& path = m_deps.currentPath;
  // The added slash makes the prefix end at a whole path segment. "/customer/order/42" selects the
  // entry for "/customer/order", while "/customer/orders" does not, although it begins with the
  // same letters.
  const bool selected = path == target || path.startsWith(target + QLatin1Char('/'));
  const KivoColor color = selected ? KivoColor::primary() : KivoColor::onSurface();
  auto* item = drawerEntry(QStringLiteral("drawerItem:") + target, icon, title, color, color, selected);
  item->setProperty("selected", selected);
  // The target is captured by value, because the reference passed in may be gone long before the
  // click.
  connect(item, &QPushButton::clicked, this, [this, target] { go(target); });
  list->addWidget(item);
  m_keys.append(target);
}

// Shows an application under review. Unlike the entries of addItem(), a click neither navigates
// nor closes the drawer; it only shows the note in a snack bar.
void CustomerDrawer::addPending(QVBoxLayout* list, const QString& kind, const QString& icon, const QString& title,
                                const QString& message) {
  const bool arabic = prefersArabic(this);
  auto* item = new QPushButton;
  item->setObjectName(QStringLiteral("drawerPending:") + kind);
  item->setFlat(true);
  item->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(item);
  row->setContentsMargins(12, 8, 12, 8);
  row->addWidget(new KivoIconLabel(icon, 20, kDarkAmber));
  auto* titleLabel = kivoTextLabel(title, 13, QFont::DemiBold);
  // Passes clicks on the title through to the button, so the whole row opens the note; the badge
  // below gets the same setting.
  titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(titleLabel, 1);
  auto* badge = new QLabel(arabic ? QStringLiteral("قيد المراجعة") : QStringLiteral("In Review"));
  badge->setObjectName(QStringLiteral("inReviewBadge"));
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  setLook(badge, {.role = KivoRole::tintedBox,
                  .tint = KivoColor::fixed(kAmber).at(0.12),
                  .ink = KivoColor::fixed(kDarkAmber),
                  .side = KivoColor::fixed(kAmber).at(0.6),
                  .shape = {.radius = 8, .padding = QMargins(6, 2, 6, 2), .pixelSize = 11}});
  row->addWidget(badge);
  item->setMinimumHeight(row->sizeHint().height());
  connect(item, &QPushButton::clicked, this, [this, message] {
    // Dismisses the bar already showing first, so repeated clicks replace the note instead of
    // piling up bars.
    if (KivoSnackBar* showing = KivoSnackBar::current(this)) showing->dismiss();
    new KivoSnackBar(window(), QStringLiteral("ⓘ  ") + message, KivoSnackBar::Style{kDarkAmber, std::nullopt},
                     std::nullopt, {}, std::chrono::seconds(4), TimeSource::system());
  });
  list->addWidget(item);
  m_keys.append(QStringLiteral("pending:") + kind);
}

void CustomerDrawer::addDivider(QVBoxLayout* list) {
  auto* line = new QFrame;
  line->setObjectName(QStringLiteral("drawerDivider"));
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider, KivoColor::border());
  list->addWidget(line);
  m_keys.append(QStringLiteral("divider"));
}

// Builds the card for one of three states: rides paused, ride mode, or store mode. Pausing is
// tested first, so the card shows the pause even while ride mode is on. The card is made anew with
// each rebuild(), which is how it follows the flags.
QWidget* CustomerDrawer::buildModeSwitcher() {
  const KivoTheme theme = themeFor(this);
  const bool arabic = prefersArabic(this);
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
  const std::optional<AppUser> user = m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
  const bool captainApproved = CaptainState::instance().isCaptainApproved();
  const bool admin = user && user->isAdminPortalUser();
  const bool captain = user ? (!admin && (user->isCaptain() || captainApproved)) : captainApproved;
  const bool available = RideModeState::isServiceAvailable();
  const bool rideMode = RideModeState::isRideMode();

  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("modeSwitcher"));
  KivoColor tint;
  QString icon;
  KivoColor iconColor = KivoColor::primary();
  if (!available) {
    tint = KivoColor::fixed(kAmber).at(0.12);
    icon = QStringLiteral("pause");
    iconColor = KivoColor::fixed(kDarkAmber);
  } else if (rideMode) {
    tint = KivoColor::primary().at(0.10);
    icon = QStringLiteral("local_taxi");
  } else {
    tint = KivoColor::byBrightness(KivoColor::fixed(kPaleCream), KivoColor::fixed(kPaleCream).at(0.10));
    icon = QStringLiteral("storefront");
  }
  setLook(card, {.role = KivoRole::tintedBox, .tint = tint, .side = KivoColor::border(), .shape = {.radius = 16}});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  auto* round = new KivoIconLabel(icon, 22, iconColor);
  round->setFixedSize(40, 40);
  round->setAlignment(Qt::AlignCenter);
  // A radius of 20 is half the fixed 40 by 40 size, which turns the box behind the icon into a
  // circle.
  setRole(round, KivoRole::tintedBox, iconColor.at(0.15), KivoShape{.radius = 20});
  top->addWidget(round, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = nullptr;
  QLabel* subtitle = nullptr;
  if (available) {
    title = kivoTextLabel(rideMode ? pick("Brevant Rides Mode", "وضع مشاوير بريفانت") : pick("Shopping Store Mode", "وضع متجر التسوق"),
                       14, QFont::Bold);
    subtitle = kivoTextLabel(rideMode ? pick("Ride hailing & instant freight", "تطبيق المشاوير والتوصيل والشحن")
                                   : pick("Restaurants, grocery & products", "المطاعم، البقالة، والمنتجات"),
                          12, QFont::Normal);
    texts->addWidget(title);
  } else {
    auto* titleRow = new QHBoxLayout;
    title = kivoTextLabel(pick("Brevant Rides", "مشاوير بريفانت"), 14, QFont::Bold);
    titleRow->addWidget(title);
    auto* paused = new QLabel(pick("Paused", "متوقفة مؤقتاً"));
    paused->setObjectName(QStringLiteral("pausedPill"));
    setLook(paused, {.role = KivoRole::tintedBox,
                     .tint = KivoColor::fixed(kAmber),
                     .ink = KivoColor::fixed(Qt::white),
                     .shape = {.radius = 8, .padding = QMargins(6, 1, 6, 1), .pixelSize = 11}});
    titleRow->addWidget(paused);
    titleRow->addStretch();
    texts->addLayout(titleRow);
    subtitle = kivoTextLabel(captain ? pick("Service is paused, captain screens remain accessible",
                                         "الخدمة متوقفة حالياً، وشاشات الكابتن متاحة دائماً")
                                  : pick("Rides service is temporarily paused for maintenance",
                                         "خدمة المشاوير متوقفة مؤقتاً للصيانة"),
                          12, QFont::Normal);
  }
  title->setObjectName(QStringLiteral("modeTitle"));
  subtitle->setObjectName(QStringLiteral("modeSubtitle"));
  setRole(subtitle, KivoRole::mutedText);
  texts->addWidget(subtitle);
  top->addLayout(texts, 1);
  column->addLayout(top);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // A guarded pointer, because closing the drawer may destroy it before the rest of a click
  // handler has run.
  QPointer<CustomerDrawer> self(this);
  // Wraps a button's action so that the drawer closes first and the action follows only if the
  // drawer still exists. The action receives the drawer as a parameter and so needs no captured
  // `this`.
  const auto closeThen = [self](std::function<void(CustomerDrawer*)> action) {
    return [self, action] {
      if (!self) return;
      // Works on a copy, so the closeDrawer callback stays alive while it runs even if it destroys
      // the drawer and its m_deps.
      CustomerDrawerDeps deps = self->m_deps;
      if (deps.closeDrawer) deps.closeDrawer();
      if (self) action(self);
    };
  };
  // While the service runs, the toggle button is always there, joined by the admin or the captain
  // button but not both. While it is paused, captains keep their portal, and the store button
  // appears only to leave a ride mode that is still on.
  if (available) {
    auto* main = drawerButton(rideMode ? QStringLiteral("storefront") : QStringLiteral("directions_car"),
                              rideMode ? pick("Switch to Store 🛍️", "التبديل للمتجر 🛍️") : pick("Switch to Rides 🚖", "مشاوير بريفانت 🚖"),
                              theme.scheme.onPrimary, true);
    main->setObjectName(QStringLiteral("modeMainButton"));
    connect(main, &QPushButton::clicked, this, closeThen([](CustomerDrawer* d) { RideModeState::toggle(d->m_deps.navigator); }));
    buttons->addWidget(main, 1);
    if (admin) {
      auto* panel = drawerButton(QStringLiteral("admin_panel_settings"), pick("Admin Panel", "لوحة الإدارة 🛡️"),
                                 theme.scheme.primary, false);
      panel->setObjectName(QStringLiteral("modeAdminButton"));
      connect(panel, &QPushButton::clicked, this, closeThen([](CustomerDrawer* d) { d->m_deps.navigate(QStringLiteral("/admin/home")); }));
      buttons->addWidget(panel);
    } else if (captain) {
      auto* dash = drawerButton(QStringLiteral("local_taxi"), pick("Captain Dashboard", "لوحة الكابتن 🚖"),
                                theme.scheme.primary, false);
      dash->setObjectName(QStringLiteral("modeCaptainButton"));
      connect(dash, &QPushButton::clicked, this, closeThen([](CustomerDrawer* d) { d->m_deps.navigate(QStringLiteral("/captain/home")); }));
      buttons->addWidget(dash);
    }
  } else {
    if (captain) {
      auto* portal = drawerButton(QStringLiteral("local_taxi"), pick("Captain Portal 🚖", "بوابة الكابتن 🚖"),
                                  theme.scheme.onPrimary, true);
      portal->setObjectName(QStringLiteral("modeCaptainPortalButton"));
      connect(portal, &QPushButton::clicked, this, closeThen([](CustomerDrawer* d) { d->m_deps.navigate(QStringLiteral("/captain/home")); }));
      buttons->addWidget(portal, 1);
    }
    if (rideMode) {
      auto* store = drawerButton(QStringLiteral("storefront"), pick("Store", "المتجر"), theme.scheme.primary, false);
      store->setObjectName(QStringLiteral("modeStoreButton"));
      // Switches ride mode off outright instead of toggling, as the only way out of it while the
      // service is paused.
      connect(store, &QPushButton::clicked, this, closeThen([](CustomerDrawer* d) { RideModeState::disableRideMode(d->m_deps.navigator); }));
      buttons->addWidget(store, 1);
    }
  }
  // The row stays empty when the service is paused, the user is no captain and ride mode is off.
  // It has no parent until addLayout(), so an unused one must be deleted here.
  if (buttons->count() > 0) {
    column->addLayout(buttons);
  } else {
    delete buttons;
  }
  return card;
}

// Runs across a suspension during which the drawer may be destroyed. Everything needed afterwards
// is therefore copied into locals first, and m_deps is not touched after the drawer was closed.
QCoro::Task<void> CustomerDrawer::logout() {
  QPointer<CustomerDrawer> self(this);
  const std::function<void(QString)> navigate = m_deps.navigate;
  AuthController* auth = m_deps.auth;
  if (m_deps.closeDrawer) m_deps.closeDrawer();
  // Without a controller there is no session to end, so the drawer just closes, with no signal and
  // no navigation.
  if (!auth) co_return;
  try {
    co_await auth->logout();
  } catch (...) {
    // The user is cleared all the same; only a network failure (kept as the controller's error)
    // still leads to the sign-in page.
    co_return;
  }
  // The signal needs a living drawer, but the navigation below does not: it uses the copied
  // callback and still leads to the sign-in page when the drawer is gone.
  if (self) emit self->loggedOut();
  if (navigate) navigate(QStringLiteral("/login"));
}

}  // namespace kivo
