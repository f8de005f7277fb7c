#pragma once

#include <openssl/evp.h>

#include <memory>

namespace Zentrova {
namespace utils {

// An OpenSSL cipher context that is freed on every way out of a function.
struct EvpCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using EvpCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, EvpCipherCtxFree>;

} // namespace utils
} // namespace Zentrova
