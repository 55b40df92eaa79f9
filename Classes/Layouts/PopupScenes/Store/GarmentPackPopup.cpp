/*
 * Lets the player pick garments of a pack and starts the purchase once enough are picked. The
 * tiles report each new count to changeSelection, which redraws the header and the footer, and the
 * footer offers the buy button when the count reaches the total. A tap on it asks the server
 * through activateCanBuy; the reply, or the notice that the call was dropped, arrives in canBuyCB,
 * and an approval goes on to buyGarmentPack and the store. enableDisableButtons locks the controls
 * while an answer is awaited.
 */
#include "Layouts/PopupScenes/Store/GarmentPackPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/GarmentPackPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentPackIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Store/StoreCheckout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(GarmentPackPopup);

namespace {

constexpr const char* kBuySet = "btn_set_1_alt";
// A path: btn_1 inside the set above. The two names have to change together.
constexpr const char* kBuySelectedButton = "btn_set_1_alt.btn_1";
const engine::Color4 kDimmerColour{50, 50, 50, 180};
// The two orders are not compared with each other: the dimmer is ordered among the container's
// children, the wheel among the dimmer's.
constexpr int kDimmerZOrder = 100;
constexpr int kWheelZOrder = 1000;

// Empty both for a pack that is not in the cache and for one that names no product; callers treat
// the two alike.
std::string packageNameOf(std::int32_t packId)
{
    const auto pack = readModel<GarmentPackDataObject>(packId);
    return pack ? pack->packageName : std::string();
}

} // namespace

GarmentPackPopup::~GarmentPackPopup() = default;

// Gives -1 when the popup has no scene data of its own kind, so callers need no null check.
std::int32_t GarmentPackPopup::packId() const
{
    const auto* data = sceneDataAs<GarmentPackPopupSceneData>();
    return data ? data->garmentPackId : -1;
}

bool GarmentPackPopup::isEligible() const
{
    return FilterLayoutController::isOwnedLevelBelowGarmentPackThreshold(packId());
}

// Reads what the last check or pixel left in actionArguments_; an unknown name gives an empty
// string, not an error.
std::string GarmentPackPopup::getActionArgByName(const std::string& name) const
{
    const auto found = actionArguments_.find(name);
    return found == actionArguments_.end() ? std::string() : found->second;
}

// Building

void GarmentPackPopup::onEnter()
{
    GenericPopup::onEnter();
    if (!sceneDataAs<GarmentPackPopupSceneData>())
        return;
    // The total has to be set before updateAlert and updateFooter below, which both read it.
    if (const auto pack = readModel<GarmentPackDataObject>(packId()))
        setTotalGarments(pack->garmentCount);
    garmentPackShowing = true;
    sendPixLogOnEnter();
    getScrollView()->unloadCellDelegate = {this, &GarmentPackPopup::unloadCell};
    addAlertLayout();
    updateAlert();
    updateFooter();
    addGarmentPackIconLayouts();
    resizePopupToContent();
    // A player who is not eligible still sees the garments but cannot pick them. This comes after
    // the tiles are added, so that they are in the list when its children are locked.
    if (!isEligible())
        getScrollView()->disableTouchofChildren(true);
}

void GarmentPackPopup::onExit()
{
    garmentPackShowing = false;
    // The store is a shared instance that outlives this popup, so the callback must not stay
    // behind in it.
    StoreCheckout::getInstance()->clearSuccessCallback();
    if (alertLayout_) {
        // The flag is raised before the header goes. A header that has no parent at this point
        // cannot be removed from one, so its onExit is called by hand.
        alertLayout_->setisExiting(true);
        if (alertLayout_->getParent())
            alertLayout_->removeFromParent(true);
        else
            alertLayout_->onExit();
        alertLayout_ = nullptr;
    }
    GenericPopup::onExit();
}

void GarmentPackPopup::addAlertLayout()
{
    if (alertLayout_)
        return;
    alertLayout_ = createAndParseLayout("generic_alert_0_alt");
    alertLayout_->setisExiting(false);
    getScrollView()->addSectionHeader(alertLayout_);
}

