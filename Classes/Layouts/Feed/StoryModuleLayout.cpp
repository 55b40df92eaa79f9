/*
 * Builds one card of the feed or of an article. The card's layout name picks both the file it is
 * parsed from and the builder that fills it; the builders write text into placed elements, stack
 * child layouts or start picture downloads from story, event and element data. Both constructors
 * parse before they fill, because the builders look up elements that parsing places. Stacked parts
 * are kept by name in childLayouts_, which is how the event texts later find the "feed_img" part,
 * and leaving the scene empties that map.
 */
#include "Layouts/Feed/StoryModuleLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Feed/StackedParts.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace velloquin {

using engine::Node;

namespace {

/// The two picture-scaling options of a card's picture.
constexpr std::uint32_t kCardPictureFlags = PictureOptions::kStretchWidth | PictureOptions::kStretchHeight;
/// The new-user flow's states in which the first event card invites a tap.
constexpr std::int32_t kFirstTapTipState = 2;
constexpr std::int32_t kLastTapTipState = 5;

/// The file that a card of this name is parsed from.
std::string layoutFileFor(const std::string& name, bool feedCard)
{
    if (name == "story_video")
        return "story_img_feature";
    if (name == "game_link")
        return "story_link";
    if (name == "story")
        return "story_item";
    // These names share the "feed" file for a card made by the feed constructor alone; through the
    // other constructor they are parsed under their own names.
    if (feedCard && (name == "feed_event_available" || name == "feed_event_unavailable" || name == "feed_nuf"))
        return "feed";
    return name;
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == candidate)
            return true;
    }
    return false;
}

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The width of one cell of a picture, as a share of its container's.
float pictureWidthFactor(const std::string& layout)
{
    if (layout == "story_img_single" || layout == "phone_story_img_single")
        return 1;
    if (layout == "story_img_double" || layout == "phone_story_img_double")
        return 0.5f;
    // Quarter width is the fallback for all other layouts, the feed cards included: their pictures
    // ask for 4 cells, and 0.25 x 4 fills the container.
    return 0.25f;
}

std::string valueOf(const TextMap& map, const std::string& key)
{
    // A missing key gives empty text, which the atoi() and atol() calls on these values turn into
    // 0.
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

StoryModuleLayout::LinkKind linkKindOfType(const std::string& type)
{
    using LinkKind = StoryModuleLayout::LinkKind;
    if (type == "website")
        return LinkKind::Website;
    if (type == "fashion_feed")
        return LinkKind::FashionFeed;
    if (type == "shop_online")
        return LinkKind::ShopOnline;
    if (type == "email_promo")
        return LinkKind::EmailPromo;
    return LinkKind::Story;
}

bool isFeatureLaunchStory(std::int64_t storyId)
{
    const auto user = readModel<UserDataObject>(UIHost::current().cachedUserId());
    // Without a cached user there is no match, and the test for 0 or more keeps a negative
    // featureLaunchStoryId from matching a negative id.
    return user && user->featureLaunchStoryId >= 0 && user->featureLaunchStoryId == storyId;
}

} // namespace

StoryModuleLayout::StoryModuleLayout(StoryElementDataObject element, std::int64_t id, const std::string& layout,
                                     ArticleMode mode, bool isEvent, bool useStoryPicture)
    : PlacableLayout(layout), element_(std::move(element)), cardLayout_(layout), eventCard_(isEvent),
      eventId_(isEvent ? id : -1), storyId_(isEvent ? 0 : id), articleMode_(mode), useStoryPicture_(useStoryPicture)
{
    // The story is copied before setupContent(), because the feature picture takes its address
    // from story_ when useStoryPicture_ is set. Later changes in the cache don't reach the copy.
    // If the story isn't cached, story_ keeps its defaults and storyId_ still names it.
    if (!isEvent) {
        if (const auto story = readModel<StoryDataObject>(id))
            story_ = *story;
    }
    parseCardLayout(true);
    setAnchorPoint({0, 0});
    setupContent();
}

// storyId_ is read from element_, since the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so element_ must stay declared before storyId_.
// No story is loaded here, so getObjectDataId() can fall back on the element's id.
StoryModuleLayout::StoryModuleLayout(StoryElementDataObject element, const std::string& layout, ArticleMode mode,
                                     bool buttonsSwallowTouches)
    : PlacableLayout(layout), element_(std::move(element)), cardLayout_(layout), storyId_(element_.storyId),
      articleMode_(mode), buttonsSwallowTouches_(buttonsSwallowTouches)
{
    parseCardLayout(false);
    setAnchorPoint({0, 0});
    setupContent();
}

