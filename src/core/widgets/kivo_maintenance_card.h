#pragma once

#include "core/utils/time_source.h"
#include "core/widgets/kivo_retry_action.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kivo {

class KivoSpinner;
class KivoLogoBadge;

// Shown in place of a screen's content when its first load failed and there is nothing to show:
// says that quick improvements are under way, offers "Retry Now" and reruns the screen's reload
// by itself every 12 s while shown and not busy.
class KivoMaintenanceCard : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kAutoRetryInterval{12000};

  explicit KivoMaintenanceCard(KivoRetryAction onRetry, bool autoRetry = true,
                               std::chrono::milliseconds autoRetryInterval = kAutoRetryInterval,
                               TimeSource& time = TimeSource::system(), QWidget* parent = nullptr);
  ~KivoMaintenanceCard() override;

  bool isBusy() const { return m_busy; }
  // Runs the reload unless one is running; the view is ready again when it ends.
  void triggerRetry();
  // The pulse of the emblem (0.95 .. 1.05).
  double pulseScale() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refreshBusy();

  KivoRetryAction m_onRetry;
  bool m_busy = false;
  std::unique_ptr<KivoTimer> m_timer;
  QVariantAnimation* m_pulse;
  QWidget* m_emblem = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_retry = nullptr;
  KivoSpinner* m_spinner = nullptr;
  QLabel* m_checking = nullptr;
};

}  // namespace kivo
