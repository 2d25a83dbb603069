#pragma once

// Keeping the display on while a page needs it in front of the user (the delivery worker's live
// map), and letting it sleep again. One facility for the whole application: the platform's own
// (linux/, windows/) unless a test installs another. The platform's failures are ignored: at worst
// the display dims on its own timer. Free of Qt, so the Windows side compiles on its own.
//
//   ScreenAwake::instance().setAwake(true);   // the map is shown
//   ScreenAwake::instance().setAwake(false);  // minimised or closed

#include <memory>

namespace kivo {

class ScreenAwake {
public:
  virtual ~ScreenAwake() = default;

  // On keeps the display from dimming, locking or sleeping; off lets it again. Asking for the
  // state already asked for does nothing.
  virtual void setAwake(bool on) = 0;
  // What was last asked for (not whether the platform honoured it).
  virtual bool isAwake() const = 0;

  static ScreenAwake& instance();
  // Replaces what instance() returns (tests); nullptr restores the platform's.
  static void setInstance(ScreenAwake* screenAwake);
};

// The platform's own, made once by instance().
std::unique_ptr<ScreenAwake> createPlatformScreenAwake();

}  // namespace kivo
