/*
 * Shows a seller's past orders grouped by month, with a source and a status filter, and opens an
 * order when its row is pressed. A filter change, the refresh controls and the first event loop
 * turn after construction lead to load(), which fetches with the stored filters, sorts the answer
 * and hands over to rebuild(). The body is thrown away and built anew from the loading flag, error
 * text and orders each time, so those fields must be set before rebuild() runs. The page frame
 * around it is replaced only when the language side changes. Free functions at the top turn an
 * order's date text into the sort moment and the month groups.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_archive_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/date_forms.h"
#include "core/utils/detached_task.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace kivo {

using namespace seller;

namespace seller {

// Tries the readings from strictest to loosest and stops at the first that works. The display time
// is consulted only when the ISO field is blank after trimming, not when it holds text that fails
// to parse. The result is in local time, so the month taken from it is the month the seller's
// clock showed.
QDateTime archivedOrderDate(const SellerOrder& order) {
  QString text = order.createdAtIso.trimmed();
  if (text.isEmpty()) text = order.createdAt.trimmed();
  std::optional<QDateTime> moment = parseIsoDateTime(text);
  // Accepts a space between date and time: "2024-05-03 14:20" has it at index 10 and is retried as
  // "2024-05-03T14:20". The size check keeps at(10) inside the string.
  if (!moment && text.size() > 10 && text.at(10) == QLatin1Char(' ')) {
    QString withT = text;
    withT[10] = QLatin1Char('T');
    moment = parseIsoDateTime(withT);
  }
  // A bare date such as "2024-05-03" counts as the start of that day in local time.
  if (!moment) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid()) moment = day.startOfDay();
  }
  // An unreadable date still yields a valid moment, so sorting and grouping need no special case:
  // the order sinks to the end of a newest-first list, in the month that holds the epoch locally.
  return moment ? moment->toLocalTime() : QDateTime::fromMSecsSinceEpoch(0, Qt::UTC).toLocalTime();
}

// Pads the year to four digits and the month to two, so March 2024 gives "2024-03" and sorts as
// text before "2024-11". Without the padding "2024-3" would sort after "2024-11".
QString archiveMonthKey(const QDateTime& moment) {
  const QDate date = moment.toLocalTime().date();
  return QStringLiteral("%1-%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

// Collects orders under their month key, then drops the keys and keeps the pairs of first-of-month
// date and orders. Orders are appended as they come, so a caller that wants newest first inside a
// month must sort beforehand, as load() does. Empty input gives an empty result, and a month
// without orders gets no entry.
std::vector<std::pair<QDate, std::vector<SellerOrder>>> groupArchiveByMonth(const std::vector<SellerOrder>& orders) {
  std::map<QString, std::pair<QDate, std::vector<SellerOrder>>> months;
  for (const SellerOrder& order : orders) {
    const QDateTime moment = archivedOrderDate(order);
    auto& month = months[archiveMonthKey(moment)];
    const QDate date = moment.date();
    // Written again for each order of the month, with the same value every time, because the key
    // and this date come from the same local moment.
    month.first = QDate(date.year(), date.month(), 1);
    month.second.push_back(order);
  }
  std::vector<std::pair<QDate, std::vector<SellerOrder>>> result;
  for (auto& entry : months) result.push_back(std::move(entry.second));
  // The map hands its months over oldest first; this turns them round by their first day.
  std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return result;
}

// Any value other than "shop" and "app" reads as "All", which is how the "all" filter gets its
// label.
QString archiveSourceText(const QString& value, bool arabic) {
  if (value == QLatin1String("shop")) return arabic ? QStringLiteral("المحل / POS") : QStringLiteral("Shop / POS");
  if (value == QLatin1String("app")) return arabic ? QStringLiteral("التطبيق") : QStringLiteral("App");
  return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
}

QString archiveScopeText(const QString& value, bool arabic) {
  if (value == QLatin1String("current")) return arabic ? QStringLiteral("الحالية") : QStringLiteral("Current");
  if (value == QLatin1String("delivered")) return arabic ? QStringLiteral("تم التوصيل") : QStringLiteral("Delivered");
  if (value == QLatin1String("cancelled")) return arabic ? QStringLiteral("الملغية") : QStringLiteral("Cancelled");
  return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
}

}  // namespace seller

namespace {

// The widget only decides the language. Both literals are read as UTF-8, which the Arabic ones
// need.
QString archiveText(const QWidget* context, const char* english, const char* arabic) {
  return prefersArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// A framed order row that opens the order when pressed.
class SellerArchiveRow : public QFrame {
public:
  SellerArchiveRow(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // Lets the row be reached with Tab and receive the key presses handled below; a plain frame
    // takes no focus.
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A press that is dragged off the row and released outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
      // Runs the tap after this handler has returned, because opening a screen may destroy the row
      // while its event is still being handled. With the row as context, the pending call is
      // dropped if the row goes first.
      QTimer::singleShot(0, this, m_onTap);
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
      QTimer::singleShot(0, this, m_onTap);
      // Returning here keeps the key from travelling on to the parents; other keys take the usual
      // path through the base class.
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

}  // namespace

SellerOrdersArchiveScreen::SellerOrdersArchiveScreen(SellerOrdersArchiveScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerOrdersArchiveScreen"));
  // Without an HTTP client there is no repository, and load() then returns at once without
  // touching the screen or emitting loadFinished().
  if (m_deps.http) m_repository = std::make_shared<SellerPortalRepository>(*m_deps.http);
  // The layout and its container must exist before buildPage(), which wraps the container, and
  // before rebuild(), which fills the layout.
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(load()); });
  rebuild();
  QPointer<SellerOrdersArchiveScreen> self(this);
  // Puts the first load off until control is back in the event loop, so whoever creates the screen
  // can connect to its signals first.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->load());
  });
}

SellerOrdersArchiveScreen::~SellerOrdersArchiveScreen() = default;

bool SellerOrdersArchiveScreen::arabic() const { return prefersArabic(this); }

// Wraps the existing container in a new frame, so the body inside is carried over rather than
// rebuilt. The title is fixed when the frame is made, hence m_frameArabic remembers which language
// it was made for.
void SellerOrdersArchiveScreen::buildPage() {
  DashboardPage::Options options;
  options.title = archiveText(this, "Orders archive", "أرشيف الطلبات");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  QPointer<SellerOrdersArchiveScreen> self(this);
  // The page may call this at a later time, so the screen is held by a guarded pointer and a
  // refresh after its end does nothing.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->load();
  };
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

void SellerOrdersArchiveScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // A locale change that stays on the same language side keeps the frame. The body is rebuilt
    // either way, since its texts are set when its widgets are made.
    if (arabic() != m_frameArabic) buildPage();
    rebuild();
  }
}

// Marks the screen as loading, waits for the orders, then applies the outcome only if the screen
// still exists and no later load has started. A failure is caught here and becomes the error text,
// leaving the orders already held as they were.
QCoro::Task<void> SellerOrdersArchiveScreen::load() {
  // A copy owned by the coroutine keeps the repository alive while the request runs, even if the
  // screen is destroyed meanwhile.
  std::shared_ptr<SellerPortalRepository> repository = m_repository;
  if (!repository) co_return;
  // Example: load 1 runs with "all" when the seller picks "delivered", which starts load 2. If
  // answer 1 comes in later, 1 no longer equals m_loadNumber and it is discarded; m_loading stays
  // true until load 2 settles.
  const int number = ++m_loadNumber;
  m_loading = true;
  m_error.clear();
  rebuild();
  QPointer<SellerOrdersArchiveScreen> guard(this);
  std::optional<std::vector<SellerOrder>> loaded;
  std::exception_ptr failure;
  try {
    std::vector<SellerOrder> orders = co_await repository->fetchOrdersArchive(m_scope, m_source);
    loaded = std::move(orders);
  } catch (...) {
    failure = std::current_exception();
  }
  // Must come before any member is read: the screen may have been destroyed during the wait.
  if (!guard) co_return;
  // A newer load (another filter, say) owns the screen now.
  if (number != m_loadNumber) {
    emit loadFinished();
    co_return;
  }
  if (loaded) {
    // Newest first, with orders of the same moment staying in the order of the reply. The month
    // groups inherit this order.
    std::stable_sort(loaded->begin(), loaded->end(),
                     [](const SellerOrder& a, const SellerOrder& b) { return archivedOrderDate(a) > archivedOrderDate(b); });
    m_orders = std::move(*loaded);
  } else {
    m_error = formatSellerError(failure, arabic());
  }
  // Cleared before rebuild(), because buildBody() looks at this flag first and would draw the
  // spinner again. The signal comes last, so listeners find the finished body.
  m_loading = false;
  rebuild();
  emit loadFinished();
}

void SellerOrdersArchiveScreen::setScope(const QString& scope) {
  // Picking the value already in force sends no request. The new value is stored before load()
  // starts, since both the request and the redrawn filter boxes read it from the field.
  if (scope.isEmpty() || scope == m_scope) return;
  m_scope = scope;
  runDetached(load());
}

void SellerOrdersArchiveScreen::setSource(const QString& source) {
  if (source.isEmpty() || source == m_source) return;
  m_source = source;
  runDetached(load());
}

void SellerOrdersArchiveScreen::rebuild() {
  if (!m_bodyLayout) return;
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deletion waits for the event loop because a rebuild can be set off from within the old
    // body's own widgets. Hiding it first keeps it from showing beside its successor until then.
    m_body->deleteLater();
  }
  m_body = buildBody();
  m_bodyLayout->addWidget(m_body);
  m_body->show();
  emit rebuilt();
}

// Made anew with each body, so the combo boxes, the count and the filter pill follow the current
// fields instead of being updated in place.
QWidget* SellerOrdersArchiveScreen::buildHeader(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("sellerArchiveHeader"), column, 20);
  auto* top = new QHBoxLayout;
  auto* line = new QLabel(archiveText(this, "All app and shop orders", "كل الطلبات من التطبيق والمحل"), card);
  line->setWordWrap(true);
  QFont bold = line->font();
  bold.setBold(true);
  line->setFont(bold);
  top->addWidget(line, 1);
  auto* refresh = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                  archiveText(this, "Refresh", "تحديث"), card);
  refresh->setObjectName(QStringLiteral("sellerArchiveRefresh"));
  refresh->setEnabled(!m_loading);
  // load() replaces the body, and this button with it, before its first wait. The zero timer lets
  // the click finish first.
  connect(refresh, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(load()); }); });
  top->addWidget(refresh);
  column->addLayout(top);

  auto* filters = new KivoFlowLayout(nullptr, 10);
  const auto addFilter = [&](const QString& objectName, const QString& label, const QList<QPair<QString, QString>>& entries,
                             const QString& current, std::function<void(QString)> onChoose) {
    auto* box = new QWidget(card);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(new QLabel(label, box));
    auto* combo = new QComboBox(box);
    combo->setObjectName(objectName);
    combo->setFixedWidth(220);
    for (const auto& [value, text] : entries) combo->addItem(text, value);
    // The stored value finds its row, so "delivered" selects index 2 of the status list. An
    // unknown value gives -1, which is raised to 0, the "all" entry.
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    // Reacts to activated, which only a user's choice emits, so selecting the current row during a
    // build cannot start a load.
    connect(combo, &QComboBox::activated, this, [this, combo, onChoose = std::move(onChoose)](int index) {
      // Read now and not in the timer, because the combo box belongs to a body that the resulting
      // load discards.
      const QString value = combo->itemData(index).toString();
      QTimer::singleShot(0, this, [onChoose, value] { onChoose(value); });
    });
    boxColumn->addWidget(combo);
    filters->addWidget(box);
  };
  QList<QPair<QString, QString>> sources;
  for (const char* source : {"all", "app", "shop"}) {
    sources.append({QString::fromLatin1(source), archiveSourceText(QString::fromLatin1(source), ar)});
  }
  addFilter(QStringLiteral("sellerArchiveSource"), archiveText(this, "Source", "المصدر"), sources, m_source,
            [this](QString value) { setSource(value); });
  QList<QPair<QString, QString>> scopes;
  for (const char* scope : {"all", "current", "delivered", "cancelled"}) {
    scopes.append({QString::fromLatin1(scope), archiveScopeText(QString::fromLatin1(scope), ar)});
  }
  addFilter(QStringLiteral("sellerArchiveScope"), archiveText(this, "Status", "الحالة"), scopes, m_scope,
            [this](QString value) { setScope(value); });
  column->addLayout(filters);

  auto* pills = new KivoFlowLayout(nullptr, 8);
  auto* total = new SellerMetricPill(QStringLiteral("receipt_long"), archiveText(this, "Total", "الإجمالي") + QStringLiteral(": ") +
                                                                          QString::number(m_orders.size()),
                                     card);
  total->setObjectName(QStringLiteral("sellerArchiveTotal"));
  pills->addWidget(total);
  auto* filter = new SellerMetricPill(QStringLiteral("filter_alt"),
                                      archiveSourceText(m_source, ar) + QStringLiteral(" - ") + archiveScopeText(m_scope, ar), card);
  filter->setObjectName(QStringLiteral("sellerArchiveFilterPill"));
  pills->addWidget(filter);
  column->addLayout(pills);
  return card;
}

// Draws the header and then exactly one state, checked in this order: loading, failed, empty,
// list. Orders from an earlier load are therefore hidden while a new one runs or after it fails.
QWidget* SellerOrdersArchiveScreen::buildBody() {
  // Parented at once: the views read the theme through their parents.
  auto* body = new QWidget(m_container);
  body->setObjectName(QStringLiteral("sellerArchiveBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(buildHeader(body));
  const bool ar = arabic();
  if (m_loading) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
    spinner->setObjectName(QStringLiteral("sellerArchiveSpinner"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (!m_error.isEmpty()) {
    DashboardEmptyState::Options options;
    options.title = archiveText(this, "Failed", "فشل");
    options.message = m_error;
    auto* retry = new QPushButton(archiveText(this, "Retry", "إعادة المحاولة"), body);
    retry->setObjectName(QStringLiteral("sellerArchiveRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { runDetached(load()); }); });
    options.action = retry;
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerArchiveFailed"));
    column->addWidget(state);
  } else if (m_orders.empty()) {
    DashboardEmptyState::Options options;
    options.title = archiveText(this, "No orders found", "لا توجد طلبات");
    options.message = archiveText(this, "No orders were found for the selected filters.", "لم يتم العثور على طلبات بهذه الفلاتر.");
    auto* state = new DashboardEmptyState(options, body);
    state->setObjectName(QStringLiteral("sellerArchiveEmpty"));
    column->addWidget(state);
  } else {
    bool first = true;
    // The groups are copies that live only as long as this loop, so row widgets must not keep
    // references into them.
    for (const auto& [month, orders] : groupArchiveByMonth(m_orders)) {
      auto* rows = new QWidget(body);
      auto* rowsColumn = new QVBoxLayout(rows);
      rowsColumn->setContentsMargins(0, 0, 0, 0);
      rowsColumn->setSpacing(8);
      for (const SellerOrder& order : orders) rowsColumn->addWidget(buildOrderRow(order, rows));
      auto* card = new GlassCard(GlassCard::Options{QMargins(12, 12, 12, 12), 18}, body);
      card->setObjectName(QStringLiteral("sellerArchiveMonth"));
      auto* cardColumn = new QVBoxLayout(card->content());
      cardColumn->setContentsMargins(0, 0, 0, 0);
      auto* section = new SellerExpandableSection(
          monthYearText(month, ar), QString::number(orders.size()) + QLatin1Char(' ') + archiveText(this, "orders", "طلب"), rows, first,
          card);
      // Gives each month a distinct name, such as "sellerArchiveMonth_2024-03".
      section->setObjectName(QStringLiteral("sellerArchiveMonth_") + archiveMonthKey(month.startOfDay()));
      cardColumn->addWidget(section);
      column->addWidget(card);
      first = false;
    }
  }
  column->addStretch(1);
  return body;
}

QWidget* SellerOrdersArchiveScreen::buildOrderRow(const SellerOrder& order, QWidget* parent) {
  const bool ar = arabic();
  const QString id = order.id;
  // Captures the id by value, since the order itself is gone once the body is built. The navigator
  // is looked up at the moment of the tap, and without one the tap does nothing.
  auto* row = new SellerArchiveRow(
      [this, id] {
        if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/orders/") + id);
      },
      parent);
  row->setObjectName(QStringLiteral("sellerArchiveOrder_") + id);
  setRole(row, KivoRole::outlinedBox, KivoColor::divider().at(0.7), KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(10, 8, 10, 8);
  auto* head = new QHBoxLayout;
  // An order without a display id is titled by its plain id: "512" becomes "Order #512".
  auto* title = new QLabel(order.displayId.isEmpty() ? archiveText(this, "Order #", "طلب رقم ") + id : order.displayId, row);
  title->setObjectName(QStringLiteral("sellerArchiveOrderTitle"));
  followReadingDirection(title);  // an order id in Latin script starts at the page's reading start
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  head->addWidget(title, 1);
  auto* status = statusBadge(KivoColor::primary().at(0.12), KivoColor::primaryText(),
                             sellerOrderDisplayStatusText(order.status, ar, order.fulfillmentType), row);
  status->setObjectName(QStringLiteral("sellerArchiveOrderStatus"));
  head->addWidget(status);
  column->addLayout(head);
  auto* pills = new KivoFlowLayout(nullptr, 8);
  const QString customer = order.customerName.trimmed();
  const QString created = order.createdAt.trimmed();
  pills->addWidget(new SellerMetricPill(QStringLiteral("category"), archiveSourceText(order.source, ar), row));
  pills->addWidget(new SellerMetricPill(QStringLiteral("person"),
                                        customer.isEmpty() ? archiveText(this, "Unknown customer", "عميل غير معروف") : customer, row));
  pills->addWidget(new SellerMetricPill(QStringLiteral("payments"), archiveText(this, "Total", "الإجمالي") + QStringLiteral(": ") +
                                                                       formatSellerEgp(order.total, ar),
                                        row));
  // Shows the display time as received, not the parsed moment used for sorting, so an order that
  // carries only the ISO time gets a dash here.
  pills->addWidget(new SellerMetricPill(QStringLiteral("calendar_month"), created.isEmpty() ? QStringLiteral("-") : created, row));
  column->addLayout(pills);
  return row;
}

}  // namespace kivo
