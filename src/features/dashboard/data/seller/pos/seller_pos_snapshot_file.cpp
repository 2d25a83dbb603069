#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"

#include "core/errors/format_error.h"
#include "core/platform/app_paths.h"
#include "core/platform/folder_sync.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <coroutine>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace kivo {

QString sellerPosFolderPath() { return QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("seller_pos")); }

QString sellerPosSnapshotPath(const QString& sellerId) { return sellerPosSnapshotPathIn(sellerPosFolderPath(), sellerId); }

QString sellerPosSnapshotPathIn(const QString& folder, const QString& sellerId) {
  if (sellerId.contains(u'/') || sellerId.contains(u'\\') || sellerId == QLatin1String(".") ||
      sellerId == QLatin1String("..")) {
    throw std::invalid_argument("Invalid seller id for the local point-of-sale store: " + sellerId.toStdString());
  }
  return QDir(folder).filePath(QStringLiteral("seller_pos_") + sellerId + QStringLiteral(".json"));
}

std::optional<Json> decodeSellerPosSnapshotBytes(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  if (decoder.hasError()) throw FormatError(QStringLiteral("The point-of-sale snapshot is not valid UTF-8."));
  if (text.trimmed().isEmpty()) return std::nullopt;
  try {
    return json::parseBounded(bytes.constBegin(), bytes.constEnd());
  } catch (const Json::exception& error) {
    // Not only syntax: a number beyond the double range fails the parse as out of range.
    throw FormatError(QString::fromUtf8(error.what()));
  }
}

std::optional<Json> readSellerPosSnapshotFile(const QString& path) {
  const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(path);
  if (!bytes) return std::nullopt;
  return decodeSellerPosSnapshotBytes(*bytes);
}

std::optional<QByteArray> readSellerPosSnapshotFileBytes(const QString& path) {
  QFile file(path);
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
  }
  return bytes;
}

std::optional<bool> sellerPosSnapshotFileHolds(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
  }
  if (file.size() != bytes.size()) return false;
  // Small enough to come from the heap's free memory every time, not fresh pages of the system.
  QByteArray piece(64 * 1024, Qt::Uninitialized);
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qint64 got = file.read(piece.data(), std::min<qint64>(piece.size(), bytes.size() - at));
    if (got < 0) {
      throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    }
    // A file that ends early (cut meanwhile) differs.
    if (got == 0 || std::memcmp(piece.constData(), bytes.constData() + at, static_cast<std::size_t>(got)) != 0) {
      return false;
    }
    at += static_cast<qsizetype>(got);
  }
  // Nothing more than the bytes: a file that grew meanwhile differs.
  char more = 0;
  return file.read(&more, 1) == 0;
}

void writeSellerPosSnapshotFile(const QString& path, const Json& map) {
  writeSellerPosSnapshotBytes(path, encodeLocalPosJson(map));
}

namespace {

bool isSellerPosNoRoomErrno(int error) {
#ifdef EDQUOT
  if (error == EDQUOT) return true;
#endif
  return error == ENOSPC;
}

// Whether the disk of `folder` has no room for `size` more bytes: it says it has too little left, or
// a trial write of that many bytes there (at most a mebibyte) is refused for want of room, as a
// disk that counts its room otherwise (a quota) refuses it.
bool sellerPosFolderIsFull(const QString& folder, qsizetype size) {
  const QStorageInfo storage(folder);
  if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size + 64 * 1024) return true;
  QTemporaryFile trial(QDir(folder).filePath(QStringLiteral(".room_XXXXXX")));
  if (!trial.open()) return false;
  const QByteArray bytes(std::clamp<qsizetype>(size, 1, 1024 * 1024), '\0');
  errno = 0;
  const bool written = trial.write(bytes) == bytes.size() && trial.flush();
  return !written && (isSellerPosNoRoomErrno(errno) || trial.error() == QFileDevice::ResourceError);
}

