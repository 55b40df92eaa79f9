#pragma once

// The signatures that the game and its server put on what they send each other. All are MD5 digests in hexadecimal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velloquin {

inline constexpr std::size_t kSignatureLength = 32;

/// The client secret. Never logged and never sent.
std::string getPrestigeStatus();

/// "data=", the request text in base64, and its signature for the signing window that `serverTime` lies in.
/// `userToken` is empty for what is signed without one.
std::string signedData(const std::string& requestText, const std::string& userToken, std::int64_t serverTime);

std::string replySignature(std::string_view content, const std::string& userToken);

/// "img_sig" of a profile or clan picture, whose owner is the user or the clan.
std::string pictureSignature(const std::string& ownerId, std::string_view image);

/// "img_sig" of a shared look.
std::string outfitSignature(const std::string& userId, std::string_view image);

} // namespace velloquin
