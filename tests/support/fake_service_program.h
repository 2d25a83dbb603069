#pragma once

#include <QCoreApplication>
#include <QString>

namespace kivo::test {

// The built kivo_fake_service program beside the test executables.
inline QString fakeServiceProgram() {
  const QString dir = qEnvironmentVariableIsSet("KIVO_TEST_BIN_DIR") ? qEnvironmentVariable("KIVO_TEST_BIN_DIR")
                                                                       : QCoreApplication::applicationDirPath();
  return dir + "/kivo_fake_service";
}

}  // namespace kivo::test
