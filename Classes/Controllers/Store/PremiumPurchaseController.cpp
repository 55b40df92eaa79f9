/*
 * Builds the store's scrolling purchase list from the server's rows and carries a tap on to a
 * purchase, a gift or another popup. initialize stores and filters the rows, then createModules
 * prices them and lays them out. A pack's tap goes through startCheck, which locks the buttons and
 * raises a flag in checks_. The reply unlocks them, clears the flag and, if the server agrees,
 * starts a transaction in StoreCheckout. The flags also tell which checks to send again when the
 * app returns to the foreground. Between tap and reply a row is known only by its section and
 * type.
 */
#include "Controllers/Store/PremiumPurchaseController.h"

#include "Controllers/Store/EarnDiamondsController.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/DiamondExchangePopupSceneData.h"
#include "Layouts/PopupScenes/Store/GarmentPackPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPClanGiftPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPTicketBoostPopupSceneData.h"
#include "Layouts/Store/PremiumCurrencyLayout.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/CheckedFormat.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using Popup = IAPPlusEarnPopup;

constexpr engine::Color4 kSaleColor{226, 55, 67, 255};

/// Row types of the purchase sections.
enum RowType : std::int32_t {
    // Rows are matched to these numbers through getType(), so the values have to agree with the
    // data. The first three stand together at 0 to 2 because createModules tests them as a range:
    // a new type put between them would be priced as a pack.
    kDiamondValuePack = 0,
    kPlayerPack = 1,
    kStarterPack = 2,
    kHairAccessories = 3,
    kTicketBoosts = 4,
    kClanBoosts = 5,
    kDiamondsToCash = 6,
    kDiamondsToTickets = 7,
    kOfferWall = 10,
    kFreeGift = 16,
    kGarmentPack = 17,
};

/// Whether the row of that section sells a product of the platform's store through a check with the server.
bool isPurchaseRow(int section, const IAPPlusEarnPopup::moduleData& row)
{
    const int type = row.getType();
    if (section == Popup::ValuePacks)
        return type == kDiamondValuePack || type == kPlayerPack || type == kStarterPack;
    // A diamond value pack counts among the offers only, since specialsAction has no handler for
    // that type.
    return section == Popup::Specials && (type == kPlayerPack || type == kStarterPack);
}

// Judged by the sale name in the row, and for player and starter packs alone. A hair accessory's
// sale is worked out apart, in addValuePackLayout.
bool isSaleRow(const IAPPlusEarnPopup::moduleData& row)
{
    return (row.getType() == kPlayerPack || row.getType() == kStarterPack) && !row.getSaleProductName().empty();
}

// A price text of "4.99" with the code "USD" becomes "4.99 USD".
std::string priceTextOf(const CurrencyProduct& product)
{
    return formatChecked("%s %s", {product.priceText, product.currencyCode});
}

std::string struck(const std::string& text)
{
    return StringUtil::addTagToText(StringUtil::kTagStrike, text);
}

StoreCheckout& store()
{
    return *StoreCheckout::getInstance();
}

// At a scale of 1.5 the gap is 30 on a phone and 60 on any other device.
float fixedSpacerHeight()
{
    return static_cast<float>(DeviceInfo::isDevicePhone() ? 20 : 40) * Placer::getMinScale();
}

/// The button of the list's dialogs, which needs nothing of the list: a dialog may outlive it. The thanks for a gift
/// replace the store, and a refusal that comes while the store pops out opens over whatever is on top then; either
/// way the store takes the list with it.
void closeDialog(engine::Node*)
{
    // The bar is looked up at the moment of the tap and may be absent by then; the popup is popped
    // either way.
    if (HudTopLayout* bar = HudTopLayout::getInstance())
        bar->updateUserInbox();
    sceneStack().popPopup();
}

} // namespace

// Keeps the two pointers without owning them. The list stays empty until initialize is called.
PremiumPurchaseController::PremiumPurchaseController(PlacableScrollView* list, PopupScene* parent)
    : parent_(parent), scrollView_(list)
{}

// The bar's alert is brought up to date from the purchases still unfinished. Calls and work bound
// to this object are then dropped, so that no reply can reach it once it is gone.
PremiumPurchaseController::~PremiumPurchaseController()
{
    if (HudTopLayout* bar = HudTopLayout::getInstance())
        bar->showDiamondAlert(hasPendingTransactions());
    killCallbacks();
}

// An empty weak pointer counts as expired too, so a row that was never set and a row that has
// since been destroyed both give null. The raw pointer is handed out only while the row lives.
PremiumCurrencyLayout* PremiumPurchaseController::getBuyDiamondsNode() const
{
    return buyDiamondsNode_.life.expired() ? nullptr : buyDiamondsNode_.row;
}

