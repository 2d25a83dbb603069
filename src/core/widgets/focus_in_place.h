#pragma once

class QObject;

namespace kivo {

// Keeps the keyboard focus from wandering down a page when the part that holds it leaves the
// screen or stops taking input: a page that rebuilds the list whose button was just pressed, or a
// button disabled while its request runs. Qt hands such a focus on to the next widget of the focus
// chain, and every scroll area around that widget scrolls to show it, so the page (or the dialog)
// would jump to wherever the chain leads. Such a focus goes nowhere instead; Tab or a press places
// it again. For the whole application while `owner` lives; a call while one keeps it does nothing.
void keepFocusInPlace(QObject* owner);

}  // namespace kivo
