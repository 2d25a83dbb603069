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

// KivoSnackBarTone (success, error) comes with the settings enums.

// A snack bar floating above the bottom of its window. A window shows one at a time: showing
// another replaces it at once. Without an action it leaves after its duration; with one it stays
// until the action is pressed, it is dismissed or replaced.
class KivoSnackBar : public QFrame {
  Q_OBJECT

public:
  struct Style {
    QColor background;
    std::optional<KivoSnackBarTone> tone;  // none: the plain snack bar (text only)
  };

  KivoSnackBar(QWidget* window, const QString& message, const Style& style, std::optional<QString> actionLabel,
               std::function<void()> onAction, std::chrono::milliseconds duration, TimeSource& time);
  ~KivoSnackBar() override;

  QString message() const;
  QColor backgroundColor() const { return m_style.background; }
  std::optional<KivoSnackBarTone> tone() const { return m_style.tone; }
  QPushButton* actionButton() const { return m_action; }
  bool hasTimeout() const { return m_timer != nullptr; }

  // Leaves at once (hidden now, deleted later).
  void dismiss();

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

// Snack bars of `window` float just above `floor` (a dialog's row of buttons, which they would
// otherwise cover) instead of above the window's bottom edge.
void setSnackBarFloor(QWidget* window, QWidget* floor);

// The background of the tones: green #148A3B for success, the theme's error colour otherwise.
QColor snackBarBackground(const QWidget* context, KivoSnackBarTone tone);

}  // namespace kivo
