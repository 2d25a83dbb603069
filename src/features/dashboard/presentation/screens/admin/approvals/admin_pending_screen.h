#pragma once

// "/admin/pending": the seller and delivery-partner applications waiting for a decision, each in a
// paged section of 5 (table from a window width of 720, else cards), with approve, reject and
// view, and a second tab that embeds the captain applications of the rides console.

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/admin_routes.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kivo {


namespace admin {

class AdminRefreshSignal;

// The rides console as the captain tab embeds it (embedded, captains tab fixed, "pending").
using AdminCaptainsViewFactory = std::function<QWidget*(const AdminRidesRouteArguments& arguments, QWidget* parent)>;
AdminRidesRouteArguments pendingCaptainsArguments();

// Approve and reject one application: ask, then POST with the row's numericId; success reloads the
// row's section (`reload`) and says nothing, failure shows formatError for 3 s while `context`
// lives. Complete when done; never fail.
QCoro::Task<void> approveSeller(QWidget* context, AdminScreenDeps deps, AdminPendingSellerRow row, SectionRefresh reload);
QCoro::Task<void> rejectSeller(QWidget* context, AdminScreenDeps deps, AdminPendingSellerRow row, SectionRefresh reload);
QCoro::Task<void> approveDelivery(QWidget* context, AdminScreenDeps deps, AdminPendingDeliveryRow row, SectionRefresh reload);
QCoro::Task<void> rejectDelivery(QWidget* context, AdminScreenDeps deps, AdminPendingDeliveryRow row, SectionRefresh reload);

// A labelled field of a pending card: the small heavy label at 70 %, the bold value on up to two
// lines ("N/A" when blank), 8 below.
QWidget* pendingField(QWidget* context, const QString& label, const QString& value);

}  // namespace admin

class AdminPendingScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kToggleFrom = 720;
  static constexpr int kPageSize = 5;

  explicit AdminPendingScreen(AdminScreenDeps deps, admin::AdminCaptainsViewFactory captainsView = {},
                              QWidget* parent = nullptr);
  ~AdminPendingScreen() override;

  // The pull-to-refresh: both sections start again at page 1; completes once both reported a good
  // page, or after 2 s.
  QCoro::Task<void> handleRefresh();
  // A section loaded a page.
  void handleSectionLoaded();

  int generation() const { return m_generation; }
  int sectionsToReport() const { return m_sectionsToReport; }
  bool captainTabShown() const { return m_captainTab; }
  admin::AdminCollectionViewMode viewMode() const { return m_viewMode; }
  // Cards below a window width of 720, else the chosen mode.
  bool showsCards() const;
  void setViewMode(admin::AdminCollectionViewMode mode);
  void showCaptainTab(bool captains);

  admin::AdminPagedSectionView* sellersSection() const { return m_sellers; }
  admin::AdminPagedSectionView* deliverySection() const { return m_delivery; }
  QWidget* captainsView() const { return m_captains; }
  DashboardPage* frame() const { return m_frame; }

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  int windowWidth() const;
  void buildFrame();
  void syncSections();
  void syncToggle();
  admin::AdminPagedSectionView* makeSellers(bool cards);
  admin::AdminPagedSectionView* makeDelivery(bool cards);
  QString sectionKey(const char* kind, bool cards) const;
  void openApplication(const QString& kind, const QString& id);

  AdminScreenDeps m_deps;
  admin::AdminCaptainsViewFactory m_captainsFactory;
  QPointer<DashboardPage> m_frame;
  QPointer<QWidget> m_toggleRow;
  QPointer<QVBoxLayout> m_sectionsLayout;
  QPointer<admin::AdminPagedSectionView> m_sellers;
  QPointer<admin::AdminPagedSectionView> m_delivery;
  QPointer<QWidget> m_captains;
  QPointer<QWidget> m_window;
  bool m_builtCards = false;
  bool m_frameArabic = false;
  int m_generation = 0;
  int m_sectionsToReport = 0;
  std::shared_ptr<admin::AdminRefreshSignal> m_refresh;
  admin::AdminCollectionViewMode m_viewMode = admin::AdminCollectionViewMode::table;
  bool m_captainTab = false;
};

}  // namespace kivo
