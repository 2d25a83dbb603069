#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class Preferences;
class SellerPosSnapshotFeed;
class TimeSource;
struct SellerPosCopyFile;

// What a whole-snapshot write stores. The three optional lists, when not given, are kept from the
// file as it is at the moment of the write; a list given (even an empty one) replaces the stored
// one. Everything else replaces the stored members.
struct SellerPosSnapshotWrite {
  std::vector<PosLocalProduct> products;
  std::vector<LocalPosOrder> orders;
  std::vector<LocalPosHistoryEntry> history;
  LocalPosMonthlySummaries monthlySummaries;
  std::vector<SellerPosInvoiceSummary> posInvoices;
  std::optional<SellerPosSettings> posSettings;
  std::optional<QDateTime> lastSyncedAt;
  std::optional<QDateTime> lastBillingSyncedAt;
  std::optional<std::vector<LocalPosOrder>> salesOrders;
  std::optional<std::vector<LocalPosExpenseEntry>> expenses;
  std::optional<std::vector<LocalPosCustomerRecord>> customerRecords;
};

// How a write stands to what the file held: a change made to it, or a whole snapshot from elsewhere
// (another host's, a backup's, a kept copy's) put in its place, before which the file's snapshot is
// kept as a copy beside it (the newest kKeptCopyLimit), so the replacement can be undone; or a
// client's copy of its host's snapshot, a change unless it leaves out sales the file holds that it
// neither holds nor tells of as cancelled, refunded or reopened: then the file is kept as a whole
// replacement keeps it, sales held.
enum class SellerPosWriteKind { change, wholeReplacement, hostCopy };

// A snapshot kept beside the file before a whole replacement, by its file name.
struct SellerPosKeptCopy {
  QString name;
  QDateTime keptAt;
  SellerPosSnapshot snapshot;
};

// The point-of-sale data of one seller on this device: the snapshot file, the daily queue counter
// and the pending draft order. Cheap to copy; it holds only the paths and handles, all state is in
// the file and the preferences. Every read and write of one file is serialised across all store
// objects of the process, and every snapshot read or written is published on the file's feed.
class SellerPosLocalStore {
public:
  using Transform = std::function<SellerPosSnapshot(const SellerPosSnapshot&)>;
  static constexpr std::size_t kKeptCopyLimit = 5;
  static constexpr std::size_t kSetAsideLimit = 3;

  // Creates the folder "seller_pos" when it is missing; does not touch the file. Refuses
  // (std::invalid_argument) a seller id holding "/" or "\" or being "." or "..".
  static QCoro::Task<SellerPosLocalStore> open(QString sellerId);
  static QCoro::Task<SellerPosLocalStore> open(QString sellerId, Preferences& preferences, TimeSource& clock);
  // The same over the snapshot files of `folder` in place of the application's "seller_pos".
  static QCoro::Task<SellerPosLocalStore> open(QString sellerId, Preferences& preferences, TimeSource& clock,
                                               QString folder);

  const QString& sellerId() const { return m_sellerId; }
  const QString& filePath() const { return m_filePath; }
  SellerPosSnapshotFeed& feed() const;

  // The snapshot. Every file written is also written again as its last good copy beside it. When
  // the file is missing, blank, not a JSON object or damaged (not UTF-8, not JSON, a record of the
  // wrong kind, an object that is no whole snapshot), the newest copy that reads as a snapshot takes
  // its place (the last good one, else the kept and held ones), what did not read is set aside,
  // and the file's feed notes the recovery. Without any copy, a missing, blank or other-kind file
  // becomes the data of the older preference keys (or an empty snapshot); a damaged one, or one
  // beside copies none of which reads, throws SellerPosSnapshotDamagedError and is left as it is.
  QCoro::Task<SellerPosSnapshot> read();
  // What read() gives (and publishes), as encodeLocalPosJson of its map: the text is kept with the
  // file's latest bytes, so while the file stays as it is no snapshot is decoded or encoded again.
  QCoro::Task<QByteArray> readEncoded();
  // Rewrites the whole file from `write` and, for the optional lists not given, the file's lists.
  QCoro::Task<void> writeSnapshot(SellerPosSnapshotWrite write);
  // Reads, transforms and writes in one hold of the file, so nothing another writer stored in
  // between is lost; returns what was written. A failing transform writes nothing. When the file
  // already holds exactly the text of the result, it is not written again.
  QCoro::Task<SellerPosSnapshot> update(Transform transform, SellerPosWriteKind kind = SellerPosWriteKind::change);
  // update() with a transform that gives `snapshot` whatever the file holds, without decoding it.
  // `text`, when given, is a text that reads as exactly `snapshot` (the body it was read from),
  // written as it is rather than encoded again.
  QCoro::Task<void> replace(SellerPosSnapshot snapshot, SellerPosWriteKind kind = SellerPosWriteKind::change,
                            std::optional<QByteArray> text = std::nullopt);
  // The snapshots kept before whole replacements that still read (held ones among them), newest
  // first.
  QCoro::Task<std::vector<SellerPosKeptCopy>> keptCopies();
  // Puts the kept copy of that name back as the whole snapshot (keeping the one it replaces);
  // returns it. A name that is no kept copy throws std::invalid_argument.
  QCoro::Task<SellerPosSnapshot> restoreKeptCopy(QString name);

