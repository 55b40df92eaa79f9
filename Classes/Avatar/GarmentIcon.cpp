/*
 * A sprite that downloads and shows the picture of one garment or of a whole outfit. Entering the
 * stage starts the requests, and their answers are counted down. The last answer raises a flag
 * that visit picks up to queue a worker, and addGarmentIcon then loads the file or asks again. A
 * garment may first have itself and a companion downloaded, which sends it through the same cycle
 * once more. Nothing is drawn until a picture has loaded, and it then fades in.
 */
#include "Avatar/GarmentIcon.h"

#include "Avatar/Downloads/GarmentArchive.h"
#include "Avatar/DressingRoom.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Http/HttpResponse.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/TextureCache.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Utilities/SimpleFileIO.h"

#include <algorithm>
#include <set>

namespace velloquin {
namespace {

// Placing the work and checking for it after a restart must use the same name.
constexpr const char* kWorkOrder = "garment_icon_worker";
constexpr int kIconPriority = 9999;
constexpr int kIconMode = 20;
// Three further requests at most, counted together for the life of the counter and not per
// picture.
constexpr int kMaxRetries = 3;
constexpr float kFadeSeconds = 0.2f;

bool usesPhoneIcons()
{
    return DeviceInfo::isDevicePhone() && !DeviceInfo::isDevicePhoneTabletHD();
}

/// The folder of the outfit pictures made for this device.
std::string outfitPictureFolder()
{
    // Tested before the plain phone case below, which would otherwise give these phones the
    // "phone/" folder.
    if (DeviceInfo::isDevicePhoneTabletHD())
        return DeviceInfo::isDevicePhone6() ? "hd_1_2/" : DeviceInfo::isDevicePhone6Plus() ? "hd_1_8/" : "ipad-hd/";
    if (DeviceInfo::isDeviceTabletHD())
        return "ipad-hd/";
    if (DeviceInfo::isDeviceTablet())
        return "hd/";
    if (DeviceInfo::isDevicePhone())
        return "phone/";
    // No other device has art of its own size, so it takes the size of its garments' art.
    const std::string size = GarmentManager::getSizeSuffix();
    // The suffix loses its leading underscore. An empty one is caught first, since substr(1) on an
    // empty string throws.
    return size.empty() || size == "_phone" ? "hd/" : size.substr(1) + "/";
}

} // namespace

GarmentIcon::GarmentIcon(std::int32_t garmentId, GarmentIconOptions options)
    : garmentIds_{garmentId}, options_(std::move(options))
{}

// A list of one garment counts as a garment and not as an outfit, whatever outfit id comes with
// it.
GarmentIcon::GarmentIcon(std::vector<std::int32_t> garmentIds, std::int64_t outfitId)
    : garmentIds_(std::move(garmentIds)), outfitId_(outfitId)
{}

GarmentIcon::~GarmentIcon()
{
    // Network answers, queued work and garment downloads all hold this object as their target, so
    // each is called off before it goes.
    NetworkManager::GetInstance()->cancelCallBacks(this);
    WorkQueue::getInstance()->removeWorkers(this);
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    engine::textureCache().removeTexture(getTexture());
}

// False from the moment requests are sent until the last awaited answer has been counted.
bool GarmentIcon::isSafe() const
{
    return answered_;
}

void GarmentIcon::onEnter()
{
    Sprite::onEnter();
    fadedIn_ = false;
    // This check still reads the companion flags from the last time on stage, which is how a pair
    // is recognised as a garment before it is cut back to one. The flags are worked out afresh
    // only after that.
    if (showsGarment()) {
        garmentIds_.resize(1); // A companion from an earlier time on stage is chosen afresh.
        isHairAccessory_ = garmentSuperType(garmentIds_.front()) == "hair_accessory";
        setHairAccessoryIdIfNeeded();
        downloadIconIfNeeded();
    } else if (outfitId_ == kNoOutfit) {
        downloadAssetsIfNeeded();
    } else {
        downloadAvatarIcon();
    }
}

void GarmentIcon::onExit()
{
    // Garment downloads are not cancelled here, only in the destructor.
    NetworkManager::GetInstance()->cancelCallBacks(this);
    WorkQueue::getInstance()->removeWorkers(this);
    fadedIn_ = false;
    Sprite::onExit();
}

/// As opposed to an outfit. A hair or an accessory may have been joined by its companion.
bool GarmentIcon::showsGarment() const
{
    // A hair and its accessory make two ids and still count as a garment; three ids are an outfit.
    return garmentIds_.size() == 1 || (garmentIds_.size() == 2 && (isHairAccessory_ || hairAccessoryId_ > 0));
}

void GarmentIcon::setHairAccessoryIdIfNeeded()
{
    hairAccessoryId_ = 0;
    DressingRoom* room = DressingRoom::current();
    // -1 means that the creator named no accessory, and a hair then asks the dressing room. The
    // field stays 0 when there is nothing to add.
    if (options_.hairAccessoryId != -1)
        hairAccessoryId_ = options_.hairAccessoryId;
    else if (room && garmentSuperType(garmentIds_.front()) == "hair")
        hairAccessoryId_ = room->getCompatibleHairAccessoryId(garmentIds_.front());
}

void GarmentIcon::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // Called outside the condition below, because || would skip it whenever downloads had just
    // finished.
    const bool droppedByRestart = WorkQueue::getInstance()->checkAndCleanOrderPlacedAfterRestart(this, kWorkOrder);
    // The exchange clears the flag as it reads it, so one round of answers queues one worker.
    if (downloadsDone_.exchange(false) || droppedByRestart)
        addWorker();
    if (!loaded_)
        return;
    // Happens on the first visit with a loaded picture after entering, since onEnter resets the
    // flag.
    if (!std::exchange(fadedIn_, true)) {
        setOpacity(0);
        runAction(engine::actions::fadeIn(kFadeSeconds));
    }
    Sprite::visit(renderer, parentToWorld);
}

