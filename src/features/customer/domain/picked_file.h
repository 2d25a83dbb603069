#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kivo {

// A file the customer picked (a receipt, a document, a profile picture): its name, its local
// path when it has one, and its contents when they were handed over instead.
struct PickedFile {
  QString name;
  QString path;
  std::optional<QByteArray> bytes;

  bool operator==(const PickedFile&) const = default;
};

// A picked file that cannot be read; raised before any request is sent.
class PickedFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace kivo
