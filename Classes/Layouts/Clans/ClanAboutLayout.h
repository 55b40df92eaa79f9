#pragma once

#include "Platform/Services/Pictures.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/WhileAlive.h"

#include <cstdint>
#include <string>

namespace velloquin {

class ClanPopup;
class ClanScene;
class GameJSONValue;
class HousePicLayout;
class PlacableScrollView;

/// The about card of one clan, built into a list that belongs to the clan scene or the clan popup: the picture, the
/// name under the crowned leader, the description, where the clan is and who it takes, and its closet and member
/// figures. Its own clan's members find search, edit and leave buttons on it in the modern interface, and its leader
/// changes the picture. While a clan boost sale runs, a row above it counts the time down.
class ClanAboutLayout : public PlacableLayout, public ImagePickerDelegate {
public:
    ClanAboutLayout(PlacableScrollView* list, std::int64_t clanId, bool memberOfOtherClan, ClanPopup* popup);
    ~ClanAboutLayout() override;

    std::string getObjectType() const override { return "ClanAboutLayout"; }
    void update(float dt) override;

    /// Both build the card anew below the rows that are kept.
    void initialize() { reloadScene(); }
    void reloadScene() override;

    void popupRegainedFocus();
    void onApplicationWillEnterForeground();
    void killCallbacks();
    void enableButtons(bool enabled);

    // The picker's answers.
    void imageSelected(const std::string& picture, int width, int height) override;
    void imageSelectionCancelled() override;

    // Handlers
    void imageButtonHandler(engine::Node* sender = nullptr);
    void searchButtonHandler(engine::Node* sender = nullptr);
    void activateEditClan(engine::Node* sender = nullptr);
    void activateLeaveClan(engine::Node* sender = nullptr);
    void confirmLeaveClan(engine::Node* sender = nullptr);
    void cancelLeaveClan(engine::Node* sender = nullptr);
    /// What a leave's reply does for the scene and the player, whether or not the card that sent it still lives. A
    /// refusal that the request layer has handled, by a server notice, is not told again.
    static void leaveReplied(ClanScene* scene, const GameJSONValue& data, bool success, bool handled);
    void imageUploaded(const GameJSONValue& data, bool success, bool handled);
    void clanLeaveCallback(const GameJSONValue& data, bool success, bool handled);

    // The boost countdown
    void checkToAddPricingAlert();
    void addPricingAlert();
    void checkAndUpdateOrRemovePricingAlert();
    void updatePricingAlert(const std::string& text);
    void removePricingAlert();
    /// Takes the countdown's row out of the list.
    void removePricingAlertRow();

    void updateClanProfilePicture();

    bool getIsClanLeader() const { return isLeader_; }
    bool getIsClanCoLeader() const { return isCoLeader_; }
    bool getInelligibleForSale() const { return notEligibleForSale_; }
    bool getSaleActive() const { return saleActive_; }
    std::int64_t getPricingAlertEndTime() const { return boostEndTime_; }
    std::int64_t getClandID() const { return clanId_; }
    int getNumHeaderRows() const { return headerRows_; }
    void setNumHeaderRows(int rows) { headerRows_ = rows; }
    void setAboutClanScene(ClanScene* scene) { clanScene_ = scene; }
    ClanScene* getAboutClanScene() const { return clanScene_; }
    ClanPopup* getClanPopup() const { return clanPopup_; }

private:
    void createModules();
    void addHeader(const std::string& photo, int photoVersion, bool inviteOnly, std::int32_t leaderId,
                   const std::string& name, bool isOwnClan);
    void addFigures(std::int32_t closetValue, std::int32_t seasonalClosetValue, int memberCount, int activeCount);
    void addSpacer();
    /// Adds a row narrower than the list in its middle.
    void addCentred(PlacableLayout* row);
    void showTooSmallPopup();
    void openPopupMembers(engine::Node* sender);

    PlacableScrollView* list_;
    std::int64_t clanId_;
    bool memberOfOtherClan_;
    ClanPopup* clanPopup_;
    ClanScene* clanScene_ = nullptr;
    bool isLeader_ = false;
    bool isCoLeader_ = false;
    int headerRows_ = 1;

    std::int64_t boostEndTime_ = -1;
    std::int64_t boostFrameCounter_ = 0;
    std::int64_t countdown_ = 0;
    bool notEligibleForSale_ = false;
    bool saleActive_ = false;

    engine::Ref<PlacableLayout> boostRow_;
    engine::Ref<PlacableLayout> header_;
    engine::Ref<HousePicLayout> picture_;

    std::string clanPhotoUrl_;
    std::string pickedPicture_;
    bool uploadPending_ = false;

    /// What the card's rows and its questions are given, made once. The rows stand in a list of another screen,
    /// which keeps them until the next tab has built its own, and a question may stay up while the card is built again
    /// under it: they then reach nothing of the card, and a question other than the leave's only closes.
    struct Handlers {
        TapHandler picture, search, edit, leave, members;
        TapHandler cancelLeave, closeQuestion;
    };
    Handlers handlers_;
    /// What tells the leave's answer, made for each question, whether the card still lives.
    Life life_ = makeLife();
};

} // namespace velloquin
