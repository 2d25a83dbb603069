#pragma once

#include "core/config/runtime_meta_config.h"

#include <QCoro/QCoroTask>

namespace kivo {

// App-event reporting. It reports only on mobile platforms; on the desktop it keeps its
// configuration and does nothing else.
class MetaAppEventsService {
public:
  static MetaAppEventsService& instance();

  QCoro::Task<void> initialize(RuntimeMetaConfig configuration);

  const RuntimeMetaConfig& configuration() const { return m_configuration; }
  bool isInitialized() const { return m_initialized; }

private:
  RuntimeMetaConfig m_configuration;
  bool m_initialized = false;
};

}  // namespace kivo
