#pragma once

#include "core/widgets/system_back.h"
#include "features/customer/domain/customer_support.h"
#include "features/customer/domain/paginated.h"

#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class KivoHttpClient;

struct TicketsScreenDeps {
  KivoHttpClient* http = nullptr;
};

// The customer's support tickets, ten a page with "Load more" for the next, each row opening its
// conversation; a row goes after a confirmed delete (its button, or a drag towards the start of
// the line), and the add button creates a ticket through a dialog.
class TicketsScreen : public QWidget, public SystemBackRule {
  Q_OBJECT

public:
  explicit TicketsScreen(TicketsScreenDeps deps, QWidget* parent = nullptr);

  enum class FirstLoad { none, pending, failed, loaded };
  FirstLoad firstLoadState() const { return m_firstState; }
  const std::optional<Paginated<CustomerSupportTicket>>& shownPage() const { return m_shown; }
  int pageNumber() const { return m_page; }
  bool isLoadingMore() const { return m_loadingMore; }

  // Reloads from page 1 with the spinner and ends when that load has; a failure is the page's
  // to show.
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadMore();
  // Asks, then deletes; true when the ticket is gone on the service. While its delete runs, a
  // second one for the same ticket answers false at once.
  QCoro::Task<bool> confirmAndDelete(CustomerSupportTicket ticket);
  void removeTicketFromList(std::int64_t id);
  QCoro::Task<void> newTicket();

  void handleBack();
  bool handleSystemBack() override;

  // "Order 45" for a ticket about order 45, else its trimmed subject, else "Ticket 12".
  static QString ticketTitle(const CustomerSupportTicket& ticket, bool arabic);
  // The store and delivery address of the ticket's order, else its description on one line.
  static QString ticketContext(const CustomerSupportTicket& ticket);
  // The values that line is made of, in its order (the store, then the address), each as written.
  static QStringList ticketContextParts(const CustomerSupportTicket& ticket);
  // Why a delete failed, as the snack bar says it.
  static QString deleteErrorMessage(const QWidget* context, std::exception_ptr failure,
                                    const CustomerSupportTicket& ticket);

signals:
  void contentChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadFirstPage();
  void render();
  void applyTexts();
  QWidget* ticketRow(const CustomerSupportTicket& ticket);
  QCoro::Task<void> deleteFromRow(CustomerSupportTicket ticket, QWidget* row);
  void openTicket(std::int64_t id);
  QString text(const char* english, const char* arabic) const;

  TicketsScreenDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  FirstLoad m_firstState = FirstLoad::none;
  std::optional<Paginated<CustomerSupportTicket>> m_firstResult;
  std::optional<Paginated<CustomerSupportTicket>> m_shown;
  int m_page = 1;
  bool m_loadingMore = false;
  QSet<std::int64_t> m_deleting;  // tickets whose delete request runs

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_add = nullptr;
  CustomerPage* m_body = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
};

}  // namespace kivo
