/*
 * Draws a seller's home page: account banners, the store switch, the day's figures, the latest
 * orders and quick actions. refresh() fetches the dashboard figures and the profile side by side,
 * stores both as one payload and moves m_phase, and render() then builds the body for that phase.
 * Opening or closing the store goes through toggleStore(), which shows the requested state at once
 * and reloads on success. The layout depends on the container's width, so buildLoaded() notes
 * which arrangement it built and resizeEvent() renders again when another is due. What the user
 * may do comes from the permission rules at the top.
 */
#include "features/dashboard/presentation/screens/seller/home/seller_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_dashboard_repository.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/seller_store_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace seller {

// An owner gets products, inventory and top-up without a grant. Switching the store and reviewing
// orders rest on canAccessSellerSection() alone, for owners as well. Without a user, a
// default-built set is returned.
SellerHomePermissions sellerHomePermissions(const std::optional<AppUser>& user) {
  if (!user) return {};
  const bool owner = user->isSellerOwner();
  const auto may = [&user](const char* key) { return user->canAccessSellerSection(QString::fromLatin1(key)); };
  return SellerHomePermissions{
      .switchStore = may("can_open_close"),
      .manageProducts = owner || may("can_products"),
      .reviewOrders = may("can_orders"),
      .inventoryAlerts = owner || may("can_inventory"),
      .topUp = owner || may("can_finance"),
  };
}

// Decides the flag that refresh() hands to fetchDashboard(): true for an owner or a user with
// access to orders, false when nobody is signed in.
bool sellerHomeRecounts(const std::optional<AppUser>& user) {
  return user && (user->isSellerOwner() || user->canAccessSellerSection(QStringLiteral("can_orders")));
}

// Gives a text only for a store billed by monthly invoice that may not operate. A known reason
// code comes first, as its text exists in both languages; next comes the reason sent with the
// billing data, shown untranslated; a general sentence is the last resort, also when that reason
// is just spaces.
std::optional<QString> sellerHomeLockText(const SellerBillingSettings& billing, bool arabic) {
  if (billing.mode != QLatin1String("monthly_invoice") || billing.canOperate) return std::nullopt;
  if (billing.blockedReasonCode.value_or(QString()) == QLatin1String("monthly_invoice_unpaid")) {
    return arabic ? QStringLiteral("المتجر موقوف حتى سداد آخر فاتورة شهرية.")
                  : QStringLiteral("Store is locked until the latest monthly invoice is paid.");
  }
  const QString reason = billing.blockedReason.value_or(QString()).trimmed();
  if (!reason.isEmpty()) return reason;
  return arabic ? QStringLiteral("المتجر موقوف حتى سداد المستحقات.")
                : QStringLiteral("Store is locked until outstanding dues are settled.");
}

// Tells by how much the balance lies below the lowest one allowed. A balance of -150 with a limit
// of -100 gives -100 - (-150) = 50, and a balance exactly at the limit gives none. Monthly invoice
// accounts are left out, and sellerHomeLockText() covers those alone, so the two banners don't
// appear together.
std::optional<double> sellerHomeWalletOver(const SellerMeProfilePayload& profile) {
  if (profile.billing.mode == QLatin1String("monthly_invoice")) return std::nullopt;
  if (!(profile.walletBalance < profile.minAllowedBalance)) return std::nullopt;
  return std::max(0.0, profile.minAllowedBalance - profile.walletBalance);
}

// One decimal throughout, so 4 shows as "4.0" and 4.26 as "4.3".
QString sellerHomeRatingText(double rating) { return QString::number(rating, 'f', 1); }

}  // namespace seller

