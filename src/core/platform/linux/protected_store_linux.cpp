// Linux protection: AES-256-GCM (OpenSSL) under a per-user key kept in the desktop keyring
// (Secret Service through QtKeychain) or, where no keyring answers in time, in a key file that only
// the user can read.

#include "core/platform/protected_store.h"

#include "core/platform/app_paths.h"
#include "core/platform/linux/protected_crypto_api.h"
#include "core/utils/time_source.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>


#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <coroutine>
#include <utility>
#include <vector>

namespace kivo {

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeyIdSize = 8;
// Sealed layout: magic | key id | nonce | cipher text | tag. Magic and key id are authenticated.
constexpr char kMagic[] = "KVA1";
constexpr int kMagicSize = 4;
constexpr int kHeaderSize = kMagicSize + kKeyIdSize + kNonceSize;

const QString kKeyringService = QStringLiteral("Brevant Kivo");
const QString kKeyringEntry = QStringLiteral("protected-store-key");

// ---- waiting with a bound ------------------------------------------------------------------

// A one-shot event a coroutine can wait for. The waiter is resumed from the event loop, never from
// inside whatever fired the event (a timer callback, a keyring signal).
struct OneShot {
  bool fired = false;
  std::coroutine_handle<> waiting;

  void fire() {
    if (fired) return;
    fired = true;
    if (!waiting) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle = std::exchange(waiting, {})] { handle.resume(); },
        Qt::QueuedConnection);
  }
};

// Holds a plain pointer: the waiting frame keeps the event alive, and g++ 12 may destroy a
// co_await operand twice, which must not touch a reference count.
struct OneShotAwaiter {
  OneShot* event;
  bool await_ready() const noexcept { return event->fired; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { event->waiting = handle; }
  void await_resume() const noexcept {}
};

template <typename T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result,
                          std::shared_ptr<OneShot> done) {
  try {
    *result = co_await std::move(task);
  } catch (...) {
    // A keyring that throws counts as one that did not answer.
  }
  done->fire();
}

// The task's result, or none when it has not finished within `bound`. A late answer is dropped.
template <typename T>
QCoro::Task<std::optional<T>> awaitBounded(QCoro::Task<T> task, std::chrono::milliseconds bound,
                                           TimeSource& time) {
  auto result = std::make_shared<std::optional<T>>();
  auto done = std::make_shared<OneShot>();
  auto timer = time.createTimer(false, [weak = std::weak_ptr<OneShot>(done)] {
    if (auto event = weak.lock()) event->fire();
  });
  timer->start(bound);
  runInto<T>(std::move(task), result, done);  // detached: it finishes on its own even after a time-out
  co_await OneShotAwaiter{done.get()};
  timer->stop();
  co_return std::move(*result);
}

// ---- the system keyring --------------------------------------------------------------------

class QtKeychainKeyring final : public SecretKeyring {
public:
  QCoro::Task<ReadResult> readSecret() override {
    // Without a session bus no Secret Service can answer; do not wait for one.
    if (!QDBusConnection::sessionBus().isConnected()) co_return ReadResult{ReadStatus::Unavailable, {}};
    auto* job = new QKeychain::ReadPasswordJob(kKeyringService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kKeyringEntry);
    job->start();
    // Awaited as a named object: g++ 12 destroys a temporary co_await operand twice.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    co_await finished;
    switch (job->error()) {
      case QKeychain::NoError:
        co_return ReadResult{ReadStatus::Found, job->textData().toLatin1()};
      case QKeychain::EntryNotFound:
        co_return ReadResult{ReadStatus::NotFound, {}};
      default:
        co_return ReadResult{ReadStatus::Unavailable, {}};
    }
  }

  QCoro::Task<bool> writeSecret(QByteArray secret) override {
    if (!QDBusConnection::sessionBus().isConnected()) co_return false;
    auto* job = new QKeychain::WritePasswordJob(kKeyringService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kKeyringEntry);
    job->setTextData(QString::fromLatin1(secret));
    job->start();
    // Awaited as a named object: g++ 12 destroys a temporary co_await operand twice.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    co_await finished;
    co_return job->error() == QKeychain::NoError;
  }
};

