#include "core/widgets/kivo_text_label.h"

#include <QLabel>

namespace kivo {

QLabel* kivoTextLabel(const QString& text, int pixelSize, QFont::Weight weight, Qt::Alignment alignment) {
  auto* label = new QLabel(text);
  // Only size and weight are the label's own: the family comes from the application's theme.
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setWordWrap(true);
  if (alignment) label->setAlignment(alignment);
  return label;
}

}  // namespace kivo
