// The garment tile's icon: making it, placing it, and turning it grey.

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Program.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"

namespace velloquin {

using engine::Vec2;

namespace {

/// Where the icon of a tile with a caption starts from, as a share of its frame's height.
constexpr float kCaptionedIconHeight = 0.835f;

// Swaps the first occurrence of from only; a text without it stays as it is, so a template may
// leave a placeholder out.
void replace(std::string& text, std::string_view from, const std::string& to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

/// In points.
Vec2 iconOffset(bool keepPosition, bool packTile)
{
    struct Offsets {
        float right;
        float upWhenCaptioned;
        float upWhenKept;
        float packExtra;
    };
    const float scale = Placer::getMinScale();
    // The first match wins, so the HD tablet question comes before the plain tablet one. The first
    // three rows are fixed points; other devices scale theirs, so a minimum scale of 2 gives 20,
    // 62, -20 and -16.
    const Offsets offsets = DeviceInfo::isDeviceTabletHD() ? Offsets{30, 60, -30, 10}
                            : DeviceInfo::isDeviceTablet() ? Offsets{15, 30, -15, 5}
                            : DeviceInfo::isDevicePhone6Plus()
                                ? Offsets{24, 66, -24, -10}
                                : Offsets{10 * scale, 31 * scale, -10 * scale, -8 * scale};
    if (!keepPosition)
        return {offsets.right, offsets.upWhenCaptioned};
    // The pack extra counts only for a kept position: on an HD tablet a pack tile gets 30 across
    // and -30 + 10 = -20 up.
    return {offsets.right, offsets.upWhenKept + (packTile ? offsets.packExtra : 0)};
}

} // namespace

// Starts the tile over for the current garmentId. Without readable garments the tile is left with
// no icon, which the methods below check for.
void GarmentIconLayout::intializeGarmentIconLayout(bool buildIconFromAssets)
{
    deleteGarmentIcon();
    if (readGarments(garmentId)) {
        GarmentIconOptions options;
        // Makeup takes its assets first whatever the caller asks, and does not get the hair and
        // accessory options.
        if (garmentValue(garmentId, &GarmentDataManager::getSuperType) == "makeup") {
            options.assetsFirst = true;
        } else {
            options.assetsFirst = buildIconFromAssets;
            if (accessoryHairCombo >= 0) {
                options.hairAccessoryId = accessoryHairCombo;
                options.downloadUrl = getUniqueDownloadUrl();
            }
        }
        garmentIcon = engine::make<GarmentIcon>(garmentId, std::move(options));
    }
    // The saved program belonged to the icon just dropped, and the flags described it. A stale
    // iconPlaced would make finishLoadedIcon() skip placing the new icon.
    savedIconProgram = nullptr;
    greyOnLoad = selectionGreyed = iconPlaced = filled_ = false;
    BoughtGarmentCB = {};
    FailedGarmentCB = {};
}

void GarmentIconLayout::deleteGarmentIcon()
{
    // Detached before the reference goes, or the old picture could stay among the tile's children
    // with nothing here left to remove it.
    if (garmentIcon)
        garmentIcon->removeFromParent();
    garmentIcon = nullptr;
}

std::string GarmentIconLayout::getUniqueDownloadUrl()
{
    // The first hyphen goes before "ipad-hd" gets its own, since the other order could strip the
    // new one. A suffix "-ipadhd" would pass through "ipadhd" and end as "ipad-hd".
    std::string size = appendAssetType("");
    replace(size, "-", "");
    replace(size, "ipadhd", "ipad-hd");
    const auto versionOf = [](std::int32_t id) {
        return std::to_string(garmentValue(id, &GarmentDataManager::getVersion));
    };

    downloadUrl = storeData().hairAccessoriesBaseRenderUrl;
    replace(downloadUrl, "###size###", size);
    replace(downloadUrl, "{hair_accessory_id}", std::to_string(accessoryHairCombo));
    replace(downloadUrl, "{hair_accessory_version}", versionOf(accessoryHairCombo));
    replace(downloadUrl, "{hair_id}", std::to_string(garmentId));
    replace(downloadUrl, "{hair_version}", versionOf(garmentId));
    // Folds a doubled folder into one, so "a/render/render/b" becomes "a/render/b".
    replace(downloadUrl, "render/render", "render");
    return downloadUrl;
}

// May be called again: an icon that already hangs on this tile is left alone, and without a frame
// nothing is attached.
void GarmentIconLayout::attachIcon()
{
    if (!garmentIcon || garmentIcon->getParent() == this)
        return;
    auto* frame = find<DynamicButton>("img");
    if (!frame)
        return;
    frame->addSpinningWheel();
    frame->clear();

    const engine::Size box = frame->getContentSize();
    // The icon is a child of the tile, not of the frame, so its height is worked out from the
    // tile's top edge. A tile 200 high with a frame 100 high and a scale of 1 gives 200 - 50 =
    // 150.
    const float y = (getContentSize().height - box.height / 2) * Placer::getMinScaleIfBroadDevice();
    garmentIcon->setPosition(box.width / 2, y);
    addChild(garmentIcon, frame->getLocalZOrder());
}

void GarmentIconLayout::finishLoadedIcon()
{
    // Carries out a greying that greyIcon() put off. It stands before the iconPlaced check, so it
    // also works for an icon that has its place already.
    if (greyOnLoad) {
        greyIcon();
        if (breaksRestriction || isSleepingFriend)
            showRestrictedCover();
        else if (!selectionGreyed)
            showIfPlaced("options", false);
        greyOnLoad = false;
    }
    // Placing must happen once for each icon, because adjustGarmentIconPosition() adds its offset
    // to the position it finds and a second run would push a kept icon further.
    if (iconPlaced)
        return;
    iconPlaced = true;
    showIfPlaced("loading", false);
    if (auto* frame = find<DynamicButton>("img")) {
        frame->removeSpinningWheel();
        adjustGarmentIconPosition(garmentIcon, frame, !useAltLayout, garmentPack);
    }
}

void GarmentIconLayout::adjustGarmentIconPosition(engine::Sprite* icon, DynamicButton* frame, bool keepPosition,
                                                  bool packTile)
{
    if (!icon || !frame)
        return;
    const engine::Size box = frame->getContentSize();
    const float broadScale = Placer::getMinScaleIfBroadDevice();
    // A frame 200 high with a broad scale of 1 puts a captioned icon at 167, before the device's
    // offset is added.
    if (!keepPosition)
        icon->setPosition(box.width / 2, box.height * kCaptionedIconHeight * broadScale);
    icon->setPosition(icon->getPosition() + iconOffset(keepPosition, packTile));

    // Pack tiles on a wide screen keep their own scale, corrected for the device. Other icons are
    // stretched to the frame's width: a 300 wide icon in a 150 wide frame gets 0.5. A width of
    // zero leaves the scale alone and avoids the division.
    if (packTile && Placer::isDeviceWiderThanTaller()) {
        icon->setScale(icon->getScale() / (broadScale + 0.02f));
        icon->setPositionY(icon->getPositionY() + 18);
    } else if (const float width = icon->getContentSize().width; width > 0) {
        icon->setScale(box.width / width);
    }
}

// Taps are removed, not suspended, and resumeIconUpdate() does not register them again, so a
// caller that wants taps back has to add them.
void GarmentIconLayout::pauseIconUpdate()
{
    if (engine::Node* frame = find("img"))
        frame->pause();
    removeTapHandlers("img");
    removeTapHandlers("btn");
}

void GarmentIconLayout::resumeIconUpdate()
{
    for (const char* name : {"img", "btn"}) {
        if (engine::Node* widget = find(name))
            widget->resume();
    }
}

void GarmentIconLayout::showDownloadIcon(bool show)
{
    showIfPlaced("download", show);
    engine::Node* cover = findOptional("locked");
    if (!cover)
        return;
    // Looking for an existing wheel first keeps repeated calls from stacking wheels on the cover.
    auto* wheel = getChildOfType<SpinningWheelLayout>(cover);
    if (show && !wheel)
        cover->addChild(SpinningWheelLayout::create(cover->getContentSize()));
    else if (!show && wheel)
        wheel->removeFromParent();
}

void GarmentIconLayout::hideLoadingSpinner()
{
    if (!hasPlacedElement("loading"))
        return;
    if (engine::Node* spinner = find("spinner")) {
        spinner->setAnchorPoint({0.5f, 0.5f});
        spinner->setPosition(getContentSize().center());
    }
    setChildVisible("loading", false);
}

void GarmentIconLayout::turnSpinner()
{
    const engine::Node* loading = getChildByName("loading");
    // The step is scaled by the frame time, so the speed does not depend on the frame rate. A
    // hidden loading element costs no search for the spinner.
    if (engine::Node* spinner = loading && loading->isVisible() ? findOptional("spinner") : nullptr)
        spinner->setRotation(spinner->getRotation() +
                             SpinningWheelLayout::DEFAULT_SPEED * engine::director().getDeltaTime());
}

// Greying and restoring recognise a grey icon by comparing it with this pointer, so both must get
// the program from here.
engine::Program* GarmentIconLayout::getIconGreyShader()
{
    return engine::programCache().getProgram("GreyToColorShader");
}

void GarmentIconLayout::greyIcon()
{
    // An icon still loading cannot be greyed yet; the wish is noted and finishLoadedIcon() fulfils
    // it.
    if (!garmentIcon || !garmentIcon->isLoaded()) {
        greyOnLoad = true;
        return;
    }
    engine::Program* grey = getIconGreyShader();
    // Greying twice must not save the grey program as the original, or restoreIconProgram() would
    // put grey back.
    if (garmentIcon->getProgram() != grey)
        savedIconProgram = garmentIcon->getProgram();
    garmentIcon->setProgram(grey);
}

void GarmentIconLayout::restoreIconProgram()
{
    // The check keeps an icon that was never greyed from being given the null savedIconProgram. A
    // greying still waiting in greyOnLoad is not cancelled here; callers clear that flag
    // themselves.
    if (garmentIcon && garmentIcon->getProgram() == getIconGreyShader())
        garmentIcon->setProgram(savedIconProgram);
}

/// Nothing takes the grey off.
void GarmentIconLayout::showButtonGrey(std::optional<bool> strong)
{
    PlacableButton* button = findButton("btn");
    if (button && strong)
        button->applyGreyShader(*strong);
    else if (button)
        button->removeGreyShader();
}

void GarmentIconLayout::setStoreLayoutIcon()
{
    restoreIconProgram();
    showButtonGrey(std::nullopt);
    // A selected tile keeps its waiting grey, so an icon that loads later still turns grey.
    if (!selectionGreyed)
        greyOnLoad = false;
}

void GarmentIconLayout::showSelectionGrey(bool selected)
{
    if (selected && garmentIcon) {
        greyIcon();
        showButtonGrey(true);
        selectionGreyed = true;
    } else if (isSleepingFriend && isBorrowable) {
        // A sleeping friend's borrowable garment stays grey even when it is not selected, with the
        // weaker button setting.
        greyIcon();
        showButtonGrey(false);
    } else {
        restoreIconProgram();
        showButtonGrey(std::nullopt);
        // The waiting grey is cancelled too, or an icon that finishes loading after the
        // deselection would turn grey.
        greyOnLoad = selectionGreyed = false;
    }
}

void GarmentIconLayout::setBreaksRestriction(bool breaks)
{
    // For a sleeping friend the restriction holds even when the caller passes false.
    breaksRestriction = breaks || isSleepingFriend;
    setRestrictionIcon();
}

void GarmentIconLayout::setRestrictionIcon()
{
    if (useAltLayout)
        return;
    // Begins from full colour and then applies the one state that holds, with a restriction going
    // before a selection.
    restoreIconProgram();
    showButtonGrey(std::nullopt);
    if (breaksRestriction) {
        greyIcon();
        showButtonGrey(false);
        showRestrictedCover();
    } else if (selectionGreyed) {
        greyIcon();
    } else {
        greyOnLoad = false;
        showIfPlaced("options", false);
    }
}

void GarmentIconLayout::showRestrictedCover()
{
    showIfPlaced("options", true);
    // The parent is shown and its button and owned note are hidden, so the cover appears without
    // an offer to buy.
    showIfPlaced("options.btn_container", false);
    showIfPlaced("options.owned", false);
}

} // namespace velloquin
