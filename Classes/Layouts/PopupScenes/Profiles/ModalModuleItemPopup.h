#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class ScrollCell;

/// One of a player's lists as a page of its own, four tiles to a row: the closet and the looks a page at a time, the
/// liked garments, looks and brands whole. Rows past the first screen are built as they come into view.
class ModalModuleItemPopup : public ModalPopupScene {
public:
    static constexpr int kTilesPerRow = 4;

    ModalModuleItemPopup();
    ~ModalModuleItemPopup() override;

    std::string getObjectType() const override { return "ModalModuleItemPopup"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onApplicationWillEnterForeground() override;

    virtual bool getRequestPending() const { return requestPending; }
    virtual void setRequestPending(bool pending) { requestPending = pending; }

    // From the scene data, or the defaults of a list opened without it.
    int getType() const;
    std::int32_t getUserID() const;
    bool getUsePagination() const;
    int getPageModulesLimit() const;

    bool hasBonus(std::int64_t garmentId) const;
    /// Parsed; null for a garment the catalogue lacks.
    PlacableLayout* getModule(std::int64_t id);
    void activateBrandIcon(engine::Node* sender);

    void loadMoreData();
    void loadMoreDataWorker();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void createModules();
    void addModulesToCreate();
    void loadGetUserGarmentsAction();
    void loadGetUserOutfitsAction(bool more);
    void loadGetUserLikesAction(bool more);

    void gotUserGarmentsData(const GameJSONValue& data, bool success, bool handled);
    void getOutfitsDataCallback(const GameJSONValue& data, bool success, bool handled);
    void getLikesDataCallback(const GameJSONValue& data, bool success, bool handled);

    PlacableScrollView* getScrollView() override { return list.get(); }

private:
    bool isOwnList() const;
    /// The list's first request, by its type.
    void askForFirstPage();
    /// Ends a load-more, once its reply has come.
    void endLoadingMore();

    std::int32_t garmentsModelId = -1;
    std::vector<std::int64_t> queue;
    std::map<int, std::vector<std::int64_t>> rowItems;
    engine::Size moduleSize;
    bool loadingMore = false;
    int rowFill = 0;
    std::string pagingIndex;
    int queuedCount = 0;
    bool firstLoadDone = false;
    /// The closet was asked for since the last page was queued; a reply that leaves it uncached asks no more.
    bool garmentsRequested = false;
    bool requestPending = false;
    engine::Ref<PlacableScrollView> list;
};

} // namespace velloquin
