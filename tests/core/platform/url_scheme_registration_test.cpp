/*
 * Checks how a link scheme is registered with the desktop: first the description and open command
 * as plain strings, then the Linux desktop entry and default-handler list written under a
 * temporary home. Registering twice with different executables shows that the entry is replaced
 * and not added to.
 */
#include "core/platform/url_scheme_registration.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kivo;

namespace {
QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(UrlScheme, DescriptionAndOpenCommand) {
  EXPECT_EQ(urlSchemeDescription("kivo"), "URL:Kivo");
  // Both parts are quoted so that a program path or link with spaces stays one argument.
  EXPECT_EQ(urlSchemeOpenCommand("C:\\Apps\\Kivo\\kivo_app.exe"), "\"C:\\Apps\\Kivo\\kivo_app.exe\" \"%1\"");
  // The name is blank once trimmed, which is rejected.
  EXPECT_THROW(registerUrlScheme("  ", "/x"), std::invalid_argument);
}

TEST(UrlScheme, LinuxDesktopEntryIsTheDefaultHandlerAndFollowsTheExecutable) {
  test::TempHome home;
  const QString mimeApps = QDir(home.configDir()).filePath("mimeapps.list");
  QFile existing(mimeApps);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  // A foreign handler and a later group are there from the start, to show that both survive and
  // that the new line goes into the right group.
  existing.write("[Default Applications]\ntext/html=browser.desktop\n\n[Added Associations]\nimage/png=viewer.desktop\n");
  // Closing writes the buffered text to disk before the registration reads it.
  existing.close();

  // The scheme is trimmed and put in lower case, so " KIVO " and the later "kivo" share one entry.
  registerUrlScheme(" KIVO ", "/opt/Kivo App/kivo_app");
  const QString entry = readText(QDir(home.dataDir()).filePath("applications/brevant-kivo-kivo-handler.desktop"));
  EXPECT_TRUE(entry.contains("Exec=\"/opt/Kivo App/kivo_app\" %u\n")) << entry.toStdString();
  EXPECT_TRUE(entry.contains("MimeType=x-scheme-handler/kivo;\n"));

  registerUrlScheme("kivo", "/srv/moved/kivo_app");
  EXPECT_TRUE(readText(QDir(home.dataDir()).filePath("applications/brevant-kivo-kivo-handler.desktop"))
                  .contains("Exec=\"/srv/moved/kivo_app\" %u"));
  const QString list = readText(mimeApps);
  // Two registrations must still leave a single line.
  EXPECT_EQ(list.count("x-scheme-handler/kivo=brevant-kivo-kivo-handler.desktop"), 1) << list.toStdString();
  EXPECT_TRUE(list.contains("text/html=browser.desktop"));
  EXPECT_TRUE(list.contains("[Added Associations]\nimage/png=viewer.desktop"));
  // The handler sits in the default group, not in the group after it.
  EXPECT_LT(list.indexOf("x-scheme-handler/kivo"), list.indexOf("[Added Associations]"));
}
