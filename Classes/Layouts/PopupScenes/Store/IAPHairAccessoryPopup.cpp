/*
 * Offers tokens for hair accessories and spends them to unlock accessories, from one scrolling
 * list. Building the list reads the player's token count and closet level first, since these
 * choose the top rows, the footer texts and what a tap does. An accessory becomes a header, its
 * hair styles and a footer; their records are kept by cell index, so that rows can be emptied and
 * built again as they scroll. A token purchase goes from server check to checkout to a rebuilt
 * list, while an unlock goes from confirmation to server call to closing the page. Each call sets
 * a flag while it is out, which lets a return to the foreground send it again.
 */
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Store/StoreCheckout.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(IAPHairAccessoryPopup);

namespace {

const engine::Color4 kLockedGrey{150, 144, 138, 255};
/// Over the row's own parts, so that a tap anywhere on a locked accessory's rows leads on.
constexpr int kTapAreaZOrder = 500;

// Null when the scene data is absent, of another kind or has no rows, so callers test it. The
// pointer leads into the scene data's own list and holds only while that list stays unchanged.
const StoreModuleData* firstModule(const IAPHairAccessoryPopup& popup)
{
    const auto* data = popup.sceneDataAs<IAPHairAccessoryPopupSceneData>();
    return data && !data->moduleData.empty() ? &data->moduleData.front() : nullptr;
}

std::int64_t startDateOf(std::int64_t accessoryId)
{
    return storeData().getHairAccessoryStartDate(static_cast<std::int32_t>(accessoryId));
}

// The seconds are cut to 32 bits for the formatter; callers pass a start date less the server's
// time.
std::string timeLeft(std::int64_t seconds)
{
    return StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(seconds));
}

} // namespace

IAPHairAccessoryPopup::~IAPHairAccessoryPopup() = default;

// A name leads to an id and the id to a level. Without the top bar each level is 0, and the sort
// then swaps nothing, so the names keep the order they came in.
HairStyleLevels IAPHairAccessoryPopup::sortAndAddLevelToHair(const std::vector<std::string>& names)
{
    HairStyleLevels levels;
    HudTopLayout* bar = HudTopLayout::getInstance();
    for (const std::string& name : names) {
        const std::int32_t id = bar ? bar->getBlackIdForHairName(name) : 0;
        levels.emplace_back(name, bar ? bar->getHairMakeUpLevel(true, false, id) : 0);
    }
    sortByLevel(levels);
    return levels;
}

// Lowest level first. For example A 2, B 2, C 1 becomes C, B, A: C changes places with A, and the
// equal levels of B and A are then left as they lie.
void IAPHairAccessoryPopup::sortByLevel(HairStyleLevels& levels)
{
    // An exchange sort, whose order of ties the lists keep: it does not always keep the order they came in.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        for (size_t j = i + 1; j < levels.size(); ++j) {
            if (levels[j].second < levels[i].second)
                std::swap(levels[i], levels[j]);
        }
    }
}

// Orders by name alone. createAccessoryModules lets a name in once, so there are no ties for the
// exchanges to reorder.
void IAPHairAccessoryPopup::sortAccessories(Accessories& accessories)
{
    // The bound is written as i + 1 < size because size is unsigned: size - 1 would wrap round on
    // an empty list.
    for (size_t i = 0; i + 1 < accessories.size(); ++i) {
        for (size_t j = i + 1; j < accessories.size(); ++j) {
            if (accessories[j].first < accessories[i].first)
                std::swap(accessories[i], accessories[j]);
        }
    }
}

// The order of the tests is the rule: owning beats the date, and the date beats the token count.
// With a start of 1000, a time of 400 and no tokens, the text is the wait of 600 seconds, not the
// offer to buy a token.
std::string IAPHairAccessoryPopup::footerText(bool owned, int tokens, std::int64_t startDate, std::int64_t now)
{
    if (owned)
        return localized("iap_hair_accessory_btn_owned");
    if (startDate > now)
        return StringUtil::format(localized("iap_hair_accessory_available_in"), timeLeft(startDate - now));
    if (tokens == 0)
        return StringUtil::getUpperString(localized("iap_hair_accessory_buy_token_new"));
    return localized("iap_hair_accessory_one_token");
}

