#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kivo {

// The approved sellers at "/admin/sellers", 30 a page in the order the service sends them:
// searched (250 ms after the last keystroke, trimmed) and shown as a table (from a 900 px window)
// or cards until the administrator picks a view. Each seller opens, blocks or unblocks (a status
// holding "blocked" in any case) and deletes, each request inside the loading dialog; an id
// without digits sends nothing.
class AdminSellersScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kPerPage = 30;

  explicit AdminSellersScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

protected:
  QList<QWidget*> listHeader(QWidget* body) override;

private:
  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminSellerRow& row, admin::SectionRefresh refresh);
  QWidget* sellerCard(QWidget* parent, const AdminSellerRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminSellerRow& row, admin::SectionRefresh refresh);
};

}  // namespace kivo
