/*
 * Builds a popup whose rows and footer depend on a state taken from the scene data on entry.
 * Picture, title and message go into the scroll list first; three of the four states then ask the
 * server for clans, and the reply appends one card per usable clan. The footer is hidden in the
 * first two states and holds one button in the last two. What the player did is kept in
 * currentAction_ as it happens, and onExit sends it in a pixel together with the state's type.
 */
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>

namespace velloquin {

REGISTER_SCENE(ClanFrenzyUpsellPopup);

namespace {

using PopupState = ClanFrenzyUpsellPopupData::PopupState;

// Within "footer".
constexpr const char* kFooterSets[] = {"btn_set_1", "btn_set_2", "btn_set_3"};
// Must name a button inside the first entry of kFooterSets, because setupFooter shows that set
// alone and then looks the button up by this path.
constexpr const char* kFooterButton = "btn_set_1.btn_1";

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

/// The player's clan as their own profile has it; 0 without the profile.
std::optional<std::int32_t> ownClanId()
{
    const auto profile = readModel<UserProfileDataObject>(UIHost::current().cachedUserId());
    if (!profile)
        return std::nullopt;
    return profile->clanId;
}

// The reply keys its maps by clan id as text but lists the ids themselves as numbers, so keys are
// converted for the two to match: "42" becomes 42. Text without leading digits gives 0.
long idOf(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

// The pixel numbers the states from 1 while the enum starts at 5, so kFirst (5) is logged as 1 and
// kFourth (8) as 4. A state added to the enum needs a pair here or it is logged as 0.
ClanFrenzyUpsellPopup::ClanFrenzyUpsellPopup()
    : pixelTypes_{{PopupState::kFirst, 1}, {PopupState::kSecond, 2}, {PopupState::kThird, 3}, {PopupState::kFourth, 4}}
{
    setKeypadEnabled(true);
    // Shown and removed at once.
    enterAnimations.clear();
    exitAnimations.clear();
}

ClanFrenzyUpsellPopup::~ClanFrenzyUpsellPopup() = default;

int ClanFrenzyUpsellPopup::pixelTypeOf(PopupState state) const
{
    // Looks up with find, since operator[] would add an entry for an unknown state and cannot be
    // used in a const method.
    const auto found = pixelTypes_.find(state);
    return found == pixelTypes_.end() ? 0 : found->second;
}

void ClanFrenzyUpsellPopup::onEnter()
{
    parseIfEmpty();
    // The generic entry folds away a footer without buttons of the data's; states 7 and 8 bring their own.
    footerSize_ = getChildSize("footer");
    // The state is taken before the generic entry and before displayUpsellState, which chooses the
    // rows by it. Without data it keeps its initial kFourth, and that is what onExit would then
    // log.
    const auto* data = sceneDataAs<ClanFrenzyUpsellPopupData>();
    if (data)
        currentState_ = data->getPopupState();
    GenericPopup::onEnter();
    // Every opener passes its data; without it there is nothing to say.
    if (!data)
        return;
    foldEmptyHeading();

    if (engine::Node* footer = findOptional<engine::Node>("footer"))
        footer->setPositionY(footer->getContentSize().height);
    // The three button sets start hidden and without touches; setupFooter later brings back just
    // the first, and only in the third and fourth states.
    for (const char* set : kFooterSets) {
        if (engine::Node* node = findOptional<engine::Node>(set)) {
            node->setVisible(false);
            PlacableContainer::disableTouchofChildren(node, false);
        }
    }
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    // Has to be read before displayUpsellState, whose builders hand the url to createImg.
    gameUrl_ = readField(&GameDataObject::fashionHouseImg, std::string());
    displayUpsellState();
    // The height is fitted to the rows present now. The callback that adds the clan cards does not
    // fit it again, so they extend the list's content.
    resizePopupToContent();
}

/// The openers give the popup no title, which its list shows in a row of its own: the heading would stand as an empty
/// band above the picture. The band folds away, and its close button stands over the picture's corner.
void ClanFrenzyUpsellPopup::foldEmptyHeading()
{
    engine::Node* header = findOptional("header");
    if (!header || !getText("header.txt_title").empty())
        return;
    // The band's height is kept before the header is set to zero. With a band of 80, a child at y
    // 60 moves to -20, and the header then takes no room when the popup is scaled again.
    const float band = header->getContentSize().height;
    for (engine::Node* child : header->getChildren())
        child->setPositionY(child->getPositionY() - band);
    setChildVisible("header.rule", false);
    header->setContentSize({header->getContentSize().width, 0});
    scalePopupToHeight();
}

void ClanFrenzyUpsellPopup::onExit()
{
    GenericPopup::onExit();
    // One pixel is sent per exit, from whatever state and action are current by then. The clan id
    // is added just for kWentToClan, and is left out altogether when the player's profile is not
    // cached.
    PixelPairs pairs{{"action_item", "ClanUpsell"}};
    if (currentAction_ == kWentToClan) {
        if (const auto clanId = ownClanId())
            pairs.add({"clan_id", std::to_string(*clanId)});
    }
    pairs.add({"type", std::to_string(pixelTypeOf(currentState_))});
    pairs.add({"action_taken", std::to_string(static_cast<int>(currentAction_))});
    Pixlog::logAction("Event", pairs);
}

void ClanFrenzyUpsellPopup::activateBtnClose(engine::Node* sender)
{
    GenericPopup::activateBtnClose(sender);
    currentAction_ = kClosed;
}

void ClanFrenzyUpsellPopup::displayUpsellState()
{
    // A value outside the enum, such as 0, falls to the default: it gets the fourth state's rows,
    // an empty footer from setupFooter, and type 0 in the pixel.
    switch (currentState_) {
    case PopupState::kFirst:
        return upsellStateOne();
    case PopupState::kSecond:
        return upsellStateTwo();
    case PopupState::kThird:
        return upsellStateThree();
    default:
        // Any other state is built as the fourth; only the fourth itself gets its button.
        return upsellStateFour();
    }
}

void ClanFrenzyUpsellPopup::addSuggestionRows(const std::string& titleKey, const std::string& messageKey)
{
    // The list keeps the order in which rows are added, so these calls are the page from top to
    // bottom. The header comes last because the cards from searchActiveClanCB are appended under
    // it.
    createImg(gameUrl_);
    addModule(createSpacer());
    createTitle(upper(titleKey));
    createMsg(localized(messageKey));
    addModule(createSpacer());
    createHeader(localized("frenzy_upsell_active_clan"));
}

void ClanFrenzyUpsellPopup::upsellStateOne()
{
    addSuggestionRows("frenzy_upsell_join_first", "frenzy_upsell_msg_first");
    showFooter(false);
    searchActiveClan();
}

void ClanFrenzyUpsellPopup::upsellStateTwo()
{
    addSuggestionRows("frenzy_upsell_join_second", "frenzy_upsell_msg_second");
    showFooter(false);
    searchActiveClan();
}

void ClanFrenzyUpsellPopup::upsellStateThree()
{
    createImg(gameUrl_);
    addModule(createSpacer());
    createTitle(upper("frenzy_upsell_join_third"));
    createMsg(localized("frenzy_upsell_msg_third"));
    showFooter(true);
    setupFooter();
    // The other states get scrolling from the end of the server callback. This one sends no
    // request, so it posts the same step itself.
    postWork(this, "ClanFrenzyUpsellPopup::enableScrolling", &ClanFrenzyUpsellPopup::enableScrolling);
}

void ClanFrenzyUpsellPopup::upsellStateFour()
{
    addSuggestionRows("frenzy_upsell_join_fourth", "frenzy_upsell_msg_fourth");
    showFooter(true);
    setupFooter();
    searchActiveClan();
}

// Rows

void ClanFrenzyUpsellPopup::addModule(engine::Node* row)
{
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, {});
}

void ClanFrenzyUpsellPopup::createImg(const std::string& url)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_img");
    // A layout without "img" still gives a row, just an empty one. The picture takes the row's
    // full size before its url is set.
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        picture->setOldSize(row->getContentSize(), false);
        picture->setContentSize(row->getContentSize());
        picture->setURLAndVersion(url, 0, false);
    }
    addModule(row);
}

