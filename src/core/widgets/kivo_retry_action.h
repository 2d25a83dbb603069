#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace kivo {

// The reload a screen hands to its failure views.
using KivoRetryAction = std::function<QCoro::Task<void>()>;

// Runs the reload and swallows its failure: the screen reports its own errors.
QCoro::Task<void> runRetrySwallowingErrors(KivoRetryAction action);

}  // namespace kivo
