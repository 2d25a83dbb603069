#pragma once

#include "features/dashboard/domain/customer_service/customer_service_order_row.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_paged_cards.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

namespace customer_service {

// How an order's status pill is coloured, the first that holds: cancelled (the raw code
// "cancelled", or a status text holding "cancel"), delivered (the code "delivered", or a text
// holding "complete"), else still under way.
enum class OrderTone { cancelled, delivered, underWay };
OrderTone orderTone(const std::optional<QString>& statusRaw, const QString& status);

// The order status pill: the label of the raw code, else of the status text, in the tone's colours.
QLabel* orderStatusPill(const std::optional<QString>& statusRaw, const QString& status, QWidget* parent);
// "Store pickup" / "استلام من المحل" for a pickup order (any case), else "Delivery" / "توصيل".
QString fulfillmentLabel(const QString& fulfillmentType, bool arabic);
bool isPickup(const QString& fulfillmentType);

}  // namespace customer_service

// All orders of the service for the agents: a search sent to the service, the filters "All",
// "Delivered" and "Not delivered", and pages of ten order cards, each opening the order's page.
class CustomerServiceOrdersScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerServiceOrdersScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  customer_service::PagedCardsSection<CustomerServiceOrderRow>* section() const { return m_section; }
  QLineEdit* searchBox() const { return m_search; }
  // "all", "delivered" or "pending".
  QString deliveredFilter() const { return m_filter; }
  void setDeliveredFilter(const QString& filter);
  QCoro::Task<void> refreshForPull();

  // The `delivered` argument of a filter: none for "all", true for "delivered", false for "pending".
  static std::optional<bool> deliveredArgument(const QString& filter);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildFrame();
  void retranslateHeader();
  customer_service::PagedCardsOptions<CustomerServiceOrderRow> sectionOptions();
  QWidget* orderCard(QWidget* parent, const CustomerServiceOrderRow& row);

  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  QLineEdit* m_search = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_line = nullptr;
  QList<QPushButton*> m_chips;
  QString m_query;
  QString m_filter = QStringLiteral("all");
  customer_service::PagedCardsSection<CustomerServiceOrderRow>* m_section = nullptr;
};

}  // namespace kivo
