#pragma once

#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PlacableButton;
class ScrollCell;
class VQAnimation;

/// The strip of the best looks of one styling event, one look a page: the owner's picture, name, level and likes, up
/// to three brands and a heart. It steps a page every five seconds, rests for a while after a touch, and a drop-down
/// filter switches to another event's looks, asking the server for those it has not had yet.
class HotLookModuleLayout : public PlacableLayout {
public:
    HotLookModuleLayout(const std::vector<long>& events, const std::map<long, std::vector<long long>>& topLooksByEvent,
                        long initialEventId, std::vector<long long> editorsChoice);
    ~HotLookModuleLayout() override;

    virtual std::function<void()> getOpenFilterHandler() const { return openFilterHandler; }
    virtual void setOpenFilterHandler(std::function<void()> handler) { openFilterHandler = std::move(handler); }
    virtual std::function<void()> getCloseFilterHandler() const { return closeFilterHandler; }
    virtual void setCloseFilterHandler(std::function<void()> handler) { closeFilterHandler = std::move(handler); }
    virtual bool getFilterOpen() const { return filterOpen; }
    virtual void setFilterOpen(bool open) { filterOpen = open; }
    virtual const std::vector<long>& getEvents() const { return events; }
    virtual void setEvents(const std::vector<long>& ids) { events = ids; }
    virtual bool getFilterAnimating() const { return filterAnimating; }
    virtual void setFilterAnimating(bool animating) { filterAnimating = animating; }
    virtual long getSelectedEventId() const { return selectedEventId; }
    virtual void setSelectedEventId(long id) { selectedEventId = id; }

    void onEnter() override;
    void onExit() override;
    std::int64_t getObjectDataId() const override { return 0; }
    std::string getObjectType() const override { return "HotLookModuleLayout"; }

    void selectEvent(long eventId);
    void toggleFilterOpenClose(engine::Node* sender = nullptr);
    void openFilter();
    void closeFilter();
    void activateFilterItem(engine::Node* sender);
    void activate_btn_look(engine::Node* sender);
    void activate_profile_look(engine::Node* sender);
    void activate_btn_brand(engine::Node* sender);
    void activate_btn_like(engine::Node* sender);
    void topLooksCallback(const GameJSONValue& data, bool success, bool handled);
    void likeCallback(const GameJSONValue& data, bool success, bool handled);
    void closeLookScene(engine::Node* sender = nullptr);

    const std::vector<long long>& getShownLooks() const { return shownLooks; }
    bool isAutoAdvancing() const;

private:
    void setUpContent();
    void setUpFilter();
    void fillFilter();
    void loadTopLooksForEvent(long eventId);
    void createTopLookModules();
    void createAvatarCell(long long outfitId, ScrollCell* cell);
    void addBrands(PlacableLayout& item, const std::vector<std::int32_t>& garments);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void touchBeganCb();
    void startAutoAdvance(float dt = 0);
    void autoAdvanceScrollView(float dt);
    void stopAutoAdvance();
    void playFilterAnimation(const char* listLabel, const char* dimLabel, void (HotLookModuleLayout::*finished)());
    void filterOpenFinished();
    void filterCloseFinished();
    void bringFilterOnScreen();
    void showTip();
    /// Needs nothing of the strip: the bubble can outlive it, when the hub rebuilds its list under the bubble.
    static void tipPopupHandler(engine::Node* sender = nullptr);
    engine::Ref<class ModalProfileSceneData> lookData(long long outfitId, bool withCloseHandler);

    std::vector<long> events;
    std::map<long, std::vector<long long>> topLooksByEvent;
    std::vector<long long> editorsChoice;
    long initialEventId;
    long requestedEventId = 0;
    long selectedEventId = 0;
    /// The events asked from the server, each of which is asked once while the server answers.
    std::set<long> askedEvents;
    std::vector<long long> shownLooks;
    std::map<int, long long> cellMap;
    /// The items built and still in the list; the like reply writes the count into them.
    std::map<long long, PlacableLayout*> itemsByLook;
    float pageWidth = 0;
    engine::Ref<PlacableButton> likingButton;
    long long likingOutfitId = 0;
    bool filterOpen = false;
    bool filterAnimating = false;
    std::function<void()> openFilterHandler;
    std::function<void()> closeFilterHandler;
    engine::Ref<engine::CustomListener> tipListener;
    std::vector<engine::Ref<VQAnimation>> filterAnimations;
    std::shared_ptr<TapHandler> lookClosedHandler;
};

} // namespace velloquin
