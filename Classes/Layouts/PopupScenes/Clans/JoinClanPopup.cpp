/*
 * Invites a player to join a clan. createAndShow pushes the popup with a title only; onEnter then
 * adds the footer buttons its data lacks, builds the rows and sizes the popup to them. Reading
 * more lays an article over the invitation, while joining just pops it and leaves the player with
 * what lies beneath.
 */
#include "Layouts/PopupScenes/Clans/JoinClanPopup.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/FooterButtonHandler.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(JoinClanPopup);

namespace {

constexpr int kReadMoreButton = 1;
constexpr int kJoinButton = 2;
/// The feature picture is the same whatever its version.
constexpr int kAnyVersion = -1;

} // namespace

JoinClanPopup::JoinClanPopup()
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

JoinClanPopup::~JoinClanPopup()
{
    setKeypadEnabled(false);
}

void JoinClanPopup::createAndShow()
{
    // Looks at the top popup alone, so an invitation covered by another popup does not stop a
    // second one.
    if (sceneStack().currentPopupAs<JoinClanPopup>())
        return;
    auto data = engine::make<JoinClanPopupSceneData>();
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    data->setText(localized("clan_empty_title"), "", "");
    sceneStack().pushPopup("JoinClanPopup", "generic", data);
}

void JoinClanPopup::onEnter()
{
    // The buttons go into the scene data before the layout is parsed and the base class enters.
    addMissingButtons();
    parseIfEmpty();
    GenericPopup::onEnter();
    // Without a game object in the cache the picture row is left out, and the texts still show.
    if (const auto game = readModel<GameDataObject>()) {
        const std::string picture = game->fashionHouseImg;
        addRow(createStoryImage(picture, kAnyVersion));
    }
    addRow(createSpacer());
    addRow(createTitle(localized("clan_empty_title")));
    addRow(createMessage(localized("clan_empty_body")));
    addRow(createSpacer());
    resizePopupToContent();
}

void JoinClanPopup::addMissingButtons()
{
    auto* data = sceneDataAs<GenericPopupSceneData>();
    if (!data)
        return;
    // A button that the opener has set keeps its own text and handler; just the empty places are
    // filled.
    if (!data->hasButtonAtIndex(kReadMoreButton))
        data->setupButtonByIndex(kReadMoreButton, localized("clan_read_more"),
                                 handlerOfShowingPopup(&JoinClanPopup::readMoreHandler));
    if (!data->hasButtonAtIndex(kJoinButton))
        data->setupButtonByIndex(kJoinButton, localized("join"), handlerOfShowingPopup(&JoinClanPopup::joinHandler));
}

PlacableLayout* JoinClanPopup::createStoryImage(const std::string& url, int version)
{
    PlacableLayout* row = createAndParseLayout("story_img_feature");
    // The layout holds the picture in its "content" box.
    auto* picture = row->findOptional<DynamicButton>("content.img");
    const PlacableScrollView* list = getScrollView();
    if (picture && list) {
        const float width = list->getContentSize().width;
        const engine::Size box = picture->getContentSize();
        // Scales the height by the same factor as the width: a box of 300 by 150 in a list 600
        // wide becomes 600 by 300.
        const engine::Size fitted{width, box.height * width / box.width};
        row->setContentSize(fitted);
        if (Node* content = row->findOptional("content"))
            content->setContentSize(fitted);
        picture->setContentSize(fitted);
        picture->setOldSize(fitted);
        picture->targetFitMode = PictureOptions::TargetFit::Width;
        picture->setURLAndVersion(url, version, false);
        picture->startDownload();
    }
    row->setVisibleAndEnabled("btn", false);
    if (row->hasPlacedElement("alert_video"))
        row->setChildVisible("alert_video", false);
    return row;
}

void JoinClanPopup::readMoreHandler(Node*)
{
    const std::int32_t storyId = readField(&GameDataObject::fashionHouseStoryId);
    if (storyId < 1) {
        // With no story to open, the invitation stays on top, so its buttons are turned on again
        // for another tap.
        enableButtons(true);
        return;
    }
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    data->setModuleDataId(storyId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data);
}

void JoinClanPopup::joinHandler(Node*)
{
    sceneStack().popPopup(false);
}

void JoinClanPopup::activateBtnClose(Node* sender)
{
    GenericPopup::activateBtnClose(sender);
}

void JoinClanPopup::onExit()
{
    GenericPopup::onExit();
}

void JoinClanPopup::onBackKey(engine::Event* event)
{
    // The back key closes the popup by the same path as the close button.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
