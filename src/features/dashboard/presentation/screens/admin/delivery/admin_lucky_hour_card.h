#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kivo {

class KivoTimer;

namespace admin {

// What the schedule sheet gives back.
struct LuckyHourSchedule {
  QDateTime start;
  QDateTime end;
  std::optional<std::int64_t> governorateId;
  bool notify = true;
};

// The Lucky Hour card of the delivery pricing page: whether a free-delivery hour runs, its
// countdown on the page's clock, the quick start for 30, 60 or 120 minutes, the schedule sheet,
// the stop of the running hour or of a scheduled one and the reminder push. Status loads never
// overlap (one asked for meanwhile is dropped). Each command's buttons stay busy until its own
// answer.
class AdminLuckyHourCard : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kTick{1000};
  static constexpr std::size_t kUpcomingShown = 2;

  explicit AdminLuckyHourCard(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminLuckyHourCard() override;

  // The last "data" object loaded (none before the first).
  const std::optional<Json>& luckyHour() const { return m_luckyHour; }
  const std::vector<GovernorateItem>& governorates() const { return m_governorates; }
  QString countdownText() const { return m_countdownText; }
  bool luckyLoading() const { return m_luckyLoading; }
  bool luckyBusy() const { return m_luckyBusy; }
  int quickMinutes() const { return m_quickMinutes; }
  bool quickNotify() const { return m_quickNotify; }
  bool countdownRunning() const;

  // Loads the status unless a load runs; completes when it ended (never fails).
  QCoro::Task<void> loadStatus();
  QCoro::Task<void> quickStart();
  QCoro::Task<void> showScheduleSheet();
  QCoro::Task<void> stopLuckyHour(std::int64_t id);
  QCoro::Task<void> sendPushReminder(std::int64_t id);

  // The schedule sheet over the page of `context`, opened at `now`: the choice, or none when it
  // was closed without "Save schedule".
  static QCoro::Task<std::optional<LuckyHourSchedule>> promptSchedule(QWidget* context, QDateTime now,
                                                                      std::vector<GovernorateItem> governorates);

signals:
  // The card was built again.
  void rendered();

private:
  void render();
  QWidget* buildHeader(QWidget* parent, bool running);
  QWidget* buildQuickControls(QWidget* parent);
  QWidget* buildRunning(QWidget* parent, const LuckyHourStatus& status);
  QWidget* buildUpcoming(QWidget* parent, const LuckyHourStatus& status);
  void startCountdown();
  void tick();
  // Runs one command: `luckyBusy` and the command's own key are held until its answer.
  QCoro::Task<bool> runCommand(QString key, std::function<QCoro::Task<void>()> send, QString failurePrefix);
  bool commandRunning(const QString& key) const { return m_running.contains(key); }
  void success(const QString& message);
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  QVBoxLayout* m_layout = nullptr;
  QPointer<QWidget> m_content;
  QPointer<QLabel> m_countdownLabel;
  std::optional<Json> m_luckyHour;
  std::vector<GovernorateItem> m_governorates;
  bool m_luckyLoading = false;
  bool m_luckyBusy = false;
  QSet<QString> m_running;
  std::unique_ptr<KivoTimer> m_countdownTimer;
  std::unique_ptr<KivoTimer> m_endedReload;
  std::optional<QDateTime> m_end;
  int m_endedRepeats = 0;
  QString m_countdownText;
  int m_quickMinutes = 60;
  bool m_quickNotify = true;
};

}  // namespace admin
}  // namespace kivo
