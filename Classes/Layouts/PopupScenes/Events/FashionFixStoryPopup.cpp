/*
 * Shows the story of a fix event and leads on to its dressing scene, its promotion or the voting
 * article. Entering starts a download for each feature picture, and the list waits until each one
 * has arrived or failed, because a row's height depends on the picture's size. A picture's tag is
 * the index of the article element that started it, and this number joins the picture to its row
 * and to its link. Buttons with a handler of their own are looked up in one shared table when
 * tapped, while the others call their methods directly.
 */
#include "Layouts/PopupScenes/Events/FashionFixStoryPopup.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventDataHelper.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Network/ActionManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(FashionFixStoryPopup);

namespace {

constexpr const char* kFeatureLayout = "story_img_feature";
constexpr const char* kStyleButton = "btn_action_1";
constexpr const char* kSecondButton = "btn_action_2";
constexpr const char* kWideButton = "btn_action_3";
constexpr int kAnyVersion = -1;
/// A time-left text this long goes in the wide tag.
constexpr std::size_t kLongTimeText = 9;

// A missing key reads as an empty string, so callers can compare the result at once without asking
// first whether the key is there.
std::string entryValue(const TextMap& entry, const std::string& key)
{
    const auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second;
}

// Both startFeatureImages and addAbout count elements by this test. If the two counted
// differently, their indices would drift apart and pictures would land in the rows of other
// elements.
bool dictatesSize(const StoryElementDataObject& element)
{
    return element.layout == kFeatureLayout && element.shouldImageDictateSize;
}

} // namespace

/// Lays the picture that arrived out as a feature row of the list's width: scaled down when wider, centred when
/// narrower, where the layout's own picture would stand. It takes taps only when it links somewhere.
ScalableImageLayout* placeFeaturePicture(ScalableImageLayout& layout, float listWidth, bool linked)
{
    // The picture must be there: it is used below without a test, so a caller whose picture may
    // have failed checks getImage() first, as addFeatureImage does.
    PlacableButton* image = layout.getImage();
    // A layout without children has not been parsed yet. One that has children is not parsed
    // again, which would build its parts twice.
    if (layout.getChildrenCount() == 0) {
        layout.layoutName = kFeatureLayout;
        layout.parseLayout();
    }
    // The layout's own parts give way to the picture. They are only hidden, not removed, so the
    // position of "content" can still be read below.
    for (const char* part : {"content", "btn", "alert_video"}) {
        if (layout.hasPlacedElement(part))
            layout.setVisibleAndEnabled(part, false);
    }
    const engine::Size pictureSize = image->getContentSize();
    // In a list 300 wide, a picture of 600 by 400 gets a scale of 0.5 and a row of 300 by 200. One
    // of 200 by 100 keeps its size, is moved right by 50 and gets a row of 300 by 100. At equal
    // width neither branch runs and the picture fills the row as it is.
    float offset = 0;
    engine::Size size = {listWidth, pictureSize.height};
    if (listWidth < pictureSize.width && pictureSize.width > 0) {
        const float scale = listWidth / pictureSize.width;
        image->setScale(scale);
        size.height = pictureSize.height * scale;
    } else if (listWidth > pictureSize.width) {
        offset = (listWidth - pictureSize.width) / 2;
    }
    layout.setContentSize(size);
    // Only the horizontal place and the anchor come from "content"; the height is the top edge of
    // the new row, since the part was placed for the layout's own size. Without that part the
    // picture hangs by its top left corner from the row's top left corner.
    const engine::Node* anchor = layout.findOptional("content");
    const engine::Vec2 at = anchor ? anchor->getPosition() : engine::Vec2{0, size.height};
    image->setAnchorPoint(anchor ? anchor->getAnchorPoint() : engine::Vec2{0, 1});
    image->setPosition({at.x + offset, size.height});
    // A picture that already has a parent stays where it is, so that it is not added a second
    // time.
    if (!image->getParent())
        layout.addChild(image);
    image->setEnabled(linked);
    // startFeatureImages turned touches off for the whole layout while it was loading. Here they
    // come back, and whether the picture itself reacts depends on its own enabled state, set just
    // above.
    layout.setTouchEnabled(true);
    return &layout;
}

