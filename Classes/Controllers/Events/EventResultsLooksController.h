#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Scene/Node.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class ScrollCell;

/// Fills a list with an event's top looks. In show-all mode it lists the generic, the clan's and the friends' top
/// looks, each under a heading that links to all of that kind; otherwise one kind, page by page.
class EventResultsLooksController : public BaseController {
public:
    enum LookType { kFriend = 0, kGeneric = 1, kClan = 2 };

    EventResultsLooksController(PlacableScrollView* scrollView, int lookType, std::int64_t eventId, bool showAll);
    ~EventResultsLooksController() override;

    void initialize() override;
    void onApplicationWillEnterForeground() override;
    void reloadScene() override {}

    virtual std::int64_t getEventId() const { return eventId_; }
    virtual void setEventId(std::int64_t id) { eventId_ = id; }
    virtual int getN_dataOffset() const { return dataOffset_; }
    virtual void setN_dataOffset(int offset) { dataOffset_ = offset; }
    virtual PlacableScrollView* getScrollView() const { return scrollView_; }
    virtual void setScrollView(PlacableScrollView* view) { scrollView_ = view; }
    virtual int getHistoryOnEnter() const { return historyOnEnter_; }
    virtual void setHistoryOnEnter(int count) { historyOnEnter_ = count; }
    virtual int getM_dataLimit() const { return dataLimit_; }
    virtual void setM_dataLimit(int limit) { dataLimit_ = limit; }
    virtual std::int64_t getM_userId() const { return userId_; }
    virtual void setM_userId(std::int64_t id) { userId_ = id; }
    virtual bool getLoadingData() const { return loading_; }
    virtual void setLoadingData(bool loading) { loading_ = loading; }
    virtual bool getShowAll() const { return showAll_; }
    virtual void setShowAll(bool showAll) { showAll_ = showAll; }
    virtual bool getLastPage() const { return lastPage_; }
    virtual void setLastPage(bool last) { lastPage_ = last; }
    virtual int getOffset() const { return offset_; }
    virtual void setOffset(int offset) { offset_ = offset; }
    virtual bool getInitial() const { return initial_; }
    virtual void setInitial(bool initial) { initial_ = initial; }

    void loadMoreData();
    void getTopLooksResultsCallbk(const GameJSONValue& reply, bool success, bool handled);
    void createProfileModules(const std::vector<std::int64_t>& ids, int lookType);
    void addHeading(const std::string& title, int lookType);
    void showAllLooks(engine::Node* node);
    void addDivider();
    void addSpacer();
    void loadCell(ScrollCell* cell);

private:
    void requestLooks();

    std::int64_t eventId_;
    int lookType_;
    bool showAll_;
    PlacableScrollView* scrollView_;
    int offset_ = 0;
    bool lastPage_ = false;
    bool loading_ = false;
    /// Hears of a page given up on without a reply, while it is out.
    DroppedCalls droppedPage_;
    bool initial_ = true;
    int dataLimit_ = 24;
    int historyOnEnter_ = 1;
    int dataOffset_ = 0;
    std::int64_t userId_ = 0;
    engine::Size rowSize_;
    /// The looks of each cell, by its index; ids keep their 64 bits.
    std::map<int, std::vector<std::int64_t>> cellIds_;
};

} // namespace velloquin