StoryModuleLayout::~StoryModuleLayout() = default;

void StoryModuleLayout::parseCardLayout(bool feedCard)
{
    // A layout taken from the cache already has its children.
    if (getChildrenCount() > 1)
        return;
    if (feedCard)
        sheetTextureFromPlist = true;
    // parseLayout() takes no argument, so the file is passed through layoutName for the call, and
    // the card's own name is put back afterwards. A "game_link" card is parsed as "story_link" and
    // then goes by "game_link" again.
    layoutName = layoutFileFor(cardLayout_, feedCard);
    parseLayout();
    layoutName = cardLayout_;
}

std::int64_t StoryModuleLayout::getObjectDataId() const
{
    // An event card answers with the event's id; another card with its loaded story's, or, while
    // story_ has the id 0, with the id it was given.
    return eventCard_ ? eventId_ : story_.id != 0 ? story_.id : storyId_;
}

void StoryModuleLayout::onEnter()
{
    // Entering runs once in the card's life: onExit() doesn't reset the flag, so a card that is
    // taken off and put back doesn't repeat the base class's work.
    if (enteredOnce_)
        return;
    enteredOnce_ = true;
    PlacableLayout::onEnter();
}

void StoryModuleLayout::onExit()
{
    // The tiles lose their own keep-alive flag before the base class's exit runs, so that they
    // aren't kept when the card isn't.
    if (!keepAliveOnExit) {
        for (Node* tile : childTiles_) {
            if (auto* layout = dynamic_cast<PlacableLayout*>(tile))
                layout->keepAliveOnExit = false;
        }
        childTiles_.clear();
    }
    PlacableLayout::onExit();
    // Emptied even for a card that is kept alive, so childLayout() returns null from here until
    // parts are stacked again, and its callers must test for that.
    childLayouts_.clear();
}

PlacableLayout* StoryModuleLayout::childLayout(const std::string& name) const
{
    const auto found = childLayouts_.find(name);
    return found == childLayouts_.end() ? nullptr : found->second;
}

// Stacking

void StoryModuleLayout::addChildLayout(PlacableLayout* child)
{
    velloquin::stackPart(*this, child, childLayouts_);
}

void StoryModuleLayout::addSmallSpacer()
{
    velloquin::stackSpacer(*this, "feed_spacer_small", childLayouts_);
}

void StoryModuleLayout::addBigSpacer()
{
    velloquin::stackSpacer(*this, "feed_spacer_big", childLayouts_);
}

void StoryModuleLayout::centreInWidth(float width)
{
    const engine::Size size = getContentSize();
    // Rounding down keeps the shift whole: a card 300 wide in 401 moves its children by 50 and
    // takes the width 401. A gap below 2 gives 0 and changes nothing, and so does a second call
    // with the same width.
    const float offset = std::floor((width - size.width) / 2);
    if (offset <= 0)
        return;
    for (engine::Node* child : getChildren())
        child->setPositionX(child->getPositionX() + offset);
    setContentSize({width, size.height});
}

void StoryModuleLayout::setChildCaching(bool cache)
{
    // Reaches the parts stacked so far, so it has to run after the card is built and before
    // onExit() empties the map.
    for (const auto& [name, child] : childLayouts_)
        child->setShouldCacheLayout(cache);
}

void StoryModuleLayout::stackLabelSection(const std::string& layout, const std::string& text, Fit fit, TextFlags flags)
{
    PlacableLayout* section = createAndParseLayout(layout);
    // The text goes in before the section is stacked, so that with Fit::GrowHeight the stack sees
    // the final height.
    section->setText("txt", text, fit, flags);
    addChildLayout(section);
}

// Pictures

void StoryModuleLayout::addToContainer(Node* node, Node* container)
{
    // A scroll view is given the node's size along with the node, so the node must have its final
    // size by now; another container just takes it as a child.
    if (auto* list = dynamic_cast<PlacableScrollView*>(container))
        list->addData(node, true, node->getContentSize());
    else
        container->addChild(node);
}

