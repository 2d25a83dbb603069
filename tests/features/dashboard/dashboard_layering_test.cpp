// The dashboards' layering, read from the includes of the source tree: a role's code
// (data/<role>, domain/<role>, presentation/screens/<role> with its area folders) includes no other
// role's folder, so what two roles share lives in common/; and no data or domain file includes
// presentation/. A role's screens stand in folders by the areas of its navigation, so a newcomer
// finds a page from its area: a role folder keeps only its route list and shared pieces at its top.

#include "support/source_root.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kivo {
namespace {

struct IncludeBreach {
  QString file;      // relative to the dashboards' folder
  int line = 0;
  QString included;  // relative to the dashboards' folder
  bool operator==(const IncludeBreach&) const = default;
};

std::string describe(const std::vector<IncludeBreach>& breaches) {
  QString text;
  for (const IncludeBreach& breach : breaches) {
    text += QStringLiteral("\n  %1:%2 includes %3").arg(breach.file).arg(breach.line).arg(breach.included);
  }
  return text.toStdString();
}

// The roles are the folders of data/, domain/ and presentation/screens/ other than common/.
QSet<QString> rolesOf(const QDir& root) {
  QSet<QString> roles;
  for (const char* folder : {"data", "domain", "presentation/screens"}) {
    const QDir dir(root.filePath(QString::fromLatin1(folder)));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) roles.insert(name);
  }
  roles.remove(QStringLiteral("common"));
  return roles;
}

// The role whose code a path (relative to the dashboards' folder) is; empty for shared code.
QString roleOf(const QString& path, const QSet<QString>& roles) {
  const QStringList parts = path.split(QLatin1Char('/'));
  if (parts.size() > 2 && (parts[0] == QLatin1String("data") || parts[0] == QLatin1String("domain")) &&
      roles.contains(parts[1])) {
    return parts[1];
  }
  if (parts.size() > 3 && parts[0] == QLatin1String("presentation") && parts[1] == QLatin1String("screens") &&
      roles.contains(parts[2])) {
    return parts[2];
  }
  return {};
}

bool isDataOrDomain(const QString& path) {
  return path.startsWith(QLatin1String("data/")) || path.startsWith(QLatin1String("domain/"));
}

// Every include of a file below `dashboardRoot` that breaks the layering. Includes are read as the
// build does: from the source root ("features/dashboard/..."), or beside the including file.
std::vector<IncludeBreach> dashboardIncludeBreaches(const QString& dashboardRoot) {
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^">]+)[">])"));
  static const QString rooted = QStringLiteral("features/dashboard/");
  const QDir root(dashboardRoot);
  const QSet<QString> roles = rolesOf(root);
  std::vector<IncludeBreach> breaches;
  QDirIterator it(dashboardRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString file = root.relativeFilePath(path);
    const QString fileRole = roleOf(file, roles);
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
      breaches.push_back({file, 0, QStringLiteral("(unreadable)")});
      continue;
    }
    QTextStream lines(&source);
    int number = 0;
    while (!lines.atEnd()) {
      const QString line = lines.readLine();
      ++number;
      const QRegularExpressionMatch match = include.match(line);
      if (!match.hasMatch()) continue;
      const QString written = match.captured(1);
      QString included;
      if (written.startsWith(rooted)) {
        included = written.mid(rooted.size());
      } else {
        const QFileInfo beside(QFileInfo(path).dir().filePath(written));
        if (!beside.exists()) continue;  // outside the dashboards, or generated
        included = QDir::cleanPath(root.relativeFilePath(beside.absoluteFilePath()));
      }
      const QString includedRole = roleOf(included, roles);
      const bool borrows = !fileRole.isEmpty() && !includedRole.isEmpty() && includedRole != fileRole;
      const bool looksUp = isDataOrDomain(file) && included.startsWith(QLatin1String("presentation/"));
      if (borrows || looksUp) breaches.push_back({file, number, included});
    }
  }
  std::sort(breaches.begin(), breaches.end(), [](const IncludeBreach& a, const IncludeBreach& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return breaches;
}

void write(const QDir& root, const QString& file, const QString& text) {
  ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(file)).path()));
  QFile out(root.filePath(file));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
  out.write(text.toUtf8());
}

