#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"

#include "Controllers/Store/EarnDiamondsController.h"
#include "Controllers/Store/PremiumPurchaseController.h"
#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(IAPPlusEarnPopup);

namespace {

constexpr int kTabCount = 3;
constexpr const char* kSectionKeys[] = {"value_pack", "diamond_data", "specials", "earn_diamonds"};
/// What the list is built of: the tab bar, the unfinished purchases, the offers, the packs, the specials and the earn
/// rows.
constexpr const char* kRowLayouts[] = {"tabs_3_generic", "iap_alert",  "iap_item_1",
                                       "iap_item_3",     "iap_item_2", "iap_item_4"};

void readText(const GameJSONValue& element, const char* key, void (IAPPlusEarnPopup::moduleData::*set)(std::string),
              IAPPlusEarnPopup::moduleData& row, bool withIcons)
{
    if (!element.HasMember(key))
        return;
    std::string text = element[key].GetString();
    if (withIcons)
        StringUtil::replaceEscapedUnicode(text);
    (row.*set)(std::move(text));
}

} // namespace

IAPPlusEarnPopup::IAPPlusEarnPopup()
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

IAPPlusEarnPopup::~IAPPlusEarnPopup()
{
    if (earnController_) {
        earnController_->killCallbacks();
        earnController_->removeFromParent();
    }
    if (purchaseController_)
        purchaseController_->killCallbacks();
    // The list has left the scene already; the bar, kept through the unhooking of section headers, goes with us.
    if (tabBar_)
        tabBar_->setisExiting(true);
    modules_.clear();
    sections_.clear();
}

EarnDiamondsController* IAPPlusEarnPopup::getEarnDiamondsController()
{
    return earnController_.get();
}

void IAPPlusEarnPopup::setEarnDiamondsController(EarnDiamondsController* controller)
{
    earnController_ = controller;
}

void IAPPlusEarnPopup::setPremiumPurchaseController(PremiumPurchaseController* controller)
{
    purchaseController_ = controller;
}

void IAPPlusEarnPopup::onEnter()
{
    GenericPopup::onEnter();
    // Upper-cased, as every popup's title is.
    setText(hasPlacedElement("txt_title") ? "txt_title" : "header.txt_title", localized("premium_store"), Fit::Shrink,
            TextFlags::UpperCase);
    if (PlacableScrollView* list = getScrollView())
        list->loadCellDelegate = {this, &IAPPlusEarnPopup::loadCell};
    // The rows' pictures are decoded while the store's data is on its way, not between its arrival and the list.
    for (const char* row : kRowLayouts)
        holdSpriteSheetOf(row);
    runGetPremiumData();
    if (PushedSceneBase* scene = sceneStack().currentScene.get(); scene && scene->isDressingScene())
        scene->hideNativeTextView();
    resizePopupToContent();
}

void IAPPlusEarnPopup::closeBtnEnabled(bool enabled)
{
    if (hasPlacedElement("header.btn"))
        setChildEnabled("header.btn", enabled);
}

// The store's data

void IAPPlusEarnPopup::runGetPremiumData()
{
    fetchingInitialData_ = true;
    // A server notice on another call drops the request too, and no return follows whose hook could ask again: it is
    // asked again there, as after a failure. The return's own drop is left to its hook.
    droppedData_.listenForNotice(this, "GetPremiumStoreData", [this] { runGetPremiumData(); });
    callServer(this, "GetPremiumStoreData", {}, &IAPPlusEarnPopup::premiumStoreDataCB);
}

IAPPlusEarnPopup::moduleData IAPPlusEarnPopup::getModuleData(const GameJSONValue& element)
{
    moduleData row;
    if (!element.IsObject())
        return row;
    if (element.HasMember("type"))
        row.setType(element["type"].GetInt());
    readText(element, "title", &moduleData::setTitle, row, true);
    readText(element, "sub_title", &moduleData::setSubTitle, row, true);
    readText(element, "desc_txt_1", &moduleData::setDescText1, row, true);
    readText(element, "desc_txt_2", &moduleData::setDescText2, row, true);
    readText(element, "desc_txt_3", &moduleData::setDescText3, row, true);
    readText(element, "img", &moduleData::setImage, row, false);
    if (element.HasMember("version"))
        row.setVersion(element["version"].GetInt());
    readText(element, "promo_img", &moduleData::setPromoImage, row, false);
    readText(element, "package_name", &moduleData::setProductName, row, false);
    readText(element, "sale_package_name", &moduleData::setSaleProductName, row, false);
    if (element.HasMember("alert"))
        row.setAlert(element["alert"].GetBool());
    if (element.HasMember("enabled"))
        row.setEnabled(element["enabled"].GetBool());
    readText(element, "link", &moduleData::setLink, row, false);
    if (element.HasMember("garment_pack_id"))
        row.setGarmentPackId(element["garment_pack_id"].GetInt());
    return row;
}

