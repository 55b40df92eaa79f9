/*
 * Lays out partner deals: the strip of items, the offers and the links. An offer or a links row
 * holds only a deal id, fills itself on its first parse and reads the deal anew on a tap, which it
 * logs before the web view opens. Texts differ in length, so filling measures how much a text grew
 * and hands that on to the widgets after it, which makes the order of the steps matter.
 */
#include "Layouts/Store/DealRows.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Store/ShopOnlineDealsDataObject.h"
#include "Engine/Text/Label.h"
#include "Layouts/Store/DealItemLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

namespace {

/// The room around the tag's text inside its pill.
constexpr float kTagPadding = 6;

// The action name tells the taps apart: an offer and its website link share one, the rules link
// has its own.
void logDealPixel(std::int64_t dealId, const char* actionItem)
{
    Pixlog::logAction("Event", {{"deal_id", std::to_string(dealId)}, {"action_item", actionItem}});
}

void openDealPage(const std::string& url)
{
    loadUrlInWebView(DealItemLayout::withScheme(url), localized("website"), true);
}

// Takes null, so the result of an optional lookup can be passed straight in. The move is relative:
// two calls add up.
void moveBy(engine::Node* node, float dx, float dy)
{
    if (node)
        node->setPosition({node->getPositionX() + dx, node->getPositionY() + dy});
}

} // namespace

// The strip

DealItemsContainerLayout::DealItemsContainerLayout()
{
    layoutName = "deal_items";
}

void DealItemsContainerLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Set after the base class has parsed, as there is no scroll view before that.
    if (PlacableScrollView* strip = getStrip())
        strip->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
}

void DealItemsContainerLayout::onEnter()
{
    PlacableLayout::onEnter();
}

PlacableScrollView* DealItemsContainerLayout::getStrip()
{
    return getScrollView();
}

// A deal

DealOfferLayout::DealOfferLayout(std::int64_t dealId) : dealId_(dealId)
{
    layoutName = "deal_offer";
}

void DealOfferLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Filling moves and stretches widgets from where they stand, so a second run would shift them
    // twice.
    if (!filled_) {
        filled_ = true;
        fill();
    }
}

void DealOfferLayout::onEnter()
{
    PlacableLayout::onEnter();
}

void DealOfferLayout::fill()
{
    const auto deal = copyModel<ShopOnlineDealsDataObject>(dealId_);
    // Without its deal the row stays as parsed and gets no tap handler.
    if (!deal)
        return;
    setText("txt_brand", deal->brandTitle, Fit::Shrink);

    // The title grows with its text; a title that shrank moves its text up by as much, and what lies below moves
    // down by what the title grew.
    float offset = 0;
    if (PlacableLabel* title = findLabel("txt_title")) {
        const float growth =
            title->setText(deal->diamondRewards ? deal->diamondRewardsInfo : deal->title, Fit::GrowHeight);
        if (growth < 0 && title->getLbl())
            moveBy(title->getLbl(), 0, growth);
        // Only growth counts: 24 moves what lies below by 24, while -8 gives 0 and pulls nothing
        // up.
        offset = std::max(0.f, growth);
    }

    if (engine::Node* pill = findOptional("label")) {
        moveBy(pill, 0, -offset);
        engine::Node* background = findOptional("label.bg");
        PlacableLabel* text = findLabel("label.txt_label");
        if (background && text) {
            // Read before the next line replaces it with the pill's height. A former height of 30
            // against a background of 44 moves the text by 14, and so does one of 58.
            const float formerHeight = text->getContentSize().height;
            text->setContentSize({text->getContentSize().width, pill->getContentSize().height});
            moveBy(text, 0, std::abs(formerHeight - background->getContentSize().height));
            if (!deal->tag.empty()) {
                const float growth = text->setText(deal->tag, Fit::GrowWidth);
                // A text width of 80, a growth of 15 and the padding of 6 make 101; a quad with an
                // x scale of 0.5 is then given 50.5.
                const engine::Size pillSize{text->getContentSize().width + growth + kTagPadding,
                                            background->getContentSize().height};
                // A quad is drawn at its scale, so it grows by that; any other widget by its size.
                if (auto* quad = dynamic_cast<Quad*>(background))
                    quad->setSize({pillSize.width * quad->getScaleX(), quad->getScaledHeight()});
                else
                    background->setContentSize(pillSize);
            }
        }
        // Stands outside the check for the background and the text, so a pill that lacks either is
        // still hidden when there is no tag.
        if (deal->tag.empty())
            pill->setVisible(false);
    }

    if (engine::Node* description = findOptional("txt_decription")) {
        // The description first moves by the title's growth alone, and only then adds its own. A
        // title that grew by 20 and a description that grew by 30 leave 50 for the frame; a
        // description that shrank by 35 leaves 0, so the frame never gets smaller.
        moveBy(description, 0, -offset);
        offset = std::max(0.f, offset + setText("txt_decription", deal->subTitle, Fit::GrowHeight));
    }

    if (auto* frame = findOptional<Quad>("bg1"))
        frame->setSize({frame->getScaledWidth(), frame->getScaledHeight() + offset});

    if (auto* picture = findOptional<DynamicButton>("img")) {
        picture->setDefaultImageDownloadFolder("brand", "brands");
        // Fills the widget, scaled by the larger ratio and cropped.
        picture->targetFitMode = PictureOptions::TargetFit::Cover;
        picture->setURLAndVersion(deal->imgUrl, deal->version);
        picture->startDownload();
        onTap("img", &DealOfferLayout::onBtnAction);
    }
    // The button leads to the same handler as the picture, so a layout may have either or both.
    if (hasPlacedElement("btn"))
        onTap("btn", &DealOfferLayout::onBtnAction);
}