// Building

void IAPHairAccessoryPopup::onEnter()
{
    GenericPopup::onEnter();
    if (PlacableScrollView* list = getScrollView()) {
        // Set before the first row is added, because a placeholder already in view is loaded
        // during the adding and would otherwise stay empty.
        list->loadCellDelegate = {this, &IAPHairAccessoryPopup::loadCell};
        list->unloadCellDelegate = {this, &IAPHairAccessoryPopup::unloadCell};
    }
    createAccessoryModules();
    // Comes after the rows, since the popup takes its size from them.
    resizePopupToContent();
    Pixlog::logAction("Event", {{"action_item", "iap_hairacc_view"}});
}

void IAPHairAccessoryPopup::onExit()
{
    // The checkout may still hold transactionCallback from a purchase under way; cleared, it
    // cannot call into a page that has left.
    StoreCheckout::getInstance()->clearSuccessCallback();
    clearCellIndexToData();
    GenericPopup::onExit();
}

// Tells whether rows go in as placeholders. It is asked anew for each row, so one accessory can
// have some rows built at once and later ones left as placeholders; both kinds keep a record.
bool IAPHairAccessoryPopup::isLazy() const
{
    const PlacableScrollView* list = const_cast<IAPHairAccessoryPopup*>(this)->getScrollView();
    return list && list->isRowFull();
}

// With a minimum scale of 0.5 this gives 10 on a phone and 20 on other devices.
float IAPHairAccessoryPopup::gap() const
{
    return Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? 20.f : 40.f);
}

// Runs on entry and again after a token purchase. It adds to whatever the list holds, so
// transactionCallback empties the list and the records first.
void IAPHairAccessoryPopup::createAccessoryModules()
{
    // If the user cannot be read, the token count and closet level keep their earlier values.
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        setTokens(user->hairAccessoryCredits);
        setUserClosetLevel(user->closetLevel);
    }
    PlacableScrollView* list = getScrollView();
    // The player sees either the count of tokens or the row that sells one, not both.
    if (getTokens() != 0) {
        addAlert();
    } else {
        addGapCell();
        addBuyTokenLayout(nullptr);
        addGapCell();
    }

    accessories_.clear();
    {
        // Held only within this block; the rows built below read the garments again through
        // accessoryName.
        const auto garments = readGarments();
        // Without readable garments each id is skipped, and the list ends up with no accessories.
        for (const std::int32_t id : storeData().hairAccessoryIds) {
            if (!garments || !garments->isValidIndex(id))
                continue;
            std::string name(garments->getName(id));
            // Ids that share a name count as one accessory, under the first id met. Ids 7 "Bow", 9
            // "Bow" and 12 "Clip" give Bow with 7 and Clip with 12.
            const bool known =
                std::ranges::any_of(accessories_, [&](const auto& entry) { return entry.first == name; });
            if (!known)
                accessories_.emplace_back(std::move(name), id);
        }
    }
    sortAccessories(accessories_);

    // These three layouts are made only to be measured. The sizes must be known before the loop,
    // as a placeholder takes its size from them while its row is not yet built.
    headerSize_ = createAndParseLayout("iap_item_accessory_header")->getContentSize();
    hairRowSize_ = createAndParseLayout("iap_item_accessory_list_item")->getContentSize();
    footerSize_ = createAndParseLayout("iap_item_accessory_footer")->getContentSize();

    for (int index = 0; index < static_cast<int>(accessories_.size()); ++index) {
        preAddAccessoryModule(index, nullptr);
        if (isLazy()) {
            addPlaceholder({list->getContentSize().width, gap()}, std::make_unique<IAPCellData>(IAPCellData::Gap));
        } else {
            addGapCell();
        }
    }
}

