#pragma once

class QLayout;

namespace kivo {

// Empties `layout`: its widgets are hidden, lose their object names (so lookups find only the
// new ones) and are deleted later, since one of them may be running the signal that asked for
// the new content.
void replaceLaterAllWidgetsOf(QLayout* layout);

}  // namespace kivo
