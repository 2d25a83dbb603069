/*
 * Makes a wrapping label whose font starts from the one the new label already has, so only the
 * weight and, on request, the size differ.
 */
#include "features/dashboard/presentation/screens/admin/admin_order_page_parts.h"

#include "core/widgets/widget_theme.h"

#include <QLabel>

namespace kivo::admin {

QLabel* orderPageLabel(const QString& text, QWidget* parent, const char* name, int weight, int pixelSize) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  // With 0 or less the size stays as it was; QFont does not take a pixel size of 0.
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setAlignment(readingStart(parent));
  return label;
}

}  // namespace kivo::admin