FashionFixStoryPopup::FashionFixStoryPopup() = default;

// The completion of the garment download in activateStyleScene holds a bare pointer to this popup,
// so the batch has to be cancelled before the members go.
FashionFixStoryPopup::~FashionFixStoryPopup()
{
    EventDataHelper::hlpr.cancelDownloads(this);
    imageMap.clear();
    featureImages.clear();
}

void FashionFixStoryPopup::onEnter()
{
    // The card's own entry fetches what an ordinary entry needs; a fix needs none of it, so it is passed over.
    PopupScene::onEnter(); // NOLINT(bugprone-parent-virtual-call)
    // The layout's children must exist before the titles, buttons and tags below can be set.
    parseIfEmpty();
    // The tag text, the article's elements, the dressing scene and the promotion all take their
    // event from this id, so it is set before any of them is prepared.
    if (data())
        eventId_ = data()->eventId;
    const auto event = this->event();
    if (event)
        addTitles();

    // The button table keeps only weak references, so this member is what keeps the close handler
    // alive. Were it a local variable, the tap would find an expired handler and the popup would
    // not close.
    closeHandler = createSharedPtr(TapHandler(this, &FashionFixStoryPopup::onActivateClose));
    if (PlacableButton* close = findButton("btn_close")) {
        buttonHandlers[close] = closeHandler;
        // Earlier handlers are taken off first, so that a tap goes through defaultActionHandler
        // alone and does not close twice.
        removeTapHandlers("btn_close");
        onSwallowedTap("btn_close", &FashionFixStoryPopup::defaultActionHandler);
    }
    setupScrollView();
    // On a screen larger than the design in both directions the list takes what header and footer
    // leave over. With a window 1000 high, a header of 100, a footer of 80 and a vertical factor
    // of 1.5, that is 1000 - 100 - 120 = 780. The width stays, and addAbout fits its rows to it.
    if (std::min(Placer::scaleFacX, Placer::scaleFacY) > 1) {
        if (PlacableScrollView* view = list()) {
            const float height =
                Placer::winHeight - getChildSize("header").height - getChildSize("footer").height * Placer::scaleFacY;
            view->setContentSize({view->getContentSize().width, height});
        }
    }
    if (hasPlacedElement("tag.txt"))
        setText("tag.txt", StoryModuleLayout::getPrizeCashValueTimeLeftInfoText(eventId_), Fit::Shrink);

    if (event) {
        startFeatureImages(*event);
        // Without feature pictures no callback would ever come to build the list, so it is built
        // at once. Otherwise the last call of downloadImageDone does it.
        if (imagesPending == 0)
            buildList();
    }
    disableFooterBg();
    if (event)
        setUpButtons(*event);

    setChildVisible("txt_warning", false);
    // The card's alert panel belongs to an ordinary entry.
    setChildVisible("alert_container", false);
    // This button closes the popup too, through the same shared handler as "btn_close".
    if (PlacableButton* hit = findButton("btn_hit")) {
        buttonHandlers[hit] = closeHandler;
        removeTapHandlers("btn_hit");
        onSwallowedTap("btn_hit", &FashionFixStoryPopup::defaultActionHandler);
        // The floor of 1 keeps a button without height from causing a division by zero. A button
        // 50 high in a window of 1000 gets a vertical scale of 20.
        const float height = std::max(hit->getContentSize().height, 1.0f);
        hit->setScaleY(Placer::winHeight / height);
        hit->setVisible(false);
    }
    offsetContainer();
}

void FashionFixStoryPopup::onExit()
{
    // The callbacks point at this popup. A picture that came in after the exit would otherwise
    // still count down and build the list of a popup that has been left.
    for (const engine::Ref<ScalableImageLayout>& image : featureImages)
        image->cancelImageReadyCallback();
    EventDetailsPopup::onExit();
}

