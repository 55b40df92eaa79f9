/*
 * Fills a scroll list with an event's top looks, fetched from the server with GetTopLooks. The
 * constructor starts the first request, and getTopLooksResultsCallbk has createProfileModules turn
 * the ids of the reply into headings, dividers and looks. Looks after the first go in as
 * placeholders, which loadCell fills from cellIds_ when the list asks for them. The pages hang
 * together through offset_, lastPage_ and loading_: a successful page moves offset_ on, and
 * loadMoreData asks for the next one unless a page is still out.
 */
#include "Controllers/Events/EventResultsLooksController.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Events/Results/EventResultLookLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/Results/EventLooksPopup.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <array>

namespace velloquin {

using engine::Node;

namespace {

constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;

struct Kind {
    int type;
    const char* idsKey;
    const char* offsetKey;
    const char* name;
};

/// In the order that the lists are shown.
constexpr std::array<Kind, 3> kKinds{{
    {EventResultsLooksController::kGeneric, "genericOutfitIds", "genericOffset", "generic"},
    {EventResultsLooksController::kClan, "clanOutfitIds", "clanOffset", "clan"},
    {EventResultsLooksController::kFriend, "friendOutfitIds", "friendOffset", "friend"},
}};

std::string headingOf(int lookType)
{
    switch (lookType) {
    case EventResultsLooksController::kGeneric:
        return localized("top_looks");
    case EventResultsLooksController::kClan:
        return localized("top_clan_looks");
    case EventResultsLooksController::kFriend:
        return localized("top_friends_looks");
    default:
        return "none";
    }
}

const char* kindName(int lookType)
{
    for (const Kind& kind : kKinds) {
        if (kind.type == lookType)
            return kind.name;
    }
    return "generic";
}

} // namespace

EventResultsLooksController::EventResultsLooksController(PlacableScrollView* scrollView, int lookType,
                                                         std::int64_t eventId, bool showAll)
    : BaseController(scrollView), eventId_(eventId), lookType_(lookType), showAll_(showAll), scrollView_(scrollView)
{
    // In a constructor this runs the class's own initialize, even where a subclass overrides it.
    initialize();
}

EventResultsLooksController::~EventResultsLooksController()
{
    killCallbacks();
}

void EventResultsLooksController::initialize()
{
    // Without a list no request goes out, so no reply reaches the row builders, which use
    // scrollView_ unchecked.
    if (!scrollView_)
        return;
    scrollView_->loadCellDelegate = {this, &EventResultsLooksController::loadCell};
    // Show-all mode asks for its three lists in one request without an offset, so scrolling on has
    // nothing further to fetch.
    if (!showAll_)
        scrollView_->loadMoreDelegate = {this, &EventResultsLooksController::loadMoreData};
    requestLooks();
}

void EventResultsLooksController::requestLooks()
{
    // Earlier calls are withdrawn first. If a request were repeated with the old one still out,
    // both replies would add their rows.
    killCallbacks();
    ActionDataManager::singleton()->removeAllCallbacksForObject(this);
    loading_ = true;
    ActionParams params{{"event_id", eventId_}, {"type", "all"}};
    if (!showAll_)
        params = {{"event_id", eventId_}, {"type", kindName(lookType_)}, {"offset", offset_}};
    // While a page is out no scroll asks for the next. A server notice on another call drops it, and nothing else
    // would end the wait: the list would ask for no page again. It ends as a failed page does, and the next scroll
    // asks again. The return from the background asks again in its own step, which the drops of its own are left to.
    droppedPage_.listenForNotice(this, "GetTopLooks", [this] {
        if (loading_)
            getTopLooksResultsCallbk({}, false, false);
    });
    callServer(this, "GetTopLooks", params, &EventResultsLooksController::getTopLooksResultsCallbk);
}

// In show-all mode the lists of all three kinds are used, otherwise the list of lookType_ alone. A
// failed page adds no rows and leaves offset_ as it was, so the next request asks for the same
// page.
void EventResultsLooksController::getTopLooksResultsCallbk(const GameJSONValue& reply, bool success, bool)
{
    if (success) {
        for (const Kind& kind : kKinds) {
            if (!reply.HasMember(kind.idsKey) || !(showAll_ || lookType_ == kind.type))
                continue;
            std::vector<std::int64_t> ids;
            for (const GameJSONValue& id : reply[kind.idsKey].elements())
                ids.push_back(id.GetInt64());
            if (!ids.empty())
                createProfileModules(ids, kind.type);
            // A reply with genericOffset 24, for example, makes the next request for generic looks
            // send offset 24. Without the key the old offset stays.
            if (reply.HasMember(kind.offsetKey))
                offset_ = reply[kind.offsetKey].GetInt();
        }
        if (reply.HasMember("lastPage"))
            lastPage_ = reply["lastPage"].GetBool();
    }
    // Cleared on failure too, since loadMoreData asks for nothing while it is set.
    loading_ = false;
    // Cleared after the loop and not inside it, so that in show-all mode the second and third
    // kinds still get their headings.
    initial_ = false;
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("EventResultsLooksController"));
}

