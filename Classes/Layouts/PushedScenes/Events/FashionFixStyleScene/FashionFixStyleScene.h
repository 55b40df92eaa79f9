#pragma once

#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Network/DroppedCalls.h"

#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class DynamicButton;
class GarmentIconLayout;
class ScrollCell;

/// The dressing room of a fashion fix: the player restyles a look from the short list of garments, hair styles,
/// makeups and skin tones that the event offers, and enters it through the fix's story page. A player who has entered
/// already, or whose fix has closed, saves the look as an ordinary outfit instead. Each concern has a source file
/// beside this one. Main thread only.
class FashionFixStyleScene : public EventStyle {
public:
    FashionFixStyleScene();
    ~FashionFixStyleScene() override;

    // ---- The scene (Scene.cpp)

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onApplicationWillEnterForeground() override;
    void onApplicationDidEnterBackground() override;
    void initializeAvatar() override;

    void brandImageLoaded(DynamicButton* picture);
    void activateBtnBrandImage(engine::Node* sender);
    void activatePromotion(engine::Node* sender);
    /// The promotion popup calls this as it leaves, so that "promotion" opens it again.
    void promotionClosed() { promotionOpened = false; }
    bool isPromotionOpen() const { return promotionOpened; }
    void readStory(engine::Node* sender);
    void activateBackBtn(engine::Node* sender = nullptr);
    /// The info button, the garment list, the HUD's buttons; the submit button is always left off.
    void setEnableButtons(bool enable);
    void activateBtnShowEventDetails(engine::Node* sender);

    // ---- The tabs and the garment list (GarmentList.cpp)

    /// How many of the fix's garments are valid hair styles and makeups.
    void getNumHairsMakeups(int& hairs, int& makeups) const;
    /// Replaces the tab bar with that layout.
    void createTabsLayout(const std::string& layoutName);
    /// Highlights the tab; false, and nothing else, when it is the current one already.
    bool activateTab(StyleTab tab);
    void activateAllBtnPlus(engine::Node* sender) override;
    void activateHairBtn(engine::Node* sender) override;
    void activateMakeupBtn(engine::Node* sender) override;
    void activateSkinBtn(engine::Node* sender) override;
    /// Lists what the avatar wears, without changing the tab.
    void activateWearingBtn(engine::Node* sender);
    void tapMakeupIcon(engine::Node* sender);

    /// Lists those of the ids that belong on the current tab.
    void createAllGarmentIcons(const std::vector<GarmentId>& ids);
    GarmentIconLayout* createModule(GarmentId garmentId);
    void setLayoutProperties(GarmentIconLayout* tile, GarmentId garmentId);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    // ---- Entering the fix, or saving the look (Submission.cpp)

    /// Opens the fix's story page as the last step before the look is sent.
    void callRestrictionPopup(engine::Node* sender);
    /// The entry action of the story page.
    void activateBtnSubmit(engine::Node* sender, void* unused);
    void getCreateOutfitData(const GameJSONValue& data, bool success, bool handled);
    void loadEventResult() override;
    void enterEventData(const GameJSONValue& data, bool success, bool handled);
    void getCreateLookNonEventData(const GameJSONValue& data, bool success, bool handled);

    void pushEventPopup();
    void eventConfirmed(engine::Node* sender);
    void pushFailPopup();
    void pushFailEventPopup();
    /// Where the failure dialog's Continue leaves the room, without the dialog: for a failed entry whose words a
    /// server notice has shown already.
    void giveEntryBack();

    const std::vector<GarmentId>& getFixGarmentIds() const { return fixGarmentIds; }
    const std::vector<std::string>& getFixSkins() const { return fixSkins; }
    bool isSubmitPending() const { return submitPending; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    enum class AvatarReveal { None = 0, Due = 1, Done = 2 };

    void allowEnteringAgain();
    /// The fix's entries have closed on the server's clock: a failed entry's Continue leaves the room.
    bool entriesClosed() const;

    // Scene.cpp
    void setUpSubmitButton();
    void setUpBrandImage();
    void setUpEntryButtons();
    void loadFixScenery();
    void dressFromSavedOutfitOrStart();

    // GarmentList.cpp
    /// One tab for each of hair, makeup and skin that offers a choice, after the garments and what is worn.
    void buildTabBar();
    bool belongsOnTab(GarmentId garmentId, StyleTab tab);
    /// Records a worn garment's tile and shows it selected.
    void markIfWornInFix(GarmentIconLayout& tile);

    std::vector<GarmentId> fixGarmentIds;
    /// With the "_" that the avatar's skin names have.
    std::vector<std::string> fixSkins;
    AvatarReveal showAvatarState = AvatarReveal::None;
    bool promotionOpened = false;
    /// "SubmitFashionFixEvent" was sent and has not been answered.
    bool submitPending = false;
    /// The entry's "show_popup_index": 1 the rating survey; any other value returns to the events.
    int followUpPopup = 0;
    /// The story page holds it weakly, so that an entry tapped after the scene has gone does nothing.
    std::shared_ptr<EventDetailsPopupData::ConfirmHandler> submitHandler;
    /// Hears of an entry's check or a look's save that the request layer dropped, while the room waits for it.
    DroppedCalls droppedSubmission_;
    void listenForDroppedSubmission(const std::string& action);
};

} // namespace velloquin
