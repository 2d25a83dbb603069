#pragma once

#include "core/theme/kivo_role.h"
#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class KivoTimer;

namespace captain {

// The five faces of the captain home, chosen from the dashboard document.
enum class HomeFace { notRegistered, pending, rejected, suspended, dashboard };
HomeFace homeFaceFor(const Json& dashboard);

// Columns of the figure grid by the body's width (4 above 900, 2 above 550, else 1) and of the
// page grid (3 above 800, else 2).
int figureColumnsFor(int width);
int pageColumnsFor(int width);

// The rating shown on the home: captain.rating_avg when it is a JSON number, else 5.0, written
// with at least one decimal (5 -> "5.0"); rating_count cut to a whole number, 0 for a non-number.
double homeRatingAverage(const Json& dashboard);
std::int64_t homeRatingCount(const Json& dashboard);
QString homeRatingText(double rating);

}  // namespace captain

// The captain home: the dashboard document of the ride service, read again silently every 5 s,
// the online switch and the face of the captain's registration state.
class CaptainHomeScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRefreshEvery{5};
  static constexpr std::chrono::seconds kPositionLimit{4};

  explicit CaptainHomeScreen(CaptainScreenDeps deps, QWidget* parent = nullptr);
  ~CaptainHomeScreen() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const std::optional<Json>& dashboard() const { return m_dashboard; }
  bool refreshing() const { return m_refreshing; }
  bool switching() const { return m_switching; }

  // The full load with the loading view; completes when it is over. Never fails.
  QCoro::Task<void> loadDashboard();
  // The background read: no loading view, no failure shown; skipped while one runs or the
  // online switch does.
  QCoro::Task<void> silentRefresh();
  // Online or offline; ignored while a switch runs.
  QCoro::Task<void> toggleOnline();

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void render();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildErrorView(QWidget* parent);
  QWidget* buildNotRegisteredView(QWidget* parent);
  QWidget* buildPendingView(QWidget* parent);
  QWidget* buildRejectedView(QWidget* parent);
  QWidget* buildSuspendedView(QWidget* parent);
  // A registration state's face: its sign, heading, text when there is one and one button.
  struct StateFace {
    QString name;
    QString icon;
    KivoColor colour;
    bool disc = false;
    QString heading;
    QString message;
    QString button;
    QString buttonIcon;
    KivoRole buttonRole = KivoRole::filledButton;
    QString buttonName;
    std::function<void()> onPress;
  };
  QWidget* buildStateFace(const StateFace& state, QWidget* parent);
  QWidget* buildDashboardBody(QWidget* parent);
  QWidget* buildStatusCard(QWidget* parent);
  QWidget* buildCommissionBlock(QWidget* parent);
  QWidget* buildActiveRideBanner(const Json& ride, QWidget* parent);
  QWidget* buildFigureGrid(QWidget* parent);
  QWidget* buildPageGrid(QWidget* parent);
  QWidget* buildNavHubCard(const KivoColor& accent, const QString& subtitle, const QString& icon,
                           std::function<void()> onTap, const QString& title, const QString& name, QWidget* parent);
  void goTo(const QString& location);
  void open(const QString& location);
  void startLoad();

  CaptainScreenDeps m_deps;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;
  std::unique_ptr<KivoTimer> m_refreshTimer;

  bool m_loading = true;
  std::optional<QString> m_error;
  std::optional<Json> m_dashboard;
  bool m_refreshing = false;
  bool m_switching = false;
  // Every read of the dashboard takes the next number; an answer older than the one shown is
  // dropped, and the loading view belongs to the newest full load.
  quint64 m_readNumber = 0;
  quint64 m_appliedNumber = 0;
  quint64 m_fullLoadNumber = 0;
  // What the shown body was built from; an unchanged answer leaves the body as it is.
  struct Shown {
    bool loading = false;
    bool failed = false;
    std::optional<Json> dashboard;
    bool switching = false;
    bool arabic = false;
    bool admin = false;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> m_shown;
};

}  // namespace kivo
