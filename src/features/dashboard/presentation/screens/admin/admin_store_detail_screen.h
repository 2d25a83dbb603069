#pragma once

#include "features/dashboard/domain/admin/admin_store_records.h"
#include "features/dashboard/presentation/screens/admin/admin_shared.h"
#include "core/theme/kivo_color.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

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
    count
  };
  static constexpr int kCompactBelow = 720;
  static constexpr int kOverviewSideBySideFrom = 760;
  static constexpr int kActionsInBoxesBelow = 650;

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
  QWidget* buildListTab(QWidget* parent, const AdminStoreDetails& details, bool orders);
  QString text(const char* english, const char* arabic) const;
  void setBusy(Busy action, bool on);
  // Runs a settings change: the flag is held while `send` runs; success refreshes and shows
  // `done`, failure the error text. Nothing after the page closed.
  QCoro::Task<void> runChange(Busy action, std::function<QCoro::Task<void>()> send, QString done);
  void snack(const QString& message, std::chrono::milliseconds duration = std::chrono::seconds(3));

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
};

}  // namespace kivo
