/*
 * Builds the first four tabs of the oversight page from plain record structs: collected money,
 * orders, stores and top-ups. Each constructor makes its whole widget tree in one pass and
 * connects nothing afterwards, so new figures need a new tab. The financial tab lays out its cards
 * itself. The three list tabs share one path: they make count badges from the stats struct, turn
 * each list item into a row of cells, and hand both to oversightMoneyListTab, which picks the
 * table or the empty message. Cells and column titles are matched by position alone, so the two
 * lists in a constructor must change together.
 */
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_money_tabs.h"

#include "core/theme/kivo_role.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_pieces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

using oversight::Hue;
using oversight::hue;

namespace {

// A table cell: the text as given on one line, bold and in a colour when asked.
QLabel* oversightMoneyCell(const QString& text, bool bold = false, std::optional<KivoColor> color = std::nullopt) {
  // The label starts without a parent; the constructors collect such cells in rows and pass them
  // on to the table.
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("oversightCell"));
  // Names, phones and cities come from the record, so plain text shows characters such as < or &
  // as typed. With QLabel's automatic format a value that looks like markup would be rendered as
  // rich text. A line break still breaks the line, which the customer cell of the orders table
  // uses.
  label->setTextFormat(Qt::PlainText);
  const KivoShape shape{.weight = bold ? 800 : 400, .pixelSize = 13};
  // A colour selects the tinted role and is passed along with it. Without one the cell takes the
  // body text role and the empty optional goes through unchanged.
  setRole(label, color ? KivoRole::tintedText : KivoRole::bodyText, color, shape);
  return label;
}

// A pill cell, start-aligned in its column.
QWidget* oversightMoneyPillCell(const QString& text, const KivoColor& color) {
  // The host widget lets the table treat the pill as one cell like the others, with no margins
  // added around it.
  auto* host = new QWidget;
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(oversight::statusPill(text, color, host, QStringLiteral("oversightCellPill")));
  // The stretch takes the spare width of the column, so the pill keeps to the start side, which is
  // the right in a right-to-left layout.
  row->addStretch(1);
  return host;
}

// The badges, the heading and either the table or the empty message, in a scrolling tab.
void oversightMoneyListTab(QWidget* tab, const QList<QWidget*>& badges, const QString& title, const QStringList& columns,
                           const QList<QList<QWidget*>>& rows, const QString& emptyText, const QString& tableName) {
  // scrollingTab returns the layout to fill, and that layout's parent widget is the content that
  // scrolls. The pieces below are given this content as parent, not the tab itself, so that they
  // move with the scrolling.
  QVBoxLayout* column = oversight::scrollingTab(tab);
  QWidget* content = column->parentWidget();
  column->addWidget(oversight::tileWrap(badges, content, 10));
  column->addWidget(oversight::heading(title, content));
  // An empty list holds no cells, so this branch leaves no widgets behind. The badges above are
  // shown in both cases, since they come from separate totals.
  if (rows.isEmpty()) {
    // The message is named after the table it stands in for, for example oversightOrdersTableEmpty
    // for oversightOrdersTable, so a lookup by name tells which of the two was built.
    column->addWidget(oversight::emptyMessage(emptyText, content, tableName + QStringLiteral("Empty")));
  } else {
    auto* table = new admin::AdminDataTable(columns, rows, content);
    table->setObjectName(tableName);
    column->addWidget(table);
  }
  // The stretch absorbs the height left over by a short list and keeps the pieces at the top.
  column->addStretch(1);
}

}  // namespace

// ---- Tab 1: collection and earnings ------------------------------------------------------------

