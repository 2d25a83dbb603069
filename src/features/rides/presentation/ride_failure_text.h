#pragma once

#include <QString>

#include <exception>

namespace kivo {

// The text of a failed ride action, shown after the screen's own prefix ("تعذر إرسال طلب الانضمام: "
// and the like): the service's "message" when it answered with one, else the failure's own short
// text (the status or the kind of network failure, never the request's address), else
// "Unknown error".
QString rideFailureText(std::exception_ptr failure);

}  // namespace kivo
