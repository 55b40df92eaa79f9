/*
 * Carries out the picture, dialog and ticket steps around a voting pair as free functions, with
 * the state kept by the caller in a DecodedPictures or a TicketNote. Pictures pass through two
 * stages: prefetchLookPictures requests them as files for queued pairs, and decodeLookPictures
 * later loads those files as textures. Both stages swap the "default" folder for the same voting
 * folder, so a change to one path must be made to the other.
 */
#include "Layouts/Events/VotingSteps.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Events/VotingRound.h"
#include "Layouts/Hud/TicketCapBanner.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <vector>

namespace velloquin {

namespace {

constexpr int kPrefetchPriority = 9999;
/// The cache folder of the looks' pictures that voting shows, in place of the address's "default".
constexpr const char* kLookPictureFolder = "voting";
/// Display flags of a look's picture while it is cleared for the next pair.
constexpr std::uint32_t kClearedPictureFlags = 10;

// Keeps what follows the last slash: "a/b/look.png" gives "look.png", and a text without a slash
// comes back whole.
std::string fileNameOf(const std::string& url)
{
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

} // namespace

void prefetchLookPictures(const VotingRound& round, const NetworkCallbackThread* owner)
{
    // Starting at 1 leaves out the pair at the front. With an empty queue the loop does not run,
    // as 1 is not below 0.
    for (std::size_t index = 1; index < round.queue.size(); ++index) {
        for (const std::int64_t id : {round.queue[index].left, round.queue[index].right}) {
            // A look whose model is not cached has no picture address to read, so it is passed
            // over.
            if (!readModel<UserOutfitDataObject>(id))
                continue;
            std::string url = readField(id, &UserOutfitDataObject::avatarUrl);
            std::string prefix;
            std::string path;
            NetworkManager::splitAvatarURL(url, prefix, path);
            // Only the path gets the voting folder; the request still receives the unchanged
            // address as its last argument.
            NetworkManager::replaceDefaultURLFolder(path, "default", kLookPictureFolder);
            NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(path, {}, owner, kPrefetchPriority,
                                                                               NetworkManager::kNoVersion, 0, url);
        }
    }
}

// Defined here and only declared in the header, so a board can hold it through a shared_ptr
// without knowing the texture types. Each Ref keeps its texture alive until the list goes.
struct DecodedPictures {
    std::vector<engine::Ref<engine::Texture>> textures;
};

// Returns at once, with a list that fills as the loads finish; it may hold two textures, one or
// none. An id below 0, as in a default OutfitPair, gives null.
std::shared_ptr<DecodedPictures> decodeLookPictures(const OutfitPair& pair)
{
    if (pair.left < 0 || pair.right < 0)
        return nullptr;
    auto decoded = std::make_shared<DecodedPictures>();
    for (const std::int64_t id : {pair.left, pair.right}) {
        const std::string url = readField(id, &UserOutfitDataObject::avatarUrl);
        if (url.empty())
            continue;
        const std::string path = DynamicButton::renderedLookPathOnDisk(url, kLookPictureFolder, "default");
        // Without the file on disk there is nothing to decode yet, and the other look of the pair
        // still gets its turn.
        if (path.empty() || !simple_file_io::FileExists(path))
            continue;
        // The list is shared with the decoding, so that a board that goes first leaves nothing dangling.
        engine::textureCache().addImageAsync(path, [decoded](engine::Texture* texture) {
            // A load that failed brings a null texture, which is not kept.
            if (texture)
                decoded->textures.emplace_back(texture);
        });
    }
    return decoded;
}

// A null picture is accepted and ignored, here and in revealLookPicture, so callers need not test
// for one.
void clearLookPicture(DynamicButton* picture, bool keepContent)
{
    if (!picture)
        return;
    picture->displayFlags = kClearedPictureFlags;
    picture->clear(keepContent);
}

void revealLookPicture(DynamicButton* picture)
{
    if (!picture)
        return;
    picture->revealOnNextFrame();
}

// The version becomes part of the name, so that the pixel tells apart two versions of the same
// picture.
std::string lookPictureName(const DynamicButton* button)
{
    return button ? addURLVersionToFilename(fileNameOf(button->getImageURL()), button->getVersion()) : "NONE";
}

void showVotingRetryDialog(const std::string& source, const std::string& eventType, const std::string& name,
                           TapHandler tryAgain, TapHandler exit)
{
    Pixlog::logAction("Event",
                      {{"action_item", "vote_retry"}, {"event_type", eventType}, {"source", source}, {"name", name}});
    // The title and body start from built-in texts, because this dialog may be needed before the
    // game data has loaded. The localized ones replace them once GameDataObject is cached.
    Confirmation retry;
    retry.title = localizedBuiltin("Connectivity Issues");
    retry.body = localizedBuiltin("There were issues connecting to our servers");
    if (readModel<GameDataObject>()) {
        retry.title = localized("network_latency_error_title");
        retry.body = localized("network_latency_error_body");
    }
    retry.yesLabel = localized("try_again");
    retry.yesHandler = std::move(tryAgain);
    retry.noLabel = localized("exit");
    retry.noHandler = std::move(exit);
    showConfirmation(std::move(retry), {.removePrevious = true, .hidePrevious = false, .animate = false});
}

// Can be called repeatedly: the first call that finds the tickets at their cap fixes the numbers,
// and later calls change nothing.
void noteTicketsIfCapped(TicketNote& note)
{
    if (note.capped)
        return;
    note.capped = hud().ticketsMaxed();
    if (!note.capped)
        return;
    // Without the user's model the note still counts as capped, with both numbers left at 0.
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        note.tickets = user->tickets;
        note.cap = user->ticketCap;
    }
}

// Hands over to the overload that takes two numbers. It does not look at note.capped, so that test
// belongs to the caller.
void showTicketCapBanner(const TicketNote& note)
{
    showTicketCapBanner(note.tickets, note.cap);
}

} // namespace velloquin
