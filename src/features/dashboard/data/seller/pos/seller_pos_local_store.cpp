#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"

#include "core/errors/format_error.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/pos_preference_copy.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include "features/dashboard/domain/seller/pos/local_hub_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace kivo {

namespace {

// The JSON of a preference text; none for a missing or blank text. Text that is not JSON
// throws FormatError, as the snapshot file does.
std::optional<Json> decodePosPreferenceText(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  try {
    return json::parseBounded(text->toStdString());
  } catch (const Json::exception& error) {  // syntax, or a number beyond the double range
    throw FormatError(QString::fromUtf8(error.what()));
  }
}

Json legacyPosList(const std::optional<QString>& text) {
  Json list = Json::array();
  const std::optional<Json> decoded = decodePosPreferenceText(text);
  if (!decoded || !decoded->is_array()) return list;
  for (const Json& element : *decoded) {
    if (element.is_object()) list.push_back(element);
  }
  return list;
}

Json legacyPosTextOrNull(const std::optional<QString>& text) { return pos_json::textOrNull(text); }

}  // namespace

SellerPosLocalStore::SellerPosLocalStore(QString sellerId, QString filePath, Preferences& preferences, TimeSource& clock)
    : m_sellerId(std::move(sellerId)), m_filePath(std::move(filePath)), m_preferences(&preferences), m_clock(&clock) {}

QCoro::Task<SellerPosLocalStore> SellerPosLocalStore::open(QString sellerId) {
  co_return co_await open(std::move(sellerId), Preferences::instance(), TimeSource::system());
}

QCoro::Task<SellerPosLocalStore> SellerPosLocalStore::open(QString sellerId, Preferences& preferences,
                                                           TimeSource& clock) {
  co_return co_await open(std::move(sellerId), preferences, clock, sellerPosFolderPath());
}

QCoro::Task<SellerPosLocalStore> SellerPosLocalStore::open(QString sellerId, Preferences& preferences,
                                                           TimeSource& clock, QString folder) {
  QString path = sellerPosSnapshotPathIn(folder, sellerId);
  if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create the folder " + folder.toStdString());
  co_return SellerPosLocalStore(std::move(sellerId), std::move(path), preferences, clock);
}

SellerPosSnapshotFeed& SellerPosLocalStore::feed() const { return SellerPosSnapshotFeed::forFile(m_filePath); }

QString SellerPosLocalStore::key(const char* suffix) const {
  return QStringLiteral("seller_pos_") + m_sellerId + QLatin1String(suffix);
}

Json SellerPosLocalStore::legacySnapshotMap() const {
  const Preferences& prefs = *m_preferences;
  Json map = Json::object();
  map["products"] = legacyPosList(prefs.getString(key("_products")));
  map["orders"] = legacyPosList(prefs.getString(key("_orders")));
  map["salesOrders"] = legacyPosList(prefs.getString(key("_sales_orders")));
  map["expenses"] = Json::array();
  map["customerRecords"] = legacyPosList(prefs.getString(key("_customer_records")));
  map["lastSyncedAt"] = legacyPosTextOrNull(prefs.getString(key("_last_synced_at")));
  map["lastBillingSyncedAt"] = legacyPosTextOrNull(prefs.getString(key("_last_billing_synced_at")));
  map["posSettings"] = decodePosPreferenceText(prefs.getString(key("_pos_policy"))).value_or(Json());
  map["posInvoices"] = legacyPosList(prefs.getString(key("_pos_invoices")));
  const std::optional<Json> summaries = decodePosPreferenceText(prefs.getString(key("_billing_summaries")));
  map["monthlySummaries"] = summaries && summaries->is_object() ? *summaries : Json::object();
  map["history"] = Json::array();
  return map;
}

// The latest bytes of one snapshot file that this process read or wrote, with the snapshot they
// read as (decoded when first asked for) and that snapshot's encoded text (when first asked for).
// The file is still read every time: only bytes equal to these skip the decoding, so a change
// made by anyone else is always seen.
struct SellerPosLocalStore::FileCopy {
  QByteArray fileBytes;
  bool readable = false;  // the bytes read as a snapshot (they were decoded, or written here)
  std::optional<SellerPosSnapshot> snapshot;
  std::optional<QByteArray> encoded;
  bool published = false;  // `snapshot` is what the feed holds
  std::optional<std::vector<QString>> saleIds;  // the ids of the file's sales, in their order
};

