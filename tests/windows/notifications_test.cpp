// The notifications' Windows side: the icon in the notification area with its balloons, and the
// detached helper processes of the background notifier.

#include "core/notifications/detached_process.h"
#include "core/notifications/windows/notification_area_icon.h"
#include "host/host_platform.h"
#include "tests/windows/check.h"
#include "tests/windows/wine_support.h"

#include <shellapi.h>

using namespace kivo;
using namespace kivo::wintest;

namespace {

constexpr wchar_t kIconWindowClass[] = L"KivoNotificationAreaWindow";
constexpr UINT kIconMessage = WM_APP + 1;

notification_area::IconImage solidImage(int size, std::uint32_t pixel) {
  return notification_area::IconImage{size, size, std::vector<std::uint32_t>(static_cast<size_t>(size * size), pixel)};
}

notification_area::IconLook programLook() {
  const notification_area::IconSizes sizes = notification_area::iconSizes();
  return notification_area::IconLook{u"Brevant Kivo", solidImage(sizes.area, 0xFFD4A13A),
                                     solidImage(sizes.balloon, 0xFFD4A13A), u""};
}

// Whether the area holds the icon of `window`: it takes a change only of an icon it holds.
bool areaHolds(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = 1;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// The text of the balloon the area shows (Wine's area draws it as a balloon tooltip of its own).
std::wstring shownBalloonText() {
  HWND tooltip = nullptr;
  while ((tooltip = FindWindowExW(nullptr, tooltip, L"tooltips_class32", nullptr)) != nullptr) {
    if (!IsWindowVisible(tooltip) || (GetWindowLongW(tooltip, GWL_STYLE) & 0x40 /* TTS_BALLOON */) == 0) continue;
    wchar_t text[300] = {};
    SendMessageTimeoutW(tooltip, WM_GETTEXT, 300, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
  }
  return {};
}

}  // namespace

KIVO_WIN_CASE(notificationAreaShowsTheLatestBalloon) {
  const notification_area::IconSizes sizes = notification_area::iconSizes();
  CHECK_EQ(sizes.area, 16);
  CHECK_EQ(sizes.balloon, 32);
  auto icon = notification_area::NotificationAreaIcon::create(programLook(), [] {});
  CHECK(icon != nullptr);
  if (!icon) return;
  const HWND window = FindWindowW(kIconWindowClass, nullptr);
  CHECK(window != nullptr);
  CHECK(!IsWindowVisible(window));
  CHECK(icon->ensureInArea());
  CHECK(areaHolds(window));
  notification_area::Balloon first{u"New order", u"Order 1001 is waiting", true, false};
  notification_area::Balloon second{u"New order", u"Order 1002 is waiting", false, true};
  CHECK(icon->showBalloon(first));
  // The second takes the place of the first: one icon, one balloon.
  CHECK(icon->showBalloon(second));
  // Wine's area puts a balloon up two seconds after it is asked for.
  std::wstring shown;
  for (int wait = 0; wait < 100 && shown.empty(); ++wait) {
    pumpMessages(100);
    shown = shownBalloonText();
  }
  CHECK_EQ(shown, std::wstring(L"Order 1002 is waiting"));
  icon->withdrawBalloon();
  pumpMessages(200);
  CHECK_EQ(shownBalloonText(), std::wstring());
  wineCannot("the balloon as Windows 10 and 11 show it, a toast under the program's name: Wine draws a tooltip");
}

KIVO_WIN_CASE(notificationAreaBalloonClickReachesItsHandler) {
  int clicks = 0;
  auto icon = notification_area::NotificationAreaIcon::create(programLook(), [&clicks] { ++clicks; });
  CHECK(icon != nullptr);
  if (!icon) return;
  const HWND window = FindWindowW(kIconWindowClass, nullptr);
  CHECK(window != nullptr);
  // Wine's area never reports a balloon click; these are the messages Windows' shell sends an icon
  // of version 4: the event in the low word, the icon's id in the high word.
  SendMessageW(window, kIconMessage, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, 1));
  CHECK_EQ(clicks, 1);
  for (const UINT event : {static_cast<UINT>(NIN_BALLOONTIMEOUT), static_cast<UINT>(NIN_BALLOONHIDE),
                           static_cast<UINT>(NIN_BALLOONSHOW), static_cast<UINT>(WM_LBUTTONUP),
                           static_cast<UINT>(WM_CONTEXTMENU)}) {
    Row row("event " + std::to_string(event));
    SendMessageW(window, kIconMessage, 0, MAKELPARAM(event, 1));
    CHECK_EQ(clicks, 1);
  }
  wineCannot("a click on a balloon or toast: Wine's area never reports one, so the shell's message is sent by hand");

  // A shell that starts anew holds no icon; its TaskbarCreated broadcast makes the icon come back.
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof(record);
  record.hWnd = window;
  record.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &record);
  CHECK(!areaHolds(window));
  SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  CHECK(areaHolds(window));

