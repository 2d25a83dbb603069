#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace kivo::test {

// What a person reads on `root`: each shown label's and button's text, tool tip and field hint,
// with the widget's name, in a stable order.
inline QStringList namedTextsOf(const QWidget* root) {
  QStringList texts;
  for (const QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(root)) continue;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) text = field->placeholderText();
    for (const QString& shown : {text, widget->toolTip()}) {
      if (!shown.isEmpty()) texts << widget->objectName() + QStringLiteral(": ") + shown;
    }
  }
  texts.sort();
  return texts;
}

// The texts `opened` has and `switched` lacks, and the other way round; empty when both agree.
inline QString textsDiffer(const QStringList& opened, const QStringList& switched) {
  QStringList missing;
  QStringList extra;
  for (const QString& text : opened) {
    if (!switched.contains(text)) missing << text;
  }
  for (const QString& text : switched) {
    if (!opened.contains(text)) extra << text;
  }
  if (missing.isEmpty() && extra.isEmpty()) return {};
  return QStringLiteral("opened in the language only:\n  ") + missing.join(QStringLiteral("\n  ")) +
         QStringLiteral("\nswitched to it only:\n  ") + extra.join(QStringLiteral("\n  "));
}

}  // namespace kivo::test
