/*
 * Builds the dashboard's page frame, its stat tiles and its table card, and decides where "back"
 * leads. A page works out its metrics from the current path and its width; arrange() applies them
 * on construction, resize and show, and rebuilds the header when the path has changed. The back
 * button and the system back share one route: history first, then a queued step, then a table of
 * parent pages. The free functions at the end serve screens that swap the frame or refill the body
 * column themselves.
 */
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/navigation_throttle.h"
#include "core/navigation/screen_navigator.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/scroll_place.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

namespace {

// A page title wraps as far as it must and is never cut.
constexpr int kTitleLines = 99;

// Sends a path that starts with `prefix` to `target`.
struct DashboardFallbackRow {
  const char* prefix;
  const char* target;
};

// The first matching row wins, so the order matters: detail prefixes stand before their area's
// catch-all, and "/delivery-office" before "/delivery", which would match it too.
// "/seller/orders/17" goes to "/seller/orders", while "/seller/orders" itself lacks the closing
// slash, falls through to "/seller" and goes to "/seller/home".
constexpr DashboardFallbackRow kDashboardFallbacks[] = {
    {"/admin/rides/", "/admin/rides"},
    {"/seller/products/", "/seller/products"},
    {"/seller/orders/", "/seller/orders"},
    {"/seller/pos/", "/seller/pos"},
    {"/delivery/orders/", "/delivery/orders"},
    {"/delivery-office/members/", "/delivery-office/members"},
    {"/delivery-office/orders/", "/delivery-office/orders"},
    {"/delivery-office/tickets/", "/delivery-office/tickets"},
    {"/delivery-office/settlements/", "/delivery-office/settlements"},
    {"/delivery-office/audit-logs/", "/delivery-office/audit-logs"},
    {"/delivery-office/deductions-review", "/delivery-office/deductions-review"},
    {"/admin/tickets/", "/admin/tickets"},
    {"/admin/ratings/", "/admin/ratings"},
    {"/admin/order/", "/admin/order"},
    {"/admin/product/", "/admin/products"},
    {"/admin/delivery-office-settlements", "/admin/delivery-office-settlements"},
    {"/admin/finance/", "/admin/finance"},
    {"/admin/broadcast/", "/admin/broadcast"},
    {"/admin/customer/", "/admin/customer"},
    {"/admin/store/", "/admin/store"},
    {"/admin/sellers/", "/admin/sellers"},
    {"/admin/delivery/", "/admin/delivery"},
    {"/admin/pending/", "/admin/pending"},
    {"/customer-service/tickets/", "/customer-service/tickets"},
    {"/customer-service/customers/", "/customer-service/customers"},
    {"/customer-service/orders/", "/customer-service/orders"},
    {"/seller", "/seller/home"},
    {"/delivery-office", "/delivery-office/home"},
    {"/delivery", "/delivery/orders"},
    {"/customer-service", "/customer-service/home"},
    {"/admin", "/admin/home"},
    {"/customer", "/customer/home"},
};

// Compared with the whole first segment of a path, not as a prefix. Only these areas count as
// dashboard paths, which the automatic back button and handleSystemBack() depend on.
const QStringList& dashboardAreas() {
  static const QStringList areas{QStringLiteral("seller"), QStringLiteral("delivery"), QStringLiteral("delivery-office"),
                                 QStringLiteral("admin"), QStringLiteral("captain"), QStringLiteral("customer-service")};
  return areas;
}

// Drops the query, so "/seller/orders/17?tab=2" and "/seller/orders/17" count as one page and a
// change of query alone does not rebuild the header.
QString pagePathOf(const QString& location) { return location.section(QLatin1Char('?'), 0, 0).trimmed(); }

// Recognises a fixed-size gap put between actions. The meta-object must be QWidget's own, which
// rules out Qt subclasses such as buttons and labels, and equal minimum and maximum sizes are what
// setFixedSize() leaves behind.
bool isSpacingBox(const QWidget* widget) {
  return widget && widget->metaObject() == &QWidget::staticMetaObject && widget->layout() == nullptr &&
         widget->minimumSize() == widget->maximumSize();
}

// A tool button is not a QPushButton, so it does not count even when it carries text; nor does a
// push button with an icon alone.
bool isLabelledButton(const QWidget* widget) {
  const auto* button = qobject_cast<const QPushButton*>(widget);
  return button && !button->text().isEmpty();
}

}  // namespace

