#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace kivo {

// One sound that is playing. Dropping the handle does not stop it; stop() does.
class AlertPlayback {
public:
  virtual ~AlertPlayback() = default;
  // Ends the sound; nothing happens when it has already ended.
  virtual void stop() = 0;
  // Called once when the sound ends by itself (its deadline, the end of a single play, an error).
  virtual void setOnFinished(std::function<void()> onFinished) = 0;
};

// What actually makes the alarm's sounds. The application uses the audio output; tests put in a
// recorder that shows what would play and for how long.
class AlertSoundPlayer {
public:
  virtual ~AlertSoundPlayer() = default;
  // The sound file over and over until stopped or `duration` has passed; null when it cannot play.
  virtual QCoro::Task<std::shared_ptr<AlertPlayback>> startLoop(QString path, std::chrono::milliseconds duration) = 0;
  // The sound file once (at most 20 s); null when it cannot play.
  virtual QCoro::Task<std::shared_ptr<AlertPlayback>> startOnce(QString path) = 0;
  // The beep melody over and over until stopped or `duration` has passed; null when it cannot play.
  virtual QCoro::Task<std::shared_ptr<AlertPlayback>> startBeepLoop(std::chrono::milliseconds duration) = 0;
  // The platform's short alert sound.
  virtual void playSystemAlert() = 0;
};

}  // namespace kivo