  // The next queue number of the local day, from 1; a new day (earlier or later) restarts at 1.
  // Never at or below a number an order of the day in the snapshot already carries.
  QCoro::Task<std::int64_t> nextQueueNumber();
  // The same, taken at once (for a caller inside one hold of the file, with what the file holds).
  std::int64_t takeNextQueueNumber(const SellerPosSnapshot& stored);
  // The last number the day's counter gave (0 when none yet), as takeNextQueueNumber counts it;
  // nothing is taken.
  std::int64_t lastQueueNumber(const SellerPosSnapshot& stored) const;
  QCoro::Task<void> savePendingDraftOrder(LocalPosOrder order);
  // The parked draft once, removed before it is decoded (a broken draft throws FormatError and is
  // gone for the next start).
  QCoro::Task<std::optional<LocalPosOrder>> takePendingDraftOrder();

  // The snapshot of a map, for the hub and the backup import.
  static SellerPosSnapshot snapshotFromMap(const Json& map) { return SellerPosSnapshot::fromMap(map); }

  // What the process keeps of a file's latest bytes (the store's own).
  struct FileCopy;

private:
  SellerPosLocalStore(QString sellerId, QString filePath, Preferences& preferences, TimeSource& clock);

  QString key(const char* suffix) const;
  FileCopy& fileCopy() const;
  // The file's copy, read from the file (and the file made from the older keys when it reads as no
  // snapshot); with `decoded`, its snapshot too.
  FileCopy& readCopyLocked(bool decoded = true);
  void publishCopy(FileCopy& copy) const;
  // The copies a file that does not read may be recovered from, in the order they are tried: the
  // last good one, then the kept and held ones, newest first.
  std::vector<QString> copyCandidates() const;
  // The kept and held copies, each snapshot once, newest first.
  std::vector<SellerPosCopyFile> earlierCopyFiles() const;
  // Puts the newest copy that reads in place of the file (setting `unread`, the file's bytes, aside);
  // false when no copy reads.
  bool recoverFromCopyLocked(FileCopy& copy, const std::optional<QByteArray>& unread);
  void writeFileAndCopyLocked(const QByteArray& text);
  // The ids of the sales the file holds (from `current`, what it reads as, when given).
  const std::vector<QString>& fileSaleIdsLocked(FileCopy& copy, const std::optional<SellerPosSnapshot>& current);
  // A whole replacement: `text` is written aside, the file becomes a kept copy and the text takes
  // its place. When the replacement leaves out some of the file's sales, they are held first.
  void replaceFileKeepingCopyLocked(FileCopy& copy, const std::optional<SellerPosSnapshot>& current,
                                    const QByteArray& text, const std::vector<QString>& nextSales);
  // The one held file a replacement leaves (at `heldPath`): the file's snapshot, with the sales only
  // earlier held files have; returns those earlier files, to go once the replacement is done.
  std::vector<QString> holdDroppedSalesLocked(FileCopy& copy, const std::optional<SellerPosSnapshot>& current,
                                              const std::vector<QString>& replacedSales,
                                              const std::vector<QString>& nextSales, const QString& heldPath);
  // Writes `next` (its `nextText` when given) unless the file holds that text already (then
  // `current`, what the file reads as, stays kept), publishes it and returns it as the feed holds it.
  const SellerPosSnapshot& storeLocked(SellerPosSnapshot next, std::optional<SellerPosSnapshot> current,
                                       SellerPosWriteKind kind = SellerPosWriteKind::change,
                                       std::optional<QByteArray> nextText = std::nullopt);
  Json legacySnapshotMap() const;

  QString m_sellerId;
  QString m_filePath;
  Preferences* m_preferences;
  TimeSource* m_clock;
};

}  // namespace kivo
