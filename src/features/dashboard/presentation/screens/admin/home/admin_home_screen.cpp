/*
 * Draws the administration home and the loading machinery under it. A first show builds the frame
 * and starts a fetch; every fetch moves the state to loading, then to ready or failed, and each
 * move rebuilds the whole body from that state. The frame and the body have separate lives, so a
 * language switch can replace the frame while the loaded figures stay. The home supplies the
 * heading and turns the figures into tiles, tappable cards and overviews. The cards switch between
 * two layouts by their own width and shrink their value text to fit.
 */
#include "features/dashboard/presentation/screens/admin/home/admin_home_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/home/admin_dashboard_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace admin {

namespace {

// A one-line figure drawn smaller when it does not fit its width, never wrapped or cut.
class AdminFittedFigure : public QWidget {
public:
  // The width policy is Ignored so a layout may squeeze the figure below its text width, which is
  // what makes shrinking necessary. The height is fixed from the full-size font, so a shrunk
  // figure leaves the card's height alone.
  AdminFittedFigure(const QString& text, int pixelSize, QWidget* parent) : QWidget(parent), m_text(text) {
    setObjectName(QStringLiteral("adminQuickActionValue"));
    setAccessibleName(text);
    QFont base = font();
    base.setPixelSize(pixelSize);
    base.setWeight(QFont::ExtraBold);
    setFont(base);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(base).height());
  }
  QString text() const { return m_text; }
  // The size the figure is drawn at in `width`.
  int drawnPixelSize(int width) const {
    const QFont base = font();
    // Scales in proportion to the space: text 200 px wide at size 22 in a width of 150 gives 22 *
    // 150 / 200 = 16 after integer division. In a width of 50 the result would be 5, so the floor
    // of 9 applies. An empty text measures 0 and returns early, before the division.
    const int natural = QFontMetrics(base).horizontalAdvance(m_text);
    if (natural <= width || natural == 0) return base.pixelSize();
    return std::max(9, base.pixelSize() * width / natural);
  }
  QSize sizeHint() const override { return QSize(QFontMetrics(font()).horizontalAdvance(m_text), height()); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont drawn = font();
    // The size is worked out at each paint from the current width, so a resize needs no stored
    // state. The widget's own font keeps the full size, which the calculation starts from.
    drawn.setPixelSize(drawnPixelSize(width()));
    painter.setFont(drawn);
    painter.setPen(KivoColor::strongText().resolve(themeFor(this)));
    painter.setLayoutDirection(layoutDirection());
    painter.drawText(rect(), int(readingStart(this)) | Qt::TextSingleLine, m_text);
  }

private:
  QString m_text;
};

// Takes the language as a flag because the free heading function has no widget to ask.
QString homeText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

}  // namespace

// ---- The figures page --------------------------------------------------------------------------

AdminDashboardFiguresScreen::AdminDashboardFiguresScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  // The frame can't be built here: it needs the title and subtitle, which are pure virtual until
  // the derived class is constructed. Until the first show the body host therefore has no parent.
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminFiguresBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

// A live frame is a child that goes later, in QWidget's own destructor, so the pointer is still
// set at this point and tells the two cases apart.
AdminDashboardFiguresScreen::~AdminDashboardFiguresScreen() {
  // The body host belongs to the frame once framed; otherwise it is ours.
  if (!m_frame) delete m_bodyHost;
}

QString AdminDashboardFiguresScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Does nothing when no navigator is found for this page.
void AdminDashboardFiguresScreen::push(const QString& path) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(path);
}

void AdminDashboardFiguresScreen::buildFrame() {
  if (m_frame) {
    // The body host has to leave the old frame first, or it would be destroyed with it along with
    // the body it holds. The old frame is hidden at once because its deletion waits for the event
    // loop.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  QPointer<AdminDashboardFiguresScreen> self(this);
  DashboardPage::Options options;
  options.title = pageTitle();
  options.subtitle = pageSubtitle();
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_bodyHost;
  // The pull ends when the load does, whether or not it failed.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->reload();
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // Qt hides a widget when its parent changes, so the moved host must be shown again.
  m_bodyHost->show();
  // Remembered so a later locale change can tell whether the titles are in the wrong language.
  m_frameArabic = prefersArabic(this);
}

void AdminDashboardFiguresScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame comes first because rendering without one does nothing. The render here gives the
  // page a body before any answer arrives.
  if (!m_frame) {
    buildFrame();
    render();
  }
  // The first load starts when the page is first shown; later shows start nothing.
  if (m_load == Load::idle) runDetached(reload());
}

void AdminDashboardFiguresScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that leaves the Arabic preference as it was rebuilds nothing. When it flips,
  // both the frame and the body are made again from the state already held, without a new fetch.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

QCoro::Task<void> AdminDashboardFiguresScreen::reload() {
  // Each load takes the next number and compares it after the wait. If load 1 is still running
  // when "Retry" or a pull starts load 2, load 1 finds 2 in the member and leaves, so neither its
  // late figures nor its late failure can replace the result of load 2.
  const quint64 number = ++m_loadNumber;
  m_load = Load::loading;
  render();
  // The page may be destroyed during the wait. After it, this pointer has to be tested before any
  // member is read, the load number included.
  QPointer<AdminDashboardFiguresScreen> self(this);
  std::optional<AdminDashboardStats> figures;
  try {
    // A missing connection is thrown so that it takes the same path to the failed state as a fetch
    // that fails.
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    // The repository is a local of the coroutine, so it stays alive across the wait for the fetch
    // that uses it.
    AdminDashboardRepository repository(*m_deps.http);
    auto fetching = repository.fetchDashboard();
    figures = co_await std::move(fetching);
  } catch (...) {
    figures.reset();
  }
  // Only the newest load speaks; a replaced one ends quietly.
  if (!self || number != m_loadNumber) co_return;
  // The stored figures are replaced only on success. After a failed reload the earlier ones are
  // still held, but the failed state keeps them off the page.
  if (figures) {
    m_stats = std::move(figures);
    m_load = Load::ready;
  } else {
    m_load = Load::failed;
  }
  render();
}

void AdminDashboardFiguresScreen::render() {
  // A load started before the first show still updates the state; the render in the show event
  // then displays it.
  if (!m_frame) return;
  if (m_body) {
    // The old body is taken out now but deleted later, because a click on its own "Retry" button
    // leads here. Deleting it directly would destroy the button while it is still sending its
    // signal.
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  // Figures need both the ready state and stored data; idle, loading and failed all go to the
  // state view.
  QWidget* body = m_load == Load::ready && m_stats ? buildFigures(m_bodyHost, *m_stats) : buildStateView(m_bodyHost);
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
  // Emitted last, so a listener finds the new body in place.
  emit rendered();
}

// Idle looks the same as loading, since the first load follows the first show directly.
QWidget* AdminDashboardFiguresScreen::buildStateView(QWidget* parent) {
  DashboardEmptyState::Options options;
  if (m_load == Load::failed) {
    options.title = text("Failed", "فشل");
    options.message = text("Could not load dashboard.", "تعذر تحميل لوحة التحكم.");
    options.icon = QStringLiteral("error_outline");
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("adminDashboardRetry"));
    retry->setIcon(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()));
    QPointer<AdminDashboardFiguresScreen> self(this);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    options.action = retry;
  } else {
    options.title = text("Loading", "جارٍ التحميل");
    options.message = text("Loading dashboard…", "جارٍ تحميل لوحة التحكم…");
    options.icon = QStringLiteral("hourglass_top");
  }
  auto* view = new DashboardEmptyState(options, parent);
  view->setObjectName(m_load == Load::failed ? QStringLiteral("adminDashboardFailed") : QStringLiteral("adminDashboardLoading"));
  return view;
}

// ---- Home rules --------------------------------------------------------------------------------

AdminHomeHeading adminHomeHeading(const std::optional<AppUser>& user, bool arabic) {
  // Without a user the general heading applies. A governorate administrator whose governorate has
  // no name gets the general title but keeps the governorate subtitle: with `arabic` false that is
  // "Admin Overview" over the Arabic line.
  const bool governorateAdmin = user && user->isGovernorateAdmin;
  const QString governorate = user ? user->effectiveGovernorateName() : QString();
  AdminHomeHeading heading;
  heading.title = governorateAdmin && !governorate.isEmpty() ? QStringLiteral("نظرة عامة لإدارة ") + governorate
                                                             : homeText(arabic, "Admin Overview", "نظرة عامة للإدارة");
  heading.subtitle = governorateAdmin ? QStringLiteral("إحصائيات ورؤى خاصة بنطاق محافظتك")
                                      : homeText(arabic, "Complete statistics and insights for your platform",
                                                 "إحصائيات ورؤى كاملة لمنصتك");
  return heading;
}

