/*
 * Shows one story as an article, as a grid of shop tiles or as an event page, all in the same
 * scroll list, with a footer of up to three buttons while the story's event is available. Entering
 * the scene adds the hidden footer, opens the requested mode, and then fills the footer and may
 * offer the shop. `currentTab` tells which content is up, and each tab action returns early if its
 * own is. Shop tiles are built one per queued job, and `rowMap` remembers the garments of each
 * cell, so that tiles dropped from a cell can be made again.
 */
#include "Layouts/PushedScenes/Feed/ArticleLevelTwo.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventPage/EventPage.h"
#include "Layouts/Feed/HomePageFooterLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Feed/EventPageExpansionSceneData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Network/ActionDataManager.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace velloquin {

REGISTER_SCENE(ArticleLevelTwo);

namespace {

constexpr int kTileWorkPriority = 10;
constexpr const char* kTileWork = "level_two_build_garIcon";
constexpr int kFooterSlots = 3;
constexpr int kFooterZOrder = 20;

std::string footerButton(int slot)
{
    return "event.btn_action_" + std::to_string(slot);
}

// Used both for the shop offer and for the footer's main button, so the two agree on which events
// can still be entered.
bool isOpenForEntries(const std::string& status)
{
    return status == "available" || status == "featured";
}

} // namespace

void ArticleLevelTwo::onEnter()
{
    LevelTwo::onEnter();
    const std::optional<EventDataObject> event = findEvent();
    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->loadCellDelegate = {this, &ArticleLevelTwo::loadCell};
        list->unloadCellDelegate = {this, &ArticleLevelTwo::unloadCell};
    }
    ActionDataManager::singleton()->saveClickTrackingData("storyclick", story.id);
    // The footer must exist before a mode is opened, because `tabActionThree` shortens the list by
    // the footer's height.
    addFooter();

    // The base took the data's mode as its marker; the marker counts what has been shown since.
    const int mode = currentTab;
    currentTab = kNothingShown;
    openMode(mode);

    setUpFooter(event);
    // This comes after `openMode`, as the offer is made only when the event page is what was
    // opened.
    offerShopForSmallCloset(event);
}

std::int64_t ArticleLevelTwo::eventOfScene() const
{
    // An `eventId` of -1 means that none was given, and the story's own text is parsed instead;
    // text that doesn't start with a number gives 0.
    return eventId != -1 ? eventId : std::atol(story.eventData.c_str());
}

std::optional<EventDataObject> ArticleLevelTwo::findEvent() const
{
    return copyModel<EventDataObject>(eventOfScene());
}

// A mode that matches none of the branches opens nothing.
void ArticleLevelTwo::openMode(int mode)
{
    // A story scene opened without a mode, as a link opens a story that has an article, shows the article.
    if (mode == kArticleMode || mode < 0)
        tabActionOne();
    else if (mode == kShopMode)
        tabActionTwo();
    else if (mode == kEventMode)
        tabActionThree();
}

void ArticleLevelTwo::addFooter()
{
    // The tab scenes share this scene's layout, so the footer is a layout of its own, hidden until an event needs it.
    footer = createLayout<PlacableLayout>("article_footer");
    footer->setVisible(false);
    footer->setPositionY(Placer::getViewableBottomPosition().y);
    addChild(footer, kFooterZOrder);
    // Every slot starts hidden, because `centreFooterButtons` measures whichever buttons are
    // visible.
    for (int slot = 1; slot <= kFooterSlots; ++slot)
        footer->setChildVisible(footerButton(slot), false);
}

