#include "Layouts/Events/Results/EventShareLayout.h"

#include "Avatar/Snapshot.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderTexture.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Pictures.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;

namespace {

constexpr int kSharePriority = 5;
constexpr int kStarCount = 5;
constexpr float kHighestRating = 5;
constexpr int kLogoRetries = 0;

} // namespace

EventShareLayout::EventShareLayout(std::int64_t lookId, std::int64_t eventId, Done done)
    : lookId_(lookId), eventId_(eventId), done_(std::move(done))
{
    layoutName = "share";
    fadeInOnEnter = false;
}

EventShareLayout::~EventShareLayout() = default;

EventShareLayout* EventShareLayout::create(std::int64_t lookId, std::int64_t eventId, Done done)
{
    const bool offStage = static_cast<bool>(done);
    auto* card = engine::create<EventShareLayout>(lookId, eventId, std::move(done));
    if (card && offStage) {
        card->self_ = card;
        // Never in a scene, the card runs by itself so that its pictures load and its clock ticks.
        card->onEnter();
        card->setup();
        card->scheduleOnce(
            "share_card_patience", [card](float) { card->giveUp(); }, kPatienceSeconds);
    }
    return card;
}

void EventShareLayout::parseLayout()
{
    PlacableLayout::parseLayout();
}

void EventShareLayout::onEnter()
{
    PlacableLayout::onEnter();
    if (!done_ && !isRunningSetUp_)
        setup();
}

void EventShareLayout::onExit()
{
    PlacableLayout::onExit();
}

void EventShareLayout::setup()
{
    isRunningSetUp_ = true;
    parseIfEmpty();
    const auto look = copyModel<UserOutfitDataObject>(lookId_).value_or(UserOutfitDataObject());
    garmentIds_ = look.garments;
    setChildVisible("type_top", look.isTopLook);
    setChildVisible("type_generic", !look.isTopLook);
    setText("txt_challenge", look.label, Fit::Shrink);
    showStars(look.lookRating, look.isTopLook);
    addLogos();
    if (look.isTopLook)
        showTopLookTag();
    setGlyph(look.isTopLook ? "type_top.txt_logo" : "type_generic.txt_logo", "logo");

    if (auto* picture = findOptional<DynamicButton>("avatar_placeholder")) {
        picture->fadeInOnLoad = !done_;
        picture->onImageFailed = [this](DynamicButton*) { giveUp(); };
        picture->retryDownloads = true;
        picture->downloadRetries = 0;
        const engine::Size size = picture->getContentSize() * getScale();
        picture->createAvatarPreview(look.shareAvatarUrl, size, {this, &EventShareLayout::readyForSnapShotCallback});
    }
}

/// n half stars of five; the first place left over shows a half star when n is odd.
void EventShareLayout::showStars(float rating, bool isTopLook)
{
    const char* path = isTopLook ? "type_top.txt_stars" : "type_generic.txt_stars";
    if (rating <= 0) {
        setChildVisible(path, false);
        return;
    }
    const int halves = static_cast<int>(std::min(rating, kHighestRating) * 2);
    std::string stars;
    for (int position = 0; position < kStarCount; ++position) {
        if (position < halves / 2)
            stars += HudTopLayout::getFontSymbol("star_full");
        else if (position == halves / 2 && halves % 2 == 1)
            stars += HudTopLayout::getFontSymbol("star_half");
        else
            stars += HudTopLayout::getFontSymbol("star_empty");
    }
    setText(path, stars, Fit::Shrink);
}

void EventShareLayout::addLogos()
{
    std::vector<DynamicButton*> shown;
    for (std::size_t index = 0; index < garmentIds_.size(); ++index) {
        const std::int32_t brandId = garmentValue(garmentIds_[index], &GarmentDataManager::getBrandId);
        const auto brand = copyModel<BrandDataObject>(brandId);
        if (!brand || brand->url.empty())
            continue;
        auto* logo = findOptional<DynamicButton>(StringUtil::format("logo_%d", static_cast<int>(index)));
        if (!logo)
            continue;
        logo->clear();
        logo->targetSize = logo->getContentSize();
        logo->targetFitMode = PictureOptions::TargetFit::Inside;
        logo->fadeInOnLoad = !done_;
        logo->setDefaultImageDownloadFolder("brand", "brands");
        logo->onImageReady = {this, &EventShareLayout::brandLogoDownloaded};
        // A logo that cannot be had counts as in, so that the card is not held up by it.
        logo->retryDownloads = true;
        logo->downloadRetries = kLogoRetries;
        logo->onImageFailed = {this, &EventShareLayout::brandLogoDownloaded};
        logo->setURLAndVersion(brand->logoUrl, brand->version);
        logo->startDownload();
        ++pendingLogos_;
        shown.push_back(logo);
    }
    centreLogos(shown);
}

