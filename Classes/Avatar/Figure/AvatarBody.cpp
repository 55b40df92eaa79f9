// How the avatar comes by its body: a packaged classic one, or a modern one that is downloaded for a person.

#include "Avatar/Avatar.h"
#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/DressingRoom.h"
#include "Avatar/Figure/GroupPainter.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/ManifestManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Engine/Http/HttpResponse.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Network/GameConstants.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/SimpleFileIO.h"

#include <set>

namespace velloquin {
namespace {

constexpr int kFallbackAvatarId = 1;
constexpr int kBodyPriority = 9999;
constexpr int kWheelOrderAndTag = 100;

/// A picture of the body has the size of the whole figure, of which an arm covers little.
void measureBodyPicture(engine::Texture* picture)
{
    if (picture)
        picture->measureContent();
}

/// What the avatar catalogue says of one modern body; empty for an id that it does not know.
struct BodyPictures {
    std::string bodyType;
    std::string skinTone;
    int version = 0;
    // Names such as "torso" and "left". A name missing here is neither requested by downloadPerson
    // nor given by load.
    std::set<std::string> parts;

    explicit BodyPictures(int avatarId)
    {
        // For an unknown id everything stays empty, so nothing is requested and load gives null
        // for each part.
        const auto catalogue = readAvatars();
        if (!catalogue->isValidIndex(avatarId))
            return;
        bodyType = catalogue->getBodyType(avatarId);
        skinTone = catalogue->getSkinTone(avatarId);
        version = catalogue->getVersion(avatarId);
        for (const auto& [name, file] : catalogue->getBodyInfo(avatarId))
            parts.insert(name);
        // Has to come after body type and skin tone are set, because path contains both along with
        // the part's name.
        std::erase_if(parts,
                      [this](const std::string& part) { return !simple_file_io::isSafeRelativePath(path(part)); });
    }

    std::string path(const std::string& part) const
    {
        // For body type "a", skin tone "b" and part "left" this is "avatar/a/left/b/left" and the
        // screen suffix, while url gives "avatar/a/b/left" below the content base. The two orders
        // differ, so one cannot stand in for the other.
        return "avatar/" + bodyType + "/" + part + "/" + skinTone + "/" + part + GarmentManager::getScreenSuffix();
    }

    std::string url(const std::string& part) const
    {
        return GameConstants::getInstance()->contentBase() + "/avatar/" + bodyType + "/" + skinTone + "/" + part +
               GarmentManager::getScreenSuffix();
    }

