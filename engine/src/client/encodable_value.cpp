#include "kivo/engine/encodable_value.h"

namespace kivo::engine {

int64_t EncodableValue::integerValue() const {
  if (const auto* v = getIf<int32_t>()) return *v;
  if (const auto* v = getIf<int64_t>()) return *v;
  return 0;
}

const EncodableValue* EncodableValue::find(const std::string& key) const {
  const auto* map = getIf<EncodableMap>();
  if (!map) return nullptr;
  const auto it = map->find(EncodableValue(key));
  return it == map->end() ? nullptr : &it->second;
}

}  // namespace kivo::engine