// Whether the failed write of `size` bytes into `folder` met a full disk: the system said so (the
// error it set is still there, and Qt's own word for it), or the folder's disk has no room left.
bool sellerPosDiskWasFull(int writeErrno, const QSaveFile& file, const QString& folder, qsizetype size) {
  if (isSellerPosNoRoomErrno(writeErrno)) return true;
  if (file.error() == QFileDevice::ResourceError) return true;
  return sellerPosFolderIsFull(folder, size);
}

}  // namespace

void throwIfSellerPosDiskFull(const QString& path, qsizetype size) {
  if (sellerPosFolderIsFull(QFileInfo(path).absolutePath(), size)) throw SellerPosDiskFullError(path);
}

void writeSellerPosSnapshotBytes(const QString& path, const QByteArray& text, bool syncFolderAfter) {
  const QString folder = QFileInfo(path).absolutePath();
  QDir().mkpath(folder);
  QSaveFile file(path);
  errno = 0;
  // Unbuffered: a write the disk refuses fails here, where it is seen; a buffered one would fail
  // only inside the commit, which then puts the cut file in place all the same.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size() || !file.commit()) {
    const int writeErrno = errno;
    if (sellerPosDiskWasFull(writeErrno, file, folder, text.size())) throw SellerPosDiskFullError(path);
    throw std::runtime_error("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
  // The rename that put the new file in place is an entry of the folder: on disk only with it.
  if (syncFolderAfter) syncFolder(QFile::encodeName(folder).toStdString());
}

namespace {

// "seller_pos_42" of ".../seller_pos_42.json".
QString sellerPosCopyStem(const QString& snapshotPath) {
  const QFileInfo info(snapshotPath);
  return info.fileName().endsWith(QLatin1String(".json")) ? info.fileName().chopped(5) : info.fileName();
}

const char* sellerPosCopyInfix(SellerPosCopyKind kind) {
  switch (kind) {
    case SellerPosCopyKind::lastGood: return ".last_good";
    case SellerPosCopyKind::kept: return ".kept_";
    case SellerPosCopyKind::held: return ".held_";
    case SellerPosCopyKind::damaged: return ".damaged_";
  }
  return ".kept_";
}

}  // namespace

QString sellerPosCopyPath(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs) {
  QString name = sellerPosCopyStem(snapshotPath) + QLatin1String(sellerPosCopyInfix(kind));
  if (kind != SellerPosCopyKind::lastGood) name += QString::number(atMs);
  return QFileInfo(snapshotPath).dir().filePath(name + QStringLiteral(".json"));
}

qint64 sellerPosCopyTime(const QString& snapshotPath, SellerPosCopyKind kind, const QString& copyPath) {
  const QString prefix = sellerPosCopyStem(snapshotPath) + QLatin1String(sellerPosCopyInfix(kind));
  const QString name = QFileInfo(copyPath).fileName();
  if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".json"))) return -1;
  bool ok = false;
  const qint64 at = name.mid(prefix.size()).chopped(5).toLongLong(&ok);
  return ok && at >= 0 ? at : -1;
}

std::vector<SellerPosCopyFile> sellerPosCopies(const QString& snapshotPath, SellerPosCopyKind kind) {
  const QFileInfo info(snapshotPath);
  const QString prefix = sellerPosCopyStem(snapshotPath) + QLatin1String(sellerPosCopyInfix(kind));
  std::vector<SellerPosCopyFile> copies;
  const QStringList names =
      info.dir().entryList({prefix + QStringLiteral("*.json")}, QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const qint64 at = sellerPosCopyTime(snapshotPath, kind, name);
    if (at >= 0) copies.push_back({info.dir().filePath(name), at});
  }
  std::sort(copies.begin(), copies.end(), [](const SellerPosCopyFile& a, const SellerPosCopyFile& b) {
    return a.atMs > b.atMs;
  });
  return copies;
}

SellerPosCopyFile freeSellerPosCopy(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs) {
  QString path = sellerPosCopyPath(snapshotPath, kind, atMs);
  while (QFile::exists(path)) path = sellerPosCopyPath(snapshotPath, kind, ++atMs);
  return {path, atMs};
}

