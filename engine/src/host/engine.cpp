#include "kivo/engine/engine.h"

#include "host_messenger.h"
#include "kivo/engine/startup_trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QLayout>
#include <QLibrary>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace kivo::engine {

namespace {

// Engines the library may still address. The library holds a number, not a pointer, so a call
// through a stale table after the engine went finds nothing and is ignored.
std::map<uintptr_t, Engine*>& liveEngines() {
  static std::map<uintptr_t, Engine*> engines;
  return engines;
}
uintptr_t g_nextEngineId = 1;

QString joinPath(const QString& folder, const QString& name) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
    return folder + name;
  return folder + QLatin1Char('/') + name;
}

}  // namespace

EngineProject EngineProject::fromFolder(const QString& projectFolder) {
  EngineProject project;
  project.assetsPath = joinPath(projectFolder, QString::fromLatin1(kAssetFolderName));
  project.icuDataPath = joinPath(projectFolder, QStringLiteral("icudtl.dat"));
  project.aotLibraryPath = joinPath(projectFolder, QStringLiteral("app.so"));
  return project;
}

PluginRegistrar::PluginRegistrar(Engine* engine, std::string pluginName)
    : m_engine(engine), m_pluginName(std::move(pluginName)) {}

BinaryMessenger* PluginRegistrar::messenger() const { return m_engine->messenger(); }

QWidget* PluginRegistrar::view() const { return m_engine->view(); }

// The C table's entries: they find the engine by its number and pass the call on.
struct EngineCallbacks {
  static Engine* find(KivoEngineHandle* handle) {
    const auto it = liveEngines().find(reinterpret_cast<uintptr_t>(handle));
    return it == liveEngines().end() ? nullptr : it->second;
  }

  static void sendMessage(KivoEngineHandle* handle, const char* channel, const uint8_t* data, size_t size,
                          KivoReplyCallback reply, void* userData) {
    Engine* engine = find(handle);
    if (!engine || !channel) return;
    engine->m_messenger->sendFromApp(channel, data && size ? Bytes(data, data + size) : Bytes{}, reply, userData);
  }

  static void setMessageHandler(KivoEngineHandle* handle, const char* channel, KivoMessageCallback callback,
                                void* userData) {
    Engine* engine = find(handle);
    if (!engine || !channel) return;
    engine->m_messenger->setAppMessageHandler(channel, callback, userData);
  }

  static void sendResponse(KivoEngineHandle* handle, KivoResponseHandle* response, const uint8_t* data,
                           size_t size) {
    Engine* engine = find(handle);
    if (!engine) return;
    engine->m_messenger->respondFromApp(response, data && size ? Bytes(data, data + size) : Bytes{});
  }

  static void scheduleFrame(KivoEngineHandle* handle) {
    if (Engine* engine = find(handle)) engine->scheduleFrame();
  }
};

Engine::Engine(const EngineProject& project, QWidget* view)
    : m_project(project), m_view(view), m_messenger(std::make_unique<HostMessenger>(this)) {
  m_handleId = g_nextEngineId++;
  liveEngines()[m_handleId] = this;

  m_argumentStorage = project.entryArguments;
  for (const std::string& argument : m_argumentStorage) m_argumentPointers.push_back(argument.c_str());
  m_argumentPointers.push_back(nullptr);  // argv-style end marker
  m_assetsPathUtf8 = project.assetsPath.toStdString();

  m_api.version = KIVO_ENGINE_API_VERSION;
  m_api.engine = reinterpret_cast<KivoEngineHandle*>(m_handleId);
  m_api.view = view;
  m_api.argument_count = static_cast<int>(m_argumentStorage.size());
  m_api.arguments = m_argumentPointers.data();
  m_api.assets_path = m_assetsPathUtf8.c_str();
  m_api.send_message = &EngineCallbacks::sendMessage;
  m_api.set_message_handler = &EngineCallbacks::setMessageHandler;
  m_api.send_response = &EngineCallbacks::sendResponse;
  m_api.schedule_frame = &EngineCallbacks::scheduleFrame;

  if (m_view) m_view->installEventFilter(this);
}

Engine::~Engine() {
  if (m_view) m_view->removeEventFilter(this);
  // The application's widgets go while the engine still answers their last calls.
  deleteApplicationContent();
  liveEngines().erase(m_handleId);
  m_registrars.clear();
  m_messenger.reset();
  // m_library is deliberately never unloaded: objects of the library may outlive the engine.
}

