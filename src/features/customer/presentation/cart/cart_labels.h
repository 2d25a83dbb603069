#pragma once

#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QLabel>
#include <QString>

namespace kivo {

// A wrapping label of the cart tab and its checkout, at the start of the reading direction, with
// an optional style and object name.
inline QLabel* cartLabel(const QString& text, QWidget* parent, const QString& style = {}, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(readingStartAlignment(parent));
  if (!style.isEmpty()) label->setStyleSheet(style);
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace kivo