void GarmentPackPopup::updateAlert()
{
    alertLayout_->setText("txt",
                          StringUtil::format(localized("garment_pack_items_selected"),
                                             std::to_string(getSelectedGarments()), std::to_string(getTotalGarments())),
                          Fit::Shrink);
    // The price is looked up once. "none" marks the lookup as done, so later selection changes
    // stop here and renew only the count, even when no product was found.
    if (!getGarmentPackPrice().empty())
        return;
    setGarmentPackPrice("none");
    const std::string packageName = packageNameOf(packId());
    if (const CurrencyProduct* product = StoreCheckout::getInstance()->getCurrencyProduct(packageName);
        product && !packageName.empty()) {
        setGarmentPackPrice(StringUtil::format("%s %s", product->priceText, product->currencyCode));
        alertLayout_->setText("txt_sub", StringUtil::format("%s", getGarmentPackPrice()), Fit::Shrink);
    }
}

void GarmentPackPopup::updateFooter()
{
    for (const char* set : {"btn_set_1", "btn_set_2", "btn_set_3"})
        setChildVisible(set, false);
    engine::Node* buySet = findOptional(kBuySet);
    const bool eligible = isEligible();
    // With a total of 3 and 2 picked, the footer asks for 3 - 2 = 1 more; at 3 picked the info
    // text gives way to the buy button. A player who is not eligible never gets past this test,
    // whatever the count.
    if (eligible && getSelectedGarments() >= getTotalGarments()) {
        setChildVisible("info", false);
        if (buySet) {
            buySet->setVisible(true);
            PlacableContainer::enableTouchofChildren(buySet, true);
        }
        setText(kBuySelectedButton, StringUtil::getUpperString(localized("garment_pack_buy_selected")), Fit::Shrink);
        onTap(kBuySelectedButton, &GarmentPackPopup::activateCanBuy);
        return;
    }
    if (buySet) {
        buySet->setVisible(false);
        PlacableContainer::disableTouchofChildren(buySet, true);
    }
    setChildVisible("info", true);
    if (eligible)
        setText("info",
                StringUtil::format(localized("garent_pack_select_more"),
                                   std::to_string(getTotalGarments() - getSelectedGarments())),
                Fit::Shrink);
    else
        setText("info", localized("garent_pack_cant_select"), Fit::Shrink);
    // Takes back the handler that an earlier full selection set, so that the hidden button cannot
    // start a check after a garment is unpicked.
    if (hasPlacedElement(kBuySelectedButton))
        removeTapHandlers(kBuySelectedButton);
}

void GarmentPackPopup::addGarmentPackIconLayouts()
{
    // The ids are copied out, so the pack is not held while the tiles are built. An unknown pack
    // leaves the list empty and adds no tiles.
    std::vector<std::int32_t> ids;
    if (const auto pack = readModel<GarmentPackDataObject>(packId()))
        ids = pack->garmentIds;
    for (const std::int32_t id : ids) {
        auto* tile = createLayout<GarmentPackIconLayout>(id);
        // The count lives in the popup, and the tiles read and change it through these callbacks.
        // They capture the popup itself, so a tile must not call them once the popup is gone.
        tile->setSetParentsGarmentCount([this](int selected) { changeSelection(selected); });
        tile->setGetParentsGarmentCount([this] { return getSelectedGarments(); });
        tile->setGetParentsTotalGarmentCount([this] { return getTotalGarments(); });
        getScrollView()->addData(tile);
    }
}

// Takes the whole new count, not a difference. It is stored first because both updates read it;
// each call also counts as one click, which the closing pixel reports as its amount.
void GarmentPackPopup::changeSelection(int selected)
{
    setSelectedGarments(selected);
    updateAlert();
    updateFooter();
    setClickCount(getClickCount() + 1);
}

// Asks the tiles themselves which are picked, in the order of the list: with tiles 11, 12 and 13
// and the outer two picked, the result is "11,13". Nothing picked gives an empty string.
std::string GarmentPackPopup::getGarments() const
{
    std::string garments;
    for (const ScrollCell* cell : const_cast<GarmentPackPopup*>(this)->getScrollView()->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            const auto* tile = dynamic_cast<GarmentPackIconLayout*>(child);
            if (!tile || !tile->getGarmentPackSelectedState())
                continue;
            if (!garments.empty())
                garments += ",";
            garments += std::to_string(tile->garmentId);
        }
    }
    return garments;
}

