/*
 * Runs the fashion feed from request to cards. runRequests asks for the first page,
 * storyDataCallback queues the story ids, and createModules clears the list, whose cleared
 * callback then builds the rows; later pages skip the clearing and are appended. The flags
 * firstPagePending and loadingMore tell the shared reply handler which kind of page it holds and
 * keep paging requests from overlapping. Cells without a built card start as placeholders, and
 * cellStories leads from a cell's index back to its story ids when the list wants the cell filled.
 */
#include "Layouts/PushedScenes/Feed/StoriesLevelOne.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/FeatureModuleLayout.h"
#include "Layouts/Feed/HomePageFooterLayout.h"
#include "Layouts/Feed/HomePageHeaderLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(StoriesLevelOne);

namespace {

constexpr const char* kTitleKey = "localization_fashion_feed";
/// The feed's page of the guided tours.
constexpr int kFeedTour = 2;

// Matches the action text exactly: "Shop" gives the mode with a shop page, "Enter" the one
// without, and any other text, an empty one included, the plain feed mode.
StoryModuleLayout::ArticleMode articleModeOf(const StoryDataObject& story)
{
    using Mode = StoryModuleLayout::ArticleMode;
    if (story.primaryAction == "Shop")
        return Mode::WithShopPage;
    return story.primaryAction == "Enter" ? Mode::WithoutShopPage : Mode::Feed;
}

} // namespace

StoriesLevelOne::StoriesLevelOne()
{
    titleKey = localized(kTitleKey);
    setKeypadEnabled(true);
    preserveWhenCovered = true;
}

StoriesLevelOne::~StoriesLevelOne() = default;

void StoriesLevelOne::onEnter()
{
    LevelOne::onEnter();
    addTitleHeaderToScrollView(kTitleKey);
    if (auto* tip = findOptional<PlacableSprite>("btn_tip")) {
        onTap("btn_tip", &StoriesLevelOne::showTipPopup);
        tip->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
    }
    // Without such data goToStoryId keeps kNoStory and the feed does not scroll to a story.
    if (const auto* data = sceneDataAs<LevelOneData>())
        goToStoryId = data->gotoId;
    hud().setAlert(kMenuFashionFeed, false);
    if (PlacableScrollView* list = getScrollView())
        list->showSpinningWheel();
}

void StoriesLevelOne::onExit()
{
    releaseBuiltCards();
    LevelOne::onExit();
}

void StoriesLevelOne::releaseBuiltCards()
{
    // The flag is lowered while the reference still holds the card, because dropping the reference
    // may destroy it.
    for (const engine::Ref<PlacableLayout>& card : builtCards)
        card->keepAliveOnExit = false;
    builtCards.clear();
}

void StoriesLevelOne::setupTabBar()
{
    tabBar = createLayout<TabbedLayout>(0);
}

void StoriesLevelOne::runRequests()
{
    LevelOne::runRequests();
    // Raised before the request goes out, so that reaching the bottom meanwhile asks for nothing.
    // With loadingMore lowered as well, the coming reply takes the path that rebuilds the list,
    // even if a further page was under way.
    firstPagePending = true;
    loadingMore = false;
    PlacableContainer::disableTouchofChildren(this, true);
    killCallbacks();
    callServer(this, "GetUserStories", {}, &StoriesLevelOne::storyDataCallback);
}

void StoriesLevelOne::loadMoreModules()
{
    // One page at a time. During a first page the cursors still belong to the old list, so a
    // request made with them would continue the wrong one.
    if (loadingMore || firstPagePending)
        return;
    callServer(this, "GetUserStories", {{"index", index}, {"last_id", lastId}}, &StoriesLevelOne::storyDataCallback);
    loadingMore = true;
}

void StoriesLevelOne::storyDataCallback(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        // A successful reply without "Stories" keeps the cursors and adds no ids, but still runs
        // the build below, which ends the wheel and the loading state.
        if (data.HasMember("Stories")) {
            for (const GameJSONValue& id : data["Stories"].elements())
                pendingStoryIds.push_back(id.GetInt());
            lastId = data["last_id"].GetString();
            index = data["index"].GetString();
        }
        // A further page is appended at once; a first page has to wait for the old rows to be
        // cleared and goes on in clearedScrollViewData.
        if (loadingMore)
            createHomePageModules();
        else
            createModules();
    } else if (loadingMore) {
        // Lowering the flag lets the player ask for the same page again, with the cursors
        // unchanged.
        loadingMore = false;
        if (PlacableScrollView* list = getScrollView())
            list->dataLoaded();
    } else {
        // Departure: a first page that did not come leaves the list as it was, and touchable, and a pull asks again:
        // its request took the touch away until a rebuild that is not coming, the list held its content pulled down or
        // turned its wheel for it, and a first visit had no pull to refresh yet, so that the feed stayed dead.
        PlacableContainer::enableTouchofChildren(this, true);
        if (PlacableScrollView* list = getScrollView()) {
            bindList(*list);
            list->hideSpinningWheel();
            list->endRefresh();
        }
    }
    // Lowered last, so that a request for more made while the first page is being handled above is
    // still refused.
    firstPagePending = false;
}

