#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_dashboard_payload.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QVBoxLayout;

namespace kivo {

class TimeSource;

namespace office {

// The text of one alert. English: the service's message unless blank, else "type (count)".
// Arabic: the text of the alert's type, else of the first known English phrase its message
// holds (case-sensitive, in a fixed order), else the trimmed message, else "type (count)".
QString formatOfficeAlertMessage(const DeliveryOfficeAlert& alert, bool arabic);

// The office's start page at "/delivery-office/home": today's figures, the urgent alerts, the
// orders still waiting for a driver and the quick actions, from one request. It loads when first
// shown and again on its refresh button, the frame's pull-to-refresh and the failure's "Retry";
// nothing refreshes it by itself.
class DeliveryOfficeDashboardHomeScreen : public QWidget {
  Q_OBJECT
public:
  explicit DeliveryOfficeDashboardHomeScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeDashboardHomeScreen() override;

  // A new load of the page, shown as loading until it ends; the newest load's answer is shown.
  QCoro::Task<void> reload();

  bool isLoading() const { return m_loading; }
  const std::optional<DeliveryOfficeDashboardPayload>& payload() const { return m_payload; }

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  void go(const QString& path);
  void rebuildFrame();
  void rebuild();
  QWidget* buildContent(const DeliveryOfficeDashboardPayload& payload);
  QWidget* buildHeroHeader(QWidget* parent);
  QWidget* buildFigures(const DeliveryOfficeDashboardSummary& summary, QWidget* parent);
  QWidget* buildQuickActions(qsizetype unassigned, QWidget* parent);
  QWidget* quickActionCard(const QString& name, const QString& icon, const QString& title, const QString& line,
                           const QColor& colour, const QString& path, const QString& badgeText, QWidget* parent);
  QWidget* buildAlertsCard(const std::vector<DeliveryOfficeAlert>& alerts, QWidget* parent);
  QWidget* buildUnassignedCard(const std::vector<DeliveryOfficeUnassignedOrder>& orders, QWidget* parent);

  OfficeScreenDeps m_deps;
  bool m_started = false;
  bool m_loading = false;
  quint64 m_generation = 0;
  std::optional<DeliveryOfficeDashboardPayload> m_payload;
  std::exception_ptr m_failure;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace office
}  // namespace kivo
