#pragma once

#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/CreateLookSceneData.h"

namespace velloquin {

/// The dressing room outside any event: the player puts a look together, saves it, and may share it or post it to
/// the clan's chat.
class CreateLook : public virtual BaseDressScene {
public:
    CreateLook();
    ~CreateLook() override;

    void onEnter() override;
    void onApplicationWillEnterForeground() override;
    void initializeAvatar() override;
    void shareClose(engine::Node* sender) override;
    /// A look without an event earns no bonuses.
    void updateUnwornAndSeasonBar() override {}

protected:
    /// What follows the making of an avatar: its background, and the look of the scene data.
    void setUpNewAvatar();

    /// The person that was on show when the game last returned to the foreground; 0 before that.
    std::int32_t personId = 0;

private:
    void setUpSaveButton();
    /// The button that posts the look to the clan's chat; hidden while chat is closed to the player.
    void setupPostBtn(std::string_view containerName, std::string_view buttonName);
    void hideEventWidgets();
    void wearStartingLook(const CreateLookSceneData& look);

    // Saving
    void activateBtnSubmit(engine::Node* sender);
    void getCreateOutfitData(const GameJSONValue& data, bool success, bool handled);
    void outfitCreated(std::int64_t outfitId);
    void loadEventResult();
    void lookCreatedCallback();
    void showErrorAlert();
    void pushFailPopup();
    void allowSaving();

    // Sharing
    void activateShare();
    void showFBInvite();
    void activateBtnShare();
    void getOutfitUrlCB(const GameJSONValue& data, bool success, bool handled);
    void activateBtnClanUpsell();
    void setSubmitBtnEnabled(bool enabled);

    /// Hears of the save and the look's picture given up on by a server notice on another call.
    DroppedCalls droppedCalls_;
    void listenForDroppedCalls();

    AfterSaveMode afterSaveMode = AfterSaveMode::ShowConfirmation;
};

} // namespace velloquin