// ---- keys ----------------------------------------------------------------------------------

struct Key {
  QByteArray bytes;
  QByteArray id;
};

QByteArray keyIdOf(const QByteArray& key) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView("kivo-protected-store-key-id"));
  hash.addData(key);
  return hash.result().left(kKeyIdSize);
}

// Keys are kept as base64 text, in the keyring and in the key file alike.
std::optional<Key> keyFromText(const QByteArray& text) {
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != kKeySize) return std::nullopt;
  return Key{decoded.decoded, keyIdOf(decoded.decoded)};
}

std::optional<Key> randomKey() {
  const ProtectedCryptoApi* crypto = protectedCryptoApi();
  if (!crypto) return std::nullopt;
  QByteArray bytes(kKeySize, Qt::Uninitialized);
  if (crypto->randBytes(reinterpret_cast<unsigned char*>(bytes.data()), kKeySize) != 1) return std::nullopt;
  return Key{bytes, keyIdOf(bytes)};
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

enum class KeyFileState { Missing, Valid, Damaged };

struct KeyFileRead {
  KeyFileState state = KeyFileState::Missing;
  std::optional<Key> key;
};

KeyFileRead readKeyFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  // A key file that others can read is narrowed to its owner before it is used.
  if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0) {
    file.setPermissions(kOwnerOnly);
  }
  if (!file.open(QIODevice::ReadOnly)) return {KeyFileState::Damaged, std::nullopt};
  auto key = keyFromText(file.read(4096));
  if (!key) return {KeyFileState::Damaged, std::nullopt};
  return {KeyFileState::Valid, std::move(key)};
}

