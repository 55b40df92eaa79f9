/*
 * Shows the look's card with its message and footer, and reports the player's choice to the guided
 * flow. On entry the buttons are defined and the layout parsed before the base class enters, then
 * the rows are added and the popup is sized to them. The picture loads on its own: a callback
 * reveals it and sets avatarLoaded, and until then each return to the foreground asks for it
 * again. All three buttons and the back key end in answer(), which closes the popup before calling
 * the flow.
 */
#include "Layouts/PopupScenes/Tutorials/NufEventSubmitPopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Base/Ref.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/NufEventSubmitPopupSceneData.h"
#include "Layouts/PopupScenes/Tutorials/NufPopupParts.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(NufEventSubmitPopup);

namespace {

constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;
/// The title's band reaches this far beyond the title, half on each side.
constexpr float kTitleBandMargin = 40;

} // namespace

NufEventSubmitPopup::NufEventSubmitPopup()
{
    setKeypadEnabled(true);
}

NufEventSubmitPopup::~NufEventSubmitPopup()
{
    setKeypadEnabled(false);
}

bool NufEventSubmitPopup::init()
{
    // Scene data of another type fails here, so submitData() can dereference its cast unchecked.
    return sceneDataAs<NufEventSubmitPopupSceneData>() && GenericPopup::init();
}

NufEventSubmitPopupSceneData& NufEventSubmitPopup::submitData() const
{
    return *sceneDataAs<NufEventSubmitPopupSceneData>();
}

void NufEventSubmitPopup::onEnter()
{
    NufEventSubmitPopupSceneData& data = submitData();
    // Any button closes this popup, so one tap disables them all and a second answer can't follow.
    nuf_popup_parts::defineButtons(data, {data.getBtnText1(), data.getBtnText2(), data.getBtnText3()},
                                   {TapHandler(this, &NufEventSubmitPopup::btn1Handler),
                                    TapHandler(this, &NufEventSubmitPopup::btn2Handler),
                                    TapHandler(this, &NufEventSubmitPopup::btn3Handler)},
                                   {.disableAllOnTap = true});

    parseIfEmpty();
    // Comes after the parse, since the header must exist before it can be hidden.
    if (data.title.empty())
        setChildVisible("header", false);
    GenericPopup::onEnter();

    addRow(createGenericLookResult());
    addRow(createMessage(localized(data.getText())));
    const float width = getScrollView() ? getScrollView()->getContentSize().width : 0;
    addRow(
        createBaseSpacer(width, (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer) * Placer::getMinScale()));
    setCloseButtonEnabled(false);
    resizePopupToContent();
}

PlacableLayout* NufEventSubmitPopup::createGenericLookResult()
{
    PlacableLayout* card = createAndParseLayout("generic_look_result");
    lookResultLayout = card;
    const NufEventSubmitPopupSceneData& data = submitData();

    card->setGlyph("logo.txt", "logo", Fit::Shrink);
    // The result is how much wider the title became. Moving it left by half of that spreads the
    // growth evenly: a title that grows by 80 moves 40 to the left.
    const float growth =
        card->setText("info.txt_title", localized(data.getSubTitle()), Fit::GrowWidth, TextFlags::UpperCase);
    if (Node* title = card->findOptional("info.txt_title"))
        title->setPositionX(title->getPositionX() - growth / 2);
    // The band widens with the title and is shifted by half the difference to stay centred. At a
    // scale of 1, a band of 200 with a growth of 80 becomes 200 + 80 + 40 = 320 wide and moves by
    // (200 - 320) / 2 = -60.
    if (auto* band = card->findOptional<Quad>("title_bg")) {
        const float oldWidth = band->getScaledWidth();
        band->setSize(
            {oldWidth + growth + kTitleBandMargin * Placer::getMinScale(), band->getScaledContentSize().height});
        band->setPositionX(band->getPositionX() + (oldWidth - band->getScaledWidth()) / 2);
    }
    if (data.getSubSubTitle().empty())
        card->setChildVisible("info.txt_subtitle", false);
    else
        card->setText("info.txt_subtitle", localized(data.getSubSubTitle()), Fit::Shrink, TextFlags::UpperCase);

    loadLookPicture();
    return card;
}

void NufEventSubmitPopup::loadLookPicture()
{
    auto* picture = lookResultLayout ? lookResultLayout->findOptional<DynamicButton>("avatar") : nullptr;
    if (!picture)
        return;
    std::string address;
    // A look that isn't in the cache ends the attempt quietly; the next return to the foreground
    // tries again.
    if (const auto look = readModel<UserOutfitDataObject>(submitData().getUserOutfitId()))
        address = look->avatarUrl;
    else
        return;
    // The button is cleared before each load, as an earlier attempt may have left it unfinished.
    picture->clear(false);
    picture->isAvatarImage = true;
    picture->noAvatarPadding = true;
    nuf_popup_parts::loadPicture(*picture, address, {this, &NufEventSubmitPopup::avatarImageLoaded});
}

void NufEventSubmitPopup::avatarImageLoaded(DynamicButton* button)
{
    button->revealOnNextFrame();
    if (!lookResultLayout)
        return;
    auto sparkle = engine::make<engine::ParticleSystem>();
    // The sparkle is optional: if its file can't be read, the picture still counts as loaded. It
    // sits at the button's middle, so at (100, 150) on a button of 200 by 300.
    if (sparkle->initWithFile("SparkleFlare.plist")) {
        sparkle->setAnchorPoint({0.5f, 0.5f});
        sparkle->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(sparkle);
    }
    avatarLoaded = true;
}

void NufEventSubmitPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void NufEventSubmitPopup::answer(int button, Node* node)
{
    // Closing may drop the last reference to this popup, so it is held until the method ends.
    const engine::Ref<NufEventSubmitPopup> keepAlive(this);
    // The back key passes a null node, for which the cast gives null and nothing is disabled.
    if (auto* tapped = dynamic_cast<PlacableButton*>(node))
        tapped->setEnabled(false, false, true);
    const NufEventSubmitPopupSceneData& data = submitData();
    // The delegate and the event id are taken out before closing, so neither is read from the
    // popup's data afterwards.
    const TapHandler flow = button == 1   ? data.getBtn1Delegate()
                            : button == 2 ? data.getBtn2Delegate()
                                          : data.getBtn3Delegate();
    const std::int32_t eventId = data.getEventId();
    closePopup();
    flow(node);
    // Only the first button is logged, and only after the flow has run; the back key counts as
    // that button.
    if (button == 1)
        Pixlog::logAction("Event", {{"action_item", "nuf_first_look"}, {"item_id", std::to_string(eventId)}});
}

void NufEventSubmitPopup::btn1Handler(Node* node)
{
    answer(1, node);
}

void NufEventSubmitPopup::btn2Handler(Node* node)
{
    answer(2, node);
}

void NufEventSubmitPopup::btn3Handler(Node* node)
{
    answer(3, node);
}

void NufEventSubmitPopup::onBackKey(engine::Event*)
{
    // Only the first press passes, since the exchange returns the flag's old value while setting
    // it.
    if (std::exchange(backKeyUsed_, true))
        return;
    btn1Handler(nullptr);
}

void NufEventSubmitPopup::onApplicationWillEnterForeground()
{
    // A load interrupted in the background would leave the card without its picture; one that has
    // arrived is not fetched again.
    if (!avatarLoaded)
        loadLookPicture();
}

} // namespace velloquin