// Expects a path without its query, though a query would not disturb a prefix match. A path that
// no row covers, an empty one included, leads to "/".
QString dashboardFallbackFor(const QString& path) {
  const QString trimmed = path.trimmed();
  for (const DashboardFallbackRow& row : kDashboardFallbacks) {
    if (trimmed.startsWith(QLatin1String(row.prefix))) return QString::fromLatin1(row.target);
  }
  return QStringLiteral("/");
}

// `path` matters only when the navigator has nothing to pop, for instance when the page was the
// first one opened.
void runDashboardBack(ScreenNavigator& navigator, const QString& path) {
  if (navigator.canPop()) {
    navigator.pop();
    return;
  }
  const std::optional<QString> step = AppStepQueue::instance().popFallbackStep(path);
  // A missing step and an empty one are treated alike: both fall through to the table.
  if (step && !step->isEmpty()) {
    navigator.go(*step);
    return;
  }
  navigator.go(dashboardFallbackFor(path));
}

// ---- Back button --------------------------------------------------------------------------------

DashboardBackButton::DashboardBackButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("dashboardBackButton"));
  setAutoRaise(true);
  setFixedSize(32, 32);
  setIconSize(QSize(20, 20));
  // The navigator is looked up at the click and not kept, since buildHeader() creates the button
  // before it has a parent. Without a navigator the click does nothing.
  connect(this, &QToolButton::clicked, this, [this] {
    if (ScreenNavigator* nav = ScreenNavigator::of(this)) runDashboardBack(*nav, pagePathOf(nav->currentLocation()));
  });
  refresh();
}

void DashboardBackButton::changeEvent(QEvent* event) {
  QToolButton::changeEvent(event);
  // The arrow depends on the layout direction and the text on the language, so either change
  // redoes both.
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LocaleChange) refresh();
}

// Leads back against the reading direction: the arrow points left in a left-to-right layout and
// right in a right-to-left one. The button shows no text, so the tooltip also serves as its name
// for screen readers.
void DashboardBackButton::refresh() {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  setToolTip(pickText(this, QStringLiteral("Back"), QStringLiteral("رجوع")));
  setAccessibleName(toolTip());
  setIcon(iconFor(rtl ? QStringLiteral("arrow_forward_ios") : QStringLiteral("arrow_back_ios_new"), 20,
                  KivoColor::onSurface()));
}

// ---- Page ---------------------------------------------------------------------------------------

DashboardPage::Metrics DashboardPage::metricsFor(const QString& rawPath, int width, const Options& options) {
  Metrics m;
  const QString path = rawPath.trimmed();
  const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const QString area = segments.isEmpty() ? QString() : segments.first();
  m.dashboardPath = !segments.isEmpty() && dashboardAreas().contains(area);
  const bool seller = area == QLatin1String("seller");
  const bool office = area == QLatin1String("delivery-office");
  const bool admin = area == QLatin1String("admin");
  const bool captain = area == QLatin1String("captain");
  m.compact = width < 720;
  // The other areas never become wide, however much room they have. From 720 to 1099 a page is
  // neither compact nor wide and keeps the 12 pixel margins set below.
  m.wide = (seller || office || admin || captain) && width >= 1100;
  int h = 12;
  int v = 12;
  // The order sets the precedence: a narrow page gets 8 even with its header hidden, and a page
  // without a header gets 10 even when it is wide.
  if (m.compact) {
    h = v = 8;
  } else if (options.hideHeader) {
    h = v = 10;
  } else if (m.wide) {
    h = 16;
    v = 14;
  }
  // Padding given by the caller replaces the computed margins whole, at every width.
  m.padding = options.padding.value_or(QMargins(h, v, h, v));
  // Admin pages are never limited, whatever the caller asks for. Elsewhere an infinite or too
  // large value leaves the limit unset, which arrange() reads as full width.
  if (!admin && std::isfinite(options.maxWidth) && options.maxWidth < kNoLimit) {
    // A limit of exactly 1160 is stretched to 1440 on wide pages, and on delivery-office pages at
    // any width. A seller page 1200 wide gets 1440, but at 1000 it keeps 1160; a limit of 900 is
    // kept as it is.
    m.widthLimit = (options.maxWidth == 1160 && (m.wide || office)) ? 1440.0 : options.maxWidth;
  }
  bool listed = false;
  // A back button that the caller put among the actions stands in for the automatic one.
  for (const QWidget* action : options.actions) listed = listed || qobject_cast<const DashboardBackButton*>(action);
  // Only pages below an area's lists get the button: "/seller/orders/17" has three segments and
  // qualifies, "/seller/orders" has two and does not.
  m.autoBackButton = options.showBackButton && m.dashboardPath && !listed && segments.size() >= 3;
  return m;
}

