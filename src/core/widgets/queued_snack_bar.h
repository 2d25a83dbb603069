#pragma once

#include "core/utils/time_source.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace kivo {

// How long a plain message stays when nobody dismisses it.
inline constexpr std::chrono::milliseconds kDefaultSnackBarDuration{4000};

// Shows a plain snack bar (text alone) in the window of `context` once every snack bar shown there
// before it, and every message queued before it, has left. Nothing happens without a context.
// With an action it stays, when its turn comes, until the action is used or it is dismissed.
void showQueuedPlainSnackBar(QWidget* context, const QString& message,
                             std::chrono::milliseconds duration = kDefaultSnackBarDuration,
                             TimeSource& time = TimeSource::system(), std::optional<QString> actionLabel = std::nullopt,
                             std::function<void()> onAction = {});

// The messages of the window of `context` still waiting for their turn, oldest first.
QStringList queuedSnackBarMessages(const QWidget* context);

}  // namespace kivo
