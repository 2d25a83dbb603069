// The one main of every test executable: it owns an offscreen QApplication and gives the process
// its own temporary home, configuration, data, cache and temporary folders.

#include "core/l10n/qt_translations.h"
#include "core/theme/kivo_style.h"
#include "support/temp_home.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// What a test's last steps posted (a coroutine resumed on the next turn of the event loop, a
// deleteLater) runs before the next test, as the running application's loop would run it.
class PostedEventsDrain final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A theme a test applied to the application does not reach the next test, nor its language
    // Qt's own texts.
    kivo::resetApplicationThemeForTests();
    kivo::QtTranslations::speak(QLocale(QLocale::English));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  kivo::test::TempHome::installProcessHome();
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", "Africa/Cairo");
  QApplication app(argc, argv);
  // The test executables sit beside kivo_app and its project folder.
  if (qEnvironmentVariableIsEmpty("KIVO_TEST_BIN_DIR")) {
    qputenv("KIVO_TEST_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PostedEventsDrain);
  const int result = RUN_ALL_TESTS();
  kivo::test::TempHome::removeProcessHome();
  return result;
}
