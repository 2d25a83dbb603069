#pragma once

#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace kivo {

// Every store of the platform at "/admin/store", ten a page: searched (250 ms after the last
// keystroke, trimmed), filtered by status and shown as a table (from a 900 px window) or as
// cards until the administrator picks a view, which then stays. Each store opens, shows or hides
// and deletes by the signed-in user's rights; a store action runs once per press and reloads the
// page shown.
class AdminStoresScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kFilterRowSideBySideFrom = 620;

  explicit AdminStoresScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int refreshCount() const { return generation(); }

protected:
  QList<QWidget*> listHeader(QWidget* body) override;

private:
  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminStoreRow& row, admin::SectionRefresh refresh);
  QWidget* storeCard(QWidget* parent, const AdminStoreRow& row, admin::SectionRefresh refresh);
  QPushButton* actionButton(const QString& name, const QString& label, const QString& icon, QWidget* parent);
  void wireView(QPushButton* button, const AdminStoreRow& row);
  void wireToggle(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh);
  void wireDelete(QPushButton* button, const AdminStoreRow& row, admin::SectionRefresh refresh);
  QCoro::Task<void> toggleStoreStatus(AdminStoreRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteStore(AdminStoreRow row, admin::SectionRefresh refresh);
  bool may(const char* permission) const;
};

}  // namespace kivo