AdminGovernorateCard adminGovernorateCard(const std::optional<AppUser>& user, const AdminDashboardStats& stats) {
  // The name in the reply wins over the user's, but only if something is left after trimming.
  const QString replied = stats.governorateName.value_or(QString()).trimmed();
  const QString scope = !replied.isEmpty() ? replied : (user ? user->effectiveGovernorateName() : QString());
  // Tests that the reply has a name at all, before trimming. A reply of two spaces with no user is
  // therefore scoped, yet has an empty scope, and the card shows the scoped title with the general
  // count as its value.
  const bool scoped = (user && user->isGovernorateAdmin) || stats.governorateName.has_value();
  if (scoped) {
    return {QStringLiteral("نطاق المحافظة"), scope.isEmpty() ? QStringLiteral("27 محافظة") : scope, QStringLiteral("location_city")};
  }
  return {QStringLiteral("المحافظات والتوسع"), QStringLiteral("27 محافظة"), QStringLiteral("map")};
}

int adminQuickActionColumns(int width) { return width >= 980 ? 6 : 2; }

int adminQuickActionGap(int width) { return width >= 560 ? 12 : 10; }

// ---- Quick-action card -------------------------------------------------------------------------

AdminQuickActionCard::AdminQuickActionCard(const QString& title, const QString& value, const QString& icon,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_titleText(title), m_onTap(std::move(onTap)) {
  // All parts are created once here; arranging later only moves them between layouts and picks
  // which title shows.
  setObjectName(QStringLiteral("adminQuickActionCard"));
  setCursor(Qt::PointingHandCursor);
  // Key presses reach the card only while it has focus, so it must accept focus from both Tab and
  // a click.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(title);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 14, 14, 14), .borderRadius = 20}, this);
  m_card = card->content();
  outer->addWidget(card);
  auto* tile = new QWidget(m_card);
  tile->setFixedSize(44, 44);
  setRole(tile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new KivoIconLabel(icon, 22, KivoColor::primaryText(), tile), 0, Qt::AlignCenter);
  m_iconTile = tile;
  // The chevron's direction is fixed at construction. A language switch is covered because the
  // page then rebuilds its body, and new cards with it.
  const bool rtl = prefersArabic(parent ? parent : this) || layoutDirection() == Qt::RightToLeft;
  auto* chevron = new KivoIconLabel(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                    KivoColor::mutedText(), m_card);
  chevron->setObjectName(QStringLiteral("adminQuickActionChevron"));
  m_chevron = chevron;
  // Two labels hold the same title, one for each line limit: two lines beside the icon, four in
  // the narrow layout. Only one is visible at a time.
  m_shortTitle = new ClampedTextLabel(title, 2, m_card);
  m_longTitle = new ClampedTextLabel(title, 4, m_card);
  for (ClampedTextLabel* label : {m_shortTitle, m_longTitle}) {
    label->setObjectName(QStringLiteral("adminQuickActionTitle"));
    setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  }
  m_value = new AdminFittedFigure(value, 22, m_card);
  // The parts let mouse events through, so a press on the icon or text counts as a press on the
  // card.
  for (QWidget* part : {m_iconTile, m_chevron, static_cast<QWidget*>(m_shortTitle), static_cast<QWidget*>(m_longTitle), m_value}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The width isn't known yet, so the wide layout is assumed until the first resize event corrects
  // it.
  arrange(false);
}

// The cast relies on the constructor having put a fitted figure there; the member has the plain
// widget type because the figure's class is local to these sources.
QString AdminQuickActionCard::value() const { return static_cast<AdminFittedFigure*>(m_value)->text(); }

void AdminQuickActionCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Exactly 250 px still gets the wide layout; 249 gets the compact one.
  arrange(width() < kCompactBelow);
}

void AdminQuickActionCard::arrange(bool compact) {
  // The first call must get through even though `m_compact` already equals false, otherwise the
  // card would never receive a layout. Later calls return early unless the threshold was crossed,
  // so ordinary resizing rebuilds nothing.
  if (m_arranged && compact == m_compact) return;
  m_arranged = true;
  m_compact = compact;
  // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
  // widgets alive as children of the card, ready to be added again; on the first call there may be
  // none, and deleting null is harmless.
  delete m_card->layout();
  m_shortTitle->setVisible(!compact);
  m_longTitle->setVisible(compact);
  if (compact) {
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(m_iconTile);
    top->addStretch(1);
    top->addWidget(m_chevron, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addSpacing(10);
    column->addWidget(m_longTitle);
    column->addSpacing(4);
    column->addWidget(m_value);
    // Takes up spare height at the bottom, so cards stretched to equal heights keep their content
    // at the top.
    column->addStretch(1);
  } else {
    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_iconTile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // Together with the stretch after the value this centres the two texts vertically.
    texts->addStretch(1);
    texts->addWidget(m_shortTitle);
    texts->addWidget(m_value);
    texts->addStretch(1);
    // The texts take all the width that the icon and chevron leave, and the value shrinks to that
    // width.
    row->addLayout(texts, 1);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
  }
}

void AdminQuickActionCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Runs on release, not on press, so dragging off the card before letting go cancels the tap.
  // Other buttons do nothing.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
}

void AdminQuickActionCard::keyPressEvent(QKeyEvent* event) {
  // A handled key returns without the base call. Other keys, and these three when there is no
  // action, go to the base class, which passes them on to the parent.
  if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    m_onTap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AdminQuickActionCard::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The stronger tint on the icon, 0.28 instead of 0.12, is the card's focus mark.
  setRole(m_iconTile, KivoRole::tintedBox, KivoColor::primary().at(0.28), KivoShape{.radius = 12});
}

void AdminQuickActionCard::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Must match the tint set in the constructor, or a card would look different once it had been
  // focused.
  setRole(m_iconTile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
}

}  // namespace admin

