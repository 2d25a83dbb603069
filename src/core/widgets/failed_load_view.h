#pragma once

#include "core/utils/time_source.h"
#include "core/widgets/kivo_retry_action.h"

#include <QString>
#include <QWidget>

namespace kivo {

class DashboardEmptyState;

// Stands in a screen's content when the service refused its load: "Not allowed" over the text a
// refusal gets from formatAppError, with a lock, in the page's language. A refusal is no outage,
// so nothing is asked again by itself.
class KivoNotAllowedCard : public QWidget {
  Q_OBJECT

public:
  explicit KivoNotAllowedCard(QWidget* parent = nullptr);

  DashboardEmptyState* state() const { return m_state; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();

  DashboardEmptyState* m_state = nullptr;
};

// What takes a screen's content when its load failed and nothing is shown yet: for a refusal
// (isRefusal of the failure) the not-allowed card, named "kivoNotAllowed"; for any other failure
// the maintenance card, named `maintenanceName`, which runs `retry` by itself every 12 s.
QWidget* failedLoadView(bool refused, KivoRetryAction retry, TimeSource& time, const QString& maintenanceName, QWidget* parent);

}  // namespace kivo
