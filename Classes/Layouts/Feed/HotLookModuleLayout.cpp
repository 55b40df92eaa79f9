/*
 * Shows the top looks of one event at a time as a strip of pages that advances by itself, with a
 * drop-down filter to change the event. Choosing an event goes through selectEvent, which builds
 * the strip from topLooksByEvent or asks the server, whose reply leads back to selectEvent. The
 * strip's list loads and unloads cells as it scrolls, so cellMap remembers the look of each cell
 * and itemsByLook the items that exist now. Touches, the open filter and the look popup pause the
 * advance, and filterOpen and filterAnimating guard the filter's slide.
 */
#include "Layouts/Feed/HotLookModuleLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace velloquin {

using engine::Node;

namespace {

constexpr float kAdvanceSeconds = 5.0f;
constexpr float kPauseAfterTouchSeconds = 25.0f;
constexpr const char* kTipEvent = "show_top_looks_tip";
constexpr const char* kTipSource = "Top_looks_tutorial_2";
constexpr int kTipArrowLocation = 4;
constexpr std::size_t kBrandSlots = 3;
/// A filter item's title starts with a glyph of three bytes and a space.
constexpr std::size_t kGlyphAndSpace = 4;
/// The digits of a latitude or longitude sent to the server.
constexpr int kLocationPrecision = 12;
// The metadata key under which a picture keeps its outfit id: createAvatarCell writes it and
// activate_btn_look reads it.
constexpr const char* kLookOfButton = "outfit_id";

// Works byte by byte, so it is meant for single-byte letters. The lambda takes an unsigned char
// because std::toupper is undefined for negative values.
std::string upper(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
    return result;
}

// activateFilterItem swaps this prefix by cutting off a fixed number of bytes, so both symbols
// must have the same length in bytes.
std::string radio(bool checked)
{
    return HudTopLayout::getFontSymbol(checked ? "radio_check" : "radio_empty") + " ";
}

std::string likesText(std::int32_t likes)
{
    return std::to_string(likes) + " " + localized("likes");
}

// The likes held by the top bar decide, not the look's model; likeCallback refreshes them.
bool isLiked(long long outfitId)
{
    return hud().likes.looks.contains(outfitId);
}

} // namespace

HotLookModuleLayout::HotLookModuleLayout(const std::vector<long>& events,
                                         const std::map<long, std::vector<long long>>& topLooksByEvent,
                                         long initialEventId, std::vector<long long> editorsChoice)
    : PlacableLayout("top_look"), events(events), topLooksByEvent(topLooksByEvent),
      editorsChoice(std::move(editorsChoice)), initialEventId(initialEventId)
{}

// The server callbacks, the tip listener and the animations' end handlers hold a plain pointer to
// this object, so each has to be cut off before it goes.
HotLookModuleLayout::~HotLookModuleLayout()
{
    WorkQueue::getInstance()->removeWorkers(this);
    cancelServerCalls(this);
    if (tipListener)
        engine::eventDispatcher().removeListener(tipListener.get());
    for (const engine::Ref<VQAnimation>& animation : filterAnimations)
        AnimationManager::getInstance()->killAnimation(animation.get());
}

void HotLookModuleLayout::onEnter()
{
    // One child or none counts as not parsed yet; a layout that enters again keeps its children.
    if (getChildrenCount() <= 1)
        parseLayout();
    // The strip's delegates have to be in place before setUpFilter, which selects an event and
    // fills the strip.
    setUpContent();
    setUpFilter();

    // The swipe hint shows until the "hasSwiped" preference is set.
    setChildVisible("tip", !getPrefsBool("hasSwiped"));
    setLocalizedText("tip.txt", "swipe_across_for_top_looks", Fit::Shrink);
    setLocalizedText("tip.txt_alt", "swipe_up_for_leaderboards", Fit::Shrink);

    const auto gameData = copyModel<GameDataObject>();
    if (gameData) {
        if (auto* picture = findOptional<DynamicButton>("img")) {
            const std::string& url =
                DeviceInfo::isDeviceTabletType() ? gameData->topLookBgAspectTablet : gameData->topLookBgAspectPhone;
            if (!url.empty())
                picture->showPicture(url, gameData->version);
            if (Placer::isDeviceWiderThanTaller())
                picture->setOldSize(picture->getContentSize(), true);
        }
    }
    PlacableLayout::onEnter();
    // Without the game data the strip still stands, but does not advance by itself.
    if (!gameData)
        return;
    startAutoAdvance();
    GuidedFlowManager::fireEvent("top_looks_module_loaded", std::string("*"));
}

