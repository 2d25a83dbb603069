// The program's icon in the notification area (Shell_NotifyIconW) and its balloons, which
// Windows 10 and 11 show as toasts under the program's name and icon. Plain Win32, no Qt.

#include "core/notifications/windows/notification_area_icon.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace kivo::notification_area {

namespace {

constexpr UINT kIconId = 1;
constexpr UINT kCallbackMessage = WM_APP + 1;
constexpr wchar_t kWindowClass[] = L"KivoNotificationAreaWindow";

// Copies text into a fixed field of the area's record, terminator included. On Windows wchar_t
// and char16_t are both UTF-16 code units.
template <size_t N>
void copyInto(wchar_t (&field)[N], const std::u16string& text) {
  const size_t count = std::min(text.size(), N - 1);
  std::copy_n(text.data(), count, field);
  field[count] = L'\0';
}

std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// A colour icon whose alpha channel decides what shows (the mask is all opaque).
HICON iconFromImage(const IconImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    return nullptr;
  }
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = image.width;
  header.bV5Height = -image.height;  // top-down rows
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HBITMAP color =
      ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  const std::vector<unsigned char> maskBits(static_cast<size_t>((image.width + 15) / 16 * 2) *
                                                static_cast<size_t>(image.height),
                                            0);
  HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, maskBits.data());
  HICON icon = nullptr;
  if (color != nullptr && mask != nullptr && bits != nullptr) {
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = color;
    icon = ::CreateIconIndirect(&info);
  }
  if (color != nullptr) ::DeleteObject(color);
  if (mask != nullptr) ::DeleteObject(mask);
  return icon;
}

LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

HINSTANCE moduleOfThisCode() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&windowProcedure), &module);
  return module;
}

}  // namespace

struct NotificationAreaIcon::Window {
  HWND handle = nullptr;
  HINSTANCE module = nullptr;
  UINT taskbarCreated = 0;
  std::u16string tip;
  HICON areaIcon = nullptr;
  HICON balloonIcon = nullptr;
  bool ownsAreaIcon = false;
  bool ownsBalloonIcon = false;
  bool programBalloonIcon = false;  // else the balloon shows the system's information icon
  ClickHandler onBalloonClick;
  bool inArea = false;

  ~Window() {
    if (handle != nullptr) {
      if (inArea) {
        NOTIFYICONDATAW data = record(0);
        ::Shell_NotifyIconW(NIM_DELETE, &data);
      }
      // Its last messages find no record to act on.
      ::SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
      ::DestroyWindow(handle);
    }
    if (ownsAreaIcon) ::DestroyIcon(areaIcon);
    if (ownsBalloonIcon) ::DestroyIcon(balloonIcon);
    // A library's window classes outlive it unless it takes them back.
    if (module != nullptr) ::UnregisterClassW(kWindowClass, module);
  }

  NOTIFYICONDATAW record(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = handle;
    data.uID = kIconId;
    data.uFlags = flags;
    return data;
  }