// The row's life token is stored beside its pointer, and getBuyDiamondsNode needs both. Passing
// null clears the watch.
void PremiumPurchaseController::setBuyDiamondsNode(PremiumCurrencyLayout* row)
{
    buyDiamondsNode_ = row ? WatchedRow{row, row->life()} : WatchedRow{};
}

// Both queues know their entries by this pointer. The flags in checks_ are left as they were, so a
// check dropped here still counts as running.
void PremiumPurchaseController::killCallbacks()
{
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

// The modules are the lists handed on to the popups of more offers, while the sections are the
// rows shown in this list. The filter has to run before createModules, which lays out whatever is
// left. The event comes last, when the rows and the section starts are in place.
void PremiumPurchaseController::initialize(IAPPlusEarnPopup::ModuleLists modules,
                                           IAPPlusEarnPopup::ModuleLists sections)
{
    modules_ = std::move(modules);
    sections_ = std::move(sections);
    // Departure: an offer or special that sells a product but names none, neither it nor its sale product, is left
    // out, as a diamond pack without a product is. Shown, it had no price, its tap asked the server about an empty
    // name and bought nothing. A row that names a product the store lacks still shows the server's texts.
    for (const int section : {Popup::ValuePacks, Popup::Specials}) {
        // Taking the row out of sections_, and not merely skipping it in the layout, also hides it
        // from firstRow, so a check never picks a pack without a name.
        std::erase_if(sections_[section], [section](const moduleData& row) {
            return isPurchaseRow(section, row) && row.getProductName().empty() && row.getSaleProductName().empty();
        });
    }
    createModules();
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("PremiumPurchaseController"));
}

// Building the list

const IAPPlusEarnPopup::moduleData* PremiumPurchaseController::firstRow(int section, int type) const
{
    // A lookup by find adds no empty list for an absent section, which indexing would do and a
    // const method could not.
    const auto rows = sections_.find(section);
    if (rows == sections_.end())
        return nullptr;
    for (const moduleData& row : rows->second) {
        // The first match stands for its type within the section. The pointer leads into sections_
        // and holds only while that list is unchanged, so callers use it at once and look the row
        // up afresh when the reply arrives.
        if (row.getType() == type)
            return &row;
    }
    return nullptr;
}

// Puts the price to pay in the second text and the former price in the first. With a product at
// "4.99 USD" and a sale at "2.99 USD", the second text is first "4.99 USD", then moves to the
// first and gives way to "2.99 USD". The product therefore has to be written before the sale.
// Without a sale the first text is emptied, and without either product the second keeps the
// server's words.
void PremiumPurchaseController::setPrices(moduleData& row, bool isSpecial) const
{
    const CurrencyProduct* product = store().getCurrencyProduct(row.getProductName());
    const CurrencyProduct* sale = store().getCurrencyProduct(row.getSaleProductName());
    if (product)
        row.setDescText2(priceTextOf(*product));
    if (sale) {
        row.setDescText1(row.getDescText2());
        row.setDescText2(priceTextOf(*sale));
    } else {
        row.setDescText1({});
    }
    if (isSpecial && (product || sale))
        row.setHasPriceDisplay(true);
}

void PremiumPurchaseController::addFixedSpacer()
{
    scrollView_->addData(
        LayoutHelper::getInstance()->addGenericSpacer(true, fixedSpacerHeight(), scrollView_->getContentSize().width));
}

// With a spacer the row takes two cells, the gutter first and the row after it. The row is thus
// the last cell, which the section starts in createModules count on.
void PremiumPurchaseController::addRowWithSpacer(engine::Node* row, bool withSpacer)
{
    if (withSpacer)
        scrollView_->addData(LayoutHelper::getInstance()->addGenericSpacer(false, row->getContentSize().height, 0));
    scrollView_->addData(row);
}

