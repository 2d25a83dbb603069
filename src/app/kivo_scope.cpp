#include "app/kivo_scope.h"

#include <QVBoxLayout>

namespace kivo {

namespace {
// Only a weak reference: the controller lives as long as its owners (the root view, the
// bootstrap), so its services close down with them and not after the application object is gone.
std::weak_ptr<KivoAppController>& lastControllerSlot() {
  static std::weak_ptr<KivoAppController> last;
  return last;
}
}  // namespace

KivoScope::KivoScope(std::shared_ptr<KivoAppController> controller, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)) {
  setObjectName(QStringLiteral("kivoScope"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_controller) lastControllerSlot() = m_controller;
}

void KivoScope::setController(std::shared_ptr<KivoAppController> controller) {
  const bool notify = updateShouldNotify(m_controller.get(), controller.get());
  m_controller = std::move(controller);
  if (m_controller) lastControllerSlot() = m_controller;
  if (notify) emit controllerChanged();
}

KivoAppController& KivoScope::of(const QWidget* context) {
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (const auto* scope = qobject_cast<const KivoScope*>(w)) {
      if (scope->m_controller) return *scope->m_controller;
    }
  }
  if (const std::shared_ptr<KivoAppController> last = lastControllerSlot().lock()) return *last;
  throw std::logic_error("KivoScope.of() called with a context that does not contain KivoScope.");
}

KivoAppController* KivoScope::maybeOf(const QWidget* context) {
  try {
    return &of(context);
  } catch (...) {
    return lastControllerSlot().lock().get();
  }
}

std::shared_ptr<KivoAppController> KivoScope::lastController() { return lastControllerSlot().lock(); }

void KivoScope::resetLastControllerForTests() { lastControllerSlot().reset(); }

}  // namespace kivo
