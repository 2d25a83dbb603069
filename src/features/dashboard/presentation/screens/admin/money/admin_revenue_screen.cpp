/*
 * Shows the admin revenue report and saves it as a CSV or Excel file. The first show builds the
 * page frame and starts reload(), which moves m_load through loading to ready or failed and calls
 * render() at each change; render() replaces the whole body with either the report or a state
 * view. The exports read the same m_details and m_period that the report was drawn from.
 * m_bodyHost outlives each frame, so a language change can rebuild the frame around it without a
 * new fetch. Coroutines that touch the screen after a wait hold it through a QPointer, since it
 * may be closed meanwhile.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_revenue_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/file_dialogs.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

using admin::AdminRevenuePeriod;

namespace {

// Makes the labels used across the report. The alignment is worked out from `parent` at creation
// and does not follow a later change of direction; the rebuild in changeEvent() renews it. Without
// a name the label gets no object name.
QLabel* revenueLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);  // the service's names and labels as written
  label->setWordWrap(true);
  // A Latin name or figure under Arabic starts at the reading edge too.
  label->setAlignment(readingStart(parent));
  if (name) label->setObjectName(QString::fromLatin1(name));
  setRole(label, role, std::nullopt, shape);
  return label;
}

// A money or count text kept in its own left-to-right order inside Arabic.
QString revenueMoney(double amount) { return latinRun(admin::formatEgpCompact(amount)); }

// A box whose two parts stand side by side from `rowFrom` of its width, else one under the other.
class RevenueSwitchBox : public QWidget {
public:
  // Adding the two widgets to the layout also makes them children of this box, so a caller may
  // pass one that has no parent yet. The first takes the spare width and the second keeps its own.
  // The box starts as a row, and resizeEvent() corrects that once the real width is known.
  RevenueSwitchBox(QWidget* first, QWidget* second, int rowFrom, int gap, QWidget* parent)
      : QWidget(parent), m_rowFrom(rowFrom), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(gap);
    m_layout->addWidget(first, 1);
    m_layout->addWidget(second, 0);
    m_second = second;
  }
  bool inRow() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool row = width() >= m_rowFrom;
    const auto direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Direction and alignment are changed together, so an unchanged direction means there is
    // nothing to do, and resizing within one arrangement causes no extra relayout.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // In a row the empty alignment lets the second part fill its cell. Stacked, it would then
    // stretch over the full width, so it is held at the reading start in its own size.
    m_layout->setAlignment(m_second, row ? Qt::Alignment() : readingStart(this));
  }

private:
  int m_rowFrom;
  QBoxLayout* m_layout;
  QWidget* m_second = nullptr;
};

// One summary card: the icon in a 46 px square tinted with the accent, the label over the value;
// the icon above the text when the card is under 220 wide.
class RevenueSummaryCard : public QWidget {
public:
  // The tile has a fixed size and the texts take the stretch, so a long label wraps beside the
  // icon instead of squeezing it.
  RevenueSummaryCard(const QString& icon, const QString& label, const QString& value, const KivoColor& accent, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("adminRevenueSummaryCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20}, this);
    outer->addWidget(card);
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, card->content());
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    auto* tile = new QWidget(card->content());
    tile->setFixedSize(46, 46);
    setRole(tile, KivoRole::tintedBox, accent.at(0.14), KivoShape{.radius = 14});
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new KivoIconLabel(icon, 24, accent, tile), 0, Qt::AlignCenter);
    m_layout->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(revenueLabel(label, card->content(), KivoRole::mutedText, KivoShape{.weight = 600}, "adminRevenueSummaryLabel"));
    texts->addWidget(revenueLabel(value, card->content(), KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 22},
                                  "adminRevenueSummaryValue"));
    m_layout->addLayout(texts, 1);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The card's own width decides, not the window's, so a card in a narrow column stacks even in
    // a wide window. At 220 wide, the 32 px of padding, the 46 px tile and the 12 px gap leave
    // about 130 px for the text.
    const auto direction = width() < AdminRevenueScreen::kSummaryIconAboveBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() != direction) m_layout->setDirection(direction);
  }

private:
  QBoxLayout* m_layout;
};

// A recent order: the id, the seller and customer and the time on one side, the platform's share
// over the order total on the other (under the first block below 360 wide). An order with digits
// in its id opens its page.
class RevenueOrderTile : public QWidget {
public:
  // An empty `onTap` makes a tile that is only read: no hand cursor, no keyboard focus, and the
  // mouse and key handlers do nothing beyond the base class. The texts are copied into labels, so
  // the tile keeps no reference to `order`.
  RevenueOrderTile(const AdminRevenueOrderRow& order, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("adminRevenueOrder"));
    // The cast names the 64-bit type QVariant has a constructor for; std::int64_t can be a
    // different type of the same width on some platforms.
    setProperty("orderNumericId", qint64(order.numericId()));
    if (m_onTap) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QFrame(this);
    setRole(box, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    outer->addWidget(box);
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, box);
    m_layout->setContentsMargins(14, 10, 14, 10);
    m_layout->setSpacing(10);
    auto* first = new QVBoxLayout;
    first->setSpacing(3);
    first->addWidget(revenueLabel(order.id, box, KivoRole::strongText, KivoShape{.weight = 800}, "adminRevenueOrderId"));
    first->addWidget(revenueLabel(order.seller + QStringLiteral(" • ") + order.customer, box, KivoRole::bodyText, {},
                                  "adminRevenueOrderPeople"));
    // A delivery time that is missing or only blanks falls back to the creation time: "  " shows
    // createdAt. A usable one is shown as sent, untrimmed.
    const QString when = order.deliveredAt && !order.deliveredAt->trimmed().isEmpty() ? *order.deliveredAt : order.createdAt;
    auto* time = revenueLabel(when, box, KivoRole::mutedText, KivoShape{.pixelSize = 12}, "adminRevenueOrderTime");
    first->addWidget(time);
    m_layout->addLayout(first, 1);
    auto* second = new QVBoxLayout;
    second->setSpacing(3);
    auto* share = revenueLabel(revenueMoney(order.platformRevenue), box, KivoRole::strongText, KivoShape{.weight = 800},
                               "adminRevenueOrderShare");
    auto* total = revenueLabel(revenueMoney(order.total), box, KivoRole::mutedText, KivoShape{.pixelSize = 12}, "adminRevenueOrderTotal");
    m_ends = {share, total};
    second->addWidget(share);
    second->addWidget(total);
    m_layout->addLayout(second, 0);
    // Gives the amounts their alignment before the first resize arrives. It needs m_layout and
    // m_ends, so it stays last.
    arrange(true);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(width() >= AdminRevenueScreen::kOrderTileRowFrom);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The tap counts on release and only inside the tile, so pressing and then dragging out
    // cancels it.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
    QWidget::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Enter, Return and Space act as a click. Returning without the base call leaves the event
    // accepted, so it does not travel on to a parent, where Space could scroll the page.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      m_onTap();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  // Places the two blocks and aligns the amounts to match. Qt would mirror a plain left or right
  // under a right-to-left layout, so AlignAbsolute is set and the side is picked by hand: the left
  // edge in Arabic, the right edge otherwise. Stacked, the amounts line up with the texts above
  // them.
  void arrange(bool row) {
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLabel* label : m_ends) label->setAlignment(row ? end : readingStart(this));
  }

  std::function<void()> m_onTap;
  QBoxLayout* m_layout;
  QList<QLabel*> m_ends;
};

}  // namespace

// Builds only the outer layout and the body host. The frame and the first load wait for
// showEvent(), so a screen that is created but not shown sends no request.
AdminRevenueScreen::AdminRevenueScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))), m_bodyHost(new QWidget) {
  setObjectName(QStringLiteral("adminRevenueScreen"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  m_bodyHost->setObjectName(QStringLiteral("adminRevenueBody"));
  m_bodyLayout = new QVBoxLayout(m_bodyHost);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

// The language is read from this widget at the time of the call, so texts already placed in labels
// change only through a rebuild.
QString AdminRevenueScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void AdminRevenueScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame comes first because render() does nothing without one. With m_load still idle this
  // first render shows the loading view.
  if (!m_frame) {
    buildFrame();
    render();
  }
  // Only the first show loads. Coming back to the screen keeps the report, or the failure with its
  // Retry button, because m_load has left idle by then.
  if (m_load == Load::idle) runDetached(reload());
}

void AdminRevenueScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale change that leaves the language choice as it was is ignored. Otherwise frame and body
  // are both rebuilt, since their texts were fixed at creation; render() draws from the m_details
  // already held, so nothing is fetched again.
  if (event->type() == QEvent::LocaleChange && m_frame && prefersArabic(this) != m_frameArabic) {
    buildFrame();
    render();
  }
}

// Builds the page around m_bodyHost, replacing an earlier frame if there is one. The body inside
// the host is left alone, so a caller that needs its texts renewed calls render() afterwards.
void AdminRevenueScreen::buildFrame() {
  if (m_frame) {
    // The host must leave the old frame before that frame is deleted; as its child it would be
    // destroyed with it, and m_bodyLayout and m_body would dangle.
    m_bodyHost->setParent(nullptr);
    m_frame->hide();
    m_frame->deleteLater();
  }
  QPointer<AdminRevenueScreen> self(this);
  DashboardPage::Options options;
  options.title = text("Revenue", "الإيرادات");
  options.subtitle = text("Platform revenue details from seller and delivery commissions.",
                          "تفاصيل ربح المنصة من عمولات المحلات والدليفري.");
  options.actions = {new DashboardBackButton};
  options.maxWidth = 1160;
  options.scrollable = true;
  options.body = m_bodyHost;
  // The pull ends with its load, failed or not.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    // The capture belongs to the lambda object and not to the coroutine, so `self` is read only
    // before the wait; nothing after co_await touches it.
    if (!self) co_return;
    auto reloading = self->reload();
    co_await std::move(reloading);
  };
  m_frame = new DashboardPage(std::move(options), this);
  layout()->addWidget(m_frame);
  // setParent(nullptr) in a rebuild hides the host, and a widget hidden that way does not come
  // back with its new parent unless it is shown.
  m_bodyHost->show();
  // Remembers which language the frame was built in, for the comparison in changeEvent().
  m_frameArabic = prefersArabic(this);
}

// Tapping the selected chip does not reload. m_period is set first because reload() takes the
// query from it and the next report marks its chip by it.
void AdminRevenueScreen::selectPeriod(AdminRevenuePeriod period) {
  if (period == m_period) return;
  m_period = period;
  runDetached(reload());
}

// Fetches the report for m_period and renders twice: the loading view at once, then the outcome.
// Calls may overlap; only the newest one may change the screen after its wait.
QCoro::Task<void> AdminRevenueScreen::reload() {
  // Each call takes its own number. If load 1 for the week is still running when the month is
  // chosen, load 2 begins; a late answer to load 1 finds m_loadNumber at 2 and is dropped.
  const quint64 number = ++m_loadNumber;
  m_load = Load::loading;
  // The previous report does not stay on screen meanwhile.
  m_details.reset();
  render();
  QPointer<AdminRevenueScreen> self(this);
  const QString period = admin::revenuePeriodQuery(m_period);
  KivoHttpClient* http = m_deps.http;
  std::optional<AdminRevenueDetails> loaded;
  try {
    // A missing client is thrown into the same catch as a failed request, so both end in the
    // failed view. The message itself is not shown; buildStateView() has its own text.
    if (!http) throw StateError(QStringLiteral("No connection to the service"));
    // The repository is a local of this coroutine, so it stays alive across the wait below.
    AdminRepository repository(*http);
    auto fetching = repository.fetchRevenueDetails(period);
    loaded = co_await std::move(fetching);
  } catch (...) {
    loaded.reset();
  }
  // The screen may have been deleted during the wait, so the pointer is tested before m_loadNumber
  // is read through it.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_load = loaded ? Load::ready : Load::failed;
  self->m_details = std::move(loaded);
  self->render();
}

// Draws the current state from scratch. Before the first show there is no frame and the call is
// skipped; showEvent() renders once the frame exists.
void AdminRevenueScreen::render() {
  if (!m_frame) return;
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deletion is put off to the event loop because a render can start from a click on a button
    // inside this very body, such as Retry or a period chip, whose handler is still running.
    m_body->deleteLater();
  }
  // The report needs both the ready state and the data; any other combination gets the state view.
  // The report's widgets receive finished texts, so m_details can be reset while they are still
  // waiting for deletion.
  QWidget* body = m_load == Load::ready && m_details ? buildReport(m_bodyHost, *m_details) : buildStateView(m_bodyHost);
  m_body = body;
  m_bodyLayout->addWidget(body);
  // A widget added under a parent that is already on screen does not appear at once by itself;
  // showing it here comes before rendered() is emitted.
  body->show();
  emit rendered();
}

// Anything but a failure counts as loading, which covers the idle state of the very first render
// as well.
QWidget* AdminRevenueScreen::buildStateView(QWidget* parent) {
  DashboardEmptyState::Options options;
  if (m_load == Load::failed) {
    options.title = text("Failed", "فشل");
    options.message = text("Failed to load revenue details", "تعذر تحميل شاشة الإيرادات");
    options.icon = QStringLiteral("error_outline");
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("adminRevenueRetry"));
    // Without this, Enter in a surrounding dialog could press the button.
    retry->setAutoDefault(false);
    setRole(retry, KivoRole::filledButton);
    QPointer<AdminRevenueScreen> self(this);
    // The click leads through reload() to render(), which takes this button's own view off the
    // page.
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->reload());
    });
    options.action = retry;
  } else {
    options.title = text("Loading", "جارٍ التحميل");
    options.message = text("Loading revenue details", "جارٍ تحميل تفاصيل الإيرادات");
    options.icon = QStringLiteral("hourglass_top");
  }
  auto* view = new DashboardEmptyState(options, parent);
  view->setObjectName(m_load == Load::failed ? QStringLiteral("adminRevenueFailed") : QStringLiteral("adminRevenueLoading"));
  return view;
}

// ---- The report --------------------------------------------------------------------------------

QWidget* AdminRevenueScreen::buildReport(QWidget* parent, const AdminRevenueDetails& details) {
  // The report is one column of cards, rebuilt in full on each render, so no card has to update
  // itself when the period or the data changes.
  const AdminRevenueSummary& summary = details.summary;
  auto* report = new QWidget(parent);
  report->setObjectName(QStringLiteral("adminRevenueReport"));
  auto* column = new QVBoxLayout(report);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(buildHeaderCard(report));

  // Counts and percentages go through latinRun() as the amounts do; inside Arabic text a figure
  // such as "-3.0%" could otherwise have its sign and percent mark reordered.
  auto* figures = new DashboardStatsRow(
      {
          {text("Total platform revenue", "إجمالي ربح المنصة"), revenueMoney(summary.totalRevenue), QStringLiteral("account_balance")},
          {text("Avg revenue per order", "متوسط الربح لكل طلب"), revenueMoney(summary.avgRevenuePerOrder), QStringLiteral("analytics")},
          {text("Completed orders", "الطلبات المكتملة"), latinRun(admin::formatCompactInt(summary.completedOrders)),
           QStringLiteral("task_alt")},
          {text("Monthly change", "التغير الشهري"), latinRun(admin::formatRevenueChange(summary.revenueChange)),
           QStringLiteral("trending_up")},
          {text("Rides Commission", "عمولات المشاوير"), revenueMoney(summary.ridesCommissionRevenue), QStringLiteral("local_taxi")},
          {text("Offices Settlements", "تسويات المكاتب"), revenueMoney(summary.officeSettlementsNet), QStringLiteral("apartment")},
          {text("Combined Total", "الإجمالي المجمع"), revenueMoney(admin::revenueCombinedTotal(summary)), QStringLiteral("savings")},
      },
      report);
  figures->setObjectName(QStringLiteral("adminRevenueFigures"));
  column->addWidget(figures);
  column->addWidget(buildSummaryCards(report, summary));

  // Puts two finished cards side by side, in equal widths and heights, from kPairsFrom on, and one
  // above the other below that. The cards may arrive with another parent or none; the holder takes
  // them over.
  const auto pair = [report](const char* name, QWidget* first, QWidget* second) {
    auto* holder = new QWidget(report);
    holder->setObjectName(QString::fromLatin1(name));
    auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kPairsFrom, {1, 1}), 12, 12, 12, holder);
    grid->setEqualHeights(true);
    first->setParent(holder);
    second->setParent(holder);
    grid->addWidget(first);
    grid->addWidget(second);
    return holder;
  };

  QList<admin::Kv> days;
  // Takes at most kRecentDays entries from the front of the list, in the order it came, and stops
  // earlier when the list is shorter. The daily trend card further down shows the whole list.
  for (std::size_t at = 0; at < details.daily.size() && at < std::size_t(kRecentDays); ++at) {
    days.append({details.daily[at].label, revenueMoney(details.daily[at].totalRevenue)});
  }
  auto* summaryCard = new admin::KeyValueCard(text("Revenue summary", "ملخص الإيراد"),
                                              {{text("This month", "هذا الشهر"), revenueMoney(summary.currentMonthRevenue)},
                                               {text("Last month", "الشهر السابق"), revenueMoney(summary.lastMonthRevenue)},
                                               {text("Seller commissions", "عمولات المحلات"), revenueMoney(summary.sellerFeesRevenue)},
                                               {text("Delivery commissions", "عمولات الدليفري"), revenueMoney(summary.deliveryFeesRevenue)},
                                               {text("Avg revenue / order", "متوسط الربح لكل طلب"), revenueMoney(summary.avgRevenuePerOrder)}});
  summaryCard->setObjectName(QStringLiteral("adminRevenueSummaryFacts"));
  auto* daysCard = new admin::KeyValueCard(text("Recent days", "آخر الأيام"), days);
  daysCard->setObjectName(QStringLiteral("adminRevenueRecentDays"));
  column->addWidget(pair("adminRevenueFacts", summaryCard, daysCard));

  column->addWidget(pair("adminRevenueTrends",
                         buildPointsCard(report, "adminRevenueMonthly", text("Monthly trend", "التطور الشهري"), details.monthly),
                         buildPointsCard(report, "adminRevenueDaily", text("Daily trend", "التطور اليومي"), details.daily)));
  column->addWidget(pair("adminRevenueTops",
                         buildActorTable(report, "adminRevenueTopSellers", QStringLiteral("storefront"),
                                         text("Top seller revenue", "أعلى المحلات ربحاً للمنصة"), details.topSellers),
                         buildActorTable(report, "adminRevenueTopDrivers", QStringLiteral("delivery_dining"),
                                         text("Top delivery revenue", "أعلى الدليفري ربحاً للمنصة"), details.topDrivers)));
  column->addWidget(buildRecentOrders(report, details.recentOrders));
  // Takes up spare height, so the cards stay at the top instead of spreading out on a tall window.
  column->addStretch(1);
  return report;
}

// The header is part of the report, so the period chips and the export buttons are gone while a
// load runs or after it failed. Each render creates it anew, which is how the selected chip
// follows m_period.
QWidget* AdminRevenueScreen::buildHeaderCard(QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 14, 16, 14), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("adminRevenueHeader"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* heading = revenueLabel(text("Time range", "الفترة الزمنية"), card->content(), KivoRole::strongText,
                               KivoShape{.weight = 800, .pixelSize = 16}, "adminRevenueTimeRange");
  // Made without a parent; the switch box adopts it below.
  auto* buttons = new QWidget;
  auto* buttonsRow = new QHBoxLayout(buttons);
  buttonsRow->setContentsMargins(0, 0, 0, 0);
  buttonsRow->setSpacing(8);
  QPointer<AdminRevenueScreen> self(this);
  auto* csv = new QPushButton(iconFor(QStringLiteral("table_view"), 18, KivoColor::primaryText()), QStringLiteral("CSV"), buttons);
  csv->setObjectName(QStringLiteral("adminRevenueCsv"));
  auto* excel = new QPushButton(iconFor(QStringLiteral("grid_on"), 18, KivoColor::primaryText()), QStringLiteral("Excel"), buttons);
  excel->setObjectName(QStringLiteral("adminRevenueExcel"));
  for (QPushButton* button : {csv, excel}) {
    button->setAutoDefault(false);
    setRole(button, KivoRole::outlinedButton);
    buttonsRow->addWidget(button);
  }
  // The export runs as a detached coroutine, since the click handler returns at once while the
  // save dialog may stay open for long.
  connect(csv, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->exportCsv());
  });
  connect(excel, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->exportExcel());
  });
  auto* top = new RevenueSwitchBox(heading, buttons, kHeaderRowFrom, 10, card->content());
  top->setObjectName(QStringLiteral("adminRevenueHeaderTop"));
  column->addWidget(top);
  column->addWidget(revenueLabel(text("Export uses the same data shown for the selected period.",
                                      "التصدير هيطلع نفس بيانات الفترة المختارة حالياً."),
                                 card->content(), KivoRole::mutedText, KivoShape{.pixelSize = 12}, "adminRevenueExportNote"));
  column->addWidget(revenueLabel(text("Filters", "الفلاتر"), card->content(), KivoRole::strongText, KivoShape{.weight = 700},
                                 "adminRevenueFiltersLabel"));
  auto* chips = new QWidget(card->content());
  chips->setObjectName(QStringLiteral("adminRevenuePeriods"));
  auto* flow = new KivoFlowLayout(chips, 8);
  const bool arabic = prefersArabic(this);
  for (AdminRevenuePeriod period : admin::kAdminRevenuePeriods) {
    auto* chip = new QPushButton(admin::revenuePeriodLabel(period, arabic), chips);
    chip->setObjectName(QStringLiteral("adminRevenuePeriod_") + admin::revenuePeriodQuery(period));
    chip->setAutoDefault(false);
    // The chip does not toggle itself on a click; its look comes from setSelected() alone, so it
    // cannot drift from m_period.
    chip->setCheckable(false);
    setRole(chip, KivoRole::chip);
    setSelected(chip, period == m_period);
    // The period is captured by value because the loop variable is gone by the time of a click.
    connect(chip, &QPushButton::clicked, this, [self, period] {
      if (self) self->selectPeriod(period);
    });
    flow->addWidget(chip);
  }
  column->addWidget(chips);
  return card;
}

// Shows four of the summary's amounts as accent cards, in two columns from kSummaryPairsFrom on
// and one below it. A further card needs just one more row in the table.
QWidget* AdminRevenueScreen::buildSummaryCards(QWidget* parent, const AdminRevenueSummary& summary) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QStringLiteral("adminRevenueSummaryCards"));
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kSummaryPairsFrom, {1, 1}), 12, 12, 10, holder);
  grid->setEqualHeights(true);
  const struct {
    const char* icon;
    const char* english;
    const char* arabic;
    double value;
    QRgb accent;
  } cards[] = {
      {"account_balance_wallet", "Total platform revenue", "إجمالي ربح المنصة", summary.totalRevenue, 0xFF0F766E},
      {"calendar_month", "This month", "هذا الشهر", summary.currentMonthRevenue, 0xFF2563EB},
      {"storefront", "Seller commissions", "عمولات المحلات", summary.sellerFeesRevenue, 0xFF7C3AED},
      {"delivery_dining", "Delivery commissions", "عمولات الدليفري", summary.deliveryFeesRevenue, 0xFFEA580C},
  };
  for (const auto& card : cards) {
    grid->addWidget(new RevenueSummaryCard(QString::fromLatin1(card.icon), text(card.english, card.arabic), revenueMoney(card.value),
                                           KivoColor::fixed(QColor::fromRgba(card.accent)), holder));
  }
  return holder;
}

// Lists each point with its label, amount and order count, in the order given. `name` becomes the
// card's object name and, with "Title" added, the title's, so the monthly and daily cards can be
// told apart.
QWidget* AdminRevenueScreen::buildPointsCard(QWidget* parent, const char* name, const QString& title,
                                             const std::vector<AdminRevenuePoint>& points) {
  auto* card = new QWidget(parent);
  card->setObjectName(QString::fromLatin1(name));
  QVBoxLayout* column = admin::addAdminTitledCard(card, title, QString::fromLatin1(name) + QStringLiteral("Title"));
  column->setSpacing(10);
  // The returned column sits on the card's inner widget; rows are created as children of that
  // widget, not of the outer card.
  QWidget* content = column->parentWidget();
  if (points.empty()) {
    column->addWidget(revenueLabel(text("No results.", "لا توجد نتائج."), content, KivoRole::mutedText, {}, "adminRevenueNoResults"));
  }
  for (const AdminRevenuePoint& point : points) {
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("adminRevenuePoint"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(revenueLabel(point.label, row, KivoRole::bodyText, {}, "adminRevenuePointLabel"), 1);
    line->addWidget(revenueLabel(revenueMoney(point.totalRevenue), row, KivoRole::strongText, KivoShape{.weight = 800},
                                 "adminRevenuePointValue"));
    auto* orders = new admin::AdminBadge(QString::number(point.orders), {.outlined = true}, row);
    orders->setObjectName(QStringLiteral("adminRevenuePointOrders"));
    line->addWidget(orders);
    column->addWidget(row);
  }
  // In an equal-height pair the shorter list gets spare room; the stretch keeps its rows together
  // at the top.
  column->addStretch(1);
  return card;
}

// Shows sellers or drivers with their order count and revenue, in the order given, without
// sorting. It builds its own card because the heading carries an icon beside the title.
QWidget* AdminRevenueScreen::buildActorTable(QWidget* parent, const char* name, const QString& icon, const QString& title,
                                             const std::vector<AdminRevenueActorRow>& rows) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QString::fromLatin1(name));
  auto* outer = new QVBoxLayout(holder);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 22}, holder);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(icon, 20, KivoColor::primaryText(), card->content()));
  heading->addWidget(revenueLabel(title, card->content(), KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16},
                                  "adminRevenueActorTitle"),
                     1);
  column->addLayout(heading);
  if (rows.empty()) {
    column->addWidget(revenueLabel(text("No results.", "لا توجد نتائج."), card->content(), KivoRole::mutedText, {},
                                   "adminRevenueNoResults"));
  }
  for (const AdminRevenueActorRow& actor : rows) {
    auto* row = new QWidget(card->content());
    row->setObjectName(QStringLiteral("adminRevenueActor"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(revenueLabel(actor.name, row, KivoRole::strongText, KivoShape{.weight = 700}, "adminRevenueActorName"), 1);
    line->addWidget(revenueLabel(QString::number(actor.orders), row, KivoRole::mutedText, {}, "adminRevenueActorOrders"));
    line->addWidget(revenueLabel(revenueMoney(actor.revenue), row, KivoRole::strongText, KivoShape{.weight = 800},
                                 "adminRevenueActorRevenue"));
    column->addWidget(row);
  }
  // Keeps a short ranking at the top when its neighbour in the pair is taller.
  column->addStretch(1);
  return holder;
}

// Lists the orders as tiles over the full width. It stands outside the pairs, so it needs no
// closing stretch.
QWidget* AdminRevenueScreen::buildRecentOrders(QWidget* parent, const std::vector<AdminRevenueOrderRow>& orders) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QStringLiteral("adminRevenueRecentOrders"));
  QVBoxLayout* column = admin::addAdminTitledCard(
      holder, text("Recent completed revenue orders", "أحدث الطلبات المكتملة المؤثرة في الإيراد"),
      QStringLiteral("adminRevenueRecentOrdersTitle"));
  column->setSpacing(10);
  QWidget* content = column->parentWidget();
  if (orders.empty()) {
    column->addWidget(revenueLabel(text("No results.", "لا توجد نتائج."), content, KivoRole::mutedText, {}, "adminRevenueNoResults"));
  }
  QPointer<AdminRevenueScreen> self(this);
  for (const AdminRevenueOrderRow& order : orders) {
    const std::int64_t number = order.numericId();
    std::function<void()> open;
    // Without a positive number `open` stays empty, and the tile shows the order but cannot be
    // tapped. A numericId() of 1024 opens "/admin/order/1024".
    if (number > 0) {
      const QString path = QStringLiteral("/admin/order/") + QString::number(number);
      // The path is copied into the function because `orders` may be gone when the tile is tapped.
      // The navigator is looked up at that moment, and without one the tap does nothing.
      open = [self, path] {
        if (!self) return;
        if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(path);
      };
    }
    column->addWidget(new RevenueOrderTile(order, std::move(open), content));
  }
  return holder;
}

// ---- Export ------------------------------------------------------------------------------------

QCoro::Task<void> AdminRevenueScreen::exportCsv() {
  // Both exports need a loaded report and end without a message when there is none; this check
  // also guards the dereference of m_details below.
  if (m_load != Load::ready || !m_details) co_return;
  // Content and file name are fixed before the dialog opens, so a reload or a new period during
  // the wait cannot mix two reports in one file.
  const std::vector<admin::RevenueExportSection> sections = admin::revenueExportSections(*m_details, m_period, prefersArabic(this));
  const QString name = admin::revenueExportFileName(m_period, m_deps.time->nowMs(), QStringLiteral(".csv"));
  // The text becomes UTF-8 bytes here, so saveExport() handles both formats alike.
  auto saving = saveExport(name, admin::revenueCsvText(sections).toUtf8());
  co_await std::move(saving);
}

QCoro::Task<void> AdminRevenueScreen::exportExcel() {
  if (m_load != Load::ready || !m_details) co_return;
  const std::vector<admin::RevenueExportSection> sections = admin::revenueExportSections(*m_details, m_period, prefersArabic(this));
  const QString name = admin::revenueExportFileName(m_period, m_deps.time->nowMs(), QStringLiteral(".xlsx"));
  QByteArray bytes;
  try {
    // An exception and an empty result are brought to the same sign, empty bytes, so one check
    // below covers both.
    bytes = encodeXlsxTextWorkbook(admin::revenueWorkbookSheets(sections));
  } catch (...) {
    bytes.clear();
  }
  // A workbook that could not be made is said so, not dropped in silence.
  if (bytes.isEmpty()) {
    // Nothing has been awaited up to here, so the screen is still there and needs no QPointer
    // check.
    showSaveFailure();
    co_return;
  }
  auto saving = saveExport(name, bytes);
  co_await std::move(saving);
}

// Asks for a path, writes the bytes and reports the outcome. Both parameters are taken by value so
// that the coroutine owns them while the dialog is open, whatever becomes of the caller's copies.
QCoro::Task<void> AdminRevenueScreen::saveExport(QString fileName, QByteArray bytes) {
  QPointer<AdminRevenueScreen> self(this);
  FileSaveOptions options;
  options.title = text("Save file", "حفظ الملف");
  options.suggestedName = fileName;
  std::optional<QString> chosen;
  bool failed = false;
  try {
    auto asking = FileDialogs::current().saveFile(this, options);
    chosen = co_await std::move(asking);
  } catch (...) {
    // The failure is only noted here; showing it needs the screen, whose existence is checked
    // next.
    failed = true;
  }
  // If the screen was closed while the dialog was open, the export ends here and no file is
  // written.
  if (!self) co_return;
  if (!failed) {
    // A cancelled dialog, or a blank path, writes nothing and says nothing.
    if (!chosen || chosen->trimmed().isEmpty()) co_return;
    try {
      // The path is used exactly as chosen; trimming served only the test for a blank one. The
      // write comes after that test, so a cancelled dialog leaves existing files untouched.
      writeFileAtomically(*chosen, bytes);
    } catch (...) {
      failed = true;
    }
  }
  if (failed) {
    self->showSaveFailure();
    co_return;
  }
  // The success message appears only while a report is ready and the screen visible: if a reload
  // began during the dialog, the file is written but nothing is said. A failure is reported
  // whatever the load state.
  if (self->m_load == Load::ready && self->isVisible()) {
    admin::showAdminSnack(self, self->text("File saved", "تم حفظ الملف"), self->m_deps, kSnack);
  }
}

// Shared ending for a workbook that could not be built, a dialog that threw and a write that
// failed; the user gets the same message for all three.
void AdminRevenueScreen::showSaveFailure() {
  admin::showAdminSnack(this, text("Could not save the file.", "تعذر حفظ الملف."), m_deps, kSnack);
}

}  // namespace kivo