void StoryModuleLayout::buildDynamicButton(const TextMap& picture, Node* container)
{
    if (!container)
        return;
    const std::string url = valueOf(picture, "url");
    const int version = std::atoi(valueOf(picture, "version").c_str());
    auto* cardButton = findOptional<PlacableSprite>("btn");
    // Puts the tap on the target and, where that is taller than the card, extends its touch bounds
    // by the excess as a share of its own height: 120 against 100 gives 20 / 120, about 0.17. The
    // second test keeps the division away from 0.
    const auto bindTap = [&](PlacableSprite& target) {
        target.setActivateHandler(TapHandler(this, &StoryModuleLayout::activateDynamicButton));
        const float extra = target.getContentSize().height - getContentSize().height;
        if (extra > 0 && target.getContentSize().height > 0)
            target.isExtraTouchBoundsEnabled(true, extra / target.getContentSize().height,
                                             ExtraBoundsLockType::Vertical);
    };

    // A card from the cache may still hold its picture. It is reused, since a new button would be
    // a second picture in the same container; the tap goes to the card's own "btn" if there is
    // one, else to the picture.
    if (auto* existing = getChildOfType<DynamicButton>(container)) {
        pictureButton_ = existing;
        velloquin::showPictureAgain(*existing, *this, url, version);
        bindTap(cardButton ? *cardButton : *static_cast<PlacableSprite*>(existing));
        return;
    }

    auto* button = engine::create<DynamicButton>();
    button->displayFlags = kCardPictureFlags;
    // The width is the layout's share times the container's width times the cell count:
    // "story_img_double" in a container 600 wide gives 300 for one cell. Without a "cells" value
    // the width is 0.
    const float cells = static_cast<float>(std::atol(valueOf(picture, "cells").c_str()));
    button->setContentSize({pictureWidthFactor(cardLayout_) * container->getContentSize().width * cells,
                            container->getContentSize().height});
    button->addSpinningWheel(false);
    button->setAnchorPoint({0, 0});
    // A picture button answers touches only for the layout that owns it; without one it would hold the tap that the
    // card's button beneath it waits for, and the picture, most of the card, would be dead.
    button->setParentLayout(this);
    // Reads the size set above, so it has to stay after setContentSize().
    button->setOldSize(button->getContentSize());
    button->setURLAndVersion(url, version);
    button->setActivateHandler(TapHandler(this, &StoryModuleLayout::activateDynamicButton));
    button->setIsTouchEnabled(true);
    if (cardButton)
        bindTap(*cardButton);
    // Without an address the button is still added and takes taps, but nothing is downloaded.
    if (!url.empty())
        button->startDownload();
    addToContainer(button, container);
    pictureButton_ = button;
}

// Content

void StoryModuleLayout::setupContent()
{
    showElementText();
    const std::string& name = cardLayout_;
    const bool isFeatureOrFull =
        isOneOf(name, {"story_img_feature", "phone_story_img_feature", "story_img_full", "phone_story_img_full"});
    // The feature and full layouts share the "story_img" prefix, so they are kept out here to
    // reach their own branches below. A name that matches no branch gets just its element text.
    if ((startsWith(name, "story_img") || startsWith(name, "phone_story_img")) && !isFeatureOrFull)
        buildElementList();
    else if (name == "feed")
        buildStoryFeedCard();
    else if (isOneOf(name, {"feed_nuf", "phone_feed_nuf"}))
        buildNufCard();
    else if (isOneOf(name, {"feed_event_available", "feed_event_unavailable"}))
        buildEventPictureSection();
    else if (isOneOf(name, {"story_img_feature", "phone_story_img_feature"}))
        buildFeaturePicture();
    else if (isOneOf(name, {"story_img_full", "phone_story_img_full"}))
        buildFullPicture();
    else if (isOneOf(name, {"author", "phone_author"}))
        buildAuthorLine();
    else if (isOneOf(name, {"story_link", "phone_story_link"}))
        buildLinkButton(false);
    else if (name == "story_video")
        buildVideo();
    else if (name == "game_link")
        buildLinkButton(true);
}

void StoryModuleLayout::showElementText()
{
    // Feed cards put their text into stacked sections instead, so a name with "feed" anywhere in
    // it is left out, "phone_feed_nuf" as well.
    if (!hasPlacedElement("txt") || cardLayout_.find("feed") != std::string::npos)
        return;
    std::string text = element_.text;
    if (isFeatureLaunchStory(getObjectDataId()))
        StringUtil::replaceEscapedUnicode(text);
    setText("txt", text, Fit::GrowHeight);
    setChildVisible("txt", !text.empty());
}