namespace {

// Compared with the width of the adaptive row itself, whereas the two limits below are compared
// with the width of the page container.
constexpr int kHomeRowFromWidth = 560;
constexpr int kHomeGridFromWidth = 920;
constexpr int kHomeThreeColumnsFromWidth = 1100;

// Icon and texts beside the action from 560 of width; the action under them below that.
class SellerHomeAdaptiveRow final : public QWidget {
public:
  // Takes over lead and action, which the callers create without a parent. The action may be null,
  // as for a user who may not top up; the lead then has the row to itself.
  SellerHomeAdaptiveRow(QWidget* lead, QWidget* action, QWidget* parent) : QWidget(parent), m_action(action) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    lead->setParent(this);
    m_layout->addWidget(lead, 1);
    if (action) {
      action->setParent(this);
      m_layout->addWidget(action, 0, Qt::AlignVCenter);
    }
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool row = width() >= kHomeRowFromWidth;
    const QBoxLayout::Direction direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Most resizes don't cross the limit, and leaving here spares them a new layout pass.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // The alignment has to change with the direction. In a column, vertical centring says nothing
    // about the width, and the button would stretch across it; leading alignment keeps it at its
    // own width on the side where reading starts.
    if (m_action) m_layout->setAlignment(m_action, row ? Qt::AlignVCenter : Qt::AlignLeading);
  }

private:
  QBoxLayout* m_layout;
  QWidget* m_action;
};

QLabel* homeLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new QLabel(text, parent);
  // Labels wrap unless told otherwise, so callers that need a single line, such as order ids,
  // switch it off.
  label->setWordWrap(true);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  return label;
}

}  // namespace

// Builds the frame and a first body without asking for data; the first showEvent() does that. The
// container must be known before buildPage(), which puts the frame around it.
SellerHomeScreen::SellerHomeScreen(SellerHomeScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerHomeScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  render();
}

SellerHomeScreen::~SellerHomeScreen() = default;

bool SellerHomeScreen::arabic() const { return prefersArabic(this); }

QString SellerHomeScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The state asked for by the user wins over the loaded one, even after a reload. With neither at
// hand the store counts as closed.
bool SellerHomeScreen::storeShownOpen() const {
  if (m_storeOverride) return *m_storeOverride;
  return m_payload && m_payload->stats.storeOpen;
}

// Wraps the page frame around the existing container. Title and subtitle are fixed at this point,
// so changeEvent() calls this again when the language changes.
void SellerHomeScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Seller dashboard", "لوحة تحكم البائع");
  options.subtitle = text("Track your store performance at a glance.", "تابع أداء متجرك بسرعة.");
  options.maxWidth = 1160;
  // The page keeps the callback, which therefore checks that the screen still exists.
  QPointer<SellerHomeScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

void SellerHomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loads on the first show alone; coming back to the screen keeps what is there.
  if (m_started) return;
  m_started = true;
  runDetached(refresh());
}

void SellerHomeScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame depends on the language alone, while the body is rendered on any locale change.
    if (arabic() != m_frameArabic) buildPage();
    render();
  }
}

// resizeEvent() and the builders must measure the same width, or the arrangement noted would not
// match the one checked. The container counts, as the page can be narrower than the screen; the
// screen's own width is the fallback.
int SellerHomeScreen::availableWidth() const { return m_container ? m_container->width() : width(); }

void SellerHomeScreen::resizeEvent(QResizeEvent* event) {
  // The other phases don't depend on the width, so nothing needs to be rebuilt for them.
  QWidget::resizeEvent(event);
  // The latest orders change their layout at 920 and 1100 of width.
  if (m_phase != Phase::loaded) return;
  const int width = availableWidth();
  const bool wide = width >= kHomeGridFromWidth;
  const bool three = width >= kHomeThreeColumnsFromWidth;
  // Packs the three layout choices into one number: 1 for the wide grid, 2 for three columns, 4
  // for a desktop viewport. A width of 1000 outside the desktop viewport gives 1, and 1120 within
  // it gives 7. buildLoaded() uses the same sum; if the two differed, resizing would rebuild for
  // nothing or miss a change.
  const int key = (wide ? 1 : 0) + (three ? 2 : 0) + (isSellerDesktopViewport(this) ? 4 : 0);
  if (key == m_builtWide) return;
  QPointer<SellerHomeScreen> self(this);
  // Rebuilding waits until the resize has been dealt with, so widgets are not replaced in the
  // middle of it. render() then measures the width afresh.
  QTimer::singleShot(0, this, [self] {
    if (self) self->render();
  });
}

