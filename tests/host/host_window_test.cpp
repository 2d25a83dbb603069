/*
 * Checks the host's window layer from plain helpers up to the whole program: geometry and
 * command-line functions, keyboard focus in Win32Window, EngineWindow with a real engine project,
 * and kivo_app as a separate process. The window tests wait with the QTRY macros, which keep the
 * event loop turning, because activation, the first frame and layout arrive as events. The engine
 * and program tests need a built data folder with app.so and the kivo_app executable in the
 * directory that windowBinDir gives.
 */
#include "host/engine_window.h"
#include "host/host_platform.h"
#include "host/window_geometry.h"

#include <kivo/engine/engine.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "support/qtry.h"
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kivo::host;

namespace {

// Falls back to the test executable's own directory when KIVO_TEST_BIN_DIR is unset or empty.
QString windowBinDir() {
  const QByteArray dir = qgetenv("KIVO_TEST_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}

}  // namespace

TEST(WindowGeometry, ScalesOriginAndSizeByMonitorDpiAndTruncates) {
  struct Case {
    double dpi;
    WindowRect expected;
  };
  // The factor is dpi / 96. At 120 it is 1.25, so the origin 10 becomes 12.5 and is cut to 12,
  // while 1280 and 720 come out whole as 1600 and 900.
  const Case cases[] = {
      {96, {10, 10, 1280, 720}},
      {120, {12, 12, 1600, 900}},
      {144, {15, 15, 1920, 1080}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaledWindowRect(10, 10, 1280, 720, c.dpi), c.expected) << c.dpi;
}

TEST(WindowGeometry, ProjectFolderSitsBesideTheExecutable) {
  struct Case {
    std::string executable;
    std::string folder;
    std::string project;
  };
  // The folder ends at the last separator of either kind, as the mixed path shows. The separator
  // handed to ProjectFolder is used even after a path with slashes, hence "bin\data" in the second
  // row. An empty folder gives plain "data" with no separator in front, which keeps the path
  // relative.
  const Case cases[] = {
      {"C:\\Program Files\\Kivo\\kivo_app.exe", "C:\\Program Files\\Kivo", "C:\\Program Files\\Kivo\\data"},
      {"/opt/kivo/bin/kivo_app", "/opt/kivo/bin", "/opt/kivo/bin\\data"},
      {"C:/mixed\\sep/kivo_app.exe", "C:/mixed\\sep", "C:/mixed\\sep\\data"},
      {"kivo_app.exe", "", "data"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExecutableFolder(c.executable), c.folder) << c.executable;
    EXPECT_EQ(ProjectFolder(ExecutableFolder(c.executable), '\\'), c.project) << c.executable;
  }
}

TEST(CommandLine, SkipsTheProgramPathAndBlanksArgumentsThatAreNotUtf8) {
  char program[] = "/opt/kivo/kivo_app";
  char alpha[] = "alpha";
  char spaced[] = "beta gamma";
  char arabic[] = "\xd9\x83\xd9\x8a\xd9\x81\xd9\x88";
  // The byte 0xFF never occurs in UTF-8. The whole argument turns into an empty string instead of
  // being dropped, so the arguments after it would keep their positions.
  char broken[] = "bad\xff";
  char* argv[] = {program, alpha, spaced, arabic, broken};
  const std::vector<std::string> expected = {"alpha", "beta gamma", "\xd9\x83\xd9\x8a\xd9\x81\xd9\x88", ""};
  EXPECT_EQ(GetCommandLineArguments(5, argv), expected);
  // With a count of 1 only the program path is there, and that is never returned.
  EXPECT_TRUE(GetCommandLineArguments(1, argv).empty());
}

// Coming back to the window keeps the keyboard where the user left it, or where the click that
// brought the window back put it, and what is typed then arrives there; the content itself takes
// the keyboard only when nothing inside it holds it.
TEST(Win32Window, ActivationLeavesTheKeyboardWhereTheUserPutIt) {
  using Step = std::function<void(QLineEdit* first, QLineEdit* second)>;
  const auto nothing = [](QLineEdit*, QLineEdit*) {};
  struct Case {
    const char* how;
    Step before;  // while the window is active
    Step away;    // while another window is
    int holder;   // the field (0 or 1) or, with -1, the content that holds the keyboard again
  };
  // In the second row the click lands on the first field while the other window is active, so it
  // has to override the second field's earlier focus. The third row clears the focus of whatever
  // widget the window reports as focused, so the window must already have one when that step runs.
  const Case cases[] = {
      {"the field typed into before", [](QLineEdit*, QLineEdit* second) { second->setFocus(); }, nothing, 1},
      {"the field the activating click chose", [](QLineEdit*, QLineEdit* second) { second->setFocus(); },
       [](QLineEdit* first, QLineEdit*) { QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, first->height() / 2)); }, 0},
      {"nothing inside the content", [](QLineEdit* first, QLineEdit*) { first->window()->focusWidget()->clearFocus(); }, nothing, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Win32Window window;
    ASSERT_TRUE(window.Create(QStringLiteral("Brevant Kivo"), {10, 10}, {640, 360}));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    // Without a focus policy of its own the content would be no natural keyboard holder, which the
    // -1 case expects it to be.
    content->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(content);
    auto* first = new QLineEdit(content);
    first->setObjectName(QStringLiteral("first field"));
    auto* second = new QLineEdit(content);
    second->setObjectName(QStringLiteral("second field"));
    column->addWidget(first);
    column->addWidget(second);
    window.SetChildContent(content);
    window.Show();
    QApplication::setActiveWindow(window.window());
    // The step that follows relies on the window being active, so the test waits for it instead of
    // trusting the request.
    QTRY_VERIFY(window.window()->isActiveWindow());
    c.before(first, second);
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(other.isActiveWindow());
    c.away(first, second);
    QApplication::setActiveWindow(window.window());
    QTRY_VERIFY(window.window()->isActiveWindow());
    QWidget* holder = c.holder < 0 ? content : c.holder == 0 ? static_cast<QWidget*>(first) : second;
    QWidget* focused = QApplication::focusWidget();
    // Names are compared instead of pointers so that a failure tells which widget had the
    // keyboard, or "none".
    EXPECT_EQ(focused ? focused->objectName() : QStringLiteral("none"), holder->objectName());
    // The keys go to the native window, not to a field, so Qt itself routes them to the focus
    // widget. Sending them straight to the field would pass even when the focus is wrong.
    for (const char key : {'a', 'b', 'c'}) QTest::keyClick(window.window()->windowHandle(), key);
    // The cast gives null when the content is the holder, so the typed text is checked only for
    // the two field cases.
    if (auto* field = qobject_cast<QLineEdit*>(holder)) {
      EXPECT_EQ(field->text(), QStringLiteral("abc"));
    }
    window.Destroy();
  }
}

TEST(EngineWindow, OpensHiddenShowsAtTheFirstFrameAndLoadsTheLibraryFromData) {
  const QString project = QDir(windowBinDir()).filePath("data");
  ASSERT_TRUE(QFile::exists(QDir(project).filePath("app.so"))) << project.toStdString();
  // Counts are compared with this starting value, so windows left open elsewhere in the process do
  // not disturb the test.
  const int liveBefore = Win32Window::liveWindowCount();
  {
    EngineWindow window(kivo::engine::EngineProject::fromFolder(project));
    ASSERT_TRUE(window.Create(QStringLiteral("Brevant Kivo"), {10, 10}, {1280, 720}));
    EXPECT_EQ(Win32Window::liveWindowCount(), liveBefore + 1);
    // Has to be read before the waiting below turns the event loop and lets the first frame show
    // the window.
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(window.window()->windowTitle(), QStringLiteral("Brevant Kivo"));
    EXPECT_EQ(window.window()->frameGeometry(), QRect(10, 10, 1280, 720));
    ASSERT_NE(window.viewController()->engine(), nullptr);
    // Canonical paths make links and relative parts irrelevant. For a missing file they are empty
    // and two empty paths would match, which is why the existence of app.so is asserted at the
    // start.
    EXPECT_EQ(QFileInfo(window.viewController()->engine()->loadedLibraryPath()).canonicalFilePath(),
              QFileInfo(QDir(project).filePath("app.so")).canonicalFilePath());
    EXPECT_EQ(window.childContent(), window.viewController()->view());

    QTRY_VERIFY_WITH_TIMEOUT(window.window()->isVisible(), 10000);
    EXPECT_FALSE(window.window()->isMaximized());
    // The view follows the client area.
    window.window()->resize(900, 500);
    QTRY_COMPARE(window.viewController()->view()->size(), QSize(900, 500));

    // Closing tears down the window and the view controller at once, so pointers taken from them
    // earlier must not be used afterwards.
    window.window()->close();
    EXPECT_EQ(window.window(), nullptr);
    EXPECT_EQ(window.viewController(), nullptr);
  }
  EXPECT_EQ(Win32Window::liveWindowCount(), liveBefore);
}

TEST(EngineWindow, TheProgramShowsItsFirstFrameBeforeItLoadsTheApplicationModule) {
  QTemporaryDir temp;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", temp.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // The program quits at its first frame and writes its start-up marks.
  env.insert("KIVO_STARTUP_PROBE", "1");
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  env.insert("KIVO_STARTUP_TRACE", QString::number(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  QProcess program;
  program.setProcessEnvironment(env);
  program.setProgram(QDir(windowBinDir()).filePath("kivo_app"));
  program.start();
  ASSERT_TRUE(program.waitForFinished(kivo::test::waitLimitMs(30000)));
  EXPECT_EQ(program.exitCode(), 0);
  const QString output = QString::fromUtf8(program.readAllStandardOutput());
  const qsizetype frame = output.indexOf("first-frame");
  const qsizetype module = output.indexOf("application module loaded");
  // A missing mark gives -1, and a missing "first-frame" would then pass the order check below;
  // both marks must therefore be found first.
  ASSERT_GE(frame, 0) << output.toStdString();
  ASSERT_GE(module, 0) << output.toStdString();
  EXPECT_LT(frame, module) << output.toStdString();
}

TEST(EngineWindow, CreateFailsWhenTheEngineCannotStart) {
  QTemporaryDir empty;
  // The temporary folder is empty, so its "data" folder does not exist and Create has to report
  // the failure through its result.
  EngineWindow window(kivo::engine::EngineProject::fromFolder(QDir(empty.path()).filePath("data")));
  EXPECT_FALSE(window.Create(QStringLiteral("Brevant Kivo"), {10, 10}, {1280, 720}));
}