namespace {

QHash<QString, SellerPosLocalStore::FileCopy>& sellerPosFileCopies() {
  static QHash<QString, SellerPosLocalStore::FileCopy> copies;
  return copies;
}

Json decodedSellerPosFileText(const QByteArray& bytes) { return decodeSellerPosSnapshotBytes(bytes).value_or(Json()); }

// The snapshot of a file's bytes when they read as one and pass the check a push passes (the two
// lists the first files lacked may be missing); none for a text that is no JSON object. A text
// that does not decode, or an object that is no snapshot, throws.
struct SellerPosFileNotASnapshot {};
std::optional<SellerPosSnapshot> readStoredSellerPosSnapshot(const QByteArray& bytes) {
  std::optional<SellerPosSnapshotMessage> message = readSellerPosSnapshotMessage(bytes, decodedSellerPosFileText);
  if (!message) return std::nullopt;
  if (sellerPosSnapshotFault(*message, SellerPosSnapshotSource::file)) throw SellerPosFileNotASnapshot{};
  return std::move(message->snapshot);
}

std::vector<QString> saleIdsOf(const SellerPosSnapshot& snapshot) {
  std::vector<QString> ids;
  ids.reserve(snapshot.salesOrders.size());
  for (const LocalPosOrder& sale : snapshot.salesOrders) ids.push_back(sale.id);
  return ids;
}

// The sales a host's snapshot accounts for: those it holds, and those its history tells it undid
// (a cancel, a refund, a reopen for editing), which a till's copy rightly loses.
std::vector<QString> saleIdsAccountedFor(const SellerPosSnapshot& snapshot) {
  std::vector<QString> ids = saleIdsOf(snapshot);
  for (const LocalPosHistoryEntry& entry : snapshot.history) {
    if (!entry.orderId) continue;
    if (entry.type == QLatin1String("cancelled") || entry.type == QLatin1String("refunded") ||
        entry.type == QLatin1String("edited")) {
      ids.push_back(*entry.orderId);
    }
  }
  return ids;
}

// Whether `after` leaves out a sale of `before` (by id).
bool dropsSales(const std::vector<QString>& before, const std::vector<QString>& after) {
  if (before.empty()) return false;
  if (before == after) return false;  // the usual case: the same sales, in the same order
  const QSet<QString> kept(after.begin(), after.end());
  return std::any_of(before.begin(), before.end(), [&kept](const QString& id) { return !kept.contains(id); });
}

}  // namespace

SellerPosLocalStore::FileCopy& SellerPosLocalStore::fileCopy() const {
  return sellerPosFileCopies()[QFileInfo(m_filePath).absoluteFilePath()];
}

SellerPosLocalStore::FileCopy& SellerPosLocalStore::readCopyLocked(bool decoded) {
  FileCopy& copy = fileCopy();
  // The file is compared with the kept bytes as it is read, so an unchanged one is not copied.
  if (copy.readable && sellerPosSnapshotFileHolds(m_filePath, copy.fileBytes).value_or(false)) {
    if (!decoded || copy.snapshot) return copy;
    // Bytes this process wrote: the snapshot they read as.
    std::optional<SellerPosSnapshotMessage> message = readSellerPosSnapshotMessage(copy.fileBytes, decodedSellerPosFileText);
    if (message) {
      copy.snapshot = std::move(message->snapshot);
      return copy;
    }
  }
  std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(m_filePath);
  copy = FileCopy();
  bool damaged = false;
  if (bytes) {
    try {
      if (std::optional<SellerPosSnapshot> snapshot = readStoredSellerPosSnapshot(*bytes)) {
        copy.fileBytes = std::move(*bytes);
        copy.readable = true;
        copy.saleIds = saleIdsOf(*snapshot);
        copy.snapshot = std::move(snapshot);
        // The copy follows a file this process did not write (one written before copies were kept,
        // one changed behind it), so it is never older than the file last read.
        const QString lastGood = sellerPosCopyPath(m_filePath, SellerPosCopyKind::lastGood);
        if (!sellerPosSnapshotFileHolds(lastGood, copy.fileBytes).value_or(false)) {
          writeSellerPosSnapshotBytes(lastGood, copy.fileBytes);
        }
        return copy;
      }
    } catch (...) {
      // Not UTF-8, not JSON, a record of the wrong kind, or an object that is no snapshot ({}, a
      // list of sales that is no list): read as empty, it would erase the sales and their copies.
      damaged = true;
    }
  }
  // Missing, blank, another kind of JSON or damaged: the newest good copy beside it takes its place.
  if (recoverFromCopyLocked(copy, bytes)) return copy;
  if (damaged) throw SellerPosSnapshotDamagedError();
  // Copies that are there but do not read (a last good copy cut short) are not written over: they
  // may be all that is left of the sales.
  if (QFile::exists(sellerPosCopyPath(m_filePath, SellerPosCopyKind::lastGood)) ||
      !sellerPosCopies(m_filePath, SellerPosCopyKind::kept).empty() ||
      !sellerPosCopies(m_filePath, SellerPosCopyKind::held).empty()) {
    throw SellerPosSnapshotDamagedError();
  }
  // No copy either (the seller's first start on this device): the older stored lists become the file.
  const Json legacy = legacySnapshotMap();
  QByteArray text = encodeLocalPosJson(legacy);
  writeFileAndCopyLocked(text);
  copy.fileBytes = std::move(text);
  copy.readable = true;
  copy.snapshot = SellerPosSnapshot::fromMap(legacy);
  copy.saleIds = saleIdsOf(*copy.snapshot);
  return copy;
}

