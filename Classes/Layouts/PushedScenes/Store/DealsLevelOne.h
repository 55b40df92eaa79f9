#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/Store/RewardStepObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PlacableLayout;

/// The partners' shopping deals: a row about the e-mail promotions, a strip of most-wanted items, the partners' deals
/// and those of the diamond rewards program, with a button that explains the program. All of it comes from one server
/// call; taps open the partner's page in the web view.
class DealsLevelOne : public LevelOne {
public:
    DealsLevelOne();
    ~DealsLevelOne() override;

    void onEnter() override;
    void onExit() override;
    void sceneRegainedFocus() override;
    std::string getObjectType() const override { return "DealsLevelOne"; }
    void runRequests() override;

    void getUserShopOnlineData(const GameJSONValue& data, bool success, bool handled);

    static PlacableLayout* createSpacer();
    static PlacableLayout* createDivider();
    PlacableLayout* createHeader(const std::string& text, bool big);
    PlacableLayout* createDealsSignupLayout(bool signedUp, const std::string& text, const std::string& buttonText,
                                            const TapHandler& handler);
    PlacableLayout* createMostWantedItem(std::int64_t featuredId, int likes);
    PlacableLayout* createMostWantedItems(const std::vector<std::pair<std::int64_t, int>>& items);
    PlacableLayout* createDealItem(std::int64_t dealId);
    PlacableLayout* createDealText(const std::string& code);
    PlacableLayout* createLinks(std::int64_t dealId);
    void addDealItems(const std::vector<std::int64_t>& dealIds, const std::string& headerText, bool big);

    void signupHandler(engine::Node* sender);
    void changeHandler(engine::Node* sender);
    void rewardsHandler(engine::Node* sender);

    const std::vector<std::shared_ptr<const RewardStepObject>>& getRewardSteps() const { return rewardSteps_; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    void releaseHeaders();
    void readRewardSteps(const GameJSONValue& steps);

    /// Retained until the next reload or the scene's exit.
    std::vector<engine::Ref<PlacableLayout>> headers_;
    /// Shared with the rewards program popups opened from here, which may outlive a reload.
    std::vector<std::shared_ptr<const RewardStepObject>> rewardSteps_;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
