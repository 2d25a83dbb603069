#pragma once

#include "features/dashboard/domain/admin/stores/admin_product_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>

class QCheckBox;
class QHBoxLayout;
class QPushButton;

namespace kivo {

// Every product of the platform at "/admin/products", 30 a page: searched (250 ms after the last
// keystroke, trimmed), filtered by status and shown as a table (from a 900 px window) or cards
// until the administrator picks a view. Each product opens, shows or hides (by its status: shown
// when it reads "active") and deletes by the signed-in user's rights. Ticked products stay ticked
// across pages, searches, filters and views and are shown, hidden or deleted together; while a
// bulk action runs nothing else can be ticked or started.
class AdminProductsScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kBulkSnack{4000};

  explicit AdminProductsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int refreshGeneration() const { return generation(); }
  // The ticked product ids, in the order they were ticked.
  const QList<std::int64_t>& selectedIds() const { return m_selected; }
  bool bulkRunning() const { return m_bulkDeleteRunning || m_bulkToggleRunning; }

  QCoro::Task<void> bulkToggleSelected(bool show);
  QCoro::Task<void> bulkDeleteSelected();
  void selectProduct(std::int64_t id, bool selected);
  void clearSelection();

protected:
  QList<QWidget*> listHeader(QWidget* body) override;
  void pageBuilt() override;

private:
  void syncBulkBar();
  void syncCheckBoxes();
  // A bulk button's label by the layout direction.
  QString directional(const QString& english, const QString& arabic) const;
  bool may(const char* permission) const;
  bool maySelect() const;

  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminProductRow& row, admin::SectionRefresh refresh);
  QWidget* productCard(QWidget* parent, const AdminProductRow& row, admin::SectionRefresh refresh);
  QList<QWidget*> rowActions(const AdminProductRow& row, admin::SectionRefresh refresh);
  QCheckBox* selectBox(const AdminProductRow& row);
  QCoro::Task<void> toggleProductStatus(AdminProductRow row, admin::SectionRefresh refresh);
  QCoro::Task<void> deleteProduct(AdminProductRow row, admin::SectionRefresh refresh);

  QWidget* m_bulkBar = nullptr;
  QHBoxLayout* m_bulkLayout = nullptr;
  admin::AdminListHeaderRow* m_controlsRow = nullptr;
  QList<std::int64_t> m_selected;
  bool m_bulkDeleteRunning = false;
  bool m_bulkToggleRunning = false;
};

}  // namespace kivo
