#pragma once

#include "core/theme/kivo_color.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

namespace kivo {

// The translucent card that frames most panels: a rounded fill, an optional 1-wide border and
// one soft shadow, the content inset by the padding and clipped to the rounded shape.
class GlassCard : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QMargins padding{16, 16, 16, 16};
    int borderRadius = 24;
    bool bordered = true;
    std::optional<QColor> backgroundColor{};  // replaces the theme's fill
    std::optional<QColor> borderColor{};    // replaces the theme's border colour
    // Replaces the theme's border colour with one named after the theme (read again at each paint,
    // so it follows theme switches); `borderColor` wins when both are given.
    std::optional<KivoColor> borderTint{};
  };

  explicit GlassCard(QWidget* parent = nullptr) : GlassCard(Options{}, parent) {}
  explicit GlassCard(const Options& options, QWidget* parent = nullptr);

  // The area the content goes into; give it a layout (or attach a ui::Column to it).
  QWidget* content() const { return m_content; }
  // Puts `child` as the only content.
  void setChild(QWidget* child);

  const Options& options() const { return m_options; }
  // What the card draws for the current theme.
  QColor fillColor() const;
  std::optional<QColor> drawnBorderColor() const;  // none when not bordered
  QColor shadowColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  Options m_options;
  QWidget* m_content;
};

}  // namespace kivo