void StoriesLevelOne::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    bindList(*list);
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->setScroller(getScroller(), 1);
    releaseBuiltCards();
    // The title row, cell 0, stays.
    list->clearData(1, true);
    cellStories.clear();
}

void StoriesLevelOne::bindList(PlacableScrollView& list)
{
    list.loadCellDelegate = {this, &StoriesLevelOne::loadCell};
    list.unloadCellDelegate = {this, &StoriesLevelOne::unloadCell};
    list.loadMoreDelegate = {this, &StoriesLevelOne::loadMoreModules};
    list.setRefreshDataCallback([this] { runRequests(); });
    list.dataClearedDelegate = {this, &StoriesLevelOne::clearedScrollViewData};
}

// Runs once the list has been cleared. The featured row goes in first and so stands above the
// stories, and the touch that runRequests took away comes back after the rows are in place.
void StoriesLevelOne::clearedScrollViewData()
{
    PlacableScrollView* list = getScrollView();
    if (list && !featuredStoryIds.empty())
        list->addRow(createLayout<FeatureModuleLayout>(featuredStoryIds));
    createHomePageModules();
    PlacableContainer::enableTouchofChildren(this, true);
}

void StoriesLevelOne::createHomePageModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    int target = -1;
    for (const std::int64_t storyId : pendingStoryIds) {
        // The row count before the row is added is the index that the row will get: with 5 rows in
        // the list, the wanted story becomes row 5.
        if (goToStoryId != kNoStory && goToStoryId == storyId)
            target = list->getRowCount();
        ScrollCell* cell = nullptr;
        // Once the list reports its rows full no further cards are built. A null card, from a full
        // list or a story that is not cached, leads to a placeholder.
        PlacableLayout* card = list->isRowFull() ? nullptr : createHomeModules(storyId, kStoryCard);
        if (card) {
            cardSize = card->getContentSize();
            cell = list->addRow(card);
            builtCards.emplace_back(card);
        } else {
            // Filled when it comes into view; a story that is not cached stays an empty cell of the same size.
            cell = list->addPlaceholder(cardSize);
        }
        // The tag and the index are what loadCell goes by later: the tag says which kind of card
        // to make, the index finds the story in cellStories.
        cell->setTag(kStoryCard);
        cellStories[cell->index].push_back(storyId);
    }
    pendingStoryIds.clear();
    // This also ends the wheel of the first page.
    loadingMore = false;
    list->dataLoaded();

    // Row 0 is the title, so a story's row is above 0, and -1 means that the story is not among
    // these. In that case goToStoryId stays set and the next page is searched too.
    if (target > 0) {
        suppressCellLoading = true;
        // The story's card goes to the top of the list.
        list->moveCellToVisibility(target, true, true);
        suppressCellLoading = false;
        // The visible cells were refused their content during the move, so they are filled by hand
        // now that the list has arrived.
        for (ScrollCell* cell : list->getVisibleCells())
            loadCell(cell);
        goToStoryId = kNoStory;
    }
}

PlacableLayout* StoriesLevelOne::createHomeModules(std::int64_t storyId, int kind)
{
    const auto story = copyModel<StoryDataObject>(storyId);
    if (!story)
        return nullptr;
    switch (kind) {
    case kHeaderCard:
        return createLayout<HomePageHeaderLayout>(*story);
    case kStoryCard: {
        // The card takes an element instead of a story, so one is put together from the story's
        // primary fields.
        StoryElementDataObject element;
        element.layout = story->primaryTemplate;
        element.text = story->primaryText;
        element.elements = story->primaryElements;
        element.storyId = static_cast<std::int32_t>(storyId);
        return createLayout<StoryModuleLayout>(element, storyId, "feed", StoryModuleLayout::ArticleMode::Feed, false,
                                               false);
    }
    case kFooterCard:
        return createLayout<HomePageFooterLayout>(*story, static_cast<int>(articleModeOf(*story)), 0);
    default:
        return nullptr;
    }
}

void StoriesLevelOne::loadCell(ScrollCell* cell)
{
    // A cell that already has content is left alone, so its card is not added a second time.
    if (cell->getCellData() || suppressCellLoading)
        return;
    const auto stories = cellStories.find(cell->index);
    if (stories == cellStories.end())
        return;
    for (std::size_t position = 0; position < stories->second.size(); ++position) {
        PlacableLayout* card = createHomeModules(stories->second[position], cell->getTag());
        if (!card)
            continue;
        const float width = card->getContentSize().width;
        // Stories that share a cell stand side by side: with cards 300 wide, position 0 is not
        // moved and position 2 is moved by 600.
        card->setPosition({card->getPositionX() + static_cast<float>(position) * width, 0});
        cell->loadCellData(card->getLayer());
    }
}

void StoriesLevelOne::unloadCell(ScrollCell* cell)
{
    const auto stories = cellStories.find(cell->index);
    // Cells that are not in cellStories, such as the title and the featured row, keep their
    // content, because loadCell could not fill them again.
    if (cell->getCellData() && stories != cellStories.end() && !stories->second.empty())
        cell->removeAllChildren();
}

void StoriesLevelOne::showTipPopup(engine::Node*)
{
    showTourPopup(kFeedTour);
}

void StoriesLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