// Clears the page to its loading state and fetches everything again. Calls may overlap: each takes
// a number, and only the newest may store its result. Unlike a plain update, the former figures
// are dropped at once and not shown during the load.
QCoro::Task<void> SellerHomeScreen::refresh() {
  KivoHttpClient* http = m_deps.http;
  const int number = ++m_loadNumber;
  m_phase = Phase::loading;
  m_payload.reset();
  m_error.clear();
  render();
  if (!http) co_return;
  QPointer<SellerHomeScreen> guard(this);
  // The user is asked for before the requests go out, since the rights decide whether the
  // dashboard call is made with the recount flag.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  const bool recount = sellerHomeRecounts(user);
  // Held by this coroutine, so both repositories live until their requests are over, even if the
  // screen does not.
  auto dashboard = std::make_shared<SellerDashboardRepository>(*http);
  auto profiles = std::make_shared<SellerProfileRepository>(*http);
  // Both requests start before either is awaited.
  QCoro::Task<SellerDashboardStats> statsTask = dashboard->fetchDashboard(recount);
  QCoro::Task<SellerMeProfilePayload> profileTask = profiles->fetchMeProfile();
  std::optional<SellerDashboardStats> stats;
  std::optional<SellerMeProfilePayload> profile;
  std::exception_ptr failure;
  try {
    SellerDashboardStats read = co_await std::move(statsTask);
    stats = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // Awaited even when the first request has failed, so that neither task is left running behind
  // this coroutine.
  try {
    SellerMeProfilePayload read = co_await std::move(profileTask);
    profile = std::move(read);
  } catch (...) {
    // With two failures the first one is kept, and that is the one reported.
    if (!failure) failure = std::current_exception();
  }
  // Checked once both are done. If a second refresh starts while number 1 is waiting, m_loadNumber
  // becomes 2, and the first returns here without touching the state of the newer one.
  if (!guard || number != m_loadNumber) co_return;
  // The page needs figures and profile together, so one without the other counts as a failure.
  // Payload and phase are set side by side, which buildLoaded() depends on.
  if (stats && profile) {
    m_payload = Payload{std::move(*stats), std::move(*profile)};
    m_phase = Phase::loaded;
  } else {
    m_phase = Phase::failed;
    m_error = failure ? formatSellerError(failure, arabic()) : text("Could not load seller dashboard.", "تعذر تحميل لوحة البائع.");
  }
  render();
}

// Asks the server to open or close the store. A second call while one is running is ignored. On
// success the whole page reloads; on failure the card returns to the loaded state and a snack bar
// tells why.
QCoro::Task<void> SellerHomeScreen::toggleStore(bool open) {
  KivoHttpClient* http = m_deps.http;
  if (m_switching || !http) co_return;
  m_switching = true;
  // Set before the request, so the card shows the requested state straight away, with a spinner in
  // its button.
  m_storeOverride = open;
  render();
  QPointer<SellerHomeScreen> guard(this);
  auto store = std::make_shared<SellerStoreRepository>(*http);
  std::exception_ptr failure;
  try {
    co_await store->setStoreOpen(open);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (!failure) {
    // The override stays: the card keeps the requested state whatever the reload says.
    co_await refresh();
    if (!guard) co_return;
  } else {
    // Dropping the override makes storeShownOpen() fall back on the loaded figures.
    m_storeOverride.reset();
    showPlainSnackBar(this, formatSellerError(failure, arabic()), std::chrono::seconds(3),
                      m_deps.time ? *m_deps.time : TimeSource::system());
  }
  // Cleared after the reload too, so the button stays locked for the whole change. The render that
  // follows takes the spinner away.
  m_switching = false;
  render();
}

void SellerHomeScreen::open(const QString& location) {
  // Without a navigator around this widget, a tap does nothing.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(location);
}

// Replaces the whole body with one built for the current phase. It must follow any change to the
// phase, the payload, the store override or m_switching.
void SellerHomeScreen::render() {
  if (!m_bodyLayout) return;
  swapSellerScreenBody(m_bodyLayout, m_body, buildBody());
  emit rebuilt();
}

QWidget* SellerHomeScreen::buildBody() {
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerHomeBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_phase == Phase::loading) {
    addSellerEmptyState(column, body, QStringLiteral("sellerHomeLoading"), text("Loading", "جارٍ التحميل"),
                        text("Loading seller dashboard…", "جارٍ تحميل لوحة البائع…"));
  } else if (m_phase == Phase::failed) {
    DashboardEmptyState::Options options;
    options.title = text("Failed", "فشل");
    options.message = m_error;
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("sellerHomeRetry"));
    // refresh() renders at once and replaces the body that holds this button, so it runs after the
    // click has been handled.
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(refresh()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerHomeFailed"));
    column->addWidget(state);
  } else {
    column->addWidget(buildLoaded(body));
  }
  column->addStretch(1);
  return body;
}

// Stacks the parts of the loaded page from top to bottom. Orders and actions stand side by side
// from 920 of width and one below the other under that.
QWidget* SellerHomeScreen::buildLoaded(QWidget* parent) {
  const bool ar = arabic();
  // Read without a check: refresh() enters the loaded phase only together with a payload, and
  // leaves that phase before it renders without one.
  const Payload& data = *m_payload;
  const SellerHomePermissions can = sellerHomePermissions(m_deps.currentUser ? m_deps.currentUser() : std::nullopt);
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (const std::optional<QString> lock = sellerHomeLockText(data.profile.billing, ar)) {
    column->addWidget(buildLockBanner(*lock, view));
  }
  if (const std::optional<double> over = sellerHomeWalletOver(data.profile)) {
    column->addWidget(buildWalletBanner(*over, can.topUp, view));
  }
  column->addWidget(buildStoreCard(view));
  auto* figures = new DashboardStatsRow(
      {DashboardStatItem{text("Today orders", "طلبات اليوم"), QString::number(data.stats.ordersToday), QStringLiteral("receipt_long")},
       DashboardStatItem{text("Today revenue", "إيراد اليوم"), sellerMoneyRun(data.stats.revenueToday, ar),
                         QStringLiteral("payments")},
       DashboardStatItem{text("Low stock", "مخزون منخفض"), QString::number(data.stats.lowStockCount), QStringLiteral("warning")},
       DashboardStatItem{text("Rating", "التقييم"), sellerHomeRatingText(data.stats.rating), QStringLiteral("star_outline")}},
      view);
  figures->setObjectName(QStringLiteral("sellerHomeFigures"));
  column->addWidget(figures);

  const int width = availableWidth();
  const bool wide = width >= kHomeGridFromWidth;
  const bool desktop = isSellerDesktopViewport(this);
  // Notes the arrangement being built, by the same sum as in resizeEvent(), so that a later resize
  // can tell whether it still fits.
  m_builtWide = (wide ? 1 : 0) + (width >= kHomeThreeColumnsFromWidth ? 2 : 0) + (desktop ? 4 : 0);
  QWidget* orders = buildLatestOrders(wide, view);
  QWidget* actions = buildQuickActions(can, view);
  if (wide) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(orders, 1, Qt::AlignTop);
    // buildQuickActions() works out its columns from these same two widths, so both places must
    // change together.
    actions->setFixedWidth(desktop ? 420 : 380);
    row->addWidget(actions, 0, Qt::AlignTop);
    column->addLayout(row);
  } else {
    column->addWidget(orders);
    column->addWidget(actions);
  }
  return view;
}

