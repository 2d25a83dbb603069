// Windows implementation of the host's platform effects: console, COM, the command line, the
// title-bar theme and the taskbar overlay with its GDI-drawn badge. Plain Win32, no Qt.

#include "host/host_platform.h"

#include "host/badge_text.h"
#include "host/windows/command_line.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace kivo::host {

namespace {

// Strict UTF-16 to UTF-8: an unpaired surrogate is rejected, not replaced.
std::string Utf8FromUtf16Impl(const wchar_t* text) {
  // A length of -1 makes both calls count the terminator, so "é" measures 3 for 2 bytes of text.
  // The string is sized without it, and the second call writes its zero over the one std::string
  // already keeps at the end.
  if (text == nullptr) return {};
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};  // empty, or not convertible
  std::string result(static_cast<size_t>(length - 1), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), length, nullptr, nullptr) == 0) {
    return {};
  }
  return result;
}

// The size is passed explicitly, so no terminator is counted or written. With flags 0 a malformed
// sequence is replaced instead of refused, unlike in the opposite direction. Empty text returns
// early because the call fails on a zero length.
std::wstring Utf16FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

constexpr DWORD kImmersiveDarkModeAttribute = 20;

}  // namespace

std::string Utf8FromUtf16(const wchar_t* text) { return Utf8FromUtf16Impl(text); }