void HotLookModuleLayout::onExit()
{
    PlacableLayout::onExit();
}

void HotLookModuleLayout::setUpContent()
{
    PlacableScrollView* list = findOptional<PlacableScrollView>("content");
    if (!list)
        return;
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
    list->pagingEnabled = true;
    list->pagingFade = true;
    list->loadCellDelegate = {this, &HotLookModuleLayout::loadCell};
    list->unloadCellDelegate = {this, &HotLookModuleLayout::unloadCell};
    list->touchBeganDelegate = {this, &HotLookModuleLayout::touchBeganCb};
    // A page that comes to rest needs nothing more.
    list->pageChangedDelegate = [] {};
    const engine::Size size = list->getContentSize();
    // Starts one unit inside the list and ends at its far edges: a list of 640 by 400 gives a
    // rectangle at (1, 1), 639 wide and 399 high.
    list->setBoundsCheckRect({1, 1, size.width - 1, size.height - 1});
}

void HotLookModuleLayout::setUpFilter()
{
    if (Node* filterList = findOptional("filter_content")) {
        // The closed list waits one full height above its place, from where the opening animation
        // brings it in.
        filterList->setPositionY(filterList->getPositionY() + filterList->getContentSize().height);
        filterList->setVisible(false);
    }
    fillFilter();
    if (Node* filterList = findOptional("filter_content"))
        PlacableContainer::disableTouchofChildren(filterList, false);
    onTap("filter_header.btn", &HotLookModuleLayout::toggleFilterOpenClose);
    setGlyph("filter_header.btn", "arrow_down");
    // Comes after fillFilter, which has already selected the first event with a model. If the
    // initial event has no model, this call changes nothing and that first one stays.
    selectEvent(initialEventId);
    setChildVisible("filter_dim", false);
    // The layout can enter more than once, and a second listener would open the tip twice.
    if (!tipListener)
        tipListener =
            engine::eventDispatcher().addCustomEventListener(kTipEvent, [this](engine::CustomEvent*) { showTip(); });
}

// Adds a row for each event and then selects the first one whose model is in the cache. An event
// without a model still gets its row, but no title, status or tag.
void HotLookModuleLayout::fillFilter()
{
    auto* filterList = findOptional<PlacableScrollView>("filter_content");
    if (!filterList)
        return;
    filterList->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    filterList->pagingEnabled = false;
    filterList->pagingFade = false;
    filterList->scrollEnabled = true;
    long firstFound = 0;
    for (const long eventId : events) {
        auto* item = createLayout<PlacableLayout>("top_look_filter_item");
        if (const auto event = copyModel<EventDataObject>(eventId)) {
            // The tag carries the event id to activateFilterItem, so the id has to fit an int.
            item->setTag(static_cast<int>(eventId));
            if (firstFound == 0) {
                firstFound = eventId;
                selectedEventId = eventId;
            }
            item->setText("txt_title", radio(eventId == selectedEventId) + upper(event->moduleHeaderTitle));
            item->setText("txt_subtitle", event->tagLabel, Fit::Shrink);
            if (event->isEntered != 0)
                item->setText("txt_status", upper(localized("entered")));
            else
                item->setChildVisible("txt_status", false);
        }
        // The handler is given the button, not the row, and gets to the row through the button's
        // parent.
        item->onSwallowedTap("btn", TapHandler(this, &HotLookModuleLayout::activateFilterItem));
        if (PlacableButton* button = item->findButton("btn"))
            button->showActiveState();
        filterList->addRow(item);
    }
    if (firstFound != 0)
        selectEvent(firstFound);
}

// Makes an event the shown one if its looks are known, or else asks for them. Without a model it
// returns before it changes anything. While a request is under way, selectedEventId still names
// the event before, and the old cells stay in the strip, since createTopLookModules is what clears
// them.
void HotLookModuleLayout::selectEvent(long eventId)
{
    const auto event = copyModel<EventDataObject>(eventId);
    if (!event)
        return;
    shownLooks.clear();
    if (!event->moduleHeaderTitle.empty())
        setText("filter_header.txt", upper(event->moduleHeaderTitle), Fit::Shrink);
    const auto looks = topLooksByEvent.find(eventId);
    if (looks != topLooksByEvent.end()) {
        selectedEventId = eventId;
        shownLooks = looks->second;
        createTopLookModules();
    } else {
        loadTopLooksForEvent(eventId);
    }
}

