#pragma once

#include <QString>

#include <exception>

namespace kivo {

// The text form of a point-of-sale failure as the hub reports it and printing shows it: a state
// error as "Bad state: " and its message ("Bad state: insufficient_stock:7"), any other error its
// own message.
QString localPosFailureText(std::exception_ptr error);

// A full disk, named as whose it is: this device's own (its point-of-sale data could not be saved
// here, whatever its host stored), or the local host's (the host refused to store the operation).
QString localPosDiskFullText(bool thisDevice, bool arabic);

// Why a till did not take its host's answer: no whole snapshot (or one with amounts no sale can
// have), more than a snapshot may hold, not whole within the exchange's deadline, or a command's
// answer that does not hold what was sent.
enum class LocalHubAnswerFault { notSnapshot, tooLarge, timedOut, unconfirmed };
// What the network card says of a host whose last answer this till did not take, in the cashier's
// language.
QString localHubAnswerFaultText(LocalHubAnswerFault fault, const QString& host, bool arabic);

}  // namespace kivo