void ArticleLevelTwo::setUpFooter(const std::optional<EventDataObject>& event)
{
    // Stricter than `isOpenForEntries`: a "featured" event leaves the footer hidden.
    if (!footer || !event || event->status != "available")
        return;
    footer->setVisible(true);
    footer->setChildVisible("event", true);

    // `slot` moves on only when a button takes its place, so the buttons stay side by side from
    // the left. With a website but no sign-up link, slot 2 is hidden first and then reused for the
    // website, and slot 3 stays hidden from `addFooter`.
    int slot = 1;
    const std::string createLook = footerButton(slot++);
    footer->setVisibleAndEnabled(createLook, true);
    footer->setText(createLook, localized("create_look"), Fit::Shrink, TextFlags::UpperCase);
    footer->onTap(createLook, TapHandler(this, &ArticleLevelTwo::btnAction));
    if (PlacableButton* button = footer->findButton(createLook))
        button->setDisabledSpinningWheel();

    if (!story.subEmailSubscribeLink.empty() || !story.subWebpageLink2.empty()) {
        const std::string signUp = footerButton(slot++);
        footer->setVisibleAndEnabled(signUp, true);
        const std::string& label = story.subWebpageLinkButtonText2;
        footer->setText(signUp, label.empty() ? localized("sign_up") : label, Fit::Shrink, TextFlags::UpperCase);
        footer->onTap(signUp, TapHandler(this, &ArticleLevelTwo::activateEmailSignup));
    } else {
        footer->setVisibleAndEnabled(footerButton(slot), false);
    }

    const std::string website = footerButton(slot);
    if (!story.subWebpageLink.empty()) {
        footer->setVisibleAndEnabled(website, true);
        const std::string& label = story.subWebpageLinkButtonText;
        footer->setText(website, label.empty() ? localized("web_site") : label, Fit::Shrink, TextFlags::UpperCase);
        footer->onTap(website, TapHandler(this, &ArticleLevelTwo::activateWebpageBtn));
    } else {
        footer->setVisibleAndEnabled(website, false);
    }
    centreFooterButtons();
}

void ArticleLevelTwo::centreFooterButtons()
{
    // The layout spreads its three slots over the footer's width; fewer buttons fill the first slots, and stand as a
    // group in the middle of the footer as the three do.
    engine::Node* group = footer->findOptional("event");
    if (!group)
        return;
    std::vector<engine::Node*> shown;
    for (int slot = 1; slot <= kFooterSlots; ++slot) {
        engine::Node* button = footer->findOptional(footerButton(slot));
        if (button && button->isVisible())
            shown.push_back(button);
    }
    if (shown.empty())
        return;
    const float left = shown.front()->getPositionX();
    const float right = shown.back()->getPositionX() + shown.back()->getContentSize().width;
    // Positions are taken as left edges. In a group 600 wide, two buttons 180 wide at 10 and 210
    // span 10 to 390, so the offset is (600 - 380) / 2 - 10 = 100. They move to 110 and 310, with
    // 110 free on either side. Rounding down keeps the shift a whole number.
    const float offset = std::floor((group->getContentSize().width - (right - left)) / 2 - left);
    for (engine::Node* button : shown)
        button->setPositionX(button->getPositionX() + offset);
}

void ArticleLevelTwo::offerShopForSmallCloset(const std::optional<EventDataObject>& event)
{
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (currentTab != kEventShown || !event || !user)
        return;
    // A closet worth exactly the minimum is enough and brings no offer. A player who has entered
    // already isn't asked either.
    if (user->closetValue >= event->minClosetValue || !event->available || event->isEntered != 0 ||
        !isOpenForEntries(event->status))
        return;
    showConfirmation(
        {.title = localized("closet_value_low"),
         .body = localized("enter_event_closet_value_low", StringUtil::FormatWithCommas(event->minClosetValue),
                           StringUtil::FormatWithCommas(user->closetValue)),
         .yesLabel = localized("shop"),
         .noLabel = localized("back"),
         .yesHandler = {this, &ArticleLevelTwo::goShop},
         .noHandler = [] { hud().backBtnActivated(nullptr); }},
        {.removePrevious = true, .hidePrevious = false, .animate = false});
}

void ArticleLevelTwo::reloadScene()
{
    if (currentTab != kArticleShown)
        return;
    // Without this flag `tabActionOne` would return at once, since the article is already the
    // content on show. It clears the flag itself, so one reload gets past the check once.
    articleReload = true;
    tabActionOne();
}

