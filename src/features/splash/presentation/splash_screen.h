#pragma once

#include "features/auth/domain/app_user.h"
#include "features/splash/presentation/splash_animation.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kivo {

class AuthController;
class KivoIconLabel;
class KivoSettingsController;
class KivoTimer;
class TimeSource;

struct SplashScreenDeps {
  AuthController* auth = nullptr;               // who is signed in (read at hand-over)
  KivoSettingsController* settings = nullptr;   // whether the first launch happened
  // The home page of a signed-in user's role.
  std::function<QString(const std::optional<AppUser>&)> homeLocation;
  TimeSource* time = nullptr;                   // the system clock when null
};

// The page of "/splash": a 2.2 s animation of the product mark, then the hand-over to a pending
// deep link, the signed-in user's home, the first-launch landing or the storefront. A tap anywhere
// (or on the skip pill) cuts it short.
class SplashScreen : public QWidget {
  Q_OBJECT

public:
  explicit SplashScreen(SplashScreenDeps deps, QWidget* parent = nullptr);
  ~SplashScreen() override;

  bool isAnimating() const;
  bool hasHandedOver() const { return m_navigated; }
  // The values drawn now (the last frame once the animation ended or was skipped).
  const SplashFrame& frame() const { return m_frame; }

  // Where the splash sends the user when nothing has moved the router: the pending deep link
  // aside, the signed-in user's home, the landing page on the first launch, else the storefront.
  static QString nextLocationFor(const std::optional<AppUser>& user, bool hasLaunched,
                                 const std::function<QString(const std::optional<AppUser>&)>& homeLocation);

  static constexpr const char* kBackground = "#E9E7DF";

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void onFrame();
  void skipSplash();
  void navigateNext();
  void placeSkipPill();

  SplashScreenDeps m_deps;
  TimeSource* m_time;
  std::unique_ptr<KivoTimer> m_frameTimer;       // repaints while the animation runs
  std::unique_ptr<KivoTimer> m_completionTimer;  // fires when the 2200 ms are over
  qint64 m_startMs = 0;
  SplashFrame m_frame;
  bool m_navigated = false;
  QWidget* m_stage = nullptr;
  QWidget* m_skipPill = nullptr;
  KivoIconLabel* m_skipArrow = nullptr;
};

}  // namespace kivo