// The options are moved into m_options before the body runs, so everything below must read
// m_options and not the emptied parameter.
DashboardPage::DashboardPage(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("dashboardPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("dashboardPageFrame"));
  auto* centre = new QHBoxLayout(frame);
  centre->setContentsMargins(0, 0, 0, 0);
  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("dashboardPageContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setSpacing(0);
  // The content alone has a stretch factor, so it takes the full width until its maximum is
  // reached; only then do the two side stretches share the rest and keep it centred.
  centre->addStretch(0);
  centre->addWidget(m_content, 1);
  centre->addStretch(0);

  if (m_options.scrollable) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("dashboardPageScroll"));
    // Makes the frame follow the viewport's width, so the content wraps to it instead of scrolling
    // sideways at its own preferred width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    frame->setAutoFillBackground(false);
    scroll->setWidget(frame);
    // A reload that shows its loading indicator comes back where the page stood.
    keepScrollPlace(scroll);
    if (m_options.onRefresh) {
      // The closure keeps its own copy of the callback, so it does not reach back into the page's
      // options.
      auto refresh = m_options.onRefresh;
      auto* pull = new KivoPullToRefresh(scroll, [refresh]() { return refresh(); });
      m_pull = pull;
      outer->addWidget(pull);
    } else {
      outer->addWidget(scroll);
    }
  } else {
    outer->addWidget(frame);
  }

  if (!m_options.hideHeader) {
    // Only an empty holder at this point; arrange() has it filled by buildHeader() once the
    // metrics are known.
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("dashboardPageHeader"));
    m_contentLayout->addWidget(m_header);
    m_contentLayout->addSpacing(14);
  }
  // Adding the body makes it a descendant of this page, to be deleted with it unless it is taken
  // out first. In a fixed page it fills the height left under the header; in a scrolling page it
  // keeps its own height and the stretch below holds it at the top.
  if (m_options.body) m_contentLayout->addWidget(m_options.body, m_options.scrollable ? 0 : 1);
  if (m_options.scrollable) m_contentLayout->addStretch(1);
  // Comes last because it needs the content layout and the header holder. It uses whatever width
  // the page has now; the resize and show events run it again.
  arrange();
}

// A path given in the options wins over the navigator's location. With neither, the path is empty,
// and an empty path counts as no dashboard path.
QString DashboardPage::path() const {
  if (m_options.path) return pagePathOf(*m_options.path);
  const ScreenNavigator* nav = ScreenNavigator::of(this);
  return nav ? pagePathOf(nav->currentLocation()) : QString();
}

void DashboardPage::setTitle(const QString& title) {
  // Stored as well as shown, since the next header rebuild makes a new label from the options. The
  // label is null on a page whose header is hidden.
  m_options.title = title;
  if (m_title) m_title->setText(title);
}

void DashboardPage::setSubtitle(const QString& subtitle) {
  // Whether there is a subtitle also decides how buildHeader() places the actions, so a page made
  // without one does not gain one here; the call is ignored.
  if (!m_options.subtitle) return;
  m_options.subtitle = subtitle;
  if (m_subtitle) m_subtitle->setText(subtitle);
}

