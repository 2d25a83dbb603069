/*
 * Builds the labels, buttons and captioned drop-downs that the printer screens place on their
 * cards. A drop-down entry pairs a shown text with a stored value, so callers fill it from pairs,
 * read a choice from the item data and set one with selectComboValue().
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_widgets.h"

#include "core/theme/kivo_role.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QSignalBlocker>
#include <QWheelEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// A drop-down that turns only when it has the focus: the page's wheel scrolling passes over it
// instead of changing a setting that saves on its own.
class PrinterSetupComboBox : public QComboBox {
public:
  // A QComboBox accepts focus from the wheel by default, which would make hasFocus() true by the
  // time wheelEvent() tests it; StrongFocus leaves out the wheel.
  explicit PrinterSetupComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!hasFocus()) {
      // An ignored wheel event travels on to the parent, so the scrolling area around the field
      // receives it.
      event->ignore();
      return;
    }
    QComboBox::wheelEvent(event);
  }
};

}  // namespace

QLabel* printerSetupHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  label->setFont(font);
  return label;
}

QLabel* printerSetupHint(const QString& text, QWidget* parent, bool small) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  setRole(label, KivoRole::mutedText);
  if (small) {
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
  }
  return label;
}

QPushButton* printerSetupButton(const QString& text, const QString& icon, bool filled, QWidget* parent,
                                const QString& objectName) {
  return seller::sellerActionButton(text, icon, filled, parent, objectName);
}

LabelledCombo printerSetupCombo(const QString& label, const QList<QPair<QString, QString>>& entries, QWidget* parent,
                                const QString& objectName) {
  LabelledCombo result;
  result.box = new QWidget(parent);
  auto* column = new QVBoxLayout(result.box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, result.box);
  caption->setWordWrap(true);
  column->addWidget(caption);
  result.combo = new PrinterSetupComboBox(result.box);
  result.combo->setObjectName(objectName);
  result.combo->setMinimumHeight(36);
  // The width follows the minimum of 12 characters instead of the longest entry, so a long printer
  // name does not stretch the card.
  result.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  result.combo->setMinimumContentsLength(12);
  for (const auto& [value, text] : entries) result.combo->addItem(text, value);
  caption->setBuddy(result.combo);
  column->addWidget(result.combo);
  return result;
}

void selectComboValue(QComboBox* combo, const QString& value) {
  // Signals are blocked so that showing stored state does not look like a change; findData() gives
  // -1 for an unlisted value, and index -1 clears the selection.
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(combo->findData(value));
}

}  // namespace kivo
