#pragma once

// The small visual vocabulary of the delivery pages: metric chips and boxes, the status pill,
// the order-match chip and its card colours, the soft surface; the cards, tiles, dots and
// entrances come from the dashboard's modern parts with the delivery's look.

#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace kivo::delivery {

// The brand's soft surface at `darkOpacity` in the dark theme, `lightOpacity` in the light one.
QColor softSurfaceColor(const QWidget* context, double darkOpacity, double lightOpacity);

// The icon and the bold text, by default on a fully rounded soft pill.
QWidget* metricPill(QWidget* context, const QString& icon, const QString& text, bool showBackground = true);
// A rounded box of `width` (0: fills its column): the icon, the label small and muted above the
// value in heavy type.
QWidget* metricBox(QWidget* context, const QString& icon, const QString& label, const QString& value, int width = 140);
// A lightly tinted pill in `colour`, with a pulsing dot in front when `pulsing`.
QWidget* deliveryAestheticStatusPill(const QColor& colour, const QString& text, bool pulsing, QWidget* parent,
                                     TimeSource& time = TimeSource::system());
// The match label on a pill in the match's colours; nullptr when the type has no label.
QWidget* deliveryMatchChip(QWidget* context, const std::optional<QString>& matchType);
QColor deliveryMatchCardColor(const QWidget* context, const std::optional<QString>& matchType);
QColor deliveryMatchBorderColor(const QWidget* context, const std::optional<QString>& matchType);

// The delivery's entrance: the delay counts from creation.
FadeSlide* deliveryFadeSlide(QWidget* child, int delayMs, QWidget* parent = nullptr,
                             TimeSource& time = TimeSource::system());

}  // namespace kivo::delivery
