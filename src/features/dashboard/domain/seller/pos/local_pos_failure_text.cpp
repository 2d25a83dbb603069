#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"

#include "core/errors/state_error.h"

namespace kivo {

QString localPosFailureText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const StateError& stateError) {
    return QStringLiteral("Bad state: ") + stateError.message();
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

}  // namespace kivo
