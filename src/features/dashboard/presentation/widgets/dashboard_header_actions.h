#pragma once

// What the delivery and seller screens share for their page headers and narrow layouts: the
// narrow-window test and the two compact styles of filled header buttons.
//
//   if (isNarrow(this)) ...  // a window below 700 wide
//   auto* add = new QPushButton(icon, pickText(this, "New", "جديد"));
//   applyHeaderActionStyle(add, deliveryHeaderPrimaryActionStyle());

#include <QMargins>
#include <QSize>

class QAbstractButton;
class QWidget;

namespace kivo {

// Narrower than 700 logical pixels: 700 itself is wide.
bool isNarrowWidth(double width);
// The window of `context` is narrow; false without a context.
bool isNarrow(const QWidget* context);

// A compact filled header button: its padding and least size; it takes no room beyond itself.
struct HeaderActionStyle {
  QMargins padding;
  QSize minimumSize;
  bool operator==(const HeaderActionStyle&) const = default;
};

// Padding 14 x 11, at least 106 x 42.
HeaderActionStyle deliveryHeaderPrimaryActionStyle();
// Its twin one step lower: padding 14 x 10, at least 106 x 40.
HeaderActionStyle deliveryHeaderSecondaryActionStyle();

// Gives `button` the filled look with the style's padding and least size, and keeps it from
// stretching in its row (its tap target is the button itself).
void applyHeaderActionStyle(QAbstractButton* button, const HeaderActionStyle& style);

}  // namespace kivo
