// The garment tile's life in the scene, and the texts that it fills itself with.

#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/CrashReports.h"
#include "UI/Animation/VQAnimation.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"

namespace velloquin {

/// What the catalogue says of the item; empty for an unknown one.
struct GarmentIconLayout::Facts {
    // An unknown id leaves the defaults: brand 0 and empty texts. The season joins collection and
    // year, so "Spring" and 2015 give "Spring 2015".
    explicit Facts(std::int32_t id)
    {
        if (const auto garments = readGarments(id)) {
            brandId = garments->getBrandId(id);
            name = garments->getName(id);
            superType = garments->getSuperType(id);
            secondaryTitle = garments->getSecondaryTitle(id);
            season = std::string(garments->getCollection(id)) + " " + std::to_string(garments->getYear(id));
        }
    }

    bool isHair() const { return superType == "hair"; }
    bool isAccessory() const { return superType == "hair_accessory"; }
    bool isMakeup() const { return superType == "makeup"; }
    // Defined by exclusion, so an unknown item, whose super type is empty, counts as priced.
    bool hasPrice() const { return !isHair() && !isAccessory() && !isMakeup(); }

    std::int32_t brandId = 0;
    std::string name;
    std::string superType;
    std::string secondaryTitle;
    std::string season;
};

namespace {

// A subclass's layout wins over both flags, and useAltLayout wins over garmentPack when both are
// set.
const char* layoutFor(const GarmentTileOptions& options)
{
    if (options.layout)
        return options.layout;
    return options.useAltLayout ? "item_alt" : options.garmentPack ? "generic_item" : "item";
}

} // namespace

// Only the icon is made here. Texts, tags and taps wait for onEnter, since the host sets its flags
// after construction.
GarmentIconLayout::GarmentIconLayout(std::int32_t id, const GarmentTileOptions& options)
    : PlacableLayout(layoutFor(options)), garmentId(id), useAltLayout(options.useAltLayout),
      btnSwallowTouches(options.btnSwallowTouches), isPriceEnabled(options.isPriceEnabled),
      isInfoEnabled(options.isInfoEnabled), useFakeData(options.useFakeData),
      accessoryHairCombo(options.accessoryHairCombo), garmentPack(options.garmentPack)
{
    // An accessory combination forces building from assets: an accessoryHairCombo of 12 passes
    // true even when the option is false, while -1 leaves the option to decide.
    intializeGarmentIconLayout(options.buildIconFromAssets || accessoryHairCombo != -1);
}

GarmentIconLayout::~GarmentIconLayout()
{
    if (getParent())
        leaveBreadcrumb("GarmentIcon_Parent");
    stopPrice();
    deleteGarmentIcon();
    endPurchase();
    stopButtonAnimation();
    // The purchase is reference counted and may outlive the tile, so its callbacks are emptied
    // lest a late result reach a destroyed object.
    if (purchase) {
        purchase->setBuyCompletedCB({});
        purchase->setBuyFailedCB({});
        purchase->setHandedOverCB({});
    }
}

void GarmentIconLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    // Dividing widens the tile where the scale is below 1: a width of 100 at a scale of 0.8
    // becomes 125. The height is kept.
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
    if (isInfoEnabled)
        setTextIfPlaced("btn_info", "");
    setTextIfPlaced("txt_season", "");
}

void GarmentIconLayout::onEnter()
{
    // A tile that was kept alive on exit is still running, so it only gets its touches back and
    // keeps its contents. Any other entry runs the base class's onEnter and marks the contents
    // stale.
    if (hasEntered && isRunning()) {
        PlacableContainer::enableTouchofChildren(this, false);
    } else {
        parseIfEmpty();
        PlacableLayout::onEnter();
        filled_ = false;
    }

    if (!filled_) {
        // On a first entry there is nothing to undo.
        if (hasEntered)
            forgetPreviousGarment();
        fill();
    } else if (showsPrice_) {
        // onExit stopped the price even for a tile kept alive, so it must be started again though
        // nothing is refilled.
        startPrice();
    }
    hasEntered = filled_ = true;
}

void GarmentIconLayout::onExit()
{
    stopPrice();
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    // The base onExit is skipped here, which leaves the tile running; onEnter relies on that to
    // recognise it.
    if (keepAliveOnExit) {
        PlacableContainer::disableTouchofChildren(this, false);
    } else {
        stopButtonAnimation();
        // A plain pointer that keeps no node alive, so it is dropped before the tile leaves the
        // scene; the next fill sets the tags up afresh.
        activeAlertTag = nullptr;
        PlacableLayout::onExit();
    }
}

void GarmentIconLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    countPriceDraw();
    // A host may renew the icon of a tile that stays in the scene.
    if (isRunning())
        attachIcon();
    // A picture may finish loading at any time, so each draw checks for it. There is work to do
    // only while a grey is pending or the icon has not been placed.
    if (garmentIcon && garmentIcon->isLoaded() && (greyOnLoad || !iconPlaced))
        finishLoadedIcon();
    turnSpinner();
    PlacableLayout::visit(renderer, parentToWorld);
}

void GarmentIconLayout::fill()
{
    const Facts item(garmentId);

    showDownloadIcon(false);
    setTextIfPlaced("download.txt_icn", "");
    showIfPlaced("guides", false);
    // The dressing room needs its option widgets later and only hides them. Elsewhere the children
    // are removed outright, so they cannot be shown again on this layout.
    if (isDressingRoomTile)
        showIfPlaced("options", false);
    else if (engine::Node* options = findOptional("options"))
        options->removeAllChildren();

    // Comes before the texts and taps, as showTexts and setUpTaps both read isLocked. Accessories
    // have a check of their own.
    isLocked = item.isAccessory() ? checkHairAccessoryLocked() : checkForLocked();
    showTexts(item);
    attachIcon();

    showIfPlaced("P.txt_alert_owned", false);
    showIfPlaced("alert.alert_bonus", alertTagsFixed || showBonusTag);
    showsPrice_ = item.hasPrice();
    if (showsPrice_) {
        startPrice();
        setTextIfPlaced("txt_season", item.season, Fit::Shrink);
    } else {
        showIfPlaced("txt_price", false);
    }

    // The general tag setup goes first, so that the owned and bonus marks are applied on top of
    // it.
    initialAlertSetup(item.superType);
    if (isShopTile && playerOwnsGarment(garmentId))
        showBought();
    if (showBonusTag)
        showBonus();

    setUpLink(item);
    setUpTaps(item);
    showHairAndMakeupMarks(item);

    if (!alertTagsFixed)
        showIfPlaced("alert.alert_borrow", false);
    hideLoadingSpinner();
    setTextIfPlaced("alert.txt_alert_owned", HudTopLayout::getFontSymbol("tick"));
    setTextIfPlaced("locked.txt_icn_lock", HudTopLayout::getFontSymbol("lock"));
    showIfPlaced("img_all", false);
}

/// Undoes what `fill` does for some garments only.
void GarmentIconLayout::forgetPreviousGarment()
{
    // Not every kind of item writes all of these labels, so a refilled tile could otherwise keep
    // the last garment's text.
    for (const char* label : {"txt_brand", "txt_item", "txt_price"})
        setTextIfPlaced(label, "");
    if (!infoButtonShown)
        setTextIfPlaced("btn_info", "");
    // showBrand hides this label for an unknown brand, and showHairAndMakeupMarks hides "alert"
    // for items without a price; a following garment needs both visible.
    showIfPlaced("txt_brand", true);
    showIfPlaced("alert", true);
}

void GarmentIconLayout::showTexts(const Facts& item)
{
    // The same two texts sit one label apart: "txt_item" holds the name in the alternative layout
    // but the detail in the normal one.
    const char* nameLabel = useAltLayout ? "txt_item" : "txt_brand";
    const char* detailLabel = useAltLayout ? "txt_sub" : "txt_item";
    // For hair and accessories the detail label is shown again below, so this decides for garments
    // and makeup, where the line appears only on a locked item.
    if (useAltLayout)
        showIfPlaced("txt_sub", isLocked || item.isHair());
    showIfPlaced("designer", false);

    if (item.superType == "garment") {
        showBrand(item.brandId);
        setTextIfPlaced(detailLabel, item.name);
        if (hideOptionButtons || !infoButtonShown)
            showIfPlaced("btn_info", false);
    } else if (item.isHair() || item.isAccessory()) {
        setTextIfPlaced(nameLabel, item.name, Fit::Shrink);
        setTextIfPlaced(detailLabel, item.secondaryTitle, Fit::Shrink);
        showIfPlaced(detailLabel, true);
        if (item.isAccessory() && isInfoEnabled)
            setTextIfPlaced("btn_info", "");
    } else if (item.isMakeup()) {
        // The alternative layout has its name in "txt_item" and gets no secondary title here;
        // FavoriteIconLayout::showItem writes "txt_sub" itself.
        if (!useAltLayout)
            setTextIfPlaced("txt_brand", item.secondaryTitle, Fit::Shrink);
        setTextIfPlaced("txt_item", item.name, Fit::Shrink);
    }
}

