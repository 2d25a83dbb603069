// Windows desktop notifications: balloons of the program's notification-area icon
// (notification_area_icon_windows.cpp), which Windows 10 and 11 show as toasts under the program's
// name and icon. What each call means for the area's one balloon is NotificationAreaBalloons'.

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_area_balloons.h"
#include "core/notifications/windows/notification_area_icon.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QRect>

#include <memory>

namespace kivo {

namespace {

// The picture square at `size` pixels, centred on transparency when it is not square itself.
notification_area::IconImage iconImage(const QImage& picture, int size) {
  if (picture.isNull() || size <= 0) return {};
  const QImage scaled = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
  // Outside the picture, copy() fills with 0: transparent.
  const QImage square =
      scaled.copy(QRect((scaled.width() - size) / 2, (scaled.height() - size) / 2, size, size));
  notification_area::IconImage image{.width = size, .height = size, .pixels = {}};
  image.pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int row = 0; row < size; ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(square.constScanLine(row));
    image.pixels.insert(image.pixels.end(), line, line + size);
  }
  return image;
}

notification_area::IconLook iconLook(const LocalNotificationSettings& settings) {
  // The identity's icon is a PNG; when it falls back to the executable, that reads as no picture
  // and the executable's own icon is taken.
  const QImage picture(settings.iconPath);
  const notification_area::IconSizes sizes = notification_area::iconSizes();
  return notification_area::IconLook{
      .tip = settings.appName.toStdU16String(),
      .areaImage = iconImage(picture, sizes.area),
      .balloonImage = iconImage(picture, sizes.balloon),
      .iconFile = settings.iconPath.toStdU16String(),
  };
}

// The sound asset, the image and its alternative text have no balloon counterpart: a balloon
// plays the system's notification sound (unless silent) and shows the program's icon.
notification_area::Balloon areaBalloon(const NotificationAreaBalloon& balloon) {
  return notification_area::Balloon{
      .title = balloon.title.toStdU16String(),
      .text = balloon.text.toStdU16String(),
      .sound = balloon.sound,
      .evenInQuietTime = balloon.evenInQuietTime,
  };
}

class NotificationAreaService final : public LocalNotificationService {
public:
  QCoro::Task<bool> initialize(LocalNotificationSettings settings, TapHandler onTap) override {
    m_onTap = std::move(onTap);
    if (!m_icon && !m_ended) {
      // The window belongs to the thread that creates it: the UI thread, whose event loop runs it.
      m_icon = notification_area::NotificationAreaIcon::create(iconLook(settings), [this] { onBalloonClick(); });
      if (auto* application = QCoreApplication::instance()) {
        // The icon leaves the area with the program instead of lingering until the mouse passes.
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_context, [this] {
          m_ended = true;
          m_icon.reset();
        });
      }
    }
    // An area that is not up yet is asked again here, and adds the icon itself when it starts.
    co_return m_icon && m_icon->ensureInArea();
  }

  QCoro::Task<std::optional<QString>> launchPayload() override {
    // A balloon never starts the program: its click reaches the running one.
    co_return std::nullopt;
  }

  QCoro::Task<void> show(int id, QString title, QString body, QString payload, LocalToastDetails details) override {
    if (!m_icon) co_return;
    const NotificationAreaBalloon balloon = m_balloons.show(id, title, body, payload, details);
    m_icon->showBalloon(areaBalloon(balloon));
  }

  QCoro::Task<void> cancel(int id) override {
    if (m_icon && m_balloons.cancel(id)) m_icon->withdrawBalloon();
    co_return;
  }

private:
  // Called inside the icon window's procedure, already on the UI thread that owns the window.
  // The handler is posted to run from the event loop once the procedure has returned, so the page
  // it opens (and any loop of its own) never runs inside the shell's message.
  void onBalloonClick() {
    const std::optional<QString> payload = m_balloons.click();
    if (!payload) return;
    QMetaObject::invokeMethod(
        &m_context,
        [this, clicked = *payload] {
          if (m_onTap) m_onTap(clicked);
        },
        Qt::QueuedConnection);
  }

  QObject m_context;  // the UI thread's receiver of posted clicks
  NotificationAreaBalloons m_balloons;
  std::unique_ptr<notification_area::NotificationAreaIcon> m_icon;
  TapHandler m_onTap;
  bool m_ended = false;
};

}  // namespace

namespace detail {
LocalNotificationService& platformLocalNotificationService() {
  // Never destroyed: it may be asked for until the process ends; the icon goes at quit.
  static auto* service = new NotificationAreaService;
  return *service;
}
}  // namespace detail

}  // namespace kivo
