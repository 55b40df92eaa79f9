// A downloaded picture's life: its URL, its download and its installation.

#include "UI/Pictures/DynamicButton.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/Feature.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Render/Texture.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/Pictures/DynamicHelper.h"
#include "UI/UIHost.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <fstream>

namespace velloquin {
namespace {

const WidgetKind kKind = WidgetKind::of<DynamicButton>("DynamicButton", "DynamicButton");

constexpr int kPriority = 9999;
constexpr int kWorkPriority = 1;
constexpr int kMaxRetries = 3;
constexpr float kFadeSeconds = 0.2f;

// The dot matters to appendAssetUrl, which inserts at the last one: without a dot the position
// would be npos and insert would throw. An empty URL fails the same test.
bool isUsableUrl(const std::string& url)
{
    return url != "null" && url.find('.') != std::string::npos;
}

std::string sizeSuffix()
{
    if (DeviceInfo::isDevicePhoneTabletHD())
        return "_ipad-hd";
    const std::string suffix = UIHost::current().garmentScreenSuffix();
    return DeviceInfo::isDevicePhone() || suffix == "_phone.png" ? "_hd" : suffix.substr(0, suffix.rfind('.'));
}

} // namespace

// Computed afresh from localName, version and url, so a load can be cancelled by its path only
// while these still hold what they held when it began.
std::string DynamicButton::Download::pathOnDisk() const
{
    const std::string name = addURLVersionToFilename(localName, version);
    return simple_file_io::isSafeRelativePath(name) ? NetworkManager::getFilePathOnDisk(withPictureExtension(name, url))
                                                    : "";
}

DynamicButton::DynamicButton()
{
    addTouchBeganDelegate([this](engine::Touch* touch, engine::Event*) { touchBegan(touch); });
    addTouchEndedDelegate([this](engine::Touch* touch, engine::Event*) { touchEnded(touch); });
    addTouchCancelledDelegate({this, &DynamicButton::touchCancelled});
}

DynamicButton::~DynamicButton()
{
    cancelDownloads();
}

DynamicButton* DynamicButton::createWithJSON(engine::Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* button = engine::create<DynamicButton>();
    Placer::place(button, parent, element);
    button->oldSize = button->getContentSize();
    button->widgetName = element["name"].GetString();
    button->addSpinningWheel(false);
    button->setIsTouchEnabled(true);
    return button;
}

// On a phone "a/b.png" becomes "a/b_hd.png". A full web URL stays as it is unless the suffix is
// forced.
std::string DynamicButton::appendAssetUrl(const std::string& url, bool force)
{
    if (StringUtil::isWebUrl(url) && !force)
        return url;
    return std::string(url).insert(url.rfind('.'), sizeSuffix());
}

void DynamicButton::setURLAndVersion(const std::string& url, int version, bool forceSuffix)
{
    if (!isUsableUrl(url))
        return;
    // Must come before image_ is replaced, because a running load is found by the old picture's
    // path.
    cancelDownloads();
    image_ = {appendAssetUrl(url, forceSuffix)};
    // The mask keeps its URL but returns to Idle without a local name, so the next start requests
    // it again under the new version.
    mask_ = {mask_.url};
    version_ = version;
    addSpinningWheel(false);
    setTexture(nullptr);
}

void DynamicButton::setMaskURL(const std::string& url)
{
    if (!isUsableUrl(url))
        return;
    DynamicHelper::Get()->cancelLoadImage(mask_.pathOnDisk(), this);
    mask_ = {appendAssetUrl(url, false)};
    // startLoads runs only for a picture in state Downloaded. One that is Done has to go round
    // again, or the next startDownload would fetch the new mask and nothing would load it.
    if (image_.state == Download::State::Done)
        image_.state = Download::State::Idle;
    applyClearTimeVisibility();
}

void DynamicButton::showPicture(const std::string& url, int version, bool forceSuffix)
{
    setURLAndVersion(url, version, forceSuffix);
    startDownload();
}

void DynamicButton::revealOnNextFrame()
{
    displayFlags = kShowWhenReady;
    contentShown = maskApplied = true;
}

void DynamicButton::clear(bool keepContent)
{
    if (!keepContent) {
        cancelDownloads();
        image_ = {};
        mask_ = {};
        version_ = kNoVersion;
        setTexture(nullptr);
        maskTexture_ = nullptr;
        greyApplied_ = contentShown = maskApplied = false;
        onImageReady.clear();
        onImageFailed.clear();
        unscheduleAllCallbacks();
        // Dropping the callbacks must not leave the button without update, which is what takes a
        // finished download on to its load.
        scheduleUpdate();
    }
    applyClearTimeVisibility();
}

void DynamicButton::applyClearTimeVisibility()
{
    // With both flags set, kVisibleWhileEmpty wins; with neither, the visibility stays as the
    // owner left it.
    if (displayFlags & (kVisibleWhileEmpty | kHiddenWhileEmpty))
        setVisible(displayFlags & kVisibleWhileEmpty);
}

void DynamicButton::createAvatarPreview(const std::string& url, engine::Size size, ImageDelegate callback)
{
    // Comes first because it empties onImageReady, which the next line fills. The widget's own
    // size is likewise read before setContentSize changes it.
    clear(false);
    onImageReady = std::move(callback);
    targetSize = getContentSize();
    targetFitMode = TargetFit::Width;
    setContentSize(size.width == 0 ? targetSize : size);
    setDefaultImageDownloadFolder("outfit", "default");
    isAvatarPreview = keepPreviewOffset = true;

    // The flag is needed just while startDownload works out the local name and address, which
    // retries then reuse. It is off again when update starts the load, so a preview goes through
    // without reading the avatar header.
    isAvatarImage = true;
    showPicture(url);
    isAvatarImage = false;
}

void DynamicButton::setDefaultImageDownloadFolder(std::string downloadFolder, std::string defaultFolder)
{
    downloadFolder_ = std::move(downloadFolder);
    defaultFolder_ = std::move(defaultFolder);
}

void DynamicButton::setOldSize(engine::Size size, bool capWidth)
{
    if (Placer::isDeviceWiderThanTaller())
        capWidthScale = capWidth;
    // Widens the box halfway towards its width divided by the minimum scale: 100 at a scale of 0.8
    // gives 125 in full, so the result is 112.5. On a device that is not wider than tall, capWidth
    // is ignored and capWidthScale keeps its value.
    if (capWidthScale)
        size.width += (size.width / Placer::getMinScaleIfBroadDevice() - size.width) * 0.5f;
    oldSize = size;
}

std::string DynamicButton::getMetadata(const std::string& key) const
{
    const auto found = metadata_.find(key);
    return found == metadata_.end() ? "" : found->second;
}

void DynamicButton::startDownload()
{
    startImageDownload();
    startImageMaskDownload();
}

void DynamicButton::nameAvatarPicture(Download& picture)
{
    std::string prefix;
    picture.remoteUrl = picture.url;
    NetworkManager::splitAvatarURL(picture.remoteUrl, prefix, picture.localName);
}

// Follows the same steps as the avatar branch of resolveImageSource, with the version left at
// kNoVersion. The two must change together, or the path returned here is no longer the one a
// button loads.
std::string DynamicButton::renderedLookPathOnDisk(const std::string& url, const std::string& downloadFolder,
                                                  const std::string& defaultFolder)
{
    Download picture{appendAssetUrl(url, false)};
    picture.localName = picture.url;
    nameAvatarPicture(picture);
    if (!downloadFolder.empty())
        NetworkManager::replaceDefaultURLFolder(picture.localName, defaultFolder, downloadFolder);
    return picture.pathOnDisk();
}

void DynamicButton::resolveImageSource()
{
    image_.localName = image_.url;
    if (isAvatarImage) {
        nameAvatarPicture(image_);
    } else {
        image_.version = version_;
        image_.mode = NetworkManager::kMainThreadMode;
        // The local name is about to get another folder, so the address on the server has to be
        // passed separately, taken from the unchanged URL.
        if (!downloadFolder_.empty())
            image_.remoteUrl = NetworkManager::getURLforFile(image_.url);
    }
    if (!downloadFolder_.empty())
        NetworkManager::replaceDefaultURLFolder(image_.localName, defaultFolder_, downloadFolder_);
}

void DynamicButton::startImageDownload()
{
    if (image_.url.empty() || image_.state != Download::State::Idle)
        return;
    // The name survives cancels and retries. Changing the folders or isAvatarImage later has no
    // effect until a new URL or clear resets image_.
    if (image_.localName.empty())
        resolveImageSource();
    // Set before the request goes out, since updateImageFromDownload ignores an answer that finds
    // the state other than Pending.
    image_.state = Download::State::Pending;
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        image_.localName, {this, &DynamicButton::processDownload}, this, kPriority, image_.version, image_.mode,
        image_.remoteUrl);
}

