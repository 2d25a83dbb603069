/*
 * Builds the bar in one call and hands back plain pointers to its parts. The bar is a child of the
 * owner, and the row and button belong to the bar, so they are deleted along with the owner.
 */
#include "core/widgets/picture_viewer_bar.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"

#include <QColor>
#include <QHBoxLayout>
#include <QSize>
#include <QToolButton>
#include <QWidget>

namespace kivo {

PictureViewerBar makePictureViewerBar(QWidget* owner, const QString& iconName, const QString& buttonName,
                                      QMargins margins) {
  PictureViewerBar made;
  made.bar = new QWidget(owner);
  setRole(made.bar, KivoRole::page, KivoColor::fixed(Qt::black));
  made.row = new QHBoxLayout(made.bar);
  made.row->setContentsMargins(margins);
  made.button = new QToolButton(made.bar);
  made.button->setObjectName(buttonName);
  made.button->setIcon(iconFor(iconName, 22, QColor(Qt::white)));
  made.button->setIconSize(QSize(22, 22));
  made.button->setAutoRaise(true);
  made.button->setCursor(Qt::PointingHandCursor);
  // Added first, so whatever the owner appends to the row follows it.
  made.row->addWidget(made.button);
  return made;
}

}  // namespace kivo
