/*
 * Shows a story's article as rows of a scroll list. On entering, it first requests the pictures
 * whose size decides their row's height, and fillLayout runs once pendingDownloads is 0. Rows are
 * built directly until the list reports itself full; the remaining ones become placeholders that
 * loadCell fills later. cellMap links the two phases by mapping a cell's index to an article
 * element or a spacer, and both build their content through buildElement.
 */
#include "Layouts/Feed/StoriesLayout.h"

#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/HomePageFooterLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Network/WorkQueue.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr const char* kFeatureLayout = "story_img_feature";
constexpr const char* kFooterLayout = "story_footer";
constexpr const char* kSpacerLayout = "story_spacer";
constexpr const char* kLinkTitle = "Link";

// A missing key reads the same as an empty text, so callers test for emptiness alone.
std::string textOf(const TextMap& entry, const std::string& key)
{
    const auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second;
}

bool isSizedByPicture(const StoryElementDataObject& element)
{
    return element.layout == kFeatureLayout && element.shouldImageDictateSize;
}

} // namespace

StoriesLayout::StoriesLayout(int storyId) : PlacableLayout("modal_story"), storyId(storyId)
{
    // Rows are placed at the size of the popup's page, not stretched to the screen.
    stretchToScreen = false;
}

// A footer action of "Enter" wins even when the story has a shopping page; otherwise an empty page
// decides.
int StoriesLayout::articleModeOf(const StoryDataObject& story)
{
    using Mode = StoryModuleLayout::ArticleMode;
    const bool entersEvent = story.footerAction == "Enter" || story.shoppingPage.empty();
    return static_cast<int>(entersEvent ? Mode::WithoutShopPage : Mode::WithShopPage);
}

void StoriesLayout::parseLayout()
{
    if (getChildrenCount() == 0)
        PlacableLayout::parseLayout();
}

void StoriesLayout::onEnter()
{
    if (getChildrenCount() == 0 && !layoutName.empty())
        parseLayout();
    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->loadCellDelegate = {this, &StoriesLayout::loadCell};
    }
    if (const auto story = copyModel<StoryDataObject>(storyId))
        preparePictures(*story);
    // With pictures outstanding, both the filling and the base class's onEnter are put off until
    // buildWhenReady.
    if (pendingDownloads == 0) {
        fillLayout();
        PlacableLayout::onEnter();
    }
}

// Two numberings run side by side. featureNumber counts the elements sized by a picture and ties a
// picture to its link, while pictureOfElement leads from the article index to a place in pictures.
// With features at article indices 1 and 3, the first without a picture address, the second has
// feature number 1 but picture index 0.
void StoriesLayout::preparePictures(const StoryDataObject& story)
{
    int featureNumber = 0;
    for (std::size_t index = 0; index < story.articleData.size(); ++index) {
        const StoryElementDataObject& element = story.articleData[index];
        if (!isSizedByPicture(element))
            continue;
        hasScalebleImg = true;
        for (const TextMap& entry : element.elements) {
            const std::string type = textOf(entry, "type");
            const std::string url = textOf(entry, "url");
            if (type == "picture" && !url.empty()) {
                engine::Ref<ScalableImageLayout> picture = ScalableImageLayout::create(
                    url, -1, {this, &StoriesLayout::downloadImageDone}, {this, &StoriesLayout::downloadImageDone});
                // A picture that could not be created is not counted as pending, so the body does
                // not wait for it.
                if (!picture)
                    continue;
                ++pendingDownloads;
                picture->setTouchEnabled(false);
                picture->setTag(featureNumber);
                // The on-demand cells need to know it as much as a direct build, which would record it later.
                pictureOfElement.try_emplace(static_cast<int>(index), static_cast<int>(pictures.size()));
                // pictures and pictureUsed share their indices and must grow and be cleared
                // together.
                pictures.push_back(picture);
                pictureUsed.push_back(false);
            } else if (type == "website") {
                pictureLinks[featureNumber] = {url, kLinkTitle};
            }
        }
        ++featureNumber;
    }
}

