#pragma once

#include "core/errors/format_error.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kivo {

// The snapshot file of one seller: <application support>/seller_pos/seller_pos_<id>.json.
// Refuses (std::invalid_argument) an id holding "/" or "\" or being "." or "..", so the file
// always lies inside the folder; nothing is touched on disk.
QString sellerPosSnapshotPath(const QString& sellerId);
// The same file name inside another folder (a second device's folder in one process).
QString sellerPosSnapshotPathIn(const QString& folder, const QString& sellerId);
// The folder "seller_pos" of the application-support folder (not created).
QString sellerPosFolderPath();

// The JSON of a snapshot file: none when the file does not exist or its text is blank. A text
// that is not UTF-8 or not JSON throws FormatError; a file that cannot be read throws
// std::runtime_error.
std::optional<Json> readSellerPosSnapshotFile(const QString& path);
// The bytes of a snapshot file; none when the file does not exist. A file that cannot be read
// throws std::runtime_error.
std::optional<QByteArray> readSellerPosSnapshotFileBytes(const QString& path);
// Whether the file holds exactly `bytes`, read piece by piece against them rather than copied
// whole; none when the file does not exist. A file that cannot be read throws std::runtime_error.
std::optional<bool> sellerPosSnapshotFileHolds(const QString& path, const QByteArray& bytes);
// Decodes file bytes as readSellerPosSnapshotFile does (none for a blank text).
std::optional<Json> decodeSellerPosSnapshotBytes(const QByteArray& bytes);
// A snapshot file that does not read as a snapshot while no good copy of it lies beside it: the
// file is left as it is, and this fixed text stands for whatever the decoder said.
class SellerPosSnapshotDamagedError : public FormatError {
public:
  SellerPosSnapshotDamagedError()
      : FormatError(QStringLiteral("The saved point-of-sale data on this device is damaged and no good copy of it "
                                   "was found.")) {}
};

// The disk of the device is full: `path` could not be written. Its text begins with "disk_full:",
// which the hub's clients recognise in a refusal.
class SellerPosDiskFullError : public std::runtime_error {
public:
  explicit SellerPosDiskFullError(const QString& path)
      : std::runtime_error("disk_full: " + path.toStdString() + " could not be written; the disk is full") {}
};

// Throws SellerPosDiskFullError(path) when a write of some `size` bytes to `path` just failed for want
// of room: the disk of its folder has too little left, or takes no more bytes there. Any store of the
// point of sale (the preferences among them) names a full disk so.
void throwIfSellerPosDiskFull(const QString& path, qsizetype size);

// The copies beside a snapshot file "<folder>/seller_pos_<id>.json", each a whole snapshot file:
// the last one written ("seller_pos_<id>.last_good.json", rewritten after the file itself), those
// kept before a whole snapshot replaced the stored one ("seller_pos_<id>.kept_<epoch ms>.json"),
// the one that holds every sale such replacements left out, which no later replacement rotates out
// ("seller_pos_<id>.held_<epoch ms>.json": one of them, though earlier versions left one for each
// replacement that dropped sales), and files that did not read, set aside before a good copy took
// their place ("seller_pos_<id>.damaged_<epoch ms>.json").
enum class SellerPosCopyKind { lastGood, kept, held, damaged };
QString sellerPosCopyPath(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs = 0);
struct SellerPosCopyFile {
  QString path;
  qint64 atMs = 0;
};
// The time in the name of a copy of that kind; -1 for a name that is no such copy's.
qint64 sellerPosCopyTime(const QString& snapshotPath, SellerPosCopyKind kind, const QString& copyPath);
// The kept (or set-aside) copies of `snapshotPath`, newest first.
std::vector<SellerPosCopyFile> sellerPosCopies(const QString& snapshotPath, SellerPosCopyKind kind);
// The name of a new copy of that kind at `atMs`, or at the first free millisecond after it.
SellerPosCopyFile freeSellerPosCopy(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs);
// Removes the oldest copies of that kind beyond `keep`.
void pruneSellerPosCopies(const QString& snapshotPath, SellerPosCopyKind kind, std::size_t keep);
// Writes `bytes` as a new copy of that kind, at `atMs` or the first free millisecond after it, and
// removes the oldest beyond `keep`; returns its path.
QString addSellerPosCopy(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs, const QByteArray& bytes,
                         std::size_t keep);

// Where the next text of a snapshot file waits, complete on disk, while the file is kept as a copy
// ("seller_pos_<id>.next.json"): a disk too full for it fails before the file moves.
QString sellerPosStagedPath(const QString& snapshotPath);
// Moves the file at `from` to the free name `to` and syncs the folder when asked (the move is on disk
// before what follows). A move the system refuses throws std::runtime_error.
void moveSellerPosFile(const QString& from, const QString& to, bool syncFolderAfter = true);
// Gives the file at `existing` the second name `alias` (a link to the same bytes, or a copy of them
// where the disk has no links), with the folder synced.
void aliasSellerPosFile(const QString& existing, const QString& alias);

// Replaces the file with the compact JSON of `map`. The text is encoded completely first (a
// number that is not finite throws FormatError before the file is opened), then written to a
// temporary file that replaces the old one only once it is complete on disk, so the file holds
// either the old snapshot or the new one. A file-system failure throws std::runtime_error.
void writeSellerPosSnapshotFile(const QString& path, const Json& map);
// The same with the text already encoded. Any file of the store (a copy, a small record) is
// written this way: complete on disk before it replaces the old one, and the folder synced after
// the rename, so a power loss leaves the old file or the new one, never a missing or empty one. A
// disk too full for the text throws SellerPosDiskFullError. With `syncFolderAfter` false the caller
// syncs the folder itself, after a second file written there (one sync covers both renames).
void writeSellerPosSnapshotBytes(const QString& path, const QByteArray& text, bool syncFolderAfter = true);

// The hold of one snapshot file: operations on one file run one after another, in the order they
// asked, across every store object of the process. Dropping the lease hands the file to the next.
class SellerPosFileLease {
public:
  struct Queue;
  explicit SellerPosFileLease(std::shared_ptr<Queue> queue) : m_queue(std::move(queue)) {}
  SellerPosFileLease(SellerPosFileLease&& other) noexcept = default;
  SellerPosFileLease& operator=(SellerPosFileLease&& other) noexcept;
  SellerPosFileLease(const SellerPosFileLease&) = delete;
  SellerPosFileLease& operator=(const SellerPosFileLease&) = delete;
  ~SellerPosFileLease() { release(); }

private:
  void release() noexcept;

  std::shared_ptr<Queue> m_queue;
};

// Waits until the file at `path` is free and holds it.
QCoro::Task<SellerPosFileLease> holdSellerPosFile(QString path);

}  // namespace kivo