// Pixels

void GarmentPackPopup::addDressingEvent(PixelPairs& pairs)
{
    // Outside a dressing scene no event is added. Inside one the id goes both to the pixel and to
    // the stored arguments.
    if (const auto* room = sceneStack().currentSceneAs<BaseDressScene>()) {
        const std::string eventId = std::to_string(room->getSceneEventID());
        pairs.add({"event_id", eventId});
        actionArguments_["event_id"] = eventId;
    }
}

void GarmentPackPopup::sendPixLogOnEnter()
{
    PixelPairs pairs{{"state", isEligible() ? "eligible" : "not_eligible"}, {"action_item", "view_garment_pack"}};
    addDressingEvent(pairs);
    pairs.add({"item_id", std::to_string(packId())});
    pairs.add({"product_id", packageNameOf(packId())});
    Pixlog::logAction("Event", pairs);
}

void GarmentPackPopup::sendPixLogOnClosing(const std::string& state)
{
    PixelPairs pairs{
        {"state", state}, {"amount", std::to_string(getClickCount())}, {"action_item", "exit_garment_pack"}};
    addDressingEvent(pairs);
    pairs.add({"item_id", std::to_string(packId())});
    pairs.add({"product_id", packageNameOf(packId())});
    Pixlog::logAction("Event", pairs);
}

void GarmentPackPopup::activateBtnClose(engine::Node* sender)
{
    // The close button, not the back key, reports the pack closed.
    if (sender)
        sendPixLogOnClosing("cancel");
    GenericPopup::activateBtnClose(sender);
}

// Buying

void GarmentPackPopup::activateCanBuy(engine::Node*)
{
    if (!sceneDataAs<GarmentPackPopupSceneData>())
        return;
    // Departure: a pack that names no product is not checked, as the premium store never asks about one: the server
    // was asked about an empty name and nothing could be bought. The controls stay usable.
    if (packageNameOf(packId()).empty())
        return;
    enableDisableButtons(false);
    // Starts from an empty map, so nothing of an earlier check is sent again. This also drops the
    // event id that a pixel stored, which is why it is set anew below.
    actionArguments_.clear();
    actionArguments_["item_type"] = "garment_pack";
    actionArguments_["item_id"] = std::to_string(packId());
    actionArguments_["garments"] = getGarments();
    if (const auto* room = sceneStack().currentSceneAs<BaseDressScene>())
        actionArguments_["event_id"] = std::to_string(room->getSceneEventID());
    actionArguments_["iap_name"] = packageNameOf(packId());
    // The call gets a copy; the map itself stays filled for getActionArgByName after the request
    // is sent.
    ActionParams params;
    for (const auto& [name, value] : actionArguments_)
        params[name] = value;
    // Listening starts before the call goes out, so that no drop can slip by in between. A dropped
    // check ends as a failed reply would, which unlocks the controls.
    droppedCheck_.listenForNotice(this, "CanPurchaseIAP", [this] { canBuyCB(GameJSONValue(), false, false); });
    callServer(this, "CanPurchaseIAP", params, &GarmentPackPopup::canBuyCB);
    setAmRunningCanPurchase(true);
}

void GarmentPackPopup::canBuyCB(const GameJSONValue& data, bool success, bool handled)
{
    // The listener stops first, so that a later drop cannot answer a check that is already
    // settled. Lock and running flag are then cleared for every outcome, before any early return.
    droppedCheck_.stop();
    enableDisableButtons(true);
    setAmRunningCanPurchase(false);
    // Departure: closed by another hand while the check was out (every popup at once, for a link or a server's
    // instruction), the pack may still be sliding out when the reply comes. It then starts no purchase and shows no
    // refusal: the platform's purchase came up over where the player had been taken, and its receipt, which takes the
    // picked garments from the pack on stage, went without them.
    if (!sceneStack().isOnStack(this))
        return;
    if (offer_rows::mayBuy(data, success, handled, {this, &GarmentPackPopup::popPopup}))
        buyGarmentPack();
}

