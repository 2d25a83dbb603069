/*
 * Turns one set of dashboard statistics into a finished widget tree: a row of four headline counts
 * above a grid of three key-value cards and a card of link buttons. The base screen gets the
 * title, the subtitle and this tree through the overridden methods. Counts become text while the
 * tree is built, so later changes to the statistics need a new build. The link buttons act
 * afterwards, each pushing its route through the screen.
 */
#include "features/dashboard/presentation/screens/admin/home/admin_reports_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

AdminReportsScreen::AdminReportsScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminDashboardFiguresScreen(std::move(deps), parent) {
  setObjectName(QStringLiteral("adminReportsScreen"));
}

QString AdminReportsScreen::pageTitle() const { return text("Reports", "التقارير"); }

QString AdminReportsScreen::pageSubtitle() const {
  return text("Operational breakdowns and risk signals", "ملخصات تشغيلية ومؤشرات للمخاطر");
}

// Builds top down into one column and hands back its root, a child of `parent`. `stats` is read
// only during the call: the rows get formatted strings, so the reference need not outlive it.
QWidget* AdminReportsScreen::buildFigures(QWidget* parent, const AdminDashboardStats& stats) {
  const AdminReportingStats& reporting = stats.reporting;
  const auto count = [](std::int64_t value) { return latinRun(admin::formatCompactInt(value)); };
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("adminReportsFigures"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The row gets no parent here; adding it to the column, which is already installed on `body`,
  // makes it a child of `body`. Its four figures appear again in the cards below, so both places
  // must read the same field.
  column->addWidget(new DashboardStatsRow({
      {text("Cancelled orders", "الطلبات الملغاة"), count(reporting.orders.cancelled), QStringLiteral("cancel")},
      {text("Refunded orders", "الطلبات المسترجعة"), count(reporting.payments.refunded), QStringLiteral("currency_exchange")},
      {text("Unassigned delivery", "توصيل غير مسند"), count(reporting.risks.unassignedDeliveryOrders), QStringLiteral("local_shipping")},
      {text("Low stock products", "منتجات منخفضة المخزون"), count(reporting.risks.lowStockProducts), QStringLiteral("warning_amber")},
  }));

  auto* cards = new QWidget(body);
  cards->setObjectName(QStringLiteral("adminReportsCards"));
  auto* grid = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kTwoColumnsFrom, {1, 1}), 12, 12, 12, cards);
  grid->setEqualHeights(true);
  // Makes one card and appends it to the grid. The grid fills in call order, so the order of the
  // three calls below and of the links card after them decides which cards share a row. Capturing
  // by reference is fine because the lambda is not kept past this method.
  const auto facts = [&](const char* name, const QString& title, const QList<admin::Kv>& rows) {
    auto* card = new admin::KeyValueCard(title, rows, cards);
    card->setObjectName(QString::fromLatin1(name));
    grid->addWidget(card);
  };
  facts("adminReportsOrders", text("Orders breakdown", "تفصيل الطلبات"),
        {{text("Pending", "قيد الانتظار"), count(reporting.orders.pending)},
         {text("Preparing", "قيد التحضير"), count(reporting.orders.preparing)},
         {text("Assigned to delivery", "تم الإسناد للتوصيل"), count(reporting.orders.assignedToDelivery)},
         {text("Completed", "مكتمل"), count(reporting.orders.completed)},
         {text("Cancelled", "ملغى"), count(reporting.orders.cancelled)}});
  facts("adminReportsPayments", text("Payments breakdown", "تفصيل المدفوعات"),
        {{text("Pending", "قيد الانتظار"), count(reporting.payments.pending)},
         {text("Paid", "مدفوع"), count(reporting.payments.paid)},
         {text("Failed", "فشل"), count(reporting.payments.failed)},
         {text("Refunded", "مسترجع"), count(reporting.payments.refunded)}});
  facts("adminReportsRisks", text("Risk watch", "مراقبة المخاطر"),
        {{text("Unassigned delivery orders", "طلبات توصيل غير مسندة"), count(reporting.risks.unassignedDeliveryOrders)},
         {text("Low stock products", "منتجات منخفضة المخزون"), count(reporting.risks.lowStockProducts)},
         {text("Inactive stores", "متاجر غير نشطة"), count(reporting.risks.inactiveStores)}});

  // The fourth card is put together by hand because it holds buttons instead of key-value rows.
  auto* links = new QWidget(cards);
  links->setObjectName(QStringLiteral("adminReportsLinks"));
  QVBoxLayout* linksColumn = admin::addAdminTitledCard(links, text("Quick links", "روابط سريعة"), QStringLiteral("adminReportsLinksTitle"));
  auto* buttons = new QWidget(linksColumn->parentWidget());
  auto* flow = new KivoFlowLayout(buttons, 8);
  // The click handlers hold this guarded pointer, which turns null when the screen is destroyed.
  QPointer<AdminReportsScreen> self(this);
  struct Link {
    const char* english;
    const char* arabic;
    const char* icon;
    const char* path;
  };
  // Icon names and paths are read as Latin-1, so they must stay plain ASCII; the two labels go
  // through text() instead. Each path must begin with "/admin/", since the object name is cut from
  // it below.
  static constexpr Link kLinks[] = {
      {"Orders", "الطلبات", "receipt_long", "/admin/order"},
      {"Finance", "المالية", "account_balance_wallet", "/admin/finance"},
      {"Delivery", "التوصيل", "local_shipping", "/admin/delivery"},
      {"Products", "المنتجات", "inventory_2", "/admin/products"},
  };
  for (const Link& link : kLinks) {
    auto* button = new QPushButton(text(link.english, link.arabic), buttons);
    // Drops the seven characters of "/admin/": "/admin/order" gives "adminReportsLink_order".
    button->setObjectName(QStringLiteral("adminReportsLink_") + QString::fromLatin1(link.path).mid(7));
    setRole(button, KivoRole::outlinedButton);
    button->setIcon(iconFor(QString::fromLatin1(link.icon), 18, KivoColor::primaryText()));
    button->setAutoDefault(false);
    // The handler keeps its own QString copy, as it runs long after the loop has ended.
    const QString path = QString::fromLatin1(link.path);
    connect(button, &QPushButton::clicked, this, [self, path] {
      if (self) self->push(path);
    });
    flow->addWidget(button);
  }
  linksColumn->addWidget(buttons);
  // The grid gives its cards equal heights, so this stretch takes up the spare room and keeps the
  // buttons under the title.
  linksColumn->addStretch(1);
  grid->addWidget(links);
  column->addWidget(cards);
  column->addStretch(1);
  return body;
}

}  // namespace kivo