// Requests an event's looks from the server, and sends the player's location along once when the
// scene asks for that.
void HotLookModuleLayout::loadTopLooksForEvent(long eventId)
{
    const PushedSceneBase* scene = sceneStack().currentScene.get();
    // An event is asked for once: a reply that leaves it out would otherwise be followed by the same request for ever.
    if (!scene || scene->getObjectType() != "WhatsHotLevelOne" || !askedEvents.insert(eventId).second)
        return;
    ActionParams params;
    if (auto* hub = dynamic_cast<WhatsHotLevelOne*>(sceneStack().currentScene.get())) {
        loadLocationData(hub->savedLatitude, hub->savedLongitude);
        if (hub->sendLocation) {
            // A coordinate of exactly 0 stands for a location that is not set, and the server is
            // told so.
            if (hub->savedLatitude == 0.0 || hub->savedLongitude == 0.0) {
                params["un_set_location"] = "true";
            } else {
                params["latitude"] = StringUtil::convert(hub->savedLatitude, kLocationPrecision);
                params["longitude"] = StringUtil::convert(hub->savedLongitude, kLocationPrecision);
                params["set_location"] = "true";
            }
            // Cleared at once, so the location goes with one request and not with the next ones
            // too.
            hub->sendLocation = false;
        }
    }
    params["event_id"] = std::to_string(eventId);
    requestedEventId = eventId;
    // Each reply knows its own event: by the time a refusal comes, another event may have been asked for since.
    callServer(this, "GetLeaderboardsHeader", params,
               ServerCallback([this, eventId](const GameJSONValue& data, bool success, bool handled) {
                   // A refused request has not been answered: the event may be asked for again when it is chosen
                   // again.
                   if (!success)
                       askedEvents.erase(eventId);
                   topLooksCallback(data, success, handled);
               }));
}

// Merges the reply into the known looks and chooses the event to show. A failed request returns
// early and leaves the strip, the editors' choice and requestedEventId as they were.
void HotLookModuleLayout::topLooksCallback(const GameJSONValue& data, bool success, bool)
{
    if (!success)
        return;
    const std::size_t before = topLooksByEvent.size();
    // Replaced before selectEvent below, because createAvatarCell reads this list to choose the
    // border.
    editorsChoice.clear();
    for (const GameJSONValue& id : data["EditorsChoiceOutfitIds"].elements())
        editorsChoice.push_back(id.GetInt64());
    for (const auto& member : data["TopEventToOutfitIds"].members()) {
        // The member names of the JSON object are the event ids as text. Events already known keep
        // their looks.
        const long eventId = std::atol(member.name.c_str());
        if (topLooksByEvent.contains(eventId))
            continue;
        std::vector<long long>& looks = topLooksByEvent[eventId];
        for (const GameJSONValue& id : member.value.elements())
            looks.push_back(id.GetInt64());
    }
    long eventToShow = initialEventId;
    // The requested event is shown if the reply brought something new. With two events known and
    // event 7 asked for, a reply that adds it makes three, and 7 is shown; a reply that adds none
    // falls back to the selected event, and then to the initial one.
    if (requestedEventId >= 1 && topLooksByEvent.size() > before)
        eventToShow = requestedEventId;
    else if (selectedEventId >= 1)
        eventToShow = selectedEventId;
    requestedEventId = 0;
    selectEvent(eventToShow);
}

// Rebuilds the strip from shownLooks. Looks are built as real items until the list reports a full
// row; those after that get a placeholder, which loadCell fills when it is needed. cellMap is what
// lets it find the look for such a cell.
void HotLookModuleLayout::createTopLookModules()
{
    auto* list = findOptional<PlacableScrollView>("content");
    if (!list)
        return;
    list->pagingEnabled = true;
    list->pagingFade = true;
    list->clearData();
    cellMap.clear();
    // The items of the last build go with its cells.
    itemsByLook.clear();
    for (const long long outfitId : shownLooks) {
        if (list->isRowFull())
            list->addPlaceholder();
        else
            createAvatarCell(outfitId, nullptr);
        if (const ScrollCell* cell = list->getLastCell())
            cellMap[cell->index] = outfitId;
    }
}

void HotLookModuleLayout::loadCell(ScrollCell* cell)
{
    cell->fadeIn();
    const auto look = cellMap.find(cell->index);
    // A cell that still has its item is just faded in; building again would put a second item into
    // it.
    if (!cell->getCellData() && look != cellMap.end())
        createAvatarCell(look->second, cell);
}

void HotLookModuleLayout::unloadCell(ScrollCell* cell)
{
    if (!cell->getCellData())
        return;
    // The entry goes before the item does, so that a like under way does not find an item that has
    // been removed.
    if (const auto look = cellMap.find(cell->index); look != cellMap.end())
        itemsByLook.erase(look->second);
    cell->removeAllChildren();
}

