/*
 * Stores headers as a flat list in insertion order and searches it linearly, matching names in any
 * case. Reads stop at the first match or collect them all. Writes either append, so a name may
 * occur several times, or go through set(), which leaves exactly one entry for the name.
 */
#include "core/network/http_headers.h"

namespace kivo {

namespace {
bool sameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
  // Appends without merging, so a name listed twice keeps both values.
  for (const auto& e : entries) add(e.first, e.second);
}

bool HttpHeaders::contains(const QByteArray& name) const { return value(name).has_value(); }

std::optional<QByteArray> HttpHeaders::value(const QByteArray& name) const {
  for (const auto& e : m_entries) {
    if (sameName(e.first, name)) return e.second;
  }
  return std::nullopt;
}

QList<QByteArray> HttpHeaders::values(const QByteArray& name) const {
  QList<QByteArray> out;
  for (const auto& e : m_entries) {
    if (sameName(e.first, name)) out.append(e.second);
  }
  return out;
}

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
  qsizetype first = -1;
  for (qsizetype i = 0; i < m_entries.size();) {
    if (sameName(m_entries[i].first, name)) {
      if (first < 0) {
        first = i;
        m_entries[i] = {name, value};
        ++i;
      } else {
        // The next entry has moved into place i, so i stays; advancing would skip it. Setting "a"
        // on [A, b, a, a] overwrites entry 0 and removes both later ones, leaving two entries.
        m_entries.removeAt(i);
      }
    } else {
      ++i;
    }
  }
  if (first < 0) m_entries.append({name, value});
}

void HttpHeaders::setIfAbsent(const QByteArray& name, const QByteArray& value) {
  // An entry with an empty value counts as present and blocks the new one.
  if (!contains(name)) m_entries.append({name, value});
}

void HttpHeaders::add(const QByteArray& name, const QByteArray& value) { m_entries.append({name, value}); }

void HttpHeaders::remove(const QByteArray& name) {
  m_entries.removeIf([&](const Entry& e) { return sameName(e.first, name); });
}

}  // namespace kivo
