// Linux counterparts of the host's platform effects. There is no console to attach, no COM and no
// title-bar theme; the taskbar overlay becomes a badge drawn over the window's icon.

#include "host/host_platform.h"

#include "host/badge_text.h"
#include "host/linux/badge_icon_linux.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QStringDecoder>
#include <QWidget>

#include <unistd.h>

#include <climits>
#include <cstring>

namespace kivo::host {

namespace {
int g_liveIcons = 0;
constexpr const char* kBaseIconProperty = "kivo.baseWindowIcon";
constexpr const char* kOverlayDescriptionProperty = "kivo.overlayDescription";
}  // namespace

void PrepareProcess() {}
void FinishProcess() {}
void CreateAndAttachConsole() {}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

std::vector<std::string> GetCommandLineArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    // Strict: an argument that is not valid UTF-8 is passed as "".
    const QByteArray bytes(argv[i] ? argv[i] : "");
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    arguments.push_back(decoder.hasError() ? std::string() : bytes.toStdString());
    (void)text;
  }
  return arguments;
}

void UpdateTheme(NativeWindow) {}

namespace {

class OverlayTaskbarList final : public TaskbarList {
public:
  bool HrInit() override { return true; }
  void SetOverlayIcon(NativeWindow window, BadgeIconHandle icon, const std::string& description) override {
    auto* widget = static_cast<QWidget*>(window);
    if (!widget) return;
    QVariant base = widget->property(kBaseIconProperty);
    if (!base.isValid()) {
      widget->setProperty(kBaseIconProperty, QVariant::fromValue(widget->windowIcon()));
      base = widget->property(kBaseIconProperty);
    }
    const QIcon baseIcon = base.value<QIcon>();
    if (!icon) {
      widget->setWindowIcon(baseIcon);
    } else {
      const QImage& badge = static_cast<const LinuxBadgeIcon*>(icon)->image;
      QPixmap composed = baseIcon.isNull() ? QPixmap(64, 64) : baseIcon.pixmap(64, 64);
      if (baseIcon.isNull()) composed.fill(Qt::transparent);
      QPainter painter(&composed);
      painter.drawImage(QRect(composed.width() / 2, composed.height() / 2, composed.width() / 2, composed.height() / 2),
                        badge);
      painter.end();
      widget->setWindowIcon(QIcon(composed));
    }
    const QString text = QString::fromStdString(description);
    widget->setProperty(kOverlayDescriptionProperty, text);
    widget->setAccessibleDescription(text);
  }
};

}  // namespace

std::unique_ptr<TaskbarList> CreateTaskbarList() { return std::make_unique<OverlayTaskbarList>(); }

QImage DrawBadgeImage(int count) {
  QImage image(kBadgeSize, kBadgeSize, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(QColor(kBadgeRed, kBadgeGreen, kBadgeBlue));
  // A disc 28 pixels across with a 2-pixel margin and a white outline.
  painter.drawEllipse(QRectF(kBadgeDiscLeft, kBadgeDiscLeft, kBadgeDiscRight - kBadgeDiscLeft - 1,
                             kBadgeDiscRight - kBadgeDiscLeft - 1));
  const std::string text = BadgeText(count);
  QFont font;
  font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(BadgeFontPixelHeight(text));
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kBadgeSize, kBadgeSize), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromStdString(text));
  return image;
}

BadgeIconHandle CreateBadgeIcon(int count) {
  QImage image = DrawBadgeImage(count);
  if (image.isNull()) return nullptr;
  ++g_liveIcons;
  return new LinuxBadgeIcon{std::move(image), BadgeText(count)};
}

void DestroyBadgeIcon(BadgeIconHandle icon) {
  if (!icon) return;
  delete static_cast<LinuxBadgeIcon*>(icon);
  --g_liveIcons;
}

int LiveBadgeIconCount() { return g_liveIcons; }

QString OverlayDescription(QWidget* window) {
  return window ? window->property(kOverlayDescriptionProperty).toString() : QString();
}

}  // namespace kivo::host
