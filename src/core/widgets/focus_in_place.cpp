#include "core/widgets/focus_in_place.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kivo {

namespace {

class FocusInPlace final : public QObject {
public:
  using QObject::QObject;

  void onFocusChanged(QWidget* from, QWidget* to) {
    if (!from || !to || to->isWindow()) return;
    // Tab, a press or the code's own setFocus move the focus from a shown, enabled widget (or from
    // none); Qt's hand-over moves it from one that has just been hidden or disabled.
    if (from->isVisible() && from->isEnabled()) return;
    // A window closing hands its focus back to the window under it: that one stays.
    if (from->window() != to->window() || !to->window()->isVisible()) return;
    // Cleared before the scroll areas around `to` look for the focus to show it; the scroll areas
    // around `from` that `to` lies outside of still name `from` as their focus, and would show it.
    to->clearFocus();
    from->clearFocus();
  }
};

}  // namespace

void keepFocusInPlace(QObject* owner) {
  static QPointer<FocusInPlace> keeper;
  if (keeper || !qApp || !owner) return;
  keeper = new FocusInPlace(owner);
  QObject::connect(qApp, &QApplication::focusChanged, keeper.data(),
                   [](QWidget* from, QWidget* to) {
                     if (keeper) keeper->onFocusChanged(from, to);
                   });
}

}  // namespace kivo
