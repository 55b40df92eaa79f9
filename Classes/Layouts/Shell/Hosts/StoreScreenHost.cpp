#include "Store/StoreScreenHost.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Layouts/PopupScenes/Store/GarmentPackPopup.h"
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/IAPClanGiftPopup.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Layouts/PopupScenes/Store/IAPSalePopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Network/ActionParams.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "UI/MainScene.h"

namespace velloquin {
namespace {

/// The popups whose list and close button a purchase locks, in the order in which an unlock looks for them.
constexpr const char* kListPopups[] = {"IAPPlusEarnPopup", "ConversionOutOfDiamondsPopup", "IAPSalePopup"};

template <class Popup>
Popup* openPopup(const char* name)
{
    return dynamic_cast<Popup*>(sceneStack().getPopupByName(name));
}

bool isOnStack(const std::string& name)
{
    const auto& stack = sceneStack().getPopupStack();
    return std::ranges::any_of(stack, [&](const auto& entry) { return entry.name == name; });
}

StoreCheckout& store()
{
    return *StoreCheckout::getInstance();
}

class ShellStoreScreenHost : public StoreScreenHost {
public:
    void lockPurchaseControls(PopupScene* caller) override
    {
        if (auto* list = dynamic_cast<PurchaseListLock*>(caller))
            list->setPurchaseControlsLocked(true);
        else if (auto* accessory = dynamic_cast<HairAccessoryPopup*>(caller))
            accessory->disableCloseButtonOnBuy();
    }

    void unlockPurchaseControls() override
    {
        for (const char* name : kListPopups) {
            if (auto* list = openPopup<PurchaseListLock>(name)) {
                list->setPurchaseControlsLocked(false);
                return;
            }
        }
        if (auto* popup = openPopup<HairAccessoryPopup>("HairAccessoryPopup"))
            popup->purchaseFailed();
        if (auto* popup = openPopup<IAPHairAccessoryPopup>("IAPHairAccessoryPopup"))
            popup->purchaseFailed();
        if (auto* popup = openPopup<IAPClanGiftPopup>("IAPClanGiftPopup"))
            popup->purchaseFailed();
        if (auto* popup = openPopup<GarmentPackPopup>("GarmentPackPopup"))
            popup->purchaseFailed();
    }

    bool isPastLoadingScreen() const override
    {
        // Before the player's data is in, the session may still be the one of an earlier run, which the server no
        // longer knows: a receipt sent under it would end in the dialog that restarts the game.
        const GameApplication* application = GameApplication::getInstance();
        return MainScene::gameLayer() && !application->isShowingLoadScene() && application->isUserDataLoaded;
    }

    void addGarmentPackArgs(ActionParams& params) const override
    {
        const auto* pack = sceneStack().currentPopupAs<GarmentPackPopup>();
        if (!pack)
            return;
        for (const char* name : {"item_type", "item_id", "garments"}) {
            if (std::string value = pack->getActionArgByName(name); !value.empty())
                params[name] = std::move(value);
        }
    }

    void hairAccessoryReceiptAnswered() override
    {
        if (auto* dressing = sceneStack().currentSceneAs<BaseDressScene>())
            dressing->setBuyingHairAccessory(false);
    }

    void switchOffVideoUpsell() override
    {
        if (HudTopLayout* bar = HudTopLayout::getInstance()) {
            bar->clearVideoUpsell();
            bar->setAlert(kMenuEarnCurrency, false);
        }
    }

    void showDiamondAlert(bool show) override
    {
        if (HudTopLayout* bar = HudTopLayout::getInstance())
            bar->showDiamondAlert(show);
    }

    void showReceiptRefusal(const std::string& title, const std::string& message) override
    {
        showConfirmation({.title = title,
                          .body = message,
                          .yesLabel = localized("OK"),
                          .yesHandler = {&store(), &StoreCheckout::onCloseErrorPopup}});
    }

    void showPurchaseSuccess() override
    {
        // The accessory and garment pack popups stay beneath the dialog, for their own success; any other is replaced.
        // Departure: the out-of-diamonds popup stays beneath it too. Its leaving calls its opener's exit handler,
        // which may close every popup, as a garment's purchase short of diamonds does: replaced, it closed the dialog
        // as it opened, and the player who paid saw no thanks. The dialog's button takes the two away at once.
        const bool keepsBeneath = sceneStack().currentPopupAs<HairAccessoryPopup>() ||
                                  sceneStack().currentPopupAs<IAPHairAccessoryPopup>() ||
                                  sceneStack().currentPopupAs<GarmentPackPopup>() ||
                                  sceneStack().currentPopupAs<ConversionOutOfDiamondsPopup>();
        showConfirmation({.title = localized("Purchase Successful"),
                          .body = localized("Transaction Successful"),
                          .yesLabel = localized("OK"),
                          .yesHandler = {&store(), &StoreCheckout::transactionSuccessHandler}},
                         {.removePrevious = !keepsBeneath, .hidePrevious = true});
    }

    void closePurchaseSuccess() override
    {
        PopupScene* beneath = sceneStack().previousPopup.get();
        if (auto* pack = dynamic_cast<GarmentPackPopup*>(beneath)) {
            sceneStack().popPopup(true);
            pack->purchaseSuccesful();
        } else if (auto* accessory = dynamic_cast<HairAccessoryPopup*>(beneath)) {
            accessory->purchaseSuccesful();
        } else if (auto* accessories = dynamic_cast<IAPHairAccessoryPopup*>(beneath)) {
            accessories->purchaseSuccesful();
        } else if (isOnStack("ConversionOutOfDiamondsPopup") || isOnStack("IAPSalePopup")) {
            sceneStack().popPopup(true);
            sceneStack().popPopup(true);
        } else {
            sceneStack().popPopup();
        }
    }

    void showEarlierPurchaseSuccess() override
    {
        showConfirmation({.title = localized("Purchase Successful"),
                          .body = localized("Transaction Successful"),
                          .yesLabel = localized("OK"),
                          .yesHandler = {&store(), &StoreCheckout::earlierPurchaseSuccessHandler}},
                         {.hidePrevious = true});
    }

    void closeEarlierPurchaseSuccess() override { sceneStack().popPopup(); }

    void closeReceiptRefusal() override
    {
        if (HudTopLayout* bar = HudTopLayout::getInstance())
            bar->updateUserInbox();
        sceneStack().popPopup();
    }
};

} // namespace

void installStoreScreenHost()
{
    static auto* const host = new ShellStoreScreenHost;
    StoreScreenHost::install(host);
}

} // namespace velloquin