std::vector<QString> SellerPosLocalStore::copyCandidates() const {
  std::vector<QString> candidates{sellerPosCopyPath(m_filePath, SellerPosCopyKind::lastGood)};
  std::vector<SellerPosCopyFile> earlier = sellerPosCopies(m_filePath, SellerPosCopyKind::kept);
  for (SellerPosCopyFile& held : sellerPosCopies(m_filePath, SellerPosCopyKind::held)) earlier.push_back(std::move(held));
  std::stable_sort(earlier.begin(), earlier.end(),
                   [](const SellerPosCopyFile& a, const SellerPosCopyFile& b) { return a.atMs > b.atMs; });
  for (const SellerPosCopyFile& file : earlier) candidates.push_back(file.path);
  return candidates;
}

bool SellerPosLocalStore::recoverFromCopyLocked(FileCopy& copy, const std::optional<QByteArray>& unread) {
  for (const QString& candidate : copyCandidates()) {
    std::optional<SellerPosSnapshot> snapshot;
    std::optional<QByteArray> good;
    try {
      good = readSellerPosSnapshotFileBytes(candidate);
      if (good) snapshot = readStoredSellerPosSnapshot(*good);
    } catch (...) {
      continue;  // this copy is no better
    }
    if (!snapshot) continue;
    // What did not read is set aside, not lost: it may still hold something worth a look.
    if (unread && !unread->trimmed().isEmpty()) {
      addSellerPosCopy(m_filePath, SellerPosCopyKind::damaged, m_clock->nowMs(), *unread, kSetAsideLimit);
    }
    writeFileAndCopyLocked(*good);
    copy.fileBytes = std::move(*good);
    copy.readable = true;
    copy.saleIds = saleIdsOf(*snapshot);
    copy.snapshot = std::move(snapshot);
    feed().noteRecoveredFromCopy();
    return true;
  }
  return false;
}

void SellerPosLocalStore::writeFileAndCopyLocked(const QByteArray& text) {
  // The copy is written after the file, so it is never newer than what the file held last; the
  // folder's one sync after both puts both renames on disk.
  writeSellerPosSnapshotBytes(m_filePath, text, false);
  writeSellerPosSnapshotBytes(sellerPosCopyPath(m_filePath, SellerPosCopyKind::lastGood), text);
}

void SellerPosLocalStore::publishCopy(FileCopy& copy) const {
  // The feed holds what it was last given: an unchanged file needs no comparison of every order.
  if (copy.published) return;
  feed().publish(*copy.snapshot);
  copy.published = true;
}

QCoro::Task<SellerPosSnapshot> SellerPosLocalStore::read() {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  FileCopy& copy = readCopyLocked();
  SellerPosSnapshot snapshot = *copy.snapshot;
  publishCopy(copy);
  co_return snapshot;
}

QCoro::Task<QByteArray> SellerPosLocalStore::readEncoded() {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  FileCopy& copy = readCopyLocked();
  if (!copy.encoded) copy.encoded = encodeSellerPosSnapshot(*copy.snapshot);
  QByteArray text = *copy.encoded;
  publishCopy(copy);
  co_return text;
}

