#pragma once

#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_paged_cards.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kivo {

class CustomerServiceRepository;

// The agents' ticket queue: a search box over pages of ten ticket cards, each opening its ticket
// in the area the page is shown in, and "New ticket", which creates one and opens it.
class CustomerServiceTicketsScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerServiceTicketsScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  customer_service::PagedCardsSection<CustomerServiceTicket>* section() const { return m_section; }
  QLineEdit* searchBox() const { return m_search; }
  // The pull-to-refresh: page 1 again; completes when it ended.
  QCoro::Task<void> refreshForPull();
  // The flow of "New ticket": the dialog, then the new ticket's page.
  QCoro::Task<void> createTicket();

  // "Tickets #5" / "التذاكر #5" for a ticket without subject, else the trimmed subject.
  static QString ticketTitle(const CustomerServiceTicket& ticket, bool arabic);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildFrame();
  void retranslateHeader();
  customer_service::PagedCardsOptions<CustomerServiceTicket> sectionOptions();
  QWidget* ticketCard(QWidget* parent, const CustomerServiceTicket& ticket);

  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  QLineEdit* m_search = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_line = nullptr;
  QString m_searchText;
  customer_service::PagedCardsSection<CustomerServiceTicket>* m_section = nullptr;
};

// The "New ticket" dialog over `context`: the created ticket, or none when it was closed first.
QCoro::Task<std::optional<CustomerServiceTicket>> showCreateTicketDialog(QWidget* context, KivoHttpClient* http,
                                                                         CustomerServiceScreenDeps deps);

// The public pages the administrators' area shows under "/admin/tickets".
class CustomerServiceTicketsAliasScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerServiceTicketsAliasScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);
};

}  // namespace kivo
