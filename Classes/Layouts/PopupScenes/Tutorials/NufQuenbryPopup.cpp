/*
 * Builds a popup from an optional picture, up to two texts and the footer buttons, and passes the
 * player's choice to the guided flow. onEnter puts the buttons on the scene data, lets the base
 * class enter and then adds the rows from top to bottom. The button handlers and the back key all
 * end in answer, which closes the popup before it calls the flow.
 */
#include "Layouts/PopupScenes/Tutorials/NufQuenbryPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/NufPopupParts.h"
#include "Layouts/PopupScenes/Tutorials/NufQuenbryPopupSceneData.h"
#include "Network/GameConstants.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(NufQuenbryPopup);

namespace {

constexpr float kPhoneSpacer = 20;
constexpr float kTabletSpacer = 40;

} // namespace

NufQuenbryPopup::NufQuenbryPopup()
{
    setKeypadEnabled(true);
}

NufQuenbryPopup::~NufQuenbryPopup()
{
    setKeypadEnabled(false);
}

bool NufQuenbryPopup::init()
{
    // Refuses to open without its own kind of scene data, which imageData then dereferences
    // without a check.
    return sceneDataAs<NufQuenbryPopupSceneData>() && GenericPopup::init();
}

NufQuenbryPopupSceneData& NufQuenbryPopup::imageData() const
{
    return *sceneDataAs<NufQuenbryPopupSceneData>();
}

void NufQuenbryPopup::onEnter()
{
    NufQuenbryPopupSceneData& data = imageData();
    nuf_popup_parts::defineButtons(data, {data.getBtnText1(), data.getBtnText2(), data.getBtnText3()},
                                   {TapHandler(this, &NufQuenbryPopup::btn1Handler),
                                    TapHandler(this, &NufQuenbryPopup::btn2Handler),
                                    TapHandler(this, &NufQuenbryPopup::btn3Handler)},
                                   {.disableAllOnTap = true});
    parseIfEmpty();
    GenericPopup::onEnter();

    const float width = getScrollView() ? getScrollView()->getContentSize().width : 0;
    // Spacers scale with the screen: at a minimum scale of 1.5 a phone gets 20 * 1.5 = 30 and a
    // tablet 60.
    const auto spacer = [width] {
        return createBaseSpacer(width,
                                (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale());
    };
    if (!data.getImgPath().empty())
        addRow(createGenericImgAlt());
    addRow(spacer());
    // Each text brings the spacer below it, so an empty one leaves no double gap. With both texts
    // the rows are spacer, message, spacer, description, spacer; with neither, the one spacer
    // above stays.
    for (const std::string* message : {&data.getText(), &data.getDescription()}) {
        if (message->empty())
            continue;
        addRow(createMessage(*message));
        addRow(spacer());
    }
    setCloseButtonEnabled(false);
    resizePopupToContent();
}

PlacableLayout* NufQuenbryPopup::createGenericImgAlt()
{
    imageLayout = createAndParseLayout("generic_img_alt");
    if (auto* picture = imageLayout->findOptional<DynamicButton>("img"))
        nuf_popup_parts::loadPicture(*picture, GameConstants::getInstance()->contentBase() + imageData().getImgPath(),
                                     {this, &NufQuenbryPopup::imageLoaded});
    return imageLayout;
}

void NufQuenbryPopup::imageLoaded(DynamicButton* button)
{
    // loadPicture keeps the button hidden while it is empty; this shows it once the picture has
    // come.
    button->revealOnNextFrame();
}

void NufQuenbryPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void NufQuenbryPopup::answer(const TapHandler& flow, Node* node)
{
    // Holds the popup until the flow's handler returns, as closing may give up the last other
    // reference to it.
    const engine::Ref<NufQuenbryPopup> keepAlive(this);
    // The flow's handler may belong to what the popup lets go as it closes: a copy outlives that.
    const TapHandler held = flow; // NOLINT(performance-unnecessary-copy-initialization)
    closePopup();
    held(node);
}

void NufQuenbryPopup::btn1Handler(Node* node)
{
    answer(imageData().getBtn1Delegate(), node);
}

void NufQuenbryPopup::btn2Handler(Node* node)
{
    answer(imageData().getBtn2Delegate(), node);
}

void NufQuenbryPopup::btn3Handler(Node* node)
{
    answer(imageData().getBtn3Delegate(), node);
}

void NufQuenbryPopup::onBackKey(engine::Event*)
{
    // The first press finds false and leaves true behind, so later ones do nothing. The flow's
    // handler gets a null node from this path and must not count on a button.
    if (std::exchange(backKeyUsed_, true))
        return;
    btn1Handler(nullptr);
}

} // namespace velloquin