/// The logos that show stand side by side in the middle of the row, in the order of their garments. Each garment
/// keeps the box of its index, as the card is laid out, but a look whose one brand is worn third had its logo drawn
/// off to one side beside empty boxes; so the boxes that hold a logo move up to the row's first places, and the row
/// of them is centred.
void EventShareLayout::centreLogos(const std::vector<DynamicButton*>& shown)
{
    std::vector<engine::Vec2> places;
    while (const Node* box = findOptional(StringUtil::format("logo_%d", static_cast<int>(places.size()))))
        places.push_back(box->getPosition());
    if (shown.empty() || places.size() < 2)
        return;
    const float pitch = places[1].x - places[0].x;
    const float shift = pitch * static_cast<float>(places.size() - shown.size()) / 2;
    for (std::size_t order = 0; order < shown.size(); ++order)
        shown[order]->setPosition({places[order].x + shift, places[order].y});
}

/// The tag grows with its text, and its background with it, staying centred.
void EventShareLayout::showTopLookTag()
{
    const float growth = setLocalizedText("txt_label", "top_look", Fit::GrowWidth);
    if (auto* background = findOptional<Quad>("label.tag")) {
        const engine::Size size = background->getContentSize();
        background->setSize({size.width + growth, size.height});
    }
    if (Node* label = findOptional("label"))
        label->setPositionX(label->getPositionX() - growth / 2);
}

void EventShareLayout::readyForSnapShotCallback(DynamicButton*)
{
    if (!done_)
        return;
    avatarReady_ = true;
    checkAndFireIfReady();
}

void EventShareLayout::brandLogoDownloaded(DynamicButton*)
{
    pendingLogos_ = std::max(pendingLogos_ - 1, 0);
    checkAndFireIfReady();
}

bool EventShareLayout::checkAndFireIfReady()
{
    if (pendingLogos_ > 0 || !avatarReady_)
        return false;
    if (!std::exchange(queued_, true))
        postWork(this, "snapAndShare_callback", &EventShareLayout::snapAndShare, kSharePriority);
    return true;
}

void EventShareLayout::snapAndShare()
{
    takeSnap([this](engine::Image* image) { share(image); });
}

void EventShareLayout::takeSnap(std::function<void(engine::Image*)> callback)
{
    snapCallback_ = std::move(callback);
    setChildVisible("avatar_placeholder", true);
    const engine::Size size = getContentSize() * getScale();
    picture_ = engine::make<engine::RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture_) {
        picture_->beginWithClear(engine::colors::kWhite);
        picture_->drawNode(*this);
        picture_->end();
    }
    deliverSnapshot(*this, picture_, [this](engine::Image* image) {
        if (const auto callback = std::exchange(snapCallback_, nullptr))
            callback(image);
    });
}

void EventShareLayout::share(engine::Image* image)
{
    if (!cancelled_)
        showShareOptions(ShareKind::Image, ShareTexts::standard(), image);
    picture_ = nullptr;
    if (!cancelled_ && done_)
        done_();
    finish();
}

void EventShareLayout::giveUp()
{
    if (queued_ || finished_)
        return;
    if (!cancelled_ && done_)
        done_();
    finish();
}

/// Lets go of everything, the card itself last.
void EventShareLayout::finish()
{
    if (std::exchange(finished_, true))
        return;
    done_ = nullptr;
    killCallbacks();
    onExit();
    cleanup();
    const engine::Ref<EventShareLayout> last = std::move(self_);
    addDelayedRelease();
}

} // namespace velloquin