OversightFinancialsTab::OversightFinancialsTab(const GovernorateAdminFinancials& financials,
                                               const GovernorateAdminOrdersStats& orders, QWidget* parent)
    : QWidget(parent) {
  // The amounts are shown as the record gives them. No sum is worked out here, so the total is not
  // checked against cash plus online. From the orders figures the tab takes just the success rate,
  // for the note under the average order value.
  setObjectName(QStringLiteral("oversightFinancialsTab"));
  QVBoxLayout* column = oversight::scrollingTab(this);
  QWidget* content = column->parentWidget();
  column->addWidget(oversight::heading(QStringLiteral("ملخص التحصيل المالي وأرباح المحافظة"), content));
  // The cards are made without a parent and passed to tileWrap together with the scrolling content
  // that is to hold them.
  const QList<QWidget*> cards{
      new OversightKpiCard(QStringLiteral("إجمالي التحصيل المحقق"), oversight::currency(financials.totalRevenue, 2),
                           QStringLiteral("إجمالي مبالغ الطلبات المسلمة بنجاح"), QStringLiteral("payments"), hue(Hue::green)),
      new OversightKpiCard(QStringLiteral("التحصيل النقدي (كاش)"), oversight::currency(financials.cashCollected, 2),
                           QStringLiteral("المحصل كاش عند الاستلام عبر المناديب والمكاتب"), QStringLiteral("money"),
                           hue(Hue::teal)),
      new OversightKpiCard(QStringLiteral("التحصيل الإلكتروني (أونلاين)"), oversight::currency(financials.onlineCollected, 2),
                           QStringLiteral("المدفوع إلكترونياً بالبطاقات والمحافظ"), QStringLiteral("credit_card"),
                           hue(Hue::blue)),
      new OversightKpiCard(QStringLiteral("أرباح وعمولات المنصة"), oversight::currency(financials.platformCommission, 2),
                           QStringLiteral("صافي عمولة المنصة المحققة من مبيعات المحافظة"), QStringLiteral("trending_up"),
                           hue(Hue::amber900)),
      new OversightKpiCard(QStringLiteral("إجمالي رسوم التوصيل"), oversight::currency(financials.deliveryFees, 2),
                           QStringLiteral("رسوم الشحن والتوصيل للطلبات المسلمة"), QStringLiteral("two_wheeler"),
                           hue(Hue::indigo)),
      new OversightKpiCard(QStringLiteral("متوسط قيمة الطلب"), oversight::currency(financials.avgOrderValue, 1),
                           QStringLiteral("نسبة نجاح التسليم: ") + admin_json::realText(orders.successRate) +
                               QLatin1Char('%'),
                           QStringLiteral("shopping_bag"), hue(Hue::purple)),
  };
  column->addWidget(oversight::tileWrap(cards, content, 12));
  column->addStretch(1);
}

// ---- Tab 2: orders -----------------------------------------------------------------------------

QString OversightOrdersTab::paymentMethodText(const QString& method) {
  // The match is exact and case-sensitive: "Cash" stays "Cash", and an empty method gives an empty
  // cell.
  return method == QLatin1String("cash") ? QStringLiteral("كاش") : method;
}

