#pragma once

#include "Engine/Forward.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class Quad;

/// The tile of one skin tone in the dressing room's fourth tab. The room handles its "btn".
class AvatarIconLayout : public PlacableLayout {
public:
    AvatarIconLayout(const std::string& imagePath, std::string suffix);
    ~AvatarIconLayout() override;

    void onEnter() override;
    std::string getObjectType() const override { return "AvatarIconLayout"; }

    /// Such as "_tan".
    const std::string& getSkinSuffix() const { return skinSuffix; }
    /// The chosen skin's tile is grey.
    void toggleSelected(bool selected);
    bool isSelected() const { return !greyedSprites_.empty(); }

private:
    struct GreyedSprite {
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::Program> ownProgram;
    };

    void grey(engine::Node* node);
    void restoreColors();

    engine::Ref<engine::Sprite> picture_;
    std::string skinSuffix;
    std::vector<GreyedSprite> greyedSprites_;
    std::vector<engine::Ref<Quad>> greyedQuads_;
};

} // namespace velloquin
