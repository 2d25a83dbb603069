#pragma once

#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QFont>
#include <QLabel>
#include <QString>
#include <QToolButton>

// The texts and labels of the store page and the promotion page.
namespace kivo::store {

inline QString pageText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A label of the given size and weight that starts at the reading end of `parent`.
inline QLabel* pageLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setAlignment(readingStartAlignment(parent));
  return label;
}

// A flat 22-pixel icon button of the pages' app bars.
inline QToolButton* pageBarButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setIconSize(QSize(22, 22));
  return button;
}

}  // namespace kivo::store
