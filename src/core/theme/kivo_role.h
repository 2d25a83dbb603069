#pragma once

// Roles: what a widget is, for the application style to draw it. A screen picks a role (or a
// shared component, src/core/widgets) and, where its design names one, the colour the role is
// drawn in (the tint) and the shape (corner radius, padding, label size and weight); it never
// writes colours into a style sheet of its own. The application style (kivo_style.h) draws every
// role from the theme in force and draws it again the moment the theme changes.
//
//   auto* view = new QPushButton(pickText(this, "View", "عرض"));
//   setRole(view, KivoRole::outlinedButton);
//   auto* status = new QLabel(statusText);
//   setRole(status, KivoRole::pill, KivoColor::fixed(0xF59E0B), {.radius = 10, .padding = QMargins(10, 3, 10, 3)});
//   auto* lane = new QPushButton(label);
//   setRole(lane, KivoRole::tab);
//   setSelected(lane, current);
//   auto* hint = new QLabel(text);
//   setRole(hint, KivoRole::mutedText);
//
// Widgets without a role get the default look of their type: push buttons are filled buttons,
// tool buttons are flat icon buttons, every input, combo box (with its list), check box, radio
// button, scroll bar, tab bar, menu and tool tip is drawn by the style.

#include "core/theme/kivo_color.h"

#include <QMargins>
#include <QMetaType>
#include <QString>

#include <optional>

class QWidget;

namespace kivo {

enum class KivoRole {
  none,
  // Buttons (QPushButton or QToolButton); the tint replaces the primary colour.
  filledButton,    // fill in the primary colour, its label on it (every QPushButton without a role)
  outlinedButton,  // no fill, a 1-wide border, the label in the primary colour (on-surface in dark)
  textButton,      // no fill, no border, the label in the primary colour (#6B7280 in dark)
  tonalButton,     // a faint fill of the tint, the label in the tint
  iconButton,      // flat, a round highlight under the pointer (every QToolButton without a role)
  // Choices.
  chip,     // pill with a border on the chip surface; selected: filled with the tint
  tab,      // segment of a tab row; selected: filled with the tint
  navItem,  // navigation entry; selected: a faint tint under the label in the tint; alert: error
  barItem,  // bottom-bar destination: the label muted; selected or checked: in the primary colour, bold
  // Labels that stand out.
  pill,   // a rounded tag: a faint fill of the tint, the text in the tint (soft surface untinted)
  badge,  // a count: filled with the tint (the error colour untinted), its text on it
  // Surfaces (QFrame or QWidget).
  card,         // the card colour with a 1-wide border, corners 16
  outlinedBox,  // a 1-wide border in the tint (the border colour untinted), no fill
  tintedBox,    // a fill of the tint (the primary colour at 0.10 untinted), no border
  softBox,      // the soft surface
  page,         // the page background
  divider,      // a line in the tint (the divider colour untinted); give it a height or width of 1
  // Text (QLabel).
  bodyText,
  strongText,
  mutedText,
  primaryText,  // the primary colour, made legible on the theme's surfaces
  errorText,
  onPrimaryText,
  tintedText,  // the tint, made legible on the card, the soft surface and a wash of itself over them
  fixedText,   // the tint exactly as given: text on a design's own fill or on a picture
  // Inputs: a field without its own frame or fill (inside a box that draws them).
  bareInput,
  // A container whose line edits and combo boxes are dense (corners 12, padding 8 by 10) on the
  // surface colour, their focused border in the tint (the primary colour untinted).
  compactForm,
  // A QCheckBox drawn as an on/off switch; on, its track is filled with the tint (the primary
  // colour untinted).
  switchToggle,
};

// The shape a role is drawn in where a design gives its own; unset parts keep the role's.
struct KivoShape {
  std::optional<int> radius;
  std::optional<QMargins> padding;  // left, top, right, bottom
  std::optional<int> weight;        // label weight as in CSS (400 normal, 700 bold)
  std::optional<int> pixelSize;     // label size
  std::optional<Qt::Alignment> textAlign;  // a push button's label: Qt::AlignLeft, AlignRight or AlignHCenter
  std::optional<double> borderWidth;       // the border's width where the role or `side` draws one
  std::optional<int> bottomRadius;         // the lower corners' radius where it differs (a header: 0)
  bool operator==(const KivoShape&) const = default;
};

// What the style knows of one widget beyond its type. `ink` and `side` are for designs that name
// the text and border colours themselves. A fixed ink on a fixed, mostly opaque tint is drawn as
// given; an ink on a theme's colour (or on a faint tint over it) is moved just enough to read.
struct KivoLook {
  KivoRole role = KivoRole::none;
  std::optional<KivoColor> tint;
  std::optional<KivoColor> ink;   // the label or text colour
  std::optional<KivoColor> side;  // a 1-wide border in this colour
  std::optional<KivoColor> disabledFill;  // a button that keeps a fill while disabled (busy), its label kept
  KivoShape shape;
  // A surface filled with a gradient from the tint to this colour: left to right, or from the
  // top left corner to the bottom right one when `diagonal`.
  std::optional<KivoColor> fillTo;
  bool diagonal = false;
  bool operator==(const KivoLook&) const = default;
};

// Gives `widget` a role, drawn now and after every theme change. A tint or shape of its own makes
// the style keep a style sheet on the widget itself (replacing any the widget had).
void setRole(QWidget* widget, KivoRole role, std::optional<KivoColor> tint = std::nullopt, KivoShape shape = {});
// The same with every part of the look:
//   setLook(button, {.role = KivoRole::filledButton, .tint = KivoColor::fixed(0xF5EFE6),
//                    .ink = KivoColor::fixed(0x3B2F2F), .side = KivoColor::fixed(0xD2B48C)});
void setLook(QWidget* widget, const KivoLook& look);
// The role (none when the widget has none) and the whole look.
KivoRole roleOf(const QWidget* widget);
KivoLook lookOf(const QWidget* widget);
// Changes the tint only.
void setTint(QWidget* widget, std::optional<KivoColor> tint);

// States that roles draw: the selected chip, tab or navigation entry; the alert navigation entry.
void setSelected(QWidget* widget, bool selected);
bool isSelected(const QWidget* widget);
void setAlert(QWidget* widget, bool alert);

// The role names as the style sheet's "kivoRole" property carries them.
QString roleName(KivoRole role);

// Picks, on every widget that has a look of its own, the rules of the theme it is drawn in; they
// take effect when the widget is next restyled (the application style restyles every window right
// after, on every theme change).
void restyleAllLooks();
// The same for one widget (also when it is first polished or moved into another window).
void showLookOf(QWidget* widget);

}  // namespace kivo

Q_DECLARE_METATYPE(kivo::KivoLook)
