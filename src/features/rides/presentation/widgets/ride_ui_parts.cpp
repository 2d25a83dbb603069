/*
 * Makes the styled labels, buttons, boxes and sheet frames for the ride screens, and helps to
 * rebuild a layout in place. The factories return new widgets without a parent, so the caller has
 * to add them to a layout or otherwise take ownership; looks come from setRole() with a role, a
 * tint and a shape. For a rebuild, clearRidesLayout() empties the layout, the caller adds new
 * widgets, and showAddedRidesWidgets() then shows them. Both of these walk nested layouts
 * recursively and accept a null layout.
 */
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include "core/utils/fixed_decimals.h"
#include "core/widgets/fitting_scroll_area.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

void clearRidesLayout(QLayout* layout) {
  if (!layout) return;
  // Taking an item moves the rest down, so index 0 is right each time, and takeAt() returns null
  // once the layout is empty.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // A control that holds the focus lets it go here: hidden with it, it would hand the focus
      // down the chain, and a scroll area scrolls to wherever that lands.
      if (QWidget* focus = QApplication::focusWidget(); focus && (focus == widget || widget->isAncestorOf(focus))) {
        focus->clearFocus();
      }
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    // A nested layout is its own item: its contents must be cleared first, because the delete
    // below destroys the layout itself. The layout passed in by the caller survives, empty.
    if (QLayout* child = item->layout()) clearRidesLayout(child);
    delete item;
  }
}

void showAddedRidesWidgets(QLayout* layout) {
  if (!layout) return;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QLayout* inner = item->layout()) showAddedRidesWidgets(inner);
    QWidget* widget = item->widget();
    // Skips spacers, separate windows and widgets whose parent is not on screen; showing a widget
    // without a parent would open it as a window.
    if (!widget || widget->isWindow() || !widget->parentWidget() || !widget->parentWidget()->isVisible()) continue;
    // A widget hidden on purpose stays hidden, as Qt's own showing leaves it.
    if (widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->show();
    // Goes inward after the outer widget is shown, because the children's own check needs a
    // visible parent. A widget left hidden has its contents left alone.
    if (widget->isVisible()) showAddedRidesWidgets(widget->layout());
  }
}

QLabel* ridesScreenLabel(const QString& text, KivoRole role, KivoShape shape) {
  auto* label = new QLabel(text);
  setRole(label, role, std::nullopt, shape);
  label->setWordWrap(true);
  return label;
}

QLabel* ridesTintedLabel(const QString& text, const KivoColor& tint, KivoShape shape) {
  auto* label = new QLabel(text);
  setRole(label, KivoRole::tintedText, tint, shape);
  label->setWordWrap(true);
  return label;
}

QPushButton* ridesScreenButton(const QString& text, KivoRole role, const QString& name, std::function<void()> onClick,
                               std::optional<KivoColor> tint) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  setRole(button, role, tint);
  button->setCursor(Qt::PointingHandCursor);
  // Lets Enter press the focused button outside a dialog too, where Qt leaves this off by default.
  button->setAutoDefault(true);
  // The button is also the context object, so the connection and whatever `onClick` captured go
  // away with it. An empty `onClick` gives a button that does nothing.
  QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return button;
}

QToolButton* ridesScreenIconButton(const QString& icon, const QString& tooltip, const QString& name,
                                   std::function<void()> onClick, const KivoColor& color) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setIcon(iconFor(icon, 22, color));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(tooltip);
  // The button has no text, so the tooltip also serves as its name for screen readers.
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  // Tool buttons take focus by Tab alone by default; this adds focus by click.
  button->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return button;
}

QFrame* ridesScreenCard(const QString& name) {
  auto* card = new QFrame;
  if (!name.isEmpty()) card->setObjectName(name);
  setRole(card, KivoRole::card, std::nullopt, {.radius = 16});
  return card;
}

QFrame* ridesTintedBox(const KivoColor& tint, const QString& name, double shade, int radius) {
  auto* box = new QFrame;
  if (!name.isEmpty()) box->setObjectName(name);
  setRole(box, KivoRole::tintedBox, tint.at(shade), {.radius = radius});
  return box;
}

QFrame* ridesDivider() {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider);
  return line;
}

QString ridesMoney(double amount) { return formatFixedDecimals(amount, 0) + QStringLiteral(" ج.م"); }

QString ridesVehicleArabicName(const QString& type) {
  if (type == QLatin1String("scooter")) return QStringLiteral("سكوتر");
  if (type == QLatin1String("freight_truck")) return QStringLiteral("شحن ونقل");
  if (type == QLatin1String("luxury")) return QStringLiteral("مميز");
  if (type == QLatin1String("van")) return QStringLiteral("فان");
  // Any other type, an empty one included, ends up here. The comparisons are exact, so "Van" is
  // not "van" and gets this word as well.
  return QStringLiteral("ملاكي");
}

QWidget* ridesSheetFrame(QWidget* body, const QString& name) {
  auto* frame = new QWidget;
  frame->setObjectName(name);
  // As high as all it holds (up to the sheet's cap), scrolling only beyond that.
  auto* scroll = new FittingScrollArea;
  scroll->setObjectName(name + QStringLiteral("Scroll"));
  scroll->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  // The scroll area becomes the owner of `body`, so the caller must not delete it.
  scroll->setWidget(body);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  return frame;
}

}  // namespace kivo
