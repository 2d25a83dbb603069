#include "core/notifications/application_link_opener.h"

#include "support/test_timeouts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// A helper beside the program (the dashboards' notifier) opens the program's own link by
// starting the program with it, which needs no desktop handler of the "kivo" scheme: a bare
// desktop has none, and "Open order" of the new-order alert opened nothing there.
TEST(ApplicationLinkOpener, StartsTheProgramBesideWithTheLinkAsItsOneArgument) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString received = folder.filePath(QStringLiteral("received.txt"));
  const QString program = folder.filePath(QStringLiteral("kivo_app"));
  {
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/received.txt\"\n");
  }
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_TRUE(openApplicationLink(QStringLiteral("kivo://seller/orders/5002"), program));
  ASSERT_TRUE(test::waitFor([&] { return QFile::exists(received) && QFile(received).size() > 0; }, 10000));
  QFile answer(received);
  ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
  EXPECT_EQ(answer.readAll().toStdString(), "1|kivo://seller/orders/5002");
}

TEST(ApplicationLinkOpener, TurnsARouteIntoTheProgramsLink) {
  struct Case {
    const char* route;
    const char* link;
  };
  const Case cases[] = {
      {"/seller/orders/5002", "kivo://seller/orders/5002"},
      {" /admin/order/17 ", "kivo://admin/order/17"},
      {"notifications", "kivo://notifications"},
  };
  for (const Case& c : cases) EXPECT_EQ(applicationLinkForRoute(QString::fromLatin1(c.route)).toStdString(), c.link) << c.route;
}

}  // namespace
}  // namespace kivo
