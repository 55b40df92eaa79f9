/*
 * Offers the items that can be reported in one of three contexts and turns the ticked ones into
 * server calls. context() reads the scene data, and both setUpItems() and sendFlags() go by its
 * answer, so the items offered and the flags sent match. A tap on an item only flips a member
 * flag; nothing goes out until the submit button is tapped. onEnter() has to set up the items
 * before it folds the card, because the fold depends on whether the third button is hidden.
 */
#include "Layouts/PopupScenes/Inbox/ReportPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/WidgetTree.h"

#include <string>

namespace velloquin {

REGISTER_SCENE(ReportPopup);

namespace {

// Paired by position with the items that setUpItems() lists: the first item takes the first
// button, and buttons left over are hidden.
constexpr const char* kItemButtons[] = {"btn_item_1", "btn_item_2", "btn_item_3"};

/// The server's name for "nobody" and "no clan".
constexpr const char* kNone = "0";

/// Flips one ticked flag and shows it on the tapped button.
void flip(bool& ticked, engine::Node* sender)
{
    // The member flag is what sendFlags() reads. The button only mirrors it, so a sender that is
    // no PlacableButton still changes the report.
    ticked = !ticked;
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setToggled(ticked);
}

} // namespace

ReportPopup::ReportPopup()
{
    layoutName = "report";
    setKeypadEnabled(true);
}

ReportPopup::~ReportPopup()
{
    setKeypadEnabled(false);
}

void ReportPopup::onEnter()
{
    if (!sceneDataAs<ReportSceneData>()) {
        PopupScene::onEnter();
        return;
    }
    parseIfEmpty();
    PopupScene::onEnter();

    onTap("btn_close", &ReportPopup::activateBtnClose);
    setGlyph("btn_close", "cross", Fit::Shrink);
    setLocalizedText("btn_action", "submit", Fit::Shrink, TextFlags::UpperCase);
    onTap("btn_action", &ReportPopup::activateSubmitBtn);
    setLocalizedText("txt_title", "report_content", Fit::Shrink);
    setLocalizedText("txt_description", "report_description", Fit::Shrink);
    setLocalizedText("txt_sub", "report_sub", Fit::Shrink);
    setUpItems(context());
    foldUnusedItem();
}

// Called afresh for the set-up and again for the submit, so it must give the same answer both
// times: the scene data's flags should not change while the popup is open.
ReportPopup::Context ReportPopup::context() const
{
    const auto* data = sceneDataAs<ReportSceneData>();
    if (!data)
        return Context::None;
    if (data->isChatReport)
        return Context::Chat;
    if (data->isClanReport)
        return Context::Clan;
    return data->isUserReport ? Context::Player : Context::None;
}

// The labels and handlers here must stay in step with the flags that sendFlags() lists for the
// same context. An item added only here could be ticked but would never be sent.
void ReportPopup::setUpItems(Context context)
{
    using Handler = void (ReportPopup::*)(engine::Node*);
    struct Item {
        const char* labelKey;
        Handler handler;
    };
    std::vector<Item> items;
    switch (context) {
    case Context::Chat:
        items = {{"username", &ReportPopup::activateBtnUsername},
                 {"profile_picture", &ReportPopup::activateBtnProfilePicture},
                 {"chat_message", &ReportPopup::activateBtnChatMessage}};
        break;
    case Context::Clan:
        items = {{"fashion_house_name", &ReportPopup::activateBtnClanname},
                 {"fashion_house_discription", &ReportPopup::activateBtnClanDiscription}};
        break;
    case Context::Player:
        items = {{"username", &ReportPopup::activateBtnUsername},
                 {"profile_picture", &ReportPopup::activateBtnProfilePicture}};
        break;
    // With nothing to report the buttons keep the look the layout gave them and get no handler.
    case Context::None:
        return;
    }
    for (std::size_t index = 0; index < std::size(kItemButtons); ++index) {
        // A clan report has two items, so index 2 is past the end and "btn_item_3" is hidden,
        // which is what foldUnusedItem() looks for.
        if (index >= items.size()) {
            setVisibleAndEnabled(kItemButtons[index], false);
            continue;
        }
        setLocalizedText(kItemButtons[index], items[index].labelKey, Fit::Shrink);
        onTap(kItemButtons[index], TapHandler(this, items[index].handler));
    }
}

/// A clan's or a player's report has two items, and the hidden third would leave its row as an empty band between them
/// and the note: what stands above that row comes down by one row's step, and the card, one step shorter, keeps its
/// middle where it was.
void ReportPopup::foldUnusedItem()
{
    engine::Node* container = findOptional("container");
    engine::Node* second = findOptional("btn_item_2");
    engine::Node* third = findOptional("btn_item_3");
    if (!container || !second || !third || third->isVisible())
        return;
    // Widgets stand by their top edges, so the step is from one item's top to the next.
    const float step = second->getPositionY() - third->getPositionY();
    // With item tops at 300, 220 and 140 the step is 80: the first item comes down to 220 and the
    // second to 140, the hidden one's place. What stands below that row does not move.
    for (engine::Node* child : container->getChildren()) {
        if (child != third && child->getPositionY() > third->getPositionY())
            child->setPositionY(child->getPositionY() - step);
    }
    // A card 600 high becomes 520, and its top edge comes down by 40, half the step, so the loss
    // is shared evenly between top and bottom.
    const engine::Size card = container->getContentSize();
    container->setContentSize({card.width, card.height - step});
    container->setPositionY(container->getPositionY() - step / 2);
    if (auto* background = findOptional<Quad>("container.bg_quad"))
        background->setSize(container->getContentSize());
}

void ReportPopup::activateBtnUsername(engine::Node* sender)
{
    flip(usernameTicked, sender);
}

void ReportPopup::activateBtnProfilePicture(engine::Node* sender)
{
    flip(profilePictureTicked, sender);
}

void ReportPopup::activateBtnChatMessage(engine::Node* sender)
{
    flip(chatMessageTicked, sender);
}

void ReportPopup::activateBtnClanname(engine::Node* sender)
{
    flip(clanNameTicked, sender);
}

void ReportPopup::activateBtnClanDiscription(engine::Node* sender)
{
    flip(clanDescriptionTicked, sender);
}

// Only the flags of the given context are looked at. The count is of calls made, not of calls the
// server accepted, since no callback is given. For a player report on offender 42 with both items
// ticked, two calls go out, "username" and "profile_image", each with offender_id "42" and clan_id
// "0", and the result is 2.
int ReportPopup::sendFlags(const ReportSceneData& data, Context context) const
{
    struct Flag {
        bool ticked;
        const char* type;
        std::string offender;
        std::string clan;
        bool withText;
    };
    const std::string offender = std::to_string(data.offenderId);
    const std::string clan = std::to_string(data.clanId);
    std::vector<Flag> flags;
    switch (context) {
    case Context::Chat:
        flags = {{usernameTicked, "username", offender, clan, false},
                 {profilePictureTicked, "profile_image", offender, clan, false},
                 {chatMessageTicked, "chat_message", offender, clan, true}};
        break;
    case Context::Clan:
        flags = {{clanNameTicked, "clan_name", kNone, clan, false},
                 {clanDescriptionTicked, "clan_description", kNone, clan, false}};
        break;
    case Context::Player:
        flags = {{usernameTicked, "username", offender, kNone, false},
                 {profilePictureTicked, "profile_image", offender, kNone, false}};
        break;
    case Context::None:
        break;
    }
    int sent = 0;
    for (const Flag& flag : flags) {
        if (!flag.ticked)
            continue;
        ActionParams params = {{"type", flag.type},
                               {"reporter_id", HudTopLayout::getCachedUserIDAsString()},
                               {"offender_id", flag.offender},
                               {"clan_id", flag.clan}};
        // Only a chat message needs its words sent along; the other types go without a "text"
        // parameter.
        if (flag.withText)
            params["text"] = data.text;
        callServer(nullptr, "FlagContent", params);
        ++sent;
    }
    return sent;
}

void ReportPopup::activateSubmitBtn(engine::Node* sender)
{
    // Hidden and disabled before anything is sent, so that a second tap cannot send the same flags
    // again.
    setVisible(false);
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false, false, true);
    const auto* data = sceneDataAs<ReportSceneData>();
    // With no item ticked nothing is sent and no thanks are shown; the popup just closes.
    if (data && sendFlags(*data, context()) > 0) {
        NotificationManager::Batch batch;
        batch.push(
            {.message = localized("content_flagging_reply"), .title = "", .type = NotificationData::Type::Generic});
        NotificationManager::getInstance()->showNotification(std::move(batch));
    }
    // Comes last, because the scene data read above belongs to the popup that is being closed.
    sceneStack().popPopup(false);
}

void ReportPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void ReportPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

// The reload is posted as work and not done inside the callback; updateTexture() then goes over
// the whole popup.
void ReportPopup::onApplicationWillEnterForeground()
{
    postWork(this, "android_reportpopup_onApplicationWillEnterForeground_texture_update_worker",
             &ReportPopup::updateTexture);
}

void ReportPopup::updateTexture()
{
    updateAllTexturesOnNode(this);
}

} // namespace velloquin