// Here the record can follow the cell, unlike in addPlaceholder: the spacer is already inside, so
// a load in between finds a child and returns.
void IAPHairAccessoryPopup::addGapCell()
{
    PlacableScrollView* list = getScrollView();
    ScrollCell* cell =
        list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, gap(), list->getContentSize().width));
    cellIndexToData_[list->getIndexAtCell(cell)] = std::make_unique<IAPCellData>(IAPCellData::Gap);
    cell->setTag(IAPCellData::Gap);
}

void IAPHairAccessoryPopup::addPlaceholder(engine::Size size, std::unique_ptr<IAPCellData> record)
{
    // The record goes in first: a cell that is in view is loaded as it is added.
    PlacableScrollView* list = getScrollView();
    // Read now, because the next step moves the record away and the tag is still to be set.
    const int kind = record->kind;
    // The count before adding is the index the new cell will get: with 5 cells, numbered 0 to 4,
    // the record goes under 5.
    cellIndexToData_[list->getCellCount()] = std::move(record);
    ScrollCell* cell = list->addPlaceholder(size);
    cell->setTag(kind);
}

// Neither cell added here gets a record or a kind as its tag, so loadCell has nothing from which
// to build them again.
void IAPHairAccessoryPopup::addAlert()
{
    PlacableScrollView* list = getScrollView();
    PlacableLayout* alert = createAndParseLayout("generic_alert_2");
    alert->setisExiting(true);
    alert->setText("txt",
                   StringUtil::format(localized("iap_hair_accessory_alert"),
                                      HudTopLayout::getFontSymbol("plus_circled") + " " + std::to_string(getTokens())),
                   Fit::Shrink);
    list->addData(alert);
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, gap(), list->getContentSize().width));
}

// A null cell adds the row to the list; loadCell passes the emptied cell to fill it again. Without
// an offer the row is still placed, but with no texts set and no tap handler.
void IAPHairAccessoryPopup::addBuyTokenLayout(ScrollCell* cell)
{
    PlacableLayout* row = createAndParseLayout("iap_item_1");
    if (const StoreModuleData* module = firstModule(*this)) {
        offer_rows::showPrices(*row, *module);
        row->setText("txt_title", module->getTitle(), Fit::Shrink);
        row->setText("txt_optional", module->getDescText2(), Fit::Shrink);
        row->setText("txt_message", module->getDescText3(), Fit::Shrink);
        if (auto* picture = row->findOptional<DynamicButton>("img")) {
            centreInBox(*picture);
            picture->setURLAndVersion(module->getImage(), module->getVersion());
            picture->startDownload();
        }
        row->onTap("btn", TapHandler(this, &IAPHairAccessoryPopup::activateCanBuy));
    }
    // No record goes with it: the tag alone tells loadCell to build this row again, from the scene
    // data.
    placeRow(row, IAPCellData::TokenRow, cell, nullptr);
}

// Gives an empty string when the garments cannot be read or the id is not valid. The name is
// copied out, since the garments are let go on return.
std::string IAPHairAccessoryPopup::accessoryName(std::int64_t accessoryId) const
{
    const auto id = static_cast<std::int32_t>(accessoryId);
    const auto garments = readGarments(id);
    return garments && garments->isValidIndex(id) ? std::string(garments->getName(id)) : std::string();
}

// The name and id are references into accessories_, which must not change during the call. An
// index out of range throws. Ownership is judged by the one id kept for the name.
void IAPHairAccessoryPopup::preAddAccessoryModule(int index, ScrollCell* cell)
{
    const auto& [name, id] = accessories_.at(index);
    const auto unlocked = readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::unlockedHairAccessories);
    const bool owned = std::ranges::count(unlocked, static_cast<std::int32_t>(id)) > 0;
    addHairAccessoryModule(id, accessoryHairStyles(name), owned, cell);
}

