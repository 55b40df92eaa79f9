/*
 * Fills a prize row with a garment or with diamonds, and greys a garment row whose prize was not
 * won. The constructor picks the layout and parses it, while the filling waits for onEnter, which
 * chooses between the new and the old design. The shared garmentIcon_ ties the steps together:
 * addIcon makes it, visit waits for it to load, and greyOut lets go of it. A tap on a garment
 * opens its item popup. The travel score block at the end does little more than load its layout.
 */
#include "Layouts/Events/Results/EventResultsPrizeItemLayout.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Render/Program.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <cmath>

namespace velloquin {

using engine::Node;

namespace {

constexpr float kGreyFactor = 1.0f / 15;
constexpr float kBigDiamondRating = 5;

std::string glyph(std::string_view name)
{
    return HudTopLayout::getFontSymbol(name);
}

/// The first "diamonds" value of the event's prize table, as a number; 0 without one.
std::int32_t firstDiamondPrize(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return 0;
    // Thresholds are taken in the table's order and the first one with a diamond entry decides. A
    // text of "250" gives 250, and a text that does not begin with a number gives 0.
    for (const auto& [threshold, kinds] : event->scorePrizes) {
        const auto diamonds = kinds.find("diamonds");
        if (diamonds != kinds.end() && !diamonds->second.empty())
            return static_cast<std::int32_t>(std::strtol(diamonds->second.front().c_str(), nullptr, 10));
    }
    return 0;
}

} // namespace

EventResultsPrizeItemLayout::EventResultsPrizeItemLayout(std::int64_t eventId, float threshold, std::int32_t garmentId,
                                                         std::int32_t diamonds, bool won, bool useNewPrizeLayout)
    : objectDataId_(eventId), useNewPrizeLayout_(useNewPrizeLayout), garmentId_(garmentId), diamonds_(diamonds),
      won_(won), threshold_(threshold)
{
    // The name has to be set before the parse below. In the new design a row with 50 diamonds
    // takes item_2 and a row with 0 takes item_1; the old design has one layout for both kinds.
    if (!useNewPrizeLayout_)
        layoutName = "event_results_prize";
    else
        layoutName = diamonds_ != 0 ? "event_results_prize_item_2" : "event_results_prize_item_1";
    // During construction this call runs the parseLayout of this class, even if a derived class
    // overrides it.
    parseLayout();
}

EventResultsPrizeItemLayout::~EventResultsPrizeItemLayout() = default;

void EventResultsPrizeItemLayout::parseLayout()
{
    PlacableLayout::parseLayout();
}

void EventResultsPrizeItemLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    if (useNewPrizeLayout_) {
        // The garment goes first, so diamonds are shown only when there is no garment id.
        if (garmentId_ != 0)
            fillNewGarmentRow();
        else if (diamonds_ != 0)
            fillNewDiamondRow();
        return;
    }
    // The old design asks whether the catalogue knows the garment, not just whether an id is set.
    // An unknown garment therefore falls through to the diamonds, and with none of those the row's
    // parts are hidden.
    const bool isGarment = static_cast<bool>(readGarments(garmentId_));
    if (isGarment)
        fillOldGarmentRow();
    else if (diamonds_ != 0)
        fillOldDiamondRow();
    else {
        for (const char* name : {"garment", "diamonds_1", "diamonds_2"})
            setChildVisible(name, false);
    }
}

void EventResultsPrizeItemLayout::onExit()
{
    PlacableLayout::onExit();
}

// Runs on each entry. An icon that is still held is reused and centred again, and the parent test
// keeps it from being added twice to the same frame.
void EventResultsPrizeItemLayout::addIcon(const std::string& holder)
{
    Node* frame = find(holder);
    if (!frame)
        return;
    if (!garmentIcon_) {
        garmentIcon_ = engine::make<GarmentIcon>(garmentId_);
        garmentIcon_->setBox(frame->getContentSize());
    }
    garmentIcon_->setPosition(frame->getContentSize().center());
    if (garmentIcon_->getParent() != frame)
        frame->addChild(garmentIcon_);
}

void EventResultsPrizeItemLayout::fillNewGarmentRow()
{
    const auto garments = readGarments(garmentId_);
    if (!garments)
        return;
    const std::int32_t brandId = garments->getBrandId(garmentId_);
    const std::string brandName = readField(brandId, &BrandDataObject::name, " ");
    if (auto* button = findOptional<PlacableButton>("btn")) {
        // onActivateGarment reads the garment to open from this tag.
        button->setTag(garmentId_);
        button->setDoesSwallowTouch(true);
    }
    onTap("btn", &EventResultsPrizeItemLayout::onActivateGarment);
    addIcon("img");
    setText("txt_title", brandName, Fit::Shrink);
    setText("txt_subtitle", std::string(garments->getName(garmentId_)), Fit::Shrink);
    setText(
        "txt_season",
        StringUtil::format("%s %d", std::string(garments->getCollection(garmentId_)), garments->getYear(garmentId_)),
        Fit::Shrink);
    setText("txt_price", StringUtil::format("%s %d  ", glyph("diamond"), garments->getPrice(garmentId_)), Fit::Shrink);
}