void ClanFrenzyUpsellPopup::createTitle(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_title");
    // The text goes in before the row is handed to the list, so that the list receives a row
    // already grown to its text. The message and header rows keep the same order.
    row->setText("txt_message", text, Fit::GrowHeight);
    addModule(row);
}

void ClanFrenzyUpsellPopup::createMsg(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_msg");
    row->setText("txt_message", text, Fit::GrowHeight);
    addModule(row);
}

void ClanFrenzyUpsellPopup::createHeader(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_header");
    row->setText("txt", text, Fit::GrowHeight);
    addModule(row);
}

// The footer

void ClanFrenzyUpsellPopup::showFooter(bool shown)
{
    engine::Node* footer = findOptional<engine::Node>("footer");
    // The generic entry may have folded the footer away, so showing a hidden one first restores
    // the size that onEnter saved and then scales the popup again. A footer that is already
    // visible, or is to be hidden, needs no more than its visibility set. Touches follow in both
    // cases.
    if (footer && shown && !footer->isVisible()) {
        footer->setContentSize(footerSize_);
        footer->setVisible(true);
        scalePopupToHeight();
    } else if (footer) {
        footer->setVisible(shown);
    }
    enableButtons(shown);
}

void ClanFrenzyUpsellPopup::enableButtons(bool enabled)
{
    for (const char* set : kFooterSets) {
        engine::Node* node = findOptional<engine::Node>(set);
        if (!node)
            continue;
        if (enabled)
            PlacableContainer::enableTouchofChildren(node, false);
        else
            PlacableContainer::disableTouchofChildren(node, false);
    }
}