void GarmentIconLayout::showBrand(std::int32_t brandId)
{
    const char* nameLabel = useAltLayout ? "txt_item" : "txt_brand";
    const auto brand = readModel<BrandDataObject>(brandId);
    // Without a brand model the label is hidden rather than left with an old name, and the
    // designer mark goes too.
    if (brand)
        setTextIfPlaced(nameLabel, brand->name, Fit::Shrink);
    else
        showIfPlaced(nameLabel, false);
    showIfPlaced("designer", brand && brand->isDesigner);
}

void GarmentIconLayout::setUpLink(const Facts& item)
{
    if (!hasPlacedElement("btn_link"))
        return;
    const auto garments = readGarments(garmentId);
    // The link needs a known item, a non-empty address and a brand that is not blacklisted;
    // failing one of these, the button is hidden and disabled.
    const bool offered = garments && !garments->getExternalUrl(garmentId).empty() &&
                         !readField(item.brandId, &BrandDataObject::isBlacklisted);
    setVisibleAndEnabled("btn_link", offered);
    if (offered)
        onTap("btn_link", &GarmentIconLayout::activateBtnLink);
}

void GarmentIconLayout::setUpTaps(const Facts& item)
{
    if (auto* reset = findOptional<PlacableButton>("btn_reset")) {
        reset->setLabel(HudTopLayout::getFontSymbol("arrow_right"));
        reset->setVisibleAndEnabled(false);
        // Keeps a tap on the reset button from also reaching the tile beneath.
        reset->setDoesSwallowTouch(true);
    }
    showIfPlaced("btn_like", false);

    if (swallowTileTouches || isParentOverlay)
        setChildSwallowsTouches("btn", true);
    // The old handler is removed first, so a locked tile does not open the garment's popup as
    // well. A locked accessory keeps the ordinary tap, and an unlocked dressing room tile gets
    // none here because its host handles "btn".
    if (isLocked && !item.isAccessory()) {
        removeTapHandlers("btn");
        onTap("btn", &GarmentIconLayout::activateModalButtonLocked);
    } else if (!isDressingRoomTile) {
        onTap("btn", &GarmentIconLayout::activateModalButton);
        if (btnSwallowTouches)
            setChildSwallowsTouches("btn", true);
    }
}

void GarmentIconLayout::showHairAndMakeupMarks(const Facts& item)
{
    const bool isNewMakeup = item.isMakeup() && isNewHairOrMakeup(item.name);
    // For items without a price the whole "alert" group shows only for new makeup; hair and
    // accessories lose it. Priced garments keep what the tag setup decided.
    if (!item.hasPrice())
        showIfPlaced("alert", isNewMakeup);
    if (isNewMakeup) {
        showTag(AlertTag::New, true);
        alertTagType = AlertTag::New;
    }

    if (!hasPlacedElement("txt_level"))
        return;
    // Accessories have no level to show, and a demonstration tile must not show the real player's.
    const bool showsLevel = !item.isAccessory() && !useFakeData;
    setChildVisible("txt_level", showsLevel);
    if (showsLevel) {
        const int level = hud().getHairMakeUpLevel(item.isHair(), item.isMakeup(), garmentId);
        setText("txt_level", localized("garment_level_txt", level), Fit::Shrink);
    }
}

std::int64_t GarmentIconLayout::closetId() const
{
    // Demonstration tiles read the models of user 0, which keeps the real player's closet out of a
    // tutorial.
    return useFakeData ? 0 : HudTopLayout::getCachedUserID();
}

/// A button is also disabled while hidden, lest it swallow taps meant for the tile.
void GarmentIconLayout::showIfPlaced(std::string_view path, bool visible)
{
    engine::Node* widget = findOptional(path);
    if (auto* button = dynamic_cast<PlacableButton*>(widget))
        button->setVisibleAndEnabled(visible);
    else if (widget)
        widget->setVisible(visible);
}

void GarmentIconLayout::setTextIfPlaced(std::string_view path, const std::string& text, Fit fit)
{
    if (hasPlacedElement(path))
        setText(path, text, fit);
}

} // namespace velloquin