// Returns true only when it has navigated. Outside the dashboard areas, or without a navigator, it
// changes nothing and returns false, which leaves the back press to the caller.
bool DashboardPage::handleSystemBack() {
  const QString current = path();
  if (!metricsFor(current, width(), m_options).dashboardPath) return false;
  ScreenNavigator* nav = ScreenNavigator::of(this);
  if (!nav) return false;
  runDashboardBack(*nav, current);
  return true;
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void DashboardPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page may have been placed under a navigator since the last pass, which changes what path()
  // returns.
  arrange();
}

// The metrics must be renewed before buildHeader(), which reads m_metrics for the back button and
// the arrangement. Resizing on the same path adjusts margins and width limit but keeps the
// header's widgets, and with them their focus.
void DashboardPage::arrange() {
  const QString current = path();
  m_metrics = metricsFor(current, width(), m_options);
  m_contentLayout->setContentsMargins(m_metrics.padding);
  // With no limit the maximum is set back to Qt's largest size, which lifts a limit from an
  // earlier pass.
  m_content->setMaximumWidth(m_metrics.widthLimit ? static_cast<int>(*m_metrics.widthLimit) : QWIDGETSIZE_MAX);
  // The flag is needed besides the path: the first path may be empty, equal to the unset
  // m_builtForPath, and the header would then never be built.
  if (m_header && (!m_headerBuilt || current != m_builtForPath)) {
    m_builtForPath = current;
    buildHeader();
  }
}

