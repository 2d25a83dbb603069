#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>

class QVBoxLayout;

namespace kivo {

// The platform's delivery partners at "/admin/delivery", 30 a page: searched (250 ms after the
// last keystroke, trimmed) and filtered by the seven status chips, as a table (from a 900 px
// window) or cards until the administrator picks a view. Each partner opens, blocks or unblocks
// and deletes; an id without digits sends nothing. Above the list the live fleet panel counts
// the drivers and the ready orders waiting for one, from which an order is assigned to a driver.
class AdminDeliveryScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kPerPage = 30;
  static constexpr int kCardsStackBelow = 340;
  static constexpr std::chrono::milliseconds kAssignSnack{4000};

  explicit AdminDeliveryScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int reloadCounter() const { return generation(); }
  const std::optional<Json>& fleetMap() const { return m_fleetMap; }
  bool fleetLoading() const { return m_fleetLoading; }

  // Loads the fleet map; the newest started load is the one kept, a failure keeps what is shown.
  QCoro::Task<void> loadFleetMap();
  // Asks for a driver and assigns the order to them.
  QCoro::Task<void> assignOrderToDriver(std::int64_t orderId);

signals:
  // The fleet panel was built again.
  void fleetPanelChanged();

protected:
  QList<QWidget*> listHeader(QWidget* body) override;
  void pageBuilt() override;
  void firstShown() override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void renderFleetPanel();
  void retryFirstFleetLoad();

  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminDeliveryRow& row, admin::SectionRefresh refresh);
  QWidget* partnerCard(QWidget* parent, const AdminDeliveryRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminDeliveryRow& row, admin::SectionRefresh refresh);

  QWidget* m_fleetHost = nullptr;
  QVBoxLayout* m_fleetLayout = nullptr;
  std::optional<Json> m_fleetMap;
  bool m_fleetLoading = false;
  quint64 m_fleetLoadNumber = 0;
  QSet<std::int64_t> m_assigning;
};

}  // namespace kivo