const std::vector<QString>& SellerPosLocalStore::fileSaleIdsLocked(FileCopy& copy,
                                                                   const std::optional<SellerPosSnapshot>& current) {
  if (!copy.saleIds) {
    if (current) {
      copy.saleIds = saleIdsOf(*current);
    } else if (copy.snapshot) {
      copy.saleIds = saleIdsOf(*copy.snapshot);
    } else {
      std::optional<SellerPosSnapshotMessage> message =
          readSellerPosSnapshotMessage(copy.fileBytes, decodedSellerPosFileText);
      copy.saleIds = message ? saleIdsOf(message->snapshot) : std::vector<QString>();
    }
  }
  return *copy.saleIds;
}

namespace {

// What the process knows of a held file's sales, with the size and time of the file they were read
// from (a second name given to it, or the other name moved, changes neither): while they stay, a
// push that drops a sale does not decode it again. The file's bytes are not kept: a snapshot's text
// held from one push to the next would split the memory the next push's body is read into.
struct SellerPosHeldSales {
  qint64 size = -1;
  QDateTime modified;
  std::vector<QString> ids;
};

SellerPosHeldSales sellerPosHeldSalesOf(const QString& path, const std::vector<QString>& ids) {
  const QFileInfo file(path);
  SellerPosHeldSales held{file.size(), file.lastModified(), {}};
  // Copies of their own: the ids of a pushed snapshot were made where its body was read.
  held.ids.reserve(ids.size());
  for (const QString& id : ids) held.ids.push_back(QString(id.constData(), id.size()));
  return held;
}

QHash<QString, SellerPosHeldSales>& sellerPosHeldSales() {
  static QHash<QString, SellerPosHeldSales> held;
  return held;
}

// The ids of the sales a held file holds; none for one that does not read.
std::optional<std::vector<QString>> sellerPosHeldSaleIds(const QString& path) {
  QHash<QString, SellerPosHeldSales>& known = sellerPosHeldSales();
  const auto found = known.constFind(path);
  if (found != known.constEnd()) {
    const QFileInfo file(path);
    if (file.size() == found->size && file.lastModified() == found->modified) return found->ids;
  }
  try {
    const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(path);
    std::optional<SellerPosSnapshot> snapshot;
    if (bytes) snapshot = readStoredSellerPosSnapshot(*bytes);
    if (!snapshot) return std::nullopt;
    std::vector<QString> ids = saleIdsOf(*snapshot);
    known.insert(path, sellerPosHeldSalesOf(path, ids));
    return ids;
  } catch (...) {
    return std::nullopt;
  }
}

void forgetSellerPosHeldFile(const QString& path) {
  QFile::remove(path);
  sellerPosHeldSales().remove(path);
}

}  // namespace

std::vector<QString> SellerPosLocalStore::holdDroppedSalesLocked(FileCopy& copy,
                                                                 const std::optional<SellerPosSnapshot>& current,
                                                                 const std::vector<QString>& replacedSales,
                                                                 const std::vector<QString>& nextSales,
                                                                 const QString& heldPath) {
  // Sales the file or the new snapshot holds need no other home; of those only earlier held files
  // have, the newest version of each goes into the new held file, and those files are folded in.
  QSet<QString> holding(replacedSales.begin(), replacedSales.end());
  for (const QString& id : nextSales) holding.insert(id);
  std::vector<LocalPosOrder> carried;
  std::vector<QString> folded;
  const std::vector<SellerPosCopyFile> earlierHeld = sellerPosCopies(m_filePath, SellerPosCopyKind::held);
  // What is known of this file's held copies that are no longer there goes.
  QHash<QString, SellerPosHeldSales>& known = sellerPosHeldSales();
  for (auto entry = known.begin(); entry != known.end();) {
    const bool gone = sellerPosCopyTime(m_filePath, SellerPosCopyKind::held, entry.key()) >= 0 &&
                      QFileInfo(entry.key()).dir() == QFileInfo(m_filePath).dir() &&
                      std::none_of(earlierHeld.begin(), earlierHeld.end(),
                                   [&entry](const SellerPosCopyFile& file) { return file.path == entry.key(); });
    entry = gone ? known.erase(entry) : std::next(entry);
  }
  for (const SellerPosCopyFile& file : earlierHeld) {
    const std::optional<std::vector<QString>> ids = sellerPosHeldSaleIds(file.path);
    if (!ids) continue;  // a held file that does not read is left as it is
    if (!std::all_of(ids->begin(), ids->end(), [&holding](const QString& id) { return holding.contains(id); })) {
      std::optional<SellerPosSnapshot> earlier;
      try {
        const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(file.path);
        if (bytes) earlier = readStoredSellerPosSnapshot(*bytes);
      } catch (...) {
      }
      if (!earlier) continue;
      for (LocalPosOrder& sale : earlier->salesOrders) {
        if (holding.contains(sale.id)) continue;
        holding.insert(sale.id);
        carried.push_back(std::move(sale));
      }
    }
    folded.push_back(file.path);
  }
  if (carried.empty()) {
    // The file holds every sale left out: the held copy is a second name of it, nothing is written.
    aliasSellerPosFile(m_filePath, heldPath);
    known.insert(heldPath, sellerPosHeldSalesOf(heldPath, replacedSales));
    return folded;
  }
  std::optional<SellerPosSnapshot> held = current;
  if (!held) held = readStoredSellerPosSnapshot(copy.fileBytes);
  if (!held) throw std::runtime_error("Cannot hold " + m_filePath.toStdString() + ": it does not read");
  for (LocalPosOrder& sale : carried) held->salesOrders.push_back(std::move(sale));
  writeSellerPosSnapshotBytes(heldPath, encodeSellerPosSnapshot(*held));
  known.insert(heldPath, sellerPosHeldSalesOf(heldPath, saleIdsOf(*held)));
  return folded;
}