// Sorts the widgets into a group that sits beside the title and the actions at the far end, then
// lays both out. It runs again on a new path, so it first takes down what the previous run built.
void DashboardPage::buildHeader() {
  m_headerBuilt = true;
  if (QLayout* old = m_header->layout()) {
    // Keep the caller's widgets; only the arrangement is rebuilt.
    for (QWidget* widget : m_titleMembers + m_actionWidgets) {
      // Without a parent the widget survives the deletion of the header's children further down.
      widget->setParent(nullptr);
      // The automatic back button is the page's own; a new path gets a new one if it needs it.
      if (qobject_cast<DashboardBackButton*>(widget) && !m_options.actions.contains(widget) && widget != m_options.leading) {
        widget->deleteLater();
      }
    }
    // The old layout must go before a new one is made, as a widget accepts only one layout at a
    // time.
    delete old;
    // Direct children only: each deletes its own descendants, so a list that also held those would
    // delete them twice.
    qDeleteAll(m_header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  }
  // A working copy, from which entries are moved out below; m_options.actions stays complete for
  // the next rebuild.
  QList<QWidget*> actions = m_options.actions;
  QList<QWidget*> group;
  if (m_options.leading) group.append(m_options.leading);
  const bool autoBack = m_metrics.autoBackButton;
  if (autoBack) {
    // Put first so that the inline step below finds it at the front and moves it before the title.
    actions.prepend(new DashboardBackButton);
  }
  const auto groupHasBack = [&group] {
    for (QWidget* w : group) {
      if (qobject_cast<DashboardBackButton*>(w)) return true;
    }
    return false;
  };
  // Moves the first action beside the title and drops the gaps that followed it, which would
  // otherwise leave the remaining actions starting with an empty space.
  const auto moveFirst = [&] {
    group.append(actions.takeFirst());
    while (!actions.isEmpty() && isSpacingBox(actions.first())) actions.removeFirst();
  };
  if (m_options.inlineLeadingActions) {
    // The three steps run in order, and each looks at what the previous one left at the front.
    // With Back, a gap and one "Add" button, Back moves and the gap is dropped; "Add" is then
    // first and follows if the page has no subtitle.
    if (!groupHasBack() && !actions.isEmpty() && qobject_cast<DashboardBackButton*>(actions.first())) moveFirst();
    // An icon button joins the title only when nothing else has, so at most one comes this way.
    if (group.isEmpty() && !autoBack && !actions.isEmpty() && qobject_cast<QToolButton*>(actions.first()) &&
        !qobject_cast<DashboardBackButton*>(actions.first())) {
      moveFirst();
    }
    int labelled = 0;
    for (QWidget* w : actions) labelled += isLabelledButton(w) ? 1 : 0;
    // A text button moves up only when it is the sole one; with two, both stay together at the far
    // end.
    if (!m_options.subtitle && !actions.isEmpty() && isLabelledButton(actions.first()) && labelled == 1) moveFirst();
  }

  QWidget* holder = m_header;
  auto* headerLayout = new QVBoxLayout(m_header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  if (m_options.headerInCard) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("dashboardHeaderCard"));
    headerLayout->addWidget(card);
    holder = card->content();
  }

  // As wide as its one line, wrapping only where the row has less: a word-wrapped label's own
  // width hint is a guess that broke a title beside its refresh icon with the row half empty.
  auto* title = new ClampedTextLabel(m_options.title, kTitleLines);
  m_title = title;
  title->setObjectName(QStringLiteral("dashboardPageTitle"));
  // A title may be a name or a code of Latin script: it still opens the page at its start.
  followReadingDirection(title);
  QFont titleFont = title->font();
  titleFont.setPixelSize(22);
  titleFont.setBold(true);
  title->setFont(titleFont);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  // Cleared only now, because the teardown above needed the list from the previous run.
  m_titleMembers.clear();
  QWidget* back = nullptr;
  for (QWidget* w : group) {
    if (!back && qobject_cast<DashboardBackButton*>(w)) back = w;
  }
  // Three arrangements: a back button stands before the title and the rest of the group after it;
  // a title alone takes the whole row; otherwise the title keeps its own width with the group
  // right behind it, and the stretch takes the spare room.
  if (back) {
    titleRow->addWidget(back, 0, Qt::AlignTop);
    m_titleMembers.append(back);
    titleRow->addWidget(title, 1);
    for (QWidget* w : group) {
      if (w == back) continue;
      titleRow->addWidget(w, 0, Qt::AlignTop);
      m_titleMembers.append(w);
    }
  } else if (group.isEmpty()) {
    titleRow->addWidget(title, 1, Qt::AlignTop);
  } else {
    titleRow->addWidget(title, 0, Qt::AlignTop);
    for (QWidget* w : group) {
      titleRow->addWidget(w, 0, Qt::AlignTop);
      m_titleMembers.append(w);
    }
    titleRow->addStretch(1);
  }

  auto* textColumn = new QVBoxLayout;
  textColumn->setSpacing(4);
  textColumn->addLayout(titleRow);
  // The previous label was deleted with the old header, so setSubtitle() must not find it when no
  // new one is made.
  m_subtitle = nullptr;
  if (m_options.subtitle) {
    auto* subtitle = new QLabel(*m_options.subtitle);
    m_subtitle = subtitle;
    subtitle->setObjectName(QStringLiteral("dashboardPageSubtitle"));
    subtitle->setWordWrap(true);
    // Under the title, at the same start: a wrapped label aligns by its own script otherwise.
    followReadingDirection(subtitle);
    setRole(subtitle, KivoRole::mutedText);
    textColumn->addWidget(subtitle);
  }

  // Remembered so that the next rebuild can detach these widgets before it clears the header.
  m_actionWidgets = actions;
  auto* actionsBox = new QWidget;
  actionsBox->setObjectName(QStringLiteral("dashboardPageActions"));
  auto* flow = new KivoFlowLayout(actionsBox, 8);
  flow->setAlignEnd(true);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : actions) flow->addWidget(w);
  // Hidden when empty, so that it takes up neither room nor the spacing before it.
  actionsBox->setVisible(!actions.isEmpty());

  QBoxLayout* arrangement = nullptr;
  if (m_metrics.compact) {
    arrangement = new QVBoxLayout;
    arrangement->addLayout(textColumn);
    arrangement->addWidget(actionsBox);
  } else {
    arrangement = new QHBoxLayout;
    arrangement->addLayout(textColumn, 1);
    arrangement->addWidget(actionsBox, 0, Qt::AlignTop);
  }
  arrangement->setContentsMargins(0, 0, 0, 0);
  arrangement->setSpacing(10);
  // m_header already has headerLayout, so the arrangement is nested in it; the card's content has
  // no layout yet and gets its own.
  if (holder == m_header) {
    headerLayout->addLayout(arrangement);
  } else {
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(arrangement);
  }
}

