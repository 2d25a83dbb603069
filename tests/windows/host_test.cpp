// The host program's Windows side: its command line, its path, the taskbar badge it draws and
// hands to the taskbar, and the window's size at the monitor's DPI.

#include "host/host_platform.h"
#include "host/taskbar_badge.h"
#include "host/window_geometry.h"
#include "host/windows/command_line.h"
#include "tests/windows/check.h"
#include "tests/windows/wine_support.h"

#include <kivo/engine/standard_codec.h>

#include <shellscalingapi.h>

#include <map>

using namespace kivo;
using namespace kivo::wintest;

// Conversion is checked first on a table, then end to end: a second copy of this program is
// started and its record shows how the host split a real command line.
KIVO_WIN_CASE(hostReadsItsCommandLineAsUtf8) {
  struct Conversion {
    const char* name;
    const wchar_t* text;
    std::string utf8;
  };
  const Conversion conversions[] = {
      {"no text", nullptr, ""},
      {"empty", L"", ""},
      {"plain", L"beta gamma", "beta gamma"},
      {"Arabic", L"\u0643\u064A\u0641\u0648", "\xD9\x83\xD9\x8A\xD9\x81\xD9\x88"},
      {"a surrogate pair", L"\xD83D\xDE9A", "\xF0\x9F\x9A\x9A"},
      {"an unpaired surrogate", L"a\xD800z", ""},
  };
  // A null pointer and an empty text both give an empty string. One unpaired surrogate empties the
  // whole result, so the valid "a" and "z" around it are dropped too.
  for (const Conversion& c : conversions) {
    Row row(c.name);
    CHECK_EQ(host::Utf8FromUtf16(c.text), c.utf8);
  }
  CHECK_EQ(host::ExecutablePath(), utf8(selfPath()));

  // Started with alpha and the quoted "beta gamma", the program sees exactly those two, never its
  // own path.
  const std::wstring record = temporaryFolder() + L"\\kivo-arguments-" + std::to_wstring(GetCurrentProcessId());
  DeleteFileW(record.c_str());
  std::wstring commandLine = L"\"" + selfPath() + L"\" --record-arguments \"" + record + L"\" alpha \"beta gamma\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // With no application name given, Windows takes the program from the first quoted part of the
  // command line. CreateProcessW may write into that buffer, so it gets the string's own mutable
  // data.
  CHECK(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  CHECK_EQ(waitForExit(process.hProcess, 10000), 0L);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const auto fields = waitForRecord(record, 1000);
  // The helper writes its working folder and its console state, then every argument it saw: the
  // flag, the record's path, "alpha" and "beta gamma". That makes 2 + 4 = 6 fields, with the two
  // of interest starting at index 4.
  CHECK(fields.has_value() && fields->size() == 6);
  if (fields && fields->size() == 6) {
    CHECK_EQ(std::vector<std::string>(fields->begin() + 4, fields->end()),
             (std::vector<std::string>{"alpha", "beta gamma"}));
  }
  DeleteFileW(record.c_str());
}

namespace {

// Both images hold width * height pixels, row by row from the top, so pixel (x, y) is at y * width
// + x.
struct IconPixels {
  std::vector<std::uint32_t> color;  // 0x00RRGGBB with the alpha byte above
  std::vector<std::uint32_t> mask;   // white where transparent, black where the colour shows
  int width = 0;
  int height = 0;
};

// GetDIBits converts whatever format the bitmap has to 32 bits a pixel, so the colour image and
// the black and white mask can be read by the same code.
std::vector<std::uint32_t> pixelsOf(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height asks for rows from the top down. With a positive one the first row would be
  // the bottom one, and the positions checked below would be upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width * height));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Gives nothing for a null or destroyed handle. GetIconInfo hands out new bitmaps that belong to
// the caller, so both are deleted once their pixels are copied.
std::optional<IconPixels> readIcon(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return std::nullopt;
  BITMAP colour{};
  GetObjectW(info.hbmColor, sizeof(colour), &colour);
  IconPixels pixels;
  pixels.width = colour.bmWidth;
  pixels.height = colour.bmHeight;
  pixels.color = pixelsOf(info.hbmColor, colour.bmWidth, colour.bmHeight);
  pixels.mask = pixelsOf(info.hbmMask, colour.bmWidth, colour.bmHeight);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // GetIconInfo accepts cursors as well, and fIcon tells them apart. The test comes after the
  // deletions so that a cursor's bitmaps are released too.
  if (!info.fIcon) return std::nullopt;
  return pixels;
}

// GetIconInfo fails on a destroyed icon, which is how the cases below see that a handle was freed.
// On success its two bitmap copies must be deleted here.
bool iconAlive(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

// Red 220, green 38 and blue 38 packed as 0x00DC2626. The alpha byte is zero, so a pixel is masked
// with 0xFFFFFF before it is compared.
constexpr std::uint32_t kRed = (220u << 16) | (38u << 8) | 38u;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

}  // namespace

KIVO_WIN_CASE(badgeIconIsTheRedDiscWithItsCount) {
  int whiteOfOne = 0;
  // 99 and 100 lie on either side of the step from plain digits to "99+". 1 has to come before
  // 5000, because its white pixels are the measure for the longer text.
  for (const int count : {1, 42, 99, 100, 5000}) {
    Row row("count " + std::to_string(count));
    const HICON icon = static_cast<HICON>(host::CreateBadgeIcon(count));
    const auto pixels = readIcon(icon);
    CHECK(pixels.has_value());
    if (!pixels) continue;
    CHECK_EQ(pixels->width, 32);
    CHECK_EQ(pixels->height, 32);
    // The lookup below assumes rows of 32 pixels and checks no bounds: (16, 27) reads index 27 *
    // 32 + 16 = 880. An icon of another size must not get that far.
    if (pixels->width != 32 || pixels->height != 32) continue;
    const auto at = [](const std::vector<std::uint32_t>& image, int x, int y) {
      return image[static_cast<size_t>(y * 32 + x)];
    };
    // The corners are transparent (mask white, colour all zero); the disc is opaque and red.
    CHECK_EQ(at(pixels->mask, 0, 0) & 0xFFFFFFu, kWhite);
    CHECK_EQ(at(pixels->mask, 31, 31) & 0xFFFFFFu, kWhite);
    // Compared without the 0xFFFFFF mask, so the alpha byte has to be zero as well.
    CHECK_EQ(at(pixels->color, 0, 0), 0u);
    CHECK_EQ(at(pixels->mask, 16, 16) & 0xFFFFFFu, 0u);
    // Above and below the digits.
    CHECK_EQ(at(pixels->color, 16, 4) & 0xFFFFFFu, kRed);
    CHECK_EQ(at(pixels->color, 16, 27) & 0xFFFFFFu, kRed);
    // White digits inside the disc, away from its white outline.
    int white = 0;
    // Looks at x and y from 6 to 25, 400 pixels in all.
    for (int y = 6; y < 26; ++y) {
      for (int x = 6; x < 26; ++x) white += (at(pixels->color, x, y) & 0xFFFFFFu) == kWhite ? 1 : 0;
    }
    CHECK(white > 0);
    if (count == 1) whiteOfOne = white;
    if (count == 5000) CHECK(white > whiteOfOne);  // "99+" covers more than "1"
    host::DestroyBadgeIcon(icon);
    CHECK(!iconAlive(icon));
  }
}

namespace {

// The host's side of the engine's messenger: the test delivers the application's calls by hand.
class LoopbackMessenger final : public engine::BinaryMessenger {
public:
  // What the badge sends is dropped and its reply is never called.
  void send(const std::string&, const engine::Bytes&, engine::BinaryReply) override {}
  // An empty handler removes the channel, after which deliver finds nothing there.
  void setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler) override {
    if (handler) m_handlers[channel] = std::move(handler);
    else m_handlers.erase(channel);
  }
  // Gives nothing if the channel has no handler or the handler does not answer. The reply callback
  // refers to a local variable, so a handler must answer before it returns and must not keep the
  // callback.
  std::optional<engine::Bytes> deliver(const std::string& channel, const engine::Bytes& message) {
    const auto it = m_handlers.find(channel);
    if (it == m_handlers.end()) return std::nullopt;
    std::optional<engine::Bytes> reply;
    it->second(message, [&reply](const engine::Bytes& bytes) { reply = bytes; });
    return reply;
  }

private:
  std::map<std::string, engine::BinaryMessageHandler> m_handlers;
};

// The window class is registered on the first call and the outcome is kept, since registering the
// same name twice fails. The window is created without WS_VISIBLE, so it stays hidden.
HWND hostLikeWindow() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KivoWineTestWindow";
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"KivoWineTestWindow", L"Brevant Kivo", WS_OVERLAPPEDWINDOW, 10, 10, 1280, 720, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

KIVO_WIN_CASE(taskbarBadgeReplacesAndFreesItsIcon) {
  const HWND window = hostLikeWindow();
  CHECK(window != nullptr);
  CHECK(host::CreateTaskbarList() != nullptr);
  LoopbackMessenger messenger;
  std::vector<HICON> shown;
  {
    // The block ends the badge while the window and messenger still live, so the check after it
    // sees what the badge's own destructor frees.
    host::TaskbarBadge badge([window] { return static_cast<host::NativeWindow>(window); });
    badge.Attach(&messenger);
    // Sends the count encoded as a method call, expects an empty success reply, and returns the
    // icon the badge holds afterwards.
    const auto setCount = [&](int count) {
      const engine::EncodableValue arguments =
          engine::EncodableMap{{engine::EncodableValue("count"), engine::EncodableValue(count)}};
      const auto reply = messenger.deliver(
          host::kTaskbarBadgeChannel,
          engine::StandardMethodCodec::encodeMethodCall(engine::MethodCall{"setCount", arguments}));
      CHECK(reply.has_value() && *reply == engine::StandardMethodCodec::encodeSuccessEnvelope());
      return static_cast<HICON>(badge.HeldIcon());
    };
    const HICON three = setCount(3);
    CHECK(iconAlive(three));
    const HICON four = setCount(4);
    CHECK(iconAlive(four));
    CHECK(four != three);
    CHECK(!iconAlive(three));  // the taskbar has the new one: the old one is freed
    // A count of zero leaves no icon held, and the one for 4 is freed.
    CHECK(setCount(0) == nullptr);
    CHECK(!iconAlive(four));
    shown.push_back(setCount(120));
    CHECK(iconAlive(shown.back()));
  }
  // The window's end frees the last one.
  CHECK(!iconAlive(shown.back()));
  DestroyWindow(window);
  wineCannot("the overlay on the taskbar button: Wine's taskbar list takes it and draws no overlay");
}

namespace {
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
}

// Started with the display at another DPI: the window's rectangle for the start-up origin and size,
// at the DPI of the monitor nearest to the origin, and the outer rectangle a window made there has.
KIVO_WIN_HELPER(windowAtDpi, "--window-at-dpi") {
  // Expects the flag and the record's path. The codes 100 and 101 tell a wrong call from an
  // unreadable DPI in the parent's exit code check.
  if (arguments.size() != 2) return 100;
  UINT dpi = 0;
  UINT unused = 0;
  const HMONITOR monitor = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi, &unused))) return 101;
  const host::WindowRect rect = host::ScaledWindowRect(10, 10, 1280, 720, dpi);
  const HWND window = CreateWindowExW(0, L"STATIC", L"Brevant Kivo", WS_OVERLAPPEDWINDOW, rect.x, rect.y, rect.width,
                                      rect.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  RECT outer{};
  GetWindowRect(window, &outer);
  DestroyWindow(window);
  // The order of the fields must match Setting::expected in the case below.
  writeRecord(wide(arguments[1]),
              {std::to_string(dpi), std::to_string(outer.left), std::to_string(outer.top),
               std::to_string(outer.right - outer.left), std::to_string(outer.bottom - outer.top)});
  return 0;
}

KIVO_WIN_CASE(hostWindowSizeFollowsTheMonitorsDpi) {
  struct Setting {
    DWORD dpi;
    std::vector<std::string> expected;  // dpi, x, y, width, height
  };
  // The expected numbers are the helper's 10, 10, 1280 and 720 times DPI / 96. At 144 the factor
  // is 1.5, giving 15, 15, 1920 and 1080; at 120 it is 1.25, giving 12 (12.5 cut down), 1600 and
  // 900.
  const Setting settings[] = {
      {144, {"144", "15", "15", "1920", "1080"}},
      {120, {"120", "12", "12", "1600", "900"}},
  };
  HKEY desktop = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &desktop, nullptr);
  for (const Setting& setting : settings) {
    Row row(std::to_string(setting.dpi) + " DPI");
    // The display's DPI as the user sets it; a program reads it when it starts.
    RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&setting.dpi), sizeof(DWORD));
    const std::wstring record = temporaryFolder() + L"\\kivo-dpi-" + std::to_wstring(GetCurrentProcessId());
    DeleteFileW(record.c_str());
    const HANDLE helper = startSelf({"--window-at-dpi", utf8(record)});
    CHECK_EQ(waitForExit(helper, 10000), 0L);
    if (helper) CloseHandle(helper);
    // A missing record counts as an empty list, so it shows up as a failed comparison.
    CHECK_EQ(waitForRecord(record, 1000).value_or(std::vector<std::string>{}), setting.expected);
    DeleteFileW(record.c_str());
  }
  // Otherwise the last setting, 120 DPI, would stay in the user's registry for programs started
  // later.
  RegDeleteValueW(desktop, L"LogPixels");
  RegCloseKey(desktop);
  wineCannot("the host's own window: it is Qt's (host/win32_window.cpp), and there is no Qt for Windows here");
  wineCannot("a window dragged to a monitor of another DPI: Wine has one DPI for every monitor");
}