  // Gone, it leaves the area and takes its window and window class with it.
  icon.reset();
  CHECK(!IsWindow(window));
  CHECK(!areaHolds(window));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  CHECK(!GetClassInfoExW(GetModuleHandleW(nullptr), kIconWindowClass, &windowClass));
  // And a new icon can be made after it.
  auto next = notification_area::NotificationAreaIcon::create(programLook(), [] {});
  CHECK(next != nullptr && next->ensureInArea());
}

namespace {

std::wstring recordPath(const char* name) {
  return temporaryFolder() + L"\\kivo-" + wide(name) + L"-" + std::to_wstring(GetCurrentProcessId()) + L".record";
}

}  // namespace

// A started helper: its working folder, whether it has a console window, then the entry arguments
// as the host reads them from the command line.
KIVO_WIN_HELPER(recordArguments, "--record-arguments") {
  if (arguments.size() < 2) return 100;
  wchar_t folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  std::vector<std::string> fields{utf8(std::wstring(folder, length)),
                                  GetConsoleWindow() != nullptr ? "console window" : "no console window"};
  fields.insert(fields.end(), arguments.begin(), arguments.end());
  writeRecord(wide(arguments[1]), fields);
  return 0;
}

KIVO_WIN_CASE(detachedProcessStartsWithItsExactArguments) {
  const std::wstring record = recordPath("detached");
  DeleteFileW(record.c_str());
  const std::vector<std::string> arguments{"--record-arguments",
                                           utf8(record),
                                           "-NoProfile",
                                           "alpha",
                                           "beta gamma",
                                           "",
                                           "say \"hi\"",
                                           "C:\\Folder With Space\\",
                                           "trailing\\\\",
                                           utf8(L"\u0637\u0644\u0628 \u062C\u062F\u064A\u062F")};
  CHECK(detached_process::start(utf8(selfPath()), arguments));
  const auto fields = waitForRecord(record, 10000);
  CHECK(fields.has_value());
  if (fields && fields->size() >= 2) {
    CHECK_EQ(std::vector<std::string>(fields->begin() + 2, fields->end()), arguments);
    CHECK_EQ((*fields)[1], std::string("no console window"));
  }
  DeleteFileW(record.c_str());
  CHECK(!detached_process::start("C:\\no such folder\\powershell.exe", {"-File", "x.ps1"}));
}

// The program in a job: it starts the notifier's helper, detached, and ends.
KIVO_WIN_HELPER(startHelperAndEnd, "--start-helper-and-end") {
  if (arguments.size() != 3) return 100;
  const bool started = detached_process::start(
      utf8(selfPath()), {"--record-when-orphaned", arguments[1], arguments[2], std::to_string(GetCurrentProcessId())});
  return started ? 0 : 1;
}

// The helper: once the program that started it has ended and its job is closed, it says it lives.
KIVO_WIN_HELPER(recordWhenOrphaned, "--record-when-orphaned") {
  if (arguments.size() != 4) return 100;
  if (HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(arguments[3])))) {
    WaitForSingleObject(parent, 10000);
    CloseHandle(parent);
  }
  const HANDLE jobClosed = OpenEventW(SYNCHRONIZE, FALSE, wide(arguments[2]).c_str());
  if (jobClosed == nullptr || WaitForSingleObject(jobClosed, 10000) != WAIT_OBJECT_0) return 101;
  writeRecord(wide(arguments[1]), {"outlived the program and its job"});
  return 0;
}

KIVO_WIN_CASE(detachedProcessOutlivesTheProgramsJob) {
  // As a launcher or terminal may run the program: in a job that ends all it holds when it closes.
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  CHECK(SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)));
  const std::wstring record = recordPath("orphaned");
  DeleteFileW(record.c_str());
  const std::string eventName = "kivo-wine-test-" + std::to_string(GetCurrentProcessId()) + "-job-closed";
  const HANDLE jobClosed = CreateEventW(nullptr, TRUE, FALSE, wide(eventName).c_str());
  HANDLE thread = nullptr;
  const HANDLE program = startSelf({"--start-helper-and-end", utf8(record), eventName}, &thread);
  CHECK(program != nullptr);
  if (program == nullptr) return;
  CHECK(AssignProcessToJobObject(job, program));
  ResumeThread(thread);
  CloseHandle(thread);
  CHECK_EQ(waitForExit(program, 10000), 0L);
  CloseHandle(program);
  CloseHandle(job);
  SetEvent(jobClosed);
  CHECK_EQ(waitForRecord(record, 10000).value_or(std::vector<std::string>{}),
           std::vector<std::string>{"outlived the program and its job"});
  CloseHandle(jobClosed);
  DeleteFileW(record.c_str());
}
