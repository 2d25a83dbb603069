#pragma once

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace kivo {

// The start of the reading direction of `widget`, whatever the text's own direction: an Arabic
// name on an English screen starts at the left, an English one on an Arabic screen at the right
// (Qt would otherwise align each text by its own direction).
inline Qt::Alignment readingStartAlignment(const QWidget* widget, Qt::Alignment vertical = Qt::AlignVCenter) {
  const bool rtl = widget && widget->layoutDirection() == Qt::RightToLeft;
  return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | vertical;
}

// A one-line plain-text label of the storefront's cards: the font size and weight, the reading
// direction's start, and a width that the layout may shrink to nothing.
inline QLabel* setUpStorefrontLabel(QLabel* label, int pixelSize, QFont::Weight weight, const QString& name,
                                    QSizePolicy::Policy vertical = QSizePolicy::Preferred) {
  label->setObjectName(name);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(readingStartAlignment(label->parentWidget()));
  label->setMinimumWidth(1);
  label->setSizePolicy(QSizePolicy::Ignored, vertical);
  return label;
}

}  // namespace kivo
