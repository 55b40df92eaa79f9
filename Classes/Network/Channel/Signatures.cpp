/*
 * Builds each signature as one MD5 digest over several pieces, with secrets and salt taken from
 * the settings. The order of the pieces is part of the agreement with the server: swapping two of
 * them gives another digest.
 */
#include "Network/Channel/Signatures.h"

#include "Platform/Settings.h"
#include "Utilities/Base64.h"
#include "Utilities/MD5.h"

#include <algorithm>

namespace velloquin {
namespace {

std::string windowText(std::int64_t serverTime)
{
    // Rounds down to the start of the window: with a window of 300, every time from 900 to 1199
    // gives "900". The lower limit of 1 prevents a division by zero.
    const std::int64_t window = serverTime / std::max(Settings::get().signingWindow, 1);
    return std::to_string(window * window);
}

std::string digestOf(std::initializer_list<std::string_view> pieces)
{
    MD5 digest;
    for (const std::string_view piece : pieces)
        digest.update(piece);
    return digest.finalize().hexdigest();
}

/// The few characters of a picture that its signature covers; none when it is too short to have them.
std::string_view signedSlice(std::string_view image)
{
    constexpr std::size_t kStart = 1024;
    constexpr std::size_t kLength = 10;
    // `substr` throws when the start lies beyond the end, hence the limit. A picture of 1030 bytes
    // yields 6 characters.
    return image.substr(std::min(kStart, image.size()), kLength);
}

} // namespace

std::string getPrestigeStatus()
{
    return Settings::get().clientSecret;
}

std::string signedData(const std::string& requestText, const std::string& userToken, std::int64_t serverTime)
{
    const std::string encoded = base64_encode(requestText);
    // The digest covers the base64 form, not the raw text, and follows it without a separator; its
    // fixed length marks where it begins.
    return "data=" + encoded + digestOf({encoded, getPrestigeStatus(), userToken, windowText(serverTime)});
}

std::string replySignature(std::string_view content, const std::string& userToken)
{
    // The token goes in backwards here, unlike in `signedData`.
    return digestOf({getPrestigeStatus(), std::string(userToken.rbegin(), userToken.rend()), content});
}

std::string pictureSignature(const std::string& ownerId, std::string_view image)
{
    return digestOf({ownerId, signedSlice(image), Settings::get().uploadSalt});
}

std::string outfitSignature(const std::string& userId, std::string_view image)
{
    // The slice comes before the id, the reverse of `pictureSignature`, so the two are not
    // interchangeable.
    return digestOf({signedSlice(image), userId, Settings::get().uploadSalt});
}

} // namespace velloquin
