/*
 * Builds the widget that takes a screen's place after a failed load. The not-allowed card holds
 * one empty state whose texts are picked while it is built, so a locale change builds a new state
 * and swaps it in rather than updating the old one.
 */
#include "core/widgets/failed_load_view.h"

#include "core/errors/format_app_error.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

KivoNotAllowedCard::KivoNotAllowedCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("kivoNotAllowed"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  build();
}

void KivoNotAllowedCard::build() {
  DashboardEmptyState::Options options;
  options.title = pickText(this, QStringLiteral("Not allowed"), QStringLiteral("غير مسموح"));
  options.message = notAllowedText(prefersArabic(this));
  options.icon = QStringLiteral("lock");
  auto* state = new DashboardEmptyState(options, this);
  state->setObjectName(QStringLiteral("kivoNotAllowedState"));
  if (m_state) {
    layout()->replaceWidget(m_state, state);
    m_state->deleteLater();
  } else {
    layout()->addWidget(state);
  }
  m_state = state;
}

void KivoNotAllowedCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The language is read from the widget, so the base class handles the event first. Before the
  // constructor's own build() there is no state yet and nothing to translate.
  if (event->type() == QEvent::LocaleChange && m_state) build();
}

QWidget* failedLoadView(bool refused, KivoRetryAction retry, TimeSource& time, const QString& maintenanceName, QWidget* parent) {
  if (refused) return new KivoNotAllowedCard(parent);
  auto* card = new KivoMaintenanceCard(std::move(retry), true, KivoMaintenanceCard::kAutoRetryInterval, time, parent);
  card->setObjectName(maintenanceName);
  return card;
}

}  // namespace kivo
