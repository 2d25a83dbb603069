#pragma once

#include "core/theme/kivo_color.h"

#include <QString>

class QAbstractButton;

namespace kivo {

// Lays `button` out as an unfilled list entry: a row of the leading icon, the title over an
// optional subtitle, and an optional trailing icon, which follows the reading direction (a push
// button's own icon and text alignment do not mirror together). `framed` adds a border.
// The texts are labels named "listEntryTitle" and "listEntrySubtitle"; the button keeps no text.
void layOutListEntry(QAbstractButton* button, const QString& leadingIcon, const KivoColor& iconColor,
                     const QString& title, const QString& subtitle, const KivoColor& textColor,
                     const QString& trailingIcon = {}, bool framed = false);

}  // namespace kivo
