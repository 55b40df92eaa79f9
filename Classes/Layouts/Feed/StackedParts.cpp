/*
 * Grows a card downwards: each new part goes in at the bottom, and what is already there moves up
 * by its height.
 */
#include "Layouts/Feed/StackedParts.h"

#include "UI/Layout/PlacableLayout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

void stackPart(PlacableLayout& card, PlacableLayout* part, StackedParts& parts)
{
    if (!part)
        return;
    const float partHeight = part->getContentSize().height;
    // Parts of 100 and then 40 give heights of 100 and 140, and the first part ends at y 40.
    const float height = parts.empty() ? partHeight : card.getContentSize().height + partHeight;
    const engine::Size size{card.getContentSize().width, height};
    // The qualified call bypasses any override of setContentSize in the card's own class.
    card.PlacableLayout::setContentSize(size);
    engine::Node* content = card.findOptional("content");
    if (content)
        content->setContentSize(size);
    if (engine::Node* button = card.findOptional("btn"))
        button->setContentSize(size);

    engine::Node* parent = content ? content : &card;
    // Runs before the new part is added, which would otherwise be shifted too.
    for (engine::Node* existing : parent->getChildren())
        existing->setPositionY(existing->getPositionY() + partHeight);
    part->setPosition({0, 0});
    parent->addChild(part);
    // A repeated layout name leaves the newest part in the map; the earlier one stays in the card.
    parts[part->layoutName] = part;
}

void stackSpacer(PlacableLayout& card, const std::string& layout, StackedParts& parts)
{
    PlacableLayout* spacer = PlacableLayout::createAndParseLayout(layout);
    if (auto* background = spacer->findOptional<Quad>("bg"))
        background->setOpacity(0);
    stackPart(card, spacer, parts);
}

void showPictureAgain(DynamicButton& picture, PlacableLayout& card, const std::string& url, int version)
{
    picture.clear(false);
    picture.setParentLayout(&card);
    picture.setURLAndVersion(url, version);
    picture.addSpinningWheel(true);
    if (!url.empty())
        picture.startDownload();
    picture.setVisible(true);
}

} // namespace velloquin