void IAPPlusEarnPopup::premiumStoreDataCB(const GameJSONValue& data, bool success, bool handled)
{
    droppedData_.stop();
    // A failure asks again at once: the list has nothing to be built from until a reply comes. One that a server's
    // notice answered does not, as the request layer hands such a failure to no caller: asked again at once, a server
    // that answers with a notice would be asked again and again, an alert each time. The store stays fetching, and
    // asks again on the return from the background, or when it is opened anew.
    if (!success) {
        if (!handled)
            runGetPremiumData();
        return;
    }

    HudTopLayout* bar = HudTopLayout::getInstance();
    if (bar && data.HasMember("iap_promo_text")) {
        bar->setIapPromoText(data["iap_promo_text"].GetString());
        bar->updateHUDItems();
    }
    if (bar && data.HasMember("iap_promo_type"))
        bar->setIapPromoType(data["iap_promo_type"].GetString());

    for (int section = ValuePacks; section <= EarnRows; ++section) {
        const GameJSONValue rows = data[kSectionKeys[section]];
        if (!rows.IsArray() || sections_.contains(section))
            continue;
        std::vector<moduleData>& list = sections_[section];
        for (const GameJSONValue& element : rows.elements()) {
            if (section != EarnRows || element.IsObject())
                list.push_back(getModuleData(element));
        }
    }
    for (int module = 0; module <= kLastModule; ++module) {
        const GameJSONValue rows = data[std::to_string(module)];
        if (!rows.IsArray() || modules_.contains(module))
            continue;
        std::vector<moduleData>& list = modules_[module];
        for (const GameJSONValue& element : rows.elements())
            list.push_back(getModuleData(element));
    }

    fetchingInitialData_ = false;
    startControllers();
}

// The list

void IAPPlusEarnPopup::startControllers()
{
    // A second reply, to a request repeated on the return to the foreground, would build second tabs and rows.
    if (std::exchange(controllersStarted_, true))
        return;
    createTabBar();

    purchaseController_ = engine::make<PremiumPurchaseController>(getScrollView(), this);
    purchaseController_->initialize(modules_, sections_);

    earnController_ = engine::make<EarnDiamondsController>();
    addChild(earnController_.get());
    earnController_->setScrollView(getScrollView());
    earnController_->initializeLayouts(sections_[EarnRows]);

    openSelectedTab();
}

void IAPPlusEarnPopup::openSelectedTab()
{
    const auto* data = sceneDataAs<IAPPlusEarnPopupSceneData>();
    if (!data) {
        currentTab_ = 0;
        return selectCurrentTab();
    }
    switch (data->getSelectedTab()) {
    case IAPPlusEarnPopupSceneData::TabDiamonds:
        tabActionOne(nullptr);
        break;
    case IAPPlusEarnPopupSceneData::TabSpecials:
        tabActionTwo(nullptr);
        break;
    case IAPPlusEarnPopupSceneData::TabEarn:
        tabActionThree(nullptr);
        break;
    case IAPPlusEarnPopupSceneData::TabPromo:
        tabActionPromo(nullptr);
        break;
    default:
        currentTab_ = 0;
        selectCurrentTab();
        break;
    }
    // The diamonds' tab is the current one from the start, so its action leaves the bar alone: the bar still
    // showed the marker of every tab and took every tab for another one.
    selectCurrentTab();
    if (!data->getAlertTitle().empty() && !data->getAlertMessage().empty()) {
        showConfirmation({.title = data->getAlertTitle(),
                          .body = data->getAlertMessage(),
                          .yesLabel = localized("localization_ok"),
                          .centerText = true,
                          .bodyFitType = Fit::Shrink,
                          .bodyHorizontalAlignment = engine::TextHAlignment::Center});
    }
}