  bool add() {
    NOTIFYICONDATAW data = record(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = areaIcon;
    copyInto(data.szTip, tip);
    // A busy shell may time out on an add it carries out all the same: then the icon is there.
    inArea = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE || ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    if (!inArea) return false;
    // Version 4 messages: the event in the low word of lParam.
    data.uVersion = NOTIFYICON_VERSION_4;
    ::Shell_NotifyIconW(NIM_SETVERSION, &data);
    return true;
  }

  void loadIcons(const IconLook& look) {
    const std::wstring file = wide(look.iconFile);
    HICON fileLarge = nullptr;
    HICON fileSmall = nullptr;
    if (look.areaImage.pixels.empty() || look.balloonImage.pixels.empty()) {
      ::ExtractIconExW(file.c_str(), 0, &fileLarge, &fileSmall, 1);
    }
    areaIcon = iconFromImage(look.areaImage);
    if (areaIcon == nullptr) std::swap(areaIcon, fileSmall);
    balloonIcon = iconFromImage(look.balloonImage);
    if (balloonIcon == nullptr) std::swap(balloonIcon, fileLarge);
    if (fileLarge != nullptr) ::DestroyIcon(fileLarge);
    if (fileSmall != nullptr) ::DestroyIcon(fileSmall);
    ownsAreaIcon = areaIcon != nullptr;
    ownsBalloonIcon = balloonIcon != nullptr;
    programBalloonIcon = ownsBalloonIcon;
    // The system's shared program icon (IDI_APPLICATION), never destroyed.
    if (areaIcon == nullptr) areaIcon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
  }
};

namespace {

LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* window = reinterpret_cast<NotificationAreaIcon::Window*>(::GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window != nullptr) {
    if (message == kCallbackMessage) {
      if (LOWORD(lParam) == NIN_BALLOONUSERCLICK && window->onBalloonClick) {
        const NotificationAreaIcon::ClickHandler handler = window->onBalloonClick;
        handler();
      }
      return 0;
    }
    // The shell started anew (after a crash of the notification area): it holds no icon of ours.
    if (window->taskbarCreated != 0 && message == window->taskbarCreated) {
      window->add();
      return 0;
    }
  }
  return ::DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

IconSizes iconSizes() {
  return IconSizes{.area = ::GetSystemMetrics(SM_CXSMICON), .balloon = ::GetSystemMetrics(SM_CXICON)};
}

std::unique_ptr<NotificationAreaIcon> NotificationAreaIcon::create(IconLook look, ClickHandler onBalloonClick) {
  auto window = std::make_unique<Window>();
  window->module = moduleOfThisCode();
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = window->module;
  windowClass.lpszClassName = kWindowClass;
  if (::RegisterClassExW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  window->tip = look.tip;
  window->onBalloonClick = std::move(onBalloonClick);
  window->loadIcons(look);
  window->taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
  // A hidden top-level window: a message-only one would never see the broadcast TaskbarCreated.
  window->handle = ::CreateWindowExW(0, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, window->module,
                                     window.get());
  if (window->handle == nullptr) return nullptr;
  // Run as administrator, the program would not hear the broadcast of a shell at a lower level.
  if (window->taskbarCreated != 0) {
    ::ChangeWindowMessageFilterEx(window->handle, window->taskbarCreated, MSGFLT_ALLOW, nullptr);
  }
  window->add();
  return std::unique_ptr<NotificationAreaIcon>(new NotificationAreaIcon(std::move(window)));
}

NotificationAreaIcon::NotificationAreaIcon(std::unique_ptr<Window> window) : m_window(std::move(window)) {}

NotificationAreaIcon::~NotificationAreaIcon() = default;

bool NotificationAreaIcon::ensureInArea() { return m_window->inArea || m_window->add(); }

bool NotificationAreaIcon::showBalloon(const Balloon& balloon) {
  if (!ensureInArea()) return false;
  NOTIFYICONDATAW data = m_window->record(NIF_INFO);
  copyInto(data.szInfoTitle, balloon.title);
  copyInto(data.szInfo, balloon.text);
  if (m_window->programBalloonIcon) {
    data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    data.hBalloonIcon = m_window->balloonIcon;
  } else {
    data.dwInfoFlags = NIIF_INFO;
  }
  if (!balloon.sound) data.dwInfoFlags |= NIIF_NOSOUND;
  // Held back in the user's quiet time unless urgent.
  if (!balloon.evenInQuietTime) data.dwInfoFlags |= NIIF_RESPECT_QUIET_TIME;
  // No display time is asked for: uTimeout is ignored since Windows Vista, where the user's
  // accessibility setting decides how long a notification stays, so a long duration maps to nothing.
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void NotificationAreaIcon::withdrawBalloon() {
  if (!m_window->inArea) return;
  // An empty text takes the balloon down.
  NOTIFYICONDATAW data = m_window->record(NIF_INFO);
  ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

}  // namespace kivo::notification_area