void GarmentIcon::draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld)
{
    if (getProgram() && getProgram()->getName() == "GreyToColorShader")
        setUniform("strength", 1);
    Sprite::draw(renderer, nodeToWorld);
}

void GarmentIcon::addWorker()
{
    postWork(this, kWorkOrder, &GarmentIcon::addGarmentIcon);
}

// One step of the cycle, run after each round of answers. With assetsFirst set, the icon's answer
// leads here to fetch the garments, and their answers lead here again to load the picture.
void GarmentIcon::addGarmentIcon()
{
    if (!showsGarment()) {
        // Several garments without an outfit id have no picture to load, so their cycle ends here.
        if (outfitId_ != kNoOutfit && !loadAvatarIcon() && retries_++ < kMaxRetries)
            downloadAvatarIcon();
    } else if (std::exchange(options_.assetsFirst, false)) {
        // On a retry the companion is already in the list and must not be added twice.
        if (garmentIds_.size() == 1)
            addCompanion();
        downloadAssetsIfNeeded();
    } else if (!loadJpeg() && retries_++ < kMaxRetries) {
        // A pair goes through its garment downloads again on a retry; a lone garment only has its
        // picture fetched again.
        options_.assetsFirst = garmentIds_.size() == 2;
        downloadIconIfNeeded();
    }
}

/// An accessory is tried on with its style's black hair, and a hair with the accessory that is being worn.
void GarmentIcon::addCompanion()
{
    if (isHairAccessory_)
        pushBackBlackHair();
    else if (hairAccessoryId_ > 0)
        garmentIds_.push_back(hairAccessoryId_);
}

void GarmentIcon::pushBackBlackHair()
{
    DressingRoom* room = DressingRoom::current();
    // The accessory's secondary title is the key to its hair style. Without a dressing room or a
    // match the result is -1, and the accessory stays alone.
    const int hairId =
        room ? room->findBlackHairMatch(garmentValue(garmentIds_.front(), &GarmentDataManager::getSecondaryTitle)) : -1;
    if (hairId != -1)
        garmentIds_.push_back(hairId);
}

void GarmentIcon::expectAnswers(int count)
{
    answered_ = false;
    awaitedAnswers_ = count;
}

void GarmentIcon::countAnswer()
{
    // With three answers awaited, the third brings the count to zero and raises both flags. Visit
    // then acts on downloadsDone_ in a later frame.
    if (--awaitedAnswers_ == 0)
        downloadsDone_ = answered_ = true;
}

void GarmentIcon::downloadAssetsIfNeeded()
{
    // A set, because the manager tells an owner once per garment however often it asks. For ids 7,
    // 7 and 9, all valid, two answers are awaited; counting three would wait for good.
    std::set<std::int32_t> known;
    std::copy_if(garmentIds_.begin(), garmentIds_.end(), std::inserter(known, known.end()),
                 [](std::int32_t id) { return readGarments()->isValidIndex(id); });
    // Set before the first request, since a garment that is ready answers inside
    // createDownloadRequest.
    expectAnswers(static_cast<int>(known.size()));
    for (const std::int32_t id : known)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, GarmentDownloadManager::kUsualPriority, this,
                                                                     {this, &GarmentIcon::garmentsDownloadedCallback});
}

void GarmentIcon::garmentsDownloadedCallback()
{
    // The manager also calls this for a failed download, so a failure does not hold up the others.
    countAnswer();
}

GarmentIcon::Source GarmentIcon::garmentPicture() const
{
    const auto garment = GarmentArchive::find(garmentIds_.front());
    if (!garment)
        return {};

    // A URL given in the options serves as both name and address, and the garment's version is
    // then not used.
    Source source{options_.downloadUrl, options_.downloadUrl};
    if (source.url.empty()) {
        // If several pieces match, the last one is taken.
        for (const GarmentArchive::Piece& piece : garment->pieces) {
            if (piece.fileName.find(options_.real ? "real" : "detail") != std::string::npos)
                source.localName = piece.fileName.substr(0, piece.fileName.rfind(".jpg"));
        }
        if (source.localName.empty())
            return {};
        // On a phone, "shoe_detail.jpg" has been cut to "shoe_detail" and becomes
        // "shoe_detail_phone.jpg".
        source.localName += (usesPhoneIcons() ? "_phone" : GarmentManager::getSizeSuffix()) + ".jpg";
        // Built before the folder is replaced below, so the address keeps the server's folder and
        // only the local name changes.
        source.url = NetworkManager::getURLforFile(source.localName);
        source.version = garment->version;
    }
    // Unpacking an archive deletes the JPEG files beside it, so icons have a folder of their own.
    if (source.localName.find("_real_") == std::string::npos)
        NetworkManager::replaceDefaultURLFolder(source.localName, "garment", "icon_garment");
    return source;
}

