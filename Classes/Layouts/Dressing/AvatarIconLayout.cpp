/*
 * Shows a skin tone's picture and name in a general item tile, hiding the marks that belong to
 * garments. Selecting the tile greys its sprites and quads and records what was greyed;
 * deselecting uses those records to restore them. The record of sprites doubles as the selected
 * state.
 */
#include "Layouts/Dressing/AvatarIconLayout.h"

#include "Engine/Render/Program.h"
#include "Engine/Scene/Sprite.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {
namespace {

constexpr float kQuadGreyness = 1.0f / 15;

// An unknown suffix gives an empty name, which leaves the tile's text blank.
std::string skinName(const std::string& suffix)
{
    static const std::map<std::string, std::string> skinNames{
        {"_fair", "Fair"},   {"_light_olive", "Light Olive"}, {"_tan", "Tan"},
        {"_olive", "Olive"}, {"_medium_dark", "Medium Dark"}, {"_dark", "Dark"},
    };
    const auto entry = skinNames.find(suffix);
    return entry == skinNames.end() ? std::string() : entry->second;
}

} // namespace

AvatarIconLayout::AvatarIconLayout(const std::string& imagePath, std::string suffix)
    : PlacableLayout("item_alt"), picture_(engine::make<engine::Sprite>(imagePath)), skinSuffix(std::move(suffix))
{
    sheetTextureFromPlist = true;
}

AvatarIconLayout::~AvatarIconLayout() = default;

void AvatarIconLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setText("txt_item", skinName(skinSuffix));
    for (const char* garmentMark : {"guides", "txt_sub", "txt_level", "locked", "download", "alert", "loading"}) {
        if (engine::Node* widget = findOptional(garmentMark))
            widget->setVisible(false);
    }
    // The picture is created in the constructor but joins the tile on entry, once the "img" part
    // that it is fitted to exists. The parent check keeps a later entry from adding it twice.
    if (picture_->getParent() != this) {
        addChild(picture_);
        GarmentIconLayout::adjustGarmentIconPosition(picture_, find<DynamicButton>("img"), false);
    }
    setChildSwallowsTouches("btn", true);
}

void AvatarIconLayout::toggleSelected(bool selected)
{
    if (!selected)
        return restoreColors();
    // Greying twice would record the grey shader as a sprite's own program, and the true one would
    // be lost.
    if (isSelected())
        return;
    // Before the first entry the picture is not yet a child, so the walk over the children would
    // miss it.
    if (!picture_->getParent())
        grey(picture_);
    runForEachChild(this, [this](engine::Node* node) { grey(node); });
}

void AvatarIconLayout::grey(engine::Node* node)
{
    if (auto* quad = dynamic_cast<Quad*>(node)) {
        quad->setGrey(kQuadGreyness, quad->widgetName == "bg" ? 255 : 0);
        greyedQuads_.emplace_back(quad);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        // The sprite's own program must be stored before the grey one replaces it.
        greyedSprites_.push_back({sprite, sprite->getProgram()});
        sprite->setProgram(GarmentIconLayout::getIconGreyShader());
        sprite->setUniform("strength", 1);
    }
}

void AvatarIconLayout::restoreColors()
{
    // Exchanging empties the list as it is walked, so isSelected turns false and the tile can be
    // greyed again.
    for (const auto& [sprite, ownProgram] : std::exchange(greyedSprites_, {}))
        sprite->setProgram(ownProgram);
    for (Quad* quad : std::exchange(greyedQuads_, {}))
        quad->resetColors();
}

} // namespace velloquin
