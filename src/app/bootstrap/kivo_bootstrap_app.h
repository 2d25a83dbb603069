#pragma once

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace kivo {

class BootstrapLoadingScreen;
class CardPaymentSdk;

// Card payments are set up only when switched on with a publishable key, and only where the
// host provides the card-payment SDK; a missing or failing SDK never blocks the start.
QCoro::Task<void> configureCardPayments(const RuntimeConfig& config, CardPaymentSdk& sdk);

// The first view of the application: the loading screen while the composition root is built,
// then the root view. When building fails it says so and offers to build again.
class KivoBootstrapApp : public QWidget {
  Q_OBJECT
public:
  // AtOnce builds from the constructor. Later waits for `startBuildSoon`, which lets the program
  // show the loading screen as its first frame before the root, its fonts and its first requests
  // are made.
  enum class BuildStart { AtOnce, Later };

  // `shown` is a loading screen that is already on screen (the program's first frame, drawn by
  // app.so): the bootstrap takes it over as it is instead of making its own.
  explicit KivoBootstrapApp(KivoAppControllerFactory factory = &KivoAppController::create, QWidget* parent = nullptr,
                            BuildStart start = BuildStart::AtOnce, BootstrapLoadingScreen* shown = nullptr);
  ~KivoBootstrapApp() override;

  // Posts the build behind what the event loop already holds (a frame scheduled before this call
  // is drawn first). `beforeBuild` runs once, just before the build. Does nothing once a build
  // has started.
  void startBuildSoon(std::function<void()> beforeBuild = {});

  enum class Phase { Loading, Failed, Running };
  Phase phase() const { return m_phase; }
  KivoApp* rootView() const { return m_root; }
  BootstrapLoadingScreen* loadingScreen() const { return m_loading; }
  bool backgroundServicesStarted() const { return m_backgroundStarted; }
  // Called after each start of the background services (tests).
  int backgroundServiceStarts() const { return m_backgroundStarts; }

signals:
  void phaseChanged();

private:
  void buildRoot();
  static QCoro::Task<void> runBuild(QPointer<KivoBootstrapApp> self, KivoAppControllerFactory factory);
  void onControllerReady(std::shared_ptr<KivoAppController> controller);
  void onControllerFailed(const QString& error);
  void startBackgroundServicesOnce(const std::shared_ptr<KivoAppController>& controller);

  KivoAppControllerFactory m_factory;
  QStackedLayout* m_stack = nullptr;
  BootstrapLoadingScreen* m_loading = nullptr;
  QPointer<KivoApp> m_root;
  Phase m_phase = Phase::Loading;
  bool m_building = false;
  bool m_buildRequested = false;
  bool m_backgroundStarted = false;
  int m_backgroundStarts = 0;
};

}  // namespace kivo