void FashionFixStoryPopup::startFeatureImages(const EventDataObject& event)
{
    // Counts feature elements, not pictures: all pictures of one element share its index. If the
    // first element holds one picture and a website and the second holds two pictures, the tags
    // are 0, 1 and 1, and only index 0 has a link.
    int imageIndex = 0;
    for (const StoryElementDataObject& element : event.articleData) {
        if (!dictatesSize(element))
            continue;
        // addAbout asks for this flag before it lays out feature rows, so it is raised for the
        // element even if none of its entries is a picture.
        setHasScalebleImg(true);
        for (const TextMap& entry : element.elements) {
            const std::string type = entryValue(entry, "type");
            const std::string url = entryValue(entry, "url");
            if (type == "website") {
                // The link belongs to the whole element. Whether it comes before or after the
                // pictures does not matter, as it is looked up only when the rows are made; a
                // second website in the same element replaces the first.
                imageMap[imageIndex] = {url, "Link"};
            } else if (type == "picture" && !url.empty()) {
                // A picture that fails counts as arrived, so that the story is built without it.
                ScalableImageLayout* image =
                    ScalableImageLayout::create(url, kAnyVersion, {this, &FashionFixStoryPopup::downloadImageDone},
                                                {this, &FashionFixStoryPopup::downloadImageDone});
                ++imagesPending;
                // The picture takes no touches until placeFeaturePicture has made a row of it.
                image->setTouchEnabled(false);
                image->setTag(imageIndex);
                // The reference keeps the picture alive while it loads, when it does not yet
                // belong to any row.
                featureImages.emplace_back(image);
            }
        }
        // Raised once for each feature element, also when it started no picture, to stay in step
        // with the count in addAbout.
        ++imageIndex;
    }
}

// Serves as the callback for success and for failure alike. With two pictures the count goes from
// 2 to 1 and then to 0, and only the last call builds the list.
void FashionFixStoryPopup::downloadImageDone()
{
    // Keeps the count from falling below zero, where the test for zero below would no longer be
    // met.
    if (imagesPending > 0)
        --imagesPending;
    if (imagesPending == 0)
        buildList();
}

void FashionFixStoryPopup::buildList()
{
    PlacableScrollView* view = list();
    const EventDetailsPopupData* card = data();
    // The flag is raised only when there is a list view, because the first test ends the condition
    // early. From then on further calls do nothing, so the rows cannot be added twice.
    if (!view || std::exchange(listBuilt, true))
        return;
    view->clearData(0, true);
    setEventTypeHeader();
    addTime();
    addAbout();
    // Cards for a submission or for viewing only end after the article. A popup without card data
    // is treated as an ordinary one and gets the judging text and the rewards.
    if (!card || (!card->isSubmission && !card->isViewOnly)) {
        addEventJudgingText();
        addRewards();
    }
}

void FashionFixStoryPopup::addTime()
{
    const auto event = this->event();
    if (!event)
        return;
    if (event->status == "completed") {
        setLocalizedText("tag.tag_2.txt", "event_has_ended", Fit::Shrink);
        return;
    }
    // The length of the text decides the tag: eight characters still go into the narrow "tag_1",
    // nine into the wide "tag_2". An event without an entry end gives an empty text, and then the
    // whole tag is hidden.
    const std::string text = getTimeLeftInfoText(&*event).first;
    if (text.size() >= kLongTimeText) {
        setText("tag.tag_2.txt", text, Fit::Shrink);
    } else if (!text.empty()) {
        setText("tag.tag_1.txt", text, Fit::Shrink);
        setChildVisible("tag.tag_2", false);
    } else {
        setChildVisible("tag", false);
    }
}

