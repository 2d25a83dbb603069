#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace kivo {

// The query of a request: ordered key/value pairs; a list value becomes the key repeated once per
// element ("ids=1&ids=2"), the list form every endpoint of the service reads.
class QueryParams {
public:
  using Item = QPair<QString, QString>;

  QueryParams() = default;
  QueryParams(std::initializer_list<Item> items);

  QueryParams& add(const QString& key, const QString& value);
  QueryParams& add(const QString& key, const char* value);
  QueryParams& add(const QString& key, int value);
  QueryParams& add(const QString& key, qint64 value);
  // Reals in their shortest round-trip form ("0.1", "30.0444", "50.0"), never six digits.
  QueryParams& add(const QString& key, double value);
  QueryParams& add(const QString& key, bool value);  // "true" / "false"
  QueryParams& addList(const QString& key, const QStringList& values);

  const QList<Item>& items() const { return m_items; }
  bool isEmpty() const { return m_items.isEmpty(); }

  // "k=v&k2=v2" with every byte outside the unreserved set percent-encoded, so "+", "&", "="
  // and blanks inside values cannot change the meaning.
  QByteArray encoded() const;

  bool operator==(const QueryParams&) const = default;

private:
  QList<Item> m_items;
};

// A real number in the shortest decimal form that reads back to the same value, in the C locale;
// an integral value keeps ".0" ("50.0").
QString formatReal(double value);

}  // namespace kivo