OversightOrdersTab::OversightOrdersTab(const GovernorateAdminOrdersStats& stats,
                                       const std::vector<GovernorateAdminRecentOrder>& orders, QWidget* parent)
    : QWidget(parent) {
  // The badges come from the stats and the rows from the order list, and neither is derived from
  // the other. With stats of 120 orders and a list of 20, the badge reads 120 above 20 rows.
  setObjectName(QStringLiteral("oversightOrdersTab"));
  const QList<QWidget*> badges{
      new OversightMiniBadge(QStringLiteral("إجمالي الطلبات"), QString::number(stats.totalOrders), hue(Hue::blue)),
      new OversightMiniBadge(QStringLiteral("المسلمة بنجاح"), QString::number(stats.deliveredOrders), hue(Hue::green)),
      new OversightMiniBadge(QStringLiteral("قيد التنفيذ / جارية"), QString::number(stats.activeOrders), hue(Hue::orange)),
      new OversightMiniBadge(QStringLiteral("الملغية"), QString::number(stats.canceledOrders), hue(Hue::red)),
  };
  QList<QList<QWidget*>> rows;
  for (const GovernorateAdminRecentOrder& order : orders) {
    // Ten cells in the order of the ten titles in columns below; a cell added, dropped or moved
    // here needs the same change there. Customer name and phone share one cell on two lines, and
    // the status has a badge widget of its own in place of a text cell.
    rows.append({
        oversightMoneyCell(QLatin1Char('#') + QString::number(order.id), true),
        oversightMoneyCell(order.customerName + QLatin1Char('\n') + order.customerPhone),
        oversightMoneyCell(order.storeName),
        oversightMoneyCell(order.city),
        oversightMoneyCell(oversight::oneDecimalMoney(order.totalAmount), true),
        oversightMoneyCell(oversight::oneDecimalMoney(order.adminCommission), false, hue(Hue::green)),
        oversightMoneyCell(oversight::oneDecimalMoney(order.deliveryFee)),
        oversightMoneyCell(paymentMethodText(order.paymentMethod)),
        new OversightOrderStatusBadge(order.status),
        oversightMoneyCell(order.createdAt),
    });
  }
  const QStringList columns{QStringLiteral("رقم الطلب"),   QStringLiteral("العميل"),       QStringLiteral("المتجر"),
                            QStringLiteral("المدينة"),     QStringLiteral("المبلغ الإجمالي"), QStringLiteral("عمولة المنصة"),
                            QStringLiteral("رسوم التوصيل"), QStringLiteral("طريقة الدفع"),  QStringLiteral("الحالة"),
                            QStringLiteral("التاريخ")};
  oversightMoneyListTab(this, badges, QStringLiteral("أحدث الطلبات في المحافظة:"), columns, rows,
                        QStringLiteral("لا توجد طلبات مسجلة في هذه المحافظة حتى الآن."), QStringLiteral("oversightOrdersTable"));
}

// ---- Tab 3: stores and commission rates --------------------------------------------------------

OversightStoresTab::OversightStoresTab(const GovernorateAdminStoresStats& stats,
                                       const std::vector<GovernorateAdminStoreItem>& stores, QWidget* parent)
    : QWidget(parent) {
  // As in the orders tab, the three counts are read from the stats and not counted from the rows,
  // so the active badge can differ from the number of active pills in the table.
  setObjectName(QStringLiteral("oversightStoresTab"));
  const QList<QWidget*> badges{
      new OversightMiniBadge(QStringLiteral("إجمالي المحلات"), QString::number(stats.totalStores), hue(Hue::teal)),
      new OversightMiniBadge(QStringLiteral("المتاجر المفعلة"), QString::number(stats.activeStores), hue(Hue::green)),
      new OversightMiniBadge(QStringLiteral("مفتوحة الآن"), QString::number(stats.openStores), hue(Hue::blue)),
  };
  QList<QList<QWidget*>> rows;
  for (const GovernorateAdminStoreItem& store : stores) {
    // Nine cells for the nine titles below. Both commission rates are stored as fractions and
    // multiplied by 100 for display, so 0.125 is passed on as 12.5. The orders cell puts delivered
    // before total: 12 delivered out of 15 builds "12 / 15".
    rows.append({
        oversightMoneyCell(store.storeName, true),
        oversightMoneyCell(store.sellerName),
        oversightMoneyCell(store.phone),
        oversightMoneyCell(store.city),
        store.isActive ? oversightMoneyPillCell(QStringLiteral("مفعل"), hue(Hue::green800))
                       : oversightMoneyPillCell(QStringLiteral("معطل"), hue(Hue::grey700)),
        oversightMoneyCell(oversight::oneDecimalPercent(store.commissionPercent * 100.0), true, hue(Hue::blue)),
        oversightMoneyCell(oversight::oneDecimalPercent(store.posCommissionPercent * 100.0), true, hue(Hue::purple)),
        oversightMoneyCell(QString::number(store.deliveredOrders) + QStringLiteral(" / ") + QString::number(store.totalOrders)),
        oversightMoneyCell(oversight::oneDecimalMoney(store.totalSales), true),
    });
  }
  const QStringList columns{QStringLiteral("المتجر"),          QStringLiteral("التاجر"),          QStringLiteral("الهاتف"),
                            QStringLiteral("المدينة"),         QStringLiteral("الحالة"),          QStringLiteral("نسبة عمولة المتجر"),
                            QStringLiteral("نسبة عمولة POS"), QStringLiteral("الطلبات"),         QStringLiteral("إجمالي المبيعات")};
  oversightMoneyListTab(this, badges, QStringLiteral("المتاجر التابعة للمحافظة ونسب العمولات:"), columns, rows,
                        QStringLiteral("لا توجد متاجر مسجلة في هذه المحافظة."), QStringLiteral("oversightStoresTable"));
}