void DynamicButton::startImageMaskDownload()
{
    if (mask_.url.empty() || mask_.state != Download::State::Idle)
        return;
    mask_.localName = mask_.url;
    mask_.version = version_;
    mask_.state = Download::State::Pending;
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        mask_.localName, {this, &DynamicButton::processMaskDownload}, this, kPriority, mask_.version,
        NetworkManager::kMainThreadMode);
}

// These two may run on a transfer's thread. Whether the download worked shows when the file is loaded.

void DynamicButton::processDownload()
{
    // Changes no state here, as this may be another thread; the posted worker does that, and
    // cancelDownloads removes workers that are still waiting.
    postWork(this, "DynamicButton::updateImageFromDownload", &DynamicButton::updateImageFromDownload, kWorkPriority);
}

void DynamicButton::processMaskDownload()
{
    postWork(this, "DynamicButton::updateImageMaskFromDownload", &DynamicButton::updateImageMaskFromDownload,
             kWorkPriority);
}

std::string DynamicButton::getDownloadedFilePath() const
{
    return image_.state == Download::State::Done ? image_.pathOnDisk() : std::string();
}

void DynamicButton::updateImageFromDownload()
{
    if (image_.state == Download::State::Pending)
        image_.state = Download::State::Downloaded;
}

void DynamicButton::updateImageMaskFromDownload()
{
    if (mask_.state == Download::State::Pending)
        mask_.state = Download::State::Downloaded;
}

