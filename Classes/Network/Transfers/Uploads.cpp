// NetworkManager's posts, and the sharing of a look that follows its upload.

#include "Data/Json/GameJSONDocument.h"
#include "Network/Channel/Signatures.h"
#include "Network/GameConstants.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Pictures.h"

namespace velloquin {
namespace {

// enqueue() puts a higher number ahead of lower ones, so a Pinterest upload overtakes a waiting
// Facebook one, while equal ones keep their order.
constexpr int kPinterestPriority = 786;
constexpr int kFacebookPriority = 666;

} // namespace

engine::HttpRequestPtr NetworkManager::createPostRequestWithHandler(const std::string& url, std::string body,
                                                                    TransferCallback callback,
                                                                    const NetworkCallbackThread* owner, int priority)
{
    return post(url, std::move(body), Purpose::Post, priority, owner, std::move(callback));
}

engine::HttpRequestPtr NetworkManager::post(const std::string& url, std::string body, Purpose purpose, int priority,
                                            const NetworkCallbackThread* owner, TransferCallback callback)
{
    // The empty set of file names means that the reply is not written to disk. enqueue() only
    // places the post in the queue; update() sends it.
    const engine::HttpRequestPtr request = enqueue(
        {.method = engine::HttpRequest::Method::Post, .url = url, .headers = {"Expect:"}, .body = std::move(body)},
        purpose, priority, {});
    callbacks_.add(request, owner, std::move(callback), TransferCallbacks::Thread::Worker);
    return request;
}

// No request is handed back, so a caller can cancel only through the owner, with
// cancelCallBacks().
void NetworkManager::createPinterestRequest(std::int64_t outfitId, const engine::Image* image,
                                            const NetworkCallbackThread* owner, TransferCallback callback)
{
    uploadOutfit(Purpose::PinterestShare, outfitId, image, owner, std::move(callback));
}

void NetworkManager::createFacebookRequest(std::int64_t outfitId, const engine::Image* image,
                                           const NetworkCallbackThread* owner, TransferCallback callback)
{
    uploadOutfit(Purpose::FacebookShare, outfitId, image, owner, std::move(callback));
}

// The purpose travels with the transfer: when the reply arrives, requestCompleted() passes both to
// shareOutfit(), and only then are the callbacks delivered.
void NetworkManager::uploadOutfit(Purpose purpose, std::int64_t outfitId, const engine::Image* image,
                                  const NetworkCallbackThread* owner, TransferCallback callback)
{
    const bool pinterest = purpose == Purpose::PinterestShare;
    // Both services post the same kind of body to the same script; only the purpose and the
    // priority differ.
    const engine::HttpRequestPtr request =
        post(GameConstants::getInstance()->apiBase() + "/upload_outfit.php", getUrlForPinterestImage(image, outfitId),
             purpose, pinterest ? kPinterestPriority : kFacebookPriority, owner, std::move(callback));

    constexpr bool kOmitUserId = true;
    Pixlog::logAction("Event",
                      {{"user_outfit_id", outfitId},
                       {"image_size", request->body.size()},
                       {"action_item", pinterest ? "PinterestImageUpload" : "FacebookImageUpload"}},
                      Pixlog::Endpoint::Standard, kOmitUserId);
}

// Builds the form body for both kinds of share. User 7 and outfit 42 give
// "user_id=7&user_outfit_id=42&img_sig=", then the signature, "&img=" and the picture.
std::string NetworkManager::getUrlForPinterestImage(const engine::Image* image, std::int64_t outfitId)
{
    const std::string userId = std::to_string(NetworkHost::current().session().userId);
    // Encoded once and kept, because the signature must be made from the very text that is sent.
    const std::string picture = getBase64EncodedStringFromImage(image);
    return "user_id=" + userId + "&user_outfit_id=" + std::to_string(outfitId) +
           "&img_sig=" + outfitSignature(userId, picture) + "&img=" + picture;
}

// Plain posts never get here, so whatever is not a Facebook share is a Pinterest one.
void NetworkManager::shareOutfit(Purpose purpose, const std::string& reply)
{
    const GameJSONValue data = parseJson(reply)["Data"];
    // A reply without a picture address ends the sharing quietly; the upload's callback still
    // hears that the transfer succeeded.
    if (!data.HasMember("image_url"))
        return;

    const GameConstants& servers = *GameConstants::getInstance();
    // The reply names the picture by a path below the content server: "looks/9.jpg" becomes
    // contentBase() + "/looks/9.jpg".
    const std::string imageUrl = servers.contentBase() + '/' + data["image_url"].GetString();
    if (purpose == Purpose::FacebookShare) {
        // An empty callback replaces the current one before the share starts.
        setRequestSentCallback({});
        shareWithFB(imageUrl);
        return;
    }
    // Unlike the picture, the look's page lies below the API server. A message in the reply takes
    // precedence over the localized text.
    postToPinterest(imageUrl, servers.apiBase() + '/' + data["outfit_url"].GetString(),
                    data.HasMember("message") ? data["message"].GetString()
                                              : localized("localization_look_styled_in_tivro_fashion"));
}

} // namespace velloquin
