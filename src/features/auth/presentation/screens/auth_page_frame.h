#pragma once

class QWidget;

namespace kivo {

// The frame of every sign-in and account page: `column` (at most 420 wide, centred both ways) in
// a scroll area with `margin` around it, over the brand background; `screen` gets the frame as its
// only content.
void installAuthPageFrame(QWidget* screen, QWidget* column, int margin);

}  // namespace kivo
