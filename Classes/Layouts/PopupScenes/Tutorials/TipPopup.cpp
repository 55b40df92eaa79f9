/*
 * Fills a fixed layout with a tip's texts, icons and picture, then waits for its one button.
 * Everything is set up in onEnter, after the data has been parsed. A tap locks the input, closes
 * the popup unless the data leaves that to the flow, and then runs the data's delegate.
 */
#include "Layouts/PopupScenes/Tutorials/TipPopup.h"

#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/TipPopupData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <array>
#include <utility>

namespace velloquin {

REGISTER_SCENE(TipPopup);

TipPopup::TipPopup()
{
    setKeypadEnabled(true);
}

TipPopup::~TipPopup()
{
    setKeypadEnabled(false);
}

bool TipPopup::init()
{
    // Refusing any other data here is what lets getSceneData dereference its pointer unchecked.
    return sceneDataAs<TipPopupData>() && PopupScene::init();
}

TipPopupData& TipPopup::getSceneData() const
{
    return *sceneDataAs<TipPopupData>();
}

void TipPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    showTexts();

    if (PlacableButton* button = findButton("tip_btn")) {
        button->setIsTouchEnabled(true);
        button->setSwallowTouches(true);
        const std::string& label = getSceneData().button1Text;
        button->setLabel(label.empty() ? localized("continue") : label, Fit::Shrink, TextFlags::UpperCase);
        onTap("tip_btn", &TipPopup::activateButtonHandler);
    }
    showIcons();
    showImage();
    // The function captures nothing and works on the popup it is handed, so it holds no pointer to
    // this one.
    sceneStack().setCurrentPopupExitTransitionFunc(
        [](PopupScene& popup, const TransitionCallback& done) { popup.transitionPopOut(done); });
}

void TipPopup::showTexts()
{
    const TipPopupData& data = getSceneData();
    // The names run one behind the fields: title2 goes to txt_tip_title1 and textMessage2 to
    // txt_tip_msg1. Empty texts are set as well, which clears whatever the layout had there.
    const std::array<std::pair<const char*, const std::string*>, 9> texts{{
        {"txt_tip_title", &data.title1},
        {"txt_tip_title1", &data.title2},
        {"txt_tip_title2", &data.title3},
        {"txt_tip_title3", &data.title4},
        {"txt_message", &data.eventTextMessage},
        {"txt_tip_msg", &data.textMessage1},
        {"txt_tip_msg1", &data.textMessage2},
        {"txt_tip_msg2", &data.textMessage3},
        {"txt_tip_msg3", &data.textMessage4},
    }};
    for (const auto& [path, text] : texts)
        setText(path, *text, Fit::Shrink);
    setText("txt_title", data.eventTextTitle, Fit::Shrink, data.toUpperCase ? TextFlags::UpperCase : TextFlags::None);
}

void TipPopup::showIcons()
{
    for (int icon = 1; icon <= 3; ++icon) {
        const std::string name = "icn_tip_" + std::to_string(icon);
        // Icon n keeps only its nth colour: for icn_tip_2, color_2 is shown while color_1 and
        // color_3 are hidden.
        for (int colour = 1; colour <= 3; ++colour)
            setChildVisible(name + ".color_" + std::to_string(colour), colour == icon);
        setGlyph(name + ".txt_tip_title", "time", Fit::Shrink);
    }
}

void TipPopup::showImage()
{
    const TipPopupData& data = getSceneData();
    auto* image = findOptional<DynamicButton>("info.img");
    if (!image)
        return;
    image->setOldSize(image->getContentSize(), Placer::isDeviceWiderThanTaller());
    // The path wins when both pictures are given. With neither, the layout's own picture and
    // visibility are left alone.
    if (!data.imageFilePath.empty()) {
        image->setURLAndVersion(data.imageFilePath, data.version, false);
        image->cropToFill = true;
        image->startDownload();
        image->setVisible(true);
    } else if (data.image) {
        // Each data object holds its own reference, so a copy keeps the picture after the original has gone.
        const std::string key =
            "tip_popup_image_" + StringUtil::convert(reinterpret_cast<std::uintptr_t>(data.image.get()));
        image->cropToFill = true;
        if (engine::Texture* texture = engine::textureCache().addImage(data.image.get(), key))
            image->swapTexture(texture);
        image->setVisible(true);
    }
}

void TipPopup::activateButtonHandler(engine::Node* node)
{
    if (inputLocked)
        return;
    // Locked before the handler runs, so a second tap does nothing. When manualClose keeps the
    // popup open, setEnableInput(true) is what lets the button answer again.
    inputLocked = true;
    const engine::Ref<TipPopup> keepAlive(this);
    // Held apart from the data, which leaves with the popup.
    const TapHandler handler = getSceneData().buttonDelegate;
    if (!getSceneData().manualClose)
        sceneStack().popPopup(true);
    handler(node);
}

void TipPopup::enableButtons(bool enabled)
{
    // This changes the button itself and leaves inputLocked as it is, so enabling the button does
    // not undo the lock of an earlier tap.
    if (PlacableButton* button = findButton("tip_btn"))
        button->setEnabled(enabled, false, true);
}

void TipPopup::onBackKey(engine::Event*) {}

} // namespace velloquin
