#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kivo {

// The bytes of a local file; none when the path is blank or no file exists there.
std::optional<QByteArray> readFileBytes(const QString& path);

}  // namespace kivo
