#pragma once

// The animated and framed parts that the delivery and delivery-office pages share: a staggered
// entrance, a pulsing status dot, a rounded card with its shadow and a hoverable figure tile.
// Each area passes its own look (ModernCardLook) and its entrance start rule; the animations run
// on a TimeSource so tests step them by hand.

#include "core/theme/kivo_color.h"
#include "core/utils/time_source.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;

namespace kivo {

class KivoIconLabel;

// Frames of an animation of `duration` on a time source: progress 0..1 from start() to the end.
class TimedAnimation {
public:
  TimedAnimation(TimeSource& time, std::chrono::milliseconds duration, std::function<void(double)> onFrame,
                 bool repeatBackAndForth = false);
  void start();
  void stop();
  bool isRunning() const;

private:
  void tick();
  TimeSource& m_time;
  std::chrono::milliseconds m_duration;
  std::function<void(double)> m_onFrame;
  bool m_pingPong;
  qint64 m_startedAt = 0;
  std::unique_ptr<KivoTimer> m_timer;
};

// The child fades in from transparent and rises 14 px into its place over 380 ms (ease-out
// cubic), once. `startOnCreation`: the delay counts from creation (the delivery pages);
// otherwise from the first show, and it starts only when still shown (the office pages).
class FadeSlide : public QWidget {
  Q_OBJECT
public:
  FadeSlide(QWidget* child, std::chrono::milliseconds delay, bool startOnCreation, TimeSource& time,
            QWidget* parent = nullptr);
  ~FadeSlide() override;
  double opacity() const { return m_opacity; }
  int offset() const { return m_offset; }
  bool hasPendingStart() const;
  bool hasStarted() const { return m_started; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void begin();
  void apply(double progress);
  QWidget* m_child;
  QGraphicsOpacityEffect* m_effect;
  TimeSource& m_time;
  std::chrono::milliseconds m_delay;
  bool m_startOnCreation;
  bool m_started = false;
  bool m_shownOnce = false;
  double m_opacity = 0;
  int m_offset = 14;
  std::unique_ptr<KivoTimer> m_delayTimer;
  std::unique_ptr<TimedAnimation> m_animation;
};

// A dot of `colour`; pulsing (decided at creation) it stands on a faint halo of 1.6 times its
// diameter that swells from 0.85 to 1.35 and back, 1400 ms each way, ease-in-out.
class PulseDot : public QWidget {
  Q_OBJECT
public:
  PulseDot(const QColor& colour, int diameter, bool pulsing, TimeSource& time, QWidget* parent = nullptr);
  ~PulseDot() override;
  // The side of the square it takes, its halo's room included.
  static int sideFor(int diameter);
  // Clearing it draws the dot plain from then on; setting it later never starts a pulse.
  void setPulsing(bool pulsing);
  bool isPulsing() const { return m_pulsing && m_animation != nullptr; }
  double haloScale() const { return m_scale; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_colour;
  int m_diameter;
  bool m_pulsing;
  double m_scale = 0.85;
  std::unique_ptr<TimedAnimation> m_animation;
};

// What differs between the areas' cards.
struct ModernCardLook {
  int radius = 20;
  double borderWidth = 1.0;
  QColor lightBackground = QColor(Qt::white);
  std::optional<QColor> darkBackground;  // none: the theme's surface
  std::optional<QColor> lightBorder;     // none: the theme's faint border
  std::optional<QColor> darkBorder;
  QColor defaultAccent = QColor(0xD4, 0xA1, 0x3A);
  double hoverBorderOpacity = 1.0;  // the stat tile's border in its accent while hovered
};
ModernCardLook deliveryCardLook();
ModernCardLook officeCardLook();

// A rounded card clipping its child to its corners, with a faint shadow (wider and tinted with
// the accent while highlighted). With a tap action the whole card is a button: a click, or Enter
// or Space while it has the focus, runs it, and a press spreads an ink ripple clipped to the
// card's corners (360 ms); without one it takes neither taps nor the focus and shows no ripple.
class ModernCard : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QMargins padding{16, 16, 16, 16};
    // Colours of the design, or of the theme (read again at every paint, so they follow switches).
    std::optional<KivoColor> borderColor;
    std::optional<KivoColor> backgroundColor;
    bool highlighted = false;
    std::optional<QColor> accent;
    std::function<void()> onTap;
    ModernCardLook look{};
    TimeSource* time = nullptr;  // the ripple's clock; the system's when null
  };
  ModernCard(QWidget* child, Options options, QWidget* parent = nullptr);
  void setHighlighted(bool highlighted, std::optional<QColor> border);
  bool isHighlighted() const { return m_options.highlighted; }
  // The border colour given (highlighted or in the options), as drawn in the current theme.
  std::optional<QColor> borderColor() const;
  QColor accentColor() const { return m_options.accent.value_or(m_options.look.defaultAccent); }
  // Drawn at this fraction of its size around its centre (the stat tile's hover).
  void setScale(double scale);
  double scale() const { return m_scale; }
  // The ripple of the last press: 0 at the press, 1 when it has spread; none without one.
  std::optional<double> rippleProgress() const { return m_ripple; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void startRipple(const QPointF& centre);
  QRectF cardRect() const;
  Options m_options;
  double m_scale = 1.0;
  std::optional<double> m_ripple;
  QPointF m_rippleCentre;
  std::unique_ptr<TimedAnimation> m_rippleAnimation;
};

// A figure tile: the icon on a tinted square (and an optional element at the end of that row),
// the value large and heavy, the label small; one line each, cut with an ellipsis. Under the
// mouse it grows to 102 % over 200 ms and is highlighted and bordered in its accent.
class ModernStatCard : public QWidget {
  Q_OBJECT
public:
  ModernStatCard(const QString& label, const QString& value, const QString& icon, const QColor& accent,
                 TimeSource& time, ModernCardLook look, QWidget* trailing = nullptr, QWidget* parent = nullptr);
  ~ModernStatCard() override;
  bool isHovered() const { return m_hovered; }
  ModernCard* card() const { return m_card; }
  QString valueText() const;

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void setHovered(bool hovered);
  QString m_value;
  QColor m_accent;
  double m_hoverBorderOpacity;
  bool m_hovered = false;
  double m_fromScale = 1.0;
  double m_toScale = 1.0;
  ModernCard* m_card;
  QLabel* m_valueLabel;
  QLabel* m_caption = nullptr;
  std::unique_ptr<TimedAnimation> m_animation;
};

}  // namespace kivo