// Adds cells in the order alert, offers, diamond packs, specials, and notes the section starts on
// the way. Every added cell shifts those after it, so a new cell has to go in before the starts
// that follow it are read.
void PremiumPurchaseController::createModules()
{
    if (hasPendingTransactions()) {
        PlacableLayout* alert = PlacableLayout::createAndParseLayout("iap_alert");
        alert->setText("txt_tip", localized("one_pending_transaction"), Fit::Shrink);
        alert->onTap("btn", {this, &PremiumPurchaseController::onPendingTransaction});
        alert->setChildSwallowsTouches("btn", true);
        // Departure: the alert follows a gutter, as the offers beneath it do, so that it lines up with them. The gutter
        // is one more cell before the sections, whose starts the tabs read from here.
        addRowWithSpacer(alert, true);
    }

    // The loop works on copies: the price texts set here go to the layout, while sections_ keeps
    // the server's own rows for the later checks.
    for (moduleData row : sections_[Popup::ValuePacks]) {
        const Handler action = valuePackAction(row.getType());
        if (row.getType() >= kDiamondValuePack && row.getType() <= kStarterPack)
            setPrices(row, false);
        addFixedSpacer();
        addValuePackLayout(action, true, row);
        // Overwritten on each pass, so the last offer decides. In an empty list the first offer
        // adds a fixed spacer as cell 0, a gutter as cell 1 and its row as cell 2, which gives 2.
        promoCell_ = scrollView_->getCellCount() - 1;
    }

    int position = 0;
    for (moduleData row : sections_[Popup::DiamondPacks]) {
        CurrencyProduct* product = store().getCurrencyProduct(row.getProductName());
        CurrencyProduct* sale = store().getCurrencyProduct(row.getSaleProductName());
        // A sale product is enough to show the pack. The regular product counts only if its kind
        // is Diamonds; with one of another kind and no sale, the row is skipped below.
        CurrencyProduct* sold = sale;
        if (product && product->kind == CurrencyTypes::Diamonds) {
            row.setDescText2(priceTextOf(*product));
            if (sale) {
                row.setDescText1(row.getDescText2());
                row.setDescText2(priceTextOf(*sale));
            } else {
                row.setDescText1({});
            }
            sold = sale ? sale : product;
        }
        // A row without any product is left out, and counts for nothing in the lines of three: the first shown pack
        // starts the section and its line.
        if (!sold)
            continue;
        auto* pack = engine::create<PremiumCurrencyLayout>("iap_item_3", sold, parent_, row, 0);
        pack->parseLayout();
        pack->setContentSize({pack->getContentSize().width - 1, pack->getContentSize().height});
        // A fixed spacer opens each line, before packs 0, 3, 6 and so on. With a gutter ahead of
        // every pack, a full line takes 1 + 3 * 2 = 7 cells.
        if (position % 3 == 0)
            addFixedSpacer();
        scrollView_->addData(LayoutHelper::getInstance()->addGenericSpacer(false, pack->getContentSize().height, 0));
        ScrollCell* cell = scrollView_->addData(pack);
        // The start is the pack's own cell, not the spacer or the gutter before it. With no pack
        // shown it keeps its earlier value.
        if (position == 0)
            diamondsStart_ = scrollView_->getIndexAtCell(cell);
        ++position;
    }

    addFixedSpacer();

    position = 0;
    for (moduleData row : sections_[Popup::Specials]) {
        const Handler action = specialsAction(row.getType());
        if (row.getType() == kPlayerPack || row.getType() == kStarterPack)
            setPrices(row, true);
        addSpecialsLayout(action, true, row);
        if (position == 0)
            specialsStart_ = scrollView_->getCellCount() - 1;
        // Specials stand two to a line, so the spacer follows positions 1, 3, 5 and so on. The
        // first line has its spacer from the call ahead of the loop.
        if (position % 2 == 1)
            addFixedSpacer();
        ++position;
    }

    addFixedSpacer();
    // The index one past the last purchase cell, which equals the cell count: with 7 cells, 0 to
    // 6, it is 7. Rows added to the list later begin there.
    purchaseEnd_ = scrollView_->getCellCount() - 1 + 1;
}

void PremiumPurchaseController::addValuePackLayout(Handler handler, bool withSpacer, moduleData row)
{
    // A garment pack bought up to its limit gets neither a row nor a gutter.
    if (row.getType() == kGarmentPack && !checkToAddGarmentPack(row.getGarmentPackId()))
        return;
    const bool isSale = isSaleRow(row);
    PlacableLayout* layout = PlacableLayout::createAndParseLayout("iap_item_1");
    layout->setText("txt_title", row.getTitle(), Fit::Shrink);
    layout->setText("txt_optional", row.getDescText3(), Fit::Shrink);
    if (isSale)
        layout->setTextColor("txt_message", kSaleColor);
    layout->setText("txt_message", row.getSubTitle(), Fit::Shrink);

    // createModules sets prices only for types 0 to 2, so a hair accessory reads the store's here.
    // A sale shows its own price with the regular one struck out beside it; without a sale the
    // second price is blanked. If the store knows neither product, both texts stay as the layout
    // has them.
    if (row.getType() == kHairAccessories) {
        const CurrencyProduct* product = store().getCurrencyProduct(row.getProductName());
        const CurrencyProduct* sale = store().getCurrencyProduct(row.getSaleProductName());
        if (sale) {
            layout->setText("txt_price", priceTextOf(*sale), Fit::Shrink);
            if (product)
                layout->setText("txt_price_alt", struck(priceTextOf(*product)), Fit::Shrink);
        } else if (product) {
            layout->setText("txt_price", priceTextOf(*product), Fit::Shrink);
            layout->setText("txt_price_alt", "", Fit::Shrink);
        }
    } else {
        // These texts were filled by setPrices for the packs and come straight from the server for
        // the other types. Only a pack on sale has its first text struck out.
        layout->setText("txt_price_alt", isSale ? struck(row.getDescText1()) : row.getDescText1(), Fit::Shrink);
        layout->setText("txt_price", row.getDescText2(), Fit::Shrink);
    }
    finishRow(layout, row, handler, withSpacer);
}