void StoryModuleLayout::buildElementList()
{
    Node* content = findOptional("content");
    if (!content)
        return;
    if (auto* list = dynamic_cast<PlacableScrollView*>(content))
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
    // Tiles are added in list order, and an entry of another type is skipped. With an unknown
    // garment third of four, the first two stay and the fourth is not reached.
    for (const TextMap& item : element_.elements) {
        const std::string type = valueOf(item, "type");
        if (type == "garment") {
            const auto garmentId = static_cast<std::int32_t>(std::atol(valueOf(item, "item_id").c_str()));
            if (!readGarments(garmentId))
                return; // An unknown garment ends the list.
            addGarmentTile(garmentId, content);
        } else if (type == "outfit") {
            addOutfitTile(std::atol(valueOf(item, "item_id").c_str()), content);
        } else if (type == "picture") {
            buildDynamicButton(item, content);
        }
    }
}

void StoryModuleLayout::addGarmentTile(std::int32_t garmentId, Node* content)
{
    // A card kept alive points its first tile at the new garment instead of making another. The
    // old icon is deleted before the new id is set, and onEnter() is called by hand because the
    // tile isn't added to a container again.
    if (keepAliveOnExit && !childTiles_.empty()) {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(childTiles_.front())) {
            tile->setBtnSwallowTouches(buttonsSwallowTouches_);
            tile->deleteGarmentIcon();
            tile->garmentId = garmentId;
            tile->intializeGarmentIconLayout(false);
            tile->onEnter();
            return;
        }
    }
    auto* tile =
        engine::create<GarmentIconLayout>(garmentId, GarmentTileOptions{.btnSwallowTouches = buttonsSwallowTouches_});
    tile->keepAliveOnExit = keepAliveOnExit;
    childTiles_.push_back(tile);
    // Parsed before it is added, because addToContainer() reads the tile's size.
    tile->parseIfEmpty();
    addToContainer(tile, content);
}

void StoryModuleLayout::addOutfitTile(std::int64_t outfitId, Node* content)
{
    auto* module = engine::create<ProfileModuleLayout>(outfitId, "", true);
    module->swallow = buttonsSwallowTouches_;
    childTiles_.push_back(module);
    // The cached profile data is set before parsing. Parsing in turn comes before the swallow
    // setting, which names the module's "btn", and before addToContainer(), which reads the size.
    module->setUserProfileDataFromCachedObject();
    module->parseIfEmpty();
    if (buttonsSwallowTouches_)
        module->setChildSwallowsTouches("btn", true);
    addToContainer(module, content);
    setChildVisible("bg", false);
}

void StoryModuleLayout::buildStoryFeedCard()
{
    // Read again through the element's story id; if the cache has nothing, the story that the
    // constructor copied stays in use.
    if (const auto story = readModel<StoryDataObject>(element_.storyId))
        story_ = *story;

    PlacableLayout* picture = createAndParseLayout("feed_img");
    // A story has no kind of event to mark: its "type" badge would stand empty, its last colour on top.
    for (const char* widget : {"tap", "tag", "tag_alt", "type"})
        picture->setChildVisible(widget, false);
    addChildLayout(picture);
    if (Node* image = picture->findOptional("img")) {
        if (auto* list = dynamic_cast<PlacableScrollView*>(image))
            list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        if (StringUtil::isPresent(story_.fullImgUrl))
            buildDynamicButton({{"url", story_.fullImgUrl},
                                {"version", std::to_string(story_.version)},
                                {"type", "picture"},
                                {"cells", "4"}},
                               image);
    }

    addSmallSpacer();
    std::string title = story_.primaryHeader;
    if (isFeatureLaunchStory(story_.id))
        StringUtil::replaceEscapedUnicode(title);
    stackLabelSection("feed_title", title, Fit::Shrink);
    stackLabelSection("feed_sub_light",
                      story_.primaryAttribution.empty() ? localized("localization_by_tivro_fashion")
                                                        : story_.primaryAttribution,
                      Fit::Shrink);
    showPhotoCredit(*picture, story_.photoCreditUrl, story_.photoCreditText);
    addSmallSpacer();
    stackLabelSection("feed_info", element_.text, Fit::GrowHeight);
    addBigSpacer();
}