    /// A damaged picture is deleted, so that the next attempt downloads it.
    engine::Texture* load(const std::string& part) const
    {
        const std::string file = NetworkManager::getFilePathOnDisk(path(part) + "_" + std::to_string(version));
        if (!parts.contains(part) || !simple_file_io::FileExists(file))
            return nullptr;
        engine::Texture* texture = engine::textureCache().addImage(file);
        if (texture)
            measureBodyPicture(texture);
        else
            simple_file_io::DeleteFile(file);
        return texture;
    }
};

/// The garment that is the person's face.
std::optional<int> faceOfPerson(int personId)
{
    // Id 0 counts as nobody, as does a person whose data cannot be read; callers then do without a
    // face.
    if (const auto person = readModel<PersonDataObject>(personId); person && personId != 0)
        return person->defaultMakeupId;
    return std::nullopt;
}

} // namespace

bool Avatar::initFromFile(const std::string& bodyName, bool rebuild, bool dressDefaults)
{
    const std::string file = "avatar" + bodyName + GarmentManager::getScreenSuffix();
    if (!initWithFile(file))
        return false;
    body_.skin = bodyName;
    body_.leftPart = engine::textureCache().addImage(file + "_left");
    body_.rightPart = engine::textureCache().addImage(file + "_right");
    for (engine::Texture* picture : {getTexture(), body_.leftPart.get(), body_.rightPart.get()})
        measureBodyPicture(picture);
    figure_ = nullptr;
    setAnchorPoint({0, 1});
    setOpacity(255);

    const int makeupId = GarmentManager::getDefaultMakeup(bodyName);
    const std::string makeupKey = std::to_string(makeupId) + GarmentManager::getSizeSuffix();
    addRegisteredGarment(makeupId, false, ManifestManager::getInstance()->getCurrentTarVersionFromManifest(makeupKey));

    if (dressDefaults)
        addBuiltInOutfit();
    if (rebuild)
        buildAvatarTexture(!dressDefaults);
    addLoadingWheel(getContentSize().center());
    return true;
}

void Avatar::addBuiltInOutfit()
{
    addRegisteredGarment(GarmentManager::getDefaultHair(false));
    addRegisteredGarment(GarmentManager::kBuiltInBra);
    addRegisteredGarment(GarmentManager::kBuiltInUnderwear);
}

bool Avatar::initWithPersonData(int personId, bool rebuild, bool dressDefaults)
{
    int avatarId = kFallbackAvatarId;
    if (const auto person = readModel<PersonDataObject>(personId)) {
        body_.personId = personId;
        avatarId = person->avatarId;
    }
    return initWithAvatarData(avatarId, rebuild, dressDefaults);
}

bool Avatar::initWithAvatarData(int avatarId, bool rebuild, bool dressDefaults)
{
    pendingAdds_ = 0;
    completions_.clear();
    killCallbacks();

    // Clearing `ready` makes initFromData start the download and return false, even when the
    // pictures are on disk. The body comes later, through initPersonAfterDownload, so callers must
    // not take this false for a failure.
    body_.ready = false;
    body_.avatarId = avatarId;
    body_.skin = BodyPictures(avatarId).skinTone;
    engine::textureCache().removeTexture(getTexture());
    AvatarHost::current().setCurrentAvatarId(avatarId);
    return initFromData(rebuild, dressDefaults);
}

bool Avatar::initFromData(bool rebuild, bool dressDefaults)
{
    // A body passes here twice: first to ask for its pictures, then, called by
    // initPersonAfterDownload with `ready` set, to put them on.
    if (!body_.ready) {
        downloadPerson();
        return false;
    }
    if (DressingRoom* room = DressingRoom::current())
        room->avatarBodyArrived();

    const BodyPictures pictures(body_.avatarId);
    // The torso is indispensable, but a side that cannot be loaded leaves its part null and the
    // body is still accepted.
    if (!initWithTexture(pictures.load("torso")))
        return false;
    body_.leftPart = pictures.load("left");
    body_.rightPart = pictures.load("right");
    figure_ = nullptr;
    setAnchorPoint({0, 1});

    if (dressDefaults) {
        addBuiltInOutfit();
        addGarmentToSlot(GarmentManager::singleton()->createModernDefaultMakeup(body_.skin), rebuild);
    } else if (rebuild) {
        dirtyGroups_.set();
        buildAvatarTexture(false);
    }
    return true;
}

void Avatar::downloadPerson()
{
    download_ = {};
    const BodyPictures pictures(body_.avatarId);
    for (const std::string& part : pictures.parts) {
        // A copy without a version, from an older release.
        simple_file_io::DeleteFile(NetworkManager::getFilePathOnDisk(pictures.path(part)));
        // Counted before the request, because a picture on disk answers within the call. With
        // three on disk the count runs 1, 0, 1, 0, 1, 0, and allRequestsIssued keeps the early
        // zeros from passing for the end.
        ++download_.pendingPictures;
        NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
            pictures.path(part), {this, &Avatar::avatarDownloadCallback}, this, kBodyPriority, pictures.version,
            NetworkManager::kMainThreadMode, pictures.url(part));
    }

