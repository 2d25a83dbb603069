#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kivo {

class DashboardPage;
class SellerPosState;
class PosActionChip;
class PosActiveOrdersDesk;
class PosCashDesk;
class PosDeliveryDesk;
class PosDeviceSettingsView;
struct PosDeviceDialogDeps;

// The page of a desk workspace (delivery, cash, active orders) and of the device settings: the
// workspace's title and subtitle in a carded header with the back button, on the desks a row of
// chips to the cashier, the other desks and the device settings with this device's mode, and the
// desk's own view filling the rest; at most 1400 wide. The page keeps no orders of its own: it
// shows the seller's latest snapshot and follows every change stored by anyone.
class SellerPosDeskPage : public QWidget {
  Q_OBJECT
public:
  // The chips of the row, in their order.
  struct DeskChip {
    QString key;  // "cashier", "deliveryDesk", "cashDesk", "activeOrders", "deviceMode", "deviceSettings"
    QColor color;
    QString icon;
    QString label;
    QString route;  // empty: no route (the device mode chip opens the mode dialog)
  };
  static QList<DeskChip> deskChips(SellerPosWorkspaceMode workspace, SellerPosWorkspaceMode preferred, bool arabic);
  static QString deskTitle(SellerPosWorkspaceMode workspace, bool arabic);
  static QString deskSubtitle(SellerPosWorkspaceMode workspace, bool arabic);

  SellerPosDeskPage(SellerPosWorkspaceMode workspace, PosDeskDeps deps, QWidget* parent = nullptr);

  SellerPosWorkspaceMode workspace() const { return m_workspace; }
  PosDeskActions* actions() const { return m_actions; }
  QList<PosActionChip*> chips() const { return m_chips; }
  DashboardPage* frame() const { return m_frame; }
  // The device settings workspace's view; null on the desks.
  PosDeviceSettingsView* deviceSettings() const { return m_deviceSettings; }

  // Draws the current snapshot again (the nearly-done marks are decided when drawn).
  void refresh();

protected:
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void goTo(const QString& route);
  // What the mode and hub dialogs work with: this page's route and navigation.
  PosDeviceDialogDeps deviceDialogDeps() const;

  SellerPosWorkspaceMode m_workspace;
  PosDeskDeps m_deps;
  PosDeskActions* m_actions = nullptr;
  QPointer<DashboardPage> m_frame;
  QWidget* m_body = nullptr;
  QList<PosActionChip*> m_chips;
  PosActiveOrdersDesk* m_activeDesk = nullptr;
  PosDeliveryDesk* m_deliveryDesk = nullptr;
  PosCashDesk* m_cashDesk = nullptr;
  PosDeviceSettingsView* m_deviceSettings = nullptr;
  QString m_builtLanguage;
};

// The desk page of a point-of-sale screen over its state: the seller's hub client, drivers list
// (reloaded with every snapshot the hub applies), clock and receipt printer. `goToRoute` empty:
// the page's navigator.
SellerPosDeskPage* buildSellerPosDeskPage(SellerPosState& state, QString signedInUserId,
                                          std::function<void(const QString&)> goToRoute, QWidget* parent = nullptr);

}  // namespace kivo
