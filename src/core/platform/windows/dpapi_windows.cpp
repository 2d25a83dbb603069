/*
 * Wraps the system's data protection calls in byte vectors. Both directions pass the same extra
 * entropy and forbid any prompt, and the buffer the system allocates is copied, wiped and freed in
 * one place.
 */
#include "core/platform/windows/dpapi.h"

#include <windows.h>
#include <dpapi.h>

#include <cstring>
#include <limits>

namespace kivo::dpapi {

namespace {

// Ties the blobs to this application as well as to the account.
constexpr char kEntropy[] = "Brevant Kivo protected store";

// The terminating zero is not counted. Blobs open only with the entropy they were made with, so
// changing the text makes stored ones unreadable.
DATA_BLOB entropyBlob() {
  DATA_BLOB blob{};
  blob.cbData = static_cast<DWORD>(sizeof(kEntropy) - 1);
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy));
  return blob;
}

// Call this once, and only after a successful call: it frees the system's buffer. The wipe comes
// before the release, as the buffer may hold plain secrets.
std::optional<std::vector<uint8_t>> takeOutput(DATA_BLOB& out) {
  std::vector<uint8_t> bytes(out.cbData);
  if (out.cbData > 0) std::memcpy(bytes.data(), out.pbData, out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> protect(const std::vector<uint8_t>& plain) {
  // The system takes 32-bit lengths; a larger size would be cut short by the cast.
  if (plain.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
  // An empty value still points at a buffer: the system refuses a null one.
  static BYTE none = 0;
  DATA_BLOB in{};
  in.cbData = static_cast<DWORD>(plain.size());
  in.pbData = plain.empty() ? &none : const_cast<BYTE*>(plain.data());
  DATA_BLOB entropy = entropyBlob();
  DATA_BLOB out{};
  if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return std::nullopt;
  }
  return takeOutput(out);
}

std::optional<std::vector<uint8_t>> unprotect(const std::vector<uint8_t>& blob) {
  // Unlike in protect(), empty input is refused: even an empty value has a blob with content.
  if (blob.empty() || blob.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
  DATA_BLOB in{};
  in.cbData = static_cast<DWORD>(blob.size());
  in.pbData = const_cast<BYTE*>(blob.data());
  DATA_BLOB entropy = entropyBlob();
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return std::nullopt;
  }
  return takeOutput(out);
}

}  // namespace kivo::dpapi
