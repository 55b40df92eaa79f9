#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Text/Label.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopup.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velloquin {

REGISTER_SCENE(CongratulateMessagePopup);

namespace {

/// Where the texts name the look's event when its title is not known, and always in a message to several.
constexpr const char* kUnknownEventTitle = "****";
constexpr std::int64_t kEveryLook = -1;
constexpr std::int32_t kNobody = 0;

/// The texts of the three rows for one look, each with the event's title for its "%s".
constexpr const char* kOneLookTexts[] = {"borrow_congratulate_message_one", "borrow_congratulate_message_two",
                                         "borrow_congratulate_message_three"};
/// The same for several looks, shown as they are.
constexpr const char* kAllLooksTexts[] = {"borrow_congratulate_message_one_all", "borrow_congratulate_message_two_all",
                                          "borrow_congratulate_message_three_all"};

/// The one-look text of a row by its number; any number but 1 and 2 is the third.
const char* oneLookText(int row)
{
    return row == 1 || row == 2 ? kOneLookTexts[row - 1] : kOneLookTexts[2];
}

std::string joined(const std::vector<std::int64_t>& ids)
{
    std::string text;
    for (const std::int64_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

} // namespace

CongratulateMessagePopup::CongratulateMessagePopup()
{
    layoutName = "generic";
}

CongratulateMessagePopup::~CongratulateMessagePopup() = default;

void CongratulateMessagePopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    removeTapHandlers("header.btn");
    onTap("header.btn", &CongratulateMessagePopup::activateBtnClose);
    setGlyph("header.btn", "cross", Fit::Shrink);

    recipientRow = createAndParseLayout("generic_inbox_item");
    addRow(recipientRow);
    for (PlacableLayout*& row : messageRows) {
        row = createAndParseLayout("generic_option");
        addRow(row);
    }
    const auto* data = sceneDataAs<CongratulateMessagePopupSceneData>();
    setOutfitId(data ? data->outfitId : kEveryLook);
    setCongratulateText(messageRows[0], messageRows[1], messageRows[2], getOutfitId());
    setUpCongratulateButtons(messageRows[0], messageRows[1], messageRows[2]);
    setMailToData(recipientRow, getOutfitId());
    resizePopupToContent();
}

void CongratulateMessagePopup::onExit()
{
    recipientRow = nullptr;
    messageRows.fill(nullptr);
    GenericPopup::onExit();
}

UserOutfitDataObject CongratulateMessagePopup::getEventGarment(std::int64_t look)
{
    return copyModel<UserOutfitDataObject>(look).value_or(UserOutfitDataObject());
}

void CongratulateMessagePopup::setCongratulateText(PlacableLayout* row1, PlacableLayout* row2, PlacableLayout* row3,
                                                   std::int64_t look)
{
    std::string eventTitle = kUnknownEventTitle;
    if (look != kEveryLook) {
        if (const auto event = readModel<EventDataObject>(getEventGarment(look).eventId))
            eventTitle = event->moduleHeaderTitle;
    }
    PlacableLayout* const rows[] = {row1, row2, row3};
    for (int index = 0; index < 3; ++index) {
        PlacableLayout* row = rows[index];
        const std::string text = look == kEveryLook ? localized(kAllLooksTexts[index])
                                                    : StringUtil::format(localized(kOneLookTexts[index]), eventTitle);
        row->setText("txt", text, Fit::Shrink);
    }
    setEvenTextSizes(rows);
}

/// A label fits its text to its box, growing a short one: the three choices, read as one list, take the size of the
/// smallest, at which each still fits.
void CongratulateMessagePopup::setEvenTextSizes(PlacableLayout* const (&rows)[3])
{
    std::vector<engine::Label*> labels;
    for (PlacableLayout* row : rows) {
        const auto* label = row->findOptional<PlacableLabel>("txt");
        if (label && label->getLbl() && !label->getText().empty())
            labels.push_back(label->getLbl());
    }
    if (labels.empty())
        return;
    const auto smallest = std::ranges::min(labels, {}, &engine::Label::getFontSize)->getFontSize();
    for (engine::Label* label : labels)
        label->setFontSize(smallest);
}

void CongratulateMessagePopup::setUpCongratulateButtons(PlacableLayout* row1, PlacableLayout* row2,
                                                        PlacableLayout* row3)
{
    int tag = 1;
    for (PlacableLayout* row : {row1, row2, row3}) {
        if (PlacableButton* button = row->findOptional<PlacableButton>("btn")) {
            button->setTag(tag);
            button->setActivateHandler({this, &CongratulateMessagePopup::activateSelectText});
        }
        row->setGlyph("btn", tag == 1 ? "box_check" : "box_empty", Fit::Shrink);
        ++tag;
    }
    selectedTextIndex = 1;
}

void CongratulateMessagePopup::activateSelectText(engine::Node* sender)
{
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (!button)
        return;
    togggleButtonsSelectedState(button);
    selectedTextIndex = button->getTag();
}

void CongratulateMessagePopup::togggleButtonsSelectedState(PlacableButton* chosen)
{
    for (PlacableLayout* row : messageRows) {
        PlacableButton* button = row ? row->findOptional<PlacableButton>("btn") : nullptr;
        if (!button)
            continue;
        if (button != chosen)
            button->showNormalState();
        row->setGlyph("btn", button == chosen ? "box_check" : "box_empty", Fit::Shrink);
    }
}

void CongratulateMessagePopup::setMailToData(PlacableLayout* row, std::int64_t look)
{
    row->setLocalizedText("txt_from", "inbox_message_to", Fit::Shrink);
    engine::Node* slot = row->findOptional("profile_img");
    if (look == kEveryLook) {
        row->setLocalizedText("txt_name", "inbox_message_to_all", Fit::Shrink);
        if (slot)
            slot->addChild(createLayout<ProfilePicLayout>(kNobody, slot, ProfilePicLayout::LevelSize::Normal));
        return;
    }
    const std::int32_t owner = static_cast<std::int32_t>(StringUtil::convert<long long>(getEventGarment(look).userId));
    std::string name;
    {
        const auto profile = readModel<UserProfileDataObject>(owner);
        if (!profile)
            return;
        name = profile->userName;
    }
    row->setText("txt_name", name, Fit::Shrink);
    setSendToUserId(owner);
    if (!slot)
        return;
    auto* picture = createLayout<ProfilePicLayout>(owner, slot, ProfilePicLayout::LevelSize::Normal, "profile_pic");
    slot->addChild(picture);
    if (DynamicButton* button = picture->getBtn())
        button->setTag(owner);
    picture->setButtonHandler({this, &CongratulateMessagePopup::showUserProfile}, true);
}

void CongratulateMessagePopup::showUserProfile(engine::Node* sender)
{
    showProfileOfTaggedUser(sender);
}

void CongratulateMessagePopup::sendCongratulateMessage()
{
    if (actionRunning)
        return;
    for (PlacableLayout* row : messageRows)
        PlacableContainer::disableTouchofChildren(row, true);

    const auto* data = sceneDataAs<CongratulateMessagePopupSceneData>();
    const bool toAll = data && data->sendToAll;
    std::string content;
    if (toAll) {
        // The one-look text, with the mark in place of an event's title, not the text for several that the row shows.
        content = StringUtil::format(localized(oneLookText(selectedTextIndex)), kUnknownEventTitle);
    } else {
        const int row = selectedTextIndex >= 1 && selectedTextIndex <= 3 ? selectedTextIndex - 1 : 2;
        content = messageRows[row] ? messageRows[row]->getText("txt") : std::string();
    }
    std::string outfits;
    if (toAll) {
        if (data->outfitIds.empty())
            return;
        outfits = joined(data->outfitIds);
    } else {
        outfits = std::to_string(getOutfitId());
    }
    // A server notice on another call drops the message as the return from the background does, but no return follows
    // to send it again: the composer, which takes no tap and no close while the message is out, would wait for good.
    // It is given back as after a failed message. The return's own drop is left to its step, which sends again.
    droppedMessage_.listenForNotice(this, "CongratulateUserOutfit", [this] {
        if (actionRunning)
            congratulateCallback({}, false, false);
    });
    callServer(
        this, "CongratulateUserOutfit",
        {{"subject", localized("congratulate_borrower_message_subject")}, {"content", content}, {"outfit_id", outfits}},
        &CongratulateMessagePopup::congratulateCallback);
    actionRunning = true;
    showMessageSentAnimation();
}

/// Departure: a failure reaches the composer, which then takes taps again before any return from the background. Only
/// a refusal or an informing notice of the server fails to here, and the player has read the notice: the composer is
/// theirs again to close or to send once more, where it would wait for good behind a reply that never comes.
void CongratulateMessagePopup::congratulateCallback(const GameJSONValue&, bool success, bool)
{
    if (success) {
        sceneStack().popPopup(false);
        return;
    }
    actionRunning = false;
    for (PlacableLayout* row : messageRows)
        PlacableContainer::enableTouchofChildren(row, true);
}

void CongratulateMessagePopup::showMessageSentAnimation()
{
    NotificationManager::Batch batch;
    batch.push(
        {.message = localized("message_sent_notification"), .title = "", .type = NotificationData::Type::Generic});
    NotificationManager::getInstance()->showNotification(std::move(batch));
}

void CongratulateMessagePopup::activateBtnClose(engine::Node*)
{
    if (!actionRunning)
        sceneStack().popPopup(false);
}

void CongratulateMessagePopup::onApplicationWillEnterForeground()
{
    GenericPopup::onApplicationWillEnterForeground();
    // The requests in flight were dropped in the background.
    if (!actionRunning)
        return;
    actionRunning = false;
    sendCongratulateMessage();
}

} // namespace velloquin
