#pragma once

#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace kivo {

// Every customer of the platform at "/admin/customer", 30 a page: the people tabs, a search
// applied 250 ms after the last keystroke (trimmed, only when it changed), and a table (from a
// 900 px window) or cards until the administrator picks a view, which then stays. A customer
// opens its page or is deleted after a confirmation; a delete runs once per press and reloads
// the page shown.
class AdminCustomersScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kToolbarSideBySideFrom = 680;
  static constexpr int kToggleMaxWidth = 280;

  explicit AdminCustomersScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  // Whether the toolbar's view switch stands under the search field.
  bool toggleUnderSearch() const { return m_toolbar && !m_toolbar->beside(); }

protected:
  QList<QWidget*> listHeader(QWidget* body) override;

private:
  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminCustomerRow& row, admin::SectionRefresh refresh);
  QWidget* customerCard(QWidget* parent, const AdminCustomerRow& row, admin::SectionRefresh refresh);
  QWidget* actionBar(const AdminCustomerRow& row, admin::SectionRefresh refresh, bool compact, QWidget* asker);
  QCoro::Task<void> deleteCustomer(AdminCustomerRow row, admin::SectionRefresh refresh, QPointer<QWidget> asker);

  QPointer<admin::AdminListHeaderRow> m_toolbar;
};

}  // namespace kivo
