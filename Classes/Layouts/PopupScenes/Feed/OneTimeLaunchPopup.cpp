/*
 * Fills the generic popup with a picture, a title, a message and a button, and acts on the button
 * by the popup's type. Entry reports the view to the server, adds the rows and then sizes the
 * popup. The button follows a link, asks the server to switch the interface, or simply closes. The
 * switch ends in a callback that clears local data and reloads the game. Texts, type and link are
 * read from the scene data, and without it the popup has no rows and reports nothing.
 */
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopup.h"

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/BinaryDataManager.h"
#include "Layouts/Feed/AlertLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopupSceneData.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Platform/CacheFolders.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"

#include <string>

namespace velloquin {

REGISTER_SCENE(OneTimeLaunchPopup);

namespace {

constexpr float kPhoneSpacer = 40;
constexpr float kTabletSpacer = 80;
// The interface version that is saved just before the game reloads.
constexpr int kModernInterface = 3;

} // namespace

OneTimeLaunchPopup::OneTimeLaunchPopup()
{
    // Set in the constructor because onEnter parses the layout as its first step.
    layoutName = "generic";
    setKeypadEnabled(true);
}

OneTimeLaunchPopup::~OneTimeLaunchPopup()
{
    setKeypadEnabled(false);
}

void OneTimeLaunchPopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    const auto* data = sceneDataAs<OneTimeLaunchPopupSceneData>();
    if (!data)
        return;
    callServer(this, "ViewPopup", {{"type", data->getPopupType()}, {"item_id", std::to_string(data->getPopupId())}});
    addRows(*data);
    resizePopupToContent();
}

// The rows are stacked in the order of the calls, each followed by a spacer, so moving a pair of
// calls moves that part of the popup.
void OneTimeLaunchPopup::addRows(const OneTimeLaunchPopupSceneData& data)
{
    PlacableLayout* picture = createAndParseLayout("generic_img");
    if (auto* image = picture->findOptional<DynamicButton>("img")) {
        // The image takes its row's size before the download starts, so the picture is cropped to
        // the row and the row does not depend on the picture's own size.
        image->setContentSize(picture->getContentSize());
        image->cropToFill = true;
        image->setOldSize(picture->getContentSize());
        image->setURLAndVersion(data.getImage(), 0);
        image->startDownload();
    }
    addRow(picture);
    addRow(createLaunchSpacer());

    PlacableLayout* title = createAndParseLayout("generic_title");
    title->setText("txt_message", data.getTitle(), Fit::Shrink);
    addRow(title);
    addRow(createLaunchSpacer());

    PlacableLayout* message = createAndParseLayout("generic_msg");
    message->setText("txt_message", data.getBody(), Fit::GrowHeight);
    addRow(message);
    addRow(createLaunchSpacer());

    PlacableLayout* button = createAndParseLayout("generic_btn");
    button->setText("btn", data.getBtnText(), Fit::Shrink);
    button->onSwallowedTap("btn", TapHandler(this, &OneTimeLaunchPopup::activateBtn));
    addRow(button);
    addRow(createLaunchSpacer());
}

PlacableLayout* OneTimeLaunchPopup::createLaunchSpacer() const
{
    const float points = DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer;
    // The spacer is as wide as the list, or as the popup itself if the layout has no "content".
    // Its height follows the device: at a scale of 1.5, 60 on a phone and 120 on a tablet.
    const engine::Node* list = findOptional("content");
    const float width = list ? list->getContentSize().width : getContentSize().width;
    return createBaseSpacer(width, Placer::getMinScale() * points);
}

void OneTimeLaunchPopup::sendPixel(const char* actionTaken) const
{
    const auto* data = sceneDataAs<OneTimeLaunchPopupSceneData>();
    // An entry without a type and an id would say nothing, so none is logged.
    if (!data)
        return;
    Pixlog::logEvent("one_time_popup", {{"action_taken", actionTaken},
                                        {"popup_type", data->getPopupType()},
                                        {"popup_id", data->getPopupId()},
                                        {"user_id", HudTopLayout::getCachedUserID()}});
}

void OneTimeLaunchPopup::activateBtn(engine::Node*)
{
    const auto* data = sceneDataAs<OneTimeLaunchPopupSceneData>();
    // Missing scene data gives an empty link and an empty type, which match neither special case,
    // so the button just closes the popup.
    const LinkRecord link = data ? data->link : LinkRecord{};
    const std::string type = data ? data->getPopupType() : std::string();
    // A launch popup without a link fails this test and ends in the last branch, which closes it.
    if (type == OneTimeLaunchPopupSceneData::kLaunchPopup && !link.empty()) {
        // The popup stays: the link decides what comes next.
        Pixlog::logAction("Event", PixelPairs(newsLinkPixelPairs(link)));
        DeepLinkManager::singleton()->pushDeepLink(LinkRecord(link), true);
    } else if (type == OneTimeLaunchPopupSceneData::kModernUISwitchPopup) {
        sendPixel("modern_ui_switch");
        // The popup stays open while the request runs; the callback then reloads the whole game.
        callServer(this, "SetUserDetails", {{"switch_ui", "true"}}, &OneTimeLaunchPopup::didModernUISwitch);
    } else {
        sceneStack().popPopup();
    }
}

void OneTimeLaunchPopup::didModernUISwitch(const GameJSONValue&, bool, bool)
{
    // The switch goes ahead when the server refused it too: the reloaded game reads the interface from the user's
    // data, which decides.
    setPrefsLong("default_hair", -1);
    setPrefsLong("default_makeup", -1);
    setPrefsString("default_skin", "");
    // The manifest, the garment images and the loaded tables are dropped before the reload, so
    // that the restarted game does not go on with data of the previous interface.
    removeManifestFile();
    flushGarmentImages();
    GarmentManager::singleton()->init();
    BinaryDataManager::getInstance()->clearBinManagers();
    HudTopLayout::clearCachedUserUIAvatarVersion();
    // Saved after the cached version is cleared and before the reload. Keep reloadGame last, since
    // the steps above prepare what it starts from.
    saveUserUIVersion(kModernInterface);
    GameApplication::getInstance()->reloadGame();
}

void OneTimeLaunchPopup::activateBtnClose(engine::Node*)
{
    // A second tap, or the back key after a tap, must not log the close twice or pop the popup
    // underneath. The flag is never reset, so a popup closes this way once.
    if (closing)
        return;
    closing = true;
    sendPixel("close_clicked");
    sceneStack().popPopup();
}

void OneTimeLaunchPopup::onBackKey(engine::Event* event)
{
    // The key shares the close button's path, and with it the guard and the log entry.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
