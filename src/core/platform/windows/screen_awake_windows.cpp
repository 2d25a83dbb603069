#include "core/platform/screen_awake.h"

#include <windows.h>

namespace kivo {

namespace {

// The request belongs to the thread that makes it: the UI thread, the only one of ours. Clearing
// it (ES_CONTINUOUS alone) hands the display back to the system's own idle timers.
class WindowsScreenAwake final : public ScreenAwake {
public:
  ~WindowsScreenAwake() override { setAwake(false); }

  void setAwake(bool on) override {
    if (on == m_awake) return;
    m_awake = on;
    const EXECUTION_STATE flags = on ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS;
    // A refusal (0) leaves the display to the system; nothing more can be done about it.
    static_cast<void>(SetThreadExecutionState(flags));
  }

  bool isAwake() const override { return m_awake; }

private:
  bool m_awake = false;
};

}  // namespace

std::unique_ptr<ScreenAwake> createPlatformScreenAwake() { return std::make_unique<WindowsScreenAwake>(); }

}  // namespace kivo
