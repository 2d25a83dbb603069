#pragma once

#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class AdminRepository;
class DashboardPage;
class KivoTimer;

// What the points dialog was closed with: the points to add (the amount field's whole number,
// else the chosen amount) and the trimmed reason.
struct AdminCustomerPointsChoice {
  std::int64_t points = 0;
  QString reason;
  bool operator==(const AdminCustomerPointsChoice&) const = default;
};

// The dialog "Add points to customer": the name and the balance, the amount chips +50 .. +1000,
// the amount field (prefilled "100"; typing sets the chosen amount, 0 when it is no whole number)
// and the optional reason; "Add Points" is enabled while the chosen amount is at least 1. None
// when it was cancelled or dismissed.
QCoro::Task<std::optional<AdminCustomerPointsChoice>> promptCustomerPoints(QWidget* context, QString name,
                                                                          std::int64_t balance);

// One customer at "/admin/customer/:id", loaded by the route's id as it stands: identity,
// contact, figures, reward points and free delivery, the recent orders with a local search
// (250 ms after the last keystroke), and adding points, granting or removing a free delivery and
// deleting the customer. Every load shows the loading panel in place of the body; a failed one
// shows "Failed" with Retry and nothing older. No action is gated by a permission; each runs once
// per press.
class AdminCustomerInfoScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kOrderTableFrom = 720;
  static constexpr int kHeaderSideBySideFrom = 420;
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  enum class Load { idle, loading, failed, ready };

  AdminCustomerInfoScreen(QString customerId, AdminScreenDeps deps = {}, QWidget* parent = nullptr);
  ~AdminCustomerInfoScreen() override;

  const QString& customerId() const { return m_customerId; }
  Load load() const { return m_load; }
  const std::optional<AdminCustomerDetails>& details() const { return m_details; }
  QString appliedQuery() const { return m_query; }
  // The loaded orders that pass the applied query, in their order.
  std::vector<AdminCustomerOrderSummary> shownOrders() const;
  // Whether `order` passes `query` (trimmed and lower-cased; empty keeps every order): it is part
  // of the id, store name, date, total, status or the item count in decimal, in any letter case.
  static bool orderMatches(const AdminCustomerOrderSummary& order, const QString& query);
  bool ordersAsTable() const;
  DashboardPage* frame() const { return m_frame; }

  // A new load of the customer in place of the current one; completes when it ended. Never fails.
  QCoro::Task<void> refresh();
  QCoro::Task<void> adjustPoints();
  QCoro::Task<void> toggleFreeDelivery();
  QCoro::Task<void> deleteCustomer();

signals:
  // The body (or its orders) was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  // Sends one change of the customer while `busy` holds; on success shows `doneText` and loads the
  // customer again, on failure frees the button and shows the error.
  QCoro::Task<void> sendCustomerChange(bool AdminCustomerInfoScreen::*busy,
                                       std::function<QCoro::Task<void>(AdminRepository&)> request, QString doneText);
  void buildFrame();
  void render();
  QWidget* buildCustomerPanel(QWidget* parent, const AdminCustomerDetailsCustomer& customer);
  QWidget* buildSearchPanel(QWidget* parent);
  void renderOrders();
  QWidget* buildOrderCards(QWidget* parent, const std::vector<AdminCustomerOrderSummary>& orders);
  void openOrder(const AdminCustomerOrderSummary& order);
  void applyQueryNow();
  void clearQuery();
  void syncClearButton();
  void syncActionButtons();

  QString m_customerId;
  AdminScreenDeps m_deps;
  Load m_load = Load::idle;
  quint64 m_loadNumber = 0;
  std::optional<AdminCustomerDetails> m_details;
  QString m_query;
  QString m_typed;
  std::unique_ptr<KivoTimer> m_searchTimer;
  bool m_attached = false;
  bool m_frameArabic = false;
  bool m_ordersAsTable = true;
  bool m_pointsBusy = false;
  bool m_freeDeliveryBusy = false;
  bool m_deleteBusy = false;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  QPointer<QLineEdit> m_searchField;
  QPointer<QToolButton> m_clearButton;
  QPointer<QWidget> m_ordersHost;
  QPointer<QPushButton> m_pointsButton;
  QPointer<QPushButton> m_freeDeliveryButton;
  QPointer<QPushButton> m_deleteButton;
};

}  // namespace kivo
