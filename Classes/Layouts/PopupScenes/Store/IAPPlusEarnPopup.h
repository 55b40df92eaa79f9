#pragma once

#include "Controllers/Store/EarnDiamondsController.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"
#include "Layouts/PopupScenes/Store/StoreModuleData.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PremiumPurchaseController;
class ScrollCell;
class TabbedLayout;

/// The premium store: one long list under three sticky tabs. From the top it holds the server's offers, the diamond
/// packs, the specials and the ways to earn diamonds; the tabs jump to the packs, the specials and the earn rows, and
/// follow the list as it scrolls. Its content comes from the server each time it opens. While a purchase runs, the
/// store locks its list and its close button.
class IAPPlusEarnPopup : public GenericPopup, public PurchaseListLock, public EarnPopupListener {
public:
    /// One row of the server's store data.
    using moduleData = StoreModuleData;

    /// The four named sections of the store data.
    enum sectionType : int { ValuePacks = 0, DiamondPacks = 1, Specials = 2, EarnRows = 3 };
    /// The store data's module lists "0" to "17"; the specials hand some of them to the popups they open.
    enum moduleType : int {
        HairAccessoryOffers = 3,
        TicketBoosts = 4,
        ClanBoosts = 5,
        DiamondsToCash = 6,
        DiamondsToTickets = 7,
        kLastModule = 17,
    };
    using ModuleLists = StoreModuleLists;

    IAPPlusEarnPopup();
    ~IAPPlusEarnPopup() override;

    void onEnter() override;
    void popupRegainedFocus() override;
    void onApplicationWillEnterForeground() override;

    EarnDiamondsController* getEarnDiamondsController() override;
    virtual void setEarnDiamondsController(EarnDiamondsController* controller);
    virtual PremiumPurchaseController* getPremiumPurchaseController() const { return purchaseController_.get(); }
    virtual void setPremiumPurchaseController(PremiumPurchaseController* controller);
    virtual bool getFetchingInitialData() const { return fetchingInitialData_; }
    virtual void setFetchingInitialData(bool fetching) { fetchingInitialData_ = fetching; }

    PlacableScrollView* getIAPScrollView() override { return getScrollView(); }
    void closeBtnEnabled(bool enabled) override;

    void runGetPremiumData();
    void premiumStoreDataCB(const GameJSONValue& data, bool success, bool handled);
    static moduleData getModuleData(const GameJSONValue& element);

    void tabActionOne(engine::Node* sender);
    void tabActionTwo(engine::Node* sender);
    void tabActionThree(engine::Node* sender);
    void tabActionPromo(engine::Node* sender);
    void selectCurrentTab();
    void loadCell(ScrollCell* cell);

    int getCurrentTab() const { return currentTab_; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    void startControllers();
    void createTabBar();
    void openSelectedTab();
    /// Scrolls so that the cell before `sectionStart` is at the top, and marks the tab.
    void jumpToSection(int sectionStart, int tab);

    engine::Ref<EarnDiamondsController> earnController_;
    engine::Ref<PremiumPurchaseController> purchaseController_;
    bool fetchingInitialData_ = false;
    /// Hears of the store's data that a notice on another call drops.
    DroppedCalls droppedData_;
    /// Whether the list has been built: a second reply, to a request repeated on the return to the foreground,
    /// builds nothing more.
    bool controllersStarted_ = false;
    int currentTab_ = 0;
    ModuleLists modules_;
    ModuleLists sections_;
    engine::Ref<TabbedLayout> tabBar_;
};

} // namespace velloquin