void CreateAndAttachConsole() {
  // Fails when the process already has a console; the standard streams then stay as they are.
  if (!::AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

void PrepareProcess() {
  // A start from a terminal reuses that terminal's console. A new one is made only when there is
  // no parent console to attach to and a debugger is present; other starts go on without one.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) CreateAndAttachConsole();
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

// COM objects must be released before this, so a TaskbarList still alive here would call Release
// too late.
void FinishProcess() { ::CoUninitialize(); }

std::string ExecutablePath() {
  wchar_t buffer[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  // A path that does not fit is cut and reported as the full buffer size, so a length of MAX_PATH
  // means truncation, and an empty result is returned instead of a wrong path.
  if (length == 0 || length >= MAX_PATH) return {};
  return Utf8FromUtf16Impl(buffer);
}

// The narrow parameters are ignored in favour of the process's UTF-16 command line, which keeps
// characters outside the active code page.
std::vector<std::string> GetCommandLineArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return arguments;
  // Starts at 1 to skip the program name. An argument that cannot be converted still adds an empty
  // string, so later arguments keep their positions. The array and its strings are one block,
  // hence the single LocalFree.
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromUtf16Impl(argv[i]));
  ::LocalFree(argv);
  return arguments;
}

void UpdateTheme(NativeWindow window) {
  DWORD light = 1;
  DWORD size = sizeof(light);
  const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  // Without a readable DWORD setting the title bar keeps its present look.
  if (status != ERROR_SUCCESS) return;
  // Only a stored 0 means dark. The attribute takes a four-byte BOOL, so a C++ bool would have the
  // wrong size.
  const BOOL dark = light == 0 ? TRUE : FALSE;
  ::DwmSetWindowAttribute(static_cast<HWND>(window), kImmersiveDarkModeAttribute, &dark, sizeof(dark));
}

namespace {

// Owns exactly one COM reference: the constructor takes it over without AddRef and the destructor
// gives it back. HrInit has to succeed before an overlay is set; CreateTaskbarList leaves that
// call to its caller.
class ShellTaskbarList final : public TaskbarList {
public:
  explicit ShellTaskbarList(ITaskbarList3* list) : m_list(list) {}
  ~ShellTaskbarList() override { m_list->Release(); }
  bool HrInit() override { return SUCCEEDED(m_list->HrInit()); }
  void SetOverlayIcon(NativeWindow window, BadgeIconHandle icon, const std::string& description) override {
    // A named string, so the buffer behind c_str() lives through the call. A null icon removes the
    // present overlay.
    const std::wstring text = Utf16FromUtf8(description);
    m_list->SetOverlayIcon(static_cast<HWND>(window), static_cast<HICON>(icon), text.c_str());
  }

private:
  ITaskbarList3* m_list;
};

}  // namespace

// Needs COM initialised on the calling thread, which PrepareProcess does. Gives null when the
// taskbar object cannot be made, so callers must check.
std::unique_ptr<TaskbarList> CreateTaskbarList() {
  ITaskbarList3* list = nullptr;
  const HRESULT hr = ::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                        reinterpret_cast<void**>(&list));
  if (FAILED(hr) || list == nullptr) return nullptr;
  return std::make_unique<ShellTaskbarList>(list);
}

// Draws the badge as two bitmaps of equal size, a colour image and a one-bit mask, and joins them
// into an icon. Returns null when a device context or bitmap cannot be made. The caller owns the
// icon and hands it to DestroyBadgeIcon.
BadgeIconHandle CreateBadgeIcon(int count) {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return nullptr;
  HDC colorDc = ::CreateCompatibleDC(screen);
  HDC maskDc = ::CreateCompatibleDC(screen);
  if (colorDc == nullptr || maskDc == nullptr) {
    if (colorDc) ::DeleteDC(colorDc);
    if (maskDc) ::DeleteDC(maskDc);
    ::ReleaseDC(nullptr, screen);
    return nullptr;
  }

  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = kBadgeSize;
  header.bV5Height = -kBadgeSize;  // top-down rows
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  // The masks below define each pixel as 0xAARRGGBB. The V5 header is used because the basic
  // header has no field for an alpha mask.
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  // The section's pixel memory belongs to the bitmap: bits is valid only until color is deleted
  // and must not be freed separately.
  HBITMAP color = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = ::CreateBitmap(kBadgeSize, kBadgeSize, 1, 1, nullptr);
  if (color == nullptr || mask == nullptr || bits == nullptr) {
    if (color) ::DeleteObject(color);
    if (mask) ::DeleteObject(mask);
    ::DeleteDC(colorDc);
    ::DeleteDC(maskDc);
    ::ReleaseDC(nullptr, screen);
    return nullptr;
  }
  // The original objects are kept so they can be put back before clean-up: GDI cannot delete a
  // bitmap, brush, pen or font properly while it is selected into a context.
  HGDIOBJ oldColor = ::SelectObject(colorDc, color);
  HGDIOBJ oldMask = ::SelectObject(maskDc, mask);
  // Four bytes per pixel and no row padding, since 32-bit rows are already aligned; a side of 16
  // would give 1024 bytes.
  ZeroMemory(bits, kBadgeSize * kBadgeSize * 4);

  // Colour image: the red disc with a white outline.
  ::SetBkMode(colorDc, TRANSPARENT);
  HBRUSH red = ::CreateSolidBrush(RGB(kBadgeRed, kBadgeGreen, kBadgeBlue));
  HPEN white = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ oldBrush = ::SelectObject(colorDc, red);
  HGDIOBJ oldPen = ::SelectObject(colorDc, white);
  ::Ellipse(colorDc, kBadgeDiscLeft, kBadgeDiscLeft, kBadgeDiscRight, kBadgeDiscRight);

  // Mask: transparent everywhere but the disc.
  RECT whole{0, 0, kBadgeSize, kBadgeSize};
  ::FillRect(maskDc, &whole, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // In an icon mask a white bit lets the background through and a black bit shows the colour
  // image. The outline is drawn black too, with the same bounds as the coloured disc, so the white
  // rim stays visible.
  HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
  HPEN blackPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldMaskBrush = ::SelectObject(maskDc, black);
  HGDIOBJ oldMaskPen = ::SelectObject(maskDc, blackPen);
  ::Ellipse(maskDc, kBadgeDiscLeft, kBadgeDiscLeft, kBadgeDiscRight, kBadgeDiscRight);

  const std::string text = BadgeText(count);
  // Widens byte by byte, which is right only while BadgeText returns plain ASCII.
  const std::wstring wideText(text.begin(), text.end());
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the whole cell and give smaller glyphs.
  HFONT font = ::CreateFontW(-BadgeFontPixelHeight(text), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH, L"Segoe UI");
  HGDIOBJ oldFont = ::SelectObject(colorDc, font);
  ::SetTextColor(colorDc, RGB(255, 255, 255));
  // The text is centred in the whole square. DT_VCENTER works only together with DT_SINGLELINE,
  // and DT_NOPREFIX keeps an ampersand literal.
  RECT textRect{0, 0, kBadgeSize, kBadgeSize};
  ::DrawTextW(colorDc, wideText.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  ::SelectObject(colorDc, oldFont);
  ::SelectObject(colorDc, oldBrush);
  ::SelectObject(colorDc, oldPen);
  ::SelectObject(maskDc, oldMaskBrush);
  ::SelectObject(maskDc, oldMaskPen);
  ::DeleteObject(font);
  ::DeleteObject(red);
  ::DeleteObject(white);
  ::DeleteObject(black);
  ::DeleteObject(blackPen);
  ::SelectObject(colorDc, oldColor);
  ::SelectObject(maskDc, oldMask);

  ICONINFO info{};
  info.fIcon = TRUE;
  info.xHotspot = 0;
  info.yHotspot = 0;
  info.hbmMask = mask;
  info.hbmColor = color;
  // The icon gets its own copies of both bitmaps, so the originals are deleted below whether or
  // not this succeeds. On failure the null handle is returned after the same clean-up.
  HICON icon = ::CreateIconIndirect(&info);

  ::DeleteObject(color);
  ::DeleteObject(mask);
  ::DeleteDC(colorDc);
  ::DeleteDC(maskDc);
  ::ReleaseDC(nullptr, screen);
  return icon;
}

// Accepts null, so a failed CreateBadgeIcon result can be passed straight in.
void DestroyBadgeIcon(BadgeIconHandle icon) {
  if (icon) ::DestroyIcon(static_cast<HICON>(icon));
}

}  // namespace kivo::host