// Looks the deal up again by its id; if it is gone by now, the tap is neither logged nor answered.
void DealOfferLayout::onBtnAction(engine::Node*)
{
    const auto deal = copyModel<ShopOnlineDealsDataObject>(dealId_);
    if (!deal)
        return;
    logDealPixel(dealId_, "ShopOnlineDealsClick");
    openDealPage(deal->url);
}

// A deal's links

DealLinksLayout::DealLinksLayout(std::int64_t dealId) : dealId_(dealId)
{
    layoutName = "deal_links";
}

void DealLinksLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // The divider and the second button are moved from where they stand, so filling must run once.
    if (!filled_) {
        filled_ = true;
        fill();
    }
}

void DealLinksLayout::onEnter()
{
    PlacableLayout::onEnter();
}

// Either link may be empty. The first button is settled before the rest, because its growth and
// its visibility decide where the divider and the second button go.
void DealLinksLayout::fill()
{
    const auto deal = copyModel<ShopOnlineDealsDataObject>(dealId_);
    if (!deal)
        return;
    auto* first = findOptional<PlacableButton>("btn_1");
    // Stays 0 when the first button is missing or hidden, and then nothing after it moves.
    float growth = 0;
    if (first) {
        if (!deal->url.empty()) {
            growth = setText("btn_1", localized("deal_links_label1"), Fit::GrowWidth);
            onSwallowedTap("btn_1", &DealLinksLayout::onBtn1Action);
        } else {
            // Hidden, a button still takes taps.
            setVisibleAndEnabled("btn_1", false);
        }
    }
    moveBy(findOptional("div"), growth, 0);

    auto* second = findOptional<PlacableButton>("btn_2");
    if (!deal->rulesLink.empty()) {
        if (second) {
            setText("btn_2", localized("deal_links_label2"), Fit::GrowWidth);
            // Moves by what the first button grew, not by its own growth: 12 there moves the
            // divider and this button by 12 each.
            moveBy(second, growth, 0);
            onSwallowedTap("btn_2", &DealLinksLayout::onBtn2Action);
            // The rules link is the only one left, so it takes the first button's place. This has
            // to follow the move above, whose x it replaces.
            if (first && !first->isVisible())
                second->setPositionX(first->getPositionX());
        }
    } else {
        if (second)
            setVisibleAndEnabled("btn_2", false);
        // The first link stands alone here, with nothing for the divider to part it from.
        if (first && first->isVisible())
            setChildVisible("div", false);
    }
}

void DealLinksLayout::onBtn1Action(engine::Node*)
{
    const auto deal = copyModel<ShopOnlineDealsDataObject>(dealId_);
    if (!deal)
        return;
    logDealPixel(dealId_, "ShopOnlineDealsClick");
    openDealPage(deal->url);
}

// Opens the rules through the same web view, under the same "website" title, as the deal's page.
void DealLinksLayout::onBtn2Action(engine::Node*)
{
    const auto deal = copyModel<ShopOnlineDealsDataObject>(dealId_);
    if (!deal)
        return;
    logDealPixel(dealId_, "ShopOnlineRulesClick");
    openDealPage(deal->rulesLink);
}

} // namespace velloquin
