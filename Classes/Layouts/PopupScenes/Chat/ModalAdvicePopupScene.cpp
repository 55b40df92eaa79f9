/*
 * Shows one player's request for advice on looks, with the advice given so far and a box for
 * answering. The looks are pages of a horizontal strip with dots under it, and the advice sits in
 * a vertical list whose emptied cells are refilled by row index. The fetch starts once the
 * entrance has finished; its reply makes the answer box and then fills the list. An answer goes to
 * the server first and is posted to the clan chat when that succeeds, after which the thread
 * closes. Flags track calls in progress, an exit under way and a popup on top.
 */
#include "Layouts/PopupScenes/Chat/ModalAdvicePopupScene.h"

#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/AdviceDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Chat/ChatRowPictures.h"
#include "Layouts/Chat/ChatTextEntry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ModalAdvicePopupSceneData.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/TextEditBox.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ModalAdvicePopupScene);

namespace {

/// The strip's pictures reach this far under the footer's top edge.
constexpr float kStripOverlap = 20;
/// The answer box takes anything.
constexpr int kAnyInput = 1;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For "é",
// stored as C3 A9, the C3 counts and the A9 does not, so the result is 1.
int charactersIn(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

} // namespace

ModalAdvicePopupScene::ModalAdvicePopupScene()
{
    layoutName = "modal_advice";
    isFullScreenPopup = DeviceInfo::isDevicePhone();
    setKeypadEnabled(true);
}

ModalAdvicePopupScene::~ModalAdvicePopupScene()
{
    setKeypadEnabled(false);
    killCallbacks();
}

std::int32_t ModalAdvicePopupScene::adviceId() const
{
    const auto* data = sceneDataAs<ModalAdvicePopupSceneData>();
    return data ? data->adviceId : 0;
}

std::string ModalAdvicePopupScene::askerName() const
{
    const auto* data = sceneDataAs<ModalAdvicePopupSceneData>();
    return data ? data->askerName : std::string();
}

std::string ModalAdvicePopupScene::eventName() const
{
    const auto advice = readModel<AdviceDataObject>(adviceId());
    return advice ? readField(advice->eventId, &EventDataObject::moduleHeaderTitle) : std::string();
}

// Entering

/// The page runs from the header at the top of the window to the answer bar at its bottom, and the advice list takes
/// whatever height the looks leave.
void ModalAdvicePopupScene::fitToWindow()
{
    // Positions here are top edges, with y growing upwards. For a window 1000 high, a header of
    // 100 and an answer bar of 80, the container's top is at 900 and its height is 820; if it was
    // 600 before, its children move up by 220. A second run at the same window size finds grown to
    // be 0, so nothing moves twice.
    const float windowHeight = Placer::winHeight;
    const float headerHeight = getChildSize("header").height;
    const float footerHeight = getChildSize("footer.bg_footer").height;
    setPositionY(0);
    if (Node* header = findOptional("header"))
        header->setPositionY(windowHeight);
    if (Node* footer = findOptional("footer"))
        footer->setPositionY(footerHeight);
    Node* container = findOptional("container");
    if (!container)
        return;
    const float top = windowHeight - headerHeight;
    const float height = top - footerHeight;
    const float width = container->getContentSize().width;
    const float grown = height - container->getContentSize().height;
    container->setContentSize({width, height});
    container->setPositionY(top);
    // A group's children keep their places when it changes size; these hang from its top.
    for (Node* child : container->getChildren())
        child->setPositionY(child->getPositionY() + grown);
    if (auto* paper = findOptional<Quad>("container.bg")) {
        paper->setSize({width, height});
        paper->setPositionY(height);
    }
    // The looks reach down to their dots, once the strip has given up the height that it lends the answer bar, and
    // the advice list takes what they leave.
    auto* strip = findOptional<PlacableScrollView>("avatar_content");
    Node* dots = findOptional("nav");
    if (strip && dots) {
        const float looks = strip->getPositionY() - dots->getPositionY();
        // onEnter later takes the footer's height off again and adds the overlap back. With 500
        // between strip and dots and a footer of 80, this sets 560 and onEnter brings it to 500,
        // so the two sums must change together.
        strip->setContentSize({strip->getContentSize().width, looks + footerHeight - kStripOverlap});
    }
    // The list hangs from its top edge down to the container's bottom at 0, so its height equals
    // its own y.
    if (auto* list = findOptional<PlacableScrollView>("content"))
        list->setContentSize({list->getContentSize().width, list->getPositionY()});
}

void ModalAdvicePopupScene::onEnter()
{
    parseIfEmpty();
    fitToWindow();
    std::vector<std::string> urls;
    if (const auto advice = readModel<AdviceDataObject>(adviceId()))
        urls = advice->urls;
    const std::string event = eventName();

    avatarStrip = findOptional<PlacableScrollView>("avatar_content");
    if (avatarStrip) {
        avatarStrip->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        avatarStrip->pagingEnabled = true;
        avatarStrip->pageChangedDelegate = {this, &ModalAdvicePopupScene::snapEndedCb};
        avatarStrip->loadCellDelegate = {this, &ModalAdvicePopupScene::loadAvatarCell};
        const engine::Size size = avatarStrip->getContentSize();
        avatarStrip->setContentSize(
            {size.width, size.height - getChildSize("footer.bg_footer").height + kStripOverlap});
        // A look gets just an empty cell here; loadAvatarCell fills it later from lookUrls, which
        // is keyed by the cell's index.
        for (const std::string& url : urls) {
            ScrollCell* cell = avatarStrip->addPlaceholder(avatarStrip->getContentSize());
            lookUrls[cell ? cell->index : static_cast<int>(lookUrls.size())] = url;
        }
        avatarStrip->pageWidth = static_cast<int>(avatarStrip->getContentSize().width);
    }

    // The dots stay where the layout puts them, under the looks: the answer bar, the footer, is at the window's
    // bottom here, and dots just above it would lie over the advice list.
    navDots = findOptional("nav");
    pageCount = static_cast<int>(urls.size());
    if (navDots && pageCount > 0) {
        const engine::Size area = navDots->getContentSize();
        for (int page = 0; page < pageCount; ++page) {
            PlacableLayout* dot = createAndParseLayout("modal_advice_nav");
            dot->setTag(page);
            // The dots share 90 per cent of the width. With a width of 300 and three looks the
            // step is 90 and the x positions are 30, 120 and 210. The page number kept as the tag
            // is how updateNavDotsStates finds a dot again.
            dot->setPosition({0.9f * area.width / pageCount * (page + 0.5f) - 0.05f * area.width, area.height / 3.75f});
            navDots->addChild(dot);
        }
        updateNavDotsStates();
    }

    adviceList = getScrollView();
    if (adviceList) {
        adviceList->touchEndedDelegate = {this, &ModalAdvicePopupScene::touchEndedHandler};
        adviceList->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        adviceList->loadCellDelegate = {this, &ModalAdvicePopupScene::loadAdviceCell};
        adviceList->unloadCellDelegate = {this, &ModalAdvicePopupScene::unloadCell};
        adviceList->setScrollStartPosition(0, adviceList->getContentSize().height);
    }

    setText("txt_title", localized("modal_advice_title", event), Fit::Shrink);
    setText("txt_type", "");
    onSwallowedTap("btn_close", &ModalAdvicePopupScene::activateCloseBtn);
    onSwallowedTap("btn_back", &ModalAdvicePopupScene::activateBackBtn);
    onSwallowedTap("btn_info", &ModalAdvicePopupScene::activateInfoBtn);
    PopupScene::onEnter();
}

void ModalAdvicePopupScene::onEnterTransition()
{
    // A transition already set on the stack wins. With none, a thread alone on the stack slides up
    // from the bottom, and one over another popup comes in from the right without its own dimming.
    // While enterTransitionPending is set, as it is below, a further entrance takes the last
    // branch.
    const bool pushedWithout = !sceneStack().getCurrentPopupEnterTransitionFunc() && !enterTransitionPending;
    if (pushedWithout && sceneStack().getPopupCount() == 1) {
        transitionSlideHeaderContainerBotToCenter(transitionFinished());
    } else if (pushedWithout) {
        setChildVisible("dim", false);
        transitionSlideHeaderContainerInFromRight(transitionFinished());
    } else {
        setChildVisible("dim", false);
        sceneStack().runCurrentPopupEnterTransitionFunc(transitionFinished());
    }
    enterTransitionPending = true;
    PopupScene::onEnterTransition();
    pauseActionsWaitForNextFrame();
}

void ModalAdvicePopupScene::actionSequenceFinished(Node* node, Transition transition)
{
    if (transition == Transition::In && avatarStrip)
        avatarStrip->loadCells();
    // infoHeaderRow turns from negative to a row index as the first row is added, so a repeated
    // entrance does not add the rows or ask for the advice again. Listening and the flag come
    // before the call, so that a drop of the call is noticed from the start.
    if (transition == Transition::In && adviceList && infoHeaderRow < 0) {
        addModule(kInfoHeader, infoHeaderRow);
        addModule(kAskerInfo, askerInfoRow);
        hearDroppedAdvice();
        adviceAwaited = true;
        callServer(this, "Advice", {{"operation", "get"}, {"advice_id", std::to_string(adviceId())}},
                   &ModalAdvicePopupScene::getAdviceCB);
    }
    PopupScene::actionSequenceFinished(node, transition);
}

void ModalAdvicePopupScene::addModule(AdviceModuleLayoutType type, int& rowIndex)
{
    if (!adviceList)
        return;
    if (PlacableLayout* module = getAdviceModuleLayout(type)) {
        ScrollCell* cell = adviceList->addRow(module);
        // The caller's index field is set here so that loadAdviceCell can tell later which module
        // belongs in an emptied cell; -1 means that the module has no row.
        rowIndex = cell ? cell->index : -1;
    }
}

// The list

/// The shared subheader is as wide as a detail page's column; here it stands in the middle of a row of the list.
PlacableLayout* ModalAdvicePopupScene::centredInList(PlacableLayout* subheader) const
{
    const engine::Size size = subheader->getContentSize();
    const float width = adviceList ? adviceList->getContentSize().width : size.width;
    // A list of 600 and a subheader of 500 give a row 600 wide with the subheader at x 50. A
    // subheader that already fills the list is returned bare, and so setModuleTitle must cope with
    // both forms.
    if (width <= size.width)
        return subheader;
    // It has a child, so it never looks for a layout file of its own.
    auto* row = engine::create<PlacableLayout>();
    row->setContentSize({width, size.height});
    subheader->setPositionX((width - size.width) / 2);
    row->addChild(subheader);
    return row;
}

void ModalAdvicePopupScene::setModuleTitle(PlacableLayout& module, const std::string& key)
{
    auto* subheader = module.layoutName == "modal_subheader" ? &module : getChildOfType<PlacableLayout>(&module);
    if (subheader)
        subheader->setLocalizedText("txt_title", key, Fit::Shrink);
}

PlacableLayout* ModalAdvicePopupScene::getAdviceModuleLayout(AdviceModuleLayoutType type)
{
    // Builds a new layout at each call, for the first showing as well as for refilling a cell, and
    // reads the models anew each time. A type outside the four cases gives null, which both
    // callers check.
    PlacableLayout* module = nullptr;
    switch (type) {
    case kInfoHeader:
        module = centredInList(createAndParseLayout("modal_subheader"));
        setModuleTitle(*module, "advice_info_header");
        break;
    case kAskerInfo: {
        module = createAndParseLayout("modal_advice_info");
        // The -1 stays when the advice is not cached; showUserProfile ignores a tap on such a
        // picture, as it takes ids above 0 only.
        std::int32_t asker = -1;
        if (const auto advice = readModel<AdviceDataObject>(adviceId()))
            asker = advice->userId;
        if (Node* slot = module->findOptional("profile_img")) {
            auto* picture =
                createLayout<ProfilePicLayout>(asker, slot, ProfilePicLayout::LevelSize::Normal, "profile_pic", 0);
            picture->setButtonHandler({this, &ModalAdvicePopupScene::showUserProfile}, true,
                                      {"userId", std::to_string(asker)});
            slot->addChild(picture);
        }
        module->setText("txt_name", askerName(), Fit::Shrink);
        // The label "txt_event" gets the asker's clanProfileName here, not the name of the event.
        module->setText("txt_event", readField(asker, &UserProfileDataObject::clanProfileName), Fit::Shrink);
        break;
    }
    case kAdviceHeader:
        module = centredInList(createAndParseLayout("modal_subheader"));
        setModuleTitle(*module, "advice_messages_header");
        break;
    case kNoAdvice:
        module = createAndParseLayout("modal_content_empty");
        module->setLocalizedText("txt", "no_advice", Fit::Shrink);
        break;
    }
    return module;
}

void ModalAdvicePopupScene::hearDroppedAdvice()
{
    // Fetching and giving advice both go out as "Advice", so one listener covers the two, and
    // adviceDropped resets the flags of both. A reply stops the listener only if the other call is
    // not out.
    droppedCalls_.listen(this, [this](const std::string& action) {
        if (action == "Advice")
            adviceDropped();
    });
}

// The return from the background gives up on the calls still out, and no reply will come: a thread whose answer is
// on its way would stay busy, refusing to close or to answer again, and one whose advice is on its way would never
// build its box. Each goes on as its failure would.
void ModalAdvicePopupScene::adviceDropped()
{
    droppedCalls_.stop();
    adviceAwaited = false;
    setListTouch(true);
    busy = false;
    // A box that is already there keeps the words typed into it.
    if (!textBox)
        createTextBox();
}

void ModalAdvicePopupScene::getAdviceCB(const GameJSONValue&, bool success, bool)
{
    adviceAwaited = false;
    // busy means that an answer is still out, and its loss must still be heard.
    if (!busy)
        droppedCalls_.stop();
    // The box comes before the check for success, so a failed fetch still lets the player answer.
    // It also comes before the rows because createTextBox fills quotePrefix, which addAdvice
    // prints.
    if (!textBox)
        createTextBox();
    if (!success || !adviceList)
        return;
    addModule(kAdviceHeader, adviceHeaderRow);
    // The reply's JSON is ignored and the advices are taken from the cached model. They are copied
    // out first, so the model is let go before addAdvice reads other models.
    std::vector<AdviceMessage> given;
    if (const auto advice = readModel<AdviceDataObject>(adviceId())) {
        for (const auto& item : advice->advices)
            given.push_back({item.userId, item.advice, item.time});
    }
    if (!given.empty()) {
        if (noAdviceRow >= 0) {
            adviceList->removeCell(noAdviceRow);
            noAdviceRow = -1;
        }
        for (const AdviceMessage& message : given)
            addAdvice(message, nullptr);
    } else if (noAdviceRow < 0) {
        addModule(kNoAdvice, noAdviceRow);
    }
}

void ModalAdvicePopupScene::addAdvice(const AdviceMessage& message, ScrollCell* cell)
{
    PlacableLayout* row = createAndParseLayout("modal_advice_item");
    const std::string giver = readField(message.userId, &UserProfileDataObject::userName);
    // The quote at the head of an advice ends with the event's mention, and the words after it are
    // what the row shows. For the event Gala, "@Ann @Gala Try red" becomes "Try red"; a text
    // without the mention is shown whole.
    const std::string mention = "@" + eventName() + " ";
    const std::size_t found = message.advice.find(mention);
    const std::string shown =
        found == std::string::npos ? message.advice : message.advice.substr(found + mention.size());

    row->setText("txt_advice", quotePrefix, Fit::Shrink);
    if (Node* slot = row->findOptional("profile_img")) {
        auto* picture =
            createLayout<ProfilePicLayout>(message.userId, slot, ProfilePicLayout::LevelSize::None, "profile_pic", 0);
        picture->setButtonHandler({this, &ModalAdvicePopupScene::showUserProfile}, true,
                                  {"userId", std::to_string(message.userId)});
        slot->addChild(picture);
    }
    row->setText("txt_name", giver, Fit::Shrink);
    if (row->findOptional<PlacableLabel>("txt_msg")) {
        if (row->hasPlacedElement("div_bg"))
            row->setChildVisible("div_bg", false);
        row->setText("txt_msg", shown, Fit::GrowHeight);
    }
    // With a cell the row refills it and the remembered message stays as it is. Without one the
    // row is appended and its message stored under the new index, which loadAdviceCell needs to
    // build it again.
    if (cell) {
        cell->loadCellData(row);
        return;
    }
    if (ScrollCell* added = adviceList->addRow(row))
        advices[added->index] = message;
}

void ModalAdvicePopupScene::loadAdviceCell(ScrollCell* cell)
{
    if (!cell || !cell->getChildren().empty())
        return;
    const int index = cell->index;
    // The four module rows are tried before the advices. A module without a row holds -1, which
    // matches no cell of the list.
    for (auto [type, row] : {std::pair{kInfoHeader, infoHeaderRow}, std::pair{kAskerInfo, askerInfoRow},
                             std::pair{kAdviceHeader, adviceHeaderRow}, std::pair{kNoAdvice, noAdviceRow}}) {
        if (row == index) {
            if (PlacableLayout* module = getAdviceModuleLayout(type))
                cell->loadCellData(module);
            return;
        }
    }
    if (const auto found = advices.find(index); found != advices.end())
        addAdvice(found->second, cell);
}

void ModalAdvicePopupScene::unloadCell(ScrollCell* cell)
{
    // Emptying the cell makes the check for children in loadAdviceCell pass the next time; the row
    // index and the stored message remain, so the same row can be built again.
    if (cell && !cell->getChildren().empty())
        cell->removeAllChildren();
}

void ModalAdvicePopupScene::loadAvatarCell(ScrollCell* cell)
{
    if (!cell || !cell->getChildren().empty())
        return;
    if (const auto found = lookUrls.find(cell->index); found != lookUrls.end())
        createAvatarCell(found->second, cell);
}

void ModalAdvicePopupScene::createAvatarCell(std::string url, ScrollCell* cell)
{
    if (!avatarStrip)
        return;
    PlacableLayout* page = createAndParseLayout("modal_advice_avatar_placeholder");
    const engine::Size size = avatarStrip->getContentSize();
    page->setContentSize(size);
    if (auto* picture = page->findOptional<DynamicButton>("avatar_placeholder")) {
        if (Node* parent = picture->getParent())
            picture->setOldSize(parent->getContentSize(), true);
        picture->setContentSize(size);
        // The looks' share pictures have no margin round the figure to take off, as the chat's cards of them know.
        chat_rows::startPictureDownload(picture, url, {.avatarPicture = true, .fill = true, .noMargin = true}, {});
        if (cell)
            picture->fadeInOnLoad = false;
    }
    if (cell)
        cell->loadCellData(page);
    else
        avatarStrip->addRow(page);
}

void ModalAdvicePopupScene::snapEndedCb()
{
    updateNavDotsStates();
}

void ModalAdvicePopupScene::updateNavDotsStates()
{
    if (!navDots)
        return;
    const int current = avatarStrip ? avatarStrip->currentPage : 0;
    for (int page = 0; page < pageCount; ++page) {
        auto* dot = dynamic_cast<PlacableLayout*>(navDots->getChildByTag(page));
        if (!dot)
            continue;
        dot->setChildVisible("nav_on", page == current);
        dot->setChildVisible("nav_off", page != current);
    }
}

// The answer box

void ModalAdvicePopupScene::createTextBox()
{
    // Departure: a thread closed by another hand (every popup at once, for a link or a server's instruction) may
    // still slide out when its advice comes. It builds no box then: the entry, which stands over every view, stood
    // unfaded over the screen that the player was taken to until the thread had gone.
    if (covered || !sceneStack().isOnStack(this))
        return;
    const int limit = chat_entry::characterLimit();
    std::int32_t asker = 0;
    {
        const auto advice = readModel<AdviceDataObject>(adviceId());
        if (!advice)
            return;
        asker = advice->userId;
    }
    // Built once and kept, since the rows print it and the send check compares with it. With the
    // asker Ann and the event Gala it is "@Ann @Gala ", with a space at the end.
    if (quotePrefix.empty())
        quotePrefix = "@" + askerName() + " @" + eventName() + " ";
    // Nobody answers a thread of their own: the label shows a note in place of the box, and as
    // textBox stays null, onSendBtnPressed does nothing.
    if (asker == HudTopLayout::getCachedUserID()) {
        setChildVisible("txt_char_count", false);
        setLocalizedText("txt_type", "self_post_advice", Fit::Shrink);
        return;
    }
    textBox = chat_entry::createOver(findOptional<PlacableLabel>("txt_type"),
                                     {.placeholder = localized("type_a_message"),
                                      .inputRestriction = kAnyInput,
                                      .onReturn = {this, &ModalAdvicePopupScene::returnCallback},
                                      .onNewline = {this, &ModalAdvicePopupScene::newlineHandler},
                                      .onLengthChanged = {this, &ModalAdvicePopupScene::shouldTextChanged}});
    if (!textBox)
        return;
    textBox->setText(preservedText.empty() ? quotePrefix : preservedText);
    // The locked length is passed in characters: for "@Zoé @Gala " that is 11, while the string
    // has 12 bytes.
    textBox->setUneditableTextLength(charactersIn(quotePrefix));
    showRemaining(0);
    setText("txt_char_count", std::to_string(limit) + " " + localized("char_remaining"));
}

void ModalAdvicePopupScene::shouldTextChanged(int newLength)
{
    showRemaining(newLength);
}

void ModalAdvicePopupScene::showRemaining(int length)
{
    // The count stops at 0: with a limit of 200, a length of 210 gives 0, not -10.
    const int remaining = std::max(0, chat_entry::characterLimit() - length);
    if (findOptional<PlacableLabel>("txt_char_count"))
        setText("txt_char_count", std::to_string(remaining) + " " + localized("char_remaining"));
}

void ModalAdvicePopupScene::newlineHandler()
{
    // Enter leaves its line feed in the box; it is no part of the advice.
    chat_entry::finishLine(textBox);
    onSendBtnPressed(nullptr);
}

void ModalAdvicePopupScene::setListTouch(bool enabled)
{
    if (!adviceList)
        return;
    if (enabled)
        adviceList->enableTouchofChildren(false);
    else
        adviceList->disableTouchofChildren(false);
}

void ModalAdvicePopupScene::onSendBtnPressed(Node*)
{
    // The close and back buttons' ways out are animated, and the keyboard's Enter in the meantime would give an advice
    // that no answer in the chat follows.
    if (busy || !textBox || leaving)
        return;
    // From here until the reply or a drop of the call, busy refuses a second send, the close
    // button and the info button, and the list takes no taps.
    busy = true;
    setListTouch(false);
    const std::string text = textBox->getText();
    // Nothing of the player's own is in the box: it is empty, shows the placeholder or holds just
    // the prefix. No call is made, so no reply would undo the two steps above, and they are undone
    // here.
    if (text.empty() || text == localized("type_a_message") || text == quotePrefix) {
        setListTouch(true);
        busy = false;
        return;
    }
    hearDroppedAdvice();
    // The words stay in the box while the call is out: giveAdviceCB posts them from there, and
    // after a failure the player can send them again.
    callServer(this, "Advice", {{"operation", "give"}, {"advice_id", std::to_string(adviceId())}, {"advice", text}},
               &ModalAdvicePopupScene::giveAdviceCB);
    setText("txt_char_count", std::to_string(chat_entry::characterLimit()) + " " + localized("char_remaining"));
}

void ModalAdvicePopupScene::giveAdviceCB(const GameJSONValue& data, bool success, bool)
{
    if (!adviceAwaited)
        droppedCalls_.stop();
    setListTouch(true);
    // However the answer went, the modal takes taps again: a success that finds no box to post from would
    // otherwise leave it refusing to close for good.
    busy = false;
    if (!success || !textBox)
        return;
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user)
        return;
    const std::string text = textBox->getText().empty() ? textBox->getPlaceHolder() : textBox->getText();
    ChatMessage answer;
    answer.senderUserId = HudTopLayout::getCachedUserID();
    answer.senderUsername = user->userName;
    answer.closetLevel = answer.senderClosetLevel = user->closetLevel;
    answer.adviceID = static_cast<std::int32_t>(data["adviceId"].GetInt64());
    answer.msgType = ChatMessage::Type::AdviceAnswer;
    answer.message = text;
    // This length is in bytes, unlike the locked length given to the box.
    answer.appendedLength = static_cast<int>(quotePrefix.size());
    ChatClient::getInstance()->sendMessage(answer.toJSONString());
    textBox->setText("");
    // Not among the thread's own steps: a thread that its back button took away while its advice was on the way has
    // gone already. Closed again, it would take the popup under it away.
    if (!leaving)
        activateCloseBtn(nullptr);
}