void ClanFrenzyUpsellPopup::setupFooter()
{
    for (const char* set : kFooterSets)
        setChildVisible(set, false);
    // showFooter(true) has just given touches to the three sets, hidden ones included. They are
    // taken back here, and at the end the first set alone gets them again.
    enableButtons(false);
    const bool third = currentState_ == PopupState::kThird;
    if (!third && currentState_ != PopupState::kFourth)
        return;
    setChildVisible(kFooterSets[0], true);
    if (PlacableButton* button = findButton(kFooterButton)) {
        // Earlier handlers are cleared so that the button leads to one place: the player's clan in
        // the third state, the clan search in the fourth.
        button->removeAllActivateHandlers();
        button->setLabel(upper(third ? "go_to_frenzy" : "go_to_clan_search"), Fit::Shrink);
        if (third)
            button->setActivateHandler({this, &ClanFrenzyUpsellPopup::activateClanFrenzy});
        else
            button->setActivateHandler({this, &ClanFrenzyUpsellPopup::goToSearch});
        button->setVisible(true);
        button->setEnabled(true);
    }
    if (engine::Node* node = findOptional<engine::Node>(kFooterSets[0]))
        PlacableContainer::enableTouchofChildren(node, true);
}

void ClanFrenzyUpsellPopup::activateClanFrenzy(engine::Node*)
{
    // Without a cached profile the clan id passed on is 0.
    goToClanPopup(ownClanId().value_or(0), 0, false);
    currentAction_ = kWentToClan;
}

void ClanFrenzyUpsellPopup::goToSearch(engine::Node*)
{
    auto data = engine::make<ClanSearchSceneData>();
    // The search opens without its own invitation: this popup has made it.
    data->setFromUpsellPopup(true);
    goToClanSearch(data);
}

// The suggestions

void ClanFrenzyUpsellPopup::searchActiveClan()
{
    callServer(this, "Clan", {{"operation", "suggest"}}, &ClanFrenzyUpsellPopup::searchActiveClanCB);
    // Set as soon as the request is sent, not when cards arrive, so a player who leaves before the
    // reply, or after a failed one, can still be logged with this action.
    currentAction_ = kSuggestionsShown;
}

void ClanFrenzyUpsellPopup::searchActiveClanCB(const GameJSONValue& data, bool success, bool)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Only a good reply halts the list and moves it back to its start; after a failure the
    // player's scroll position is left alone.
    if (success) {
        list->stopScroll();
        if (engine::Node* content = list->getContentLayer())
            content->setPositionY(list->getStartPosition());
    }
    // Read whatever the reply holds, even after a failure: without the lists no card is added.
    for (const auto& [clanId, leader] : data["leaderUserProfileIds"].members()) {
        if (leader.IsNumber())
            leaderIds_[idOf(clanId)] = static_cast<long>(leader.GetInt64());
    }
    for (const auto& [clanId, members] : data["userProfileIds"].members()) {
        if (!members.IsArray())
            continue;
        // The entry is created before its members are read. A clan with an array that is empty or
        // holds no numbers therefore still counts as known below and gets a card with no members.
        std::vector<long>& ids = memberIds_[idOf(clanId)];
        for (const GameJSONValue& member : members.elements()) {
            if (member.IsNumber())
                ids.push_back(static_cast<long>(member.GetInt64()));
        }
    }
    const GameJSONValue& clanIds = data["clanIds"];
    if (clanIds.IsArray()) {
        for (const GameJSONValue& element : clanIds.elements()) {
            if (!element.IsNumber())
                continue;
            const long clanId = static_cast<long>(element.GetInt64());
            // A clan that the reply names without its leader or members has nothing to show.
            if (!leaderIds_.contains(clanId) || !memberIds_.contains(clanId))
                continue;
            auto* card =
                engine::create<ClanSearchHeaderLayout>(clanId, leaderIds_[clanId], memberIds_[clanId], true, 0);
            card->parseLayout();
            const engine::Size size = card->getContentSize();
            const float width = list->getContentSize().width;
            // Cards are shrunk to the list's width and are not enlarged. A card of 800 by 200 in a
            // list 600 wide gets scale 0.75 and is sized 600 by 150; one of 500 keeps scale 1.
            const float scale = size.width > width && size.width > 0 ? width / size.width : 1;
            card->setScale(scale);
            card->setContentSize({size.width * scale, size.height * scale});
            card->setAnchorPoint({0, 1});
            addModule(card);
        }
    }
    list->enableTouchofChildren(false);
    enableScrolling();
}

void ClanFrenzyUpsellPopup::enableScrolling()
{
    if (PlacableScrollView* list = getScrollView())
        list->scrollEnabled = true;
}

} // namespace velloquin