void EventResultsPrizeItemLayout::fillNewDiamondRow()
{
    setText("txt_price", StringUtil::format("%s %d  ", glyph("diamond"), diamonds_), Fit::Shrink);
    setLocalizedText("txt_subtitle", "diamond_reward", Fit::Shrink);
    Node* frame = find("img");
    // The rating loses its fraction before the comparison: 4.9 becomes 4 and shows the single
    // diamond, while 5.0 shows the several.
    const char* art = static_cast<int>(threshold_) < kBigDiamondRating ? "img_diamond" : "img_diamonds";
    PlacableLayout* picture = frame ? PlacableLayout::createAndParseLayout(art) : nullptr;
    // The test on the height also keeps the scale below from dividing by zero.
    if (!picture || picture->getContentSize().height <= 0)
        return;
    // Scaled to the frame's height and centred in it. Moving it by half the frame's size down and left of the frame's
    // corner on phones, and a quarter elsewhere, as was once done, put the diamond half outside its row under the next
    // one; and the single view centres its diamond in this same frame of this same row.
    const engine::Size box = frame->getContentSize();
    const float scale = box.height / picture->getContentSize().height;
    picture->setScale(scale);
    frame->addChild(picture);
    // The picture's centre is scaled before it is subtracted. A picture of 400 by 200 in a frame
    // of 100 by 100 gets the scale 0.5 and the position (-50, 0), so it fills the height and
    // reaches equally far past both sides.
    picture->setPosition(box.center() - picture->getContentSize().center() * scale);
}

void EventResultsPrizeItemLayout::fillOldGarmentRow()
{
    // Used without a null test, because onEnter calls this only after finding the garment in the
    // catalogue. Any new caller has to make the same check.
    const auto garments = readGarments(garmentId_);
    addIcon("garment");
    if (auto* button = findOptional<PlacableButton>("btn")) {
        button->setTag(garmentId_);
        button->setDoesSwallowTouch(true);
    }
    onTap("btn", &EventResultsPrizeItemLayout::onActivateGarment);
    setChildVisible("diamonds_1", false);
    setChildVisible("diamonds_2", false);
    if (const auto brand = readModel<BrandDataObject>(garments->getBrandId(garmentId_)))
        setText("info_1.txt_title", brand->name, Fit::Shrink);
    setText("info_1.txt_subtitle", std::string(garments->getName(garmentId_)), Fit::Shrink);
    setText("info_1.txt_info",
            StringUtil::format("%s %d  %s %s %d", glyph("diamond"), garments->getPrice(garmentId_), glyph("season"),
                               std::string(garments->getCollection(garmentId_)), garments->getYear(garmentId_)),
            Fit::Shrink);
    setText("info_1.txt_rating",
            StringUtil::format("%s %.1f %s", glyph("star_full"), threshold_, localized("rating_to_win_prize")),
            Fit::Shrink);
}

void EventResultsPrizeItemLayout::fillOldDiamondRow()
{
    setChildVisible("garment", false);
    setText("info_2.txt_title", StringUtil::format("%d Diamonds", diamonds_), Fit::Shrink);
    // Only the amount is compared. If the event's first diamond prize is 50, a row of 50 shows
    // diamonds_1 and a row of 100 shows diamonds_2.
    const bool isFirstAmount = firstDiamondPrize(objectDataId_) == diamonds_;
    setChildVisible("diamonds_1", isFirstAmount);
    setChildVisible("diamonds_2", !isFirstAmount);
    setText("info_2.txt_rating",
            StringUtil::format("%s %.1f %s", glyph("star_full"), threshold_, localized("rating_to_win_prize")),
            Fit::Shrink);
}

void EventResultsPrizeItemLayout::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // Tested at each drawing because the icon loads in its own time, and before the base visit so
    // that the row is already grey in the frame being drawn. A diamond row has no icon and keeps
    // its colours.
    if (!won_ && garmentIcon_ && garmentIcon_->isLoaded())
        greyOut();
    PlacableLayout::visit(renderer, toWorld);
}

/// Once: the icon is forgotten, so that a row is greyed a single time.
void EventResultsPrizeItemLayout::greyOut()
{
    engine::Program* grey = engine::programCache().getProgram("GreyToColorShader");
    garmentIcon_->setProgram(grey);
    garmentIcon_->setUniform("strength", 1.0f);
    // The icon stays on screen as a child of its frame. From here on getGarmentIcon gives null,
    // and the test in visit fails.
    garmentIcon_ = nullptr;
    if (auto* button = findOptional<PlacableButton>("btn"); button && button->getOpacity() != 255)
        button->applyGreyShader(true);
    runForEachChild(this, [grey](Node* node) {
        if (auto* quad = dynamic_cast<Quad*>(node)) {
            // A fully transparent quad is left alone, and it does not reach the sprite branch
            // either.
            if (quad->getOpacity() != 0)
                quad->setGrey(kGreyFactor, quad->getName() == "bg" ? 255 : 0);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            sprite->setProgram(grey);
            sprite->setUniform("strength", 1.0f);
        }
    });
}

void EventResultsPrizeItemLayout::onActivateGarment(Node* sender)
{
    const auto data = engine::make<ModalItemPopupData>();
    // The tag was set when the row was filled. Without a sender the row's own garment is used.
    data->setId(sender ? sender->getTag() : garmentId_);
    // Shown as the event's prize: a reward that the shop sells elsewhere is not sold from a result.
    data->fromPrize = true;
    // The garment downloads keep no queue of garments waiting their turn, each starts at once, so there is none to
    // empty before the page of the prize asks for its own.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup("ModalItemPopupScene", "modal_item", data,
                           {.enterTransition = &PushedSceneBase::transitionSlideHeaderContainerInFromRight});
}

EventResultsTravelScoreLayout::EventResultsTravelScoreLayout()
{
    layoutName = "event_results_travel_score";
    // Parsed at construction, so the results screen can fill the block before it enters the scene.
    // The call in onEnter matters only if the layout is still empty by then.
    parseIfEmpty();
}

void EventResultsTravelScoreLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void EventResultsTravelScoreLayout::onExit()
{
    if (getisExiting())
        PlacableLayout::onExit();
}

} // namespace velloquin
