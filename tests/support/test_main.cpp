// The one main of every test executable: it owns an offscreen QApplication and gives the process
// its own temporary home, configuration, data, cache and temporary folders.

#include "support/temp_home.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  kivo::test::TempHome::installProcessHome();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  kivo::test::TempHome::removeProcessHome();
  return result;
}
