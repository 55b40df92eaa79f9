/*
 * Fills the voting banner from the cached event, stretches its quads behind it on entering, and
 * handles its two buttons. The event id and the report theme must be set before parsing, which
 * reads both. The help button disables itself until the scene regains focus, while the vote button
 * tells the board and then removes the banner.
 */
#include "Layouts/Events/VoteAlertLayout.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventPicture.h"
#include "Layouts/Events/JudgingLayoutUltra.h"
#include "Layouts/PopupScenes/Events/JudgeAlertPopup.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <vector>

namespace velloquin {

namespace {

constexpr int kDimZOrder = -2;

} // namespace

VoteAlertLayout::VoteAlertLayout() : PlacableLayout("vote_alert_ultra") {}

void VoteAlertLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // With no cached event, the parsed widgets stay but get no handlers, texts or picture.
    const auto event = readModel<EventDataObject>(eventId_);
    if (!event)
        return;
    // The report theme skips the texts and tap handlers, yet the event picture below is still
    // shown.
    if (!reportTheme_) {
        onTap("btn_2", &VoteAlertLayout::onBtnGotoStory);
        setText("btn_2", StringUtil::addTagToText(StringUtil::kTagUnderline, localized("how_voting_works")),
                Fit::Shrink);
        onTap("btn_1", &VoteAlertLayout::onBtnVote);
        setLocalizedText("btn_1", "vote", Fit::Shrink, TextFlags::UpperCase);
        setText("txt_title", StringUtil::getUpperString(event->moduleHeaderTitle, StringUtil::getLocale()),
                Fit::Shrink);
        setText("txt_description", event->votingCriteria);
    }
    if (auto* picture = find<DynamicButton>("img"))
        showEventPicture(*picture, *event);
}

void VoteAlertLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    // Gathered first, so z orders are not changed while the child list is being walked.
    std::vector<Quad*> quads;
    for (engine::Node* child : getChildren()) {
        if (auto* quad = dynamic_cast<Quad*>(child))
            quads.push_back(quad);
    }
    for (Quad* quad : quads) {
        const float height = quad->getContentSize().height;
        quad->setAnchorPoint({0.5f, 0.5f});
        quad->setPosition(Placer::winWidth / 2, Placer::winHeight / 2);
        // Scales to twice the window height: a quad 100 high in a window 800 high gets 16. A zero
        // height keeps its scale, avoiding a division by zero.
        if (height > 0)
            quad->setScale(2 * Placer::winHeight / height);
        quad->setLocalZOrder(kDimZOrder);
    }
    if (engine::Node* background = findOptional("bg"))
        background->setLocalZOrder(0);
}

void VoteAlertLayout::onBtnGotoStory(engine::Node* sender)
{
    // Blocks a second tap while the help is open; sceneRegainedFocus() enables the button again.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    openVotingHelpArticle();
}

void VoteAlertLayout::onBtnVote(engine::Node* sender)
{
    // The board lets go of the banner here, so it must stay alive to the end of this call.
    engine::Ref<VoteAlertLayout> self(this);
    if (board_)
        board_->voteAlertClosed(sender);
    removeFromParent();
}

void VoteAlertLayout::sceneRegainedFocus()
{
    for (const char* path : {"btn_1", "btn_2"}) {
        if (hasPlacedElement(path))
            setChildEnabled(path, true);
    }
}

} // namespace velloquin
