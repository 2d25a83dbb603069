/*
 * Finds a page's navigator through a dynamic property on the widget tree and runs the back action
 * on it. attach() stores the navigator on one widget, and of() climbs from a view until it meets
 * one.
 */
#include "core/navigation/screen_navigator.h"

#include "core/navigation/navigation_throttle.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kivo {

namespace {
const char* const kNavigatorProperty = "kivoNavigator";
}

ScreenNavigator* ScreenNavigator::of(const QWidget* view) {
  for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
    const QVariant value = widget->property(kNavigatorProperty);
    if (!value.isValid()) continue;
    // The property holds a QObject pointer, so the cast crosses over to the interface; a value
    // that does not implement it gives null and the climb continues.
    if (auto* navigator = dynamic_cast<ScreenNavigator*>(value.value<QObject*>())) return navigator;
  }
  return nullptr;
}

void ScreenNavigator::attach(QWidget* view, QObject* navigator) {
  view->setProperty(kNavigatorProperty, QVariant::fromValue<QObject*>(navigator));
}

void leavePage(const QWidget* page, const QString& fallback, bool rememberedStep) {
  ScreenNavigator* navigator = ScreenNavigator::of(page);
  if (!navigator) return;
  if (navigator->canPop()) {
    navigator->pop();
    return;
  }
  if (rememberedStep) {
    // Asked only after canPop() said no, because popFallbackStep() removes the step it returns.
    const std::optional<QString> step = AppStepQueue::instance().popFallbackStep(navigator->currentLocation());
    if (step && !step->trimmed().isEmpty()) {
      navigator->go(*step);
      return;
    }
  }
  navigator->go(fallback);
}

}  // namespace kivo