void PremiumPurchaseController::addSpecialsLayout(Handler handler, bool withSpacer, moduleData row)
{
    if (row.getType() == kGarmentPack && !checkToAddGarmentPack(row.getGarmentPackId()))
        return;
    const bool isSale = isSaleRow(row);
    PlacableLayout* layout = PlacableLayout::createAndParseLayout("iap_item_2");
    layout->setText("txt_title", row.getTitle(), Fit::Shrink);
    if (isSale)
        layout->setTextColor("txt_subtitle", kSaleColor);
    layout->setText("txt_subtitle", row.getSubTitle(), Fit::Shrink);
    // The layout holds places for both a price and a message, and one of the two is hidden.
    // setPrices turns the price display on for a pack the store knows; any other row follows the
    // flag it came with.
    if (row.getHasPriceDisplay()) {
        if (isSale)
            layout->setTextColor("txt_price", kSaleColor);
        layout->setText("txt_price", row.getDescText2(), Fit::Shrink);
        layout->setText("txt_price_alt", isSale ? struck(row.getDescText1()) : row.getDescText1(), Fit::Shrink);
        layout->setChildVisible("txt_message", false);
    } else {
        if (isSale)
            layout->setTextColor("txt_message", kSaleColor);
        layout->setText("txt_message", row.getDescText2(), Fit::Shrink);
        layout->setChildVisible("txt_price", false);
        layout->setChildVisible("txt_price_alt", false);
    }
    layout->setText("txt_optional", row.getDescText3(), Fit::Shrink);
    finishRow(layout, row, handler, withSpacer);
}

void PremiumPurchaseController::finishRow(PlacableLayout* layout, const moduleData& row, const Handler& handler,
                                          bool withSpacer)
{
    // The picture and the button are both looked up as optional, so a layout without one of them
    // still gets its row.
    if (!row.getImage().empty()) {
        if (auto* picture = layout->findOptional<DynamicButton>("img"))
            picture->setURLAndVersion(row.getImage(), row.getVersion());
    }
    if (auto* button = layout->findOptional<PlacableButton>("btn")) {
        // The tag carries the pack's id to the tap: activateBuyGarmentPack reads it back from the
        // sender, since the handler itself is given no row.
        if (row.getType() == kGarmentPack)
            button->setTag(row.getGarmentPackId());
        // A type without an action comes with an empty delegate. Its row is shown all the same,
        // but no tap is bound.
        if (handler)
            layout->onTap("btn", handler);
    }
    addRowWithSpacer(layout, withSpacer);
}

// The delegates are bound to this object, not to a row, so the handlers find their row again by
// type. A type not listed here yields an empty delegate.
PremiumPurchaseController::Handler PremiumPurchaseController::valuePackAction(int type)
{
    using Self = PremiumPurchaseController;
    switch (type) {
    case kDiamondValuePack:
        return {this, &Self::activateCanBuyDiamondValuePack};
    case kPlayerPack:
        return {this, &Self::activateCanBuyPlayerPackFromValuePack};
    case kStarterPack:
        return {this, &Self::activateCanBuyStarterPackFromValuePack};
    case kHairAccessories:
        return {this, &Self::activateBuyHairAccessoryFromValuePack};
    case kTicketBoosts:
        return {this, &Self::activateBuyTicketBoostFromValuePack};
    case kClanBoosts:
        return {this, &Self::activateBuyHouseBoostFromValuePack};
    case kDiamondsToCash:
        return {this, &Self::activateDiamondsToCashFromValuePack};
    case kDiamondsToTickets:
        return {this, &Self::activateDiamondsToTicketsFromValuePack};
    case kOfferWall:
        return {this, &Self::activateTapJoyOffers};
    case kFreeGift:
        return {this, &Self::activateCanBuyGiftValuePack};
    case kGarmentPack:
        return {this, &Self::activateBuyGarmentPackFromValuePack};
    default:
        return {};
    }
}