// Builds the page for one look. Without a cell the item is added to the end of the list; with one
// it goes into that cell, as when a placeholder or an unloaded page is filled. A look without a
// model gets no item.
void HotLookModuleLayout::createAvatarCell(long long outfitId, ScrollCell* cell)
{
    auto* list = findOptional<PlacableScrollView>("content");
    const auto look = copyModel<UserOutfitDataObject>(outfitId);
    if (!look || !list)
        return;
    const bool editors = std::find(editorsChoice.begin(), editorsChoice.end(), outfitId) != editorsChoice.end();
    const auto owner = copyModel<UserProfileDataObject>(std::atol(look->userId.c_str()));

    auto* item = createLayout<PlacableLayout>("top_look_item");
    item->setContentSize({list->getContentSize().width, item->getContentSize().height});
    // Each item is as wide as the list, so this is the distance between two pages that
    // autoAdvanceScrollView works with.
    pageWidth = item->getContentSize().width;
    // The layout holds both borders, and the one that does not apply is hidden.
    item->setChildVisible(editors ? "profile_border.top" : "profile_border.editor", false);

    if (auto* picture = item->findOptional<DynamicButton>("avatar")) {
        picture->isAvatarImage = true;
        picture->keepPreviewOffset = true;
        picture->setDefaultImageDownloadFolder("outfit", "default");
        picture->setOldSize(picture->getContentSize(), true);
        // Outfit ids are 64 bits wide and would not fit an int tag, so they travel as text.
        picture->setMetadata(kLookOfButton, std::to_string(outfitId));
        picture->setActivateHandler({this, &HotLookModuleLayout::activate_btn_look});
        picture->setEnabled(true);
        // loadCell has already faded the cell in, and the picture should not fade a second time
        // inside it.
        if (cell)
            picture->fadeInOnLoad = false;
        picture->showPicture(look->avatarUrl, DynamicButton::kNoVersion);
    }
    if (cell)
        cell->loadCellData(item);
    else
        list->addData(item);
    item->setChildVisible("trans", false);

    if (PlacableButton* heart = item->findButton("btn_like")) {
        heart->hideImageStates();
        heart->setCustomTagi(kLookOfButton, 0);
        item->onTap("btn_like", TapHandler(this, &HotLookModuleLayout::activate_btn_like));
        item->setGlyph("btn_like", isLiked(outfitId) ? "heart" : "heart_outline");
    }
    const std::string tag =
        look->isTopLook ? localized("top_look_outfit") : localized("top_look_level", owner ? owner->closetLevel : 0);
    item->setText("txt_tag", upper(tag), Fit::Shrink);
    addBrands(*item, look->garments);

    if (owner) {
        item->setText("txt_name", owner->userName);
        item->setText("txt_like_num", likesText(look->likes));
        if (Node* holder = item->findOptional("profile_img")) {
            holder->removeAllChildren();
            auto* picture = createLayout<ProfilePicLayout>(owner->userId, holder, ProfilePicLayout::LevelSize::Normal,
                                                           "profile_pic", 0);
            holder->addChild(picture);
            picture->setButtonHandler({this, &HotLookModuleLayout::activate_profile_look}, true,
                                      {"userOutfitId", std::to_string(outfitId)});
        }
    }
    // Holds the items that exist now: unloadCell and createTopLookModules take entries out again.
    itemsByLook[outfitId] = item;
}