void GarmentPackPopup::buyGarmentPack()
{
    // canBuyCB has just unlocked the controls; they are locked again for the time of the purchase.
    enableDisableButtons(false);
    if (!sceneDataAs<GarmentPackPopupSceneData>())
        return;
    StoreCheckout& store = *StoreCheckout::getInstance();
    if (store.getCurrentProduct())
        return;
    CurrencyProduct* product = store.getCurrencyProduct(packageNameOf(packId()));
    // Departure: without the pack's product in the store's table nothing starts, and by the rule the controls and
    // dimmer would stay locked for good; they come back instead.
    if (!product) {
        enableDisableButtons(true);
        return;
    }
    store.startTransaction(product, {this, &GarmentPackPopup::transactionCallback},
                           sceneStack().currentPopupAs<PopupScene>());
}

// The store may report after the popup has left the stage; the controls are touched only between
// onEnter and onExit.
void GarmentPackPopup::transactionCallback()
{
    if (garmentPackShowing)
        enableDisableButtons(true);
}

void GarmentPackPopup::purchaseSuccesful()
{
    if (auto* room = sceneStack().currentSceneAs<BaseDressScene>())
        room->activateAllBtnPlus(nullptr);
    // Sent before the popup is popped, as the pixel still reads the pack id from the scene data
    // and the click count from the popup.
    sendPixLogOnClosing("purchase");
    sceneStack().popPopup();
}

void GarmentPackPopup::purchaseFailed()
{
    // The pack stays open with its selection, so the player can try again.
    enableDisableButtons(true);
}

void GarmentPackPopup::popPopup(engine::Node*)
{
    sceneStack().popPopup();
}

// The single switch for list, scrolling, close button, buy button and dimmer, which is shown
// exactly when the rest is locked. Repeating a call with the same value is harmless, since the
// dimmer is replaced and not stacked.
void GarmentPackPopup::enableDisableButtons(bool enabled)
{
    if (PlacableScrollView* list = getScrollView()) {
        if (enabled)
            list->enableTouchofChildren(true);
        else
            list->disableTouchofChildren(true);
        list->scrollEnabled = enabled;
    }
    setCloseButtonEnabled(enabled);
    if (hasPlacedElement(kBuySelectedButton))
        setChildEnabled(kBuySelectedButton, enabled);
    addRemoveDimmerQuad(!enabled);
}

void GarmentPackPopup::addRemoveDimmerQuad(bool add)
{
    // The old dimmer goes first in either case, so there is at most one. Without a container none
    // is added, while the lock on the controls still holds.
    if (dimmer_) {
        dimmer_->removeFromParent();
        dimmer_ = nullptr;
    }
    if (!add)
        return;
    engine::Node* container = findOptional("container");
    if (!container)
        return;
    const engine::Size size = container->getContentSize();
    Quad* dimmer = Quad::createHorizontalSpacer(size.width, size.height, kDimmerColour);
    // Anchored at its top left corner and raised by the full height: in a container 800 high the
    // top edge sits at 800 and the quad reaches down to 0.
    dimmer->setAnchorPoint({0, 1});
    dimmer->setPositionY(size.height);
    dimmer->addChild(SpinningWheelLayout::create(size, 1), kWheelZOrder);
    container->addChild(dimmer, kDimmerZOrder);
    dimmer_ = dimmer;
}

void GarmentPackPopup::unloadCell(ScrollCell* cell)
{
    // The sweep goes over the whole texture cache, so a cell that held nothing does not set it
    // off.
    if (cell && !cell->getChildren().empty())
        engine::textureCache().removeUnusedTextures();
}

void GarmentPackPopup::onApplicationWillEnterForeground()
{
    // A check still open on the return to the app is asked again, with the arguments gathered
    // afresh from the current selection.
    if (getAmRunningCanPurchase())
        activateCanBuy(nullptr);
}

} // namespace velloquin
