#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class Preferences;

// The few preference values the point of sale cannot do without (the hub settings, the hub key in
// its protected form, the daily queue counter), kept again in a small file of their own beside the
// preferences file ("preferences.ini" beside "preferences.pos_copy.json"): a damaged or emptied
// preferences file must not turn a host out of hub mode, lock its tills out or hand out one queue
// number twice in a day. The preferences stay the first source; this file is read when they hold
// nothing readable. Values are kept under their preference key.
class PosPreferenceCopy {
public:
  explicit PosPreferenceCopy(const Preferences& preferences);

  std::optional<QString> text(const QString& key) const;
  std::optional<qint64> integer(const QString& key) const;
  // Stores these values in one rewrite of the file, unless it holds them already; false when the
  // file could not be written (the preferences, written first, still hold them).
  bool put(const std::vector<std::pair<QString, Json>>& values);

  const QString& path() const { return m_path; }

private:
  Json stored() const;

  QString m_path;
};

}  // namespace kivo
