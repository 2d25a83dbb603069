#pragma once

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace kivo {

class GlassCard;

// The pieces both printer screens are made of.

// A bold heading line.
QLabel* printerSetupHeading(const QString& text, QWidget* parent);
// A wrapping line in the theme's muted text colour; `small` for the smaller type.
QLabel* printerSetupHint(const QString& text, QWidget* parent, bool small = false);
// A filled (primary) or outlined button with an icon.
QPushButton* printerSetupButton(const QString& text, const QString& icon, bool filled, QWidget* parent,
                                const QString& objectName);
// A labelled drop-down of (value, text) entries; the label stands above the field.
struct LabelledCombo {
  QWidget* box = nullptr;
  QComboBox* combo = nullptr;
};
LabelledCombo printerSetupCombo(const QString& label, const QList<QPair<QString, QString>>& entries, QWidget* parent,
                                const QString& objectName);
// Selects the entry valued `value`; none when no entry has it.
void selectComboValue(QComboBox* combo, const QString& value);

}  // namespace kivo