// Adds the rows from top to bottom, lowest hair level first. Each release hands the record to a
// row builder, which owns it again when cell is null, as it is when createAccessoryModules builds
// the list.
void IAPHairAccessoryPopup::addHairAccessoryModule(std::int64_t accessoryId, const HairStyleLevels& levels, bool owned,
                                                   ScrollCell* cell)
{
    auto header = std::make_unique<IAPCellData>(IAPCellData::AccessoryHeader);
    header->accessoryId = accessoryId;
    header->owned = owned;
    header->name = accessoryName(accessoryId);
    if (isLazy())
        addPlaceholder(headerSize_, std::move(header));
    else
        addAccessoryHeader(header.release(), cell);

    for (const auto& [style, level] : levels) {
        auto row = std::make_unique<IAPCellData>(IAPCellData::HairRow);
        row->title = style;
        row->accessoryId = accessoryId;
        row->owned = owned;
        row->level = level;
        // At closet level 10 a style of level 12 is locked and one of level 10 is not. This only
        // greys the row's texts; whether a tap leads on depends on owning the accessory.
        row->locked = level > getUserClosetLevel();
        row->status = StringUtil::format(localized("iap_hair_accessory_level"), std::to_string(level));
        if (isLazy())
            addPlaceholder(hairRowSize_, std::move(row));
        else
            addHairType(row.release(), cell);
    }

    auto footer = std::make_unique<IAPCellData>(IAPCellData::AccessoryFooter);
    footer->accessoryId = accessoryId;
    footer->owned = owned;
    // The wait is worked out once, here. A footer scrolled away and back shows the same text from
    // its record until the list is rebuilt.
    footer->buttonText = footerText(owned, getTokens(), startDateOf(accessoryId), serverNow());
    if (isLazy())
        addPlaceholder(footerSize_, std::move(footer));
    else
        addAcessoryFooter(footer.release(), cell);
}

// Puts a row between two hidden spacers of its own height, or after just one on Kindle Fire. With
// a cell, everything goes into that cell and its record stays in the map; without one, new cells
// are added and the record is stored.
void IAPHairAccessoryPopup::placeRow(PlacableLayout* row, int kind, ScrollCell* cell,
                                     std::unique_ptr<IAPCellData> record)
{
    const float height = row->getContentSize().height;
    const auto spacer = [height] {
        engine::Node* node = LayoutHelper::getInstance()->addGenericSpacer(false, height, 0);
        node->setVisible(false);
        return node;
    };
    const bool closingSpacer = !DeviceInfo::isKindleFire();
    if (cell) {
        cell->loadCellData(spacer());
        cell->loadCellData(row);
        if (closingSpacer)
            cell->loadCellData(spacer());
        cell->setTag(kind);
        return;
    }
    PlacableScrollView* list = getScrollView();
    list->addData(spacer());
    // The tag and record belong to the row's own cell, not to a spacer's, so its index is asked of
    // the list and not counted.
    ScrollCell* placed = list->addData(row);
    if (closingSpacer)
        list->addData(spacer());
    placed->setTag(kind);
    if (record)
        cellIndexToData_[list->getIndexAtCell(placed)] = std::move(record);
}

void IAPHairAccessoryPopup::addAccessoryHeader(IAPCellData* record, ScrollCell* cell)
{
    // Without a cell the list takes the record over; a cell's record stays where it is.
    std::unique_ptr<IAPCellData> owned(cell ? nullptr : record);
    PlacableLayout* header = createAndParseLayout("iap_item_accessory_header");
    header->setText("txt_title", record->name, Fit::Shrink);
    if (auto* picture = header->findOptional<DynamicButton>("img")) {
        loadAccessoryPicture(*picture, record->accessoryId);
        if (!record->owned) {
            // The tap handlers get only the node that was tapped, and read the accessory's id from
            // its tag.
            picture->setTag(static_cast<int>(record->accessoryId));
            // The choice is fixed when the row is built. That holds because a purchased token
            // rebuilds the whole list, handlers included.
            if (getTokens() == 0)
                header->onTap("img", TapHandler(this, &IAPHairAccessoryPopup::showBuyTokenPrompt));
            else
                header->onTap("img", TapHandler(this, &IAPHairAccessoryPopup::unlockHairAccessory));
        }
    }
    placeRow(header, IAPCellData::AccessoryHeader, cell, std::move(owned));
}

