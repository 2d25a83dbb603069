/*
 * Takes a layout's items out and frees them at once, leaving each widget's own deletion to the
 * event loop.
 */
#include "features/customer/presentation/customer_shared/layout_reset.h"

#include <QLayout>
#include <QWidget>

namespace kivo {

void replaceLaterAllWidgetsOf(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setObjectName(QString());
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace kivo
