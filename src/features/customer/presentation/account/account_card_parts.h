#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace kivo {
class HttpClientException;
}

namespace kivo {

// The pieces the account pages build their cards from.
// A plain-text, word-wrapped label, optionally bold and scaled.
QLabel* accountLabel(const QString& text, const QString& name = {}, bool bold = false, double scale = 1.0);
// A card's heading row: an icon in `color` and the bold heading.
QHBoxLayout* accountHeading(const QString& icon, const QColor& color, const QString& heading);
// Empties a content column before it is built again (its widgets leave later).
void clearAccountColumn(QBoxLayout* layout);
// What a refused account request shows: the first field message of the reply's "errors", its
// "message", the failure's own message (each trimmed); none when all are empty.
std::optional<QString> accountFailureText(const HttpClientException& failure);

}  // namespace kivo