void SellerPosLocalStore::replaceFileKeepingCopyLocked(FileCopy& copy, const std::optional<SellerPosSnapshot>& current,
                                                       const QByteArray& text, const std::vector<QString>& nextSales) {
  const std::vector<QString> replacedSales = fileSaleIdsLocked(copy, current);
  // The new text is complete on disk under a name of its own before anything moves: on a disk too
  // full for it the file stays in its place, and the hub goes on serving it.
  const QString staged = sellerPosStagedPath(m_filePath);
  writeSellerPosSnapshotBytes(staged, text, false);
  const SellerPosCopyFile kept = freeSellerPosCopy(m_filePath, SellerPosCopyKind::kept, m_clock->nowMs());
  std::optional<QString> held;
  std::vector<QString> folded;
  try {
    if (dropsSales(replacedSales, nextSales)) {
      held = freeSellerPosCopy(m_filePath, SellerPosCopyKind::held, kept.atMs).path;
      folded = holdDroppedSalesLocked(copy, current, replacedSales, nextSales, *held);
    }
    // The file becomes the kept copy, on disk before the new text takes its name, so a power loss
    // in between leaves the kept copy (and the last good one) rather than a folder naming neither.
    moveSellerPosFile(m_filePath, kept.path);
  } catch (...) {
    QFile::remove(staged);
    if (held) forgetSellerPosHeldFile(*held);
    throw;
  }
  moveSellerPosFile(staged, m_filePath, false);
  // Its folder sync puts both moves on disk.
  writeSellerPosSnapshotBytes(sellerPosCopyPath(m_filePath, SellerPosCopyKind::lastGood), text);
  pruneSellerPosCopies(m_filePath, SellerPosCopyKind::kept, kKeptCopyLimit);
  for (const QString& path : folded) forgetSellerPosHeldFile(path);
}

const SellerPosSnapshot& SellerPosLocalStore::storeLocked(SellerPosSnapshot next,
                                                         std::optional<SellerPosSnapshot> current,
                                                         SellerPosWriteKind kind, std::optional<QByteArray> nextText) {
  QByteArray text = nextText ? std::move(*nextText) : encodeSellerPosSnapshot(next);
  FileCopy& copy = fileCopy();
  const bool wrote = !copy.readable || text != copy.fileBytes;
  if (!wrote) {
    // The file already holds these bytes (a poll that brought nothing new): nothing to write.
    if (current) copy.snapshot = std::move(current);
  } else {
    std::vector<QString> nextSales = saleIdsOf(next);
    // A client's copy of its host's snapshot keeps the file as a whole replacement does only when it
    // leaves out sales the file holds that it neither holds nor tells of; the usual adoption keeps
    // every sale, and its sales are looked at once.
    const bool keepsFile =
        copy.readable &&
        (kind == SellerPosWriteKind::wholeReplacement ||
         (kind == SellerPosWriteKind::hostCopy && dropsSales(fileSaleIdsLocked(copy, current), nextSales) &&
          dropsSales(fileSaleIdsLocked(copy, current), saleIdsAccountedFor(next))));
    if (keepsFile) {
      replaceFileKeepingCopyLocked(copy, current, text, nextSales);
    } else {
      writeFileAndCopyLocked(text);
    }
    // What the file reads as may differ from `next` (derived values are written out), so the
    // snapshot of these bytes is decoded when it is first asked for; their sales are next's.
    copy = FileCopy();
    copy.fileBytes = std::move(text);
    copy.readable = true;
    copy.saleIds = std::move(nextSales);
  }
  copy.published = false;
  // Handed to the feed whole: the snapshot of thousands of orders is not copied on the way, nor
  // compared with the one before when the file's text changed.
  SellerPosSnapshotFeed& written = feed();
  if (wrote) {
    written.publishChanged(std::move(next));
  } else {
    written.publish(std::move(next));
  }
  return *written.latest();
}

