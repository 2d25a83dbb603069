#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;

namespace kivo::office {

// ---- The office's ticket statuses ------------------------------------------------------------------

// One status a ticket can be given: its code and its label.
struct OfficeTicketStatus {
  QString code;
  QString label;
};
// "open", "in_progress", "resolved" and "closed" in that order, labelled in the language.
std::vector<OfficeTicketStatus> deliveryOfficeTicketStatuses(bool arabic);

// The pill of a ticket's status code (trimmed, lower-cased): green "Resolved", slate "Closed",
// amber "In progress", and red "Open" for any other code, the empty one included.
struct OfficeTicketStatusLook {
  QString label;
  QColor colour;
};
OfficeTicketStatusLook officeTicketStatusLook(const QString& statusCode, bool arabic);
// The capsule: the colour at 12 % with a border at 24 %, the label in the colour in heavy type.
QLabel* officeTicketStatusBadge(const QString& statusCode, bool arabic, QWidget* parent);

// The title of a ticket: its subject, or "#" and its id when the subject is blank.
QString officeTicketTitle(const CustomerServiceTicket& ticket);

// ---- The list --------------------------------------------------------------------------------------

// "/delivery-office/tickets": the office's tickets 20 a page with a search and a status filter, a
// card per ticket leading to its page (and to its order), and the pager of the service's pages.
// Every load sends the search and the status as they stand; only Enter or "Apply" goes back to
// page 1. While a page loads, and after a failure, the whole content (filters included) gives way
// to the spinner or to the failure with "Retry".
class DeliveryOfficeTicketsScreen : public OfficeLoadedScreen {
  Q_OBJECT
public:
  static constexpr int kPageSize = 20;
  // The filter row stands side by side from this width.
  static constexpr int kFilterRowFromWidth = 720;

  explicit DeliveryOfficeTicketsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeTicketsScreen() override;

  // A new load of the page as the filters stand, the shown one; its failure reaches the caller.
  QCoro::Task<void> reload() override;
  // Back to page 1 with the filters as they stand.
  void submitFilters();
  void goToPage(int page);

  int page() const { return m_page; }
  QString query() const { return m_query; }
  QString status() const { return m_status; }
  const std::vector<CustomerServiceTicket>& tickets() const { return m_tickets; }
  const ApiPagination& pagination() const { return m_pagination; }

  // Cards a row at an available width: 3 from 1280, 2 from 800, else 1.
  static int ticketColumnsFor(int width);

protected:
  DashboardPage::Options frameOptions() const override;
  void rebuild() override;

private:
  QWidget* filterCard(QWidget* parent);
  QWidget* ticketCard(const CustomerServiceTicket& ticket, QWidget* parent);
  QWidget* pager(QWidget* parent);
  void openTicket(const CustomerServiceTicket& ticket);
  void openOrder(const QString& orderId);

  int m_page = 1;
  QString m_query;
  QString m_status;
  std::vector<CustomerServiceTicket> m_tickets;
  ApiPagination m_pagination;
  // The search box had the focus when the load began: the new one takes it back.
  bool m_searchHadFocus = false;
  QPointer<QLineEdit> m_search;
};

}  // namespace kivo::office
