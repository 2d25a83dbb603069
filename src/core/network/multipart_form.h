#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kivo {

// A multipart/form-data body kept as plain values, so a repeated request can build it again.
class MultipartForm {
public:
  struct Part {
    QString name;
    QString fileName;       // empty for a text field
    QByteArray contentType; // empty for a text field and an untyped file
    QByteArray data;
    bool isFile() const { return !fileName.isEmpty(); }
    bool operator==(const Part&) const = default;
  };

  MultipartForm& addField(const QString& name, const QString& value);
  // Map-like fields as the service reads them: one part per entry, named "name[key]".
  MultipartForm& addFields(const QString& name, const QList<QPair<QString, QString>>& entries);
  MultipartForm& addFile(const QString& name, const QString& fileName, const QByteArray& data,
                         const QByteArray& contentType = "application/octet-stream");
  // A file part that carries no content type of its own (the service goes by the file name).
  MultipartForm& addFileWithoutType(const QString& name, const QString& fileName, const QByteArray& data);

  const QList<Part>& parts() const { return m_parts; }
  bool isEmpty() const { return m_parts.isEmpty(); }

  bool operator==(const MultipartForm&) const = default;

private:
  QList<Part> m_parts;
};

}  // namespace kivo
