/*
 * Holds one process-wide record of the link to the engine, which the static methods share. init()
 * fills it from the engine's API table, initForTests() from a caller's messenger and folder with
 * no API. Until one of them runs, and after reset(), the getters give null or empty values.
 */
#include "core/platform/engine_binding.h"

#include <kivo/engine/api_messenger.h>

#include <QDir>
#include <QWidget>

namespace kivo {

namespace {
struct BindingState {
  // Borrowed, not copied: view() and scheduleFrame() read through it later, so it must outlive its
  // use here.
  const KivoEngineApi* api = nullptr;
  std::unique_ptr<engine::ApiBinaryMessenger> ownMessenger;
  // Points into ownMessenger after init(), or at the caller's object after initForTests().
  engine::BinaryMessenger* messenger = nullptr;
  QString assetsPath;
  bool initialized = false;
};

BindingState& state() {
  static BindingState s;
  return s;
}
}  // namespace

void EngineBinding::init(const KivoEngineApi* api) {
  BindingState& s = state();
  s.api = api;
  s.ownMessenger = std::make_unique<engine::ApiBinaryMessenger>(api);
  s.messenger = s.ownMessenger.get();
  s.assetsPath = api && api->assets_path ? QString::fromUtf8(api->assets_path) : QString();
  s.initialized = true;
}

void EngineBinding::initForTests(engine::BinaryMessenger* messenger, const QString& assetsPath) {
  BindingState& s = state();
  s.api = nullptr;
  s.ownMessenger.reset();
  s.messenger = messenger;
  s.assetsPath = assetsPath;
  s.initialized = true;
}

void EngineBinding::reset() {
  BindingState& s = state();
  // Cleared before its owner, so it never points at a destroyed messenger.
  s.messenger = nullptr;
  s.ownMessenger.reset();
  s.api = nullptr;
  s.assetsPath.clear();
  s.initialized = false;
}

bool EngineBinding::isInitialized() { return state().initialized; }
engine::BinaryMessenger* EngineBinding::messenger() { return state().messenger; }

QWidget* EngineBinding::view() {
  const KivoEngineApi* api = state().api;
  return api ? static_cast<QWidget*>(api->view) : nullptr;
}

QString EngineBinding::assetsPath() { return state().assetsPath; }

// Folder "/a" and key "images/x.png" give "/a/images/x.png"; an absolute key comes back unchanged.
QString EngineBinding::assetPath(const QString& assetKey) { return QDir(state().assetsPath).filePath(assetKey); }

void EngineBinding::scheduleFrame() {
  const KivoEngineApi* api = state().api;
  if (api && api->schedule_frame) api->schedule_frame(api->engine);
}

}  // namespace kivo