// Shows the logos of up to three different brands worn in the look.
void HotLookModuleLayout::addBrands(PlacableLayout& item, const std::vector<std::int32_t>& garments)
{
    std::vector<std::int32_t> brands;
    {
        const auto catalogue = readGarments();
        if (!catalogue)
            return;
        for (const std::int32_t garmentId : garments) {
            if (catalogue->isValidIndex(garmentId))
                brands.push_back(catalogue->getBrandId(garmentId));
        }
    }
    // Brand id 0 gets no logo. Sorting has to come before std::unique, which removes neighbouring
    // duplicates alone: 7, 0, 3, 7 becomes 7, 3, 7, then 3, 7, 7, then 3, 7.
    std::erase(brands, 0);
    std::sort(brands.begin(), brands.end());
    brands.erase(std::unique(brands.begin(), brands.end()), brands.end());
    // Brands that spread by word of mouth go first; the order within each group stays that of the ids. A brand whose
    // model is missing shows nothing, and goes last.
    std::stable_partition(brands.begin(), brands.end(), [](std::int32_t brandId) {
        const auto brand = readModel<BrandDataObject>(brandId);
        return brand && brand->viralPriority == 0;
    });

    for (std::size_t slot = 0; slot < kBrandSlots && slot < brands.size(); ++slot) {
        Node* holder = item.findOptional("brand_" + std::to_string(slot + 1));
        const auto brand = copyModel<BrandDataObject>(brands[slot]);
        // The place stays empty; the brands after it do not move up.
        if (!holder || !brand)
            continue;
        auto* logo = createLayout<PlacableLayout>("store_brand");
        const engine::Size size = logo->getContentSize();
        // Scaled to the height of its place: a logo 120 high in a place 60 high gets 0.5. A height
        // of 0 would divide by zero, so the scale is then 1.
        logo->setScale(size.height > 0 ? holder->getContentSize().height / size.height : 1);
        holder->addChild(logo);
        // Centred on the slot, whatever corner each of the two hangs from.
        const engine::Rect box = holder->getWorldBoundingBox();
        const engine::Rect placed = logo->getWorldBoundingBox();
        logo->setPosition(logo->getPosition() + (box.center() - placed.center()));
        if (auto* button = logo->findOptional<DynamicButton>("btn")) {
            button->fadeInOnLoad = false;
            // The tag carries the brand id to activate_btn_brand.
            button->setTag(brand->id);
            button->setActivateHandler({this, &HotLookModuleLayout::activate_btn_brand});
            button->showPicture(brand->logoUrl, brand->version);
        }
        logo->setChildVisible("designer", false);
        logo->setVisibleAndEnabled("btn_info", false);
        logo->setChildVisible("bg", false);
    }
}

bool HotLookModuleLayout::isAutoAdvancing() const
{
    return isScheduled(&HotLookModuleLayout::autoAdvanceScrollView);
}

// The first step comes after one full interval, not at once. The float parameter lets the
// scheduler call this method itself, as touchBeganCb has it do.
void HotLookModuleLayout::startAutoAdvance(float)
{
    schedule(&HotLookModuleLayout::autoAdvanceScrollView, kAdvanceSeconds, kAdvanceSeconds);
}

void HotLookModuleLayout::stopAutoAdvance()
{
    unschedule(&HotLookModuleLayout::autoAdvanceScrollView);
    // A start still waiting from an earlier touch has to go too, or it would set the strip moving
    // again behind an open filter or popup.
    unschedule(&HotLookModuleLayout::startAutoAdvance);
}

// Moves the strip on by one page and ends at the last page, without going back to the first. An
// empty strip, or one whose page width is not known yet, also ends the steps; a width of 0 would
// divide by zero below.
void HotLookModuleLayout::autoAdvanceScrollView(float)
{
    auto* list = findOptional<PlacableScrollView>("content");
    if (!list || list->getCellCount() == 0 || pageWidth <= 0) {
        unschedule(&HotLookModuleLayout::autoAdvanceScrollView);
        return;
    }
    // The page in view, by the content's offset: the list also counts the page beside it as visible, which would
    // end the steps one page before the last.
    const engine::Vec2 at = list->getContentLayer()->getPosition();
    // The content moves left as the strip advances: with pages 640 wide, an offset of -1280 is
    // page 2. In a strip of four pages the next step goes to -1920, page 3, and the call after
    // that stops the timer.
    const int page = static_cast<int>(std::lround(-at.x / pageWidth));
    if (page >= list->getCellCount() - 1) {
        unschedule(&HotLookModuleLayout::autoAdvanceScrollView);
        return;
    }
    if (ScrollCell* next = list->getCellAtIndex(page + 1)) {
        // The next page may be hidden or have an action running on it; it has to be in plain view
        // before the strip slides to it.
        next->stopAllActions();
        next->setVisible(true);
    }
    list->moveScrollViewToPos({at.x - pageWidth, 0}, false);
}

// Each touch puts off the restart, for the stop also drops the one already waiting. The pause thus
// counts from the last touch.
void HotLookModuleLayout::touchBeganCb()
{
    stopAutoAdvance();
    scheduleOnce(&HotLookModuleLayout::startAutoAdvance, kPauseAfterTouchSeconds);
}

// filterOpen changes at the end of a slide, so a tap in the middle of one would act on the old
// state; it is ignored.
void HotLookModuleLayout::toggleFilterOpenClose(Node*)
{
    if (filterAnimating)
        return;
    if (filterOpen)
        closeFilter();
    else
        openFilter();
}

