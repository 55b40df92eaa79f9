#pragma once

#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

class EventDataObject;
class EventResultsData;
class EventResultsLooksController;
class EventShareLayout;
class GameJSONValue;
class PlacableLabel;
class PlacableScrollView;

/// The outcome of one entered look in a single column: its picture, a scorecard that counts the rating up from its
/// parts, the top-look and personal-best alerts, the garment it borrowed, the prizes won, a one-time offer of a missed
/// prize, the style score and the event's top looks. Its footer shares the look. It opens with an EventResultsData.
class EventResultSingleViewPopup : public ModalPopupScene, public ShareSheetListener {
public:
    /// One step of the count-up.
    struct animStruct {
        std::string key;
        float duration = 0;
        float from = 0;
        float to = 0;
    };

    EventResultSingleViewPopup();
    ~EventResultSingleViewPopup() override;

    bool init() override;
    void onEnter() override;
    void onBackKey(engine::Event* event) override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void updateTweenAction(float value, const std::string& key) override;
    void shareSheetClosed() override {}

    virtual PlacableScrollView* getContentScrollView() const { return contentScrollView_; }
    virtual void setContentScrollView(PlacableScrollView* view) { contentScrollView_ = view; }
    virtual UserOutfitDataObject getUserOutfitObj() const { return userOutfitObj_; }
    virtual void setUserOutfitObj(const UserOutfitDataObject& look) { userOutfitObj_ = look; }
    virtual std::int64_t getMissedPrize() const { return missedPrize_; }
    virtual void setMissedPrize(std::int64_t garmentId) { missedPrize_ = garmentId; }
    virtual bool getAndroidShareBtn() const { return androidShareBtn_; }
    virtual void setAndroidShareBtn(bool started) { androidShareBtn_ = started; }
    virtual bool getEnableShareButton() const { return enableShareButton_; }
    virtual void setEnableShareButton(bool enabled) { enableShareButton_ = enabled; }
    virtual std::int64_t getMissedPrizeId() const { return missedPrizeId_; }
    virtual void setMissedPrizeId(std::int64_t garmentId) { missedPrizeId_ = garmentId; }
    virtual int getDiamondCost() const { return diamondCost_; }
    virtual void setDiamondCost(int cost) { diamondCost_ = cost; }
    virtual bool getCanAfford() const { return canAfford_; }
    virtual void setCanAfford(bool canAfford) { canAfford_ = canAfford; }
    virtual bool getBuyingMissedPrize() const { return buyingMissedPrize_; }
    virtual void setBuyingMissedPrize(bool buying) { buyingMissedPrize_ = buying; }
    virtual int getAnimationStep() const { return animationStep_; }
    virtual void setAnimationStep(int step) { animationStep_ = step; }
    virtual int getPrizesWon() const { return prizesWon_; }
    virtual void setPrizesWon(int count) { prizesWon_ = count; }
    virtual bool getIsTopLook() const { return isTopLook_; }
    virtual void setIsTopLook(bool top) { isTopLook_ = top; }
    virtual bool getIsPersonalBest() const { return isPersonalBest_; }
    virtual void setIsPersonalBest(bool best) { isPersonalBest_ = best; }
    virtual bool getAnimationFinished() const { return animationFinished_; }
    virtual void setAnimationFinished(bool finished) { animationFinished_ = finished; }
    virtual PlacableLayout* getmissedPrizeLayout() const { return missedPrizeLayout_; }
    virtual void setmissedPrizeLayout(PlacableLayout* layout) { missedPrizeLayout_ = layout; }
    virtual bool getInitiallyLoaded() const { return initiallyLoaded_; }
    virtual void setInitiallyLoaded(bool loaded) { initiallyLoaded_ = loaded; }

    /// Null without scene data.
    const EventDataObject* getEventData() const;
    /// The look that the message names; null when it names none or the look is not cached.
    const UserOutfitDataObject* getEventGarment() const;
    bool didWinPrize() const;
    int getNumberOfPrizesWon() const;
    bool showBuyMissedPrize();

    void addHeading(const std::string& title, const std::string& subtitle);
    void addSpacer();
    /// Adds nothing: the column's blocks bring their own rules.
    void addDivider() {}
    void addGarmentModule(float threshold, std::int32_t garmentId);
    void addDiamondModule(float threshold, std::int32_t amount);
    bool addGarmentReward(float threshold, std::int32_t garmentId, std::int32_t diamonds);

private:
    EventResultsData* data() const;
    void addPrizeRow(PlacableLayout* row);
    void setupButtons();
    void buildUpperContent();
    void addScorecard();
    void addBorrowModule();
    void queueCountUp();
    void startCountUp();
    void updateAnimationStep();
    void buildLowerContent();
    void addPrizes();
    void addBuyMissedPrize();
    void addStyleScore();
    void showScore(float value);
    std::string offerText() const;

    void activateShowModalLook(engine::Node* sender);
    void activateShowUserProfile(engine::Node* sender);
    void activateBuyMissedPrize(engine::Node* sender);
    void activateBuyMissedPrizeYesHandler(engine::Node* sender);
    void activateBuyMissedPrizeNoHandler(engine::Node* sender);
    void activateBtnShareAndroid(engine::Node* sender);
    void activateBtnShareChat(engine::Node* sender);
    void runBuyMissedPrizeAction();
    void buyCallback(const GameJSONValue& data, bool success, bool handled);
    void shareCallback();

    PlacableScrollView* contentScrollView_ = nullptr;
    UserOutfitDataObject userOutfitObj_;
    std::int64_t missedPrize_ = -1;
    bool androidShareBtn_ = false;
    bool enableShareButton_ = false;
    std::int64_t missedPrizeId_ = 0;
    int diamondCost_ = 9999;
    bool canAfford_ = false;
    bool buyingMissedPrize_ = false;
    int animationStep_ = 0;
    int prizesWon_ = 0;
    bool isTopLook_ = false;
    bool isPersonalBest_ = false;
    bool animationFinished_ = true;
    PlacableLayout* missedPrizeLayout_ = nullptr;
    bool initiallyLoaded_ = false;

    engine::Ref<EventShareLayout> shareCard_;
    engine::Ref<EventResultsLooksController> looksController_;
    PlacableLabel* scoreLabel_ = nullptr;
    PlacableLabel* starsLabel_ = nullptr;
    engine::Ref<PlacableLayout> scorecard_;
    std::vector<animStruct> steps_;
    bool lowerContentBuilt_ = false;
    bool handlingKey_ = false;
    /// The offer's confirmation is on top; only its answer pops it.
    bool confirmationOpen_ = false;
    /// Hears of the offer's purchase given up on by a server notice on another call, while it is out.
    DroppedCalls droppedPurchase_;
};

} // namespace velloquin