std::pair<std::string, std::int64_t> FashionFixStoryPopup::getTimeLeftInfoText(const EventDataObject* event)
{
    if (!event)
        return {};
    // Voting counts down to its own end, any other status to the end of entries. The time is
    // measured against the last server time rather than the device's clock.
    const std::int64_t end = event->status == "vote" ? event->votingEndDate : event->entryEndDate;
    const std::int64_t left = end - ActionManager::singleton()->getLastServerTime();
    // Without an entry end there is no text, and the caller gets the bare difference instead. This
    // test looks at the entry end in voting too.
    if (event->entryEndDate == 0)
        return {std::string(), left};
    // An end that has passed counts as zero: with the end at 1000, a server time of 400 gives 600
    // seconds and one of 1200 gives 0. The second value is 0 whenever a countdown is formatted.
    return {StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(std::max<std::int64_t>(left, 0))), 0};
}

void FashionFixStoryPopup::addAbout()
{
    const auto event = this->event();
    PlacableScrollView* view = list();
    if (!event || !view)
        return;
    PlacableLayout* about = createAndParseLayout("event_details_title_1");
    about->setText("txt_title", event->collection + " " + std::to_string(event->year) + " Challenge", Fit::Shrink);
    about->setText("txt_cost",
                   localized("cost") + " " + hud().getFontSymbol("ticket") + " " + std::to_string(event->ticketCost),
                   Fit::Shrink);
    // The cost line shows from one ticket up, so an event that costs nothing does not mention a
    // price.
    about->setChildVisible("txt_cost", event->ticketCost >= 1);
    addRow(about);

    const float width = view->getContentSize().width;
    // Shrinks a row that is wider than the list and leaves narrower ones alone: a row of 400 in a
    // list of 300 is scaled by 0.75. Either way the row gets its top left corner as anchor.
    const auto fitted = [width](PlacableLayout* row) {
        const float rowWidth = row->getContentSize().width;
        if (rowWidth > width && rowWidth > 0)
            row->setScale(width / rowWidth);
        row->setAnchorPoint({0, 1});
        return row;
    };
    // Has to run through the same numbers as the index in startFeatureImages, because the pictures
    // are found by it.
    int imageIndex = 0;
    // The element is a copy on purpose: the event's id is written into it for the module row, and
    // the event's own article data stays unchanged.
    for (StoryElementDataObject element : event->articleData) {
        element.storyId = static_cast<std::int32_t>(eventId_);
        if (element.layout == "story") {
            PlacableLayout* text = createAndParseLayout("event_details_text");
            text->setText("txt", element.text, Fit::GrowHeight);
            addRow(fitted(text));
            addRow(createLayout<StorySpaceLayout>("story_spacer"));
        } else if (element.layout == kFeatureLayout && getHasScalebleImg() && dictatesSize(element)) {
            // Each element shows the pictures that it started, and none of another's.
            for (const engine::Ref<ScalableImageLayout>& image : featureImages) {
                if (image->getTag() == imageIndex)
                    addFeatureImage(*image);
            }
            // Feature pictures are followed by no spacer, unlike the text and module rows, so
            // pictures of neighbouring elements can join up.
            ++imageIndex;
        } else {
            // Takes every other layout, including a feature element whose picture does not dictate
            // the size; the module then handles that picture itself.
            addRow(fitted(createLayout<StoryModuleLayout>(element, element.layout,
                                                          StoryModuleLayout::ArticleMode::WithoutShopPage, true)));
            addRow(createLayout<StorySpaceLayout>("story_spacer"));
        }
    }
}

void FashionFixStoryPopup::addFeatureImage(ScalableImageLayout& image)
{
    PlacableScrollView* view = list();
    PlacableButton* picture = image.getImage();
    if (!view || !picture)
        return; // a picture that failed leaves a gap
    const auto link = imageMap.find(image.getTag());
    // An element may name a website with an empty address. Its picture is then shown without a
    // link and takes no taps.
    const bool linked = link != imageMap.end() && !link->second.first.empty();
    addRow(placeFeaturePicture(image, view->getContentSize().width, linked));
    if (linked) {
        // A tap reports the button and not the layout around it, so the button needs the tag too:
        // onImageClicked finds the link by it.
        picture->setTag(image.getTag());
        picture->setActivateHandler({this, &FashionFixStoryPopup::onImageClicked});
    }
}

