#pragma once

#include "core/settings/kivo_settings_enums.h"
#include "core/utils/time_source.h"

#include <QColor>
#include <QFrame>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

// KivoSnackBarTone (success, warning, error) comes with the settings enums.

// A snack bar floating above the bottom of its window. A window shows one at a time: showing
// another replaces it at once. Without an action it leaves after its duration; with one it stays
// until the action is pressed, it is dismissed (its close button) or replaced, unless it is
// given a time of its own (`leaveAfter`).
class KivoSnackBar : public QFrame {
  Q_OBJECT

public:
  struct Style {
    QColor background;
    std::optional<KivoSnackBarTone> tone;  // none: the plain snack bar (text only)
    // The outlined look: the theme's surface with a thin border in `toneColor`, the tone's mark
    // on a light shade of it, the text in the theme's text colour and a close button.
    bool outlined = false;
    QColor toneColor;
  };

  KivoSnackBar(QWidget* window, const QString& message, const Style& style, std::optional<QString> actionLabel,
               std::function<void()> onAction, std::chrono::milliseconds duration, TimeSource& time);
  ~KivoSnackBar() override;

  QString message() const;
  QColor backgroundColor() const { return m_style.background; }
  std::optional<KivoSnackBarTone> tone() const { return m_style.tone; }
  QPushButton* actionButton() const { return m_action; }
  QPushButton* closeButton() const { return m_close; }
  bool hasTimeout() const { return m_timer != nullptr; }

  // Leaves at once (hidden now, deleted later).
  void dismiss();
  // Leaves after `duration` also while it has an action: a confirmation whose action is only a
  // shortcut. The snack bar keeps the time itself, so it leaves also when what showed it is gone.
  void leaveAfter(std::chrono::milliseconds duration, TimeSource& time);
  // Puts an icon of the icon font before the message (a notice's own mark).
  void addLeadingIcon(const QString& iconName, const QColor& color);

  // The snack bar a window shows now, if any.
  static KivoSnackBar* current(const QWidget* anyWidgetInWindow);

signals:
  void dismissed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void place();
  Style m_style;
  QLabel* m_message;
  QPushButton* m_action = nullptr;
  QPushButton* m_close = nullptr;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_dismissed = false;
};

// Shows the application's snack bar in the window of `context`, replacing the one shown there.
// Returns it (owned by the window), or nullptr when `context` is null.
KivoSnackBar* showKivoSnackBar(QWidget* context, const QString& message,
                               std::optional<QString> actionLabel = std::nullopt,
                               std::function<void()> onAction = {},
                               std::chrono::milliseconds duration = std::chrono::seconds(3),
                               KivoSnackBarTone tone = KivoSnackBarTone::error,
                               TimeSource& time = TimeSource::system());

// The plain snack bar (a short confirmation): text on the default dark background.
KivoSnackBar* showPlainSnackBar(QWidget* context, const QString& message, std::chrono::milliseconds duration,
                                TimeSource& time = TimeSource::system());

// The outlined snack bar of a tone (success 0xFF2E7D32, warning 0xFFE0A11B, error the theme's
// error colour), with a close button; without an action it leaves after `duration`.
KivoSnackBar* showOutlinedSnackBar(QWidget* context, const QString& message, KivoSnackBarTone tone,
                                   std::optional<QString> actionLabel = std::nullopt, std::function<void()> onAction = {},
                                   std::chrono::milliseconds duration = std::chrono::seconds(3),
                                   TimeSource& time = TimeSource::system());
// The tone colour of the outlined look.
QColor outlinedSnackBarToneColor(const QWidget* context, KivoSnackBarTone tone);

// Snack bars of `window` float just above `floor` (a dialog's row of buttons, which they would
// otherwise cover) instead of above the window's bottom edge.
void setSnackBarFloor(QWidget* window, QWidget* floor);

// The background of the tones: green #148A3B for success, amber #E0A11B for a warning, the
// theme's error colour for an error.
QColor snackBarBackground(const QWidget* context, KivoSnackBarTone tone);

}  // namespace kivo
