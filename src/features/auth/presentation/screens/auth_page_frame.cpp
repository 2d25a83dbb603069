/*
 * Builds the page from the inside out: column, centring row, content widget, scroll area, brand
 * background. The screen must not have a layout yet, since one is installed on it here.
 */
#include "features/auth/presentation/screens/auth_page_frame.h"

#include "core/widgets/brand_background.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace kivo {

void installAuthPageFrame(QWidget* screen, QWidget* column, int margin) {
  column->setMaximumWidth(420);
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("authPageContent"));
  content->setAttribute(Qt::WA_TranslucentBackground);
  content->setAutoFillBackground(false);
  auto* centred = new QHBoxLayout;
  centred->addStretch();
  // The factor 100 outweighs the side stretches, which have factor 0: the column widens up to its
  // maximum first, and the stretches share what is left.
  centred->addWidget(column, 100);
  centred->addStretch();
  auto* vertical = new QVBoxLayout(content);
  vertical->setContentsMargins(margin, margin, margin, margin);
  vertical->addStretch();
  vertical->addLayout(centred);
  vertical->addStretch();

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("authPageScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content grow to the size of the viewport; the vertical stretches need that room to
  // centre a short column.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The brand background shows through the scroll area (transparent in the application's style).
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);

  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new BrandBackground(scroll, screen));
}

}  // namespace kivo