// Follows the header's rule of ownership: the record is taken over only when there is no cell. The
// tap area is the row's first Quad; without one, the row takes no tap of its own.
void IAPHairAccessoryPopup::addHairType(IAPCellData* record, ScrollCell* cell)
{
    std::unique_ptr<IAPCellData> owned(cell ? nullptr : record);
    PlacableLayout* row = createAndParseLayout("iap_item_accessory_list_item");
    row->setText("txt_title", record->title, Fit::Shrink);
    row->setText("txt_status", record->status, Fit::Shrink);
    if (record->locked) {
        row->setTextColor("txt_title", kLockedGrey);
        row->setTextColor("txt_status", kLockedGrey);
    }
    addHandlerToParts(record, row->getChildOfType<Quad>(), static_cast<int>(record->accessoryId));
    placeRow(row, IAPCellData::HairRow, cell, std::move(owned));
}

void IAPHairAccessoryPopup::addAcessoryFooter(IAPCellData* record, ScrollCell* cell)
{
    std::unique_ptr<IAPCellData> owned(cell ? nullptr : record);
    PlacableLayout* footer = createAndParseLayout("iap_item_accessory_footer");
    // The text is set on the button in both cases, but an owned accessory hides the button and
    // shows the same text in txt_own instead.
    footer->setText("btn", record->buttonText, Fit::Shrink);
    auto* button = footer->findOptional<PlacableButton>("btn");
    if (record->owned) {
        footer->setVisibleAndEnabled("btn", false);
        footer->setText("txt_own", record->buttonText, Fit::Shrink);
    } else {
        footer->setChildVisible("txt_own", false);
        if (button)
            button->setTag(static_cast<int>(record->accessoryId));
        if (getTokens() > 0)
            footer->onTap("btn", TapHandler(this, &IAPHairAccessoryPopup::unlockHairAccessory));
        else
            footer->onTap("btn", TapHandler(this, &IAPHairAccessoryPopup::showBuyTokenPrompt));
    }
    addHandlerToParts(record, footer->getChildOfType<Quad>(), static_cast<int>(record->accessoryId));
    placeRow(footer, IAPCellData::AccessoryFooter, cell, std::move(owned));
}

// Turns a Quad of the row into its tap area, with the accessory's id as its tag. Rows of an owned
// accessory are left as they are, as there is nothing more to unlock.
void IAPHairAccessoryPopup::addHandlerToParts(IAPCellData* record, Quad* quad, int tag)
{
    if (record->owned || !quad)
        return;
    // Hidden, it still takes taps: the whole row leads on.
    quad->setVisible(false);
    quad->setTag(tag);
    if (getTokens() == 0)
        quad->setActivateHandler({this, &IAPHairAccessoryPopup::showBuyTokenPrompt});
    else
        quad->setActivateHandler({this, &IAPHairAccessoryPopup::unlockHairAccessory});
    quad->setEnabled(true);
    // Keeps the tap from also reaching what lies beneath, such as the footer's own button, which
    // would open a second dialog.
    quad->setDoesSwallowTouch(true);
    quad->setLocalZOrder(kTapAreaZOrder);
    // Stretched over the parent, so that the tap area is as large as the row and not as the layout
    // drew it.
    if (engine::Node* parent = quad->getParent())
        quad->setSize(parent->getContentSize());
}

