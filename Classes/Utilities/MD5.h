#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace velloquin {

/// The MD5 digest of bytes that are fed in pieces.
class MD5 {
public:
    MD5();

    /// Adds bytes to the digest. Does nothing after finalize().
    void update(const void* data, std::size_t length);
    void update(std::string_view text) { update(text.data(), text.size()); }

    MD5& finalize();

    /// 32 lowercase hexadecimal characters; empty before finalize().
    std::string hexdigest() const { return hex_; }

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
    std::string hex_;
};

/// The MD5 digest of a text, as 32 lowercase hexadecimal characters.
std::string md5(std::string_view text);

} // namespace velloquin
