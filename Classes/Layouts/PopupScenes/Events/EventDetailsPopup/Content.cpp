// What the card says of its event: the module card with the theme and the rules, or the article card with its
// pictures; the marks and time tags of the header; the section titles and the rows of the rules.

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventCardRules.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
using event_card::TimeTag;

namespace {

// The name serves twice: it picks out the article elements whose pictures are loaded ahead, and it
// is the layout that addAbout parses for their rows.
constexpr const char* kImageFeatureLayout = "story_img_feature";

/// The article elements whose pictures set their own size.
bool dictatesSize(const StoryElementDataObject& element)
{
    return element.layout == kImageFeatureLayout && element.shouldImageDictateSize;
}

// A missing key reads as an empty string, so callers test for an empty value and need no lookup of
// their own.
std::string elementValue(const TextMap& item, const std::string& key)
{
    const auto found = item.find(key);
    return found == item.end() ? std::string() : found->second;
}

} // namespace

void EventDetailsPopup::addEventDetails()
{
    const auto event = this->event();
    if (!event)
        return;
    // The expansion title decides the card: events that have one get the module card, and the rest
    // get the article card, which may have to wait for its pictures.
    if (event->moduleExpansionTitle.empty())
        addEventWithArticleData();
    else
        addEventWithModuleText();
}

/// What both cards end with.
void EventDetailsPopup::finishContent()
{
    disableFooterBg();
    // For a submission this leaves the confirm button hidden; the requirement rows and that button
    // come later, from finishSubmissionCard.
    handleEventStates();
    scaleCloseButton();
    offsetContainer();
    setEventTypeHeader();
    setSwipeCallbk({this, &EventDetailsPopup::onSwipe});
}

// The module card

void EventDetailsPopup::addEventWithModuleText()
{
    const auto event = this->event();
    if (!event)
        return;
    const bool tour = isTour(*event);
    const bool submission = data() && data()->isSubmission;
    // A tour shows its header, rating and requirements but neither rewards nor prizes. Other
    // events get the header and text here, and what follows depends on whether a look is being
    // submitted.
    if (!tour) {
        addInfoHeader();
        addDetailsTextModule();
    } else {
        addTourInfoHeader();
        addEventRequirements();
    }
    if (!submission && !tour) {
        addEventRequirements();
        addRewards();
        addEventDetailsTitle2("prizes");
        addAllEventPrizeModules();
    } else if (submission && !tour) {
        // The requirement rows follow once the card has slid in.
        addTitle("localization_requirement");
    }

    if (!tour && event->status != "completed") {
        // The tags are all made visible first, because addTime hides those that the remaining time
        // does not need and shows none itself.
        for (const char* node : {"tag_2", "tag_1", "type", "tag"})
            setChildVisible(node, true);
        addTime(*event, true);
    } else if (!tour) {
        setLocalizedText("tag_2.txt", "event_has_ended", Fit::Shrink);
    } else {
        // A tour has no time to show, so a blank replaces whatever text the layout came with.
        setText("tag_2.txt", " ");
    }
    finishContent();
}

void EventDetailsPopup::addTime(const EventDataObject& event, bool keepShortTagForNewPlayers)
{
    if (event.status == "completed") {
        setLocalizedText("tag_2.txt", "event_has_ended", Fit::Shrink);
        return;
    }
    const std::string time = getTimeLeftInfoText(&event);
    // The second argument is true just for an event of the "nuf" queue on the module card; the
    // article card passes false and so treats that queue like the others.
    switch (event_card::timeTagFor(time, keepShortTagForNewPlayers && event.eventQue == "nuf")) {
    case TimeTag::Long:
        setText("tag_2.txt", time, Fit::Shrink);
        break;
    case TimeTag::Short:
        setText("tag_1.txt", time, Fit::Shrink);
        // The short text sits in the first tag, so the second, which is the place of the long
        // text, is hidden.
        setChildVisible("tag_2", false);
        break;
    case TimeTag::None:
        setChildVisible("tag", false);
        break;
    }
}

// The article card