// Starts the slide that opens the filter. The strip below stops and takes no touches from here
// until filterCloseFinished, so a tap on the open list cannot reach a look under it.
void HotLookModuleLayout::openFilter()
{
    Node* container = findOptional("filter_container");
    auto* filterList = findOptional<PlacableScrollView>("filter_content");
    if (!findOptional("filter") || filterOpen || !container || !filterList)
        return;
    if (auto* list = findOptional<PlacableScrollView>("content")) {
        list->stopScroll();
        PlacableContainer::disableTouchofChildren(list, false);
    }
    filterList->stopScroll();
    if (openFilterHandler)
        openFilterHandler();
    filterList->setVisible(true);
    setChildVisible("filter_dim", true);

    // The list slides in from under the header, and shows only inside the strip of the container.
    const float height = container->getContentSize().height;
    const engine::Rect world = container->getWorldBoundingBox();
    const float scale = container->getParent() ? container->getParent()->getScaleY() : 1;
    filterList->clipToBounds = false;
    // The clip stays fixed in world units while the list moves. With no scaling, a container 100
    // high at y 200 gives 100 + 200 - 100 - 2 = 198 and a height of 102, so the strip from 198 to
    // 300 shows. With a parent scale of 2 the world height is 200, and the strip runs from 198 to
    // 400.
    filterList->scissorRect = {world.origin.x - 1, world.size.height / scale + world.origin.y - height - 2,
                               Placer::winWidth, height * scale + 2};
    // Must be set before the call: if no animation starts, the end handler runs inside it and
    // clears the flag, and setting it afterwards would block the header button for good.
    filterAnimating = true;
    playFilterAnimation("top_look_filter_in", "top_look_fade_in", &HotLookModuleLayout::filterOpenFinished);
    stopAutoAdvance();
}

// Plays one animation on the list and one on the dimmed background. Both get the same end handler,
// so it can run once for each of them.
void HotLookModuleLayout::playFilterAnimation(const char* listLabel, const char* dimLabel,
                                              void (HotLookModuleLayout::*finished)())
{
    const char* file = DeviceInfo::isDevicePhone() ? "animation_phone_top_look_filter" : "animation_top_look_filter";
    AnimationManager& manager = *AnimationManager::getInstance();
    bool started = false;
    for (const auto& [label, actor] :
         {std::pair(listLabel, findOptional("filter_content")), std::pair(dimLabel, findOptional("filter_dim"))}) {
        engine::Ref<VQAnimation> animation =
            manager.createWithJSONFileName(file, [this, finished](VQAnimation*) { (this->*finished)(); });
        if (!animation || !actor)
            continue;
        animation->setAnimActor(actor);
        if (animation->playAnimationLabel(label, false)) {
            // Kept so that the destructor can stop animations whose end handler still points here.
            filterAnimations.push_back(animation);
            started = true;
        }
    }
    // With no animation to wait for, the end state is set at once; otherwise the filter would stay
    // halfway, with filterAnimating set.
    if (!started)
        (this->*finished)();
}

void HotLookModuleLayout::filterOpenFinished()
{
    if (auto* filterList = findOptional<PlacableScrollView>("filter_content")) {
        filterList->scrollEnabled = true;
        // The rows take taps only now that the list has come to rest.
        PlacableContainer::enableTouchofChildren(filterList, false);
    }
    filterOpen = true;
    setGlyph("filter_header.btn", "arrow_up");
    filterAnimating = false;
}

// Starts the slide back. The rows stop taking taps first, so a second event cannot be chosen on
// the way out. The advance is started here already, but its first step is a full interval away.
void HotLookModuleLayout::closeFilter()
{
    auto* filterList = findOptional<PlacableScrollView>("filter_content");
    if (!findOptional("filter_container") || !filterOpen || !filterList)
        return;
    filterList->stopScroll();
    PlacableContainer::disableTouchofChildren(filterList, false);
    filterAnimating = true;
    playFilterAnimation("top_look_filter_out", "top_look_fade_out", &HotLookModuleLayout::filterCloseFinished);
    startAutoAdvance();
}

void HotLookModuleLayout::filterCloseFinished()
{
    setChildVisible("filter_content", false);
    if (auto* list = findOptional<PlacableScrollView>("content")) {
        list->scrollEnabled = true;
        PlacableContainer::enableTouchofChildren(list, false);
    }
    // Cleared before closeFilterHandler runs, so the handler finds the filter closed.
    // filterAnimating is cleared after it, so a toggle from inside the handler is ignored.
    filterOpen = false;
    if (closeFilterHandler)
        closeFilterHandler();
    setGlyph("filter_header.btn", "arrow_down");
    filterAnimating = false;
}

