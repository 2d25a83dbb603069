#pragma once

#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <optional>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

// The settlements of every delivery office at "/admin/delivery-office-settlements": the filter
// card over the summary figures, the open office accounts with their close-out, the office
// account with the administration, the close-out history, the daily roll-up per office and
// driver, every settlement and those with a manual deduction. Every change of the search or a
// dropdown, and Reset, asks the service at once; the newest load is the one shown. The filter
// card keeps its texts and the keyboard focus while a load runs: only the sections under it show
// the loading view or the failure.
class AdminDeliveryOfficeSettlementsScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };
  static constexpr int kAccountButtonBesideFrom = 620;
  static constexpr std::chrono::milliseconds kSnack{4000};

  explicit AdminDeliveryOfficeSettlementsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminDeliveryOfficeSettlementsScreen() override;

  Body body() const;
  const std::optional<AdminDeliveryOfficeSettlementsPayload>& payload() const { return m_payload; }
  QString officeFilter() const { return m_officeFilter; }
  QString statusFilter() const { return m_statusFilter; }
  DashboardPage* frame() const;

  // A new load with the search and the filters, shown at once as loading; completes when it
  // ended and fails with its failure.
  QCoro::Task<void> reload();
  // The close-out of one open account, or without one of the office chosen in its dialog (the
  // office filter's, else the first office listed, to start with).
  QCoro::Task<void> closeOfficeSettlement(std::optional<AdminDeliveryOfficeAccountRow> account = std::nullopt);

signals:
  // The sections under the filter card were built again.
  void sectionsRendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildFilterCard(QWidget* parent);
  void refreshOfficeChoices();
  void startReload();
  QCoro::Task<void> reloadQuietly();
  void renderSections();
  QWidget* buildSections(QWidget* parent);
  QWidget* buildAccountsSection(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload);
  QWidget* buildAdminAccountCard(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload);
  QWidget* buildDeductions(QWidget* parent, const AdminDeliveryOfficeSettlementsPayload& payload);
  QString text(const char* english, const char* arabic) const;
  void snack(const QString& message);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QWidget* m_sectionsHost = nullptr;
  QVBoxLayout* m_sectionsLayout = nullptr;
  QLineEdit* m_search = nullptr;
  QComboBox* m_office = nullptr;
  QComboBox* m_status = nullptr;
  QString m_officeFilter;
  QString m_statusFilter;
  std::optional<AdminDeliveryOfficeSettlementsPayload> m_payload;
  std::exception_ptr m_failure;
  quint64 m_loadNumber = 0;
  bool m_loading = false;
  bool m_started = false;
  bool m_closing = false;  // a close-out is being asked or sent
  bool m_frameArabic = false;
};

}  // namespace kivo
