/*
 * Turns a stored exception into text by rethrowing it and letting the catch clauses sort it by
 * type; a blank text falls through to the next source.
 */
#include "features/rides/presentation/ride_failure_text.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"

namespace kivo {

QString rideFailureText(std::exception_ptr failure) {
  try {
    // Rethrowing a null pointer is undefined, so null goes to the last return.
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    if (const HttpResponse* response = error.response()) {
      const QString message = extractErrorMessage(response->data).trimmed();
      if (!message.isEmpty()) return message;
    }
    if (!error.message().isEmpty()) return error.message();
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what()).trimmed();
    if (!text.isEmpty()) return text;
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

}  // namespace kivo