void EventDetailsPopup::addEventWithArticleData()
{
    const auto event = this->event();
    if (!event)
        return;
    // The card is built in two steps: the pictures are started here, and the rows are made once
    // the last of them has reported. Lists and count are reset first, so that a new start does not
    // mix with an earlier one.
    articleImages_.clear();
    imageLinks_.clear();
    imagesPending_ = 0;
    // One tag for each picture element, so that its picture and its link share it.
    int tag = 0;
    for (std::size_t index = 0; index < event->articleData.size(); ++index) {
        const StoryElementDataObject& element = event->articleData[index];
        // addAbout uses the same test to place the pictures. The two must agree, or pictures would
        // be loaded that no row shows.
        if (!dictatesSize(element))
            continue;
        setHasScalebleImg(true);
        for (const TextMap& item : element.elements) {
            const std::string type = elementValue(item, "type");
            const std::string url = elementValue(item, "url");
            if (type == "website") {
                // The link and the picture may come in either order within an element, as they are
                // matched by tag and not by position. With two picture elements, the first gives
                // its items tag 0 and the second gives its own tag 1.
                imageLinks_[tag] = {url, "Link"};
            } else if (type == "picture" && !url.empty()) {
                // The callback remembers the slot's number, not an address, since the vector may
                // move its entries as it grows.
                const std::size_t slot = articleImages_.size();
                // One delegate serves both success and failure, so a picture that fails cannot
                // hold up the card.
                const FastDelegate0 arrived = [this, slot] { downloadImageDone(slot); };
                if (ScalableImageLayout* image = ScalableImageLayout::create(url, event->version, arrived, arrived)) {
                    image->setTouchEnabled(false);
                    image->setTag(tag);
                    articleImages_.push_back({image, index, false});
                    ++imagesPending_;
                }
            }
        }
        ++tag;
    }
    // A card whose pictures all failed, or that started none, is built at once.
    if (imagesPending_ == 0)
        buildArticleCard();
}

/// A picture has arrived or failed; a failed one counts as arrived and leaves a gap.
void EventDetailsPopup::downloadImageDone(std::size_t slot)
{
    // The exchange tests and sets the mark in one step, so a second report for a picture is
    // ignored and the count falls once for each. Three pictures go 3, 2, 1, 0, and the last report
    // builds the card.
    if (slot >= articleImages_.size() || std::exchange(articleImages_[slot].arrived, true))
        return;
    WorkQueue::getInstance()->removeWorkers(this);
    if (--imagesPending_ == 0)
        buildArticleCard();
}

void EventDetailsPopup::buildArticleCard()
{
    const auto event = this->event();
    if (!event || !list())
        return;
    // Old rows are cleared before any are added, so that building the card again does not double
    // them.
    list()->clearData();
    setEventTypeHeader();
    addTime(*event, false);
    addAbout();
    const bool viewOnly = data() && data()->isViewOnly;
    // A view-only card stops after the article itself. A card that demands every requirement
    // leaves out the judging text and the rewards but still lists the prizes.
    if (!(data() && data()->requireAllRequirements) && !viewOnly) {
        addEventJudgingText();
        addRewards();
    }
    if (!viewOnly) {
        addEventDetailsTitle2("prizes");
        addAllEventPrizeModules();
    }
    articleBuilt_ = true;
    finishContent();
}

void EventDetailsPopup::addAbout()
{
    const auto event = this->event();
    if (!event || !list())
        return;
    PlacableLayout* about = createAndParseLayout("event_details_title_1");
    about->setText("txt_title", event->collection + " " + std::to_string(event->year) + " Challenge", Fit::Shrink);
    about->setText("txt_cost", costText(*event), Fit::Shrink);
    // The layout has a cost field in any case; it is hidden for an event that takes no tickets.
    about->setChildVisible("txt_cost", event->ticketCost >= 1);
    about->setName("about_title");
    addRow(about);

    const float width = list()->getContentSize().width;
    // The rows follow the article's own order. A story element becomes a text row, an element with
    // sized pictures one row for each picture that loaded, and any other a feed module with a
    // spacer after it.
    for (std::size_t index = 0; index < event->articleData.size(); ++index) {
        const StoryElementDataObject& element = event->articleData[index];
        if (element.layout == "story") {
            PlacableLayout* text = createAndParseLayout("event_details_text");
            text->setText("txt", element.text, Fit::GrowHeight);
            addRow(text);
        } else if (dictatesSize(element)) {
            // The pictures that this element started, in their order; a failed one leaves a gap.
            for (const ArticleImage& image : articleImages_) {
                if (image.elementIndex != index || !image.layout->getImage())
                    continue;
                PlacableLayout* feature = createAndParseLayout(kImageFeatureLayout);
                for (const char* hidden : {"content", "btn", "alert_video"})
                    feature->setChildVisible(hidden, false);
                ScalableImageLayout* picture = image.layout;
                PlacableButton* shown = picture->getImage();
                const engine::Size size = shown->getContentSize();
                // Pictures are shrunk to the list's width but not enlarged. In a list 600 wide,
                // one of 800 by 400 gets the scale 0.75 and takes 600 by 300; one 300 wide keeps
                // its size and starts at x = 150, in the middle.
                const float scale = size.width > width ? width / size.width : 1.0f;
                const engine::Size scaled{size.width * scale, size.height * scale};
                shown->setAnchorPoint({0, 0});
                shown->setPosition({0, 0});
                shown->setScale(scale);
                picture->setContentSize(scaled);
                picture->setAnchorPoint({0, 0});
                picture->setPosition({scaled.width < width ? (width - scaled.width) / 2 : 0, 0});
                picture->setTouchEnabled(true);
                // The picture's button is attached just when it has no parent yet, so that it is
                // not added twice.
                if (!shown->getParent())
                    picture->addChild(shown);
                const auto link = imageLinks_.find(picture->getTag());
                const bool linked = link != imageLinks_.end() && !link->second.first.empty();
                shown->setEnabled(linked);
                if (linked) {
                    // The tap reports the inner button as its sender, so the tag that leads to the
                    // link has to be copied onto it from the picture's layout.
                    shown->setTag(picture->getTag());
                    shown->setActivateHandler({this, &EventDetailsPopup::onImageClicked});
                }
                feature->addChild(picture);
                // The row takes the full width even for a narrow picture, and the scaled height,
                // so that it leaves no gap below a picture that was shrunk.
                feature->setContentSize({width, scaled.height});
                addRow(feature);
            }
        } else {
            auto* module = createLayout<StoryModuleLayout>(element, element.layout,
                                                           StoryModuleLayout::ArticleMode::WithoutShopPage, true);
            const float moduleWidth = module->getContentSize().width;
            // Wide modules are scaled to fit; narrower ones keep their own size.
            if (moduleWidth > width)
                module->setScale(width / moduleWidth);
            module->setAnchorPoint({0, 1});
            addRow(module);
            addRow(createLayout<StorySpaceLayout>("story_spacer"));
        }
    }
}