QWidget* SellerHomeScreen::buildLockBanner(const QString& line, QWidget* parent) {
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("sellerHomeLockBanner"));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = KivoColor::error().at(0.12), .side = KivoColor::error().at(0.5),
                   .shape = KivoShape{.radius = 18}});
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  row->addWidget(new KivoIconLabel(QStringLiteral("lock"), 24, KivoColor::error(), banner), 0, Qt::AlignTop);
  auto* label = homeLabel(line, KivoRole::errorText, banner, 800);
  label->setObjectName(QStringLiteral("sellerHomeLockText"));
  row->addWidget(label, 1);
  return banner;
}

// Says how far the balance is past the limit and offers the way to the finance page. A user
// without the right to top up sees the text without the button.
QWidget* SellerHomeScreen::buildWalletBanner(double over, bool mayTopUp, QWidget* parent) {
  const bool ar = arabic();
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("sellerHomeWalletBanner"));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = KivoColor::error().at(0.12), .side = KivoColor::error().at(0.5),
                   .shape = KivoShape{.radius = 18}});
  auto* outer = new QVBoxLayout(banner);
  outer->setContentsMargins(16, 14, 16, 14);
  // Made without a parent on purpose: SellerHomeAdaptiveRow adopts it below.
  auto* lead = new QWidget;
  auto* leadRow = new QHBoxLayout(lead);
  leadRow->setContentsMargins(0, 0, 0, 0);
  leadRow->setSpacing(12);
  leadRow->addWidget(new KivoIconLabel(QStringLiteral("warning"), 24, KivoColor::error(), lead), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = homeLabel(text("Top up required to reactivate", "لازم تشحن لإعادة التشغيل"), KivoRole::errorText, lead, 900);
  title->setObjectName(QStringLiteral("sellerHomeWalletTitle"));
  texts->addWidget(title);
  const QString amount = sellerMoneyRun(over, ar);
  auto* line = homeLabel(ar ? QStringLiteral("رصيدك تعدى الحد المسموح بمقدار ") + amount +
                                  QStringLiteral(". اشحن الآن لإعادة تشغيل المتجر واستقبال الطلبات من جديد.")
                            : QStringLiteral("Your balance is over the allowed limit by ") + amount +
                                  QStringLiteral(". Top up now to reactivate the store and receive orders again."),
                         KivoRole::bodyText, lead);
  line->setObjectName(QStringLiteral("sellerHomeWalletText"));
  texts->addWidget(line);
  leadRow->addLayout(texts, 1);
  // Left null when topping up is not allowed, which the adaptive row accepts.
  QPushButton* topUp = nullptr;
  if (mayTopUp) {
    topUp = new QPushButton(iconFor(QStringLiteral("credit_card"), 18, KivoColor::onError()), text("Top up", "شحن"));
    topUp->setObjectName(QStringLiteral("sellerHomeTopUp"));
    setRole(topUp, KivoRole::filledButton, KivoColor::error());
    connect(topUp, &QPushButton::clicked, this, [this] { open(QStringLiteral("/seller/finance")); });
  }
  outer->addWidget(new SellerHomeAdaptiveRow(lead, topUp, banner));
  return banner;
}

