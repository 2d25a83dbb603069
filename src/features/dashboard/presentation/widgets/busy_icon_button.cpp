/*
 * Swaps a button's icon and label for a row of spinner and text, and back. What is replaced waits
 * in dynamic properties on the button itself, so no state lives outside it; the stored label also
 * serves as the busy flag.
 */
#include "features/dashboard/presentation/widgets/busy_icon_button.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kivo {

namespace {

constexpr char kBusyIcon[] = "kivoBusyIcon";
constexpr char kBusyText[] = "kivoBusyText";
constexpr char kBusyMinimum[] = "kivoBusyMinimum";

}  // namespace

// An empty label still counts as busy, since a QVariant holding an empty string is valid.
bool isBusyInPlaceOfIcon(const QPushButton* button) { return button && button->property(kBusyText).isValid(); }

void setBusyInPlaceOfIcon(QPushButton* button, bool busy) {
  // A second busy call must stop here, or it would save the blanked label over the real one.
  if (!button || busy == isBusyInPlaceOfIcon(button)) return;
  if (!busy) {
    // The layout has to go too: a widget that still has one would not accept the next busy row.
    delete button->layout();
    qDeleteAll(button->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    button->setIcon(button->property(kBusyIcon).value<QIcon>());
    button->setText(button->property(kBusyText).toString());
    button->setMinimumSize(button->property(kBusyMinimum).toSize());
    button->setProperty(kBusyIcon, QVariant());
    button->setProperty(kBusyText, QVariant());
    button->setProperty(kBusyMinimum, QVariant());
    return;
  }
  // Measured before the content is cleared. A hint of 120 x 40 with a minimum of 106 x 42 holds
  // the button at 120 x 42.
  const QSize size = button->sizeHint();
  button->setProperty(kBusyIcon, QVariant::fromValue(button->icon()));
  button->setProperty(kBusyText, button->text());
  button->setProperty(kBusyMinimum, button->minimumSize());
  const QString label = button->text();
  button->setIcon(QIcon());
  button->setText(QString());
  button->setMinimumSize(size.expandedTo(button->minimumSize()));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  row->addStretch(1);
  auto* ring = new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), button);
  ring->setObjectName(QStringLiteral("busyButtonProgress"));
  row->addWidget(ring, 0, Qt::AlignVCenter);
  auto* text = new QLabel(label, button);
  text->setObjectName(QStringLiteral("busyButtonLabel"));
  setRole(text, KivoRole::onPrimaryText);
  row->addWidget(text, 0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace kivo
