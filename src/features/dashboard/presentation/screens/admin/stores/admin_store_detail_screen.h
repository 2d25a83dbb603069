#pragma once

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>
#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace kivo {

class KivoTimer;

namespace admin {

// The colours of the store pages.
namespace store_tone {
inline KivoColor green() { return KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)); }
inline KivoColor red() { return KivoColor::fixed(QColor(0xDC, 0x26, 0x26)); }
inline KivoColor amber() { return KivoColor::fixed(QColor(0xD9, 0x77, 0x06)); }
inline KivoColor sky() { return KivoColor::fixed(QColor(0x02, 0x84, 0xC7)); }
inline KivoColor slate() { return KivoColor::fixed(QColor(0x64, 0x74, 0x8B)); }
inline KivoColor teal() { return KivoColor::fixed(QColor(0x0D, 0x94, 0x88)); }
inline KivoColor emerald() { return KivoColor::fixed(QColor(0x05, 0x96, 0x69)); }
inline KivoColor figureGreen() { return KivoColor::fixed(QColor(0x10, 0xB9, 0x81)); }
}  // namespace store_tone

// A pill: the text (and optional icon) in `tone` on a 12 % tint of it with a 28 % border.
QWidget* adminStorePill(const QString& text, const KivoColor& tone, const QString& icon = {}, QWidget* parent = nullptr);

// A key-figure card: an icon tile in `tone`, a forward arrow when it takes taps, the value large,
// the label under it and the hint small under the label. A press, Enter or Space runs `onTap`.
QWidget* adminKpiCard(const KivoColor& tone, const QString& icon, const QString& hint, const QString& label,
                      const QString& value, std::function<void()> onTap = {}, QWidget* parent = nullptr);

// A tab button: filled with the primary colour while selected; `count`, when given, as a badge
// after the label.
QPushButton* tabPill(const QString& icon, const QString& label, std::optional<qint64> count, bool selected,
                     std::function<void()> onTap, QWidget* parent = nullptr);

// One label-value line: a small icon, the label in a 140 px column, the value bold ("-" when
// empty) in `valueTone` when given.
QWidget* infoRowTile(const QString& icon, const QString& label, const QString& value,
                     std::optional<KivoColor> valueTone = std::nullopt, QWidget* parent = nullptr);

}  // namespace admin

// What the signed-in user may do on the store page.
struct AdminStorePermissions {
  bool canActivateProducts = false;
  bool canDeactivateProducts = false;
  bool canDeleteProducts = false;
  bool canTopUp = false;
  bool canEditCommission = false;
  bool canManageReviews = false;
  bool canEditLocation = false;
  bool canDeleteStore = false;
  bool canToggleStore = false;
  static AdminStorePermissions of(const std::optional<AppUser>& user, const AdminStoreDetailsStore& store);
  bool operator==(const AdminStorePermissions&) const = default;
};

