#pragma once

#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoTimer;

// The delivery offices at "/admin/delivery-offices": searched on the service 250 ms after the
// last keystroke (trimmed), each office a card with its status, code, commission, late deduction
// and head counts, opening its page or the editor; "Add office" creates one. The newest started
// load is the one shown.
class AdminDeliveryOfficesScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr int kActionsBesideFrom = 520;
  enum class ListState { loading, failed, empty, shown };

  explicit AdminDeliveryOfficesScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryOfficesScreen() override;

  QString appliedSearch() const { return m_search; }
  ListState listState() const;
  const std::vector<AdminDeliveryOfficeRow>& offices() const { return m_offices; }
  DashboardPage* frame() const;

  // A new load with the applied search, shown at once as loading; completes when it ended and
  // fails with its failure.
  QCoro::Task<void> reload();
  // The editor: creates an office without `office`, edits it with one; a save reloads the list.
  QCoro::Task<void> openEditor(std::optional<AdminDeliveryOfficeRow> office = std::nullopt);

signals:
  // The list area was built again.
  void listChanged();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildSearchCard(QWidget* parent);
  void applySearchNow();
  void startReload();
  // reload() whose failure the list shows.
  QCoro::Task<void> reloadQuietly();
  void renderList();
  QWidget* buildOfficeCard(QWidget* parent, const AdminDeliveryOfficeRow& office);
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QLineEdit* m_searchField = nullptr;
  QWidget* m_listHost = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QPointer<QWidget> m_list;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  quint64 m_loadNumber = 0;
  bool m_loading = false;
  std::exception_ptr m_failure;
  std::vector<AdminDeliveryOfficeRow> m_offices;
  bool m_started = false;
  bool m_frameArabic = false;
};

}  // namespace kivo
