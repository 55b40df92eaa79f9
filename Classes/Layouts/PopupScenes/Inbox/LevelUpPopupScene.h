#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <cstdint>

namespace velloquin {

class ClosetValueTierDataObject;

/// The plain closet level-up popup: the level reached, its picture and message, how many hair styles and makeups it
/// unlocks, and the way to the story of the level rewards.
class LevelUpPopupScene : public PopupScene {
public:
    LevelUpPopupScene();
    ~LevelUpPopupScene() override;

    void onEnter() override;
    virtual void activateBtnClose(engine::Node* sender = nullptr);
    void activateBtnLearnMore(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;

private:
    std::int32_t levelShown() const;
    void addDetails(std::int32_t level, bool bonusFlag);
    void addItemRow(const std::string& text);
    void addUnlockRows(std::int32_t level);
};

} // namespace velloquin