// ---- Stats --------------------------------------------------------------------------------------

DashboardStatCard::DashboardStatCard(DashboardStatItem item, QWidget* parent) : QWidget(parent), m_item(std::move(item)) {
  setObjectName(QStringLiteral("dashboardStatCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(12, 10, 12, 10), 18, true});
  outer->addWidget(card);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* iconTile = new KivoIconLabel(m_item.icon, 22, KivoColor::primary());
  iconTile->setFixedSize(38, 38);
  iconTile->setAlignment(Qt::AlignCenter);
  setRole(iconTile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 10});
  row->addWidget(iconTile);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* label = new QLabel(m_item.label);
  label->setObjectName(QStringLiteral("dashboardStatLabel"));
  // The width hint is ignored here and on the value, so a long text cannot make its card wider and
  // upset the equal columns of the row.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setRole(label, KivoRole::mutedText);
  auto* value = new QLabel(m_item.value);
  value->setObjectName(QStringLiteral("dashboardStatValue"));
  value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // A Latin figure ("EGP 1,250") under an Arabic label starts where the label does.
  value->setAlignment(readingStart(this));
  QFont valueFont = value->font();
  valueFont.setPixelSize(20);
  valueFont.setBold(true);
  value->setFont(valueFont);
  texts->addWidget(label);
  texts->addWidget(value);
  row->addLayout(texts, 1);
  if (m_item.onTap) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_chevron = new KivoIconLabel(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                  KivoColor::mutedText());
    m_chevron->setObjectName(QStringLiteral("dashboardStatChevron"));
    row->addWidget(m_chevron);
    setCursor(Qt::PointingHandCursor);
    // Lets Tab reach the card, without which keyPressEvent() would never be called for it.
    setFocusPolicy(Qt::StrongFocus);
  }
}

void DashboardStatCard::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release and only inside the card, so a press can be called off by dragging away before
  // letting go.
  if (m_item.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    m_item.onTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void DashboardStatCard::keyPressEvent(QKeyEvent* event) {
  if (m_item.onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    m_item.onTap();
    return;
  }
  // Other keys go to the base class, which ignores them and so lets them travel on to the parent.
  QWidget::keyPressEvent(event);
}

namespace {

// The row's grid, which answers for the row's height at a width: the tiles' heights follow the
// width only once it is set, and a scroll area asks before it sets it.
class DashboardStatsGrid final : public QGridLayout {
public:
  explicit DashboardStatsGrid(DashboardStatsRow* row) : QGridLayout(row), m_row(row) {}
  bool hasHeightForWidth() const override { return true; }
  // No endless loop comes of this: the row's own heightForWidth() counts tiles and never asks its
  // layout, as QWidget's version would.
  int heightForWidth(int width) const override { return m_row->heightForWidth(width); }

private:
  DashboardStatsRow* m_row;
};

}  // namespace

DashboardStatsRow::DashboardStatsRow(QList<DashboardStatItem> items, QWidget* parent)
    : QWidget(parent), m_grid(new DashboardStatsGrid(this)) {
  setObjectName(QStringLiteral("dashboardStatsRow"));
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(12);
  for (DashboardStatItem& item : items) m_cards.append(new DashboardStatCard(std::move(item)));
  place(width());
}

// Two columns below 820, three up to 1099 and four from 1100.
int DashboardStatsRow::columnsFor(int width) { return width >= 1100 ? 4 : width >= 820 ? 3 : 2; }

// Width divided by height of one tile; a larger ratio makes flatter tiles, which keeps very wide
// rows from growing tall.
double DashboardStatsRow::aspectRatioFor(int width) {
  if (width >= 1260) return 2.9;
  return columnsFor(width) == 2 ? 2.25 : 2.6;
}

void DashboardStatsRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place(width());
}

