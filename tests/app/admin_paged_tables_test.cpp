// The administration's paged lists as the demo administrator sees them in the program's default
// 1280 x 720 window: each table, scrolled sideways to its end, shows every cell whole, the row
// actions included, and no cell scrolls on its own.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/shown_texts.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

class AdminPagedTables : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    test::installDemoData(service);
  }
  void TearDown() override { test::closeProgram(app, controller); }

  // The program with the administrator signed in, in English or Arabic.
  void start(bool arabic) {
    ASSERT_TRUE(test::pointProgramAtService(home.path(), service));
    controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail),
                                            QString::fromLatin1(test::kDemoPassword), true));
    test::runTask(controller->settings()->setLocalePreference(arabic ? KivoLocalePreference::ar : KivoLocalePreference::en));
    app = std::make_unique<KivoApp>(controller, nullptr, test::quietProgramOptions());
    app->resize(1280, 720);
    app->show();
  }

  // The table of the page shown once its first page has rows.
  staff::AdminDataTable* shownTable() const {
    for (auto* table : app->findChildren<staff::AdminDataTable*>()) {
      if (table->isVisible() && table->rowCount() > 0) return table;
    }
    return nullptr;
  }

  test::TempHome home;
  test::FakeService service;
  std::shared_ptr<KivoAppController> controller;
  std::unique_ptr<KivoApp> app;
};

// What of a cell a person cannot see: the cell outside the table's viewport (when `checkViewport`),
// a button or label of it outside the cell, or a scroll bar of its own.
QStringList cutParts(const QWidget* cell, const QWidget* viewport, bool checkViewport) {
  QStringList cut;
  const QRect inViewport(cell->mapTo(viewport, QPoint(0, 0)), cell->size());
  if (checkViewport && (inViewport.left() < 0 || inViewport.right() > viewport->width() - 1)) {
    cut << QStringLiteral("the cell lies at %1..%2 of a viewport %3 wide")
               .arg(inViewport.left())
               .arg(inViewport.right())
               .arg(viewport->width());
  }
  for (const QScrollBar* bar : cell->findChildren<QScrollBar*>()) {
    if (bar->isVisibleTo(cell->window())) cut << QStringLiteral("a scroll bar of its own");
  }
  for (const QWidget* part : cell->findChildren<QWidget*>()) {
    if (!part->isVisibleTo(cell->window()) || (!qobject_cast<const QAbstractButton*>(part) && !qobject_cast<const QLabel*>(part))) {
      continue;
    }
    const QRect box(part->mapTo(cell, QPoint(0, 0)), part->size());
    if (box.left() < 0 || box.right() > cell->width() - 1) {
      const QString what = qobject_cast<const QAbstractButton*>(part)
                               ? QStringLiteral("button \"%1\"").arg(static_cast<const QAbstractButton*>(part)->text().isEmpty()
                                                                       ? part->objectName()
                                                                       : static_cast<const QAbstractButton*>(part)->text())
                               : QStringLiteral("label \"%1\"").arg(static_cast<const QLabel*>(part)->text());
      cut << QStringLiteral("its %1 at %2..%3 of a cell %4 wide").arg(what).arg(box.left()).arg(box.right()).arg(cell->width());
    }
  }
  return cut;
}

}  // namespace

TEST_F(AdminPagedTables, ScrolledToItsEndEveryCellShowsWholeInTheDefaultWindow) {
  const char* lists[] = {"/admin/customer", "/admin/store",   "/admin/products", "/admin/sellers",
                         "/admin/delivery", "/admin/users",   "/admin/finance",  "/admin/contact"};
  for (const bool arabic : {false, true}) {
    start(arabic);
    for (const char* list : lists) {
      SCOPED_TRACE(std::string(list) + (arabic ? " in Arabic" : " in English"));
      app->router()->go(QString::fromLatin1(list));
      ASSERT_TRUE(test::waitFor([&] { return shownTable() != nullptr; }, 10000)) << "no table with rows";
      staff::AdminDataTable* table = shownTable();
      QScrollBar* sideways = table->scroller()->horizontalScrollBar();
      QApplication::processEvents();
      sideways->setValue(sideways->maximum());  // the end of the reading direction, in either
      QApplication::processEvents();
      const QWidget* viewport = table->scroller()->viewport();
      int columns = 0;
      while (table->headingAt(columns)) ++columns;
      ASSERT_GT(columns, 0);
      QStringList faults;  // the first row each column is cut in
      for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
          const QWidget* cell = table->cellAt(row, column);
          // Scrolled to its end, the last column stands inside the viewport.
          const QStringList cut = cell ? cutParts(cell, viewport, column == columns - 1) : QStringList();
          if (cut.isEmpty()) continue;
          faults << QStringLiteral("column \"%1\", row %2: %3").arg(table->headingAt(column)->text()).arg(row).arg(cut.join("; "));
          break;
        }
      }
      EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
    test::closeProgram(app, controller);
  }
}

// A language switch on a list whose rows follow the language keeps the page it shows: the same
// rows, not asked for again, each text in the new language as on the list opened in that language.
TEST_F(AdminPagedTables, ALanguageSwitchKeepsTheListsRowsAndShowsItInTheNewLanguage) {
  const struct {
    const char* path;
    const char* screen;
  } lists[] = {{"/admin/sellers", "adminSellersScreen"}, {"/admin/delivery", "adminDeliveryScreen"}};
  start(false);
  for (const auto& list : lists) {
    for (const bool toArabic : {true, false}) {
      SCOPED_TRACE(std::string(list.path) + (toArabic ? " to Arabic" : " to English"));
      const QString path = QString::fromLatin1(list.path);
      app->router()->go(QStringLiteral("/admin/home"));
      app->router()->go(path);
      ASSERT_TRUE(test::waitFor([&] { return shownTable() != nullptr; }, 10000)) << "no table with rows";
      QApplication::processEvents();
      const QPointer<QWidget> cell = shownTable()->cellAt(0, 1);
      const qsizetype asked = service.requestsTo("GET", QStringLiteral("/api") + path).size();

      test::runTask(controller->settings()->setLocalePreference(toArabic ? KivoLocalePreference::ar : KivoLocalePreference::en));
      test::waitFor([] { return false; }, 300);
      ASSERT_NE(shownTable(), nullptr);
      EXPECT_TRUE(cell && shownTable()->cellAt(0, 1) == cell.data()) << "the rows were built again";
      EXPECT_EQ(service.requestsTo("GET", QStringLiteral("/api") + path).size(), asked) << "the rows were asked for again";
      const auto shownScreen = [&]() -> QWidget* {
        for (QWidget* screen : app->findChildren<QWidget*>(QString::fromLatin1(list.screen))) {
          if (screen->isVisible()) return screen;
        }
        return nullptr;
      };
      QWidget* screen = shownScreen();
      ASSERT_NE(screen, nullptr);
      const QStringList switched = test::namedTextsOf(screen);

      app->router()->go(QStringLiteral("/admin/home"));
      app->router()->go(path);
      ASSERT_TRUE(test::waitFor([&] { return shownTable() != nullptr && shownTable()->cellAt(0, 1) != cell.data(); }, 10000));
      test::waitFor([] { return false; }, 300);
      screen = shownScreen();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(test::textsDiffer(test::namedTextsOf(screen), switched), QString());
    }
  }
}
