#pragma once

#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
// The four figure tiles share one row above 900 px, else two a row.
inline constexpr int kGovernorateAdminTilesInOneRowAbove = 900;
}  // namespace admin

// The governorate administrators at "/admin/governorate-admins" (Arabic in every language): four
// tiles over the whole list, a local search and filter, and per administrator the figures of the
// governorate, the oversight page and the block switch. A row read from the governorates because
// the list itself failed cannot be blocked: its state is unknown and the service only toggles.
class AdminGovernorateAdminsScreen : public QWidget {
  Q_OBJECT
public:
  explicit AdminGovernorateAdminsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  const std::vector<GovernorateAdminSummaryItem>& admins() const { return m_admins; }
  bool loading() const { return m_loading; }
  bool failed() const { return m_failed; }
  DashboardPage* frame() const;

  QCoro::Task<void> refresh();
  QCoro::Task<void> toggleAdminBlock(GovernorateAdminSummaryItem item);

signals:
  void listChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildFrame();
  void renderTiles();
  void renderList();
  QWidget* adminCard(const GovernorateAdminSummaryItem& item, QWidget* parent);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QVBoxLayout* m_tilesLayout = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  std::vector<GovernorateAdminSummaryItem> m_admins;
  QString m_search;
  QString m_filter = QStringLiteral("all");
  QSet<std::int64_t> m_switching;
  quint64 m_loadNumber = 0;
  bool m_loading = false;
  bool m_failed = false;
  bool m_started = false;
  bool m_tilesInOneRow = true;
};

}  // namespace kivo
