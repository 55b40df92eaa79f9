/*
 * Fills one scroll list from top to bottom with the reply to a single server call. runRequests
 * clears the old content and sends the call; its reply handler then appends the e-mail row, the
 * most-wanted strip, the regular deals and the reward deals, in that order. The create methods
 * build a row and leave adding it to their caller, while addDealItems strings such rows together
 * for a whole section. Section headers are also held in headers_, so that they can be taken down
 * before the list is cleared. The reward steps from the same reply wait in rewardSteps_ until the
 * player asks for them.
 */
#include "Layouts/PushedScenes/Store/DealsLevelOne.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Store/ShopOnlineDealsDataObject.h"
#include "Data/Models/Store/ShopOnlineFeaturedItemsDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Store/DiamondRewardsProgramPopupSceneData.h"
#include "Layouts/Store/DealItemLayout.h"
#include "Layouts/Store/DealRows.h"
#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <cstdlib>
#include <map>

namespace velloquin {

REGISTER_SCENE(DealsLevelOne);

namespace {

/// The e-mail status of a player who receives the promotions.
constexpr int kSignedUp = 2;

} // namespace

DealsLevelOne::DealsLevelOne()
{
    titleKey = localized("shop_online");
    // Asks for key events, which onBackKey handles.
    setKeypadEnabled(true);
}

DealsLevelOne::~DealsLevelOne() = default;

void DealsLevelOne::onEnter()
{
    LevelOne::onEnter();
}

// The headers go first, while the scene and its list are still in place; the base class exits
// last.
void DealsLevelOne::onExit()
{
    releaseHeaders();
    rewardSteps_.clear();
    LevelOne::onExit();
}

void DealsLevelOne::sceneRegainedFocus()
{
    LevelOne::sceneRegainedFocus();
}

// The references in headers_ keep each header alive through its removal and are dropped only after
// the loop. With no headers this does nothing, so it may be called at every reload and again on
// exit.
void DealsLevelOne::releaseHeaders()
{
    for (const engine::Ref<PlacableLayout>& header : headers_) {
        header->setisExiting(true);
        header->removeFromParent(true);
    }
    headers_.clear();
}

void DealsLevelOne::runRequests()
{
    hud().setAlert(kMenuDeals, false);
    // The headers must leave before the list is cleared, because they are marked as exiting and
    // removed here, not by the list.
    releaseHeaders();
    if (PlacableScrollView* list = getScrollView())
        list->clearData(0);
    callServer(this, "GetUserShopOnline", {}, &DealsLevelOne::getUserShopOnlineData);
}

// The reply

void DealsLevelOne::getUserShopOnlineData(const GameJSONValue& data, bool success, bool)
{
    // A failed call leaves the list as runRequests left it, cleared and without rows. The list is
    // checked again because the reply comes later than the request.
    PlacableScrollView* list = getScrollView();
    if (!success || !list)
        return;

    // Only this status gets the fixed text and the button for changing the address. Any other
    // status shows the text the server sent, with a button that leads to the sign-up popup.
    if (data["Email_Status"].GetInt() == kSignedUp)
        list->addData(createDealsSignupLayout(true, localized("email_status_text_signedup"),
                                              localized("deal_email_signup2"), {this, &DealsLevelOne::changeHandler}));
    else
        list->addData(createDealsSignupLayout(false, data["Email_Status_Text"].GetString(),
                                              localized("deal_email_signup1"), {this, &DealsLevelOne::signupHandler}));

    std::map<std::int64_t, int> likes;
    // The reply names each item by a string. Both this name and the model's itemId are turned into
    // numbers before they are compared, so "042" and "42" would be the same item.
    for (const auto& [name, value] : data["Likes"].members())
        likes[std::strtoll(name.c_str(), nullptr, 10)] = value.GetInt();

    if (data.HasMember("Items")) {
        std::vector<std::pair<std::int64_t, int>> items;
        for (const GameJSONValue& id : data["Items"].elements()) {
            const auto item = copyModel<ShopOnlineFeaturedItemsDataObject>(id.GetInt64());
            // An id without a model has nothing to show and is skipped, so the strip can be
            // shorter than the reply's list.
            if (!item)
                continue;
            const auto found = likes.find(std::strtoll(item->itemId.c_str(), nullptr, 10));
            // -1 marks an item for which the reply has no like count, which differs from an item
            // with 0 likes.
            items.emplace_back(id.GetInt64(), found == likes.end() ? -1 : found->second);
        }
        // Header and strip come together or not at all, so an empty section never shows a title.
        if (!items.empty()) {
            PlacableLayout* header = createHeader(localized("deal_headerlabel1"), false);
            header->setisExiting(false);
            list->addSectionHeader(header);
            headers_.emplace_back(header);
            list->addData(createMostWantedItems(items));
        }
    }

    std::vector<std::int64_t> regular;
    std::vector<std::int64_t> rewards;
    for (const auto& [name, id] : data["Deals"].members()) {
        const auto deal = copyModel<ShopOnlineDealsDataObject>(id.GetInt64());
        // A deal is regular only when its model is known and does not carry diamondRewards. All
        // others go to the second list.
        if (deal && !deal->diamondRewards)
            regular.push_back(id.GetInt64());
        else
            rewards.push_back(id.GetInt64());
    }
    // Regular deals come before reward deals, each in the order of the reply, and a section
    // without deals gets no header.
    if (!regular.empty())
        addDealItems(regular, localized("deal_header2"), false);
    if (!rewards.empty())
        addDealItems(rewards, localized("deal_header3"), true);
    list->stickySectionHeaders = true;

    // The rewards header already has its button by now, but rewardsHandler reads the steps only
    // when it is tapped, so they may come last.
    readRewardSteps(data["diamond_rewards_steps"]);
}

void DealsLevelOne::readRewardSteps(const GameJSONValue& steps)
{
    // A reload replaces the steps instead of adding to them. New objects are made each time, so
    // those that a popup still holds do not change under it.
    rewardSteps_.clear();
    for (const GameJSONValue& step : steps.elements()) {
        rewardSteps_.push_back(std::make_shared<const RewardStepObject>(RewardStepObject{
            .title = step["title"].GetString(),
            .description = step["description"].GetString(),
            .imageUrl = step["image_url"].GetString(),
            .layout = step["layout"].GetString(),
            .linkUrl = step["link_url"].GetString(),
        }));
    }
}

// For each deal the rows are a spacer, the item, the code with a spacer, the links, and a closing
// spacer. A known deal with neither code nor links gives a spacer, the item and two more spacers.
void DealsLevelOne::addDealItems(const std::vector<std::int64_t>& dealIds, const std::string& headerText, bool big)
{
    PlacableScrollView* list = getScrollView();
    // The big header follows other content, so it is set off by a spacer of its own.
    if (big)
        list->addData(createSpacer());
    PlacableLayout* header = createHeader(headerText, big);
    header->setisExiting(false);
    list->addSectionHeader(header);
    headers_.emplace_back(header);

    for (size_t index = 0; index < dealIds.size(); ++index) {
        const std::int64_t id = dealIds[index];
        std::string url;
        std::string code;
        std::string rules;
        // The texts are copied out of the model here, as the rows below need them after it has
        // gone out of scope. For an unknown deal they stay empty, so no code or link row is made.
        const bool known = [&] {
            const auto deal = copyModel<ShopOnlineDealsDataObject>(id);
            if (!deal)
                return false;
            url = deal->url;
            code = deal->code;
            rules = deal->rulesLink;
            return true;
        }();
        list->addData(createSpacer());
        // Departure: a deal without its model has nothing to show, and its row would stand empty; it is left out.
        if (known)
            list->addData(createDealItem(id));
        if (!code.empty()) {
            list->addData(createDealText(code));
            list->addData(createSpacer());
        } else {
            list->addData(createSpacer());
        }
        // One of the two is enough for the row, which gets only the id.
        if (!url.empty() || !rules.empty())
            list->addData(createLinks(id));
        list->addData(createSpacer());
        // Dividers stand between deals, not after the last: three deals get two.
        if (index + 1 < dealIds.size())
            list->addData(createDivider());
    }
}

// Rows

PlacableLayout* DealsLevelOne::createSpacer()
{
    return createAndParseLayout("story_spacer");
}

PlacableLayout* DealsLevelOne::createDivider()
{
    return createAndParseLayout("story_divider");
}

// Only the big variant has a subtitle and a button, so they must not be set on the small one. The
// caller still has to add the header to the list and to headers_.
PlacableLayout* DealsLevelOne::createHeader(const std::string& text, bool big)
{
    PlacableLayout* header = createAndParseLayout(big ? "deal_header_big" : "deal_header");
    header->setText("txt_title", text, Fit::Shrink);
    if (big) {
        header->setText("txt_subtitle", localized("deals_bigheader_title"), Fit::Shrink);
        header->setText("btn", localized("deals_bigheader_btn_label"), Fit::Shrink);
        header->onSwallowedTap("btn", TapHandler(this, &DealsLevelOne::rewardsHandler));
    }
    return header;
}

// The flag chooses only the layout. The caller must pass the text, label and handler that go with
// it.
PlacableLayout* DealsLevelOne::createDealsSignupLayout(bool signedUp, const std::string& text,
                                                       const std::string& buttonText, const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout(signedUp ? "deal_signup_complete" : "deal_signup");
    row->setText("txt", text);
    row->setText("btn", buttonText, Fit::Shrink);
    row->onSwallowedTap("btn", handler);
    return row;
}

PlacableLayout* DealsLevelOne::createMostWantedItem(std::int64_t featuredId, int likes)
{
    return DealItemLayout::create(featuredId, likes);
}

PlacableLayout* DealsLevelOne::createMostWantedItems(const std::vector<std::pair<std::int64_t, int>>& items)
{
    auto* strip = createLayout<DealItemsContainerLayout>();
    // The items go into the strip's own list, not the scene's. If it has none, the empty container
    // is still returned, so the caller always has a row to add.
    if (PlacableScrollView* list = strip->getStrip()) {
        for (const auto& [featuredId, likes] : items)
            list->addData(createMostWantedItem(featuredId, likes));
    }
    return strip;
}

PlacableLayout* DealsLevelOne::createDealItem(std::int64_t dealId)
{
    return createLayout<DealOfferLayout>(dealId);
}

PlacableLayout* DealsLevelOne::createDealText(const std::string& code)
{
    PlacableLayout* row = createAndParseLayout("deal_offer_txt");
    row->setText("txt_decription", localized("deal_txt_code") + " " + code);
    return row;
}

PlacableLayout* DealsLevelOne::createLinks(std::int64_t dealId)
{
    return createLayout<DealLinksLayout>(dealId);
}

// Handlers

void DealsLevelOne::signupHandler(engine::Node*)
{
    sceneStack().pushPopup("EmailPermissionPopup", "promotion");
}

void DealsLevelOne::changeHandler(engine::Node*)
{
    auto data = engine::make<AccountInfoPopupSceneData>();
    data->entry = AccountInfoPopupSceneData::Entry::Other;
    sceneStack().pushPopup("AccountInfoPopup", "generic", data);
}

void DealsLevelOne::rewardsHandler(engine::Node*)
{
    auto data = engine::make<DiamondRewardsProgramPopupSceneData>();
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    // Hands over the steps as they stand at the tap; a later reload fills rewardSteps_ with other
    // objects.
    data->steps = rewardSteps_;
    sceneStack().pushPopup("DiamondRewardsProgramPopup", "generic", data);
}

void DealsLevelOne::onBackKey(engine::Event* event)
{
    // The flag is tested first, so a back key that arrives while one is being handled does not
    // even reach handleBackKey.
    if (handlingBackKey_ || !handleBackKey(BackKeyKind::Scene, event, this))
        return;
    handlingBackKey_ = true;
    // An open menu takes the key for itself; only without one does it lead out of the game.
    if (hud().isMenuOpen())
        hud().settingsBtnPressed(nullptr);
    else
        android_exitGame(false);
    handlingBackKey_ = false;
}

} // namespace velloquin
