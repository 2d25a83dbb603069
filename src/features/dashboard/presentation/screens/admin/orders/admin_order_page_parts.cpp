/*
 * Helpers for the order page's texts and buttons: one builds labels in a uniform style, the other
 * hangs a key filter on a button so that Enter goes through the same click() as the mouse.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_page_parts.h"

#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace kivo::admin {

namespace {

class OrderPageEnterPress : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
          // Disabled buttons skip this branch, and their key events take the default path.
          button->click();
          // Returning true ends the event here, so neither the button nor its parents handle the
          // same key press again.
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void pressOnEnter(QAbstractButton* button) {
  // The button is the filter's parent, so Qt deletes the filter along with it.
  button->installEventFilter(new OrderPageEnterPress(button));
  button->setFocusPolicy(Qt::StrongFocus);
  button->setCursor(Qt::PointingHandCursor);
}

QLabel* orderPageLabel(const QString& text, QWidget* parent, const char* name, int weight, int pixelSize) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text keeps markup characters in names and comments from being rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setAlignment(readingStart(parent));
  return label;
}

}  // namespace kivo::admin
