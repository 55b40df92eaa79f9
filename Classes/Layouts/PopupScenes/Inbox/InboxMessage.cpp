/*
 * Fills a full-page layout from the message held in its scene data. onEnter wires the close,
 * action and link buttons, then showSender and addTexts place the sender and the two text rows,
 * and fitPageToTexts shrinks the page around them. No part of the message is kept in members: the
 * link's tap handler reads the scene data again. Opened without scene data, the page still has a
 * working close button and shows no link.
 */
#include "Layouts/PopupScenes/Inbox/InboxMessage.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopup.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopupSceneData.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(InboxMessage);

InboxMessage::InboxMessage()
{
    layoutName = "inbox_message";
    setKeypadEnabled(true);
}

InboxMessage::~InboxMessage()
{
    // Pairs with the constructor: keypad events are on for the whole life of the object, not only
    // between onEnter and onExit.
    setKeypadEnabled(false);
}

void InboxMessage::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    const auto* data = sceneDataAs<InboxMessagePopupSceneData>();

    if (auto* close = findOptional<PlacableButton>("btn_close")) {
        close->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
        if (data && data->closeDelegate)
            onTap("btn_close", data->closeDelegate);
        else
            onTap("btn_close", &InboxMessage::activateBtnClose);
        setGlyph("btn_close", "cross", Fit::Shrink);
    }
    for (const char* action : {"btn_action_1", "btn_action_2"})
        setChildVisible(action, false);
    onTap("btn_action_1", &InboxMessage::action1Btn);
    onTap("btn_action_2", &InboxMessage::action2Btn);

    if (findOptional<PlacableButton>("btn_link.btn")) {
        // The `data` test also covers a page opened without scene data, which then loses the link
        // button and its label together.
        if (data && inboxMessageHasLink(data->message)) {
            onTap("btn_link.btn", &InboxMessage::actionURLBtn);
            setText("btn_link.txt", data->message.linkText, Fit::Shrink);
            setGlyph("btn_link.btn", "arrow_right", Fit::Shrink);
            for (const char* action : {"btn_action_1", "btn_action_2"})
                setVisibleAndEnabled(action, false);
        } else {
            setChildVisible("btn_link.btn", false);
            setChildVisible("btn_link.txt", false);
        }
    }
    if (!data)
        return;
    showSender(*data);
    addTexts(*data);
}

void InboxMessage::onExit()
{
    PopupScene::onExit();
}

void InboxMessage::showSender(const InboxMessagePopupSceneData& data)
{
    // The message holds the sender's id as text, while the profile lookup and the node's tag both
    // need a number.
    const auto senderId = StringUtil::convert<std::int32_t>(data.message.fromId);
    if (auto* icon = findOptional<DynamicButton>("icn")) {
        const std::optional<UserProfileDataObject> sender = copyModel<UserProfileDataObject>(senderId);
        // Without a profile at hand, or without a photo in it, the icon stays as the layout has it
        // and takes no tap.
        if (sender && StringUtil::isPresent(sender->userPhoto)) {
            icon->setURLAndVersion(sender->userPhoto, sender->userPhotoVersion, false);
            icon->startDownload();
            if (data.message.id > 0) {
                onTap("icn", &InboxMessage::activateShowUserProfile);
                // The tag is the only thing showProfileOfTaggedUser has to tell whose profile to
                // open.
                icon->setTag(senderId);
                icon->cropToFill = true;
                icon->onImageReady = {this, &InboxMessage::profilePictureLoaded};
            }
        }
    }
    setText("txt_from", data.senderName.empty() ? std::string("Tivro Fashion") : data.senderName, Fit::Shrink);
}

void InboxMessage::addTexts(const InboxMessagePopupSceneData& data)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* subject = createAndParseLayout("inbox_message_subject");
    subject->setText("txt_subject", data.message.subject, Fit::GrowHeight);
    list->addRow(subject);
    PlacableLayout* body = createAndParseLayout("inbox_message_body");
    body->setText("txt_body", data.message.content, Fit::GrowHeight);
    list->addRow(body);
    // Comes last, since it adds up the heights of the rows just put in the list.
    fitPageToTexts();
}

/// The page is as tall as its texts, up to the list's height in the layout, beyond which they scroll: a short
/// message left a blank stretch of the list above the link. The list gives up the room it does not need, the header
/// comes down with its top, and the page stays centred.
void InboxMessage::fitPageToTexts()
{
    PlacableScrollView* list = getScrollView();
    Node* container = findOptional("container");
    // The sums below move the list and its siblings within one parent, so they hold only while the
    // list is a direct child of the container.
    if (!list || !container || list->getParent() != container)
        return;
    float rows = 0;
    for (const ScrollCell* cell : list->getCells())
        rows += cell->getContentSize().height;
    // A list 600 high with rows of 80 and 220 has 300 to spare; rows of 600 or more in all leave
    // the page as laid out, and they scroll.
    const float spare = list->getContentSize().height - rows;
    if (spare <= 0)
        return;

    // Boxes that keep their foot and lose their top; the rest above the list comes down by as much.
    const auto shortenFromTop = [spare](Node& node) {
        const engine::Size size = node.getContentSize();
        if (auto* quad = dynamic_cast<Quad*>(&node))
            quad->setSize({size.width, size.height - spare});
        else
            node.setContentSize({size.width, size.height - spare});
        // The foot lies at y minus anchor times height, so losing height alone would lift it by
        // anchor times `spare`. With an anchor of 0.5 and 300 to spare, y goes down by 150 and the
        // foot stays put.
        node.setPositionY(node.getPositionY() - node.getAnchorPoint().y * spare);
    };
    Node* footer = findOptional("container.footer");
    Node* background = findOptional("container.bg_quad");
    // The footer sits below the list and keeps its place. A layout that lacks the footer or the
    // background gives null above, which matches no child.
    for (Node* child : container->getChildren()) {
        if (child == footer)
            continue;
        if (child == list || child == background)
            shortenFromTop(*child);
        else
            child->setPositionY(child->getPositionY() - spare);
    }
    // Set again because it depends on the list's height, which has just changed.
    list->setScrollStartPosition(list->getContentLayer()->getPositionX(), list->getContentSize().height);

    const engine::Size page = container->getContentSize();
    container->setContentSize({page.width, page.height - spare});
    // Makes up for the shift of the centre as the height shrinks. At scale 1 with 300 to spare, an
    // anchor of 0 raises the page by 150, and an anchor of 0.5 leaves it where it is.
    container->setPositionY(container->getPositionY() +
                            container->getScaleY() * spare * (0.5f - container->getAnchorPoint().y));
}

void InboxMessage::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void InboxMessage::actionURLBtn(engine::Node*)
{
    if (const auto* data = sceneDataAs<InboxMessagePopupSceneData>())
        DeepLinkManager::singleton()->pushDeepLink(
            LinkRecord(data->message.deepLink.begin(), data->message.deepLink.end()), true);
}

void InboxMessage::activateShowUserProfile(engine::Node* sender)
{
    showProfileOfTaggedUser(sender);
}

// Reached through onImageReady, which showSender sets only for a message with a positive id; other
// pictures are not made round.
void InboxMessage::profilePictureLoaded(DynamicButton* picture)
{
    if (picture)
        picture->createCircleShader();
}

void InboxMessage::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