void ArticleLevelTwo::tabActionOne(Node* sender)
{
    if (currentTab == kArticleShown && !articleReload)
        return;
    articleReload = false;
    // Tile jobs still queued by the shop don't check which tab is open; left in the queue, they
    // would add garments to the article's list.
    WorkQueue::getInstance()->removeWorkers(this);
    LevelTwo::tabActionOne(sender);
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->clearData();

    using Mode = StoryModuleLayout::ArticleMode;
    // The shop variant needs both a shopping page with garments and a footer action other than
    // "Enter".
    const Mode footerKind =
        story.footerAction == "Enter" || story.shoppingPage.empty() ? Mode::WithoutShopPage : Mode::WithShopPage;
    for (const StoryElementDataObject& original : story.articleData) {
        // The element is copied so that the story's own data stays as it came, and a reload starts
        // from the same values.
        StoryElementDataObject element = original;
        element.storyId = story.id;
        element.isCaption = true;
        // A footer element becomes a row of its own kind, with no card and no spacer after it.
        if (element.layout == "story_footer") {
            list->addRow(createLayout<HomePageFooterLayout>(story, static_cast<int>(footerKind), 0));
            continue;
        }
        auto* card = engine::create<StoryModuleLayout>(element, element.layout, footerKind, false);
        card->ownerScene = this;
        card->parseIfEmpty();
        card->centreInWidth(list->getContentSize().width);
        list->addRow(card);
        list->addRow(createLayout<StorySpaceLayout>("story_spacer"));
    }
    list->dataLoaded();
}

void ArticleLevelTwo::tabActionTwo(Node* sender)
{
    if (currentTab == kShopShown)
        return;
    LevelTwo::tabActionTwo(sender);
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->clearData();
    // These are reset together with the list, because the keys of `rowMap` are cell indexes and
    // would otherwise point at rows of the earlier content.
    rowPosition = 0;
    rowMap.clear();
    pendingGarments.clear();
    for (const std::int32_t garmentId : story.shoppingPage) {
        if (!readGarments(garmentId))
            continue;
        // One job is posted for each garment added, and each job takes the garment at the front,
        // so the tiles follow the order of the shopping page.
        pendingGarments.push_back(garmentId);
        postWork(this, kTileWork, &ArticleLevelTwo::buildGarmentIcon, kTileWorkPriority);
    }
    list->dataLoaded();
    ActionDataManager::singleton()->saveClickTrackingData("storyshopclick", story.id);
}

void ArticleLevelTwo::buildGarmentIcon()
{
    PlacableScrollView* list = getScrollView();
    if (pendingGarments.empty() || !list)
        return;
    const std::int32_t garmentId = pendingGarments.front();
    // Real tiles are made until the list reports itself full; after that, garments are only noted
    // against placeholder cells, and `loadCell` makes their tiles. With 3 columns, the first such
    // garment adds a placeholder and sets `rowPosition` to 1, the next two raise it to 3, and the
    // fourth finds 3 % 3 == 0 and starts another placeholder.
    if (list->isRowFull()) {
        if (rowPosition % columns == 0) {
            list->addPlaceholder();
            rowPosition = 0;
        }
        ++rowPosition;
    } else {
        GarmentIconLayout* tile = createShopTile(garmentId, {});
        const float tileWidth = tile->getContentSize().width;
        // A list 1000 wide with tiles 240 wide gives 4 columns. The result is at least 1, even for
        // a tile wider than the list or without a width, because the branch above divides by it.
        columns = tileWidth > 0 ? std::max(1, static_cast<int>(list->getContentSize().width / tileWidth)) : 1;
        list->nodesPerCell = columns;
        list->addData(tile);
    }
    // The garment is recorded for real tiles as well as placeholders, so `loadCell` can rebuild
    // either kind of row.
    rowMap[list->getLastCell()->index].push_back(garmentId);
    pendingGarments.erase(pendingGarments.begin());
}