// With two pictures the count goes from 2 to 1 without effect, then to 0, which builds the body.
// The first test keeps a surplus call from taking it below zero.
void StoriesLayout::downloadImageDone()
{
    // A failed picture counts as done too: it is left out, and the others still make the body.
    if (pendingDownloads > 0 && --pendingDownloads == 0)
        buildWhenReady();
}

void StoriesLayout::buildWhenReady()
{
    fillLayout();
    PlacableLayout::onEnter();
}

void StoriesLayout::fillLayout()
{
    WorkQueue::getInstance()->removeWorkers(this);
    PlacableScrollView* list = getScrollView();
    const auto story = copyModel<StoryDataObject>(storyId);
    if (!list || !story)
        return;
    // The cell indices in cellMap belong to the list's current rows, so both are emptied together.
    list->clearData();
    cellMap.clear();
    const int articleMode = articleModeOf(*story);

    for (int index = 0; index < static_cast<int>(story->articleData.size()); ++index) {
        const StoryElementDataObject& element = story->articleData[static_cast<std::size_t>(index)];
        // Cards are followed by a spacer; footers and features are not. If the list numbers its
        // rows from 0, a card, a feature and a footer give card 0, spacer 1, feature 2 and footer
        // 3.
        const bool isCard = element.layout != kFooterLayout && element.layout != kFeatureLayout;
        if (list->isRowFull()) {
            // Cells built on demand: a picture that is not there gets no cell at all.
            if (isSizedByPicture(element) && !pictureOfElement.contains(index))
                continue;
            cellMap[list->addPlaceholder()->index] = {index};
            if (isCard)
                cellMap[list->addPlaceholder()->index] = {kSpacerCell};
            continue;
        }
        Node* node = buildElement(*story, index, articleMode, true);
        // An element that yields no node gets neither a row nor a spacer.
        if (!node)
            continue;
        cellMap[list->addRow(node)->index] = {index};
        if (isCard)
            cellMap[list->addRow(createLayout<StorySpaceLayout>(kSpacerLayout))->index] = {kSpacerCell};
    }
    list->dataLoaded();
}

// Works on a copy of the element, since the story id and the caption flag are set for display. The
// result is null when a feature's picture is missing or cannot be placed.
Node* StoriesLayout::buildElement(const StoryDataObject& story, int elementIndex, int articleMode, bool direct)
{
    StoryElementDataObject element = story.articleData[static_cast<std::size_t>(elementIndex)];
    element.storyId = story.id;
    element.isCaption = true;
    if (element.layout == kFooterLayout) {
        auto* footer = engine::create<HomePageFooterLayout>(story.id, articleMode, 0);
        footer->buttonsSwallowTouches = true;
        footer->parseIfEmpty();
        return footer;
    }
    if (isSizedByPicture(element)) {
        const auto picture = pictureOfElement.find(elementIndex);
        if (picture == pictureOfElement.end())
            return nullptr;
        if (direct)
            pictureUsed[static_cast<std::size_t>(picture->second)] = true;
        return placePicture(picture->second);
    }
    // Copied first because the next call moves element: reading element.layout among the same
    // arguments could find it already emptied.
    const std::string layout = element.layout;
    auto* card = createLayout<StoryModuleLayout>(std::move(element), layout,
                                                 static_cast<StoryModuleLayout::ArticleMode>(articleMode), true);
    if (const PlacableScrollView* list = getScrollView())
        card->centreInWidth(list->getContentSize().width);
    return card;
}