    const auto faceId = faceOfPerson(body_.personId);
    // Set before the face is requested, as the callback may come at once. A person without a face
    // counts as having it, or the body would wait for ever.
    download_.faceDownloaded = !faceId;
    if (faceId)
        GarmentDownloadManager::getInstance()->createDownloadRequest(
            *faceId, GarmentDownloadManager::kUsualPriority, this, {this, &Avatar::defaultFaceDownloadCallback});

    // What was on disk has already answered.
    download_.allRequestsIssued = true;
    continueOnceBodyArrived();
}

void Avatar::avatarDownloadCallback(const engine::HttpResponse* response)
{
    // A null response means that the picture was already on disk, which is no failure. One failed
    // part marks the whole download as failed, but the others are still waited for.
    const bool wasOnDisk = !response;
    download_.failed |= !wasOnDisk && response->status != engine::HttpResponse::kStatusOk;
    --download_.pendingPictures;
    continueOnceBodyArrived();
}

void Avatar::defaultFaceDownloadCallback()
{
    // A repeated call is ignored. The callback carries no result, so a face that could not be had
    // does not fail the body.
    if (!std::exchange(download_.faceDownloaded, true))
        continueOnceBodyArrived();
}

void Avatar::continueOnceBodyArrived()
{
    // Asked after each answer and at the end of downloadPerson; the three conditions first hold
    // together at the last of these, so the work is posted once.
    if (download_.allRequestsIssued && download_.pendingPictures == 0 && download_.faceDownloaded)
        postWork(this, "init_person_after_download", &Avatar::initPersonAfterDownload);
}

void Avatar::initPersonAfterDownload()
{
    // The holder's callback and the layout may let go of the avatar before this method ends.
    const engine::Ref<Avatar> keepAlive = this;
    // Takes the verdict and resets the record in one step, so a late answer finds
    // allRequestsIssued false and cannot start this again.
    body_.ready = !std::exchange(download_, {}).failed;
    if (body_.ready) {
        if (const auto faceId = faceOfPerson(body_.personId); faceId && !getMakeup())
            addRegisteredGarment(*faceId, false, GarmentManager::getCatalogueVersion(*faceId));
        if (!getHair())
            addRegisteredGarment(GarmentManager::getDefaultHair(false));
        // A torso that does not load counts like a failed download; load has deleted a damaged
        // file, so another attempt fetches it anew.
        body_.ready = initFromData(true, layers_.empty());
    }
    if (!body_.ready)
        return showAvatarConnectionAlert();
    showLoadingWheel(false);
    tellHolderBodyArrived();
}

void Avatar::tellHolderBodyArrived()
{
    // Held because avatarReadyCallback may release it, and its parent is asked for afterwards.
    const engine::Ref<AvatarPlacable> holder = dynamic_cast<AvatarPlacable*>(getParent());
    if (!holder)
        return;
    holder->avatarReadyCallback();
    if (auto* layout = dynamic_cast<AvatarPlacableLayout*>(holder->getParent()))
        layout->placeAvatar();
}

void Avatar::setLoadingWheel(const engine::Node* parent)
{
    addLoadingWheel(parent->getContentSize().center());
}

void Avatar::addLoadingWheel(engine::Vec2 position)
{
    // A further call leaves the wheel and its place as they are; setPositionAndScale is what
    // centres it again. The wheel stays hidden until showLoadingWheel shows it.
    if (loadingWheel_)
        return;
    loadingWheel_ = SpinningWheelLayout::create({});
    if (!loadingWheel_)
        return;
    loadingWheel_->setPosition(position);
    loadingWheel_->setScale(1);
    loadingWheel_->setVisible(false);
    addChild(loadingWheel_, kWheelOrderAndTag, kWheelOrderAndTag);
}

void Avatar::showLoadingWheel(bool show)
{
    if (loadingWheel_)
        loadingWheel_->setVisible(show);
}

void Avatar::setPositionAndScale(float x, float y, float scale)
{
    setPosition(x, y);
    setScale(scale);
    if (loadingWheel_)
        loadingWheel_->setPosition(getContentSize().center());
}

} // namespace velloquin
