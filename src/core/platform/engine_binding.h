#pragma once

#include <kivo/engine/binary_messenger.h>
#include <kivo/engine/engine_api.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kivo {

// The application's link to the engine that loaded it: the messenger for platform channels, the
// view it draws into, the asset folder and the entry arguments. Set once at the entry.
class EngineBinding {
public:
  static void init(const KivoEngineApi* api);
  // Tests and tools run without an engine: they may give a messenger and an asset folder.
  static void initForTests(engine::BinaryMessenger* messenger, const QString& assetsPath);
  static void reset();

  static bool isInitialized();
  static engine::BinaryMessenger* messenger();  // nullptr without an engine
  static QWidget* view();
  static QString assetsPath();
  // The path of an asset such as "assets/images/brevantkivo_mark.png".
  static QString assetPath(const QString& assetKey);
  static void scheduleFrame();
};

}  // namespace kivo
