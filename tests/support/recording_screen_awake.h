#pragma once

#include "core/platform/screen_awake.h"

#include <vector>

namespace kivo::test {

// A display that only records what it is asked: every change of the awake state, in order.
// Installed as the application's for the life of the object.
class RecordingScreenAwake final : public ScreenAwake {
public:
  RecordingScreenAwake() { ScreenAwake::setInstance(this); }
  ~RecordingScreenAwake() override { ScreenAwake::setInstance(nullptr); }
  RecordingScreenAwake(const RecordingScreenAwake&) = delete;
  RecordingScreenAwake& operator=(const RecordingScreenAwake&) = delete;

  std::vector<bool> changes;

  void setAwake(bool on) override {
    if (on == m_awake) return;
    m_awake = on;
    changes.push_back(on);
  }
  bool isAwake() const override { return m_awake; }

private:
  bool m_awake = false;
};

}  // namespace kivo::test
