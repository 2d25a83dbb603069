#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

namespace kivo {

// The tinted action chip of the point-of-sale pages: a rounded chip filled with its colour at 16 %,
// bordered at 36 %, with a soft shadow of the colour; the icon and the extra-bold label in the
// colour. A click, Enter or Space runs the action; a chip without an action, or a disabled one,
// looks the same and does nothing.
class PosActionChip : public QWidget {
  Q_OBJECT

public:
  PosActionChip(const QColor& color, const QString& icon, const QString& label, std::function<void()> onTap,
                QWidget* parent = nullptr);

  QColor color() const { return m_color; }
  QString label() const { return m_label; }
  QString iconName() const { return m_icon; }
  bool hasAction() const { return static_cast<bool>(m_onTap); }
  // The label's and icon's colour: the chip's own, moved just enough to read on the chip's fill in
  // the shown look, over the card or the page (the store's dark teal stays itself in light and
  // lightens in dark).
  QColor ink() const;
  void setColor(const QColor& color);
  void setLabel(const QString& label);
  void setAction(std::function<void()> onTap);
  // What a tap does: the action, when there is one and the chip is enabled.
  void activate();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QFont labelFont() const;
  QColor m_color;
  QString m_icon;
  QString m_label;
  std::function<void()> m_onTap;
  bool m_pressed = false;
};

QWidget* makePosActionChip(const QColor& color, const QString& icon, const QString& label, std::function<void()> onTap,
                           QWidget* parent = nullptr);

// A fully rounded pill reading "label: value" in small bold type, on the brand surface at 72 %
// with a thin border in the brand border colour.
class PosMiniInfoChip : public QLabel {
  Q_OBJECT

public:
  PosMiniInfoChip(const QString& label, const QString& value, QWidget* parent = nullptr);
  // The whole text on one line; a narrower place wraps it.
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

QWidget* makePosMiniInfoChip(const QString& label, const QString& value, QWidget* parent = nullptr);

// The seller screens' label-value chip, at most 280 wide, on the soft surface: the label and ": "
// in bold, the value in heavier bold, wrapping when long. A value that looks like a phone number
// reads left to right, copies itself on a click, and the pair stays on one line.
class SellerInfoChip : public QWidget {
  Q_OBJECT

public:
  SellerInfoChip(const QString& label, const QString& value, QWidget* parent = nullptr);
  // The text as read: "label: value".
  QString text() const;
  bool showsPhone() const { return m_phone; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_label;
  QString m_value;
  bool m_phone = false;
};

}  // namespace kivo
