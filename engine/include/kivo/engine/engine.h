#pragma once

#include "kivo/engine/binary_messenger.h"
#include "kivo/engine/engine_api.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLibrary;
class QWidget;

namespace kivo::engine {

// Folder name of the engine's assets inside the project folder.
inline constexpr const char* kAssetFolderName = "kivo_assets";

// What the engine is started with: the project folder's parts and the entry arguments.
struct EngineProject {
  QString assetsPath;      // <project>/kivo_assets
  QString icuDataPath;     // <project>/icudtl.dat
  QString aotLibraryPath;  // <project>/app.so
  std::string entrypoint;  // empty: the library's default entry
  std::vector<std::string> entryArguments;

  // The project for a project folder ("data", "/opt/kivo/data").
  static EngineProject fromFolder(const QString& projectFolder);
};

class Engine;

// What a plugin gets: the host side of the messenger and the view.
class PluginRegistrar {
public:
  PluginRegistrar(Engine* engine, std::string pluginName);
  BinaryMessenger* messenger() const;
  QWidget* view() const;
  const std::string& pluginName() const { return m_pluginName; }

private:
  Engine* m_engine;
  std::string m_pluginName;
};

// The host side of the messenger. Sends and replies are delivered on the event loop.
class HostMessenger;

// The running engine: it loads the application library, calls its entry with the engine table,
// routes channel messages between host and application and renders frames of the view.
class Engine : public QObject {
  Q_OBJECT
public:
  ~Engine() override;

  // Loads the library and runs its entry into `view`. Returns nullptr (and says why in `error`)
  // when the library cannot be loaded, lacks the entry or its entry fails.
  static std::unique_ptr<Engine> start(const EngineProject& project, QWidget* view, QString* error = nullptr);

  BinaryMessenger* messenger() const;  // the host's side
  PluginRegistrar* pluginRegistrar(const std::string& pluginName);
  QWidget* view() const;  // out of line: QWidget stays incomplete here
  const EngineProject& project() const { return m_project; }
  QString loadedLibraryPath() const;

  // A callback run once, after the next frame has been rendered.
  void setNextFrameCallback(std::function<void()> callback);
  // Makes a frame pending even when nothing changed.
  void forceRedraw();
  // Rebuilds font metrics after the system's fonts changed.
  void reloadSystemFonts();
  int renderedFrameCount() const { return m_frames; }

private:
  Engine(const EngineProject& project, QWidget* view);
  void scheduleFrame();
  void renderFrame();
  void frameRendered();
  void deleteApplicationContent();
  // Counts the view's own paints as frames once it is visible.
  bool eventFilter(QObject* watched, QEvent* event) override;

  friend class HostMessenger;
  friend struct EngineCallbacks;

  EngineProject m_project;
  QPointer<QWidget> m_view;
  std::unique_ptr<QLibrary> m_library;
  std::unique_ptr<HostMessenger> m_messenger;
  std::map<std::string, std::unique_ptr<PluginRegistrar>> m_registrars;
  std::function<void()> m_nextFrame;
  bool m_framePending = false;
  bool m_renderingOffscreen = false;
  int m_frames = 0;
  uintptr_t m_handleId = 0;  // what the library holds as KivoEngineHandle

  // The table handed to the library and the storage its pointers refer to.
  KivoEngineApi m_api{};
  std::vector<std::string> m_argumentStorage;
  std::vector<const char*> m_argumentPointers;
  std::string m_assetsPathUtf8;
};

// Owns the engine and the view the application draws into.
class ViewController {
public:
  // A controller without engine() or view() when the engine could not start.
  ViewController(int width, int height, const EngineProject& project);
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  Engine* engine() const { return m_engine.get(); }
  QWidget* view() const;
  const QString& startError() const { return m_error; }

private:
  QPointer<QWidget> m_view;
  std::unique_ptr<Engine> m_engine;
  QString m_error;
};

}  // namespace kivo::engine
