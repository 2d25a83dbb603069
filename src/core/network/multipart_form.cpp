/*
 * Gathers form parts in call order, each method returning the form so that calls can be chained.
 */
#include "core/network/multipart_form.h"

namespace kivo {

MultipartForm& MultipartForm::addField(const QString& name, const QString& value) {
  m_parts.append({name, {}, {}, value.toUtf8()});
  return *this;
}

MultipartForm& MultipartForm::addFields(const QString& name, const QList<QPair<QString, QString>>& entries) {
  // Name "title" with key "ar" gives "title[ar]".
  for (const auto& [key, value] : entries) addField(name + QLatin1Char('[') + key + QLatin1Char(']'), value);
  return *this;
}

MultipartForm& MultipartForm::addFile(const QString& name, const QString& fileName, const QByteArray& data,
                                      const QByteArray& contentType) {
  // isFile() goes by the file name, so an empty one would turn the file into a text field.
  m_parts.append({name, fileName.isEmpty() ? QStringLiteral("file") : fileName,
                  contentType.isEmpty() ? QByteArray("application/octet-stream") : contentType, data});
  return *this;
}

MultipartForm& MultipartForm::addFileWithoutType(const QString& name, const QString& fileName, const QByteArray& data) {
  addFile(name, fileName, data);
  // Cleared afterwards because addFile() replaces an empty type with the default.
  m_parts.last().contentType = QByteArray();  // null: the part goes out without the header
  return *this;
}

}  // namespace kivo