// The 12 is the grid's spacing and must match setSpacing() in the constructor. At 1100 there are
// four columns: (1100 - 36) / 4 = 266, and 266 / 2.6 rounds to 102. At 200 a tile is 94 wide,
// which would give 42, so the floor of 56 applies. The lower bound of 1 covers widths smaller than
// the gaps.
int DashboardStatsRow::tileHeightFor(int width) {
  const int columns = columnsFor(width);
  const int tileWidth = std::max(1, (width - 12 * (columns - 1)) / columns);
  return std::max(56, static_cast<int>(std::lround(tileWidth / aspectRatioFor(width))));
}

// Rounds the number of rows up. Five tiles at 900 make three columns and (5 + 2) / 3 = 2 rows of
// 112, so 2 * 112 + 12 = 236.
int DashboardStatsRow::heightForWidth(int width) const {
  if (m_cards.isEmpty()) return 0;
  const int columns = columnsFor(width);
  const int rows = (int(m_cards.size()) + columns - 1) / columns;
  return rows * tileHeightFor(width) + 12 * (rows - 1);
}

// Tiles are dealt out again only when the number of columns changes, while their height follows
// every change of width. The height must come from tileHeightFor(), or the row would differ from
// what heightForWidth() promised.
void DashboardStatsRow::place(int width) {
  const int columns = columnsFor(width);
  const int tileHeight = tileHeightFor(width);
  if (columns != m_columns) {
    m_columns = columns;
    for (DashboardStatCard* card : m_cards) m_grid->removeWidget(card);
    for (int i = 0; i < m_cards.size(); ++i) m_grid->addWidget(m_cards[i], i / columns, i % columns);
    // Covers all four possible columns, so that one no longer used loses its stretch and leaves
    // its width to the others.
    for (int c = 0; c < 4; ++c) m_grid->setColumnStretch(c, c < columns ? 1 : 0);
  }
  for (DashboardStatCard* card : m_cards) card->setFixedHeight(tileHeight);
}

// ---- Table --------------------------------------------------------------------------------------

namespace {

// Enter or Return on the table opens the row the keyboard stands on.
class TableRowEnterFilter final : public QObject {
public:
  // The table is the parent, so the filter is deleted with the table it points to.
  TableRowEnterFilter(QTableWidget* table, std::function<void(int)> open) : QObject(table), m_table(table), m_open(std::move(open)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // The current row is -1 while the keyboard stands on no cell; the key then passes through.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentRow() >= 0) {
        m_open(m_table->currentRow());
        // Consumes the key, so the table does not handle it as well.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QTableWidget* m_table;
  std::function<void(int)> m_open;
};

}  // namespace

// Calls `open` with the row index for a click or for Enter. A null table or an empty function
// changes nothing, so callers may pass an optional callback straight on.
void openTableRowsOnUserAct(QTableWidget* table, std::function<void(int)> open) {
  if (!table || !open) return;
  // This lambda copies `open`, so the connection must be made before the function is moved into
  // the filter below.
  QObject::connect(table, &QTableWidget::cellClicked, table, [open](int row, int) {
    if (row >= 0) open(row);
  });
  table->installEventFilter(new TableRowEnterFilter(table, std::move(open)));
}

// The content is fixed at construction: the language, the count and the choice between table and
// empty notice are all settled here, so new rows call for a new card.
DashboardTableCard::DashboardTableCard(QString title, QStringList columns, QList<QStringList> rows,
                                       std::function<void(int)> onRowTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboardTableCard"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const bool arabic = prefersArabic(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard;
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  auto* titleLabel = new QLabel(title);
  titleLabel->setObjectName(QStringLiteral("dashboardTableTitle"));
  QFont titleFont = titleLabel->font();
  titleFont.setBold(true);
  titleLabel->setFont(titleFont);
  top->addWidget(titleLabel, 1);
  m_count = new QLabel((arabic ? QStringLiteral("الإجمالي") : QStringLiteral("Total")) + QStringLiteral(": ") +
                       QString::number(rows.size()));
  m_count->setObjectName(QStringLiteral("dashboardTableCount"));
  setRole(m_count, KivoRole::mutedText);
  top->addWidget(m_count);
  column->addLayout(top);

  if (rows.isEmpty()) {
    m_empty = new QWidget;
    m_empty->setObjectName(QStringLiteral("dashboardTableEmpty"));
    auto* block = new QVBoxLayout(m_empty);
    block->setAlignment(Qt::AlignCenter);
    auto* badge = new KivoIconLabel(QStringLiteral("inbox"), 26, KivoColor::primary());
    badge->setFixedSize(52, 52);
    badge->setAlignment(Qt::AlignCenter);
    setRole(badge, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 25});
    block->addWidget(badge, 0, Qt::AlignHCenter);
    auto* text = new QLabel(arabic ? QStringLiteral("لا توجد نتائج.") : QStringLiteral("No results."));
    text->setObjectName(QStringLiteral("dashboardTableEmptyText"));
    setRole(text, KivoRole::mutedText);
    block->addWidget(text, 0, Qt::AlignHCenter);
    column->addWidget(m_empty);
    // The table is never created in this case, and neither the column names nor onRowTap are used.
    return;
  }