void GarmentIcon::request(const Source& source, TransferCallback callback)
{
    // With no picture to ask for, nothing is awaited and the earlier state stays as it was.
    if (source.localName.empty())
        return;
    expectAnswers(1);
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        source.localName, std::move(callback), this, kIconPriority, source.version, kIconMode, source.url);
}

void GarmentIcon::downloadIconIfNeeded()
{
    // The id is copied into the callback, because the list may change before the answer comes.
    request(garmentPicture(), [this, garmentId = garmentIds_.front()](const engine::HttpResponse* response) {
        iconDownloadedCallback(response, garmentId);
    });
}

void GarmentIcon::iconDownloadedCallback(const engine::HttpResponse* response, std::int32_t garmentId)
{
    constexpr int kNotFound = 404;
    // A 404 is logged but not counted, so no worker is queued and the picture is not asked for
    // again. Other answers, even failed ones, count and leave it to loading to find out whether
    // the file is there.
    if (!response || response->status != kNotFound)
        return countAnswer();
    ActionDataManager::singleton()->logError(
        {{"garment_id", garmentId}, {"garment_url", "Garment Detail Icon Asset Not found"}},
        ActionDataManager::ErrorCode::GarmentNotFound);
}

bool GarmentIcon::loadPicture(const Source& source)
{
    // The name can come from a URL field, so it is checked before a path on disk is made from it.
    if (source.localName.empty() || !simple_file_io::isSafeRelativePath(source.localName))
        return false;
    const std::string file =
        NetworkManager::getFilePathOnDisk(addURLVersionToFilename(source.localName, source.version));
    if (!simple_file_io::FileExists(file))
        return false;
    if (!initWithFile(file)) {
        // A file that cannot be read is deleted, so that the retry does not find it on disk again.
        simple_file_io::DeleteFile(file);
        return false;
    }
    loaded_ = true;
    return true;
}

bool GarmentIcon::loadJpeg()
{
    if (!loadPicture(garmentPicture()))
        return false;
    // Has to follow loading, because the scale is worked out from the picture's size.
    fitGarmentPicture();
    return true;
}

void GarmentIcon::fitGarmentPicture()
{
    const engine::Size picture = getContentSize();
    // The smaller ratio fits both sides: a 200 by 200 picture in a 100 by 50 box is scaled by
    // 0.25.
    if (box_.width >= 1 && box_.height >= 1)
        return setScale(std::min(box_.width / picture.width, box_.height / picture.height));

    // Without a box the parent's height decides: on a phone, a parent 80 high gives a scale of
    // 0.5.
    const float standardHeight = usesPhoneIcons() ? 160 : 450 / GarmentManager::getOffsetFactor();
    if (getParent())
        setScale(getParent()->getContentSize().height / standardHeight);
    // One per cent of extra height is tolerated. On a phone the limit is 161.6, so a picture 161
    // high stays whole and one 200 high is cropped.
    if (const float tallest = standardHeight * 1.01f; tallest < picture.height)
        setTextureRect({0, 0, picture.width, tallest});
}

GarmentIcon::Source GarmentIcon::outfitPicture() const
{
    Source source{.url = readField(outfitId_, &UserOutfitDataObject::avatarIconUrl)};
    if (source.url.empty())
        return {};
    // For "pics/#x#ylook.png" the part before the first "#" is "pics/" and the name is "look.png",
    // which on a phone gives "pics/phone/look.png".
    const std::size_t first = source.url.find('#');
    if (first == std::string::npos)
        return {};
    // The picture's name follows the last "#" and the character after it.
    source.localName = source.url.substr(std::min(source.url.rfind('#') + 2, source.url.size()));
    // Needs the bare name, so it comes before the local folder is replaced. A URL that ends in its
    // last "#" gives an empty name, which request and loadPicture both turn away.
    source.url = source.url.substr(0, first) + outfitPictureFolder() + source.localName;
    NetworkManager::replaceDefaultURLFolder(source.localName, "outfit_icon", "icon_outfit");
    return source;
}

void GarmentIcon::downloadAvatarIcon()
{
    request(outfitPicture(), {this, &GarmentIcon::avatarIconDownloadedCallback});
}

void GarmentIcon::avatarIconDownloadedCallback()
{
    // Counts failed answers as well; the worker learns the outcome when it tries to load the file.
    countAnswer();
}

bool GarmentIcon::loadAvatarIcon()
{
    if (!loadPicture(outfitPicture()))
        return false;
    // Fitted to the parent's width, where a garment's picture without a box goes by height.
    if (getParent())
        setScale(getParent()->getContentSize().width / getContentSize().width);
    return true;
}

} // namespace velloquin
