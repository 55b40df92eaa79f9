#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "Network/ActionParams.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class ClanSearchHeaderLayout;
class GameJSONValue;
class PlacableLabel;
class PlacableLayout;
class PlacableScrollView;
class ScrollCell;
class TextEditBox;

/// What the clan search popup and the clan search scene have in common: the state of their requests and the paged
/// list of clan cards that a "search" reply fills. Cards exist only for the rows in view; of those that scroll out,
/// a few are kept and given the next clan that comes into view.
class ClanSearchState {
public:
    /// Cards out of view that are kept for reuse.
    static constexpr std::size_t kKeptCards = 11;
    /// The node tag of the search that opens the scene, which asks for the server's first page.
    static constexpr int kInitialSearchTag = 9988;
    /// The one-shot that sends a search; both screens use it, so one search goes out in a frame.
    static constexpr const char* kStartSearchName = "ClanSearchPopup::startSearch";
    /// The node tag of the text entry over the search row's label.
    static constexpr int kTextBoxTag = 98541;
    /// In the units of a stage half as wide as ours, which the entry's type size is given in.
    static constexpr int kTextBoxFontSize = 24;
    static constexpr int kTextBoxMaxLength = 20;

    ClanSearchState();
    virtual ~ClanSearchState();

    virtual bool getIsUserInClan() const { return isUserInClan; }
    virtual void setIsUserInClan(bool inClan) { isUserInClan = inClan; }
    virtual bool getShouldShowJoinClanPopup() const { return shouldShowJoinClanPopup; }
    virtual void setShouldShowJoinClanPopup(bool show) { shouldShowJoinClanPopup = show; }
    virtual PlacableLayout* getSearchComponent() const;
    virtual void setSearchComponent(PlacableLayout* component);
    virtual PlacableLabel* getSearchLabel() const { return searchLabel; }
    virtual void setSearchLabel(PlacableLabel* label) { searchLabel = label; }
    virtual TextEditBox* getSearchTextBox() const { return searchTextBox; }
    virtual void setSearchTextBox(TextEditBox* box) { searchTextBox = box; }
    virtual std::string getPrevSearch() const { return prevSearch; }
    virtual void setPrevSearch(std::string keywords) { prevSearch = std::move(keywords); }
    virtual int getInitialPage() const { return initialPage; }
    virtual void setInitialPage(int page) { initialPage = page; }
    virtual bool getDataLoading() const { return dataLoading; }
    virtual void setDataLoading(bool loading) { dataLoading = loading; }
    virtual bool getCalledForSearchAction() const { return calledForSearchAction; }
    virtual void setCalledForSearchAction(bool called) { calledForSearchAction = called; }
    virtual bool getIsInitialSearchAction() const { return isInitialSearchAction; }
    virtual void setIsInitialSearchAction(bool initial) { isInitialSearchAction = initial; }
    virtual engine::Size getCellSize() const { return cellSize; }
    virtual void setCellSize(engine::Size size) { cellSize = size; }
    virtual int getHistoryCount() const { return historyCount; }
    virtual void setHistoryCount(int count) { historyCount = count; }
    virtual bool getShowingNoResult() const { return showingNoResult; }
    virtual void setShowingNoResult(bool showing) { showingNoResult = showing; }
    virtual bool getPendingClan() const { return pendingClan; }
    virtual void setPendingClan(bool pending) { pendingClan = pending; }
    virtual bool getCreateClanAfterCancelPending() const { return createClanAfterCancelPending; }
    virtual void setCreateClanAfterCancelPending(bool create) { createClanAfterCancelPending = create; }
    virtual bool getShouldGoBackAfterRequest() const { return shouldGoBackAfterRequest; }
    virtual void setShouldGoBackAfterRequest(bool goBack) { shouldGoBackAfterRequest = goBack; }
    virtual bool getRequestRunning() const { return requestRunning; }
    virtual void setRequestRunning(bool running) { requestRunning = running; }
    virtual int getClanSearchActionState() const { return clanSearchActionState; }
    virtual void setClanSearchActionState(int state) { clanSearchActionState = state; }
    virtual int getClanCancelActionState() const { return clanCancelActionState; }
    virtual void setClanCancelActionState(int state) { clanCancelActionState = state; }

    /// The clan ids of the result rows, by row index.
    const std::map<int, std::int64_t>& getRowClanIds() const { return rowClanIds; }
    std::size_t getKeptCardCount() const { return keptCards_.size(); }

protected:
    /// A new search: the first page, asked for again from the start.
    void beginNewSearch();
    /// The next page; false while one is on its way already.
    bool beginNextPage();
    /// The entry over the search row's "txt_search", holding `prevSearch`; Enter runs `searchNext`.
    void createTextBox();
    void destroyTextBox();
    /// The words to search for, which become `prevSearch`; with them, the parameters of every search.
    ActionParams searchParameters(bool initialSearch);
    /// Shows a "search" reply: a new search replaces the rows after the first `fixedRows`, a next page appends.
    void readSearchReply(PlacableScrollView& list, const GameJSONValue& data, bool success, int fixedRows);

    void loadResultCell(ScrollCell* cell);
    void unloadResultCell(ScrollCell* cell);

    /// The clan cards call it first when tapped; the search has nothing to add.
    void headerSelectHandler(engine::Node* /*card*/) {}
    virtual void enableSearchButton(bool enabled) = 0;
    /// A search with the words in the entry, as the search button starts it.
    virtual void searchNext() = 0;

    bool isUserInClan = false;
    bool shouldShowJoinClanPopup = false;
    engine::Ref<PlacableLayout> searchComponent;
    PlacableLabel* searchLabel = nullptr;
    TextEditBox* searchTextBox = nullptr;
    std::string prevSearch;
    int initialPage = 1;
    bool dataLoading = false;
    bool calledForSearchAction = false;
    bool isInitialSearchAction = false;
    engine::Size cellSize;
    int historyCount = 0;
    bool showingNoResult = false;
    bool pendingClan = false;
    bool createClanAfterCancelPending = false;
    bool shouldGoBackAfterRequest = false;
    bool requestRunning = false;
    int clanSearchActionState = 0;
    int clanCancelActionState = 0;

    std::map<int, std::int64_t> rowClanIds;
    std::map<std::int64_t, std::int64_t> leaderUserIds;
    std::map<std::int64_t, std::vector<std::int64_t>> memberUserIds;
    /// In the order in which their cards were first built.
    std::vector<std::int64_t> shownClanIds;

private:
    void replaceRows(PlacableScrollView& list, int fixedRows);
    void readClanIds(PlacableScrollView& list, const GameJSONValue& clanIds);
    void showNoResults(PlacableScrollView& list);
    bool knowsClan(std::int64_t clanId) const;
    /// A card for the clan: a kept one given that clan, else a new one.
    ClanSearchHeaderLayout* cardFor(std::int64_t clanId);

    std::vector<engine::Ref<ClanSearchHeaderLayout>> keptCards_;
    engine::Size lastCardSize_;
    /// The last page that the list shows.
    int listedPage_ = 1;
};

} // namespace velloquin
