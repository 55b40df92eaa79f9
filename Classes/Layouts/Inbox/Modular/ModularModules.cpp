/*
 * Builds the simple modules of a popup, each from its own JSON element. Every create function
 * first makes the module and parses its layout, because the labels, pictures and frames it fills
 * come from that layout. Optional nodes are checked before use, so a layout may leave them out.
 * The element supplies the content, except for the single reward, which asks the popup for its
 * amount. Distances and sizes that depend on the device are chosen while building.
 */
#include "Layouts/Inbox/Modular/ModularModules.h"

#include "Layouts/Clans/HousePicLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ModularPopup.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

namespace {

/// Font sizes that a title may ask for; others keep the layout's.
constexpr int kSmallestTitleSize = 1;
constexpr int kLargestTitleSize = 99;

/// Builds and autoreleases a module of that kind.
template <class Module, class... Args>
Module* build(Args&&... args)
{
    auto* module = engine::create<Module>(std::forward<Args>(args)...);
    module->parseLayout();
    return module;
}

// The amount is written without thousands separators, so 1500 stays "1500" after the glyph.
std::string withGlyph(const char* glyph, int amount)
{
    return HudTopLayout::getFontSymbol(glyph) + " " + std::to_string(amount);
}

} // namespace

// The height comes from the key for the device and is then scaled: 20 at a layout scale of 2 gives
// 40. The width is a nominal 1.
ModularBase* ModularSpacer::create(const GameJSONValue& element, ModularPopup*)
{
    auto* spacer = build<ModularSpacer>();
    const float height =
        static_cast<float>(element[DeviceInfo::isDevicePhone() ? "phone" : "tablet"].GetInt()) * layoutScale();
    spacer->setContentSize({1, height});
    // The quad is a node of its own, so it doesn't take on the spacer's new size and is given it
    // separately.
    if (auto* quad = spacer->getChildOfType<Quad>()) {
        quad->setContentSize({1, height});
        quad->setColor(engine::Color4{255, 255, 255, 255});
    }
    return spacer;
}

ModularBase* ModularTitle::create(const GameJSONValue& element, ModularPopup*)
{
    auto* title = build<ModularTitle>();
    const int size = element["size"].GetInt();
    // A size of 0 or 100 falls outside the range and leaves the label's font as it was. The size
    // is set before the text, so that the text is fitted with it.
    if (size >= kSmallestTitleSize && size <= kLargestTitleSize) {
        if (auto* label = title->findLabel("txt_message"))
            label->setOriginalFonstSize(size);
    }
    title->setText(localized(element["text"].GetString()));
    return title;
}

void ModularTitle::setText(const std::string& text)
{
    // The base class is named because this one-argument setText hides the longer one. A long title
    // shrinks to fit instead of making the module taller.
    PlacableLayout::setText("txt_message", text, Fit::Shrink, TextFlags::CenterVertically);
}

// The weight goes to the constructor, since it has to be known before the layout is parsed.
ModularBase* ModularText::create(const GameJSONValue& element, ModularPopup*)
{
    auto* body = build<ModularText>(element["bold"].GetBool());
    const std::string text = element["text"].GetString();
    // With "localize" off, the text is shown as the document gives it; otherwise it serves as the
    // key of a localized string.
    body->setText(element["localize"].GetBool() ? localized(text) : text);
    return body;
}

// Long text makes the module taller instead of smaller. A container stacks by the height a child
// has when it's added, so text set later doesn't move the modules already placed.
void ModularText::setText(const std::string& text)
{
    PlacableLayout::setText("txt_message", text, Fit::GrowHeight, TextFlags::CenterVertically);
}

ModularBase* ModularBullet::create(const GameJSONValue& element, ModularPopup*)
{
    auto* bullet = build<ModularBullet>();
    // The growth is kept because the separator must be raised by the same amount: one left at y 40
    // by a growth of 20 goes back to 60.
    const float growth = bullet->setText("txt_message", localized(element["txt"].GetString()), Fit::GrowHeight);
    // The hairline over the bullet stays at its top: the layout's growth lowered it with the other dividers, as if it
    // lay under the text. The layout's own name for it is kept as the server's.
    if (engine::Node* separator = bullet->findOptional("sperator"); separator && growth > 0)
        separator->setPositionY(separator->getPositionY() + growth);
    bullet->setText("txt_icn", element["icon"].GetString(), Fit::Shrink);
    return bullet;
}

ModularBase* ModularImg::create(const GameJSONValue& element, ModularPopup*)
{
    auto* image = build<ModularImg>();
    if (auto* picture = image->findOptional<DynamicButton>("img"))
        picture->showPicture(element["name"].GetString(), element["version"].GetInt());
    return image;
}

ModularBase* ModularImgHouse::create(const GameJSONValue& element, ModularPopup*)
{
    auto* image = build<ModularImgHouse>();
    if (auto* picture = image->findOptional<DynamicButton>("img"))
        picture->showPicture(element["name"].GetString(), element["version"].GetInt());
    if (engine::Node* frame = image->findOptional("pic")) {
        // The frame serves twice, as the node the house picture is laid out from and as its
        // parent.
        frame->addChild(createLayout<HousePicLayout>(element["house_img"].GetString(),
                                                     element["house_img_version"].GetInt(), false, frame));
    }
    return image;
}

ModularBase* ModularDailyReward::create(const GameJSONValue& element, ModularPopup*)
{
    auto* reward = build<ModularDailyReward>();
    // The currencies' names also run inside sentences, so a reward's title capitalises its own.
    reward->setLocalizedText("title_reward_1", "diamonds", Fit::Shrink, TextFlags::UpperCase);
    reward->setLocalizedText("title_reward_2", "tickets", Fit::Shrink, TextFlags::UpperCase);
    // The glyph names are singular, while the titles above use the plural localization keys.
    reward->PlacableLayout::setText("txt_reward_1", withGlyph("diamond", element["diamonds"].GetInt()), Fit::Shrink);
    reward->PlacableLayout::setText("txt_reward_2", withGlyph("ticket", element["tickets"].GetInt()), Fit::Shrink);
    return reward;
}

ModularBase* ModularRewardSingle::create(const GameJSONValue&, ModularPopup* popup)
{
    auto* reward = build<ModularRewardSingle>();
    // The element isn't read here: the amount belongs to the level-up the popup shows. Without a
    // popup the reward reads 0.
    const int diamonds = popup ? popup->levelUpDiamondReward() : 0;
    reward->setLocalizedText("title_reward", "diamonds", Fit::Shrink, TextFlags::UpperCase);
    reward->PlacableLayout::setText("txt_reward", withGlyph("diamond", diamonds), Fit::Shrink);
    return reward;
}

} // namespace velloquin
