#pragma once

#include "app/kivo_app_controller.h"

#include <QWidget>

#include <memory>
#include <stdexcept>

namespace kivo {

// The application scope: placed by the root view above every screen, it hands the composition
// root's services to whatever lies inside it.
class KivoScope : public QWidget {
  Q_OBJECT
public:
  explicit KivoScope(std::shared_ptr<KivoAppController> controller, QWidget* parent = nullptr);

  KivoAppController* controller() const { return m_controller.get(); }
  std::shared_ptr<KivoAppController> sharedController() const { return m_controller; }

  // Replaces the controller; dependants are told only when it is a different object.
  void setController(std::shared_ptr<KivoAppController> controller);

  // The controller of the nearest enclosing scope. A widget outside any scope, or one that is no
  // longer there (null), gets the controller last placed into a scope; before the first scope
  // exists it throws std::logic_error.
  static KivoAppController& of(const QWidget* context);
  // As of(), but null instead of a failure.
  static KivoAppController* maybeOf(const QWidget* context);

  // True when a scope with `next` must tell its dependants.
  static bool updateShouldNotify(const KivoAppController* previous, const KivoAppController* next) {
    return previous != next;
  }

  // The controller last placed into a scope, while anything still owns it (null once it is gone).
  static std::shared_ptr<KivoAppController> lastController();
  static void resetLastControllerForTests();

signals:
  void controllerChanged();

private:
  std::shared_ptr<KivoAppController> m_controller;
};

}  // namespace kivo
