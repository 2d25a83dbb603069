// The protected store's cipher module: libcrypto's calls, handed to the application on first use.
#include "core/platform/linux/protected_crypto_api.h"

#include <QtGlobal>

namespace {

const kivo::ProtectedCryptoApi kProtectedCryptoApi{
    &RAND_bytes,         &EVP_CIPHER_CTX_new, &EVP_CIPHER_CTX_free, &EVP_CIPHER_CTX_ctrl,
    &EVP_aes_256_gcm,    &EVP_EncryptInit_ex, &EVP_EncryptUpdate,   &EVP_EncryptFinal_ex,
    &EVP_DecryptInit_ex, &EVP_DecryptUpdate,  &EVP_DecryptFinal_ex,
};

}  // namespace

extern "C" Q_DECL_EXPORT const kivo::ProtectedCryptoApi* kivo_protected_crypto_api() { return &kProtectedCryptoApi; }