void IAPPlusEarnPopup::createTabBar()
{
    // The bar builds its widgets as it is made; building them again laid a second set of tabs over the first, whose
    // markers all showed.
    tabBar_ = engine::make<TabbedLayout>("tabs_3_generic", kTabCount, "btn_", "txt_alert_", "active_");
    const char* labels[] = {"IAP_TAB_1", "IAP_TAB_2", "IAP_TAB_3"};
    const TapHandler actions[] = {{this, &IAPPlusEarnPopup::tabActionOne},
                                  {this, &IAPPlusEarnPopup::tabActionTwo},
                                  {this, &IAPPlusEarnPopup::tabActionThree}};
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabBar_->setButtonLabel(tab, localized(labels[tab]), Fit::None, TextFlags::UpperCase);
        tabBar_->setButtonCallback(tab, actions[tab]);
        tabBar_->setDoesSwallowTouchAt(tab);
        tabBar_->setAlertToggled(tab, false);
    }
    getScrollView()->addSectionHeader(tabBar_.get());
}

// The tabs

void IAPPlusEarnPopup::jumpToSection(int sectionStart, int tab)
{
    getScrollView()->moveCellToVisibility(sectionStart - 1, true, true);
    currentTab_ = tab;
    selectCurrentTab();
}

void IAPPlusEarnPopup::tabActionOne(engine::Node*)
{
    if (purchaseController_ && currentTab_ != 0)
        jumpToSection(purchaseController_->getDiamondsStart(), 0);
}

void IAPPlusEarnPopup::tabActionTwo(engine::Node*)
{
    if (purchaseController_ && currentTab_ != 1)
        jumpToSection(purchaseController_->getSpecialsStart(), 1);
}

void IAPPlusEarnPopup::tabActionThree(engine::Node*)
{
    if (purchaseController_ && currentTab_ != 2)
        jumpToSection(purchaseController_->getPurchaseEnd(), 2);
}

void IAPPlusEarnPopup::tabActionPromo(engine::Node*)
{
    if (purchaseController_)
        jumpToSection(purchaseController_->getPromoCell(), 0);
}

void IAPPlusEarnPopup::selectCurrentTab()
{
    if (!tabBar_)
        return;
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabBar_->setButtonEnabled(tab, tab != currentTab_);
        tabBar_->setChildVisible("active_" + std::to_string(tab + 1), tab == currentTab_);
    }
}

void IAPPlusEarnPopup::loadCell(ScrollCell* cell)
{
    PlacableScrollView* list = getScrollView();
    const std::vector<ScrollCell*> visible = list->getVisibleCells();
    if (!purchaseController_ || visible.empty())
        return;
    const int index = list->getIndexAtCell(cell);
    int third = -1;
    int fourth = -1;
    if (visible.size() >= 4) {
        third = list->getIndexAtCell(visible[2]);
        fourth = list->getIndexAtCell(visible[3]);
    }
    const int diamondsStart = purchaseController_->getDiamondsStart();
    if (index < purchaseController_->getSpecialsStart() || diamondsStart == third || diamondsStart == fourth)
        currentTab_ = 0;
    else if (index < purchaseController_->getPurchaseEnd())
        currentTab_ = 1;
    else
        currentTab_ = 2;
    selectCurrentTab();
}

// Coming back

void IAPPlusEarnPopup::popupRegainedFocus()
{
    if (purchaseController_) {
        const std::int32_t pack = purchaseController_->getGarmentPackLaunched();
        if (pack > 0 && !PremiumPurchaseController::checkToAddGarmentPack(pack)) {
            getScrollView()->clearData(1, true);
            purchaseController_->createModules();
            if (earnController_)
                earnController_->initializeLayouts(sections_[EarnRows]);
            tabActionOne(nullptr);
        }
        if (pack > 0)
            purchaseController_->setGarmentPackLaunched(-1);
    }
    PopupScene::popupRegainedFocus();
}

void IAPPlusEarnPopup::onApplicationWillEnterForeground()
{
    if (purchaseController_)
        purchaseController_->onApplicationWillEnterForeground();
    if (earnController_)
        earnController_->onApplicationWillEnterForeground();
    if (fetchingInitialData_)
        runGetPremiumData();
    enableButtons(true);
    closeBtnEnabled(true);
}

void IAPPlusEarnPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
