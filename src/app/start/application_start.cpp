#include "app/start/application_start.h"

#include "app/bootstrap/bootstrap_loading_screen.h"

#include <kivo/engine/startup_trace.h>

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace kivo {

namespace {

// Loads the module (a QLibrary leaves it loaded when it goes) and runs its entry.
bool runApplicationModule(const KivoEngineApi* api, const QByteArray& entrypoint, const QString& modulePath,
                          BootstrapLoadingScreen* shown) {
  QLibrary module(modulePath);
  const auto entry = reinterpret_cast<ApplicationModuleEntry>(module.resolve(kApplicationModuleEntrySymbol));
  if (!entry) {
    qWarning().noquote() << "Brevant Kivo could not load its application:" << module.errorString();
    return false;
  }
  engine::startupMark("application module loaded");
  const int result = entry(api, entrypoint.constData(), shown);
  if (result != 0) qWarning().noquote() << "Brevant Kivo could not start its application: code" << result;
  return result == 0;
}

// Hands the shown loading screen to the module after the first frame; on failure the screen says
// so and its retry tries again. Lives on the screen until the module has it.
class ApplicationModuleStart : public QObject {
public:
  ApplicationModuleStart(const KivoEngineApi* api, QByteArray entrypoint, QString modulePath,
                         BootstrapLoadingScreen* screen)
      : QObject(screen), m_api(api), m_entrypoint(std::move(entrypoint)), m_modulePath(std::move(modulePath)),
        m_screen(screen) {
    connect(m_screen, &BootstrapLoadingScreen::retryRequested, this, [this] {
      if (m_screen->state() != BootstrapLoadingScreen::State::Failed) return;
      m_screen->setState(BootstrapLoadingScreen::State::Retrying);
      soon();
    });
  }

  // Behind what the event loop already holds: the frame asked for before this is drawn first.
  void soon() { QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection); }

private:
  void run() {
    if (runApplicationModule(m_api, m_entrypoint, m_modulePath, m_screen)) {
      // The application has the screen now, its retry included.
      disconnect(m_screen, nullptr, this, nullptr);
      deleteLater();
      return;
    }
    m_screen->setState(BootstrapLoadingScreen::State::Failed);
    if (m_api->schedule_frame) m_api->schedule_frame(m_api->engine);
  }

  const KivoEngineApi* m_api;
  QByteArray m_entrypoint;
  QString m_modulePath;
  BootstrapLoadingScreen* m_screen;
};

}  // namespace

QString applicationModulePath(const char* assetsPath) {
  const QString assets = QDir::cleanPath(QString::fromUtf8(assetsPath ? assetsPath : ""));
  return QFileInfo(assets).dir().filePath(QString::fromLatin1(kApplicationModuleName));
}

int startApplication(const KivoEngineApi* api, const char* entrypoint, const QString& modulePath) {
  const QByteArray entry(entrypoint ? entrypoint : "");
  if (api->argument_count > 0) return runApplicationModule(api, entry, modulePath, nullptr) ? 0 : 1;

  auto* view = static_cast<QWidget*>(api->view);
  if (!view) return 1;
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString assets = QString::fromUtf8(api->assets_path ? api->assets_path : "");
  auto* screen = new BootstrapLoadingScreen(QDir(assets).filePath(QString::fromLatin1(kBootstrapMarkAsset)), view);
  layout->addWidget(screen);
  screen->show();
  engine::startupMark("loading screen laid out");
  if (api->schedule_frame) api->schedule_frame(api->engine);
  (new ApplicationModuleStart(api, entry, modulePath, screen))->soon();
  return 0;
}

}  // namespace kivo
