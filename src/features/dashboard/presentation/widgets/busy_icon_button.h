#pragma once

class QPushButton;

namespace kivo {

// A filled button that shows it is busy: a small progress ring in place of its icon before its
// label, at no smaller a size than it had; cleared, its icon and label come back. Whether it
// takes presses stays the caller's choice.
void setBusyInPlaceOfIcon(QPushButton* button, bool busy);
bool isBusyInPlaceOfIcon(const QPushButton* button);

}  // namespace kivo
