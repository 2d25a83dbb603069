#pragma once

#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/customer_shared/text_alignment.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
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

// A one-line strip of chips of a fixed height that scrolls sideways without a bar, as both pages
// show under their headers. Chips go into `row`'s layout; the caller sets `row` as the scroll
// area's widget once they are in.
struct PageChipStrip {
  QScrollArea* scroll;
  QWidget* row;
  QHBoxLayout* layout;
};

inline PageChipStrip pageChipStrip(QWidget* parent, const char* name, int height) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(height);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(8);
  return {scroll, row, layout};
}

}  // namespace kivo::store
