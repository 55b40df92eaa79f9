/*
 * Runs the opening of both profile popups in two stages. Entering reads the scene data, sets the
 * title and footer and builds the empty list; the end of a transition then has the subclass fill
 * that list through createContent. The scene data read on entering is shared with the subclasses,
 * and later steps check it before use.
 */
#include "Layouts/PopupScenes/Profiles/ProfilePopupBase.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Profiles/ProfilePopupPage.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

ProfilePopupBase::ProfilePopupBase()
{
    setKeypadEnabled(true);
}

ProfilePopupBase::~ProfilePopupBase()
{
    setKeypadEnabled(false);
}

bool ProfilePopupBase::init()
{
    // A link can name the popup; without a player there is nothing to show.
    return sceneDataAs<ModalProfileSceneData>() && ModalPopupScene::init();
}

void ProfilePopupBase::onEnter()
{
    parseIfEmpty();
    // init() turns down a popup without this data, which is why it is dereferenced here unchecked.
    data = sceneDataAs<ModalProfileSceneData>();
    title = profilePopupTitle(*data);
    setModalWithFooter(!isOwnProfile(*data));
    ModalPopupScene::onEnter();
    // A second entry keeps the list, and with it the content already made.
    if (!list)
        list = setUpProfilePage(*this, *data, {this, &ProfilePopupBase::onReportUser});
    if (list)
        list->nodesPerCell = ProfileLayout::kGridWidth;
}

void ProfilePopupBase::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
    if (!data)
        return;
    if (!isOwnProfile(*data))
        showSecondaryContainer();
    // This runs after each transition, so the flag keeps the content from being built twice.
    if (contentCreated)
        return;
    contentCreated = true;
    createContent();
}

void ProfilePopupBase::onBtnBack(engine::Node* sender)
{
    // The base is named outright because onBackBtnPressed is overridden to call this method; a
    // virtual call would recurse without end.
    ModalPopupScene::onBackBtnPressed(sender);
}

void ProfilePopupBase::onReportUser(engine::Node*)
{
    if (data)
        reportProfile(*data);
}

void ProfilePopupBase::closeAllPopups()
{
    // Set while this popup is still the current one, hence before the pop.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true, false);
}

void ProfilePopupBase::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
