#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class DynamicButton;
class GarmentIcon;
class ModalProfileSceneData;
class PushedSceneBase;
class UserOutfitDataObject;

/// The card of one look: its picture, title, event, likes and stars. A tap opens the look's page.
class ProfileModuleLayout : public PlacableLayout {
public:
    /// With `replacePrevious` the look's page takes the place of the popup that holds the card.
    ProfileModuleLayout(std::int64_t outfitId, std::string title, bool replacePrevious);
    ~ProfileModuleLayout() override;

    void parseLayout() override;
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    std::string getObjectType() const override { return "ProfileModuleLayout"; }
    std::int64_t getObjectDataId() const override { return static_cast<std::int32_t>(outfitId_); }

    /// What the look's page is opened with.
    void setLookData(engine::Ref<ModalProfileSceneData> data);
    /// Prepares that, and the title, from the owner's cached profile.
    void setUserProfileDataFromCachedObject();

    void handleButtonPress(engine::Node* sender = nullptr);
    void setStarRating(float rating);

    /// For a list that loads and unloads its cells.
    void loadGarmentIcon();
    void deleteGarmentIcon();
    /// Loads the icons of the cards that a list's cell holds again, as it comes back into view; false for a cell that
    /// holds nothing yet and has still to be filled.
    static bool reloadCardsOf(engine::Node* cell);
    /// Null while unloaded.
    GarmentIcon* getGarmentIcon() const { return icon_.get(); }
    static void adjustGarmentIconPosition(engine::Sprite* icon, DynamicButton* button, float height);

    /// Whether the icon has been placed since it loaded.
    virtual bool getAdjustedPosition() const { return adjustedPosition_; }
    virtual void setAdjustedPosition(bool adjusted) { adjustedPosition_ = adjusted; }

    /// Read when the layout is parsed.
    bool swallow = false;
    /// Its work gives way to the look's page. Not owned: it holds the card.
    PushedSceneBase* owningScene = nullptr;

private:
    void showLook(const UserOutfitDataObject& look);

    std::int64_t outfitId_;
    std::string title_;
    bool replacePrevious_;
    engine::Ref<ModalProfileSceneData> lookData_;
    engine::Ref<GarmentIcon> icon_;
    bool adjustedPosition_ = false;
};

} // namespace velloquin
