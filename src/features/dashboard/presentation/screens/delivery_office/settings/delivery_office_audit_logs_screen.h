#pragma once

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <vector>

namespace kivo::office {

// The icon of an audit action by the first word it holds once normalised: "settlement" a long
// receipt, "order" a truck, "member" a group, "product" a box, "store" a storefront, else a clock.
QString officeAuditActionIcon(const QString& action);
// Its colour, by a table of its own: "rejected" or "cancel" red, "confirmed" or "approved" green,
// "settlement" amber, "order" the primary colour, else the tertiary (the secondary, as the themes
// have no tertiary).
KivoColor officeAuditActionColor(const QString& action);

// One entry of the log: a row of the shared panel when `wide` (the time at its end, 160 wide), else
// a card of its own with the time below.
QWidget* officeAuditLogCard(const DeliveryOfficeAuditLogRow& row, bool wide, bool arabic, QWidget* parent);

// The entries at an available width: one panel with dividers between them from 900, separate
// cards below; it lays itself out again when its width crosses 900.
class OfficeAuditLogLayout : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWideFromWidth = 900;
  OfficeAuditLogLayout(std::vector<DeliveryOfficeAuditLogRow> rows, bool arabic, QWidget* parent = nullptr);
  bool isWide() const { return m_wide; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange(bool wide);
  std::vector<DeliveryOfficeAuditLogRow> m_rows;
  bool m_arabic;
  bool m_wide = false;
  bool m_arranged = false;
  QWidget* m_content = nullptr;
};

// "/delivery-office/audit-logs": the history of what was done in the office, in the service's
// order. A failed load says so, with "Retry", rather than passing for an office without activity.
class DeliveryOfficeAuditLogsScreen : public OfficeLoadedScreen {
  Q_OBJECT
public:
  explicit DeliveryOfficeAuditLogsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeAuditLogsScreen() override;

  QCoro::Task<void> reload() override;

  const std::vector<DeliveryOfficeAuditLogRow>& entries() const { return m_entries; }

protected:
  DashboardPage::Options frameOptions() const override;
  void rebuild() override;

private:
  std::vector<DeliveryOfficeAuditLogRow> m_entries;
};

}  // namespace kivo::office
