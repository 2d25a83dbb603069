#pragma once

class QAbstractScrollArea;

namespace kivo {

// Brings `area` back to where it was scrolled after its content was briefly shorter than that
// place (a page showing its loading indicator while it reloads, a list rebuilt in place): the
// offset the shorter content took from it is given back once the content is tall enough again,
// and a place at the very end (where a page keeps its actions) stays at the end as the content
// grows. A scroll of the reader's or of the code's own is the new place. Lives as long as the area.
void keepScrollPlace(QAbstractScrollArea* area);

}  // namespace kivo
