#pragma once

#include "core/widgets/kivo_icon.h"

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// What the cart badge shows for a total quantity: nothing below 1, the number up to 99, "99+".
std::optional<QString> cartBadgeText(std::int64_t total);

// The size of a badged icon whose glyph is `glyphSize` square: room for the badge at its top end.
QSize cartBadgeIconSize(int glyphSize);

// An icon of that size with the badge drawn over its top end corner, or the plain glyph in the
// same room when there is no badge (so the glyph does not move when a count appears).
// The colours are the theme's of the moment: the icon follows theme switches.
QIcon cartBadgedIcon(const QString& name, KivoIconStyle style, const KivoColor& color, const std::optional<QString>& badge,
                     const KivoColor& badgeColor, int glyphSize = 24);
// The same in fixed colours.
QIcon cartBadgedIcon(const QString& name, KivoIconStyle style, const QColor& color, const std::optional<QString>& badge,
                     const QColor& badgeColor, int glyphSize = 24);

}  // namespace kivo