// The keys are cell positions in the present list. Once the list is emptied and refilled, old
// entries would describe the wrong rows.
void IAPHairAccessoryPopup::clearCellIndexToData()
{
    cellIndexToData_.clear();
}

// Rows as they come into and out of view

void IAPHairAccessoryPopup::loadCell(ScrollCell* cell)
{
    // A cell with children is already built, as one from addData is; going on would put a second
    // row inside it.
    if (!cell || !cell->getChildren().empty())
        return;
    const auto found = cellIndexToData_.find(cell->index);
    if (found == cellIndexToData_.end()) {
        if (cell->getTag() == IAPCellData::TokenRow)
            addBuyTokenLayout(cell);
        return;
    }
    // Only borrowed: the map keeps the record, so the same row can be built again however often it
    // scrolls back.
    IAPCellData* record = found->second.get();
    switch (record->kind) {
    case IAPCellData::Gap:
        cell->loadCellData(
            LayoutHelper::getInstance()->addGenericSpacer(true, gap(), getScrollView()->getContentSize().width));
        break;
    case IAPCellData::AccessoryHeader:
        addAccessoryHeader(record, cell);
        break;
    case IAPCellData::HairRow:
        addHairType(record, cell);
        break;
    case IAPCellData::AccessoryFooter:
        addAcessoryFooter(record, cell);
        break;
    default:
        break;
    }
}

// Empties the cell but leaves its tag and record, from which loadCell builds it again. A cell with
// another tag keeps its children, since nothing here could restore them.
void IAPHairAccessoryPopup::unloadCell(ScrollCell* cell)
{
    if (!cell || cell->getChildren().empty())
        return;
    switch (cell->getTag()) {
    case IAPCellData::AccessoryHeader:
    case IAPCellData::AccessoryFooter:
    case IAPCellData::HairRow:
    case IAPCellData::TokenRow:
    case IAPCellData::Gap:
        cell->removeAllChildren();
        break;
    default:
        break;
    }
    // Comes after the children are removed, when their pictures may have been the last users of
    // their textures.
    engine::textureCache().removeUnusedTextures();
}

// Unlocking

void IAPHairAccessoryPopup::showNotYetAvailable(std::int64_t accessoryId)
{
    // The wait is worked out at the tap, so it can be shorter than the one in the footer, which
    // dates from the building of the list.
    showConfirmation({.title = localized("hair_accessory_locked"),
                      .body = StringUtil::format(localized("hair_accessory_available"),
                                                 timeLeft(startDateOf(accessoryId) - serverNow())),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = {this, &IAPHairAccessoryPopup::popPopup}},
                     {.removePrevious = false, .hidePrevious = false});
}

// Only asks; the call goes out from runUnlockHairAccessoryAction. The start date is checked
// against the server's time at the tap, as the list may have been open for a while. A null sender
// counts as id 0.
void IAPHairAccessoryPopup::unlockHairAccessory(engine::Node* sender)
{
    const std::int64_t id = sender ? sender->getTag() : 0;
    if (startDateOf(id) < serverNow()) {
        // Kept on the page because the server is asked by name and the dialog's handler is not
        // told which accessory was tapped.
        setBuyingAccessoryName(accessoryName(id));
        showConfirmation({.title = localized("iap_accessory_confirmation_buy_title"),
                          .body = localized("iap_accessory_confirmation_buy_body"),
                          .yesLabel = localized("localization_ok"),
                          .noLabel = localized("cancel"),
                          .yesHandler = {this, &IAPHairAccessoryPopup::runUnlockHairAccessoryAction},
                          .noHandler = {this, &IAPHairAccessoryPopup::popPopup}},
                         {.removePrevious = false, .hidePrevious = false});
    } else {
        showNotYetAvailable(id);
    }
    // The page stays disabled under either dialog. popPopup enables it again; after a yes it stays
    // disabled until the reply closes the page.
    enableDisableButtons(false);
}

