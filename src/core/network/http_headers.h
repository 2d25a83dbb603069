#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <initializer_list>
#include <optional>

namespace kivo {

// Ordered HTTP headers whose names compare without regard to case, as HTTP wants.
class HttpHeaders {
public:
  using Entry = QPair<QByteArray, QByteArray>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Entry> entries);

  bool contains(const QByteArray& name) const;
  // The first value under `name`, or none.
  std::optional<QByteArray> value(const QByteArray& name) const;
  QList<QByteArray> values(const QByteArray& name) const;

  // Replaces every value under `name` (in any case) with one entry, kept at the first one's place.
  void set(const QByteArray& name, const QByteArray& value);
  // Sets `name` only when no value is present under it.
  void setIfAbsent(const QByteArray& name, const QByteArray& value);
  // Adds one more value (repeatable headers such as Set-Cookie).
  void add(const QByteArray& name, const QByteArray& value);
  void remove(const QByteArray& name);

  const QList<Entry>& entries() const { return m_entries; }
  bool isEmpty() const { return m_entries.isEmpty(); }

  bool operator==(const HttpHeaders&) const = default;

private:
  QList<Entry> m_entries;
};

}  // namespace kivo
