#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QLabel;

namespace kivo {

class KivoTimer;
class RideRouteMapWidget;

// The trip centre of a ride captain: the active ride with its steps, the paused-service view,
// the radar of open ride requests while online, or the offline banner. A silent poll every 4 s
// keeps it current, announces each new request with the alert sound and reports the captain's
// position.
class CaptainOrdersScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kPollEvery{4};
  static constexpr std::chrono::seconds kPositionLimit{3};

  enum class View { loading, error, activeRide, servicePaused, radar, offline };

  explicit CaptainOrdersScreen(CaptainScreenDeps deps, QWidget* parent = nullptr);
  ~CaptainOrdersScreen() override;

  // The content the dashboard document asks for (the first rule that holds): its active ride,
  // the paused service, the radar while online, else the offline banner.
  static View contentFor(const Json& dashboard);
  View view() const;

  const std::optional<Json>& dashboard() const { return m_dashboard; }
  const QList<Json>& availableRides() const { return m_availableRides; }
  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  bool busy() const { return m_busyCount > 0; }
  bool toggling() const { return m_toggling; }
  const QSet<std::int64_t>& seenRideIds() const { return m_seenRideIds; }
  std::int64_t waitingSeconds() const { return m_waitingSeconds; }
  bool waitingTickerRunning() const;

  // The full load with the spinner; completes when it is over. Never fails.
  QCoro::Task<void> loadAll();
  // One quiet refresh with the new-request announcement and a position report; nothing while a
  // ride action or the online switch runs.
  QCoro::Task<void> silentPoll();
  // Online or offline; ignored while a switch runs.
  QCoro::Task<void> toggleOnline();
  // The radar card's actions; ignored while a ride action runs.
  QCoro::Task<void> acceptRide(std::int64_t rideId);
  QCoro::Task<void> skipRide(std::int64_t rideId);
  // The active ride's steps. Cancelling stays possible while another step runs but ignores
  // presses while its own request does.
  QCoro::Task<void> markArrival(std::int64_t rideId);
  QCoro::Task<void> startRide(std::int64_t rideId);
  QCoro::Task<void> completeRide(Json ride);
  QCoro::Task<void> cancelRide(std::int64_t rideId);

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  enum class Step { arrival, start };
  // One ride action while busy: sends `request`; on success shows `success` of the reply (green,
  // or plain when `plainSuccess`; nothing when empty) and, when `reload`, waits for the full
  // load; on failure shows `failurePrefix` and `describe` of the failure.
  struct RideAction {
    captain::CaptainRequest request{};
    std::function<QString(const Json&)> success{};
    bool plainSuccess = false;
    bool reload = true;
    QString failurePrefix{};
    QString (*describe)(std::exception_ptr) = &captain::failureText;
  };
  // The reply, or none after a failure or when the screen is gone.
  QCoro::Task<std::optional<Json>> runRideAction(RideAction action);

  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void render();
  void startPolling();
  void startLoad();
  // Each read of the dashboard (load, poll) and each switch takes the next number; an answer
  // older than the one applied last is dropped.
  quint64 nextAnswer() { return ++m_answerNumber; }
  bool takesAnswer(quint64 number);
  QCoro::Task<void> runStep(Step step, std::int64_t rideId);
  void checkWaitingTimer(const Json* activeRide);
  QCoro::Task<void> autoUpdateLocation(std::optional<Json> activeRide);
  void refreshWaitingLabel();
  const Json* activeRide() const;

  QWidget* buildBody(QWidget* parent);
  QWidget* buildContent(QWidget* parent);
  QWidget* buildAvailableRidesStream(QWidget* parent);
  QWidget* buildAvailableRideCard(const Json& ride, QWidget* parent);
  QWidget* buildOfflineBanner(QWidget* parent);
  QWidget* buildServiceDisabledView(QWidget* parent);
  QWidget* buildActiveRideCenter(const Json& ride, QWidget* parent);
  QWidget* buildActiveRidePanel(const Json& ride, QWidget* parent);
  QWidget* routeMapFor(const Json& ride, int height, QWidget* parent);

  CaptainScreenDeps m_deps;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;
  std::unique_ptr<KivoTimer> m_pollTimer;
  std::unique_ptr<KivoTimer> m_waitingTimer;

  std::optional<Json> m_dashboard;
  QList<Json> m_availableRides;
  bool m_loading = true;
  std::optional<QString> m_error;
  int m_busyCount = 0;
  bool m_cancelling = false;
  bool m_toggling = false;
  QSet<std::int64_t> m_seenRideIds;
  std::int64_t m_waitingSeconds = 0;
  quint64 m_answerNumber = 0;
  quint64 m_appliedNumber = 0;
  quint64 m_fullLoadNumber = 0;

  // The map of the active ride lives on across redraws, so it routes only when the ride needs it.
  QPointer<RideRouteMapWidget> m_map;
  std::optional<std::int64_t> m_mapRideId;
  int m_mapHeight = 0;
  QPointer<QLabel> m_waitingLabel;

  struct Shown {
    bool loading = false;
    bool failed = false;
    std::optional<Json> dashboard;
    QList<Json> rides;
    bool busy = false;
    bool arabic = false;
    bool narrow = false;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> m_shown;
};

}  // namespace kivo