// The story never shows the footer's warning, which "div2" parts from the buttons on the details card; without it the
// footer's rule at its top and "div2" above the buttons drew two hairlines with nothing between them. The footer's
// white against the page still marks its edge.
void FashionFixStoryPopup::showDivider(bool shown)
{
    setChildVisible("div2", shown);
    setChildVisible("footer.rule", !shown);
}

// The cases are tested in order and the first match decides. Voting and completed events come
// first whatever the card says, then cards for viewing only, then submissions, and what remains is
// an event that can be styled.
void FashionFixStoryPopup::setUpButtons(const EventDataObject& event)
{
    const EventDetailsPopupData* card = data();
    if (event.status == "vote" || event.status == "completed") {
        const bool voting = event.status == "vote";
        // In voting the wide button explains how voting works. A completed event shows none of the
        // three buttons.
        setVisibleAndEnabled(kWideButton, voting);
        if (voting) {
            setLocalizedText(kWideButton, "how_voting_works", Fit::Shrink, TextFlags::UpperCase);
            removeTapHandlers(kWideButton);
            onSwallowedTap(kWideButton, &FashionFixStoryPopup::activateAboutButton);
        }
        setVisibleAndEnabled(kStyleButton, false);
        setVisibleAndEnabled(kSecondButton, false);
        return;
    }
    if (card && card->isViewOnly) {
        setVisibleAndEnabled(kStyleButton, false);
        setVisibleAndEnabled(kSecondButton, false);
        bindStoryButton(kWideButton, card->secondaryHandler, true);
        return;
    }
    if (card && card->isSubmission) {
        setVisibleAndEnabled(kStyleButton, false);
        setVisibleAndEnabled(kWideButton, false);
        bindStoryButton(kSecondButton, card->secondaryHandler, true);
        // The divider follows the button bound just above: with no label or no live handler there
        // is no button, and so nothing to part off.
        showDivider(StringUtil::isPresent(card->secondaryButtonLabel) && !card->secondaryHandler.expired());
        return;
    }

    // The footer's background of an entered fix brings "div2" over the buttons, as the promotion's button does.
    const bool entered = event.isEntered != 0;
    if (entered)
        enableFooterBg();
    // An event that is still "available" offers its promotion only after the player has entered;
    // in any other status that gets this far, having a promotion is enough. With it the footer
    // shows two buttons, without it the wide one alone.
    const bool promotes = event.hasPromo && (entered || event.status != "available");
    setVisibleAndEnabled(kWideButton, !promotes);
    setVisibleAndEnabled(kStyleButton, promotes);
    setVisibleAndEnabled(kSecondButton, promotes);
    showDivider(entered || promotes);
    if (promotes) {
        setLocalizedText(kSecondButton, "promotion", Fit::Shrink, TextFlags::UpperCase);
        removeTapHandlers(kSecondButton);
        onSwallowedTap(kSecondButton, &FashionFixStoryPopup::activatePromoScene);
    }
    // Both buttons get the same action and label, as either may be the visible one, depending on
    // the choice above.
    for (const char* path : {kStyleButton, kWideButton}) {
        removeTapHandlers(path);
        onSwallowedTap(path, &FashionFixStoryPopup::activateStyleScene);
        setLocalizedText(path, "localization_fix_style", Fit::Shrink, TextFlags::UpperCase);
        // activateStyleScene disables the tapped button while the garments load, and the wheel
        // belongs to that disabled state.
        if (PlacableButton* button = findButton(path))
            button->setDisabledSpinningWheel();
    }
}

