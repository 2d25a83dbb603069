#pragma once

#include "core/config/runtime_config.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace kivo {

// The composition root: built once at start, it owns the application-wide services for the life
// of the process.
class KivoAppController {
public:
  explicit KivoAppController(RuntimeConfig runtimeConfig);

  const RuntimeConfig& runtimeConfig() const { return m_runtimeConfig; }

  // Builds the root in its fixed order; fails with the first failure of its steps.
  static QCoro::Task<std::shared_ptr<KivoAppController>> create();

private:
  RuntimeConfig m_runtimeConfig;
};

using KivoAppControllerFactory = std::function<QCoro::Task<std::shared_ptr<KivoAppController>>()>;

}  // namespace kivo
