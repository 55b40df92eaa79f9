#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class LocationSelectorLayout;
class ScrollCell;

/// What the what's-hot scene is opened with: the level-one defaults.
class WhatsHotLevelOneData : public Cloneable<WhatsHotLevelOneData, LevelOneData> {};

/// The home of the game, what's hot: one list that gathers, in the order in which the replies come, the ticket
/// allowance, the emergency and news alerts, stories, the top looks, the platform's leaderboards on the Amazon build,
/// the scope of the leaderboards as a header that pins, and the leaderboards or hot lists themselves.
///
/// Its requests run as a chain: the inbox and the likes, then the header, then the leaderboards. Every run empties
/// the list and builds it again from the four replies. The scene also asks for the player's location, with a timeout
/// of its own, and keeps the scope that the selector shows.
class WhatsHotLevelOne : public LevelOne {
public:
    /// Seconds that a location request may go unanswered.
    static constexpr std::int64_t kLocationTimeoutSeconds = 20;

    WhatsHotLevelOne();
    ~WhatsHotLevelOne() override;

    virtual std::function<void()> getFilterOpenHandler() const { return filterOpenHandler; }
    virtual void setFilterOpenHandler(std::function<void()> handler) { filterOpenHandler = std::move(handler); }
    virtual std::function<void()> getFilterCloseHandler() const { return filterCloseHandler; }
    virtual void setFilterCloseHandler(std::function<void()> handler) { filterCloseHandler = std::move(handler); }
    virtual const std::vector<long>& getTopLookEventIds() const { return topLookEventIds; }
    virtual void setTopLookEventIds(const std::vector<long>& ids) { topLookEventIds = ids; }

    std::int64_t getObjectDataId() const override { return requestsRunning ? 1 : 0; }
    std::string getObjectType() const override { return "WhatsHotLevelOne"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void reloadScene() override { runRequests(); }
    void prepareSceneForPreservation() override;
    void readySceneFromPreservation() override;
    void createModules() override {}
    void runRequests() override;

    void reloadData() { runRequests(); }
    void reloadLeaderboardModules() { runRequests(); }

    // The chain of requests.
    void clearedScrollViewData();
    void checkForNewMessage(const GameJSONValue& data, bool success, bool handled);
    void getLikesDataCallback(const GameJSONValue& data, bool success, bool handled);
    void getLeaderboardsHeaderCallback(const GameJSONValue& data, bool success, bool handled);
    void getLeaderboardsCallback(const GameJSONValue& data, bool success, bool handled);

    // Asking for the location.
    void locationSetLocationButton(engine::Node* sender);
    void locationUpdateConfirmOK(engine::Node* sender);
    void locationUpdateConfirmCancel(engine::Node* sender);
    void locationUpdateTimeoutConfirmRetry(engine::Node* sender);
    void locationUpdateTimeoutConfirmCancel(engine::Node* sender);
    void locationUpdateCallback(double latitude, double longitude);
    void locationFailCallback();

    // Changes of scope, from the selector.
    void locationSliderSnapUpdateCallback(int index);
    void friendSelectorToggleCallback(engine::Node* sender);
    void clanSelectorToggleCallback(engine::Node* sender);

    void androidLeaderboardLaunch(engine::Node* sender);

    LocationSelectorLayout* getLocationSelector() const { return locationSelector.get(); }
    /// The carousel of top looks reads and clears it when it asks for another event's looks.
    bool sendLocation = false;
    double savedLatitude = 0;
    double savedLongitude = 0;
    bool isLocationRequestPending() const { return locationRequestSeconds != 0 || locationRequestMicroseconds != 0; }
    std::int64_t getLocationRequestStartSeconds() const { return locationRequestSeconds; }
    bool isLocationFailurePending() const { return locationFailurePending; }
    bool areRequestsRunning() const { return requestsRunning; }

private:
    void onBackKey(engine::Event* event) override;
    void loadCell(ScrollCell* cell);
    void showLaunchTimePopups();
    void addAllowanceAlert(const GameJSONValue& data);
    void addEmergencyAlert();
    void addNewsAlert(const GameJSONValue& data);
    void showServerPopups(const GameJSONValue& data);
    void addStories(const GameJSONValue& data);
    void readTopLooks(const GameJSONValue& data);
    void addTopLooks(const GameJSONValue& data);
    void showLocationPrompt(const GameJSONValue& data);
    void rebuildLocationSelector(const GameJSONValue& data);
    void addGameCircleCard();
    void addLocationSelector();
    void requestLeaderboards();
    void startLocationRequest();
    void clearLocationRequest();
    void clearLocationDelegates();
    void dropLocationSelector();
    void setListScrolling(bool enabled);
    /// Whether the ticket allowance may show: no emergency is in force.
    bool isEmergencyOver() const;

    engine::Ref<LocationSelectorLayout> locationSelector;
    int sliderIndex = 0;
    /// The wall clock when the location was asked for; both zero while nothing is asked.
    std::int64_t locationRequestSeconds = 0;
    std::int64_t locationRequestMicroseconds = 0;
    bool requestsRunning = false;
    bool locationFailurePending = false;
    std::function<void()> filterOpenHandler;
    std::function<void()> filterCloseHandler;
    std::vector<long> topLookEventIds;
    std::map<long, std::vector<long long>> topEventToOutfitIds;
    std::vector<long long> editorsChoiceOutfitIds;
    engine::Ref<PlacableLayout> gameCircleCard;
    /// One more than the popups open when the scene entered.
    int depth = 1;
};

} // namespace velloquin
