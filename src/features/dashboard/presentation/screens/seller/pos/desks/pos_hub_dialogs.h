#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class KivoIconLabel;
class LocalHubClient;

// What the device dialogs need of the page that opens them.
struct PosDeviceDialogDeps {
  LocalHubClient* hub = nullptr;
  std::function<QString()> currentPath;           // the screen's current route path
  std::function<void(const QString&)> goToRoute;  // replaces the route
};

// The port typed in the hub settings: a whole number from 1 to 65535, else 8787.
int parseLocalHubPortText(const QString& text);

// The first IPv4 address of this machine that is neither loopback nor link-local, walking the
// interfaces and their addresses in the order the system lists them; "" when there is none.
QString resolvePrimaryLocalIpv4();

// One workspace mode of the mode dialog: its radio mark, label and description; a click selects it.
class PosWorkspaceModeRow : public QFrame {
  Q_OBJECT
public:
  PosWorkspaceModeRow(SellerPosWorkspaceMode mode, std::function<void()> onSelect, QWidget* parent);
  SellerPosWorkspaceMode mode() const { return m_mode; }
  void showSelected(bool selected);
  bool isShownSelected() const { return m_selected; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  SellerPosWorkspaceMode m_mode;
  std::function<void()> m_onSelect;
  KivoIconLabel* m_mark = nullptr;
  bool m_selected = false;
};

// "This device mode": one row per workspace mode, the selected one marked in gold; "Cancel" and
// "Save". The arrow keys move the selection, Enter saves.
class PosWorkspaceModeDialog : public KivoDialog {
  Q_OBJECT
public:
  PosWorkspaceModeDialog(SellerPosWorkspaceMode current, bool arabic, QWidget* parent = nullptr);

  SellerPosWorkspaceMode selectedMode() const { return m_selected; }
  void selectMode(SellerPosWorkspaceMode mode);
  QList<PosWorkspaceModeRow*> rows() const { return m_rows; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  SellerPosWorkspaceMode m_selected;
  QList<PosWorkspaceModeRow*> m_rows;
};

// The workspace mode description shown under its label in the mode dialog.
QString sellerPosWorkspaceModeDescription(SellerPosWorkspaceMode mode, bool arabic);

// "Local cashier network": mode, device label, port, the hub key (with "New key" on a host) and
// the host addresses; client and host edit the same host text under their own titles. Save
// stores a changed key first, then the settings, and applies them; when applying fails the
// dialog stays open and tells why.
class PosHubConfigDialog : public KivoDialog {
  Q_OBJECT
public:
  PosHubConfigDialog(LocalHubClient& hub, bool arabic, QWidget* parent = nullptr);

  // The chosen mode: "disabled", "host" or "client" (no choice counts as "disabled").
  QString chosenMode() const;
  bool isSaving() const { return m_saving; }
  // Saves as the Save button does; completes when the dialog closed or the failure is shown.
  QCoro::Task<void> save();

private:
  void showModeFields();
  void showAddressHint(const QString& address);

  QPointer<LocalHubClient> m_hub;
  bool m_arabic = false;
  bool m_saving = false;
  int m_hintGeneration = 0;
  QComboBox* m_mode = nullptr;
  QLineEdit* m_label = nullptr;
  QLineEdit* m_port = nullptr;
  QLabel* m_keyTitle = nullptr;
  QLineEdit* m_key = nullptr;
  QPushButton* m_newKey = nullptr;
  QLabel* m_hostsTitle = nullptr;
  QPlainTextEdit* m_hosts = nullptr;
  QLabel* m_hostsNote = nullptr;
  QPushButton* m_save = nullptr;
};

// Opens the mode dialog over `parent`. Save stores the mode, goes to its route when the screen
// shows another one, and tells "Device mode saved: " with the mode's label.
QCoro::Task<void> showDeviceWorkspaceModeDialog(QWidget* parent, PosDeviceDialogDeps deps);
// Opens the hub settings dialog over `parent` and waits until it closes.
QCoro::Task<void> showHubConfigDialog(QWidget* parent, PosDeviceDialogDeps deps);

}  // namespace kivo