void EventDetailsPopup::onImageClicked(Node* sender)
{
    if (isLeaving || !sender)
        return;
    // The sender's tag is the number that its article element got while the pictures were started.
    // A tag without a link does nothing.
    const auto link = imageLinks_.find(sender->getTag());
    if (link != imageLinks_.end())
        loadUrlInWebView(link->second.first, link->second.second, false);
}

// The header's marks

void EventDetailsPopup::setEventTypeHeader()
{
    const auto event = this->event();
    if (!event || !data() || !getPlacer())
        return;
    // Any status other than "available" and "vote" gets the tick, "entered" and "completed" among
    // them.
    const char* glyph = event->status == "available" ? "time" : event->status == "vote" ? "thumbs_up" : "tick";
    setGlyph("type.txt", glyph, Fit::Shrink);
    if (event->eventQue != "fashion_fix") {
        setChildVisible("type_1", false);
        setChildVisible("color_1", false);
    }
    if (event->isDaily) {
        setChildVisible("type_3", false);
        setChildVisible("color_3", false);
    }
    // This comes after the glyph chosen by status and replaces it. As finishContent calls this
    // method after the time has been set, a tour's tags end up hidden.
    if (isTour(*event)) {
        setGlyph("type.txt", "jet", Fit::Shrink);
        setChildVisible("tag.tag_1", false);
        setChildVisible("tag.tag_2", false);
    }
}

// Sections

std::string EventDetailsPopup::costText(const EventDataObject& event) const
{
    // Changing an entered look costs no tickets, so an event of 30 tickets reads 0 once it is
    // entered. A tour keeps showing its full price.
    const bool enteredNotTour = event.status == "entered" && !isTour(event);
    return localized("cost") + " " + HudTopLayout::getFontSymbol("ticket") + " " +
           (enteredNotTour ? std::string("0") : std::to_string(event.ticketCost));
}

void EventDetailsPopup::addInfoHeader()
{
    const auto event = this->event();
    if (!event)
        return;
    PlacableLayout* header = createAndParseLayout("event_details_title_1");
    std::string title = event->collection + " " + std::to_string(event->year) + " " + localized("challenge");
    // An event of two seasons puts the second one in front, as in "Resort 2017 / Fall 2016" and
    // the word for challenge. Both the year and the name must be there, or the title keeps to one
    // season.
    if (event->secondaryYear > 0 && !event->secondaryCollection.empty())
        title = event->secondaryCollection + " " + std::to_string(event->secondaryYear) + " / " + title;
    header->setText("txt_title", title, Fit::GrowHeight);
    header->setText("txt_cost", "");
    // The layout is shared with the titles that do show a cost, so the field is emptied and hidden
    // here.
    header->setChildVisible("txt_cost", false);
    header->setName("info_header");
    addRow(header);
}

void EventDetailsPopup::addDetailsTextModule()
{
    const auto event = this->event();
    if (!event)
        return;
    PlacableLayout* text = createAndParseLayout("event_details_text");
    text->setText("txt", event->moduleExpansionTitle, Fit::GrowHeight);
    text->setName("details_text_module");
    addRow(text);
}

