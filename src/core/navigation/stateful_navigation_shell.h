#pragma once

namespace kivo {

// What the frame of a stateful shell may do with its branches: read the current one and switch.
class StatefulNavigationShell {
public:
  virtual ~StatefulNavigationShell() = default;

  virtual int currentIndex() const = 0;
  virtual int branchCount() const = 0;
  // Shows branch `index` with its last page, or its root page when it was never visited; with
  // `initialLocation` it drops the branch's stack and shows its root page.
  virtual void goBranch(int index, bool initialLocation = false) = 0;
};

}  // namespace kivo