void ArticleLevelTwo::loadCell(ScrollCell* cell)
{
    const auto row = rowMap.find(cell->index);
    // `rowMap` outlives a change of tab, so the check on `currentTab` keeps an article or event
    // row with the same index from being filled with garments. A cell that already has data is
    // left alone.
    if (currentTab != kShopShown || cell->getCellData() || row == rowMap.end())
        return;
    for (const std::int32_t garmentId : row->second)
        cell->loadCellData(createShopTile(garmentId, {}));
}

// Only the tiles go; the ids stay in `rowMap` for the next `loadCell`.
void ArticleLevelTwo::unloadCell(ScrollCell* cell)
{
    if (currentTab == kShopShown && rowMap.contains(cell->index))
        cell->removeAllChildren();
}

void ArticleLevelTwo::tabActionThree(Node* sender)
{
    if (currentTab == kEventShown)
        return;
    WorkQueue::getInstance()->removeWorkers(this);
    // The event is looked up before the base call and before the list is cleared, so a missing
    // event leaves the present rows in place.
    const std::optional<EventDataObject> event = findEvent();
    if (!event)
        return;
    LevelTwo::tabActionThree(sender);
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    const std::string& status = event->status;
    // For these statuses the rows already in the list are kept, and the event page is added after
    // them.
    if (status != "Result" && status != "results_viewed" && status != "completed" && status != "results")
        list->clearData();
    auto* page = engine::create<EventPage>(eventPageFlag);
    page->init(event->id, "", 0, event->tagLabel);
    // The height counts even while the footer is hidden, as it still is when `onEnter` opens this
    // mode: `setUpFooter` runs later. A list 1200 high over a footer of 150 becomes 1050.
    const float footerHeight = footer ? footer->getContentSize().height : 0;
    // The list ends above the footer, and its content hangs from its top as before.
    list->setContentSize({list->getContentSize().width, list->getContentSize().height - footerHeight});
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->addRow(page);
    list->dataLoaded();
}

void ArticleLevelTwo::btnAction(Node* sender)
{
    // The event is read again at the tap, since its status may have changed after `setUpFooter`
    // saw it as available; that is how the results branch below can be reached from this button.
    const std::optional<EventDataObject> event = findEvent();
    if (!event)
        return;
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (isOpenForEntries(event->status)) {
        // The scene that styles an entry for the event, which its data is made for, and not the events hub: the
        // button offers to create the look, and the hub would leave the player a step short of it.
        SwitchSceneManager::switchScene(SceneType::EventStyle, SwitchSceneManager::getEventStyleSceneData(event->id));
    } else if (event->status == "results" || event->status == "results_viewed") {
        auto data = engine::make<EventPageExpansionSceneData>();
        data->eventId = event->id;
        sceneStack().pushPopup("EventResultPopupScene", "event_results_timed", data, kReplacePrevious);
    }
}

void ArticleLevelTwo::activateEmailSignup(Node*)
{
    // `setUpFooter` shows the button if either link is set; when both are, the newsletter popup
    // wins over the web page.
    if (!story.subEmailSubscribeLink.empty()) {
        auto data = engine::make<SignUpPopupSceneData>();
        data->mode = SignUpPopupSceneData::Mode::Newsletter;
        // The popup gets the story's id negated in its event field, so story 42 is passed as -42.
        // The id is widened to 64 bits before the sign changes.
        data->eventId = -static_cast<std::int64_t>(story.id);
        sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
    } else if (!story.subWebpageLink2.empty()) {
        loadUrlInWebView(story.subWebpageLink2, localized("website"), false);
    }
}

// The link needs no check for being empty, because `setUpFooter` attaches this handler only when
// there is one.
void ArticleLevelTwo::activateWebpageBtn(Node*)
{
    loadUrlInWebView(story.subWebpageLink, localized("website"), false);
}

void ArticleLevelTwo::goShop(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Shop);
}

} // namespace velloquin
