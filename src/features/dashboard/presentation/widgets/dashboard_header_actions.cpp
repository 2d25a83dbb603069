/*
 * Tests for a narrow window and applies compact filled looks to header buttons, with the
 * measurements kept as plain values.
 */
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"

#include "core/theme/kivo_role.h"

#include <QAbstractButton>
#include <QWidget>

namespace kivo {

bool isNarrowWidth(double width) { return width < 700.0; }

// Measures the whole window, so a slim panel inside a wide window is not narrow.
bool isNarrow(const QWidget* context) { return context && isNarrowWidth(context->window()->width()); }

HeaderActionStyle deliveryHeaderPrimaryActionStyle() { return {QMargins(14, 11, 14, 11), QSize(106, 42)}; }

HeaderActionStyle deliveryHeaderSecondaryActionStyle() { return {QMargins(14, 10, 14, 10), QSize(106, 40)}; }

void applyHeaderActionStyle(QAbstractButton* button, const HeaderActionStyle& style) {
  if (!button) return;
  setRole(button, KivoRole::filledButton, std::nullopt, KivoShape{.padding = style.padding, .weight = 800});
  button->setMinimumSize(style.minimumSize);
  // Maximum makes the size hint the widest the button may get.
  button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace kivo