bool writeKeyFile(const QString& path, const Key& key) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Narrowed before the key is written, so the key never lies in a file others could read.
  if (!file.setPermissions(kOwnerOnly)) {
    file.cancelWriting();
    return false;
  }
  const QByteArray text = key.bytes.toBase64() + '\n';
  if (file.write(text) != text.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// ---- AES-256-GCM ---------------------------------------------------------------------------

struct CipherContext {
  explicit CipherContext(const ProtectedCryptoApi& api) : crypto(&api), ctx(api.cipherContextNew()) {}
  ~CipherContext() { crypto->cipherContextFree(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  const ProtectedCryptoApi* crypto;
  EVP_CIPHER_CTX* ctx;
};

unsigned char* bytesOf(QByteArray& array) { return reinterpret_cast<unsigned char*>(array.data()); }
const unsigned char* bytesOf(const QByteArray& array) {
  return reinterpret_cast<const unsigned char*>(array.constData());
}

std::optional<QByteArray> seal(const Key& key, const QByteArray& plain) {
  const ProtectedCryptoApi* crypto = protectedCryptoApi();
  if (!crypto) return std::nullopt;
  QByteArray nonce(kNonceSize, Qt::Uninitialized);
  if (crypto->randBytes(bytesOf(nonce), kNonceSize) != 1) return std::nullopt;
  const QByteArray header = QByteArray(kMagic, kMagicSize) + key.id + nonce;

  CipherContext c(*crypto);
  if (!c.ctx) return std::nullopt;
  int length = 0;
  QByteArray cipherText(plain.size() + kTagSize, Qt::Uninitialized);
  if (crypto->encryptInit(c.ctx, crypto->aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
      crypto->cipherContextControl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      crypto->encryptInit(c.ctx, nullptr, nullptr, bytesOf(key.bytes), bytesOf(nonce)) != 1 ||
      crypto->encryptUpdate(c.ctx, nullptr, &length, bytesOf(header), static_cast<int>(header.size())) != 1) {
    return std::nullopt;
  }
  int written = 0;
  if (!plain.isEmpty() &&
      crypto->encryptUpdate(c.ctx, bytesOf(cipherText), &written, bytesOf(plain), static_cast<int>(plain.size())) != 1) {
    return std::nullopt;
  }
  int finalLength = 0;
  if (crypto->encryptFinal(c.ctx, bytesOf(cipherText) + written, &finalLength) != 1) return std::nullopt;
  written += finalLength;
  if (crypto->cipherContextControl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, bytesOf(cipherText) + written) != 1) {
    return std::nullopt;
  }
  cipherText.resize(written + kTagSize);
  return header + cipherText;
}

std::optional<QByteArray> open(const Key& key, const QByteArray& sealed) {
  if (sealed.size() < kHeaderSize + kTagSize) return std::nullopt;
  const QByteArray header = sealed.left(kHeaderSize);
  const QByteArray nonce = sealed.mid(kMagicSize + kKeyIdSize, kNonceSize);
  const QByteArray cipherText = sealed.mid(kHeaderSize, sealed.size() - kHeaderSize - kTagSize);
  QByteArray tag = sealed.right(kTagSize);
  const ProtectedCryptoApi* crypto = protectedCryptoApi();
  if (!crypto) return std::nullopt;

  CipherContext c(*crypto);
  if (!c.ctx) return std::nullopt;
  int length = 0;
  if (crypto->decryptInit(c.ctx, crypto->aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
      crypto->cipherContextControl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      crypto->decryptInit(c.ctx, nullptr, nullptr, bytesOf(key.bytes), bytesOf(nonce)) != 1 ||
      crypto->decryptUpdate(c.ctx, nullptr, &length, bytesOf(header), static_cast<int>(header.size())) != 1) {
    return std::nullopt;
  }
  QByteArray plain(cipherText.size(), Qt::Uninitialized);
  int written = 0;
  if (!cipherText.isEmpty() &&
      crypto->decryptUpdate(c.ctx, bytesOf(plain), &written, bytesOf(cipherText),
                        static_cast<int>(cipherText.size())) != 1) {
    return std::nullopt;
  }
  if (crypto->cipherContextControl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, bytesOf(tag)) != 1) return std::nullopt;
  int finalLength = 0;
  if (crypto->decryptFinal(c.ctx, bytesOf(plain) + written, &finalLength) != 1) return std::nullopt;
  plain.resize(written + finalLength);
  return plain;
}

}  // namespace

// ---- the store -----------------------------------------------------------------------------

struct ProtectedStore::Impl {
  std::shared_ptr<SecretKeyring> keyring;
  QString keyFilePath;
  std::chrono::milliseconds keyringTimeout;
  // Null: the system's time source, looked up at each use, since the store lives as long as the
  // process and the system source can be replaced meanwhile (tests replace it for a while).
  TimeSource* time = nullptr;
  TimeSource& clock() const { return time ? *time : TimeSource::system(); }

  // The key new data is sealed with, and every key data may have been sealed with.
  std::optional<Key> sealingKey;
  std::vector<Key> knownKeys;
  bool prepared = false;
  bool preparing = false;
  std::vector<std::shared_ptr<OneShot>> waiters;

  void remember(const Key& key) {
    for (const Key& known : knownKeys) {
      if (known.id == key.id) return;
    }
    knownKeys.push_back(key);
  }

  // Finds the key, creating it only when none exists anywhere.
  //  - The key file, when present, is used for sealing: it is what every later run can read
  //    whether or not the keyring answers then.
  //  - A keyring key that differs from the file's is never overwritten; data sealed under either
  //    stays readable (each sealed value names its key).
  //  - A new key goes to the keyring; only when the keyring cannot take it does it go to the file.
  static QCoro::Task<void> resolve(std::shared_ptr<Impl> self) {
    const KeyFileRead file = readKeyFile(self->keyFilePath);
    if (file.key) self->remember(*file.key);

    const auto answer = co_await awaitBounded(self->keyring->readSecret(), self->keyringTimeout, self->clock());
    const auto status = answer ? answer->status : SecretKeyring::ReadStatus::Unavailable;
    std::optional<Key> keyringKey;
    if (status == SecretKeyring::ReadStatus::Found) {
      keyringKey = keyFromText(answer->secret);
      if (keyringKey) self->remember(*keyringKey);
      else qWarning("kivo: the keyring holds an unreadable protection key; it is left as it is");
    }

    if (file.key) {
      if (keyringKey && keyringKey->id != file.key->id) {
        qWarning("kivo: the keyring and the key file hold different protection keys; both are kept");
      }
      self->sealingKey = file.key;
      co_return;
    }
    if (keyringKey) {
      self->sealingKey = keyringKey;
      co_return;
    }

    auto fresh = randomKey();
    if (!fresh) co_return;
    // Only an empty keyring is given a new key: a damaged entry is never replaced silently.
    if (status == SecretKeyring::ReadStatus::NotFound) {
      QByteArray text = fresh->bytes.toBase64();
      const auto stored = co_await awaitBounded(self->keyring->writeSecret(text), self->keyringTimeout, self->clock());
      if (stored && *stored) {
        self->remember(*fresh);
        self->sealingKey = fresh;
        co_return;
      }
    }
    if (file.state == KeyFileState::Damaged) {
      qWarning("kivo: the protection key file is damaged; a new key replaces it");
    }
    if (writeKeyFile(self->keyFilePath, *fresh)) {
      self->remember(*fresh);
      self->sealingKey = fresh;
    }
  }

  static QCoro::Task<void> prepare(std::shared_ptr<Impl> self) {
    if (self->prepared) co_return;
    if (self->preparing) {
      auto waiter = std::make_shared<OneShot>();
      self->waiters.push_back(waiter);
      co_await OneShotAwaiter{waiter.get()};
      co_return;
    }
    self->preparing = true;
    try {
      co_await resolve(self);
    } catch (const std::exception& error) {
      // Waiters and the blocking path must always be released; the missing key is reported on use.
      qWarning("kivo: the protection key could not be prepared: %s", error.what());
    }
    self->preparing = false;
    // Without a key the next use tries again (the key file may become writable).
    self->prepared = self->sealingKey.has_value();
    for (auto& waiter : std::exchange(self->waiters, {})) waiter->fire();
  }

  void prepareNow(const std::shared_ptr<Impl>& self) {
    if (!prepared) QCoro::waitFor(prepare(self));
  }
};

ProtectedStore::ProtectedStore(ProtectedStoreOptions options) : m_impl(std::make_shared<Impl>()) {
  m_impl->keyring = options.keyring ? std::move(options.keyring) : std::make_shared<QtKeychainKeyring>();
  m_impl->keyFilePath = options.keyFilePath.isEmpty()
                            ? QDir(AppPaths::applicationSupportDir()).filePath(QStringLiteral("protected_store.key"))
                            : options.keyFilePath;
  m_impl->keyringTimeout = options.keyringTimeout;
  m_impl->time = options.timeSource;
}

ProtectedStore::~ProtectedStore() = default;

QCoro::Task<void> ProtectedStore::prepare() { return Impl::prepare(m_impl); }

bool ProtectedStore::isPrepared() const { return m_impl->prepared; }

QByteArray ProtectedStore::protect(const QByteArray& plain) {
  m_impl->prepareNow(m_impl);
  if (!m_impl->sealingKey) throw ProtectedStoreError("no protection key is available");
  auto sealed = seal(*m_impl->sealingKey, plain);
  if (!sealed) throw ProtectedStoreError("the data could not be encrypted");
  return *sealed;
}

std::optional<QByteArray> ProtectedStore::unprotect(const QByteArray& sealed) {
  m_impl->prepareNow(m_impl);
  if (m_impl->knownKeys.empty()) throw ProtectedStoreError("no protection key is available");
  if (sealed.size() < kHeaderSize + kTagSize || !sealed.startsWith(QByteArray(kMagic, kMagicSize))) {
    return std::nullopt;
  }
  const QByteArray id = sealed.mid(kMagicSize, kKeyIdSize);
  for (const Key& key : m_impl->knownKeys) {
    if (key.id == id) return open(key, sealed);
  }
  return std::nullopt;
}

}  // namespace kivo
