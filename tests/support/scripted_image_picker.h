#pragma once

#include "core/platform/image_picker.h"
#include "support/test_gate.h"

#include <optional>

namespace kivo::test {

// The gallery of a test: hands over `next` per pick once the test opens the gate (none: the
// customer cancelled), and records what the screen asked for.
class ScriptedImagePicker final : public ImagePicker {
public:
  QCoro::Task<std::optional<PickedImage>> pickImage(QWidget*, ImagePickOptions options) override {
    ++picks;
    quality = options.quality;
    maxSize = options.maxSize;
    co_await gate.wait();
    std::optional<PickedImage> handed = next;  // a copy: the same picture serves every pick
    co_return handed;
  }
  TestGate gate;
  std::optional<PickedImage> next;
  int picks = 0;
  int quality = 0;
  std::optional<QSize> maxSize;
};

}  // namespace kivo::test
