#pragma once

#include <QString>

#include <stdexcept>

namespace kivo {

// Which bound a picture passed: its file's bytes, or the pixels its header claims.
enum class PictureBound { bytes, pixels };

// A file the user picked as a picture (a receipt, a product or profile photo) that holds more
// than any picture does, or claims more pixels than any photo has: refused before it was read
// whole or decoded.
class PictureTooLargeError : public std::runtime_error {
public:
  explicit PictureTooLargeError(QString fileName, PictureBound bound = PictureBound::bytes);
  const QString& fileName() const { return m_fileName; }
  PictureBound bound() const { return m_bound; }
  // "scan.tif is larger than 64 MB, too large for a picture." ("... than 250 megapixels, ...") or
  // its Arabic.
  QString text(bool arabic) const;

private:
  QString m_fileName;
  PictureBound m_bound;
};

}  // namespace kivo
