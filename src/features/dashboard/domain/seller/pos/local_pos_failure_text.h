#pragma once

#include <QString>

#include <exception>

namespace kivo {

// The text form of a point-of-sale failure as the hub reports it and printing shows it: a state
// error as "Bad state: " and its message ("Bad state: insufficient_stock:7"), any other error its
// own message.
QString localPosFailureText(std::exception_ptr error);

}  // namespace kivo
