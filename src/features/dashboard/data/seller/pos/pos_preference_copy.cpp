/*
 * Keeps a JSON object in a file of its own next to the preferences file. No parsed state is held
 * between calls: every lookup and every `put` reads the file again, and one that does not open or
 * parse as an object counts as empty.
 */
#include "features/dashboard/data/seller/pos/pos_preference_copy.h"

#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kivo {

PosPreferenceCopy::PosPreferenceCopy(const Preferences& preferences) {
  const QFileInfo file(preferences.filePath());
  // Only the last suffix is dropped: "shop.v2.ini" gives "shop.v2.pos_copy.json".
  m_path = file.dir().filePath(file.completeBaseName() + QStringLiteral(".pos_copy.json"));
}

Json PosPreferenceCopy::stored() const {
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return Json::object();
  const QByteArray bytes = file.readAll();
  Json parsed = json::parseBoundedOrDiscarded(bytes.constBegin(), bytes.constEnd());
  return parsed.is_object() ? parsed : Json::object();
}

std::optional<QString> PosPreferenceCopy::text(const QString& key) const {
  const Json values = stored();
  const auto found = values.find(key.toStdString());
  if (found == values.end() || !found->is_string()) return std::nullopt;
  return QString::fromStdString(found->get<std::string>());
}

std::optional<qint64> PosPreferenceCopy::integer(const QString& key) const {
  const Json values = stored();
  const auto found = values.find(key.toStdString());
  // A number written as 7.0 or a text "7" gives none, so the caller's own default applies.
  if (found == values.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<qint64>();
}

bool PosPreferenceCopy::put(const std::vector<std::pair<QString, Json>>& values) {
  // Starting from the stored object keeps the keys not passed in; after an unreadable file, only
  // the passed values remain.
  Json next = stored();
  bool changed = false;
  for (const auto& [key, value] : values) {
    // A missing key is inserted as null here, so passing null for it counts as no change.
    Json& slot = next[key.toStdString()];
    if (slot == value) continue;
    slot = value;
    changed = true;
  }
  if (!changed) return true;
  try {
    writeSellerPosSnapshotBytes(m_path, encodeLocalPosJson(next));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace kivo
