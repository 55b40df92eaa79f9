/*
 * Runs a chat row of words from its filling to its report. The setters store the sender's name,
 * the message's time and its texts, and lay the message out in its bubble. Entering the stage
 * wires the buttons and starts the updates, which keep the online dot current, while the profile
 * picture is built when the row is first drawn. A report gathers the texts of the short rows that
 * follow in the list, then opens its popup with them.
 */
#include "Layouts/Chat/ChatTextRow.h"

#include "Chat/ChatClient.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Chat/ChatBroadcastLayout.h"
#include "Layouts/Chat/ChatMessageLayout.h"
#include "Layouts/Chat/ChatRowPictures.h"
#include "Layouts/Chat/ChatRowRules.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kOnlineDot = "\xE2\x80\xA2"; // •

// The layouts of rows that continue a group: the report's walk goes on over these and stops at a
// row of another layout.
bool isShortRowLayout(const std::string& name)
{
    return name == "chat_msg_short_you" || name == "chat_msg_short_them";
}

} // namespace

template <class Self>
ChatTextRow<Self>::ChatTextRow(const std::string& layout, long sender, int level, bool advice)
    : PlacableLayout(layout), senderId(static_cast<std::int32_t>(sender)), isAdvice(advice), closetLevel(level)
{}

template <class Self>
void ChatTextRow<Self>::parseLayout()
{
    PlacableLayout::parseLayout();
}

template <class Self>
void ChatTextRow<Self>::onEnter()
{
    // The layout has to be read before the base class enters and before the lookups below, which
    // find elements by name.
    parseIfEmpty();
    PlacableLayout::onEnter();
    // The picture, the heaviest part of the row, waits for the row's first drawing. A busy room brings dozens of
    // messages in one chat tick, and the list follows each to its end, so that all but the last few rows enter the
    // stage and are scrolled away again before any frame shows them; each would have built a picture for nothing.
    pictureWanted = true;
    if (hasPlacedElement("advice"))
        setChildVisible("advice", isAdvice);
    // Self is the class that derives from this template, so the cast is valid and the handler is
    // bound to the finished row type.
    if (hasPlacedElement("header.btn_profile"))
        onSwallowedTap("header.btn_profile", TapHandler(static_cast<Self*>(this), &Self::activateProfileBtn));
    if (hasPlacedElement("header.btn_report"))
        onSwallowedTap("header.btn_report", TapHandler(static_cast<Self*>(this), &Self::activateReportBtn));
    scheduleUpdate();
}

template <class Self>
void ChatTextRow<Self>::onExit()
{
    unscheduleUpdate();
    // A row that leaves before it was drawn gives up its claim to a picture; the next onEnter
    // raises it again.
    pictureWanted = false;
    PlacableLayout::onExit();
}

template <class Self>
void ChatTextRow<Self>::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // A hidden row keeps its claim until it is visible. The flag drops first, so the picture is
    // built once for each entry, and it is in place before the base class draws the row in this
    // same pass.
    if (pictureWanted && isVisible()) {
        pictureWanted = false;
        putProfilePicture();
    }
    PlacableLayout::visit(renderer, parentToWorld);
}

template <class Self>
void ChatTextRow<Self>::putProfilePicture()
{
    engine::Node* slot = findOptional("profile_img");
    if (!slot)
        return;
    // The row can enter the stage again with the picture of its last visit still in the slot;
    // clearing it keeps pictures from piling up.
    slot->removeAllChildren();
    auto* picture =
        createLayout<ProfilePicLayout>(senderId, slot, ProfilePicLayout::LevelSize::Big, "profile_pic", closetLevel);
    slot->addChild(picture);
}

template <class Self>
void ChatTextRow<Self>::update(float dt)
{
    showOnlineState();
    PlacableLayout::update(dt);
}

template <class Self>
void ChatTextRow<Self>::showOnlineState()
{
    const std::map<int, bool>& present = ChatClient::getInstance()->getUserStatus();
    const auto found = present.find(senderId);
    // A sender who is missing from the map counts as offline.
    const int online = found != present.end() && found->second ? 1 : 0;
    // This runs on each update, so the label is rewritten only when the state differs from the one
    // last shown.
    if (online == lastOnlineState)
        return;
    lastOnlineState = online;
    const std::string dot = online ? StringUtil::addTagToText(StringUtil::kTagGreen, kOnlineDot) : kOnlineDot;
    if (findOptional<PlacableLabel>("txt_name"))
        setText("txt_name", dot + " " + senderName, Fit::Shrink);
}

template <class Self>
void ChatTextRow<Self>::onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth)
{
    // A bubble grows with its text, but never shrinks below its one line.
    if (growth > 0)
        PlacableLayout::onTextLabelExpandedOutOfBoundsHeight(label, growth);
}

template <class Self>
void ChatTextRow<Self>::onTextLabelExpandedOutOfBoundsWidth(PlacableLabel* label, float growth)
{
    PlacableLayout::onTextLabelExpandedOutOfBoundsWidth(label, growth);
}

// Only stores the name, empty for null. The label gets it from showOnlineState, together with the
// dot, at the next change of state.
template <class Self>
void ChatTextRow<Self>::setUserName(const char* name)
{
    senderName = name ? name : "";
}

