#pragma once

#include "Layouts/Inbox/Modular/ModularBase.h"

#include <string>

namespace velloquin {

// The simple kinds of module: each fills its layout from its element once, when it is created.

/// A gap of the element's height for the device.
class ModularSpacer : public ModularBase {
public:
    ModularSpacer() : ModularBase("base_spacer") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

/// A title; the level-up banners change its text later.
class ModularTitle : public ModularBase {
public:
    ModularTitle() : ModularBase("generic_title") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
    void setText(const std::string& text);
};

/// A paragraph, as high as its text.
class ModularText : public ModularBase {
public:
    explicit ModularText(bool bold) : ModularBase(bold ? "generic_txt_bold" : "generic_txt") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
    void setText(const std::string& text);
};

/// A line behind an icon, with the separator below moving up as the text grows.
class ModularBullet : public ModularBase {
public:
    ModularBullet() : ModularBase("generic_txt_bullet") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

/// A downloaded picture.
class ModularImg : public ModularBase {
public:
    ModularImg() : ModularBase("generic_img") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

/// A downloaded picture with a fashion house's picture in its frame.
class ModularImgHouse : public ModularBase {
public:
    ModularImgHouse() : ModularBase("generic_img_house") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

/// The diamonds and tickets of a daily reward.
class ModularDailyReward : public ModularBase {
public:
    ModularDailyReward() : ModularBase("generic_daily_reward") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

/// The diamonds that the last level-up banner grants.
class ModularRewardSingle : public ModularBase {
public:
    ModularRewardSingle() : ModularBase("generic_reward_single") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);
};

} // namespace velloquin
