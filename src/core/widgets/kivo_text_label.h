#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace kivo {

// A word-wrapped label with its own pixel size and weight, as cards, sheets and drawers write
// their titles and captions.
QLabel* kivoTextLabel(const QString& text, int pixelSize, QFont::Weight weight, Qt::Alignment alignment = {});

}  // namespace kivo
