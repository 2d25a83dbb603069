#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace kivo {

// The delivery desk: the delivery orders not yet delivered, grouped by driver, with the counts of
// all, assigned and unassigned ones; each order is assigned, cleared or marked delivered, and a
// driver's orders go out together.
class PosDeliveryDesk : public PosDeskView {
  Q_OBJECT
public:
  PosDeliveryDesk(PosDeskActions* actions, QWidget* parent = nullptr);
  void showOrders(const std::vector<LocalPosOrder>& orders) override;

private:
  QWidget* buildTile(const LocalPosOrder& order, QWidget* parent);
};

// "Assign delivery driver": a pick from the drivers list (or manual entry), the name and phone.
// Save with a blank name does nothing; otherwise the save step runs and the dialog closes when it
// says so.
class PosAssignDriverDialog : public KivoDialog {
  Q_OBJECT
public:
  using Save = std::function<QCoro::Task<bool>(const QString& driverId, const QString& name, const QString& phone)>;

  PosAssignDriverDialog(const LocalPosOrder& order, std::vector<SellerInternalDriver> drivers, QWidget* parent);
  void setOnSave(Save save) { m_save = std::move(save); }
  // Opens the dialog and waits until it has closed (it is deleted afterwards).
  QCoro::Task<void> run();

  QString selectedDriverId() const { return m_selectedId; }

private:
  void pick(int index);
  QCoro::Task<void> save();

  std::vector<SellerInternalDriver> m_drivers;
  QComboBox* m_picker = nullptr;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_phone = nullptr;
  QString m_selectedId;
  Save m_save;
  bool m_saving = false;
};

}  // namespace kivo