// Puts the card's own action on a button. The handler is held weakly, so its owner decides how
// long it lives: if it is gone now, the button stays hidden, and if it goes later,
// defaultActionHandler ignores the tap.
void FashionFixStoryPopup::bindStoryButton(const char* path, const WeakHandler& handler, bool wanted)
{
    const EventDetailsPopupData* card = data();
    const std::string label = card ? card->secondaryButtonLabel : std::string();
    setChildSwallowsTouches(path, true);
    if (!label.empty())
        setText(path, label, Fit::Shrink, TextFlags::UpperCase);
    if (PlacableButton* button = findButton(path)) {
        buttonHandlers[button] = handler;
        removeTapHandlers(path);
        onSwallowedTap(path, &FashionFixStoryPopup::defaultActionHandler);
    }
    setVisibleAndEnabled(path, wanted && !label.empty() && !handler.expired());
}

void FashionFixStoryPopup::defaultActionHandler(Node* sender)
{
    const auto found = buttonHandlers.find(sender);
    if (found == buttonHandlers.end())
        return;
    // The lock holds the handler for the length of the call, even if the call itself makes its
    // owner let go of it.
    const auto handler = found->second.lock();
    if (!handler)
        return;
    // Touches are shut off only once a live handler is found, so a tap that leads nowhere leaves
    // the popup usable. It happens before the call, since the handler may close the popup and a
    // second tap should not start it again.
    if (PlacableScrollView* view = list())
        view->disableTouchofChildren(false);
    PlacableContainer::disableTouchofChildren(this, false);
    (*handler)(sender);
}

void FashionFixStoryPopup::onImageClicked(Node* sender)
{
    // A missing sender counts as a picture without a link, so nothing is opened.
    const auto link = sender ? imageMap.find(sender->getTag()) : imageMap.end();
    if (link != imageMap.end() && !link->second.first.empty())
        loadUrlInWebView(link->second.first, "Link", false);
}

void FashionFixStoryPopup::activateStyleScene(Node* sender)
{
    // The download takes time, and a second tap in the meantime would start it again.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // The event page is marked before the switch, so that it is still there when the player comes
    // back from the dressing scene.
    if (PushedSceneBase* scene = sceneStack().currentScene.get(); scene && scene->getObjectType() == "EventLevelOne")
        scene->preserveWhenCovered = true;
    const auto eventId = static_cast<std::int32_t>(eventId_);
    // The story owns the batch, which its end cancels: `this` outlives every call of the completion.
    EventDataHelper::hlpr.downloadFashionFixInitialGarments(
        eventId,
        [this, eventId](const std::set<std::int64_t>&) {
            // Departure: a story that the player closed while its garments came, or that a link closed with every
            // popup, may still slide out when the last one is in. It opens no room then: the fix's room came up over
            // the screen that the player had gone back to.
            if (!sceneStack().isOnStack(this))
                return;
            // The dressing scene learns its event from this data alone. The start is logged here
            // and not at the tap, so a story closed during the download does not count as one.
            auto fix = engine::make<FashionFixStyleSceneData>();
            fix->eventId = eventId;
            Pixlog::logAction("Event", {{"action_item", "start_dressing"}, {"eventid", std::to_string(eventId)}});
            SwitchSceneManager::switchScene(SceneType::FashionFix, fix);
        },
        this);
}

void FashionFixStoryPopup::activatePromoScene(Node*)
{
    auto promo = engine::make<FashionFixPromoPopupSceneData>();
    promo->eventId = static_cast<std::int32_t>(eventId_);
    promo->fromStory = true;
    // The promotion replaces the story instead of lying on top of it, and fromStory tells it where
    // the player came from.
    sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", promo, kReplacePrevious);
}

void FashionFixStoryPopup::activateAboutButton(Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // The button toggles the menu, so it is pressed only while the menu is open; otherwise this
    // would open it.
    if (hud().isMenuOpen())
        hud().settingsBtnPressed(nullptr);
    auto article = engine::make<ArticleLevelTwoPopupSceneData>();
    article->setModuleDataId(hud().facts.gameVotingStoryId);
    // Pushed without kReplacePrevious, unlike the promotion, so the story remains under the
    // article.
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article);
}

} // namespace velloquin