QCoro::Task<SellerPosSnapshot> SellerPosLocalStore::update(Transform transform, SellerPosWriteKind kind) {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  FileCopy& copy = readCopyLocked();
  // Taken out of the copy rather than copied whole; the copy decodes again if the transform fails.
  SellerPosSnapshot current = std::move(*copy.snapshot);
  copy.snapshot.reset();
  copy.published = false;
  SellerPosSnapshot next = transform(current);
  co_return storeLocked(std::move(next), std::move(current), kind);
}

QCoro::Task<void> SellerPosLocalStore::replace(SellerPosSnapshot snapshot, SellerPosWriteKind kind,
                                               std::optional<QByteArray> text) {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  // The file must read as a snapshot, as for update(), but what it holds is not needed.
  readCopyLocked(false);
  storeLocked(std::move(snapshot), std::nullopt, kind, std::move(text));
}

std::vector<SellerPosCopyFile> SellerPosLocalStore::earlierCopyFiles() const {
  // A held copy is a second name of a kept one: while both names are there, it is listed once.
  std::vector<SellerPosCopyFile> files = sellerPosCopies(m_filePath, SellerPosCopyKind::held);
  for (SellerPosCopyFile& kept : sellerPosCopies(m_filePath, SellerPosCopyKind::kept)) {
    const bool alsoHeld = std::any_of(files.begin(), files.end(),
                                      [&kept](const SellerPosCopyFile& held) { return held.atMs == kept.atMs; });
    if (!alsoHeld) files.push_back(std::move(kept));
  }
  std::stable_sort(files.begin(), files.end(),
                   [](const SellerPosCopyFile& a, const SellerPosCopyFile& b) { return a.atMs > b.atMs; });
  return files;
}

QCoro::Task<std::vector<SellerPosKeptCopy>> SellerPosLocalStore::keptCopies() {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  std::vector<SellerPosKeptCopy> copies;
  for (const SellerPosCopyFile& file : earlierCopyFiles()) {
    try {
      const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(file.path);
      if (!bytes) continue;
      std::optional<SellerPosSnapshot> snapshot = readStoredSellerPosSnapshot(*bytes);
      if (!snapshot) continue;
      copies.push_back({QFileInfo(file.path).fileName(), QDateTime::fromMSecsSinceEpoch(file.atMs), std::move(*snapshot)});
    } catch (...) {
      // A copy that does not read is no copy to go back to.
    }
  }
  co_return copies;
}

QCoro::Task<SellerPosSnapshot> SellerPosLocalStore::restoreKeptCopy(QString name) {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  std::optional<SellerPosSnapshot> chosen;
  for (const SellerPosCopyFile& file : earlierCopyFiles()) {
    if (QFileInfo(file.path).fileName() != name) continue;
    const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(file.path);
    if (bytes) chosen = readStoredSellerPosSnapshot(*bytes);
  }
  if (!chosen) throw std::invalid_argument("No kept snapshot " + name.toStdString());
  readCopyLocked(false);
  // The snapshot it replaces is kept in turn, so the restore can be undone the same way.
  co_return storeLocked(std::move(*chosen), std::nullopt, SellerPosWriteKind::wholeReplacement);
}

