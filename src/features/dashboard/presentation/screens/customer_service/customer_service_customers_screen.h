#pragma once

#include "features/dashboard/domain/customer_service/customer_service_customer.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_paged_cards.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kivo {

// The agents' customer list: pages of ten customer cards from the service, narrowed on the shown
// page by a search text (the service takes none), each opening the customer's account page.
class CustomerServiceCustomersScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomerServiceCustomersScreen(CustomerServiceScreenDeps deps, QWidget* parent = nullptr);

  customer_service::PagedCardsSection<CustomerServiceCustomerRow>* section() const { return m_section; }
  QLineEdit* searchBox() const { return m_search; }
  // The pull-to-refresh: page 1 again; completes when it ended.
  QCoro::Task<void> refreshForPull();

  // Whether `row` is shown for the search text: always for a blank one, else when its id, name
  // and email (joined by blanks, lower-cased) hold the trimmed, lower-cased text.
  static bool matchesSearch(const CustomerServiceCustomerRow& row, const QString& search);
  // The card's title: the name as sent, or "Customer #" and the id for a blank one (English in
  // both languages).
  static QString customerTitle(const CustomerServiceCustomerRow& row);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildFrame();
  void retranslateHeader();
  customer_service::PagedCardsOptions<CustomerServiceCustomerRow> sectionOptions();
  QWidget* customerCard(QWidget* parent, const CustomerServiceCustomerRow& row);

  CustomerServiceScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  QLineEdit* m_search = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_line = nullptr;
  QString m_searchText;
  customer_service::PagedCardsSection<CustomerServiceCustomerRow>* m_section = nullptr;
};

}  // namespace kivo
