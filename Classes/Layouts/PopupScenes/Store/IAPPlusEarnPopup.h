#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/PurchaseListLock.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class EarnDiamondsController;
class GameJSONValue;
class PremiumPurchaseController;
class ScrollCell;
class TabbedLayout;

/// The premium store: one long list under three sticky tabs. From the top it holds the server's offers, the diamond
/// packs, the specials and the ways to earn diamonds; the tabs jump to the packs, the specials and the earn rows, and
/// follow the list as it scrolls. Its content comes from the server each time it opens. While a purchase runs, the
/// store locks its list and its close button.
class IAPPlusEarnPopup : public GenericPopup, public PurchaseListLock {
public:
    /// One row of the server's store data. What "type" means depends on the section it is in.
    class moduleData {
    public:
        virtual ~moduleData() = default;

        virtual std::int32_t getType() const { return type_; }
        virtual void setType(std::int32_t type) { type_ = type; }
        virtual const std::string& getTitle() const { return title_; }
        virtual void setTitle(std::string text) { title_ = std::move(text); }
        virtual const std::string& getSubTitle() const { return subTitle_; }
        virtual void setSubTitle(std::string text) { subTitle_ = std::move(text); }
        virtual const std::string& getDescText1() const { return descText1_; }
        virtual void setDescText1(std::string text) { descText1_ = std::move(text); }
        virtual const std::string& getDescText2() const { return descText2_; }
        virtual void setDescText2(std::string text) { descText2_ = std::move(text); }
        virtual const std::string& getDescText3() const { return descText3_; }
        virtual void setDescText3(std::string text) { descText3_ = std::move(text); }
        virtual const std::string& getImage() const { return image_; }
        virtual void setImage(std::string url) { image_ = std::move(url); }
        virtual std::int32_t getVersion() const { return version_; }
        virtual void setVersion(std::int32_t version) { version_ = version; }
        virtual const std::string& getPromoImage() const { return promoImage_; }
        virtual void setPromoImage(std::string url) { promoImage_ = std::move(url); }
        virtual const std::string& getProductName() const { return productName_; }
        virtual void setProductName(std::string name) { productName_ = std::move(name); }
        virtual const std::string& getSaleProductName() const { return saleProductName_; }
        virtual void setSaleProductName(std::string name) { saleProductName_ = std::move(name); }
        virtual bool getAlert() const { return alert_; }
        virtual void setAlert(bool alert) { alert_ = alert; }
        virtual bool getEnabled() const { return enabled_; }
        virtual void setEnabled(bool enabled) { enabled_ = enabled; }
        virtual const std::string& getLink() const { return link_; }
        virtual void setLink(std::string link) { link_ = std::move(link); }
        virtual bool getHasPriceDisplay() const { return hasPriceDisplay_; }
        virtual void setHasPriceDisplay(bool shown) { hasPriceDisplay_ = shown; }
        virtual std::int32_t getGarmentPackId() const { return garmentPackId_; }
        virtual void setGarmentPackId(std::int32_t id) { garmentPackId_ = id; }

    private:
        std::int32_t type_ = 0;
        std::string title_;
        std::string subTitle_;
        std::string descText1_;
        std::string descText2_;
        std::string descText3_;
        std::string image_;
        std::int32_t version_ = -1;
        std::string promoImage_;
        std::string productName_;
        std::string saleProductName_;
        bool alert_ = false;
        bool enabled_ = true;
        std::string link_;
        bool hasPriceDisplay_ = false;
        std::int32_t garmentPackId_ = 0;
    };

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
    using ModuleLists = std::map<int, std::vector<moduleData>>;

    IAPPlusEarnPopup();
    ~IAPPlusEarnPopup() override;

    void onEnter() override;
    void popupRegainedFocus() override;
    void onApplicationWillEnterForeground() override;

    virtual EarnDiamondsController* getEarnDiamondsController() const { return earnController_.get(); }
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
    /// Whether the list has been built: a second reply, to a request repeated on the return to the foreground,
    /// builds nothing more.
    bool controllersStarted_ = false;
    int currentTab_ = 0;
    ModuleLists modules_;
    ModuleLists sections_;
    engine::Ref<TabbedLayout> tabBar_;
};

} // namespace velloquin
