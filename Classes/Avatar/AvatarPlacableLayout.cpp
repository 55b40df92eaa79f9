/*
 * Fits a background, a foreground, a button and an avatar holder to the parent's size, less any
 * strip kept clear at its foot. Parsing finds the widgets and sizes them, and placeAvatar() then
 * scales the figure to the holder, so it has to run again whenever the area or the body changes.
 * Snapshots are only noted when requested; the next visit renders them and hands the picture to
 * the stored callback.
 */
#include "Avatar/AvatarPlacableLayout.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/GarmentManager.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextureCache.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/Placer.h"

#include <algorithm>

namespace velloquin {
namespace {

/// Leaves room for a tall hat above the figure.
constexpr float kFigureShareOfHeight = 0.92f;
/// Keeps a gown within a narrow column.
constexpr float kTallestFigureInWidths = 2.3f;

/// How far the modern figure stands above the middle.
float modernLift()
{
    const AvatarHost& host = AvatarHost::current();
    // The lift needs both the modern interface and a modern body; either one alone leaves the
    // figure centred.
    if (host.getUserUIVersion() != AvatarHost::kModernVersion || !usesModernBody())
        return 0;
    return (DeviceInfo::isDevicePhone() ? 36 : 60) * Placer::getMinScale();
}

} // namespace

AvatarPlacableLayout::AvatarPlacableLayout(std::string name) : PlacableLayout("avatar")
{
    setName(std::move(name));
}

AvatarPlacableLayout::~AvatarPlacableLayout() = default;

void AvatarPlacableLayout::onEnter()
{
    PlacableLayout::onEnter();
    parseIfEmpty();
}

void AvatarPlacableLayout::parseLayout()
{
    // More than one child means that the widgets are already in place, so a repeated call adds no
    // second set.
    if (getChildrenCount() > 1)
        return;
    PlacableLayout::parseLayout();
    button_ = find<DynamicButton>("avatar_btn");
    background_ = find<DynamicButton>("avatar_bg");
    foreground_ = find<DynamicButton>("avatar_fg");
    holder_ = find<AvatarPlacable>("avatar");
    for (DynamicButton* placeholder : placeholders()) {
        placeholder->isAvatarPreview = true;
        // The scenery is cropped to cover its area, but the button, which shows a rendered look,
        // is not.
        placeholder->cropToFill = placeholder != button_;
        placeholder->setIsTouchEnabled(false);
    }
    fitToParent();
}

std::vector<DynamicButton*> AvatarPlacableLayout::placeholders() const
{
    std::vector<DynamicButton*> all{button_, background_, foreground_};
    // A widget that the layout lacks is dropped here, so the loops over the result need no null
    // checks.
    std::erase(all, nullptr);
    return all;
}

float AvatarPlacableLayout::standingHeight() const
{
    const engine::Size whole = getParent() ? getParent()->getContentSize() : getContentSize();
    // A strip taller than the parent is cut to the parent's height, which keeps the area left
    // above it from going negative.
    const float floor = std::min(clearFloor_, whole.height);
    const float figure = std::min(whole.height * kFigureShareOfHeight, whole.width * kTallestFigureInWidths);
    // In a parent of 400 by 1000 the figure is 920 high and leaves 40 below it, so a strip of 100
    // raises the look by 100. At a width of 300 the figure is only 690 high and leaves 155, so the
    // look stays at 0.
    return (whole.height - figure) / 2 >= floor ? 0 : floor;
}

engine::Size AvatarPlacableLayout::getParentSize() const
{
    const engine::Size whole = getParent() ? getParent()->getContentSize() : getContentSize();
    return {whole.width, whole.height - standingHeight()};
}

void AvatarPlacableLayout::setClearFloor(float height)
{
    clearFloor_ = std::max(0.0f, height);
    setPosition(0, standingHeight());
    // Before parsing there is nothing to fit; parseLayout() does it later with the floor stored
    // here.
    if (!placeholders().empty() || holder_)
        fitToParent();
    placeAvatar();
}

/// One layout file serves the dressing room's tall column and the popups' panels, so the sizes come from the parent.
void AvatarPlacableLayout::fitToParent()
{
    const engine::Size area = getParentSize();
    setContentSize(area);
    for (DynamicButton* placeholder : placeholders()) {
        placeholder->setContentSize(area);
        placeholder->setPosition(0, area.height);
        placeholder->setOldSize(area);
    }
    if (holder_) {
        // The tighter limit wins: an area of 400 by 600 gives 552 from its height, one of 300 by
        // 1000 gives 690 from its width.
        const float height = std::min(area.height * kFigureShareOfHeight, area.width * kTallestFigureInWidths);
        holder_->setContentSize({area.width, std::floor(height)});
        holder_->setPosition(0, (area.height + height) / 2);
    }
}

float AvatarPlacableLayout::getSceneryScale() const
{
    const engine::Size area = getParentSize();
    const engine::Size canvas = GarmentManager::getCanvasSize();
    // The larger ratio makes the canvas cover the area: for 400 by 1000 and a canvas of 500 by
    // 1000, the ratios 0.8 and 1 give 1.
    return std::max(area.width / canvas.width, area.height / canvas.height);
}

Avatar* AvatarPlacableLayout::getAvatar() const
{
    return holder_ ? holder_->getAvatar() : nullptr;
}

void AvatarPlacableLayout::placeAvatar()
{
    const Avatar* avatar = getAvatar();
    // An avatar whose body has not arrived may have no height, and the scale below divides by it.
    if (!avatar || avatar->getContentSize().height <= 0)
        return;
    const engine::Size holder = holder_->getContentSize();
    if (engine::director().getWinSize().height > 2 * holder.height) {
        for (DynamicButton* placeholder : placeholders())
            placeholder->isAvatarPreview = false;
    }
    // A holder 920 high and a body 1150 high give a scale of 0.8.
    holder_->setAvatarScale(holder.height / avatar->getContentSize().height);

    const engine::Size area = getParentSize();
    // Without the lift this is the height that fitToParent() chose: an area of 1000 and a holder
    // of 920 give 960. Fitting again loses the lift, so placeAvatar() has to follow it.
    const float top = area.height - (area.height - holder.height) / 2 + modernLift();
    holder_->setPosition((area.width - holder.width) / 2, top);
}

void AvatarPlacableLayout::recycleAvatar()
{
    if (holder_)
        holder_->recycleAvatar(0);
    // Comes after the holder has let go of the old avatar, so that textures which only that avatar
    // used can be freed.
    engine::textureCache().removeUnusedTextures();
}

void AvatarPlacableLayout::removeAndCleanupAvatar()
{
    // The member is cleared first, so getAvatar() already answers null during the removal, while
    // the local reference keeps the holder alive until both calls are done.
    if (const auto holder = std::exchange(holder_, nullptr)) {
        holder->removeAllChildren();
        holder->removeFromParent();
    }
}

void AvatarPlacableLayout::applyRecentPurchasedGarments(bool clear)
{
    if (Avatar* avatar = getAvatar()) {
        GarmentManager& registry = *GarmentManager::singleton();
        std::vector<engine::Ref<Garment>> garments;
        std::vector<int> versions;
        for (const int id : AvatarHost::current().getRecentPurchases()) {
            // Garments and versions are matched by position, so both lists must grow together.
            garments.emplace_back(registry.getGarmentForID(id));
            versions.push_back(registry.getVersionForID(id));
        }
        // One call for the whole list lets the textures be rebuilt in a deferred work order rather
        // than garment by garment.
        avatar->addGarmentsToSlot(garments, versions, true, true);
    }
    if (clear)
        AvatarHost::current().clearRecentPurchases();
}

void AvatarPlacableLayout::takeSnap(engine::Node* container, SnapshotCallback callback)
{
    // The stored callback doubles as the pending mark: it stays set from the request until
    // delivery, beyond the visit that renders.
    if (snapCallback_)
        return;
    snapContainer_ = container;
    snapCallback_ = std::move(callback);
    shouldTakeSnap_ = true;
}

void AvatarPlacableLayout::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The flag is cleared before rendering, so one request is rendered by one visit.
    if (std::exchange(shouldTakeSnap_, false))
        renderRequestedSnapshot();
    PlacableLayout::visit(renderer, toWorld);
}