// These handlers lead to the same checks and popups as those of the offers, but log no promo
// click. The offer wall, the free gift and the diamond value pack have no action among the
// specials.
PremiumPurchaseController::Handler PremiumPurchaseController::specialsAction(int type)
{
    using Self = PremiumPurchaseController;
    switch (type) {
    case kPlayerPack:
        return {this, &Self::activateCanBuyPlayerPack};
    case kStarterPack:
        return {this, &Self::activateCanBuyStarterPack};
    case kHairAccessories:
        return {this, &Self::activateBuyHairAccessory};
    case kTicketBoosts:
        return {this, &Self::activateBuyTicketBoost};
    case kClanBoosts:
        return {this, &Self::activateBuyHouseBoost};
    case kDiamondsToCash:
        return {this, &Self::activateDiamondsToCash};
    case kDiamondsToTickets:
        return {this, &Self::activateDiamondsToTickets};
    case kGarmentPack:
        return {this, &Self::activateBuyGarmentPack};
    default:
        return {};
    }
}

// Checks before a purchase

void PremiumPurchaseController::logPromoClicked(const std::string& productId) const
{
    // Called by handlers of the offers section. Packs and the gift pass their product name, while
    // the popups of more offers pass a fixed word such as "ticket_boost".
    Pixlog::logAction("Event",
                      {{"action_item", "iap_events"}, {"action_taken", "promo_clicked"}, {"product_id", productId}});
}

// Sends the server's question about one row and marks it as running. The running argument refers
// to a flag inside checks_, so the mark outlives this call and is cleared by the reply. The
// buttons stay locked from here until that reply, or until the check is ended as dropped.
void PremiumPurchaseController::startCheck(int section, int type, bool withType, const char* action, bool& running,
                                           void (PremiumPurchaseController::*reply)(const GameJSONValue&, bool, bool))
{
    enableDisableButtons(false);
    const moduleData* row = firstRow(section, type);
    if (!row) {
        // Nothing of that kind to ask about, as when a check is repeated for a list that no longer has its row.
        enableDisableButtons(true);
        return;
    }
    ActionParams params;
    // The strings are compared by content through string_view; comparing the plain pointers would
    // not do that. The gift's call names its product under another key than a purchase check does.
    if (std::string_view(action) == "ClaimGift") {
        params["product_id"] = row->getProductName();
    } else {
        // A sale name takes precedence, the same order in which buyRow later picks the product, so
        // the server is asked about the one that is then bought.
        params["iap_name"] = row->getSaleProductName().empty() ? row->getProductName() : row->getSaleProductName();
        if (withType)
            params["type"] = "promo";
    }
    callServer(this, action, params, reply);
    running = true;
    // A server notice on another call drops the checks too, and no return follows whose hook could ask again: each
    // ends there as a failed one without a word, and the store takes taps again. The return's own drop is left to its
    // hook.
    droppedChecks_.listen(this, [this](const DroppedCall& call) {
        if (call.cause != DropCause::Notice)
            return;
        // An empty value has neither a title nor a message, so showRefusal opens no dialog for it.
        const GameJSONValue none;
        // The two action names have to stay the same as those handed to startCheck. Three kinds of
        // check share "CanPurchaseIAP", so the flags decide which callbacks are run.
        if (call.action == "CanPurchaseIAP") {
            if (checks_.player)
                canBuyPlayerPackCB(none, false, false);
            if (checks_.starter)
                canBuyStarterPackCB(none, false, false);
            if (checks_.diamondValuePack)
                canBuyDiamondValuePackCB(none, false, false);
        } else if (call.action == "ClaimGift" && checks_.giftValuePack) {
            canBuyGiftValuePackCB(none, false, false);
        }
    });
}

// Used by both the tap and the repeat after a return to the foreground. The click is logged by the
// tap's handler and not here, so a repeat does not count as another click.
void PremiumPurchaseController::checkPlayerPack(CheckSource source)
{
    const bool fromValuePack = source == CheckSource::ValuePacks;
    // Noted before the check goes out, because buyPlayerPack reads it when the answer comes and
    // the foreground hook when it asks again.
    checks_.playerSource = source;
    startCheck(fromValuePack ? Popup::ValuePacks : Popup::Specials, kPlayerPack, fromValuePack, "CanPurchaseIAP",
               checks_.player, &PremiumPurchaseController::canBuyPlayerPackCB);
}

void PremiumPurchaseController::checkStarterPack(CheckSource source)
{
    const bool fromValuePack = source == CheckSource::ValuePacks;
    checks_.starterSource = source;
    startCheck(fromValuePack ? Popup::ValuePacks : Popup::Specials, kStarterPack, fromValuePack, "CanPurchaseIAP",
               checks_.starter, &PremiumPurchaseController::canBuyStarterPackCB);
}