TEST(DashboardLayering, TheScanFindsEachBorrowedRoleAndEachDataOrDomainFileLookingUp) {
  QTemporaryDir tree;
  ASSERT_TRUE(tree.isValid());
  const QDir root(tree.path());
  const QString kit = QStringLiteral("#include \"features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h\"\n");
  write(root, "presentation/screens/admin/kit/admin_ui_kit.h", "#pragma once\n");
  write(root, "presentation/screens/admin/orders/admin_orders_screen.cpp",
        kit + "#include \"features/dashboard/presentation/widgets/dashboard_pages.h\"\n"
              "#include \"features/dashboard/data/admin/admin_repository.h\"\n"
              "#include \"features/dashboard/domain/common/admin_json_read.h\"\n");
  write(root, "presentation/screens/customer_service/customer_service_profile_screen.cpp",
        "#include \"core/widgets/glass_card.h\"\n"
        "// #include \"features/dashboard/presentation/screens/admin/kit/admin_paged_section.h\"\n" +
            kit);
  write(root, "presentation/screens/customer_service/customer_service_routes.h", "#pragma once\n");
  // delivery and delivery_office are two roles, whatever their names share.
  write(root, "data/delivery/delivery_repository.cpp",
        "#include \"features/dashboard/data/delivery/delivery_repository.h\"\n"
        "#include \"features/dashboard/data/delivery_office/delivery_office_repository.h\"\n");
  write(root, "data/delivery_office/delivery_office_repository.h",
        "#pragma once\n#include \"features/dashboard/data/common/roles_repository.h\"\n");
  write(root, "domain/seller/pos/local_pos_order.cpp", "#include \"../../captain/captain_trip.h\"\n#include \"local_pos_order.h\"\n");
  write(root, "domain/seller/pos/local_pos_order.h", "#pragma once\n");
  write(root, "domain/captain/captain_trip.h", "#pragma once\n");
  write(root, "data/office_settlement_requests.h",
        "#pragma once\n#include \"features/dashboard/presentation/widgets/office_settlement_card.h\"\n");
  write(root, "presentation/widgets/office_settlement_card.h",
        "#pragma once\n#include \"features/dashboard/data/common/office_settlement_records.h\"\n");
  write(root, "presentation/dashboard_shell.cpp",
        kit + "#include \"features/dashboard/presentation/screens/seller/seller_home_screen.h\"\n");
  // Area folders belong to their role: a seller area may use the seller's shared pieces and
  // another seller area, never a delivery area, however it is written.
  write(root, "presentation/screens/seller/seller_shared.h", "#pragma once\n");
  write(root, "presentation/screens/seller/insights/seller_report_page.h", "#pragma once\n");
  write(root, "presentation/screens/delivery/orders/delivery_orders_screen.h", "#pragma once\n");
  write(root, "presentation/screens/delivery/map/delivery_map_geometry.h", "#pragma once\n");
  write(root, "presentation/screens/seller/orders/seller_orders_screen.cpp",
        "#include \"features/dashboard/presentation/screens/seller/seller_shared.h\"\n"
        "#include \"../insights/seller_report_page.h\"\n"
        "#include \"features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h\"\n");
  write(root, "presentation/screens/delivery_office/members/delivery_office_members_screen.cpp",
        "#include \"../../delivery/map/delivery_map_geometry.h\"\n");

  const std::vector<IncludeBreach> expected{
      {"data/delivery/delivery_repository.cpp", 2, "data/delivery_office/delivery_office_repository.h"},
      {"data/office_settlement_requests.h", 2, "presentation/widgets/office_settlement_card.h"},
      {"domain/seller/pos/local_pos_order.cpp", 1, "domain/captain/captain_trip.h"},
      {"presentation/screens/customer_service/customer_service_profile_screen.cpp", 3,
       "presentation/screens/admin/kit/admin_ui_kit.h"},
      {"presentation/screens/delivery_office/members/delivery_office_members_screen.cpp", 1,
       "presentation/screens/delivery/map/delivery_map_geometry.h"},
      {"presentation/screens/seller/orders/seller_orders_screen.cpp", 3,
       "presentation/screens/delivery/orders/delivery_orders_screen.h"},
  };
  const std::vector<IncludeBreach> found = dashboardIncludeBreaches(tree.path());
  EXPECT_EQ(found, expected) << describe(found);
}

