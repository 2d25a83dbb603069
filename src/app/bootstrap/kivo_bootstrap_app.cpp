/*
 * Builds the application controller asynchronously and swaps the loading screen for the root view
 * when it is ready. Both the first build and a retry go through buildRoot, which allows one build
 * at a time and none once the root is running. runBuild awaits the controller and the card set-up,
 * then reports to onControllerReady or onControllerFailed, which clear the building flag and set
 * the phase. Everything here shares the widget's state without locks, so it belongs on the GUI
 * thread.
 */
#include "app/bootstrap/kivo_bootstrap_app.h"

#include "app/bootstrap/bootstrap_loading_screen.h"
#include "app/kivo_app.h"
#include "core/analytics/meta_app_events_service.h"
#include "core/platform/card_payment_sdk.h"
#include "core/platform/engine_binding.h"

#include <QDebug>
#include <QStackedLayout>
#include <QTimer>

#include <exception>

namespace kivo {

QCoro::Task<void> configureCardPayments(const RuntimeConfig& config, CardPaymentSdk& sdk) {
  // A key made only of spaces trims to empty and counts as missing.
  const QString key = config.stripePublishableKey.value_or(QString()).trimmed();
  if (!config.payments.card || key.isEmpty()) co_return;
  if (!sdk.isAvailable()) {
    qDebug() << "card payments: no card-payment SDK on this host; set-up skipped";
    co_return;
  }
  // Failures of these two calls are logged and end here, so they cannot turn a finished controller
  // into a failed start.
  try {
    sdk.setPublishableKey(key);
    co_await sdk.applySettings();
  } catch (const std::exception& error) {
    qDebug() << "card payments: set-up failed:" << error.what();
  } catch (...) {
    qDebug() << "card payments: set-up failed";
  }
}

namespace {
QCoro::Task<std::shared_ptr<KivoAppController>> createControllerAndConfigure(KivoAppControllerFactory factory) {
  // A factory exception is not caught here; it reaches runBuild and becomes the failure text. The
  // local pointer keeps the controller alive while the card set-up is awaited.
  std::shared_ptr<KivoAppController> controller = co_await factory();
  co_await configureCardPayments(controller->runtimeConfig(), CardPaymentSdk::instance());
  co_return controller;
}
}  // namespace

KivoBootstrapApp::KivoBootstrapApp(KivoAppControllerFactory factory, QWidget* parent, BuildStart start,
                                   BootstrapLoadingScreen* shown)
    : QWidget(parent), m_factory(std::move(factory)) {
  setObjectName(QStringLiteral("kivoBootstrapApp"));
  m_stack = new QStackedLayout(this);
  m_stack->setContentsMargins(0, 0, 0, 0);
  m_loading = shown ? shown : new BootstrapLoadingScreen(EngineBinding::assetPath(QString::fromLatin1(kBootstrapMarkAsset)), this);
  // The stack makes either screen a child of this widget, so a screen passed in is from then on
  // destroyed with it.
  m_stack->addWidget(m_loading);
  connect(m_loading, &BootstrapLoadingScreen::retryRequested, this, [this] { buildRoot(); });
  if (start == BuildStart::AtOnce) {
    // Marks the build as requested so a later startBuildSoon does nothing.
    m_buildRequested = true;
    buildRoot();
  }
}

void KivoBootstrapApp::startBuildSoon(std::function<void()> beforeBuild) {
  if (m_buildRequested) return;
  m_buildRequested = true;
  // The queued call is tied to this object and is dropped if the widget is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this, beforeBuild = std::move(beforeBuild)] {
        if (beforeBuild) beforeBuild();
        buildRoot();
      },
      Qt::QueuedConnection);
}

KivoBootstrapApp::~KivoBootstrapApp() = default;

void KivoBootstrapApp::buildRoot() {
  // A retry is accepted only after a failure has cleared m_building.
  if (m_building || m_phase == Phase::Running) return;
  m_building = true;
  if (m_phase == Phase::Failed) m_loading->setState(BootstrapLoadingScreen::State::Retrying);
  runBuild(QPointer<KivoBootstrapApp>(this), m_factory);
}

// Static, with the widget held by a QPointer, because the widget may be destroyed while the build
// is awaited. The factory is taken by value so that it lives in the coroutine and m_factory stays
// usable for a retry.
QCoro::Task<void> KivoBootstrapApp::runBuild(QPointer<KivoBootstrapApp> self, KivoAppControllerFactory factory) {
  std::shared_ptr<KivoAppController> controller;
  QString failure;
  try {
    controller = co_await createControllerAndConfigure(std::move(factory));
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    failure = QStringLiteral("unknown failure");
  }
  // The widget must be checked after the wait and before any member is used; if it is gone, the
  // controller is simply released.
  if (!self) co_return;
  if (controller) {
    self->onControllerReady(std::move(controller));
  } else {
    self->onControllerFailed(failure);
  }
}

void KivoBootstrapApp::onControllerReady(std::shared_ptr<KivoAppController> controller) {
  m_building = false;
  // Has to precede the next line, which moves the controller away and leaves this pointer null.
  startBackgroundServicesOnce(controller);
  m_root = new KivoApp(std::move(controller), this);
  m_stack->addWidget(m_root);
  // Adding to a stack that already has a page does not switch to it. Switching hides the loading
  // screen, which also stops its spinner timer.
  m_stack->setCurrentWidget(m_root);
  m_phase = Phase::Running;
  EngineBinding::scheduleFrame();
  emit phaseChanged();
}

void KivoBootstrapApp::onControllerFailed(const QString& error) {
  m_building = false;
  qWarning().noquote() << "Brevant Kivo could not start:" << error;
  // Set before the signal so listeners read the new phase; it also makes the next buildRoot show
  // the retrying state.
  m_phase = Phase::Failed;
  m_loading->setState(BootstrapLoadingScreen::State::Failed);
  EngineBinding::scheduleFrame();
  emit phaseChanged();
}

void KivoBootstrapApp::startBackgroundServicesOnce(const std::shared_ptr<KivoAppController>& controller) {
  if (m_backgroundStarted) return;
  m_backgroundStarted = true;
  // After the next frame, so the first frame of the root view is never delayed.
  const RuntimeMetaConfig meta = controller->runtimeConfig().meta;
  // The configuration is copied, so the callback does not depend on the controller. With this as
  // context, it never runs after the widget is destroyed.
  QTimer::singleShot(0, this, [this, meta] {
    ++m_backgroundStarts;
    // The lambda captures nothing and takes its data as a parameter: parameters live in the
    // coroutine frame, while captures would vanish with the temporary lambda at the first
    // suspension.
    [](RuntimeMetaConfig configuration) -> QCoro::Task<void> {
      try {
        co_await MetaAppEventsService::instance().initialize(std::move(configuration));
        // The application handles the platform's back gesture itself; the desktop has none.
      } catch (...) {
        // Background services swallow their failures.
      }
    }(meta);
  });
}

}  // namespace kivo