// ---- Tab 4: machine and wallet top-ups ---------------------------------------------------------

QString OversightTopupsTab::roleText(const QString& role) {
  // Both matches are exact and case-sensitive, so "Seller" or an empty role falls through to the
  // last line and is shown unchanged.
  if (role == QLatin1String("seller")) return QStringLiteral("متجر");
  if (role == QLatin1String("delivery")) return QStringLiteral("مندوب");
  return role;
}

OversightTopupsTab::OversightTopupsTab(const GovernorateAdminTopupsStats& stats,
                                       const std::vector<GovernorateAdminTopupItem>& topups, QWidget* parent)
    : QWidget(parent) {
  // The first badge is an amount of money and goes through the currency formatter, while the other
  // two are plain counts. All three come from the stats, not from the listed top-ups.
  setObjectName(QStringLiteral("oversightTopupsTab"));
  const QList<QWidget*> badges{
      new OversightMiniBadge(QStringLiteral("إجمالي الرصيد المشحون"), oversight::currency(stats.totalTopupAmount, 0),
                             hue(Hue::purple)),
      new OversightMiniBadge(QStringLiteral("شحنات مدفوعة / معتمدة"), QString::number(stats.paidTopupsCount), hue(Hue::green)),
      new OversightMiniBadge(QStringLiteral("شحنات معلقة"), QString::number(stats.pendingTopupsCount), hue(Hue::orange)),
  };
  QList<QList<QWidget*>> rows;
  for (const GovernorateAdminTopupItem& topup : topups) {
    // The status column has two looks. Exactly "paid" gets the green pill, and whatever else the
    // status holds, an empty text included, gets the orange one.
    const bool paid = topup.status == QLatin1String("paid");
    // Eight cells for the eight titles below. An empty provider is shown as transfer or cash, so
    // that column still has text when no provider was recorded.
    rows.append({
        oversightMoneyCell(QLatin1Char('#') + QString::number(topup.id), true),
        oversightMoneyCell(topup.userName),
        oversightMoneyCell(topup.userPhone),
        oversightMoneyCell(roleText(topup.role)),
        oversightMoneyCell(oversight::oneDecimalMoney(topup.amount), true, hue(Hue::purple)),
        oversightMoneyCell(topup.provider.isEmpty() ? QStringLiteral("تحويل / كاش") : topup.provider),
        paid ? oversightMoneyPillCell(QStringLiteral("تم الدفع والشحن"), hue(Hue::green800))
             : oversightMoneyPillCell(QStringLiteral("معلق"), hue(Hue::orange800)),
        oversightMoneyCell(topup.createdAt),
    });
  }
  const QStringList columns{QStringLiteral("رقم الشحنة"), QStringLiteral("المستفيد"),   QStringLiteral("الهاتف"),
                            QStringLiteral("الصفة / الدور"), QStringLiteral("المبلغ"),   QStringLiteral("وسيلة الدفع"),
                            QStringLiteral("الحالة"),      QStringLiteral("التاريخ")};
  oversightMoneyListTab(this, badges, QStringLiteral("عمليات شحن المكن والمحافظ في المحافظة:"), columns, rows,
                        QStringLiteral("لا توجد عمليات شحن مسجلة في هذه المحافظة."), QStringLiteral("oversightTopupsTable"));
}

}  // namespace kivo