// Elsewhere

void ModalAdvicePopupScene::showUserProfile(Node* sender)
{
    // A tap that arrives when another popup is on top is ignored, so that two quick taps do not
    // push two profiles.
    if (sceneStack().currentPopup.get() != this)
        return;
    auto* picture = dynamic_cast<DynamicButton*>(sender);
    if (!picture)
        return;
    // atol gives 0 for missing or non-numeric text, so the test below rejects that together with
    // the -1 of an unknown asker.
    const auto userId = static_cast<std::int32_t>(std::atol(picture->getMetadata("userId").c_str()));
    if (userId <= 0)
        return;
    auto data = engine::make<ModalProfileSceneData>();
    {
        const auto profile = readModel<UserProfileDataObject>(userId);
        if (!profile)
            return;
        data->userId = profile->userId;
    }
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data,
                           {.removePrevious = true, .hidePrevious = false});
}

void ModalAdvicePopupScene::activateInfoBtn(Node*)
{
    if (busy)
        return;
    // The values needed are copied out in the scope below, so both models are let go before the
    // popup is pushed. If either is not cached, nothing opens.
    std::int32_t eventId = 0;
    bool hidden = false;
    {
        const auto advice = readModel<AdviceDataObject>(adviceId());
        if (!advice)
            return;
        const auto event = readModel<EventDataObject>(advice->eventId);
        if (!event)
            return;
        eventId = advice->eventId;
        hidden = event->restrictionHidden;
    }
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = eventId;
    data->isViewOnly = true;
    data->closeHandler = createSharedPtr({this, &ModalAdvicePopupScene::eventDetailsClosed});
    if (hidden) {
        data->hasHiddenRequirements = true;
        data->requirementHandler = createSharedPtr({this, &ModalAdvicePopupScene::loadHiddenRequirementsUrl});
    }
    sceneStack().setCurrentPopupEnterTransitionFunc({});
    sceneStack().pushPopup("EventDetailsPopup", "event_details", data);
}