void PremiumPurchaseController::activateCanBuyPlayerPack(engine::Node*)
{
    checkPlayerPack(CheckSource::Specials);
}

void PremiumPurchaseController::activateCanBuyStarterPack(engine::Node*)
{
    checkStarterPack(CheckSource::Specials);
}

void PremiumPurchaseController::activateCanBuyPlayerPackFromValuePack(engine::Node*)
{
    if (const moduleData* row = firstRow(Popup::ValuePacks, kPlayerPack))
        logPromoClicked(row->getProductName());
    checkPlayerPack(CheckSource::ValuePacks);
}

void PremiumPurchaseController::activateCanBuyStarterPackFromValuePack(engine::Node*)
{
    if (const moduleData* row = firstRow(Popup::ValuePacks, kStarterPack))
        logPromoClicked(row->getProductName());
    checkStarterPack(CheckSource::ValuePacks);
}

void PremiumPurchaseController::activateCanBuyDiamondValuePack(engine::Node*)
{
    startCheck(Popup::ValuePacks, kDiamondValuePack, true, "CanPurchaseIAP", checks_.diamondValuePack,
               &PremiumPurchaseController::canBuyDiamondValuePackCB);
}

void PremiumPurchaseController::activateCanBuyGiftValuePack(engine::Node*)
{
    if (const moduleData* row = firstRow(Popup::ValuePacks, kFreeGift))
        logPromoClicked(row->getProductName());
    startCheck(Popup::ValuePacks, kFreeGift, false, "ClaimGift", checks_.giftValuePack,
               &PremiumPurchaseController::canBuyGiftValuePackCB);
}

// The common end of the three purchase checks. The buttons are unlocked and the flag is cleared
// before anything can return, so a refusal or a closed store leaves nothing locked or marked as
// running. Only then does it decide between buying and telling of the refusal.
void PremiumPurchaseController::answerCheck(const GameJSONValue& data, bool success, bool handled, bool& running,
                                            void (PremiumPurchaseController::*buy)())
{
    enableDisableButtons(true);
    running = false;
    // Has to come after the flag is cleared, since it looks at the flags to see whether a check is
    // still out.
    stopHearingOnceAnswered();
    if (storeClosed())
        return;
    if (success) {
        // A successful call is not yet a yes: if "available" is false, the check ends without a
        // purchase and without a message.
        if (data.IsObject() && data["available"].GetBool())
            (this->*buy)();
        return;
    }
    // A refusal that the server's notice has told already is not told again.
    if (!handled)
        showRefusal(data);
}

/// Departure: the back key closes the store whatever it waits for, and a check's reply may come as the store slides
/// out. It then starts no purchase and shows no refusal nor thanks: the platform's purchase came up over the screen
/// that the player had gone back to.
bool PremiumPurchaseController::storeClosed() const
{
    // Without a parent scene there is nothing to look for on the stack, and the store counts as
    // open.
    return parent_ && !sceneStack().isOnStack(parent_);
}

void PremiumPurchaseController::stopHearingOnceAnswered()
{
    if (!checks_.player && !checks_.starter && !checks_.diamondValuePack && !checks_.giftValuePack)
        droppedChecks_.stop();
}

void PremiumPurchaseController::showRefusal(const GameJSONValue& data)
{
    const GameJSONValue metadata = data["ResponseMetadata"];
    if (metadata.HasMember("title") && metadata.HasMember("message")) {
        showConfirmation({.title = metadata["title"].GetString(),
                          .body = metadata["message"].GetString(),
                          .yesLabel = localized("OK"),
                          .yesHandler = &closeDialog});
    }
}

void PremiumPurchaseController::canBuyPlayerPackCB(const GameJSONValue& data, bool success, bool handled)
{
    answerCheck(data, success, handled, checks_.player, &PremiumPurchaseController::buyPlayerPack);
}

void PremiumPurchaseController::canBuyStarterPackCB(const GameJSONValue& data, bool success, bool handled)
{
    answerCheck(data, success, handled, checks_.starter, &PremiumPurchaseController::buyStarterPack);
}

void PremiumPurchaseController::canBuyDiamondValuePackCB(const GameJSONValue& data, bool success, bool handled)
{
    answerCheck(data, success, handled, checks_.diamondValuePack, &PremiumPurchaseController::buyDiamondValuePack);
}