std::unique_ptr<Engine> Engine::start(const EngineProject& project, QWidget* view, QString* error) {
  const auto fail = [error](const QString& why) -> std::unique_ptr<Engine> {
    if (error) *error = why;
    return nullptr;
  };
  if (!view) return fail(QStringLiteral("There is no view to start the engine in"));

  auto library = std::make_unique<QLibrary>(project.aotLibraryPath);
  startupMark("application library loading");
  if (!library->load()) {
    return fail(QStringLiteral("Unable to load the application library %1: %2")
                    .arg(project.aotLibraryPath, library->errorString()));
  }
  const auto entry = reinterpret_cast<KivoAppEntry>(library->resolve(KIVO_APP_ENTRY_SYMBOL));
  if (!entry) {
    return fail(QStringLiteral("The application library %1 has no entry %2: %3")
                    .arg(project.aotLibraryPath, QString::fromLatin1(KIVO_APP_ENTRY_SYMBOL), library->errorString()));
  }

  std::unique_ptr<Engine> engine(new Engine(project, view));
  engine->m_library = std::move(library);
  startupMark("application library loaded");
  const int result = entry(&engine->m_api, project.entrypoint.c_str());
  startupMark("application entry returned");
  if (result != 0) {
    return fail(QStringLiteral("The application entry %1 of %2 failed with code %3")
                    .arg(project.entrypoint.empty() ? QStringLiteral("(default)")
                                                    : QString::fromStdString(project.entrypoint),
                         project.aotLibraryPath)
                    .arg(result));
  }
  engine->scheduleFrame();  // the entry has put its first content into the view
  return engine;
}

BinaryMessenger* Engine::messenger() const { return m_messenger.get(); }

QWidget* Engine::view() const { return m_view.data(); }

PluginRegistrar* Engine::pluginRegistrar(const std::string& pluginName) {
  auto& registrar = m_registrars[pluginName];
  if (!registrar) registrar = std::make_unique<PluginRegistrar>(this, pluginName);
  return registrar.get();
}

QString Engine::loadedLibraryPath() const { return m_library ? m_library->fileName() : QString(); }

void Engine::setNextFrameCallback(std::function<void()> callback) { m_nextFrame = std::move(callback); }

void Engine::forceRedraw() { scheduleFrame(); }

void Engine::reloadSystemFonts() {
  // Qt re-reads its font database on the next query; every widget re-resolves its font and size hints.
  QFontDatabase::families();
  if (m_view) {
    QEvent change(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(m_view, &change);
    const auto widgets = m_view->findChildren<QWidget*>();
    for (const QPointer<QWidget>& widget : QList<QPointer<QWidget>>(widgets.begin(), widgets.end())) {
      if (widget) QCoreApplication::sendEvent(widget, &change);
    }
  }
  scheduleFrame();
}

void Engine::scheduleFrame() {
  if (m_framePending) return;
  m_framePending = true;
  QMetaObject::invokeMethod(this, [this]() { renderFrame(); }, Qt::QueuedConnection);
}

void Engine::renderFrame() {
  m_framePending = false;
  if (!m_view) return;
  if (m_view->isVisible()) {
    m_view->update();  // the paint that follows is the frame (see eventFilter)
    return;
  }
  // Hidden (before the host shows its window): lay out and render into an offscreen image.
  m_view->ensurePolished();
  const auto widgets = m_view->findChildren<QWidget*>();
  if (m_view->layout()) m_view->layout()->activate();
  for (QWidget* widget : widgets) {
    if (widget->layout()) widget->layout()->activate();
  }
  // The pixels of this frame are shown nowhere: a one-pixel target runs every paint of the view
  // without a window-sized buffer to allocate and fill first.
  QImage image(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  m_renderingOffscreen = true;
  m_view->render(&image, QPoint(), QRegion(m_view->rect()));
  m_renderingOffscreen = false;
  frameRendered();
}

void Engine::frameRendered() {
  ++m_frames;
  auto callback = std::exchange(m_nextFrame, nullptr);
  if (callback) callback();
}

bool Engine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::Paint && !m_renderingOffscreen) {
    // The callback runs once this paint has finished.
    ++m_frames;
    auto callback = std::exchange(m_nextFrame, nullptr);
    if (callback) QMetaObject::invokeMethod(this, std::move(callback), Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void Engine::deleteApplicationContent() {
  if (!m_view) return;
  const QObjectList children = m_view->children();
  QList<QPointer<QObject>> guarded(children.begin(), children.end());
  for (const QPointer<QObject>& child : guarded) delete child.data();
}

}  // namespace kivo::engine
