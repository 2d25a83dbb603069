#pragma once

#include "features/dashboard/domain/admin/money/admin_revenue_details.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/money/admin_revenue_export.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

// The platform's revenue at "/admin/revenue" for one period (all at first): the figures, the
// summary, the monthly and daily trends, the sellers and delivery workers who brought the most,
// and the latest completed orders (each with digits in its id opens its order). Every load shows
// the loading panel in place of the report; a failed one the failure panel with Retry. The report
// is exported, as it stands, to a CSV file or a workbook placed through the save dialog.
class AdminRevenueScreen : public QWidget {
  Q_OBJECT
public:
  enum class Load { idle, loading, failed, ready };
  static constexpr int kHeaderRowFrom = 420;
  static constexpr int kSummaryPairsFrom = 560;
  static constexpr int kPairsFrom = 820;
  static constexpr int kSummaryIconAboveBelow = 220;
  static constexpr int kOrderTileRowFrom = 360;
  static constexpr int kRecentDays = 5;
  static constexpr std::chrono::milliseconds kSnack{4000};

  explicit AdminRevenueScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  Load load() const { return m_load; }
  const std::optional<AdminRevenueDetails>& details() const { return m_details; }
  admin::AdminRevenuePeriod period() const { return m_period; }
  DashboardPage* frame() const { return m_frame; }

  // Makes `period` the selected one and loads it; the selected one changes nothing.
  void selectPeriod(admin::AdminRevenuePeriod period);
  // Starts a load of the selected period that replaces the one shown; completes when it ended.
  // Never fails: a failure shows the failure panel.
  QCoro::Task<void> reload();
  // The exports of the report shown, for the period selected now.
  QCoro::Task<void> exportCsv();
  QCoro::Task<void> exportExcel();

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void render();
  QWidget* buildStateView(QWidget* parent);
  QWidget* buildReport(QWidget* parent, const AdminRevenueDetails& details);
  QWidget* buildHeaderCard(QWidget* parent);
  QWidget* buildSummaryCards(QWidget* parent, const AdminRevenueSummary& summary);
  QWidget* buildPointsCard(QWidget* parent, const char* name, const QString& title, const std::vector<AdminRevenuePoint>& points);
  QWidget* buildActorTable(QWidget* parent, const char* name, const QString& icon, const QString& title,
                           const std::vector<AdminRevenueActorRow>& rows);
  QWidget* buildRecentOrders(QWidget* parent, const std::vector<AdminRevenueOrderRow>& orders);
  QCoro::Task<void> saveExport(QString fileName, QByteArray bytes);
  void showSaveFailure();

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  Load m_load = Load::idle;
  std::optional<AdminRevenueDetails> m_details;
  admin::AdminRevenuePeriod m_period = admin::AdminRevenuePeriod::all;
  quint64 m_loadNumber = 0;
  bool m_frameArabic = false;
};

}  // namespace kivo
