#pragma once

class QAbstractScrollArea;
class QScrollArea;
class QWidget;

namespace kivo {

// Brings `area` back to where it was scrolled after its content was briefly shorter than that
// place (a page showing its loading indicator while it reloads, a list rebuilt in place): the
// offset the shorter content took from it is given back once the content is tall enough again,
// and a place at the very end (where a page keeps its actions) stays at the end as the content
// grows. A scroll of the reader's or of the code's own is the new place. Lives as long as the area.
void keepScrollPlace(QAbstractScrollArea* area);
// Takes the area's place as it stands now as one within its content, not at its end: for a page
// about to show other content where the reader is (another tab pressed at the page's end), which
// then opens there rather than at the end of what it loads.
void leaveScrollEnd(QAbstractScrollArea* area);
// The same for an area built anew in place of one the reader had scrolled to `place` (a list made
// again after its reload): it comes to that place as soon as its content is tall enough.
void keepScrollPlace(QAbstractScrollArea* area, int place);
// Holds `part` of the content of `area` `top` pixels below the view's top while the content is laid
// out again (parts above it drawn anew, taller or shorter): what they gain or lose comes off the
// scroll position, not off what the reader sees. For a page whose parts change by themselves above
// where the reader is. The reader's own scroll ends the hold; a new hold of the area replaces it.
void holdScrollPart(QScrollArea* area, QWidget* part, int top);

}  // namespace kivo
