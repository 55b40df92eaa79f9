/*
 * Replaces the held Avatar with a new one, starts loading its body and picks a first scale from
 * the device. The scale and offset belong to the holder, not to the figure, so they carry over to
 * an avatar recycled without a body. A surrounding AvatarPlacableLayout can replace the scale
 * through setAvatarScale().
 */
#include "Avatar/AvatarPlacable.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Director.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"

#include <cstdlib>

namespace velloquin {
namespace {

const WidgetKind kKind = WidgetKind::of<AvatarPlacable>("Avatar");

constexpr int kDefaultPersonId = 1;

float scaleForDevice(float avatarHeight)
{
    if (DeviceInfo::isDeviceTablet() || DeviceInfo::isDeviceTabletHD())
        return 0.99f;
    // For a figure 500 high, a window of 1100 gives 1.35, while one of exactly 1000 falls through
    // to the line below.
    if (engine::director().getWinSize().height > 2 * avatarHeight)
        return 1.35f;
    return DeviceInfo::isDevicePhoneHD() && !DeviceInfo::isDevicePhoneTabletHD() ? 1 : 0.99f;
}

} // namespace

AvatarPlacable* AvatarPlacable::createWithJSON(engine::Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* holder = engine::create<AvatarPlacable>();
    Placer::place(holder, parent, element);
    holder->widgetName = element["name"].GetString();
    return holder;
}

void AvatarPlacable::hold(Avatar* avatar)
{
    // The old figure comes off first, because avatar_ is the only handle to it here.
    removeChild(avatar_);
    avatar_ = avatar;
    addChild(avatar);
}

void AvatarPlacable::createAvatarWithString(const std::string& bodyName)
{
    const auto randomSkin = [] {
        // The remainder runs from 0 to kSkinCount - 1, so the map is asked for 1 to kSkinCount.
        return GarmentManager::getSkinMapValueFor(static_cast<int>(lrand48() % GarmentManager::kSkinCount) + 1).suffix;
    };
    hold(engine::make<Avatar>());
    avatar_->initFromFile(bodyName == "random" ? randomSkin() : bodyName, true, true);
    scale_ = scaleForDevice(avatar_->getContentSize().height);
    // Replaces the device scale with one that fits the layout, once the body has a height.
    if (auto* layout = dynamic_cast<AvatarPlacableLayout*>(getParent()))
        layout->placeAvatar();
}

void AvatarPlacable::createAvatar(int personId, bool rebuild)
{
    // A classic body uses neither the person nor the rebuild flag.
    if (!usesModernBody())
        return createAvatarWithString("random");
    hold(engine::make<Avatar>());
    avatar_->initWithPersonData(personId == 0 ? kDefaultPersonId : personId, rebuild, false);
    avatar_->setLoadingWheel(this);
    scale_ = scaleForDevice(avatar_->getContentSize().height);
}

void AvatarPlacable::recycleAvatar(int personId)
{
    if (personId != 0)
        return createAvatar(personId, true);
    hold(engine::make<Avatar>());
    avatar_->setPositionAndScale(offset_.x, getContentSize().height - offset_.y, scale_);
}

void AvatarPlacable::setAvatarScale(float scale)
{
    scale_ = scale;
    if (!avatar_)
        return;
    // Centres the scaled figure: a holder 400 wide and a figure 300 wide at scale 0.5 give an x
    // offset of 200 - 75 = 125.
    offset_ = getContentSize().center() - (avatar_->getContentSize() * scale).center();
    avatar_->setPositionAndScale(offset_.x, getContentSize().height, scale);
}

} // namespace velloquin