// Shows whether the store is open, with the button that changes it. The state comes from
// storeShownOpen(), so a requested change shows before the server has confirmed it.
QWidget* SellerHomeScreen::buildStoreCard(QWidget* parent) {
  const bool open = storeShownOpen();
  const bool may = sellerHomePermissions(m_deps.currentUser ? m_deps.currentUser() : std::nullopt).switchStore;
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerHomeStoreCard"), column, 22);
  auto* lead = new QWidget;
  auto* leadRow = new QHBoxLayout(lead);
  leadRow->setContentsMargins(0, 0, 0, 0);
  leadRow->setSpacing(12);
  leadRow->addWidget(sellerTintedIcon(open ? QStringLiteral("storefront") : QStringLiteral("store"),
                                      open ? KivoColor::primary() : KivoColor::error(), 48, lead),
                     0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = homeLabel(open ? text("Store is open", "المتجر مفتوح") : text("Store is closed", "المتجر مغلق"), KivoRole::strongText,
                          lead, 900);
  title->setObjectName(QStringLiteral("sellerHomeStoreTitle"));
  texts->addWidget(title);
  texts->addWidget(homeLabel(text("Toggle availability to control what customers see now.", "بدّل التوفر للتحكم فيما يراه العملاء الآن."),
                             KivoRole::mutedText, lead));
  leadRow->addLayout(texts, 1);

  // The colour stands for what the click would do, not for the present state: closing an open
  // store takes the error colour, opening a closed one the primary colour.
  const KivoColor fill = open ? KivoColor::error() : KivoColor::primary();
  const KivoColor ink = open ? KivoColor::onError() : KivoColor::onPrimaryFill();
  auto* button = new QPushButton;
  button->setObjectName(QStringLiteral("sellerHomeStoreSwitch"));
  // A lower limit on the size, which also holds while the button carries a spinner and no text.
  button->setMinimumSize(148, 42);
  setRole(button, KivoRole::filledButton, fill);
  if (m_switching) {
    // The cast is not checked at run time, so showSellerButtonSpinner() has to return a
    // KivoSpinner.
    m_switchSpinner = static_cast<KivoSpinner*>(showSellerButtonSpinner(button, ink));
  } else {
    button->setText(open ? text("Close store", "إغلاق المتجر") : text("Open store", "فتح المتجر"));
    button->setIcon(iconFor(open ? QStringLiteral("visibility_off") : QStringLiteral("storefront"), 18, ink));
  }
  // Without the right to switch the store, the button stays visible but disabled.
  button->setEnabled(may && !m_switching);
  // Captures the state this card was drawn with, so a click asks for the opposite of what the user
  // saw. The call is deferred because toggleStore() renders at once and replaces this button.
  connect(button, &QPushButton::clicked, this, [this, open] {
    QTimer::singleShot(0, this, [this, open] { runDetached(toggleStore(!open)); });
  });
  m_switch = button;
  column->addWidget(new SellerHomeAdaptiveRow(lead, button, card));
  return card;
}

// Lays out the latest orders as tiles that open the order's page. The wide form is a grid of two
// or three columns with tiles of one height; the narrow form is a single column.
QWidget* SellerHomeScreen::buildLatestOrders(bool wide, QWidget* parent) {
  const bool ar = arabic();
  const std::vector<SellerLatestOrder>& orders = m_payload->stats.latestOrders;
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerHomeLatestOrders"), column, 22);
  auto* head = new QHBoxLayout;
  head->addWidget(homeLabel(text("Latest orders", "آخر الطلبات"), KivoRole::strongText, card, 900), 1);
  auto* count = homeLabel(text("Total", "الإجمالي") + QStringLiteral(": ") + QString::number(orders.size()), KivoRole::mutedText, card, 700);
  count->setObjectName(QStringLiteral("sellerHomeLatestCount"));
  count->setWordWrap(false);
  head->addWidget(count);
  column->addLayout(head);
  if (orders.empty()) {
    column->addWidget(sellerSectionEmptyMessage(text("No results.", "لا توجد نتائج."), 40, card));
    return card;
  }
  // Matters for the wide form alone: two columns from 920 to 1099 of width, three from 1100.
  const int columns = availableWidth() >= kHomeThreeColumnsFromWidth ? 3 : 2;
  auto* grid = new QGridLayout;
  grid->setSpacing(wide ? 12 : 10);
  int index = 0;
  for (const SellerLatestOrder& order : orders) {
    // Copied, as the order itself belongs to the payload, which a refresh discards while the tile
    // may still be there.
    const QString id = order.id;
    auto* tile = new SellerTapCard([this, id] { open(QStringLiteral("/seller/orders/") + id); }, card);
    tile->setObjectName(QStringLiteral("sellerHomeOrder_") + id);
    auto* tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(12, 10, 12, 10);
    tileColumn->setSpacing(6);
    auto* top = new QHBoxLayout;
    auto* idLabel = homeLabel(id, KivoRole::strongText, tile, 900);
    idLabel->setObjectName(QStringLiteral("sellerHomeOrderId"));
    idLabel->setWordWrap(false);
    followReadingDirection(idLabel);
    top->addWidget(idLabel, 1);
    top->addWidget(sellerOrderStatusPill(order.status, sellerOrderDisplayStatusText(order.status, ar, order.fulfillmentType), tile));
    tileColumn->addLayout(top);
    auto* customer = new QHBoxLayout;
    customer->setSpacing(6);
    // The person icon is left out of the wide form's tiles, which leaves the name more of the
    // narrower tile.
    if (!wide) customer->addWidget(new KivoIconLabel(QStringLiteral("person"), 16, KivoColor::mutedText(), tile));
    auto* name = homeLabel(inReadingDirection(this, order.customerName), KivoRole::bodyText, tile);
    name->setWordWrap(false);
    customer->addWidget(name, 1);
    tileColumn->addLayout(customer);
    auto* total = new SellerMetricPill(QStringLiteral("payments"), text("Total", "الإجمالي") + QStringLiteral(": ") +
                                                                    sellerMoneyRun(order.total, ar),
                                       tile);
    tileColumn->addWidget(total, 0, Qt::AlignLeading);
    if (wide) {
      // A fixed height keeps the tiles of a row level, whatever their content.
      tile->setFixedHeight(130);
      // In three columns, the tile with index 4 goes to row 4 / 3 = 1 and column 4 % 3 = 1.
      grid->addWidget(tile, index / columns, index % columns);
    } else {
      grid->addWidget(tile, index, 0);
    }
    ++index;
  }
  if (wide) {
    // Equal stretch gives the columns equal shares, including those left empty when there are
    // fewer orders than columns.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
  }
  column->addLayout(grid);
  return card;
}

// Offers the pages this user may work with, up to three, or a message when there are none. The
// rights arrive from buildLoaded() and decide which entries are listed, in a fixed order.
QWidget* SellerHomeScreen::buildQuickActions(const SellerHomePermissions& can, QWidget* parent) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(parent, QStringLiteral("sellerHomeQuickActions"), column, 22);
  column->addWidget(homeLabel(text("Quick actions", "إجراءات سريعة"), KivoRole::strongText, card, 900));
  struct Action {
    // Ends up in the tile's object name, not on screen.
    const char* key;
    const char* icon;
    QString label;
    const char* location;
  };
  std::vector<Action> actions;
  if (can.manageProducts) actions.push_back({"products", "grid_view", text("Manage products", "إدارة المنتجات"), "/seller/products"});
  if (can.reviewOrders) actions.push_back({"orders", "receipt_long", text("Review orders", "مراجعة الطلبات"), "/seller/orders"});
  if (can.inventoryAlerts) {
    actions.push_back({"inventory", "warning", text("Inventory alerts", "تنبيهات المخزون"), "/seller/inventory-alerts"});
  }
  if (actions.empty()) {
    auto* none = sellerSectionEmptyMessage(text("No quick actions are available for this account.", "لا توجد إجراءات سريعة متاحة لهذا الحساب."),
                                           40, card);
    none->setObjectName(QStringLiteral("sellerHomeNoActions"));
    column->addWidget(none);
    return card;
  }
  const bool wide = availableWidth() >= kHomeGridFromWidth;
  // The card has no size yet while it is being built, so its width is worked out from the rules in
  // buildLoaded(): 420 or 380 beside the orders, otherwise the full container.
  const int cardWidth = wide ? (isSellerDesktopViewport(this) ? 420 : 380) : availableWidth();
  // The 420 card holds two columns and the 380 card one. Below the orders, a container of 600
  // gives two and one of 400 gives one.
  const int columns = cardWidth >= 420 ? 2 : 1;
  auto* grid = new QGridLayout;
  grid->setSpacing(10);
  int index = 0;
  for (const Action& action : actions) {
    const QString location = QString::fromLatin1(action.location);
    auto* tile = new SellerTapCard([this, location] { open(location); }, card);
    tile->setObjectName(QStringLiteral("sellerHomeAction_") + QString::fromLatin1(action.key));
    tile->setFixedHeight(68);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(sellerTintedIcon(QString::fromLatin1(action.icon), KivoColor::primary(), 40, tile));
    auto* label = homeLabel(action.label, KivoRole::strongText, tile, 800);
    // Caps the label at two lines plus 2 spare: a line spacing of 17 gives 36, which fits the 52
    // left by the tile's height of 68 less its margins of 8 above and below.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(label, 1);
    // The arrow points the way reading goes, which is to the left in Arabic.
    row->addWidget(new KivoIconLabel(arabic() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                     KivoColor::mutedText(), tile));
    grid->addWidget(tile, index / columns, index % columns);
    ++index;
  }
  column->addLayout(grid);
  return card;
}

}  // namespace kivo