// Puts unfinished downloads back to Idle, so that the startDownload in onEnter begins them again
// when the button returns to the scene. One that is Done stays so and is not fetched twice.
void DynamicButton::cancelDownloads()
{
    NetworkManager::GetInstance()->cancelCallBacks(this);
    WorkQueue::getInstance()->removeWorkers(this);
    for (Download* download : {&image_, &mask_}) {
        if (download->state == Download::State::Loading)
            DynamicHelper::Get()->cancelLoadImage(download->pathOnDisk(), this);
        if (download->state != Download::State::Done)
            download->state = Download::State::Idle;
    }
}

void DynamicButton::update(float)
{
    const bool hasMask = !mask_.url.empty();
    // Relies on the order of the State values: a mask that is Downloaded, Loading or Done lets the
    // picture go ahead, one that is Idle or Pending holds it back.
    if (image_.state == Download::State::Downloaded && (!hasMask || mask_.state >= Download::State::Downloaded)) {
        startLoads();
    } else if (contentShown && (maskApplied || !hasMask) && (displayFlags & kShowWhenReady)) {
        setVisible(true);
        // Consumed so that the button is made visible once per installation; if its owner hides it
        // afterwards, the next frame does not show it again.
        contentShown = maskApplied = false;
    }
    displaying_ |= getTexture() && getOpacity() == 255;
}

void DynamicButton::startLoads()
{
    if (mask_.state == Download::State::Downloaded) {
        // Set before the call, because loadImage answers at once when the file is missing. Set
        // afterwards, it would overwrite the Done from completeImageMaskTexture; the same goes for
        // the picture below.
        mask_.state = Download::State::Loading;
        DynamicHelper::Get()->loadImage(mask_.pathOnDisk(), {this, &DynamicButton::completeImageMaskTexture}, this);
    }
    image_.state = Download::State::Loading;
    // applyFit uses the header, so it is read before the texture can arrive. A file too short to
    // hold one takes the path of a failed load.
    if (isAvatarImage && !readAvatarHeader())
        return swapTexture(nullptr);
    DynamicHelper::Get()->loadImage(image_.pathOnDisk(), {this, &DynamicButton::swapTexture}, this);
}

