/*
 * Shows a seller's customers as a grid of cards, and one customer's profile, figures and orders on
 * a page of their own. Both screens work alike: a load takes a number, sets the loading phase,
 * awaits the repository, stores the answer and then sets the loaded or failed phase, for which the
 * fill methods build widgets from the stored data. An answer is dropped when the screen is gone or
 * a newer load has started, so the last load started decides what is shown. Taps leave through the
 * navigator, from a customer card to the customer's route and from an order card to the order's.
 * The formatting functions at the top turn missing values into "N/A" or its Arabic counterpart.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_customer_detail_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QUrl>

#include <cmath>

namespace kivo {

using namespace seller;

namespace seller {

// Drops the decimal when the value is whole: 12.0 gives "12 min", 12.5 gives "12.5 min", and no
// value gives "N/A" without a unit.
QString sellerFormatMinutes(std::optional<double> minutes, bool arabic) {
  if (!minutes) return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
  const double value = *minutes;
  // Infinity equals its own floor, so without the finite test it would pass as a whole number. NaN
  // fails both tests.
  const bool whole = std::isfinite(value) && value == std::floor(value);
  const QString number = formatFixedDecimals(value, whole ? 0 : 1);
  return number + (arabic ? QStringLiteral(" دقيقة") : QStringLiteral(" min"));
}

// For averages, hence one decimal even on whole values: 4.0 reads "4.0/5". The value is not
// clamped to the 0 to 5 range.
QString sellerFormatRating(std::optional<double> rating, bool arabic) {
  if (!rating) return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
  return formatFixedDecimals(*rating, 1) + QStringLiteral("/5");
}

// Text of nothing but spaces counts as missing, and real text comes back without its outer spaces.
QString sellerFallbackText(const QString& text, bool arabic) {
  const QString trimmed = text.trimmed();
  if (!trimmed.isEmpty()) return trimmed;
  return arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A");
}

QString sellerCustomerOrderHeading(const SellerCustomerInsightOrder& order, bool arabic) {
  // A blank display id falls back to the order's own id. The plus binds tighter than the
  // conditional, so the id is appended to the fallback prefix alone: id "42" with a total of 150
  // gives "Order #42 - 150.00", while display id "A-7" gives "A-7 - 150.00".
  const QString name = !order.displayId.trimmed().isEmpty()
                           ? order.displayId
                           : (arabic ? QStringLiteral("طلب رقم ") : QStringLiteral("Order #")) + order.id;
  return name + QStringLiteral(" - ") + formatFixedDecimals(order.total, 2);
}

// Compares the code that sellerOrderStatusCode derives, not the raw status. Delivered is green,
// cancelled is red and the three steps with a driver share orange. Every other code, an unknown
// one included, takes the theme's primary colour, so a new status still gets a badge.
KivoColor sellerCustomerOrderStatusColor(const QString& status) {
  const QString code = sellerOrderStatusCode(status);
  if (code == QLatin1String("delivered")) return KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  if (code == QLatin1String("cancelled")) return KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  if (code == QLatin1String("assigned_to_delivery") || code == QLatin1String("picked_up") || code == QLatin1String("out_for_delivery")) {
    return KivoColor::fixed(QColor(0xEA, 0x80, 0x0C));
  }
  return KivoColor::primary();
}

}  // namespace seller

namespace {

// Builds the wrapping text label used across the detail page. A size of 0 leaves the shape's pixel
// size unset, so the role's own size is not overridden here.
QLabel* insightLabel(const QString& text, QWidget* parent, const QString& objectName, KivoRole role = KivoRole::bodyText,
                     int weight = 400, int size = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // Names and review comments come from people. Plain text shows a typed "<b>" as it stands, where
  // Qt's automatic detection could render it as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  KivoShape shape{.weight = weight};
  if (size > 0) shape.pixelSize = size;
  setRole(label, role, std::nullopt, shape);
  return label;
}

// A rounded chip on the soft surface with a thin divider-coloured border: the label, ": " and the
// value in heavier type.
class SellerMiniStatChip final : public QFrame {
public:
  SellerMiniStatChip(const QString& label, const QString& value, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("sellerMiniStatChip"));
    setMaximumWidth(280);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("sellerMiniStatText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    // Two weights in one label need rich text, so both parts are escaped first; an unescaped "<"
    // in a driver's name would be taken for a tag. Passing both values to one arg call fills the
    // places in a single pass, so a "%2" inside the label is not replaced by the value.
    m_text->setText(QStringLiteral("<span style=\"font-weight:700\">%1: </span><span style=\"font-weight:900\">%2</span>")
                        .arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
    // The unescaped wording serves as the accessible name, which keeps tags and entities such as
    // "&amp;" out of it.
    m_plain = label + QStringLiteral(": ") + value;
    m_text->setAccessibleName(m_plain);
    setRole(m_text, KivoRole::strongText);
    layout->addWidget(m_text);
  }
  QString plainText() const { return m_plain; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoTheme theme = themeFor(this);
    painter.setPen(QPen(withAlpha(theme.dividerColor, 0.3), 1));
    painter.setBrush(softSurfaceColor(theme, 0.52, 0.24));
    // The half-pixel inset keeps the one-pixel border inside the widget. On a chip 100 wide the
    // line runs along 0.5 and 99.5 and covers 0 to 1 and 99 to 100; without the inset its outer
    // half would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }

private:
  QLabel* m_text;
  QString m_plain;
};

// The order card: the soft surface with a thin border; a click opens the order.
class SellerCustomerOrderCard final : public QFrame {
public:
  SellerCustomerOrderCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("sellerCustomerOrderCard"));
    setCursor(Qt::PointingHandCursor);
  }
  // Receives the width left for the card's contents after each resize. It may stay empty, and is
  // set by whoever builds the card, once the widgets it rearranges exist.
  std::function<void(int)> onWidth;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoTheme theme = themeFor(this);
    painter.setPen(QPen(withAlpha(theme.dividerColor, 0.35), 1));
    painter.setBrush(softSurfaceColor(theme, 0.48, 0.2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // Counts as a click only when the left button is released inside the card, so dragging off it
    // cancels. The callback comes last because it may navigate away; nothing here touches the card
    // after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    // 28 is the left and right layout margin of 14 each that buildOrderCard sets, which
    // contentsRect does not subtract. A card 400 wide reports 372. Change the two together.
    if (onWidth) onWidth(contentsRect().width() - 28);
  }

private:
  std::function<void()> m_onTap;
};

// Adds one review, or nothing at all when there is neither a rating nor a comment; buildOrderCard
// relies on that to tell whether any review was shown. A comment without a rating still gets a
// block, titled for example "Driver review: N/A".
void addRatingBlock(QVBoxLayout* column, QWidget* parent, const QString& title, std::optional<std::int64_t> rating,
                    const QString& comment, bool arabic) {
  if (!rating && comment.trimmed().isEmpty()) return;
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("sellerRatingBlock"));
  auto* inner = new QVBoxLayout(block);
  inner->setContentsMargins(0, 0, 0, 8);
  inner->setSpacing(2);
  // A single order's rating is a whole number and is shown without a decimal, as "4/5", unlike the
  // averages from sellerFormatRating.
  const QString value = rating ? QString::number(*rating) + QStringLiteral("/5") : (arabic ? QStringLiteral("غير متاح") : QStringLiteral("N/A"));
  inner->addWidget(insightLabel(title + QStringLiteral(": ") + value, block, QStringLiteral("sellerRatingBlockTitle"), KivoRole::strongText, 700));
  if (!comment.trimmed().isEmpty()) inner->addWidget(insightLabel(comment.trimmed(), block, QStringLiteral("sellerRatingBlockComment")));
  column->addWidget(block);
}

}  // namespace

// ---- The list --------------------------------------------------------------------------------

SellerCustomerInsightsScreen::SellerCustomerInsightsScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerCustomerInsightsScreen"), deps, parent) {
  // Called from this constructor's body rather than the base's, so that virtual methods reached
  // from it resolve to this class's overrides.
  finishSetup();
}

SellerCustomerInsightsScreen::~SellerCustomerInsightsScreen() = default;

DashboardPage::Options SellerCustomerInsightsScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Customer insights", "تحليلات العملاء");
  return options;
}

// This override is not a coroutine and cannot await, so the load runs detached. Exceptions from
// the read are caught inside load.
void SellerCustomerInsightsScreen::startFirstLoad() { runDetached(load()); }

// Reads the whole customer list and replaces the stored one. A failed read leaves the earlier
// m_customers in place and changes only the phase.
QCoro::Task<void> SellerCustomerInsightsScreen::load() {
  // Each load takes the next number and compares it after the await. If load 2 starts while load 1
  // is waiting, load 1 resumes to find 2 and leaves without touching the page.
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  // Without an HTTP client nothing is read and the phase stays at loading.
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  // The page can be destroyed while the coroutine is suspended. The guard lives in the coroutine's
  // frame and turns null then, whereas "this" would dangle.
  QPointer<SellerCustomerInsightsScreen> guard(this);
  std::optional<std::vector<SellerCustomerInsightItem>> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::vector<SellerCustomerInsightItem>> reading = repository.fetchCustomerInsights();
    std::vector<SellerCustomerInsightItem> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    // Kept for later instead of being handled here, so that failure passes the same guard and
    // number checks as success.
    failure = std::current_exception();
  }
  // The guard has to be tested first: m_loadNumber is read through "this", which is valid only
  // while the page exists.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    // The data is stored before the phase changes, so that filling the loaded phase finds the new
    // list.
    m_customers = std::move(*loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

void SellerCustomerInsightsScreen::fillFailed(QVBoxLayout* column, QWidget* body) {
  // Trying again goes through load, which takes a new number and returns the page to the loading
  // phase.
  addFailedState(column, body, failureText(text("Could not load insights", "تعذر تحميل التحليلات")), [this] { runDetached(load()); });
}

void SellerCustomerInsightsScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  QPointer<SellerCustomerInsightsScreen> self(this);
  // The builder captures locals by reference, so it relies on the grid calling it before
  // fillLoaded returns. The tap handler inside outlives this call and therefore takes copies.
  column->addWidget(sellerResponsiveCardGrid(
      this,
      [&](int index) -> QWidget* {
        const SellerCustomerInsightItem& item = m_customers[std::size_t(index)];
        QList<QWidget*> lines{new SellerCardInfoRow(text("Orders", "عدد الطلبات"), QString::number(item.ordersCount)),
                              new SellerCardInfoRow(text("Total spend", "إجمالي الإنفاق"), formatFixedDecimals(item.totalSpend, 2)),
                              new SellerCardInfoRow(text("Avg basket", "متوسط السلة"), formatFixedDecimals(item.avgBasket, 2))};
        auto* footer = new ClampedTextLabel(text("Tap to view details", "اضغط لعرض التفاصيل"), 1);
        footer->setObjectName(QStringLiteral("sellerInsightFooter"));
        setRole(footer, KivoRole::tintedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
        QWidget* card = sellerActivityGridCard(KivoColor::primary(), lines, footer, QStringLiteral("person_outline"), item.customer);
        // The handler holds its own copy of the item, since a reload replaces m_customers and
        // would leave a reference dangling. The page is held by a guarded pointer for the same
        // reason.
        QWidget* tappable = sellerTapGridCard(card, [self, item] {
          if (!self) return;
          if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
            // Percent-encoding keeps the id a single path segment: "a/b" becomes "a%2Fb" instead
            // of adding a level to the route. The item travels along with the route.
            navigator->push(QStringLiteral("/seller/customer-insights/") + QString::fromLatin1(QUrl::toPercentEncoding(item.customerId)),
                            item);
          }
        });
        tappable->setObjectName(QStringLiteral("sellerInsightCard"));
        return tappable;
      },
      int(m_customers.size()), body));
}

// ---- The detail ------------------------------------------------------------------------------

SellerCustomerInsightDetailScreen::SellerCustomerInsightDetailScreen(QString customerId,
                                                                     std::optional<SellerCustomerInsightItem> item,
                                                                     SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerCustomerDetailScreen"), deps, parent),
      m_customerId(std::move(customerId)),
      m_item(std::move(item)) {
  // The key runs the same refresh as the first load, the page's own refresh and the retry after a
  // failure, so the load number orders them all.
  addSellerRefreshKey(this, [this] { runDetached(refresh()); });
  finishSetup();
}

SellerCustomerInsightDetailScreen::~SellerCustomerInsightDetailScreen() = default;

// Takes the name from the item the screen was opened with. Without one, or with a blank name, the
// general title is used; the name in the loaded details is not consulted, so loading does not
// change the title.
QString SellerCustomerInsightDetailScreen::title() const {
  if (m_item && !m_item->customer.trimmed().isEmpty()) return m_item->customer;
  return text("Customer details", "تفاصيل العميل");
}

DashboardPage::Options SellerCustomerInsightDetailScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = title();
  // The built-in back button is turned off because the leading slot holds this one, which carries
  // its own object name.
  options.showBackButton = false;
  auto* back = new DashboardBackButton;
  back->setObjectName(QStringLiteral("sellerCustomerDetailBack"));
  options.leading = back;
  QPointer<SellerCustomerInsightDetailScreen> self(this);
  // A coroutine lambda's captures live in the lambda object, not in the coroutine's frame. Nothing
  // after the await may therefore read self, as the lambda could be gone by then.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  return options;
}

void SellerCustomerInsightDetailScreen::startFirstLoad() { runDetached(refresh()); }

// Follows the same steps as the list's load, with the same guard and number checks. It differs on
// failure, where the earlier details are discarded.
QCoro::Task<void> SellerCustomerInsightDetailScreen::refresh() {
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerCustomerInsightDetailScreen> guard(this);
  std::optional<SellerCustomerInsightDetails> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<SellerCustomerInsightDetails> reading = repository.fetchCustomerInsightDetails(m_customerId);
    SellerCustomerInsightDetails read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    // Must come before the loaded phase is set: fillLoaded dereferences m_details without checking
    // it.
    m_details = std::move(loaded);
    setPhase(Phase::loaded);
  } else {
    m_details.reset();
    setPhase(Phase::failed, failure);
  }
}

void SellerCustomerInsightDetailScreen::fillFailed(QVBoxLayout* column, QWidget* body) {
  addFailedState(column, body, failureText(text("Could not load customer details", "تعذر تحميل تفاصيل العميل")),
                 [this] { runDetached(refresh()); });
}

void SellerCustomerInsightDetailScreen::resizeEvent(QResizeEvent* event) {
  SellerReportPage::resizeEvent(event);
  // Rebuilds only when the window crosses 980, not on every resize. With the cards side by side at
  // 1000, a change to 970 renders once; going on to 960 matches the stored m_sideBySide and does
  // nothing. The window's width counts, not the page's, and fillLoaded must use the same limit.
  if (phase() == Phase::loaded && (window()->width() >= 980) != m_sideBySide) render();
}

// Builds one order's card from top to bottom: heading with status badge, figures, dates, then the
// reviews. The order is only read during the call, so the card does not depend on m_details
// staying as it is.
QWidget* SellerCustomerInsightDetailScreen::buildOrderCard(const SellerCustomerInsightOrder& order, QWidget* parent) {
  const bool ar = arabic();
  QPointer<SellerCustomerInsightDetailScreen> self(this);
  // The id is copied because a refresh replaces m_details, and the order with it, while the tap
  // handler may still exist.
  auto* card = new SellerCustomerOrderCard([self, id = order.id] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
      navigator->push(QStringLiteral("/seller/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
    }
  }, parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(0);
  auto* header = new QBoxLayout(QBoxLayout::LeftToRight);
  header->setSpacing(12);
  header->addWidget(insightLabel(sellerCustomerOrderHeading(order, ar), card, QStringLiteral("sellerCustomerOrderHeading"),
                                 KivoRole::strongText, 800),
                    1);
  const KivoColor colour = sellerCustomerOrderStatusColor(order.status);
  QLabel* badge = statusBadge(colour.at(0.15), colour, sellerOrderDisplayStatusText(order.status, ar), card);
  badge->setObjectName(QStringLiteral("sellerCustomerOrderStatus"));
  header->addWidget(badge, 0, Qt::AlignTop);
  // Puts the badge beside the heading from 360 of inner width, which is a card 388 wide, and below
  // it on narrower cards. The raw pointers are good for as long as the callback is, since the card
  // owns the layout, the badge and the callback.
  card->onWidth = [header, badge](int width) {
    const bool wide = width >= 360;
    header->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    header->setSpacing(wide ? 12 : 8);
    // Once stacked, the badge would stretch across the card without a horizontal alignment.
    // Leading rather than a fixed side lets it follow the layout direction, to the right in
    // Arabic.
    header->setAlignment(badge, wide ? Qt::AlignTop : (Qt::AlignLeading | Qt::AlignTop));
  };
  column->addLayout(header);
  column->addSpacing(10);
  // Created without a parent, as addLayout below hands it to the card's column.
  auto* chips = new KivoFlowLayout(nullptr, 10);
  chips->addWidget(new SellerMiniStatChip(text("Items", "العناصر"), QString::number(order.itemsCount), card));
  chips->addWidget(new SellerMiniStatChip(text("Driver", "المندوب"),
                                          order.driver.isEmpty() ? text("N/A", "غير متاح") : order.driver, card));
  chips->addWidget(new SellerMiniStatChip(text("Prep time", "وقت التحضير"), sellerFormatMinutes(order.prepMinutes, ar), card));
  chips->addWidget(new SellerMiniStatChip(text("Delivery time", "وقت التوصيل"), sellerFormatMinutes(order.deliveryMinutes, ar), card));
  column->addLayout(chips);
  column->addSpacing(10);
  column->addWidget(insightLabel(text("Placed", "تم الطلب") + QStringLiteral(": ") + latinRun(sellerFallbackText(order.placedAt, ar)), card,
                                 QStringLiteral("sellerCustomerOrderPlaced")));
  // The delivery line is left out when there is no date, whereas the placed line above is always
  // there and falls back to "N/A".
  if (!order.deliveredAt.trimmed().isEmpty()) {
    column->addSpacing(4);
    column->addWidget(insightLabel(text("Delivered", "تم التسليم") + QStringLiteral(": ") + latinRun(order.deliveredAt), card,
                                   QStringLiteral("sellerCustomerOrderDelivered")));
  }
  column->addSpacing(12);
  // The count is taken after the spacing, which is an item of its own. An order without a delivery
  // date has 6 items here and one with it has 8. If the count is the same after the three review
  // calls, none of them added a block and the note below is shown instead.
  const int before = column->count();
  addRatingBlock(column, card, text("Store review", "تقييم المتجر"), order.sellerRating, order.sellerComment, ar);
  addRatingBlock(column, card, text("Driver review", "تقييم المندوب"), order.deliveryRating, order.deliveryComment, ar);
  addRatingBlock(column, card, text("Order review", "تقييم الطلب"), order.orderRating, order.orderComment, ar);
  if (column->count() == before) {
    column->addWidget(insightLabel(text("No ratings recorded for this order.", "لا توجد تقييمات مسجلة لهذا الطلب."), card,
                                   QStringLiteral("sellerCustomerOrderNoRatings"), KivoRole::tintedText, 400, 12));
  }
  return card;
}

// Needs m_details to be set, which refresh ensures before the loaded phase. Builds the profile and
// metrics cards, places them by window width, then adds the orders card below them.
void SellerCustomerInsightDetailScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  const bool ar = arabic();
  const SellerCustomerInsightDetailsCustomer& customer = m_details->customer;
  const QString na = text("N/A", "غير متاح");
  auto* profile = new SellerKeyValueCard(text("Profile", "الملف"),
                                         {{text("Customer ID", "رقم العميل"), customer.id},
                                          {text("Name", "الاسم"), customer.name},
                                          {text("Phone", "الهاتف"), customer.phone.isEmpty() ? na : customer.phone},
                                          {text("Email", "الإيميل"), customer.email.isEmpty() ? na : customer.email},
                                          {text("First order", "أول طلب"), sellerFallbackText(customer.firstOrderAt, ar)},
                                          {text("Last order", "آخر طلب"), sellerFallbackText(customer.lastOrderAt, ar)}},
                                         body);
  profile->setObjectName(QStringLiteral("sellerCustomerProfile"));

  // sellerCard returns the card and hands its inner column back through this pointer. Widgets
  // added to that column get the card's content widget as parent, not the card itself.
  QVBoxLayout* metricsColumn = nullptr;
  GlassCard* metrics = sellerCard(body, QStringLiteral("sellerCustomerMetrics"), metricsColumn);
  QWidget* metricsContent = metrics->content();
  metricsColumn->addWidget(insightLabel(text("Metrics", "المؤشرات"), metricsContent, QStringLiteral("sellerCustomerMetricsTitle"),
                                        KivoRole::strongText, 800));
  auto* pills = new KivoFlowLayout(nullptr, 10);
  // Captures by reference, which is fine for a helper used only within this call. Each pill joins
  // label and value into one text, such as "Orders: 7".
  const auto pill = [&](const char* icon, const QString& label, const QString& value) {
    auto* widget = new SellerMetricPill(QLatin1String(icon), label + QStringLiteral(": ") + value, metricsContent);
    widget->setObjectName(QStringLiteral("sellerCustomerMetricPill"));
    pills->addWidget(widget);
  };
  pill("receipt_long", text("Orders", "الطلبات"), QString::number(customer.ordersCount));
  pill("check_circle", text("Delivered", "المكتمل"), QString::number(customer.deliveredCount));
  pill("cancel", text("Cancelled", "الملغي"), QString::number(customer.cancelledCount));
  pill("payments", text("Total spend", "إجمالي الإنفاق"), formatFixedDecimals(customer.totalSpend, 2));
  pill("shopping_basket", text("Avg basket", "متوسط السلة"), formatFixedDecimals(customer.avgBasket, 2));
  pill("repeat", text("Repeat customer", "عميل متكرر"), customer.repeatCustomer ? text("Yes", "نعم") : text("No", "لا"));
  metricsColumn->addLayout(pills);
  metricsColumn->addSpacing(2);
  auto* chips = new KivoFlowLayout(nullptr, 10);
  chips->addWidget(new SellerMiniStatChip(text("Avg prep", "متوسط التحضير"), sellerFormatMinutes(customer.avgPrepMinutes, ar), metricsContent));
  chips->addWidget(new SellerMiniStatChip(text("Avg delivery", "متوسط التوصيل"), sellerFormatMinutes(customer.avgDeliveryMinutes, ar),
                                          metricsContent));
  chips->addWidget(new SellerMiniStatChip(text("Store rating", "تقييم المتجر"), sellerFormatRating(customer.sellerRatingAvg, ar), metricsContent));
  chips->addWidget(new SellerMiniStatChip(text("Driver rating", "تقييم المندوب"), sellerFormatRating(customer.deliveryRatingAvg, ar),
                                          metricsContent));
  chips->addWidget(new SellerMiniStatChip(text("Order rating", "تقييم الطلب"), sellerFormatRating(customer.orderRatingAvg, ar), metricsContent));
  metricsColumn->addLayout(chips);

  // Remembered so that resizeEvent can tell when the arrangement no longer fits the window.
  m_sideBySide = window()->width() >= 980;
  auto* top = new QBoxLayout(m_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  top->setSpacing(12);
  // Equal stretch shares the width evenly when side by side. Top alignment lets the shorter card
  // keep its own height instead of being pulled to match the other.
  top->addWidget(profile, 1, Qt::AlignTop);
  top->addWidget(metrics, 1, Qt::AlignTop);
  column->addLayout(top);

  QVBoxLayout* ordersColumn = nullptr;
  GlassCard* orders = sellerCard(body, QStringLiteral("sellerCustomerOrders"), ordersColumn);
  QWidget* ordersContent = orders->content();
  ordersColumn->addWidget(insightLabel(text("Orders", "الطلبات"), ordersContent, QStringLiteral("sellerCustomerOrdersTitle"),
                                       KivoRole::strongText, 800));
  if (m_details->orders.empty()) {
    ordersColumn->addWidget(insightLabel(text("No orders for this customer in your store yet.", "لا توجد طلبات لهذا العميل مع متجرك."),
                                         ordersContent, QStringLiteral("sellerCustomerNoOrders"), KivoRole::mutedText));
  }
  // Cards keep the order in which the service listed them; nothing is sorted here. With no orders
  // the loop adds nothing and the note above stands alone.
  for (const SellerCustomerInsightOrder& order : m_details->orders) ordersColumn->addWidget(buildOrderCard(order, ordersContent));
  column->addWidget(orders);
}

}  // namespace kivo