// May run again for the same picture: the layout is parsed only while it has no children, and the
// image is added only while it has no parent.
Node* StoriesLayout::placePicture(int pictureIndex)
{
    ScalableImageLayout* layout = pictures[static_cast<std::size_t>(pictureIndex)].get();
    PlacableButton* image = layout->getImage();
    PlacableScrollView* list = getScrollView();
    if (!image || !list)
        return nullptr; // It failed to arrive.
    pictureUsed[static_cast<std::size_t>(pictureIndex)] = true;
    if (layout->getChildrenCount() == 0) {
        layout->layoutName = kFeatureLayout;
        layout->parseLayout();
    }
    layout->setChildVisible("content", false);
    layout->setChildVisible("btn", false);
    if (layout->hasPlacedElement("alert_video"))
        layout->setChildVisible("alert_video", false);

    const float listWidth = list->getContentSize().width;
    const engine::Size pictureSize = image->getContentSize();
    // A wide picture is scaled down to the list, a narrow one is centred and never enlarged. In a
    // list 300 wide, a picture of 600 by 400 gets scale 0.5 and a row 200 high; one 200 wide keeps
    // its size and moves 50 to the right.
    float offset = 0;
    engine::Size size = {listWidth, pictureSize.height};
    if (listWidth < pictureSize.width) {
        const float scale = listWidth / pictureSize.width;
        image->setScale(scale);
        size.height = pictureSize.height * scale;
    } else if (listWidth > pictureSize.width) {
        offset = (listWidth - pictureSize.width) / 2;
    }
    layout->setContentSize(size);

    const Node* anchor = layout->findOptional("content");
    // The "content" node supplies the anchor and the x position, but y is the row's full height in
    // either case.
    const engine::Vec2 at = anchor ? anchor->getPosition() : engine::Vec2{0, size.height};
    image->setAnchorPoint(anchor ? anchor->getAnchorPoint() : engine::Vec2{0, 1});
    image->setPosition({at.x + offset, size.height});
    if (!image->getParent())
        layout->addChild(image);

    const int featureNumber = layout->getTag();
    const auto link = pictureLinks.find(featureNumber);
    if (link != pictureLinks.end() && !link->second.first.empty()) {
        image->setEnabled(true);
        // The handler gets the image, not the layout, so the image needs the feature number as its
        // own tag for onImageClicked to find the link.
        image->setTag(featureNumber);
        image->setActivateHandler({this, &StoriesLayout::onImageClicked});
    } else {
        image->setEnabled(false);
    }
    layout->setTouchEnabled(true);
    return layout;
}

// Fills a placeholder when the list asks for it and leaves a cell that already has data untouched.
void StoriesLayout::loadCell(ScrollCell* cell)
{
    if (cell->getCellData())
        return;
    const auto story = copyModel<StoryDataObject>(storyId);
    const auto entry = cellMap.find(cell->index);
    if (!story || entry == cellMap.end() || entry->second.empty())
        return;
    if (entry->second.front() == kSpacerCell) {
        cell->loadCellData(createLayout<StorySpaceLayout>(kSpacerLayout));
        return;
    }
    for (const int elementIndex : entry->second) {
        // The story is copied afresh for each cell, so an index recorded by fillLayout is checked
        // against the current article before use.
        if (elementIndex < 0 || elementIndex >= static_cast<int>(story->articleData.size()) ||
            story->articleData[static_cast<std::size_t>(elementIndex)].layout.empty())
            break;
        if (Node* node = buildElement(*story, elementIndex, articleModeOf(*story), false))
            cell->loadCellData(node);
    }
}

void StoriesLayout::onImageClicked(Node* sender)
{
    const auto link = sender ? pictureLinks.find(sender->getTag()) : pictureLinks.end();
    if (link != pictureLinks.end())
        loadUrlInWebView(link->second.first, kLinkTitle, false);
}

// The picture callbacks are bound to this object, so those of pictures never placed are cancelled
// before the references go. The flags have to be read before either list is cleared.
void StoriesLayout::onExit()
{
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        if (!pictureUsed[index])
            pictures[index]->cancelImageReadyCallback(); // Its download is dropped with it.
    }
    pictures.clear();
    pictureUsed.clear();
    PlacableLayout::onExit();
}

} // namespace velloquin