TEST(DashboardLayering, NoRoleIncludesAnotherRolesFolderAndNoDataOrDomainFileIncludesPresentation) {
  const QString root = test::sourceRoot();
  ASSERT_FALSE(root.isEmpty()) << "no kivo_source_root.txt beside the test executable";
  const QString dashboards = QDir(root).filePath(QStringLiteral("src/features/dashboard"));
  ASSERT_TRUE(QFileInfo(QDir(dashboards).filePath(QStringLiteral("presentation/screens/admin"))).isDir()) << dashboards.toStdString();
  const std::vector<IncludeBreach> found = dashboardIncludeBreaches(dashboards);
  EXPECT_TRUE(found.empty()) << "shared code belongs in common/ (or presentation's own folders):" << describe(found);
}

// Each folder below presentation/screens/ with more files at its top than it may hold: a role
// folder keeps its route list and the pieces its areas share (30 at most), an area folder holds
// one area (40 at most).
struct CrowdedFolder {
  QString folder;  // relative to presentation/screens/
  qsizetype files = 0;
  bool operator==(const CrowdedFolder&) const = default;
};

void PrintTo(const CrowdedFolder& folder, std::ostream* out) { *out << folder.folder.toStdString() << ": " << folder.files; }

std::vector<CrowdedFolder> crowdedScreenFolders(const QString& screensRoot) {
  constexpr qsizetype roleLimit = 30;
  constexpr qsizetype areaLimit = 40;
  const QDir root(screensRoot);
  std::vector<CrowdedFolder> crowded;
  QDirIterator it(screensRoot, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString folder = root.relativeFilePath(path);
    const qsizetype files = QDir(path).entryList(QDir::Files).size();
    const qsizetype limit = folder.contains(QLatin1Char('/')) ? areaLimit : roleLimit;
    if (files > limit) crowded.push_back({folder, files});
  }
  std::sort(crowded.begin(), crowded.end(), [](const CrowdedFolder& a, const CrowdedFolder& b) { return a.folder < b.folder; });
  return crowded;
}

void writeFiles(const QDir& root, const QString& folder, int count) {
  for (int i = 0; i < count; ++i) write(root, QStringLiteral("%1/page_%2.h").arg(folder).arg(i), QStringLiteral("#pragma once\n"));
}

TEST(DashboardLayering, TheCountFindsEachRoleOrAreaFolderHoldingTooManyFiles) {
  QTemporaryDir tree;
  ASSERT_TRUE(tree.isValid());
  const QDir root(tree.path());
  writeFiles(root, QStringLiteral("seller"), 30);
  writeFiles(root, QStringLiteral("seller/orders"), 40);
  writeFiles(root, QStringLiteral("delivery"), 31);
  writeFiles(root, QStringLiteral("seller/pos/desks"), 41);
  const std::vector<CrowdedFolder> expected{{QStringLiteral("delivery"), 31}, {QStringLiteral("seller/pos/desks"), 41}};
  EXPECT_EQ(crowdedScreenFolders(tree.path()), expected);
}

TEST(DashboardLayering, EveryRoleFolderStandsByAreaWithFewFilesAtItsTop) {
  const QString root = test::sourceRoot();
  ASSERT_FALSE(root.isEmpty()) << "no kivo_source_root.txt beside the test executable";
  const QString screens = QDir(root).filePath(QStringLiteral("src/features/dashboard/presentation/screens"));
  ASSERT_TRUE(QFileInfo(screens).isDir()) << screens.toStdString();
  QString text;
  for (const CrowdedFolder& folder : crowdedScreenFolders(screens)) {
    text += QStringLiteral("\n  %1: %2 files").arg(folder.folder).arg(folder.files);
  }
  EXPECT_TRUE(text.isEmpty()) << "split the folder by the areas of its role's navigation:" << text.toStdString();
}

}  // namespace
}  // namespace kivo