// Moves the radio mark to the tapped row, selects that row's event and closes the filter.
void HotLookModuleLayout::activateFilterItem(Node* sender)
{
    auto* filterList = findOptional<PlacableScrollView>("filter_content");
    const Node* tapped = sender ? sender->getParent() : nullptr;
    if (!filterList || !tapped)
        return;
    for (const ScrollCell* cell : filterList->getCells()) {
        auto* item = dynamic_cast<PlacableLayout*>(cell->getCellData());
        if (!item)
            continue;
        if (PlacableButton* button = item->findButton("btn"))
            button->showNormalState();
        const std::string title = item->getText("txt_title");
        // Cuts off the old mark: three bytes of glyph, a space and "SPRING" are 10 bytes, of which
        // "SPRING" stays. A title shorter than the prefix is kept whole.
        const std::string rest = title.size() >= kGlyphAndSpace ? title.substr(kGlyphAndSpace) : title;
        item->setText("txt_title", radio(item == tapped) + rest);
    }
    selectEvent(tapped->getTag());
    closeFilter();
}

// Gathers what the look and profile popups need. The outfit id is set in any case; the owner's
// details are added if both the look and its owner are in the cache.
engine::Ref<ModalProfileSceneData> HotLookModuleLayout::lookData(long long outfitId, bool withCloseHandler)
{
    auto data = engine::make<ModalProfileSceneData>();
    data->outfitId = outfitId;
    const auto look = copyModel<UserOutfitDataObject>(outfitId);
    const auto owner = look ? copyModel<UserProfileDataObject>(std::atol(look->userId.c_str())) : std::nullopt;
    if (!owner)
        return data;
    data->userId = owner->userId;
    data->userName = owner->userName;
    data->userPhoto = owner->userPhoto;
    data->closetValue = owner->userClosetValue;
    data->styleStars = owner->userStyleStars;
    data->useFacebookProfile = false;
    if (withCloseHandler) {
        // The member holds on to the handler as well as the popup's data; the next look opened
        // replaces it.
        lookClosedHandler = createSharedPtr(TapHandler(this, &HotLookModuleLayout::closeLookScene));
        data->closeHandler = lookClosedHandler;
    }
    return data;
}

void HotLookModuleLayout::activate_btn_look(Node* sender)
{
    auto* picture = dynamic_cast<DynamicButton*>(sender);
    if (hud().isMenuOpen() || !picture)
        return;
    // The strip rests while the popup is open, and closeLookScene starts it again.
    stopAutoAdvance();
    const long long outfitId = std::atoll(picture->getMetadata(kLookOfButton).c_str());
    Pixlog::logEvent("TopLookTap", {{"outfit_id", outfitId}});
    sceneStack().pushPopup(
        "ModalLookPopupScene", "modal_look", lookData(outfitId, true),
        {.removePrevious = true, .hidePrevious = true, .source = NavigationSource::HotLookToModalLook});
}

void HotLookModuleLayout::closeLookScene(Node*)
{
    startAutoAdvance();
}

void HotLookModuleLayout::activate_profile_look(Node* sender)
{
    auto* button = dynamic_cast<DynamicButton*>(sender);
    if (hud().isMenuOpen() || !button)
        return;
    const long long outfitId = std::atoll(button->getMetadata("userOutfitId").c_str());
    const auto look = copyModel<UserOutfitDataObject>(outfitId);
    // The profile popup needs the owner's details, so without both models nothing opens.
    if (!look || !copyModel<UserProfileDataObject>(std::atol(look->userId.c_str())))
        return;
    // No close handler here, as this path does not stop the strip.
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), lookData(outfitId, false),
                           {.hidePrevious = true});
}

void HotLookModuleLayout::activate_btn_brand(Node* sender)
{
    if (hud().isMenuOpen() || !sender)
        return;
    sceneStack().pushPopup("BrandInfoPopup", "modal_brand", engine::make<BrandInfoSceneData>(sender->getTag()),
                           kReplacePrevious);
}

// Sends a like, or takes it back if the look is already liked. Heart and outfit id are kept in one
// pair of fields for likeCallback, and the heart is disabled until the reply.
void HotLookModuleLayout::activate_btn_like(Node* sender)
{
    auto* heart = dynamic_cast<PlacableButton*>(sender);
    if (hud().isMenuOpen() || !heart)
        return;
    long long outfitId = 0;
    // The heart does not carry its look's id, so the look is found by comparing the button with
    // those of the existing items. 0 means that none matched.
    for (const auto& [look, item] : itemsByLook) {
        if (item->findButton("btn_like") == heart)
            outfitId = look;
    }
    if (outfitId == 0)
        return;
    likingButton = heart;
    likingOutfitId = outfitId;
    heart->setEnabled(false, true, false);
    heart->showActiveState();
    if (auto* list = findOptional<PlacableScrollView>("content"))
        list->scrollEnabled = false;
    callServer(this, isLiked(outfitId) ? "UnLikeOutfit" : "LikeOutfit", {{"outfit_id", std::to_string(outfitId)}},
               &HotLookModuleLayout::likeCallback);
}