// One store in depth at "/admin/store/:id": the header with its status pills and the
// administrator's actions, five key figures, and the overview, orders, products and invoices
// tabs. The details load once when the page is first shown and again after every change; the
// newest request wins and a failed refresh keeps what is shown.
class AdminStoreInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  // The actions that run one at a time each.
  enum class Busy {
    addingRatings,
    toppingUp,
    commission,
    catalogSort,
    billing,
    posSettings,
    pickup,
    orderAlert,
    pause,
    workingHours,
    location,
    togglingStore,
    markingMonthlyInvoice,
    markingPosInvoice,
    importing,
    exporting,
    togglingProducts,
    deletingProducts,
    count
  };
  static constexpr int kCompactBelow = 720;
  static constexpr int kOverviewSideBySideFrom = 760;
  static constexpr int kActionsInBoxesBelow = 650;
  static constexpr int kProductsHeaderInRowsFrom = 650;
  static constexpr int kProductRowInOneLineFrom = 620;
  static constexpr std::chrono::milliseconds kSearchDebounce{250};

  AdminStoreInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminStoreInfoScreen() override;

  QString storeId() const { return m_id; }
  Body body() const;
  const std::optional<AdminStoreDetails>& details() const { return m_details; }
  int tab() const { return m_tab; }
  void setTab(int tab);
  bool busy(Busy action) const { return m_busy[std::size_t(action)]; }
  bool refreshRunning() const { return m_running; }
  bool isCompact() const;
  DashboardPage* frame() const { return m_frame; }
  AdminStorePermissions permissions() const;

  // Starts a new detail request; completes when it ended (never fails). The details stay on
  // screen until it answers.
  QCoro::Task<void> refresh();
  void startRefresh();
  // Shows `details` at once as the latest; a refresh still running then is dropped and started
  // again, so a change saved just before still shows.
  void showLocalDetails(AdminStoreDetails details);

  // The actions, each on the shown store.
  QCoro::Task<void> toggleStoreStatus();
  QCoro::Task<void> deleteStore();
  QCoro::Task<void> editCatalogSort();
  QCoro::Task<void> editCommission();
  QCoro::Task<void> editPosSettings();
  QCoro::Task<void> editBillingSettings();
  QCoro::Task<void> editPauseOrders();
  QCoro::Task<void> editOrderAlertMessage();
  QCoro::Task<void> togglePickupSettings();
  QCoro::Task<void> editWorkingHours();
  QCoro::Task<void> editStoreLocation();
  QCoro::Task<void> markMonthlyInvoicePaid(QString invoiceId);
  QCoro::Task<void> markPosInvoicePaid(QString invoiceId);
  // Credits or debits the wallet of the store's user (the store id's digits).
  QCoro::Task<void> topup();
  QCoro::Task<void> addRatings();
  QCoro::Task<void> openStoreDeliveryZonesSheet();

  // ---- The orders and products tabs ----------------------------------------------------------
  // One search serves both tabs: typing applies it 250 ms after the last change (trimmed, and
  // only when it differs), which puts both tabs back on their first page.
  QString query() const { return m_query; }
  void setQuery(const QString& text);
  void clearQuery();
  QString productStatusFilter() const { return m_productStatusFilter; }
  void setProductStatusFilter(const QString& filter);
  int ordersPage() const { return m_ordersPage; }
  int productsPage() const { return m_productsPage; }
  void setOrdersPage(int page);
  void setProductsPage(int page);
  std::vector<AdminStoreProductSummary> filteredProducts() const;
  std::vector<AdminStoreOrderSummary> filteredOrders() const;
  // The numeric ids ticked for the bulk actions, in the order they were ticked; paging, the
  // filter and the search keep them.
  const std::vector<std::int64_t>& selectedProductIds() const { return m_selectedProductIds; }
  void setProductSelected(std::int64_t numericId, bool selected);
  void setShownPageSelected(bool selected);
  void clearProductSelection();
  // Whether the show or hide of the product with this id text is on its way.
  bool productToggling(const QString& productId) const { return m_togglingProductIds.contains(productId); }

  QCoro::Task<void> toggleProductStatus(AdminStoreProductSummary product);
  QCoro::Task<void> deleteSingleProduct(AdminStoreProductSummary product);
  QCoro::Task<void> bulkToggleSelectedProducts(bool activate);
  QCoro::Task<void> bulkDeleteSelectedProducts();
  QCoro::Task<void> openCreateProductDialog();
  QCoro::Task<void> exportProductsExcel();
  QCoro::Task<void> importProductsExcel();

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void render();
  QWidget* buildStateView(QWidget* parent);
  QWidget* buildShown(QWidget* parent);
  QWidget* buildHeaderCard(QWidget* parent, const AdminStoreDetails& details, const AdminStorePermissions& rights);
  QWidget* buildActionsPanel(QWidget* parent, const AdminStoreDetailsStore& store, const AdminStorePermissions& rights);
  QWidget* buildKeyFigures(QWidget* parent, const AdminStoreDetails& details);
  QWidget* buildTabs(QWidget* parent, const AdminStoreDetails& details);
  QWidget* buildOverview(QWidget* parent, const AdminStoreDetailsStore& store, const AdminStorePermissions& rights);
  QWidget* buildInvoices(QWidget* parent, const AdminStoreDetails& details);
  QWidget* buildOrdersTab(QWidget* parent);
  QWidget* buildProductsTab(QWidget* parent, const AdminStoreDetails& details);
  QWidget* buildProductRow(QWidget* parent, const AdminStoreProductSummary& product, bool selectable);
  QWidget* searchField(QWidget* parent, bool products);
  // The details with `patch` applied to their products, shown at once without a request.
  void patchProducts(const std::function<void(std::vector<AdminStoreProductSummary>&)>& patch);
  QString text(const char* english, const char* arabic) const;
  void setBusy(Busy action, bool on);
  // Runs a settings change: the flag is held while `send` runs; success refreshes and shows
  // `done`, failure the error text. Nothing after the page closed.
  QCoro::Task<void> runChange(Busy action, std::function<QCoro::Task<void>()> send, QString done);
  void snack(const QString& message, std::chrono::milliseconds duration = std::chrono::seconds(3));
  // The messages of the product actions follow the reading direction.
  QString directionText(const QString& english, const QString& arabic) const;

  QString m_id;
  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  std::optional<AdminStoreDetails> m_details;
  bool m_started = false;
  bool m_running = false;
  quint64 m_requestNumber = 0;
  int m_tab = 0;
  std::array<bool, std::size_t(Busy::count)> m_busy{};
  bool m_frameArabic = false;
  bool m_renderedCompact = false;
  int m_renderedWidthClass = -1;
  bool m_renderQueued = false;
  QString m_query;
  QString m_typedQuery;  // applied once the debounce runs out
  QString m_productStatusFilter = QStringLiteral("all");
  int m_ordersPage = 1;
  int m_productsPage = 1;
  std::vector<std::int64_t> m_selectedProductIds;
  QSet<QString> m_togglingProductIds;
  QPointer<QLineEdit> m_search;  // kept across renders, so typing keeps its place
  std::unique_ptr<KivoTimer> m_searchDebounce;
};

}  // namespace kivo