QCoro::Task<void> SellerPosLocalStore::writeSnapshot(SellerPosSnapshotWrite write) {
  co_await update([&write](const SellerPosSnapshot& current) {
    return SellerPosSnapshot{
        .products = std::move(write.products),
        .orders = std::move(write.orders),
        .salesOrders = write.salesOrders ? std::move(*write.salesOrders) : current.salesOrders,
        .expenses = write.expenses ? std::move(*write.expenses) : current.expenses,
        .customerRecords = write.customerRecords ? std::move(*write.customerRecords) : current.customerRecords,
        .lastSyncedAt = write.lastSyncedAt,
        .lastBillingSyncedAt = write.lastBillingSyncedAt,
        .posSettings = std::move(write.posSettings),
        .posInvoices = std::move(write.posInvoices),
        .monthlySummaries = std::move(write.monthlySummaries),
        .history = std::move(write.history),
    };
  });
}

QCoro::Task<std::int64_t> SellerPosLocalStore::nextQueueNumber() {
  const SellerPosFileLease lease = co_await holdSellerPosFile(m_filePath);
  FileCopy& copy = readCopyLocked();
  co_return takeNextQueueNumber(*copy.snapshot);
}

std::int64_t SellerPosLocalStore::lastQueueNumber(const SellerPosSnapshot& stored) const {
  const QString today = pos_json::dayKey(m_clock->now().toLocalTime());
  const QString dateKey = key("_queue_counter_date");
  const QString counterKey = key("_queue_counter");
  const QString storedDate = m_preferences->getString(dateKey).value_or(QString()).trimmed();
  const std::int64_t storedCounter = m_preferences->getInt(counterKey).value_or(0);
  // The copy beside the preferences counts too: a damaged preferences file must not restart the
  // day's numbers at 1 while orders of that day already carry them.
  PosPreferenceCopy copy(*m_preferences);
  std::int64_t last = storedDate == today ? storedCounter : 0;
  if (copy.text(dateKey).value_or(QString()).trimmed() == today) last = std::max<std::int64_t>(last, copy.integer(counterKey).value_or(0));
  // And the orders of the day themselves: with both copies of the counter gone, the day's numbers
  // go on above the highest one already given.
  for (const std::vector<LocalPosOrder>* orders : {&stored.orders, &stored.salesOrders}) {
    for (const LocalPosOrder& order : *orders) {
      if (!order.queueNumber || *order.queueNumber <= last) continue;
      const std::optional<QDateTime> created = pos_json::parseIso(order.createdAtIso);
      if (created && pos_json::dayKey(created->toLocalTime()) == today) last = *order.queueNumber;
    }
  }
  return last;
}

std::int64_t SellerPosLocalStore::takeNextQueueNumber(const SellerPosSnapshot& stored) {
  // Read, compare and store without a suspension in between, so two calls never share a number.
  const QString today = pos_json::dayKey(m_clock->now().toLocalTime());
  const QString dateKey = key("_queue_counter_date");
  const QString counterKey = key("_queue_counter");
  PosPreferenceCopy copy(*m_preferences);
  const std::int64_t next = lastQueueNumber(stored) + 1;
  const bool kept = m_preferences->setString(dateKey, today) && m_preferences->setInt(counterKey, next);
  const bool copied = copy.put({{dateKey, Json(today.toStdString())}, {counterKey, Json(next)}});
  // The orders of the day carry the numbers on: only a full disk, which keeps the order from being
  // stored as well, is told at once, and as such.
  if (!kept) throwIfSellerPosDiskFull(m_preferences->filePath(), QFileInfo(m_preferences->filePath()).size());
  if (!copied) throwIfSellerPosDiskFull(copy.path(), 1024);
  return next;
}

QCoro::Task<void> SellerPosLocalStore::savePendingDraftOrder(LocalPosOrder order) {
  m_preferences->setString(key("_pending_draft_order"), QString::fromUtf8(encodeLocalPosJson(order.toJson())));
  co_return;
}

QCoro::Task<std::optional<LocalPosOrder>> SellerPosLocalStore::takePendingDraftOrder() {
  const QString text = m_preferences->getString(key("_pending_draft_order")).value_or(QString()).trimmed();
  if (text.isEmpty()) co_return std::nullopt;
  m_preferences->remove(key("_pending_draft_order"));
  const std::optional<Json> decoded = decodePosPreferenceText(text);
  if (!decoded || !decoded->is_object()) co_return std::nullopt;
  co_return LocalPosOrder::fromJson(*decoded);
}

}  // namespace kivo
