#pragma once

#include <nlohmann/json.hpp>

namespace kivo {

// JSON as the service and the local files speak it: key order kept, integers and reals apart.
using Json = nlohmann::ordered_json;

}  // namespace kivo