  m_table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
  m_table->setObjectName(QStringLiteral("dashboardTable"));
  m_table->setHorizontalHeaderLabels(columns);
  QFont headerFont = m_table->horizontalHeader()->font();
  headerFont.setBold(true);
  m_table->horizontalHeader()->setFont(headerFont);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Reads onRowTap, so it has to stand before the call below that moves it away. Without a
  // callback, rows cannot be selected either.
  m_table->setSelectionMode(onRowTap ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  // Tab goes on through the page; the arrow keys move within the table.
  m_table->setTabKeyNavigation(false);
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < columns.size(); ++c) {
      // A row shorter than the header is filled up with empty cells, and values beyond the last
      // column are left out.
      m_table->setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
    }
  }
  // Sums the header, all rows and both frame edges, with 18 pixels to spare. The hidden vertical
  // header still knows the total height of the rows.
  const int height = m_table->horizontalHeader()->height() + m_table->verticalHeader()->length() +
                     2 * m_table->frameWidth() + 18;
  // A total of 240 gives a minimum of 240, while 700 is held at 520 and the table scrolls inside
  // itself.
  m_table->setMinimumHeight(std::min(height, 520));
  openTableRowsOnUserAct(m_table, std::move(onRowTap));
  column->addWidget(m_table);
}

// Gives the screen its outer layout and hands back the column to fill. `body` is overwritten with
// a new widget that has no parent and is not yet in the screen; it belongs to the caller until
// replaceDashboardPageFrame() or the like places it.
QVBoxLayout* startDashboardScreen(QWidget* screen, QWidget*& body, int spacing) {
  auto* outer = new QVBoxLayout(screen);
  outer->setContentsMargins(0, 0, 0, 0);
  body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

// The screen must already have a layout, such as the one from startDashboardScreen(). Any body set
// in `options` is replaced by `body`.
void replaceDashboardPageFrame(QWidget* screen, QPointer<QWidget>& frame, QWidget* body, DashboardPage::Options options) {
  // Taken out before the old frame goes, or the body would be deleted with it.
  body->setParent(nullptr);
  if (frame) {
    frame->hide();
    frame->deleteLater();
  }
  options.body = body;
  frame = new DashboardPage(std::move(options), screen);
  screen->layout()->addWidget(frame);
}

// takeAt() gives up ownership of the item, so it is deleted here, while its widget is only
// scheduled for deletion. The widget is hidden at once so that it does not linger over what the
// column receives next.
void clearDashboardColumn(QVBoxLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

namespace {
void showLaidOutWidgets(QLayout* layout) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* widget = item->widget()) {
      // Shows new widgets, which start hidden without anyone having asked for it, but leaves alone
      // those that the screen hid on purpose.
      if (!widget->isHidden() || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->show();
    } else if (QLayout* inner = item->layout()) {
      // Nested layouts hold widgets of the same parent, so they are searched too; spacers are
      // neither case and are passed over.
      showLaidOutWidgets(inner);
    }
  }
}
}  // namespace

// To be called after the column is refilled. It acts only when the body is already on screen,
// since a body shown later brings its children up with it.
void showDashboardColumn(QVBoxLayout* column) {
  const QWidget* body = column->parentWidget();
  if (body && body->isVisible()) showLaidOutWidgets(column);
}

}  // namespace kivo