// The first look is built as a real row and its size kept in rowSize_. Later looks are empty cells
// of that size, so the list can be laid out before their layouts exist.
void EventResultsLooksController::createProfileModules(const std::vector<std::int64_t>& ids, int lookType)
{
    for (std::size_t position = 0; position < ids.size(); ++position) {
        const std::int64_t id = ids[position];
        // A look whose model is not cached gets no row, no divider and no entry in cellIds_.
        if (!readModel<UserOutfitDataObject>(id))
            continue;
        if (initial_ && position == 0) {
            addSpacer();
            addHeading(headingOf(lookType), lookType);
            addSpacer();
        } else if (!initial_ || position + 1 < ids.size()) {
            // On later pages the first look gets a divider as well, which sets it apart from the
            // last look of the page before.
            addSpacer();
            addDivider();
            addSpacer();
        }
        ScrollCell* cell = nullptr;
        if (scrollView_->loadCellDelegate && !rowSize_.isZero()) {
            cell = scrollView_->addPlaceholder(rowSize_);
        } else {
            auto* row = createLayout<EventResultLookLayout>(id);
            cell = scrollView_->addRow(row);
            if (rowSize_.isZero())
                rowSize_ = row->getContentSize();
        }
        cellIds_[scrollView_->getIndexAtCell(cell)].push_back(id);
    }
}

void EventResultsLooksController::addHeading(const std::string& title, int lookType)
{
    auto* heading = PlacableLayout::createAndParseLayout("event_results_heading");
    heading->setText("txt_title", title, Fit::Shrink);
    if (showAll_) {
        heading->setText("txt_subtitle", StringUtil::getUpperString(localized("event_result_show_all")), Fit::Shrink);
        // The tag carries the kind to showAllLooks, which hands it on to the popup.
        if (Node* button = heading->findOptional("btn"))
            button->setTag(lookType);
        heading->onSwallowedTap("btn", {this, &EventResultsLooksController::showAllLooks});
    } else {
        heading->setChildVisible("txt_subtitle", false);
        heading->setVisibleAndEnabled("btn", false);
    }
    scrollView_->addRow(heading);
}

void EventResultsLooksController::showAllLooks(Node* node)
{
    const auto data = engine::make<EventLooksPopupData>();
    data->eventId = eventId_;
    data->lookType = node ? node->getTag() : kGeneric;
    sceneStack().pushPopup("EventLooksPopup", "modal", data, {.hidePrevious = true});
}

void EventResultsLooksController::addDivider()
{
    scrollView_->addRow(PlacableLayout::createAndParseLayout("generic_divider"));
}

void EventResultsLooksController::addSpacer()
{
    const float height = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer);
    auto* spacer = PlacableLayout::createBaseSpacer(scrollView_->getContentSize().width, height);
    spacer->setVisible(false);
    scrollView_->addRow(spacer);
}

void EventResultsLooksController::loadCell(ScrollCell* cell)
{
    // A cell with children is already filled; going on would stack a second look on the first.
    if (!cell || !cell->getChildren().empty())
        return;
    const auto found = cellIds_.find(scrollView_->getIndexAtCell(cell));
    if (found == cellIds_.end())
        return;
    for (const std::int64_t id : found->second)
        cell->addChild(createLayout<EventResultLookLayout>(id));
}

void EventResultsLooksController::loadMoreData()
{
    // After the last page the list is told at once that loading is done, and no call goes out.
    if (lastPage_) {
        scrollView_->dataLoaded();
        return;
    }
    if (loading_)
        return;
    requestLooks();
}

void EventResultsLooksController::onApplicationWillEnterForeground()
{
    // offset_ does not move while a page is out, so this asks for the same page again. With
    // nothing awaited the list is left alone.
    if (loading_)
        requestLooks();
}

} // namespace velloquin