void StoryModuleLayout::showPhotoCredit(PlacableLayout& section, const std::string& url, const std::string& text)
{
    if (!section.hasPlacedElement("btn_credit") || !section.hasPlacedElement("txt_credit_name"))
        return;
    // The word "null" as text counts as no credit, even with an address. An empty text with an
    // address does show the credit, with just the camera sign.
    if (!url.empty() && text != "null") {
        section.setText("txt_credit_name", StringUtil::format("%s %s", text, HudTopLayout::getFontSymbol("camera")));
        section.onSwallowedTap("btn_credit", TapHandler(this, &StoryModuleLayout::photoCreditUrlHandler));
        section.setChildEnabled("btn_credit", true);
    } else {
        section.setChildVisible("credit", false);
        section.setChildEnabled("btn_credit", false);
    }
}

void StoryModuleLayout::buildNufCard()
{
    PlacableLayout* card = createAndParseLayout("feed_nuf");
    card->setShouldCacheLayout(false);
    addChildLayout(card);
    if (Node* image = card->findOptional("img")) {
        // The "img" element may be a scroll view or a picture, so both casts are tried. The
        // picture's file name is fixed here and comes from no model.
        if (auto* list = dynamic_cast<PlacableScrollView*>(image))
            list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        if (auto* picture = dynamic_cast<DynamicButton*>(image)) {
            picture->showPicture("nuf_challenges.png");
            picture->setVisible(true);
        }
    }
    card->setLocalizedText("txt_title", "localized_nuf_locked_event_title", Fit::Shrink);
    card->setLocalizedText("txt_description", "localized_nuf_locked_event_subtext", Fit::Shrink);
    addBigSpacer();
}

void StoryModuleLayout::buildEventPictureSection()
{
    // Without a cached event nothing is stacked, so setEventData() later finds no "feed_img" part.
    const auto event = readModel<EventDataObject>(eventId_);
    if (!event)
        return;
    PlacableLayout* picture = createAndParseLayout("feed_img");
    picture->setShouldCacheLayout(false);
    addChildLayout(picture);
    Node* image = picture->findOptional("img");
    if (auto* list = dynamic_cast<PlacableScrollView*>(image))
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);

    if (picture->hasPlacedElement("tap")) {
        bool showsTip = false;
        if (event->status == "hidden") {
            picture->setGlyph("tap.txt_icn", "lock");
        } else if (cardLayout_ == "feed_event_available") {
            const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(UIHost::current().cachedUserId());
            const std::int32_t state = tracker ? tracker->state : -1;
            const std::int32_t entries = tracker ? tracker->timedEventEntryCount : -1;
            // The tip needs a state from 2 to 5 and an entry count of -1: state 3 with -1 shows
            // it, state 3 with 0 doesn't. A missing tracker gives -1 for both, but then the state
            // is out of range and there is no tip.
            showsTip = state >= kFirstTapTipState && state <= kLastTapTipState && entries == -1;
            if (showsTip) {
                picture->setGlyph("tap.txt_icn", "tap_tip");
                picture->setLocalizedText("tap.txt_tip", "tap_to_style", Fit::Shrink);
            }
        }
        picture->setChildVisible("tap.txt_tip", showsTip);
    }

    if (image)
        buildDynamicButton(
            {{"url", event->imgUrl}, {"version", std::to_string(event->version)}, {"type", "picture"}, {"cells", "4"}},
            image);
    // Sets just the text; setEventClockTagColors() decides whether the tag shows.
    picture->setText("tag_alt.txt", event->tagLabel, Fit::Shrink);
    showPhotoCredit(*picture, event->photoCreditUrl, event->photoCreditText);

    addSmallSpacer();
    if (StringUtil::isPresent(event->moduleHeader1))
        stackLabelSection("feed_sub_light", event->moduleHeader1, Fit::Shrink);
    stackLabelSection("feed_title", event->moduleHeaderTitle, Fit::Shrink);
    // setEventData() stacks nothing for a hidden event, so the closing spacer has to come from
    // here.
    if (event->status == "hidden")
        addBigSpacer();
}

DynamicButton* StoryModuleLayout::featurePicture() const
{
    // The picture is "content" itself, or the picture inside it where "content" is the group that frames it.
    if (auto* picture = findOptional<DynamicButton>("content"))
        return picture;
    return findOptional<DynamicButton>("content.img");
}

std::string StoryModuleLayout::featureTapTarget() const
{
    // Where "content" is a group that frames the picture, it isn't a sprite, and "btn" takes the
    // tap instead. This follows the two layouts that featurePicture() allows for.
    return findOptional<PlacableSprite>("content") ? "content" : "btn";
}

