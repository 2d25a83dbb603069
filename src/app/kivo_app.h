#pragma once

#include "app/kivo_app_controller.h"

#include <QWidget>

#include <memory>

namespace kivo {

// The root view that takes over from the bootstrap once the composition root exists.
class KivoApp : public QWidget {
  Q_OBJECT
public:
  explicit KivoApp(std::shared_ptr<KivoAppController> controller, QWidget* parent = nullptr);
  KivoAppController* controller() const { return m_controller.get(); }

private:
  std::shared_ptr<KivoAppController> m_controller;
};

}  // namespace kivo
