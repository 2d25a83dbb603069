#pragma once

#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class AdminRepository;
class DashboardPage;

// One delivery office in depth at "/admin/delivery-offices/:id": four key figures, six tabs
// (overview and stores, drivers, staff, orders, settlements, the charging log) with their counts,
// and the member, store and wallet dialogs. The whole office loads in one request; every reload
// shows the loading view and the newest load is the one shown. The tab and every search and
// filter live as long as the page, through reloads and tab changes; a search or filter shows its
// result at once, without a request.
class AdminDeliveryOfficeInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  static constexpr int kNarrowBelow = 720;               // of the window: the figures two by two
  static constexpr int kOverviewHeaderBesideFrom = 620;  // "Edit office" beside the name
  static constexpr std::chrono::milliseconds kSnack{4000};

  AdminDeliveryOfficeInfoScreen(QString officeId, AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryOfficeInfoScreen() override;

  QString officeId() const { return m_officeId; }
  Body body() const;
  const std::optional<AdminDeliveryOfficeDetails>& details() const { return m_details; }
  admin::OfficeTab tab() const { return m_tab; }
  void setTab(admin::OfficeTab tab);
  const admin::OfficeDetailFilters& filters() const { return m_filters; }
  bool memberBusy(const QString& memberId) const { return m_busyMembers.contains(memberId); }
  bool storeDetaching(const QString& sellerId) const { return m_detachingStores.contains(sellerId); }
  bool isNarrow() const;
  DashboardPage* frame() const;

  // A new load of the office, shown at once as loading; completes when it ended and fails with its
  // failure (the page then shows its error view).
  QCoro::Task<void> reload();

  // The page's actions; each completes when its request, message and reload are done.
  QCoro::Task<void> detachStore(AdminDeliveryOfficeDetailsStore store);
  QCoro::Task<void> approveMember(AdminDeliveryOfficeDetailsMember member);
  QCoro::Task<void> removeMember(AdminDeliveryOfficeDetailsMember member);
  QCoro::Task<void> showAddMemberDialog(QString role);
  QCoro::Task<void> showAttachStoreDialog();
  QCoro::Task<void> showDriverWalletAdjustmentDialog(std::optional<AdminDeliveryOfficeDetailsMember> preselected = std::nullopt);
  QCoro::Task<void> editOffice();

signals:
  // The body was built again (a load started or ended, the tab or the width class changed).
  void rendered();
  // The selected tab's list was built again for its searches and filters.
  void resultsRendered();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void refreshHeaderActions();
  void render();
  void renderResults();
  void startReload();
  QCoro::Task<void> reloadQuietly();
  void snack(const QString& message);
  // Sends one request with `id` in the busy set `busy`; after a success says `done` and reloads,
  // after a failure says what went wrong.
  QCoro::Task<void> runBusyAction(QSet<QString> AdminDeliveryOfficeInfoScreen::*busy, QString id,
                                  std::function<QCoro::Task<void>(AdminRepository&)> send, QString done);
  QString text(const char* english, const char* arabic) const;
  // The page keeps the search and shows its result at once.
  void setSearch(QString admin::OfficeDetailFilters::*field, const QString& typed);
  void setFilter(QString admin::OfficeDetailFilters::*field, const QString& value);

  QWidget* buildLoading(QWidget* parent);
  QWidget* buildFailure(QWidget* parent);
  QWidget* buildShown(QWidget* parent);
  QWidget* buildKeyFigures(QWidget* parent);
  QWidget* buildTabBar(QWidget* parent);
  QWidget* buildTabBody(QWidget* parent);
  // Each tab's controls; the part its filters change goes into m_results, built by the results
  // builder of the same tab.
  QWidget* buildOverviewTab(QWidget* parent);
  QWidget* buildMembersTab(QWidget* parent, bool drivers);
  QWidget* buildOrdersTab(QWidget* parent);
  QWidget* buildSettlementsTab(QWidget* parent);
  QWidget* buildChargingTab(QWidget* parent);
  QWidget* buildOverviewCard(QWidget* parent);
  void buildStoreResults(QVBoxLayout* column);
  void buildMemberResults(QVBoxLayout* column, bool drivers);
  void buildOrderResults(QVBoxLayout* column);
  void buildSettlementResults(QVBoxLayout* column);
  void buildChargingResults(QVBoxLayout* column);
  QWidget* buildStoreTile(QWidget* parent, const AdminDeliveryOfficeDetailsStore& store);
  QWidget* buildMemberCard(QWidget* parent, const AdminDeliveryOfficeDetailsMember& member, bool driver);
  QWidget* buildOrderCard(QWidget* parent, const AdminDeliveryOfficeDetailsOrder& order);
  QWidget* buildSettlementCard(QWidget* parent, const AdminDeliveryOfficeDetailsSettlement& settlement);
  QWidget* buildChargingCard(QWidget* parent, const AdminDeliveryOfficeChargingOperation& operation);
  QWidget* resultsHost(QWidget* parent);
  void openPath(const QString& path);

  QString m_officeId;
  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QWidget> m_results;
  QVBoxLayout* m_resultsLayout = nullptr;
  QPointer<QWidget> m_countHost;  // the members tabs' count beside their switch
  QPointer<QPushButton> m_addMember;
  std::optional<AdminDeliveryOfficeDetails> m_details;
  std::exception_ptr m_failure;
  quint64 m_loadNumber = 0;
  bool m_loading = false;
  bool m_started = false;
  admin::OfficeTab m_tab = admin::OfficeTab::overview;
  admin::OfficeDetailFilters m_filters;
  QSet<QString> m_busyMembers;
  QSet<QString> m_detachingStores;
  bool m_frameArabic = false;
  bool m_renderedNarrow = false;
};

}  // namespace kivo
