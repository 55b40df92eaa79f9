#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/ConversionPopup.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/Store/PremiumCurrencyLayout.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "Store/StoreCheckout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <cstdlib>

namespace velloquin {

REGISTER_SCENE(ConversionOutOfDiamondsPopup);

namespace {

constexpr float kOfferTimeout = 15;
constexpr int kPacksInLine = 3;

StoreCheckout& store()
{
    return *StoreCheckout::getInstance();
}

/// The order of the packs: by what they grant, smallest first.
bool mysort(const CurrencyProduct* a, const CurrencyProduct* b)
{
    return a->amount < b->amount;
}

} // namespace

ConversionOutOfDiamondsPopup::ConversionOutOfDiamondsPopup()
{
    layoutName = "conversion_diamonds";
    setKeypadEnabled(true);
}

ConversionOutOfDiamondsPopup::~ConversionOutOfDiamondsPopup()
{
    setKeypadEnabled(false);
    offerTimer_.reset();
}

void ConversionOutOfDiamondsPopup::onEnter()
{
    PopupScene::onEnter();
    const auto* data = sceneDataAs<ConversionSceneData>();
    // Departure: opened without its data (by a link or a tutorial's step, which name popups alone) the popup shows its
    // layout unchanged and asks for nothing, but its close button closes it, as the back key does: it was a blank
    // frame whose only button was dead.
    if (hasPlacedElement("btn_close")) {
        if (data && data->closeHandler)
            onTap("btn_close", data->closeHandler);
        else
            onTap("btn_close", &ConversionOutOfDiamondsPopup::closePopup);
        setGlyph("btn_close", "cross");
    }
    if (!data)
        return;
    ConversionPopup::showTexts(*this, *data);
    if (hasPlacedElement("txt_num_diamond"))
        setText("txt_num_diamond",
                HudTopLayout::getFontSymbol("diamond") + (data->diamondAmount.empty() ? "0" : data->diamondAmount),
                Fit::Shrink);
    // Without a currency amount the popup counts on nothing missing.
    neededDiamonds_ = data->currencyAmount.empty() ? 0 : std::atoi(data->diamondAmount.c_str());

    // Departure: the icon rule hides "txt_num_diamond" under the diamond icon, as the cash popup does; here that figure
    // is the number that "You are missing" speaks of, and hidden it left the tip without it. It stays shown.
    ConversionPopup::showIcons(*this, *data, true);

    content_ = findOptional<PlacableScrollView>("content");
    if (content_) {
        content_->nodesPerCell = kPacksInLine;
        content_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        content_->scrollEnabled = false;
    }
    scheduleUpdate();
    diamondDataPending_ = true;
    // A server notice on another call drops the request too, and no return follows: it ends there as the return ends
    // it, a failed one. The return's own drop is left to its hook.
    droppedData_.listenForNotice(this, "GetDiamondData", [this] {
        if (diamondDataPending_)
            getDiamondValueCallbk(GameJSONValue(), false, false);
    });
    callServer(this, "GetDiamondData", {}, &ConversionOutOfDiamondsPopup::getDiamondValueCallbk);
}

void ConversionOutOfDiamondsPopup::onExit()
{
    if (const auto* data = sceneDataAs<ConversionSceneData>(); data && data->exitHandler)
        data->exitHandler(nullptr);
    unscheduleUpdate();
    PopupScene::onExit();
}

void ConversionOutOfDiamondsPopup::closeBtnEnabled(bool enabled)
{
    if (hasPlacedElement("btn_close"))
        setChildEnabled("btn_close", enabled);
}

void ConversionOutOfDiamondsPopup::onApplicationWillEnterForeground()
{
    closeBtnEnabled(true);
    // The return drops the request for the packs' values on its way, and with it the only reply that builds the line
    // of packs: the popup stayed without a pack for good. The request ends as a failed one, whose packs take the values
    // that the store knows. Not among the popup's own steps, whose return gives back only the close button.
    if (diamondDataPending_)
        getDiamondValueCallbk(GameJSONValue(), false, false);
}

// The packs

void ConversionOutOfDiamondsPopup::getDiamondValueCallbk(const GameJSONValue& data, bool success, bool)
{
    droppedData_.stop();
    diamondDataPending_ = false;
    if (success) {
        if (data["diamond"].IsObject()) {
            for (const auto& [id, amount] : data["diamond"].members()) {
                if (amount.IsNumber())
                    store().updateDiamondValue(id, amount.GetInt());
            }
        }
        if (data["percent"].IsObject()) {
            for (const auto& [id, percent] : data["percent"].members()) {
                if (percent.IsNumber())
                    store().updatePercentValue(id, percent.GetInt());
            }
        }
        // Departure: only a wall that the row can open is offered. A partner of another name gave a row that locked
        // the line of packs at a tap and opened nothing, with no timer to free it: the packs take its place instead.
        if (data.HasMember("ad_partner") && PremiumCurrencyLayout::opensOfferWall(data["ad_partner"].GetString()))
            offerWallName_ = data["ad_partner"].GetString();
        if (HudTopLayout* bar = HudTopLayout::getInstance())
            bar->updateSaleData();
    }
    createModules();
}

std::vector<CurrencyProduct*> ConversionOutOfDiamondsPopup::choosePacks(std::vector<CurrencyProduct*> products,
                                                                        int neededDiamonds)
{
    std::erase_if(products, [](const CurrencyProduct* product) { return product->kind != CurrencyTypes::Diamonds; });
    std::stable_sort(products.begin(), products.end(), mysort);

    std::vector<CurrencyProduct*> regular;
    CurrencyProduct* anchor = nullptr;
    int covering = 0;
    for (CurrencyProduct* product : products) {
        if (product->isSale)
            continue;
        regular.push_back(product);
        // The first pack that covers the shortfall is passed over; the second is the anchor.
        if (product->amount >= neededDiamonds && ++covering == 2)
            anchor = product;
    }
    const size_t largest = regular.size() < kPacksInLine ? 0 : regular.size() - kPacksInLine;
    const auto anchorAt = std::find(regular.begin(), regular.end(), anchor);
    if (anchor && static_cast<size_t>(anchorAt - regular.begin()) < largest)
        return {anchorAt, regular.end()};
    return {regular.begin() + static_cast<std::ptrdiff_t>(largest), regular.end()};
}

PremiumCurrencyLayout* ConversionOutOfDiamondsPopup::addRow(CurrencyProduct* product)
{
    auto* row = engine::create<PremiumCurrencyLayout>("iap_item", product, this, IAPPlusEarnPopup::moduleData(), 0);
    row->parseLayout();
    const float width = row->getContentSize().width;
    row->setContentSize({width - 1, row->getContentSize().height});
    content_->addData(row);
    return row;
}

void ConversionOutOfDiamondsPopup::createModules()
{
    if (!content_)
        return;
    std::vector<CurrencyProduct*> products;
    for (const auto& [id, product] : store().getProducts())
        products.push_back(product);
    packs_ = choosePacks(std::move(products), neededDiamonds_);

    const float lineWidth = content_->getContentSize().width;
    float total = 0;
    const bool hasOfferWall = !offerWallName_.empty();
    const int count = static_cast<int>(packs_.size()) - (hasOfferWall ? 1 : 0);
    bool lastOnly = false;
    for (int index = 0; index < count; ++index) {
        if (lastOnly && index != count - 1)
            continue;
        CurrencyProduct* pack = packs_[index];
        if (pack->kind != CurrencyTypes::Diamonds || total >= lineWidth)
            continue;
        PremiumCurrencyLayout* row = addRow(pack);
        rows_.emplace_back(row);
        total += row->getContentSize().width + 1;
        // Rows two to a line: the offer wall takes the second place, or else the largest pack does.
        if (rows_.size() == 1 && 2 * total >= lineWidth - 1 && 2 * total <= lineWidth + 1) {
            if (hasOfferWall)
                break;
            lastOnly = true;
        }
    }
    if (hasOfferWall && total < lineWidth) {
        offerWallProduct_ = std::make_unique<StoreProduct>();
        offerWallProduct_->kind = CurrencyTypes::OfferWall;
        PremiumCurrencyLayout* row = addRow(offerWallProduct_.get());
        row->setOfferWallName(offerWallName_);
    }
}

void ConversionOutOfDiamondsPopup::updatePremiumModule(const std::string& productId)
{
    for (const auto& row : rows_) {
        if (row->getProduct() && row->getProduct()->id == productId)
            row->setIsLoaded(true);
    }
}

// The offer wall

void ConversionOutOfDiamondsPopup::enableTimer()
{
    offerTimer_ = std::make_unique<engine::Timer>([this](float) { enableAllButtons(); }, kOfferTimeout);
}

void ConversionOutOfDiamondsPopup::update(float dt)
{
    if (offerTimer_)
        offerTimer_->update(dt);
}

void ConversionOutOfDiamondsPopup::enableAllButtons()
{
    showConfirmation({.title = localized("tapjoy_error"),
                      .body = localized("offers_are_currently_unavailable"),
                      .yesLabel = localized("localization_close"),
                      .yesHandler = {this, &ConversionOutOfDiamondsPopup::popPopup}},
                     {.hidePrevious = true});
    if (content_)
        content_->enableTouchofChildren(true);
    // The timer is running this very call: it is let go at the start of the next frame.
    std::shared_ptr<engine::Timer> finished(std::move(offerTimer_));
    UpdateHelper::addPreUpdateFunc("ConversionOutOfDiamondsPopup::enableAllButtons",
                                   std::function<void()>([finished]() mutable { finished.reset(); }));
}

void ConversionOutOfDiamondsPopup::cancelTimer()
{
    offerTimer_.reset();
}

void ConversionOutOfDiamondsPopup::updateTapjoyUserData()
{
    postWork(this, "update_tapjoy_user_data", &ConversionOutOfDiamondsPopup::handleUpdateTapjoyUserData);
}

void ConversionOutOfDiamondsPopup::updateSuperSonicUserData()
{
    postWork(this, "update_superSonic_user_data", &ConversionOutOfDiamondsPopup::handleUpdateTapjoyUserData);
}

void ConversionOutOfDiamondsPopup::handleUpdateTapjoyUserData()
{
    callServer(Owner(this), "GetUserInbox", {}, ServerCallback([](const GameJSONValue&, bool, bool) {}));
    if (content_)
        content_->enableTouchofChildren(true);
}

// Closing

void ConversionOutOfDiamondsPopup::popPopup(engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    sceneStack().popPopup(true);
}

void ConversionOutOfDiamondsPopup::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

void ConversionOutOfDiamondsPopup::onBackKey(engine::Event* event)
{
    ConversionPopup::answerBackKey(*this, event);
}

} // namespace velloquin
