/*
 * Stacks rows into a tier's module, which the subclasses fill. Each addition goes through
 * addChildLayout(), which grows the module, lifts the earlier rows and puts the new one at the
 * bottom, so the order of the calls is the order from top to bottom. The module must be parsed
 * before the first row, since rows go under its "content" when it has one.
 */
#include "Layouts/Events/CampaignTierLayout.h"

#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

CampaignTierLayout::CampaignTierLayout(std::int64_t tierId) : PlacableLayout("feed"), tierId_(tierId) {}

void CampaignTierLayout::parseLayout()
{
    // A subclass may parse and stack its rows in the constructor, as AvailableCampaignLayout does;
    // this check keeps a later call from parsing over them.
    if (getChildrenCount() == 0)
        PlacableLayout::parseLayout();
}

void CampaignTierLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

std::optional<RecurringEventTierDataObject> CampaignTierLayout::readTier() const
{
    if (const auto cached = readModel<RecurringEventTierDataObject>(tierId_))
        return *cached;
    return std::nullopt;
}

void CampaignTierLayout::addTierName(const std::string& name)
{
    PlacableLayout* title = createAndParseLayout("feed_title");
    title->setText("txt", name, Fit::Shrink);
    addChildLayout(title);
}

PlacableLayout* CampaignTierLayout::childLayout(const std::string& name) const
{
    const auto found = childRegister_.find(name);
    return found == childRegister_.end() ? nullptr : found->second;
}

void CampaignTierLayout::addChildLayout(PlacableLayout* child)
{
    if (!child)
        return;
    const float childHeight = child->getContentSize().height;
    // The first row's height replaces the one that the layout came with, and later rows add to it.
    // Rows of 100 and then 40 give a height of 100, then 140, with the first row lifted to 40 and
    // the second at 0.
    const float height = childRegister_.empty() ? childHeight : getContentSize().height + childHeight;
    const engine::Size size{getContentSize().width, height};
    setContentSize(size);
    for (const char* part : {"content", "btn"}) {
        if (Node* node = findOptional(part))
            node->setContentSize(size);
    }
    // Every row stacked so far moves up, not only those that the register still names: it keeps the last row of
    // each layout name, so moving those alone would leave the earlier spacers under the newer rows.
    Node* content = findOptional("content");
    Node* parent = content ? content : this;
    for (Node* stacked : parent->getChildren()) {
        // Children that aren't layouts stay where they are.
        if (dynamic_cast<PlacableLayout*>(stacked))
            stacked->setPositionY(stacked->getPositionY() + childHeight);
    }
    child->setPosition({0, 0});
    parent->addChild(child);
    childRegister_[child->layoutName] = child;
}

void CampaignTierLayout::addSmallSpacer()
{
    PlacableLayout* spacer = createAndParseLayout("feed_spacer_small");
    // Only the background turns invisible; the spacer's height still counts in the stack.
    if (auto* background = spacer->findOptional<Quad>("bg"))
        background->setOpacity(0);
    addChildLayout(spacer);
}

void CampaignTierLayout::addBigSpacer()
{
    PlacableLayout* spacer = createAndParseLayout("feed_spacer_big");
    if (auto* background = spacer->findOptional<Quad>("bg"))
        background->setOpacity(0);
    addChildLayout(spacer);
}

bool CampaignTierLayout::showTierPicture(PlacableLayout& row, const std::string& url, std::int32_t version)
{
    auto* picture = row.findOptional<DynamicButton>("img");
    // False also for a row without "img". True means that the download was started, not that it
    // has finished.
    if (!picture || !StringUtil::isPresent(url))
        return false;
    picture->setOldSize(picture->getContentSize(), true);
    picture->setURLAndVersion(url, version, false);
    picture->startDownload();
    return true;
}

} // namespace velloquin