void HotLookModuleLayout::likeCallback(const GameJSONValue& data, bool success, bool)
{
    if (success && data.HasMember("UserLikes")) {
        // The reply holds the full list of liked looks, so the set is replaced and not added to.
        hud().likes.looks.clear();
        for (const GameJSONValue& id : data["UserLikes"].elements())
            hud().likes.looks.insert(id.GetInt64());
    }
    // A refusal leaves the heart as it was, and takes touches again.
    const auto item = itemsByLook.find(likingOutfitId);
    if (likingButton && item != itemsByLook.end()) {
        likingButton->setEnabled(true);
        likingButton->showNormalState();
        item->second->setGlyph("btn_like", isLiked(likingOutfitId) ? "heart" : "heart_outline");
        if (success) {
            if (const auto look = copyModel<UserOutfitDataObject>(likingOutfitId))
                item->second->setText("txt_like_num", likesText(look->likes));
        }
    }
    // Runs after a refusal too, so the strip does not stay locked.
    likingButton = nullptr;
    if (auto* list = findOptional<PlacableScrollView>("content"))
        list->scrollEnabled = true;
}

/// The story cards above the strip are tall on a tablet, so that the event filter can stand below the list's visible
/// part when the tour asks for its bubble; the bubble takes the list's touches, and would point at whatever covers the
/// filter's place. The list is moved first, so that the strip's top stands in view. This goes beyond the strip's rule,
/// which points the bubble at the filter wherever it stands.
void HotLookModuleLayout::bringFilterOnScreen()
{
    const Node* filter = findOptional("filter_header.btn");
    if (!filter)
        return;
    ScrollCell* cell = nullptr;
    for (Node* node = getParent(); node; node = node->getParent()) {
        // The walk goes upwards, so the first cell met is the one that directly holds this strip,
        // and the first list met is the one to move.
        if (auto* found = dynamic_cast<ScrollCell*>(node); found && !cell)
            cell = found;
        if (auto* list = dynamic_cast<PlacableScrollView*>(node)) {
            const engine::Rect shown = list->getWorldBoundingBox();
            const engine::Rect box = filter->getWorldBoundingBox();
            // With the list showing from 100 to 900, a filter from 60 to 110 starts below 100 and
            // makes the list move; one from 120 to 170 does not.
            if (cell && (box.minY() < shown.minY() || box.maxY() > shown.maxY()))
                list->moveCellToVisibility(cell, true, true);
            return;
        }
    }
}

void HotLookModuleLayout::showTip()
{
    // Comes before the target is measured below, since moving the list changes the filter's place
    // on the screen.
    bringFilterOnScreen();
    auto data = engine::make<GenericTipPopupData>();
    // The same name is the key of the tip's text and the source in the log; with "_btn" added it
    // is the key of the button's label.
    data->text = localized(kTipSource);
    data->yesLabel = upper(localized(std::string(kTipSource) + "_btn"));
    data->arrowLocation = kTipArrowLocation;
    data->yesHandler = &HotLookModuleLayout::tipPopupHandler;
    // The bubble points at the button's fourth child. With fewer children no target is set.
    if (const Node* button = findOptional("filter_header.btn"); button && button->getChildrenCount() >= 4) {
        engine::Rect target = button->getChildren()[3]->getWorldBoundingBox();
        // Raises the target by its own height: a box at y 500 and 40 high is handed over at 540.
        target.origin.y += target.size.height;
        data->target = target;
    }
    Pixlog::logEvent("show_tip", {{"source", kTipSource}, {"funnel_action", "2"}});
    sceneStack().pushPopup("GenericTipPopup", "tip_generic", data);
}

// Handed to the popup without an object and uses no member, so it does not depend on this layout
// still being there. The event it fires tells the guided flow that the tip is closed.
void HotLookModuleLayout::tipPopupHandler(Node*)
{
    Pixlog::logEvent("click_tip", {{"source", kTipSource}, {"funnel_action", "2"}});
    GuidedFlowManager::fireEvent("top_looks_tip_closed", std::string("*"));
}

} // namespace velloquin
