#pragma once

#include <QString>

#include <stdexcept>

namespace kivo {

// A file the user picked as a picture (a receipt, a product or profile photo) that holds more
// than any picture does: refused before it was read whole.
class PictureTooLargeError : public std::runtime_error {
public:
  explicit PictureTooLargeError(QString fileName);
  const QString& fileName() const { return m_fileName; }
  // "scan.tif is larger than 64 MB, too large for a picture." or its Arabic.
  QString text(bool arabic) const;

private:
  QString m_fileName;
};

}  // namespace kivo