void ModalAdvicePopupScene::loadHiddenRequirementsUrl(Node*)
{
    std::string url;
    if (const auto advice = readModel<AdviceDataObject>(adviceId()))
        url = readField(advice->eventId, &EventDataObject::restrictionUrl);
    if (!url.empty())
        loadUrlInWebView(url, localized("event_requirements"), false);
}

void ModalAdvicePopupScene::activateCloseBtn(Node*)
{
    if (busy)
        return;
    // Set before the pop, because the thread still takes input while it slides out. Turning
    // touches off keeps a second tap from popping the popup underneath.
    leaving = true;
    setTouchEnabled(false);
    setChildEnabled("btn_info", false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popPopup(true);
}

void ModalAdvicePopupScene::activateBackBtn(Node*)
{
    // busy is not checked, so the player can go back while an answer is on its way. Disabling the
    // back button keeps a second tap from popping the next popup.
    leaving = true;
    setChildEnabled("btn_info", false);
    setChildEnabled("btn_back", false);
    sceneStack().setPreviousPopupEnterTransitionFunc({});
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerOutToRight);
    sceneStack().popPopup(false);
}

void ModalAdvicePopupScene::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateCloseBtn(nullptr); });
}

// Focus

void ModalAdvicePopupScene::popupLostFocus()
{
    // covered makes createTextBox refuse when the advice arrives under another popup. The box is
    // taken down because it would stand over that popup; its text is kept for the return.
    covered = true;
    if (textBox) {
        preservedText = textBox->getText();
        textBox->removeFromParent();
        textBox = nullptr;
    }
}

void ModalAdvicePopupScene::popupRegainedFocus()
{
    // The order matters: createTextBox refuses while covered is set, and it reads preservedText,
    // which is cleared only afterwards so that old words do not come back at a later return.
    covered = false;
    createTextBox();
    preservedText.clear();
}

void ModalAdvicePopupScene::onApplicationWillEnterForeground()
{
    setListTouch(true);
}

void ModalAdvicePopupScene::onExit()
{
    // Leaving cancels the thread's calls.
    droppedCalls_.stop();
    adviceAwaited = false;
    // The entry stands over every view, so it is taken down here before the base class leaves.
    if (textBox) {
        textBox->removeFromParent();
        textBox = nullptr;
    }
    PopupScene::onExit();
}

} // namespace velloquin