// Stands apart from answerCheck because no purchase follows: the successful call is itself the
// claim, and what remains is to show the server's thanks.
void PremiumPurchaseController::canBuyGiftValuePackCB(const GameJSONValue& data, bool success, bool handled)
{
    enableDisableButtons(true);
    checks_.giftValuePack = false;
    stopHearingOnceAnswered();
    if (storeClosed())
        return;
    if (!success) {
        // A refusal that the server's notice has told already is not told again.
        if (!handled)
            showRefusal(data);
        return;
    }
    const GameJSONValue metadata = data["ResponseMetadata"];
    // A message is required here while the title may be missing, unlike in showRefusal, which
    // needs both.
    if (!metadata.HasMember("message"))
        return;
    // The thanks replace the store, which takes this controller with it.
    showConfirmation({.title = metadata.HasMember("title") ? metadata["title"].GetString() : std::string(),
                      .body = metadata["message"].GetString(),
                      .yesLabel = localized("OK"),
                      .yesHandler = &closeDialog},
                     kReplacePrevious);
}

// A current product in the checkout means that a purchase is already under way, and a second one
// is not started over it. A null row, as firstRow gives when the type is absent, is ignored as
// well.
void PremiumPurchaseController::buyRow(const moduleData* row)
{
    if (!row || store().getCurrentProduct())
        return;
    CurrencyProduct* product = store().getCurrencyProduct(row->getSaleProductName());
    if (!product)
        product = store().getCurrencyProduct(row->getProductName());
    store().startTransaction(product, {}, parent_);
}

// The same pack type may stand among both the offers and the specials with different products. The
// remembered source leads back to the row that was checked: a check begun in the specials buys the
// special.
void PremiumPurchaseController::buyPlayerPack()
{
    const bool fromValuePack = checks_.playerSource == CheckSource::ValuePacks;
    buyRow(firstRow(fromValuePack ? Popup::ValuePacks : Popup::Specials, kPlayerPack));
}

void PremiumPurchaseController::buyStarterPack()
{
    const bool fromValuePack = checks_.starterSource == CheckSource::ValuePacks;
    buyRow(firstRow(fromValuePack ? Popup::ValuePacks : Popup::Specials, kStarterPack));
}

void PremiumPurchaseController::buyDiamondValuePack()
{
    buyRow(firstRow(Popup::ValuePacks, kDiamondValuePack));
}

// Popups of more offers

template <class SceneData>
void PremiumPurchaseController::openOffers(int module, const char* title, const char* popup)
{
    // SceneData has to offer the moduleData and title fields, which are filled before the push.
    // The popup replaces the store, so nothing here may count on the list after that.
    auto data = engine::make<SceneData>();
    data->moduleData = modules_[module];
    data->title = StringUtil::getUpperString(localized(title));
    sceneStack().pushPopup(popup, "generic", data, kReplacePrevious);
}

// Both exchanges open the same popup and differ only in the rows and the title they hand over.
void PremiumPurchaseController::openExchange(int module, const char* title)
{
    auto data = engine::make<DiamondExchangePopupSceneData>();
    data->setSubModuleData(modules_[module]);
    data->setText(StringUtil::getUpperString(localized(title)), {}, {});
    sceneStack().pushPopup("DiamondExchangePopup", "generic", data, kReplacePrevious);
}

void PremiumPurchaseController::activateBuyHairAccessory(engine::Node*)
{
    openOffers<IAPHairAccessoryPopupSceneData>(Popup::HairAccessoryOffers, "iap_hair_accessory_popup_title",
                                               "IAPHairAccessoryPopup");
}

void PremiumPurchaseController::activateBuyHairAccessoryFromValuePack(engine::Node* sender)
{
    logPromoClicked("hair_accessory");
    activateBuyHairAccessory(sender);
}

void PremiumPurchaseController::activateBuyTicketBoost(engine::Node*)
{
    openOffers<IAPTicketBoostPopupSceneData>(Popup::TicketBoosts, "iap_ticket_boost_popup_title",
                                             "IAPTicketBoostPopup");
}

void PremiumPurchaseController::activateBuyTicketBoostFromValuePack(engine::Node* sender)
{
    logPromoClicked("ticket_boost");
    activateBuyTicketBoost(sender);
}

void PremiumPurchaseController::activateBuyHouseBoost(engine::Node*)
{
    openOffers<IAPClanGiftPopupSceneData>(Popup::ClanBoosts, "iap_clan_boost_popup_title", "IAPClanGiftPopup");
}

void PremiumPurchaseController::activateBuyHouseBoostFromValuePack(engine::Node* sender)
{
    logPromoClicked("house_boost");
    activateBuyHouseBoost(sender);
}

void PremiumPurchaseController::activateDiamondsToCash(engine::Node*)
{
    openExchange(Popup::DiamondsToCash, "iap_cash_to_diamonds_title");
}

void PremiumPurchaseController::activateDiamondsToCashFromValuePack(engine::Node* sender)
{
    logPromoClicked("diamonds_to_cash");
    activateDiamondsToCash(sender);
}