void IAPHairAccessoryPopup::runUnlockHairAccessoryAction(engine::Node*)
{
    // The dialog must go before the call is sent: reloadPopup pops one popup, which should then be
    // the page and not the dialog.
    sceneStack().popPopup();
    sendUnlock();
}

// Also used to send the same unlock again, from the notice below and on a return to the
// foreground. The stored name still says which accessory is meant.
void IAPHairAccessoryPopup::sendUnlock()
{
    // A notice on another call drops the unlock too, and no return follows: it is sent again there, as the return
    // sends it.
    droppedUnlock_.listenForNotice(this, "BuyHairAccessory", [this] {
        // The flag falls when a reply arrives, so a notice after that sends nothing.
        if (getUnlockingHairAccessory())
            sendUnlock();
    });
    callServer(this, "BuyHairAccessory", {{"hair_accessory_name", getBuyingAccessoryName()}},
               &IAPHairAccessoryPopup::reloadPopup);
    setUnlockingHairAccessory(true);
}

void IAPHairAccessoryPopup::reloadPopup(const GameJSONValue&, bool success, bool)
{
    // Listening and the flag end before anything else, so that neither a notice nor a return to
    // the foreground repeats an answered unlock.
    droppedUnlock_.stop();
    setUnlockingHairAccessory(false);
    if (success) {
        const std::string& name = getBuyingAccessoryName();
        const auto& idsByName = storeData().accessoryIdsByName;
        const auto ids = idsByName.find(name);
        // A name without ids gives -1.
        const std::int32_t firstId = ids != idsByName.end() && !ids->second.empty() ? ids->second.front() : -1;
        // A reference into the shared store data, so the change below is seen by others who read
        // the table. Names missing from it are skipped, together with the dressing room's update.
        auto& flags = storeData().accessoryLockedByName;
        if (const auto flag = flags.find(name); flag != flags.end()) {
            const auto unlocked =
                readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::unlockedHairAccessories);
            // A successful reply is not enough by itself: the lock falls only if the player's own
            // garments now list the id.
            if (std::ranges::count(unlocked, firstId) > 0)
                flag->second = false;
            // A dressing room open on its hair tab is told directly, whether or not the flag above
            // changed. On another tab, or before the hair controller exists, nothing is sent.
            BaseDressScene* room = BaseDressScene::current();
            if (room && room->tabs.current == StyleTab::Hair && room->hair.controller)
                room->unlockHairTabControllersAccessory(firstId, name);
        }
    }
    // Either way the store closes.
    sceneStack().popPopup();
}

// Buying a token

void IAPHairAccessoryPopup::showBuyTokenPrompt(engine::Node* sender)
{
    // No purchase starts here. The dialog's one button closes it, and the token row at the top of
    // the list is the way to buy.
    const std::int64_t id = sender ? sender->getTag() : 0;
    if (startDateOf(id) < serverNow())
        showConfirmation({.title = localized("iap_accessory_confirmation_title"),
                          .body = localized("iap_accessory_confirmation_body"),
                          .yesLabel = localized("localization_ok"),
                          .yesHandler = {this, &IAPHairAccessoryPopup::popPopup}},
                         {.removePrevious = false, .hidePrevious = false});
    else
        showNotYetAvailable(id);
    enableDisableButtons(false);
}

void IAPHairAccessoryPopup::activateCanBuy(engine::Node*)
{
    const StoreModuleData* module = firstModule(*this);
    // Departure: an offer that names no product is not checked, as the premium store never asks about one: the
    // server was asked about an empty name and nothing could be bought. The controls stay as they are.
    if (!module || offer_rows::checkedName(*module).empty())
        return;
    enableDisableButtons(false);
    // A dropped check is treated as a failed reply with no data, which clears the flag and enables
    // the controls again.
    droppedCheck_.listenForNotice(this, "CanPurchaseIAP", [this] { canBuyCB(GameJSONValue(), false, false); });
    callServer(this, "CanPurchaseIAP", {{"iap_name", offer_rows::checkedName(*module)}},
               &IAPHairAccessoryPopup::canBuyCB);
    // Marks the check as out until canBuyCB, so that a return to the foreground asks again.
    setAmRunningCanPurchase(true);
}

