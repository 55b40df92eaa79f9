/*
 * Draws a progress ring around a player's picture. Parsing fits the layout into the placeholder,
 * builds the ring from the "bar" sprite and then sets its percentage. Progress and range come from
 * the constructor or, where left open, from the current player's closet value and tier; the values
 * worked out are stored back in the members, where getObjectDataId() finds them.
 */
#include "Layouts/Profiles/ProfilePicMeter.h"

#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "UI/Layout/Placer.h"

#include <algorithm>
#include <cmath>

namespace velloquin {
namespace {

constexpr int kRingZOrder = 1000;

bool isZero(float value)
{
    return Placer::AlmostEqual2sComplement(value, 0, 4);
}

float scaleToFit(engine::Size size, engine::Size room)
{
    return size.hasArea() ? std::min(room.width / size.width, room.height / size.height) : 1;
}

} // namespace

ProfilePicMeter::ProfilePicMeter(const engine::Node* placeholder, float progress, float range)
    : PlacableLayout("profile_pic_meter"), room_(placeholder->getContentSize()), progress_(progress), range_(range)
{}

ProfilePicMeter::~ProfilePicMeter()
{
    engine::textureCache().removeUnusedTextures();
}

float ProfilePicMeter::percentageOf(float progress, float range)
{
    // Progress outside the range is clamped. 50 of 200 gives 14 + 0.25 * 72 = 32, and 300 of 200
    // stops at 86.
    return range > 0 ? kEmpty + std::clamp(progress / range, 0.0f, 1.0f) * (kFull - kEmpty) : kFull;
}

std::int64_t ProfilePicMeter::getObjectDataId() const
{
    return isZero(range_) ? 0 : std::llround(progress_ / range_);
}

void ProfilePicMeter::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void ProfilePicMeter::parseLayout()
{
    PlacableLayout::parseLayout();
    fitIntoPlaceholder();
    createRing();
    // Has to follow createRing(), since setPercentage() does nothing without a ring.
    setPercentage(resolvePercentage());
}

void ProfilePicMeter::fitIntoPlaceholder()
{
    const engine::Size size = getContentSize();
    setAnchorPoint(engine::kAnchorMiddle);
    setScale(scaleToFit(size, room_));
    setPosition((room_.width - size.width) / 2, (room_.height - size.height) / 2);
    if (!Placer::isDeviceWiderThanTaller())
        return;

    // Widths follow the window, which would make the track an oval.
    const float narrowing = Placer::getMinScaleIfBroadDevice() / Placer::scaleFacX;
    // Scale and position shrink by the same factor, so each track stays in line with its narrower
    // shape.
    for (const char* name : {"bg_alt", "bg"}) {
        if (engine::Node* track = find(name)) {
            track->setScaleX(track->getScaleX() * narrowing);
            track->setPositionX(track->getPositionX() * narrowing);
        }
    }
}

void ProfilePicMeter::createRing()
{
    auto* bar = find<engine::Sprite>("bar");
    if (!bar)
        return;
    // The sprite only supplies the picture for the ring, which is drawn in its place.
    bar->setVisible(false);
    const engine::Size size = getContentSize();
    ring_ = engine::make<engine::RadialProgress>(bar);
    ring_->setRotation(180);
    ring_->setScale(scaleToFit(ring_->getContentSize(), size));
    ring_->setPosition(size.width / 2, size.height / 2);
    addChild(ring_, kRingZOrder, 0);
}

float ProfilePicMeter::resolvePercentage()
{
    using Tier = ClosetValueTierDataObject;
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const auto tier = readModel<Tier>(user ? user->closetLevel : -1);
    // Progress counts from the start of the tier: a closet value of 1500 in a tier that unlocks at
    // 1000 gives 500. Without a cached user or tier it stays negative and the ring is shown empty.
    if (progress_ < 0 && user && tier)
        progress_ = static_cast<float>(user->closetValue) - static_cast<float>(tier->unlockValue);
    if (progress_ < 0 || isZero(progress_))
        return kEmpty;

    // The range runs to the next tier: unlock values of 1000 and 3000 give 2000, so a progress of
    // 500 sets the ring to 32. Without a next tier the range equals the progress, which fills the
    // ring.
    if (isZero(range_)) {
        const auto next = readModel<Tier>(tier ? tier->nextTierId : -1);
        range_ =
            tier && next ? static_cast<float>(next->unlockValue) - static_cast<float>(tier->unlockValue) : progress_;
    }
    return percentageOf(progress_, range_);
}

void ProfilePicMeter::setPercentage(float percentage)
{
    if (ring_)
        ring_->setPercentage(percentage);
}

float ProfilePicMeter::getPercentage() const
{
    return ring_ ? ring_->getPercentage() : 0;
}

void ProfilePicMeter::showAltBG()
{
    setChildVisible("bg", false);
}

} // namespace velloquin