void PremiumPurchaseController::activateDiamondsToTickets(engine::Node*)
{
    openExchange(Popup::DiamondsToTickets, "iap_cash_to_tickets_title");
}

void PremiumPurchaseController::activateDiamondsToTicketsFromValuePack(engine::Node* sender)
{
    logPromoClicked("diamonds_to_tickets");
    activateDiamondsToTickets(sender);
}

// Garment packs and the offer wall

void PremiumPurchaseController::activateBuyGarmentPack(engine::Node* sender)
{
    launchGarmentPack(sender ? sender->getTag() : 0);
}

void PremiumPurchaseController::activateBuyGarmentPackFromValuePack(engine::Node* sender)
{
    logPromoClicked("garment_pack");
    activateBuyGarmentPack(sender);
}

// The title stays "none" when no model is found for the id, and the popup opens all the same.
void PremiumPurchaseController::launchGarmentPack(std::int32_t id)
{
    std::string title = "none";
    if (auto pack = readModel<GarmentPackDataObject>(id))
        title = pack->name;
    auto data = engine::make<GarmentPackPopupSceneData>();
    data->garmentPackId = id;
    data->setText(title, {}, {});
    // The button is given no handler here, so showWithoutHandler is what keeps it visible.
    data->setupButtonByIndex(1, "Garment Pack", {},
                             {.disableAllOnTap = false, .spinnerWhenDisabled = false, .showWithoutHandler = true});
    garmentPackLaunched_ = id;
    sceneStack().pushPopup("GarmentPackPopup", "generic", data, kReplacePrevious);
}

// A pack with a limit of 3 is shown after 2 purchases and left out after the third, as 3 < 3 is
// false. A pack without a model is shown, since nothing says that it is used up.
bool PremiumPurchaseController::checkToAddGarmentPack(std::int32_t id)
{
    const auto pack = readModel<GarmentPackDataObject>(id);
    return !pack || pack->purchaseNum < pack->purchaseLimit;
}

// The offers are run by the earn controller of the same store popup, reached through the top of
// the stack. If another popup is on top, or there is no such controller, the tap does nothing.
void PremiumPurchaseController::activateTapJoyOffers(engine::Node*)
{
    auto* popup = sceneStack().currentPopupAs<IAPPlusEarnPopup>();
    if (EarnDiamondsController* earn = popup ? popup->getEarnDiamondsController() : nullptr)
        earn->onCompleteOffers(nullptr);
}

// Unfinished purchases

void PremiumPurchaseController::onPendingTransaction(engine::Node*)
{
    // The store is only hidden beneath this dialog, not replaced, so it is still there after
    // either answer. The handlers capture nothing and so do not depend on this controller.
    showConfirmation({.title = localized("finish_pending_transaction"),
                      .body = localized("you_have_unfinished_transaction"),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler =
                          [](engine::Node*) {
                              processIncompletePurchases();
                              sceneStack().popPopup();
                          },
                      .noHandler = [](engine::Node*) { sceneStack().popPopup(); }},
                     {.hidePrevious = true});
}

void PremiumPurchaseController::closePopup(engine::Node* sender)
{
    closeDialog(sender);
}

// Locks or unlocks the rows together with the header's button. Each lock needs its unlock:
// startCheck locks, and the callbacks or its own early return unlock.
void PremiumPurchaseController::enableDisableButtons(bool on)
{
    if (on)
        scrollView_->enableTouchofChildren(true);
    else
        scrollView_->disableTouchofChildren(true);
    // The cast gives null both for a missing parent and for one that is not a PlacableLayout; then
    // only the rows are switched.
    if (auto* popup = dynamic_cast<PlacableLayout*>(parent_); popup && popup->hasPlacedElement("header.btn"))
        popup->setChildEnabled("header.btn", on);
}

// Each flag that is still up means a check without an answer. Asking again goes through
// startCheck, which looks the row up anew and unlocks the buttons if it has gone.
void PremiumPurchaseController::onApplicationWillEnterForeground()
{
    // A check that the background cut short is sent again, for the row it was about.
    if (checks_.player)
        checkPlayerPack(checks_.playerSource);
    if (checks_.starter)
        checkStarterPack(checks_.starterSource);
    if (checks_.giftValuePack)
        activateCanBuyGiftValuePack(nullptr);
    if (checks_.diamondValuePack)
        activateCanBuyDiamondValuePack(nullptr);
    // A diamond pack runs its check in its own layout, so the row itself is told to ask again,
    // provided that it still exists.
    if (PremiumCurrencyLayout* row = getBuyDiamondsNode())
        row->activateCanBuy(nullptr);
}

} // namespace velloquin