void StoryModuleLayout::buildFeaturePicture()
{
    // The video card is parsed from the same file, so its alert has to be hidden on a plain
    // picture.
    setChildVisible("alert_video", false);
    DynamicButton* content = featurePicture();
    for (const TextMap& item : element_.elements) {
        const std::string type = valueOf(item, "type");
        if (type == "picture") {
            // A layout without a picture skips this entry but goes on, so that a link entry still
            // gets its tap.
            if (!content)
                continue;
            content->setOldSize(content->getContentSize());
            content->displayFlags = kCardPictureFlags;
            if (useStoryPicture_)
                content->setURLAndVersion(story_.fullImgUrl, story_.version);
            else
                content->setURLAndVersion(valueOf(item, "url"), std::atoi(valueOf(item, "version").c_str()));
            content->startDownload();
        } else {
            // An entry that isn't a picture is taken as the link. With two of them the later one
            // wins, as linkKind_ and linkTarget_ hold one link.
            if (buttonsSwallowTouches_)
                onSwallowedTap(featureTapTarget(), TapHandler(this, &StoryModuleLayout::activateLinkButton));
            else
                onTap(featureTapTarget(), TapHandler(this, &StoryModuleLayout::activateLinkButton));
            linkKind_ = linkKindOfType(type);
            linkTarget_ = valueOf(item, "url");
        }
    }
}

void StoryModuleLayout::buildFullPicture()
{
    auto* content = findOptional<DynamicButton>("content");
    if (!content)
        return;
    // Entries are taken without a look at their type; after several, the last one's address is the
    // one that stays set.
    for (const TextMap& item : element_.elements) {
        content->setOldSize(content->getContentSize());
        content->setURLAndVersion(valueOf(item, "url"), static_cast<int>(std::atol(valueOf(item, "version").c_str())));
        content->startDownload();
    }
}

void StoryModuleLayout::buildAuthorLine()
{
    for (const TextMap& item : element_.elements) {
        const std::string type = valueOf(item, "type");
        if (type == "picture") {
            if (auto* portrait = findOptional<DynamicButton>("profile_img.btn")) {
                portrait->cropToFill = true;
                portrait->setURLAndVersion(valueOf(item, "url"),
                                           static_cast<int>(std::atol(valueOf(item, "version").c_str())));
                portrait->startDownload();
            }
        } else if (type == "text_main") {
            // For the text entries the "url" field holds the words to show, not an address.
            setText("txt_name", valueOf(item, "url"));
        } else if (type == "text_sub") {
            setText("txt_details", valueOf(item, "url"), Fit::Shrink);
        }
    }
}

void StoryModuleLayout::buildLinkButton(bool deepLink)
{
    for (const TextMap& item : element_.elements) {
        const std::string type = valueOf(item, "type");
        // A deep link ignores the entry's type. Otherwise two types are told apart and the rest
        // count as stories, so "shop_online" is a story here, unlike in linkKindOfType().
        if (deepLink)
            linkKind_ = LinkKind::DeepLink;
        else
            linkKind_ = type == "website"       ? LinkKind::Website
                        : type == "email_promo" ? LinkKind::EmailPromo
                                                : LinkKind::Story;
        linkTarget_ = valueOf(item, "url");
        onTap("btn", TapHandler(this, &StoryModuleLayout::activateLinkButton));
        setGlyph("btn", "arrow_right", Fit::Shrink);
        if (buttonsSwallowTouches_)
            setChildSwallowsTouches("btn", true);
    }
}

void StoryModuleLayout::buildVideo()
{
    for (const TextMap& item : element_.elements) {
        setChildVisible("dim", false);
        if (buttonsSwallowTouches_)
            onSwallowedTap(featureTapTarget(), TapHandler(this, &StoryModuleLayout::activateVideoButton));
        else
            onTap(featureTapTarget(), TapHandler(this, &StoryModuleLayout::activateVideoButton));
        const std::string url = valueOf(item, "url");
        // The preview picture is optional: the tap and the video id are set without it too.
        if (DynamicButton* content = featurePicture(); content && !url.empty()) {
            content->setURLAndVersion(url, DynamicButton::kNoVersion);
            content->startDownload();
        }
        videoId_ = valueOf(item, "video_id");
    }
}

} // namespace velloquin
