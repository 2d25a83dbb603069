#pragma once

// The small parts the customer's ride faces, sheets and dialogs are built from: labels, buttons
// and cards in their roles, the design's fixed colours, and the sheet frame that scrolls.

#include "core/theme/kivo_role.h"

#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QWidget;

namespace kivo {

inline const KivoColor kRidesAmber = KivoColor::fixed(QColor(0xFF, 0x8F, 0x00));
inline const KivoColor kRidesDarkAmber = KivoColor::fixed(QColor(0xB2, 0x6A, 0x00));
inline const KivoColor kRidesOrange = KivoColor::fixed(QColor(0xFF, 0x98, 0x00));
inline const KivoColor kRidesGreen = KivoColor::fixed(QColor(0x4C, 0xAF, 0x50));
inline const KivoColor kRidesTeal = KivoColor::fixed(QColor(0x00, 0x96, 0x88));
inline const KivoColor kRidesDarkTeal = KivoColor::fixed(QColor(0x00, 0x69, 0x5C));
inline const KivoColor kRidesRed = KivoColor::fixed(QColor(0xE5, 0x39, 0x35));
inline const KivoColor kRidesDeepOrange = KivoColor::fixed(QColor(0xF4, 0x51, 0x1E));
inline const KivoColor kRidesBlue = KivoColor::fixed(QColor(0x1E, 0x88, 0xE5));
inline const KivoColor kRidesIndigo = KivoColor::fixed(QColor(0x3F, 0x51, 0xB5));
inline const KivoColor kRidesWhatsApp = KivoColor::fixed(QColor(0x25, 0xD3, 0x66));
inline const KivoColor kRidesGrey = KivoColor::fixed(QColor(0x75, 0x75, 0x75));

// Takes every item out of `layout`; widgets leave the tree at once and are deleted later (a
// control may be running its own click).
void clearRidesLayout(QLayout* layout);
// Shows at once the widgets just added to `layout` (and the layouts inside it) under a shown
// widget. Qt would show them a moment later, after a layout pass that lays the page out without
// them: for that moment the page is shorter, a scroll area clamps its position to the top and
// the controls under the pointer move.
void showAddedRidesWidgets(QLayout* layout);

// A word-wrapped label in `role`.
QLabel* ridesScreenLabel(const QString& text, KivoRole role, KivoShape shape = {});
// A word-wrapped label in `tint`, made legible on the card.
QLabel* ridesTintedLabel(const QString& text, const KivoColor& tint, KivoShape shape = {});
QPushButton* ridesScreenButton(const QString& text, KivoRole role, const QString& name, std::function<void()> onClick,
                               std::optional<KivoColor> tint = std::nullopt);
QToolButton* ridesScreenIconButton(const QString& icon, const QString& tooltip, const QString& name,
                                   std::function<void()> onClick, const KivoColor& color = KivoColor::primary());
QFrame* ridesScreenCard(const QString& name = QString());
// A filled box in a light shade of `tint` with corners of `radius`.
QFrame* ridesTintedBox(const KivoColor& tint, const QString& name = QString(), double shade = 0.12, int radius = 12);
// A one-pixel line.
QFrame* ridesDivider();

// A fare rounded to whole pounds, " ج.م" after it in both languages (shown through moneyRun).
QString ridesMoney(double amount);
// The Arabic word of a vehicle type, which the ride faces show in both languages.
QString ridesVehicleArabicName(const QString& type);

// The content of a ride sheet: `body` in a scroll area without a frame of its own.
QWidget* ridesSheetFrame(QWidget* body, const QString& name);

}  // namespace kivo
