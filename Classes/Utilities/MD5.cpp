/*
 * Wraps a libcrypto digest context whose presence is also the state: while it exists bytes are
 * taken in, and finalize() spends it and leaves the hexadecimal text.
 */
#include "Utilities/MD5.h"

#include <openssl/evp.h>

#include <span>
#include <stdexcept>

namespace velloquin {

MD5::MD5() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
{
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("libcrypto offers no MD5");
}

void MD5::update(const void* data, std::size_t length)
{
    if (context_)
        EVP_DigestUpdate(context_.get(), data, length);
}

MD5& MD5::finalize()
{
    // A second call finds no context and keeps the text, rather than appending the digits again.
    if (!context_)
        return *this;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(context_.get(), digest, &length);
    context_.reset();

    constexpr std::string_view kDigits = "0123456789abcdef";
    for (const unsigned char byte : std::span(digest, length)) {
        // The high half comes first: byte 0xA7 gives "a7".
        hex_ += kDigits[byte >> 4];
        hex_ += kDigits[byte & 0xf];
    }
    return *this;
}

std::string md5(std::string_view text)
{
    MD5 digest;
    digest.update(text);
    return digest.finalize().hexdigest();
}

} // namespace velloquin