void EventDetailsPopup::addEventDetailsTitle1(const std::string& key)
{
    const auto event = this->event();
    if (!event)
        return;
    PlacableLayout* title = createAndParseLayout("event_details_title_1");
    title->setLocalizedText("txt_title", key, Fit::Shrink);
    title->setText("txt_cost", costText(*event), Fit::Shrink);
    title->setChildVisible("txt_cost", event->ticketCost >= 1);
    addRow(title);
}

// The section titles are set in capitals, as the card's texts of its requirements, bonuses and entry rewards are:
// the text of "prizes", which the filter panel shows too, is written in small letters.
void EventDetailsPopup::addEventDetailsTitle2(const std::string& key)
{
    PlacableLayout* title = createAndParseLayout("event_details_title_2");
    title->setLocalizedText("txt_title", key, Fit::Shrink, TextFlags::UpperCase);
    addRow(title);
}

// Differs from addEventDetailsTitle2 in the second argument to addRow, which addRequirement passes
// too; a submission's title and its requirement rows are thus added in the same way.
void EventDetailsPopup::addTitle(const std::string& key)
{
    PlacableLayout* title = createAndParseLayout("event_details_title_2");
    title->setLocalizedText("txt_title", key, Fit::Shrink, TextFlags::UpperCase);
    addRow(title, true);
}

// Puts the tour's own rating row under the header and text that other events have too. Unlike its
// neighbours, it logs a missing event before it gives up.
void EventDetailsPopup::addTourInfoHeader()
{
    const auto event = this->event();
    if (!event) {
        Pixlog::logEvent("Error", {{"event_type", localized("Event Data Null in AddTourInfoHeader")}});
        return;
    }
    addInfoHeader();
    addDetailsTextModule();
    addTitle("Best Rating");
    PlacableLayout* row = createAndParseLayout("event_details_info_campaign");
    row->setText("txt_rating_title", HudTopLayout::getFontSymbol("jet") + " " + StringUtil::convert(event->stars),
                 Fit::Shrink);
    if (Node* holder = row->find("rating"))
        RatingLayout::addStill(*holder, event->stars, 0.5f);
    row->setName("tour_info_header");
    addRow(row);
}

void EventDetailsPopup::addEventJudgingText()
{
    if (const auto event = this->event())
        addCriteriaText(event->judgeCriteria, "event_judge");
}

void EventDetailsPopup::addEventRequirements()
{
    if (const auto event = this->event())
        addCriteriaText(event->moduleExpansionText, "event_requirements");
}

// Serves both the judging text and the requirements; the callers differ in the text and in the
// name given to the row. An empty text brings no title.
void EventDetailsPopup::addCriteriaText(const std::string& text, const std::string& rowName)
{
    if (!text.empty())
        addTitle("localization_requirement");
    // When requirements are hidden, the text goes into the unmet half of a requirement row, whose
    // arrow button calls the card's requirement handler. Otherwise it is a plain text row.
    if (data() && data()->hasHiddenRequirements) {
        PlacableLayout* row = createAndParseLayout("event_details_requirement");
        row->setChildVisible("yes", false);
        row->setText("no.txt_title", text, Fit::GrowHeight);
        row->setGlyph("no.btn", "arrow_right");
        bindRowButton(*row, "no.btn", data()->requirementHandler);
        row->setName(rowName);
        addRow(row);
        return;
    }
    PlacableLayout* row = createAndParseLayout("event_details_text");
    row->setText("txt", text, Fit::GrowHeight);
    row->setName(rowName);
    addRow(row);
}

void EventDetailsPopup::addRequirement(const std::string& text, bool met, int filterId)
{
    PlacableLayout* row = createAndParseLayout("event_details_requirement");
    // The layout holds a met and an unmet half in the same row, and the one that does not apply is
    // hidden.
    row->setChildVisible(met ? "no" : "yes", false);
    row->setText(met ? "yes.txt_title" : "no.txt_title", text, Fit::GrowHeight);
    const bool hidden = data() && data()->hasHiddenRequirements;
    for (const char* button : {"no.btn", "yes.btn"})
        row->setGlyph(button, hidden ? "arrow_right" : "cart");
    if (auto* unmet = row->findButton("no.btn")) {
        // The button carries the filter's id as its tag, which lets the shared handler tell from
        // the sender which requirement was tapped.
        unmet->setTag(filterId);
        if (data())
            bindRowButton(*row, "no.btn", data()->requirementHandler);
        unmet->showNormalState();
    }
    if (auto* done = row->findButton("yes.btn"))
        done->showActiveState();
    addRow(row, true);
}

} // namespace velloquin
