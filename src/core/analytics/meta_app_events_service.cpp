#include "core/analytics/meta_app_events_service.h"

namespace kivo {

MetaAppEventsService& MetaAppEventsService::instance() {
  static MetaAppEventsService service;
  return service;
}

QCoro::Task<void> MetaAppEventsService::initialize(RuntimeMetaConfig configuration) {
  m_configuration = std::move(configuration);
  // No app-events SDK exists for the desktop platforms: nothing is activated or reported.
  co_return;
}

}  // namespace kivo