// Splits off the quoted lead of an advice answer, then grows row and bubble to hold both parts.
// With a label line of 40, text that grows by 80 and a bubble 100 high, extra is 120 and the
// bubble is scaled to 220 / 100 = 2.2.
template <class Self>
void ChatTextRow<Self>::setMessage(const char* rawText, long timestamp, int appendedLength)
{
    const std::string text = rawText ? rawText : "";
    messageTime = static_cast<std::int32_t>(timestamp);

    const bool split = isAdvice && appendedLength > 0;
    auto [quoted, message] = chat_rows::splitQuotedText(text, split ? appendedLength : 0);

    float quotedHeight = 0;
    if (auto* advice = findOptional<PlacableLabel>("txt_advice")) {
        quotedHeight = std::trunc(advice->getContentSize().height);
        if (split) {
            setText("txt_advice", quoted, Fit::Shrink);
        } else {
            advice->setVisible(false);
        }
    }
    if (auto* label = findOptional<PlacableLabel>("txt_msg")) {
        float extra = 0;
        if (split) {
            // The answer moves down by the height of the quoted label, and the row gains one line
            // of the message label. Both steps add to the current values, so they count on a row
            // still laid out as its file has it.
            label->setPositionY(label->getPositionY() - quotedHeight);
            const float lineHeight = label->getContentSize().height;
            const engine::Size size = getContentSize();
            setContentSize({size.width, size.height + lineHeight});
            extra = lineHeight;
        }
        extra += label->setText(message, Fit::GrowHeight);
        // Text lower than its label can report negative growth; the bubble then keeps its own
        // height, at a scale of 1.
        if (extra < 0)
            extra = 0;
        if (auto* bubble = findOptional("bg")) {
            const float height = bubble->getContentSize().height;
            if (height > 0)
                bubble->setScaleY((extra + height) / height);
        }
    }
    // The report keeps the whole text, quoted lead included. The texts are a set, so the same
    // words count once.
    messageTexts.insert(text);
    updateTimestamp();
}

// Writes the age as of this call; update does not refresh it. A time of 0 means that none was set,
// and the label is left alone.
template <class Self>
void ChatTextRow<Self>::updateTimestamp()
{
    if (!findOptional<PlacableLabel>("txt_date") || messageTime == 0)
        return;
    const std::int64_t elapsed = ActionManager::singleton()->getServerTime() - messageTime;
    // Only rows of other players carry the warning glyph. A message under a minute old shows no
    // age, just the glyph if there is one.
    const std::string glyph =
        senderId == HudTopLayout::getCachedUserID() ? std::string() : HudTopLayout::getFontSymbol("warning");
    const chat_rows::TimeAgo age = chat_rows::timeAgo(elapsed);
    const std::string when = age.key.empty() ? std::string() : localized(age.key, age.count);
    setText("txt_date", when + " " + glyph, Fit::Shrink);
}

template <class Self>
void ChatTextRow<Self>::appendTextMessage(std::string text)
{
    messageTexts.insert(std::move(text));
}

template <class Self>
std::string ChatTextRow<Self>::getTextMessage(bool withSeparators) const
{
    return chat_rows::joinTexts(messageTexts, withSeparators);
}

template <class Self>
void ChatTextRow<Self>::activateProfileBtn(engine::Node*)
{
    // A sender of -1 stands for the player. When the profile is not cached, the tap does nothing.
    chat_rows::openProfile(senderId == -1 ? HudTopLayout::getCachedUserID() : senderId);
}

// Climbs from the row to its nearest cell and on to the list, then reads the cells after it. From
// a row in cell 4, with short rows in 5 and 6 and a gap in 7, it adds the texts of 5 and 6 and
// stops. Rows before the tapped one are not read.
template <class Self>
void ChatTextRow<Self>::collectGroupTexts()
{
    ScrollCell* cell = nullptr;
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        if (!cell)
            cell = dynamic_cast<ScrollCell*>(node);
        auto* list = dynamic_cast<PlacableScrollView*>(node);
        if (!list)
            continue;
        if (!cell)
            return;
        for (int index = cell->index + 1;; ++index) {
            ScrollCell* next = list->getCellAtIndex(index);
            if (!next)
                return;
            // A row out of view holds nothing and is passed over; an empty cell of no kind is the gap that opens the
            // next group.
            if (next->getChildren().empty()) {
                if (next->getTag() <= 0)
                    return;
                continue;
            }
            auto* row = dynamic_cast<Self*>(next->getChildren().front());
            if (!row || !isShortRowLayout(row->layoutName))
                return;
            // Each row's texts go in as one entry without separators, which are added when the
            // report is joined. Tapping again adds no duplicates.
            appendTextMessage(row->getTextMessage(false));
        }
    }
}

template <class Self>
void ChatTextRow<Self>::activateReportBtn(engine::Node*)
{
    // The gathering comes first, since the report's text below is read from the same set. That set
    // is sorted, so "hi" followed by "Bye" is sent as "Bye::::hi".
    collectGroupTexts();
    auto data = engine::make<ReportSceneData>();
    data->isChatReport = true;
    data->offenderId = senderId;
    // The clan is that of the reporting player, not one looked up for the sender.
    data->clanId = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
    data->text = getTextMessage(true);
    sceneStack().pushPopup("ReportPopup", "report", data, {.removePrevious = false, .hidePrevious = false});
}

// The template's bodies are in this source file, so another row class built on it needs its own
// line here to link.
template class ChatTextRow<ChatMessageLayout>;
template class ChatTextRow<ChatBroadcastLayout>;

} // namespace velloquin