// ---- Home --------------------------------------------------------------------------------------

AdminHomeScreen::AdminHomeScreen(AdminScreenDeps deps, QWidget* parent) : AdminDashboardFiguresScreen(std::move(deps), parent) {
  setObjectName(QStringLiteral("adminHomeScreen"));
}

// Asks for the user on each call and keeps no copy. Without a provider there is no user, and the
// general headings apply.
std::optional<AppUser> AdminHomeScreen::user() const {
  return deps().currentUser ? deps().currentUser() : std::nullopt;
}

// Read when the frame is built, not on each render, so a change of user shows in the heading only
// with the next frame.
QString AdminHomeScreen::pageTitle() const { return admin::adminHomeHeading(user(), prefersArabic(this)).title; }

QString AdminHomeScreen::pageSubtitle() const { return admin::adminHomeHeading(user(), prefersArabic(this)).subtitle; }

QWidget* AdminHomeScreen::buildFigures(QWidget* parent, const AdminDashboardStats& stats) {
  using admin::formatCompactInt;
  using admin::formatEgpCompact;
  using admin::formatWholePercent;
  // Owned by the given parent and thrown away whole at the next render, so nothing here needs
  // updating in place.
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("adminHomeFigures"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QPointer<AdminHomeScreen> self(this);
  // Makes a tap action for a path. The action stores the bare pointer and reads it only on the
  // tap, so callers must pass string literals or other text that lives as long as the program.
  const auto opener = [self](const char* path) {
    return [self, path] {
      if (self) self->push(QString::fromLatin1(path));
    };
  };
  const auto count = [](std::int64_t value) { return latinRun(formatCompactInt(value)); };
  const auto money = [](double value) { return latinRun(formatEgpCompact(value)); };
  const auto percent = [](double value) { return latinRun(formatWholePercent(value)); };

  // Of these tiles only the revenue one is given a page to open.
  column->addWidget(new DashboardStatsRow({
      {text("Total orders", "إجمالي الطلبات"), count(stats.orders.total), QStringLiteral("receipt_long")},
      {text("Total revenue", "إجمالي الإيرادات"), money(stats.orders.revenue), QStringLiteral("payments"), opener("/admin/revenue")},
      {text("Pending orders", "الطلبات المعلقة"), count(stats.orders.pending), QStringLiteral("hourglass_top")},
      {text("Total products", "إجمالي المنتجات"), count(stats.products.total), QStringLiteral("inventory_2")},
      {text("Active users", "المستخدمون النشطون"), count(stats.users.active), QStringLiteral("group")},
      {text("Wallet balance", "رصيد المحفظة"), money(stats.wallet.totalBalance), QStringLiteral("account_balance_wallet")},
  }));

  const admin::AdminGovernorateCard governorate = admin::adminGovernorateCard(user(), stats);
  auto* quick = new QWidget(body);
  quick->setObjectName(QStringLiteral("adminHomeQuickActions"));
  auto* quickLayout = new ResponsiveColumnsLayout(
      [](int width) { return std::vector<int>(std::size_t(admin::adminQuickActionColumns(width)), 1); }, 12, 12, 12, quick);
  quickLayout->setGapRule(&admin::adminQuickActionGap);
  quickLayout->setEqualHeights(true);
  struct Quick {
    QString title;
    QString value;
    QString icon;
    const char* path;
  };
  // These titles are Arabic in every language. The six entries fill one row of six or three rows
  // of two, so adding or removing one leaves a gap in at least one arrangement.
  const Quick cards[] = {
      {QStringLiteral("العملاء"), formatCompactInt(stats.users.customers), QStringLiteral("group"), "/admin/customer"},
      {QStringLiteral("الطلبات"), formatCompactInt(stats.orders.total), QStringLiteral("receipt_long"), "/admin/order"},
      {QStringLiteral("المتاجر"), formatCompactInt(stats.users.sellers), QStringLiteral("storefront"), "/admin/store"},
      {QStringLiteral("محتوى الهوم"), QStringLiteral("Slider + Sections"), QStringLiteral("view_carousel"), "/admin/home-content"},
      {governorate.title, governorate.value, governorate.icon, "/admin/governorates"},
      {QStringLiteral("خدمة المشاوير"), QStringLiteral("الكباتن والتشغيل"), QStringLiteral("local_taxi"), "/admin/rides"},
  };
  for (const Quick& card : cards) {
    auto* tile = new admin::AdminQuickActionCard(card.title, card.value, card.icon, opener(card.path), quick);
    // Replaces the name set by the card's constructor. Skipping 7 characters drops "/admin/", so
    // "/admin/customer" becomes "adminQuickAction_customer"; a path with another prefix would be
    // cut in the wrong place.
    tile->setObjectName(QStringLiteral("adminQuickAction_") + QString::fromLatin1(card.path).mid(7));
    quickLayout->addWidget(tile);
  }
  column->addWidget(quick);

  auto* overview = new QWidget(body);
  overview->setObjectName(QStringLiteral("adminHomeOverview"));
  auto* overviewLayout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(720, {1, 1}), 12, 12, 12, overview);
  // The users card has six rows and the others five, so equal heights keep neighbouring cards
  // level.
  overviewLayout->setEqualHeights(true);
  const auto card = [&](const char* name, const QString& title, const QList<admin::Kv>& rows) {
    auto* facts = new admin::KeyValueCard(title, rows, overview);
    facts->setObjectName(QString::fromLatin1(name));
    overviewLayout->addWidget(facts);
  };
  card("adminHomeOrdersOverview", text("Orders overview", "نظرة عامة على الطلبات"),
       {{text("Total orders", "إجمالي الطلبات"), count(stats.orders.total)},
        {text("Orders today", "طلبات اليوم"), count(stats.orders.today)},
        {text("Pending orders", "الطلبات المعلقة"), count(stats.orders.pending)},
        {text("Completed orders", "الطلبات المكتملة"), count(stats.orders.completed)},
        {text("Total revenue", "إجمالي الإيرادات"), money(stats.orders.revenue)}});
  card("adminHomeWalletOverview", text("Wallet overview", "نظرة عامة على المحفظة"),
       {{text("Total balance", "إجمالي الرصيد"), money(stats.wallet.totalBalance)},
        {text("Available", "متاح"), money(stats.wallet.available)},
        {text("Pending", "معلق"), money(stats.wallet.pending)},
        {text("Total transactions", "إجمالي المعاملات"), count(stats.wallet.transactions)},
        {text("Change this month", "التغير هذا الشهر"), percent(stats.wallet.transactionsChange)}});
  card("adminHomeProductsOverview", text("Products overview", "نظرة عامة على المنتجات"),
       {{text("Total", "الإجمالي"), count(stats.products.total)},
        {text("Active", "نشط"), count(stats.products.active)},
        {text("Inactive", "غير نشط"), count(stats.products.inactive)},
        {text("Low stock", "منخفض المخزون"), count(stats.products.lowStock)},
        {text("Change this month", "التغير هذا الشهر"), percent(stats.products.totalChange)}});
  card("adminHomeUsersOverview", text("Users overview", "نظرة عامة على المستخدمين"),
       {{text("Total", "الإجمالي"), count(stats.users.total)},
        {text("Active", "نشط"), count(stats.users.active)},
        {text("Admins", "المسؤولون"), count(stats.users.admins)},
        {text("Sellers", "البائعون"), count(stats.users.sellers)},
        {text("Customers", "العملاء"), count(stats.users.customers)},
        {text("Delivery", "المندوبون"), count(stats.users.delivery)}});
  column->addWidget(overview);
  // Keeps the content at the top when the body is taller than it needs.
  column->addStretch(1);
  return body;
}

}  // namespace kivo
