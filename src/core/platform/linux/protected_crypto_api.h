#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kivo {

// The OpenSSL calls of the protected store (AES-256-GCM and random bytes). libcrypto lives behind
// a module of its own beside app.so (data/kivo_protected_crypto), loaded on the first sealed or
// opened value, so it is not loaded at start.
struct ProtectedCryptoApi {
  decltype(&RAND_bytes) randBytes;
  decltype(&EVP_CIPHER_CTX_new) cipherContextNew;
  decltype(&EVP_CIPHER_CTX_free) cipherContextFree;
  decltype(&EVP_CIPHER_CTX_ctrl) cipherContextControl;
  decltype(&EVP_aes_256_gcm) aes256Gcm;
  decltype(&EVP_EncryptInit_ex) encryptInit;
  decltype(&EVP_EncryptUpdate) encryptUpdate;
  decltype(&EVP_EncryptFinal_ex) encryptFinal;
  decltype(&EVP_DecryptInit_ex) decryptInit;
  decltype(&EVP_DecryptUpdate) decryptUpdate;
  decltype(&EVP_DecryptFinal_ex) decryptFinal;
};

using KivoProtectedCryptoApiFn = const ProtectedCryptoApi* (*)();
inline constexpr char kKivoProtectedCryptoApiSymbol[] = "kivo_protected_crypto_api";

// The module's calls, loaded once from beside the executable; null when it cannot be loaded.
const ProtectedCryptoApi* protectedCryptoApi();

}  // namespace kivo
