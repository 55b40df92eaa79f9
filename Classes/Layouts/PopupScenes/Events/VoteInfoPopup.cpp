#include "Layouts/PopupScenes/Events/VoteInfoPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableSprite.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(VoteInfoPopup);

VoteInfoPopup::VoteInfoPopup()
{
    setKeypadEnabled(true);
}

void VoteInfoPopup::onEnter()
{
    parseIfEmpty();
    setVisibleAndEnabled("btn_action_1", false);
    setLocalizedText("btn_action_2", "localization_ok", Fit::Shrink);
    if (auto* close = onSwallowedTap("btn_action_2", &VoteInfoPopup::activateBtnClose))
        close->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
    setLocalizedText("txt_message", "localization_vote_text");
    setLocalizedText("txt_title", "localization_vote_title", Fit::Shrink);
    // It has a layout of its own; a link may still open it with the voting introduction's, which also has the
    // event's picture and vote button.
    for (const char* unused : {"img", "btn_action_3"}) {
        if (hasPlacedElement(unused))
            setVisibleAndEnabled(unused, false);
    }
    // Its one button stands in the middle.
    if (engine::Node* ok = findOptional("btn_action_2"); ok && ok->getParent())
        ok->setPositionX((ok->getParent()->getContentSize().width - ok->getContentSize().width) / 2);
    PopupScene::onEnter();
}

void VoteInfoPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void VoteInfoPopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateBtnClose(nullptr); });
}

} // namespace velloquin