void AvatarPlacableLayout::renderRequestedSnapshot()
{
    engine::Ref<engine::RenderTexture> picture;
    // For a container of neither kind, null included, the picture stays empty and is still passed
    // on to deliverSnapshot().
    if (auto* layout = dynamic_cast<AvatarPlacableLayout*>(snapContainer_))
        picture = layout->render(true);
    else if (dynamic_cast<DynamicButton*>(snapContainer_))
        picture = renderOnWhite(snapContainer_->getContentSize(), nullptr);
    snapContainer_ = nullptr;
    deliverSnapshot(*this, picture, [this](engine::Image* image) {
        // Emptied before the call, so the callback may itself request the next snapshot.
        if (const auto callback = std::exchange(snapCallback_, nullptr))
            callback(image);
    });
}

engine::Ref<engine::RenderTexture> AvatarPlacableLayout::render(bool withOverlays)
{
    // The size that fitToParent() recorded on the background, which is the area without the clear
    // strip.
    const engine::Size size = background_ ? background_->oldSize : engine::Size();
    auto picture = engine::make<engine::RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture)
        return nullptr;

    // Drawn in list order, from back to front: background, avatar, then the button and the
    // foreground over them.
    std::vector<engine::Node*> parts{background_, holder_};
    if (withOverlays)
        parts.insert(parts.end(), {button_, foreground_});
    std::erase(parts, nullptr);
    // The dressing room raises the background, which then ends above the picture's foot.
    picture->beginWithClear(engine::colors::kWhite);
    for (engine::Node* part : parts)
        picture->drawNode(*part);
    picture->end();
    return picture;
}

} // namespace velloquin