bool DynamicButton::readAvatarHeader()
{
    unsigned char bytes[8];
    if (!std::ifstream(image_.pathOnDisk(), std::ios::binary).read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    // Four 16-bit numbers, low byte first: the bytes 0x2C 0x01 give 0x012C, which is 300.
    const auto field = [&bytes](int index) { return bytes[2 * index] | bytes[2 * index + 1] << 8; };
    avatarHeader_ = {field(0), field(1), field(2), field(3)};
    return true;
}

void DynamicButton::completeImageMaskTexture(engine::Texture* texture)
{
    // Done even without a texture, so a mask that failed is not requested again until a URL is set
    // or the button is cleared.
    mask_.state = Download::State::Done;
    maskTexture_ = texture;
    maskApplied = texture != nullptr;
}

void DynamicButton::swapTexture(engine::Texture* texture)
{
    // onImageReady or onImageFailed may drop the last reference to the button, and members are
    // still used after they return.
    const engine::Ref<DynamicButton> keepAlive = this;
    if (!texture)
        return handleFailedLoad();

    image_.state = Download::State::Done;
    addSpinningWheel(false);
    if (smoothWhenSmall)
        texture->useMipmaps();
    // Saved because initWithTexture sets the sprite up anew, and the fit has to work with the
    // anchor that the layout gave.
    const engine::Vec2 anchor = getAnchorPoint();
    initWithTexture(texture);
    setAnchorPoint(anchor);
    if (fadeInOnLoad) {
        setOpacity(0);
        runAction(engine::actions::fadeIn(kFadeSeconds));
    }
    applyFit();

    greyApplied_ |= showGrey || (parentLayout && !parentLayout->skipGreyProgram);
    onImageReady(this);
    contentShown = true;
}

// Runs after initWithTexture, as the content size must be the new picture's. If the owner placed
// the button at (10, 20) and the fit moved it to (14, 20), the next picture starts from (10, 20)
// again and does not drift; a position other than the fitted one counts as a new place.
void DynamicButton::applyFit()
{
    // A widget that is given picture after picture fits each from the place that its owner gave it.
    if (getPosition() != fittedPosition_)
        placedPosition_ = getPosition();

    const UIHost& host = UIHost::current();
    PictureFacts facts{getContentSize(), placedPosition_, avatarHeader_, host.userAvatarVersion() == 3,
                       host.garmentScreenSuffix()};
    if (const auto* scene = dynamic_cast<const SceneryParent*>(getParent()))
        facts.sceneryScale = scene->getSceneryScale();

    const PictureFit fit = fitPicture(*this, facts);
    setScale(fit.scale.x, fit.scale.y);
    setPosition(fit.position);
    fittedPosition_ = fit.position;
    if (fit.textureRect)
        setTextureRect(*fit.textureRect);
    clipToOldSize_ = fit.clipToOldSize;
}

void DynamicButton::handleFailedLoad()
{
    // Has to be Idle before startDownload, which passes over any other state.
    image_.state = Download::State::Idle;
    deleteDownloadedFile();
    if (retryDownloads && downloadRetries == kMaxRetries)
        onImageFailed(this);
    // Started at 0, the count rises to 1, 2 and 3 over three failures, each followed by a new
    // download; the fourth finds 3 and reports. The default of -1 means no retry. The test comes
    // after the report, so a handler that resets the count to 0 gets another round.
    if (retryDownloads && downloadRetries >= 0 && downloadRetries < kMaxRetries) {
        ++downloadRetries;
        startDownload();
    } else {
        addSpinningWheel(false);
    }
}

void DynamicButton::deleteDownloadedFile()
{
    if (isAvatarImage && isFeatureOn(Feature::DeleteAvatarFailedImages))
        simple_file_io::DeleteFile(image_.pathOnDisk());
}

void DynamicButton::onEnter()
{
    startDownload();
    PlacableSprite::onEnter();
    scheduleUpdate();
}

void DynamicButton::onExit()
{
    cancelDownloads();
    unscheduleAllCallbacks();
    setIsTouchEnabled(false);
    // A button that enters the scene again reports nothing until its owner sets both delegates
    // anew.
    onImageReady.clear();
    onImageFailed.clear();
    PlacableSprite::onExit();
}

void DynamicButton::cleanup()
{
    removeAllActivateHandlers();
    removeAllActivateTouchHandlers();
    cancelDownloads();
    // The fade ends with the widget's actions; a row that comes back must not stay half transparent.
    if (getTexture() && fadeInOnLoad && !displaying_)
        setOpacity(255);
    PlacableSprite::cleanup();
}

} // namespace velloquin