// Enables the controls before looking at the answer, so a refusal or an early return leaves the
// page usable. If the purchase goes ahead, buyAccessoryToken disables them again.
void IAPHairAccessoryPopup::canBuyCB(const GameJSONValue& data, bool success, bool handled)
{
    droppedCheck_.stop();
    enableDisableButtons(true);
    setAmRunningCanPurchase(false);
    // Departure: closed by another hand while the check was out (every popup at once, for a link or a server's
    // instruction), the page may still be sliding out when the reply comes. It then starts no purchase and shows no
    // refusal: the platform's purchase came up over where the player had been taken.
    if (!sceneStack().isOnStack(this))
        return;
    if (offer_rows::mayBuy(data, success, handled, {this, &IAPHairAccessoryPopup::popPopup}))
        buyAccessoryToken();
}

void IAPHairAccessoryPopup::buyAccessoryToken()
{
    enableDisableButtons(false);
    StoreCheckout& store = *StoreCheckout::getInstance();
    if (store.getCurrentProduct())
        return;
    const StoreModuleData* module = firstModule(*this);
    CurrencyProduct* product = module ? offer_rows::productToBuy(*module) : nullptr;
    // Departure: a product missing from the store's table would start a purchase of nothing and leave the page
    // locked; the controls come back instead.
    if (!product) {
        enableDisableButtons(true);
        return;
    }
    store.startTransaction(product, {this, &IAPHairAccessoryPopup::transactionCallback},
                           sceneStack().currentPopupAs<PopupScene>());
}

// With a new token the top row, the footer texts and the tap handlers all change, so the list is
// built anew and not patched. The list and its records are emptied together, before the rebuild
// fills both from the start.
void IAPHairAccessoryPopup::transactionCallback()
{
    enableDisableButtons(true);
    getScrollView()->clearData(0, true);
    clearCellIndexToData();
    accessories_.clear();
    createAccessoryModules();
}

// If something other than this page is on top, that one popup is popped first; then the controls
// come back.
void IAPHairAccessoryPopup::purchaseFailed()
{
    if (!sceneStack().currentPopupAs<IAPHairAccessoryPopup>())
        sceneStack().popPopup();
    enableDisableButtons(true);
}

void IAPHairAccessoryPopup::purchaseSuccesful()
{
    if (!sceneStack().currentPopupAs<IAPHairAccessoryPopup>())
        sceneStack().popPopup();
    enableDisableButtons(true);
}

// The closing handler of this page's dialogs. It pops whatever is on top, which is the dialog
// while one is open.
void IAPHairAccessoryPopup::popPopup(engine::Node*)
{
    sceneStack().popPopup();
    enableDisableButtons(true);
}

void IAPHairAccessoryPopup::enableDisableButtons(bool enabled)
{
    offer_rows::enableBuying(*this, enabled);
}

// Sends again at most one call, the unlock before the purchase check. With neither flag set, the
// return changes nothing.
void IAPHairAccessoryPopup::onApplicationWillEnterForeground()
{
    // Departure: the unlock is sent again without popping the top popup first. Its confirmation went at the tap, so
    // the top popup is the page itself, and popping it would take the call with it: the page would close as after an
    // unlock, and an unlock that the trip had dropped would be lost. The reply closes the page, as the first one would
    // have; the server spends no second token on an accessory that it has unlocked already.
    if (getUnlockingHairAccessory())
        sendUnlock();
    else if (getAmRunningCanPurchase())
        activateCanBuy(nullptr);
}

} // namespace velloquin
