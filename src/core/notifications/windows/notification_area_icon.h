#pragma once

// Qt-free: the program's icon in the Windows notification area and the balloons it puts up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kivo::notification_area {

// A picture in 32-bit BGRA with straight alpha (QImage's ARGB32), rows from the top.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// How the icon looks: its picture at the area's size and the balloon's, and the text on hover.
struct IconLook {
  std::u16string tip;       // the program's name
  IconImage areaImage;      // at iconSizes().area; empty: the first icon of `iconFile`
  IconImage balloonImage;   // at iconSizes().balloon; empty: the first icon of `iconFile`
  std::u16string iconFile;  // an .exe or .ico; when it has no icon either, the system's
};

struct Balloon {
  std::u16string title;  // at most 63 units
  std::u16string text;   // 1 to 255 units
  bool sound = true;
  bool evenInQuietTime = false;
};

struct IconSizes {
  int area = 16;
  int balloon = 32;
};
// The sizes in pixels that the area draws its icons and the balloons' pictures at.
IconSizes iconSizes();

// One icon of the program in the notification area, with the hidden window that receives its
// messages. Created, used and destroyed on one thread, whose message loop runs the window; the
// click handler is called from inside that window's procedure.
class NotificationAreaIcon {
public:
  using ClickHandler = std::function<void()>;

  // Creates the window and adds the icon; none when the window cannot be created. The icon is
  // added again whenever the area (the shell) starts anew.
  static std::unique_ptr<NotificationAreaIcon> create(IconLook look, ClickHandler onBalloonClick);
  // Takes the icon out of the area and destroys the window.
  ~NotificationAreaIcon();

  NotificationAreaIcon(const NotificationAreaIcon&) = delete;
  NotificationAreaIcon& operator=(const NotificationAreaIcon&) = delete;

  // Whether the area holds the icon; an area that was not running yet is asked again.
  bool ensureInArea();
  // Puts up the balloon in place of the one up. False when the area refused it.
  bool showBalloon(const Balloon& balloon);
  // Takes the balloon up off the screen.
  void withdrawBalloon();

  struct Window;

private:
  explicit NotificationAreaIcon(std::unique_ptr<Window> window);
  std::unique_ptr<Window> m_window;
};

}  // namespace kivo::notification_area