void pruneSellerPosCopies(const QString& snapshotPath, SellerPosCopyKind kind, std::size_t keep) {
  const std::vector<SellerPosCopyFile> copies = sellerPosCopies(snapshotPath, kind);
  for (std::size_t i = keep; i < copies.size(); ++i) QFile::remove(copies[i].path);
}

QString addSellerPosCopy(const QString& snapshotPath, SellerPosCopyKind kind, qint64 atMs, const QByteArray& bytes,
                         std::size_t keep) {
  const QString path = freeSellerPosCopy(snapshotPath, kind, atMs).path;
  writeSellerPosSnapshotBytes(path, bytes);
  pruneSellerPosCopies(snapshotPath, kind, keep);
  return path;
}

QString sellerPosStagedPath(const QString& snapshotPath) {
  return QFileInfo(snapshotPath).dir().filePath(sellerPosCopyStem(snapshotPath) + QStringLiteral(".next.json"));
}

void moveSellerPosFile(const QString& from, const QString& to, bool syncFolderAfter) {
  QFile file(from);
  if (!file.rename(to)) {
    throw std::runtime_error("Cannot move " + from.toStdString() + " to " + to.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  if (syncFolderAfter) syncFolder(QFile::encodeName(QFileInfo(to).absolutePath()).toStdString());
}

void aliasSellerPosFile(const QString& existing, const QString& alias) {
  if (linkFile(QFile::encodeName(existing).toStdString(), QFile::encodeName(alias).toStdString())) {
    syncFolder(QFile::encodeName(QFileInfo(alias).absolutePath()).toStdString());
    return;
  }
  const std::optional<QByteArray> bytes = readSellerPosSnapshotFileBytes(existing);
  if (!bytes) throw std::runtime_error("Cannot hold " + existing.toStdString() + ": it is gone");
  writeSellerPosSnapshotBytes(alias, *bytes);
}

struct SellerPosFileLease::Queue {
  bool held = false;
  std::deque<std::coroutine_handle<>> waiting;
};

namespace {

std::shared_ptr<SellerPosFileLease::Queue> sellerPosFileQueue(const QString& path) {
  static QHash<QString, std::shared_ptr<SellerPosFileLease::Queue>> queues;
  std::shared_ptr<SellerPosFileLease::Queue>& queue = queues[QFileInfo(path).absoluteFilePath()];
  if (!queue) queue = std::make_shared<SellerPosFileLease::Queue>();
  return queue;
}

// Holds a plain pointer: the caller keeps the queue alive, and a temporary awaiter with an owning
// member is not destroyed reliably by every compiler's coroutine code.
struct SellerPosFileTurn {
  SellerPosFileLease::Queue* queue;
  bool await_ready() const noexcept { return !queue->held && queue->waiting.empty(); }
  void await_suspend(std::coroutine_handle<> waiter) { queue->waiting.push_back(waiter); }
  void await_resume() noexcept { queue->held = true; }
};

}  // namespace

SellerPosFileLease& SellerPosFileLease::operator=(SellerPosFileLease&& other) noexcept {
  if (this != &other) {
    release();
    m_queue = std::move(other.m_queue);
  }
  return *this;
}

void SellerPosFileLease::release() noexcept {
  const std::shared_ptr<Queue> queue = std::move(m_queue);
  if (!queue) return;
  if (queue->waiting.empty()) {
    queue->held = false;
    return;
  }
  // The file stays held while it passes to the next waiter, which takes it over on the next turn
  // of the event loop (so it never runs inside the code that let go, and no newcomer overtakes it).
  const std::coroutine_handle<> next = queue->waiting.front();
  queue->waiting.pop_front();
  QMetaObject::invokeMethod(QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<SellerPosFileLease> holdSellerPosFile(QString path) {
  std::shared_ptr<SellerPosFileLease::Queue> queue = sellerPosFileQueue(path);
  co_await SellerPosFileTurn{queue.get()};
  co_return SellerPosFileLease(queue);
}

}  // namespace kivo
