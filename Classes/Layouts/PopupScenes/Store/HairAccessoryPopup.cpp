/*
 * Shows a hair accessory either as a single card or as a list of the hair styles it fits, chosen
 * by the view in the scene data. The free functions at the top look up the accessory's picture and
 * its styles with their levels, and the list is built from them at once on entry. Only the buy
 * view also talks to the server: its card starts without a price, the store data is requested, and
 * the reply fills the module lists from which the price is written. A flag stays set from the
 * request until a successful reply, and decides whether a return from the background asks again.
 * The purchase hooks at the end only switch buttons or pass the success on to the opener.
 */
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/OfferRows.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/NetworkManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Store/StoreCheckout.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <cmath>

namespace velloquin {

REGISTER_SCENE(HairAccessoryPopup);

namespace {

using View = HairAccessorySceneData::types;

constexpr const char* kTokenPicture = "story/premium/token_feature.jpg";
constexpr int kTokenPictureVersion = 2;
const engine::Color4 kLockedGrey{150, 144, 138, 255};

// Leaves the field as it was when the key is not a string, so a caller's default survives. With
// `withIcons`, escaped unicode in the text is replaced as well; paths, links and package names are
// read without it.
void readText(const GameJSONValue& value, const char* key, std::string& field, bool withIcons)
{
    const GameJSONValue text = value[key];
    if (!text.IsString())
        return;
    field = text.GetString();
    if (withIcons)
        StringUtil::replaceEscapedUnicode(field);
}

} // namespace

// The id is narrowed to 32 bits before the lookup. No garments, an id they do not hold, or a
// garment without the photo entry all give an empty path, which callers test to learn that there
// is no picture.
AccessoryPicture accessoryPicture(std::int64_t accessoryId)
{
    const auto id = static_cast<std::int32_t>(accessoryId);
    const auto garments = readGarments(id);
    if (!garments || !garments->isValidIndex(id))
        return {};
    const auto& metadata = garments->getGarmentMetadata(id);
    const auto photo = metadata.find("hair_accessory_real");
    if (photo == metadata.end())
        return {};
    return {photo->second.path, garments->getVersion(id)};
}

void loadAccessoryPicture(DynamicButton& picture, std::int64_t accessoryId)
{
    const AccessoryPicture photo = accessoryPicture(accessoryId);
    if (photo.path.empty())
        return;
    // The portrait is narrower than its square box: in the middle of it, not against its left side.
    centreInBox(picture);
    picture.setURLAndVersion(photo.path, photo.version);
    picture.startDownload();
}

void centreInBox(DynamicButton& picture)
{
    // The box is the picture's content size at the time of the call, so the picture must already
    // have its layout size here.
    picture.targetSize = picture.getContentSize();
    picture.targetFitMode = PictureOptions::TargetFit::Inside;
}

// A name that the store data does not know is passed on as an empty list, so an unknown accessory
// is no error here.
HairStyleLevels accessoryHairStyles(const std::string& accessoryName)
{
    const auto& byName = storeData().accessoryNameToHairs;
    const auto found = byName.find(accessoryName);
    return IAPHairAccessoryPopup::sortAndAddLevelToHair(found == byName.end() ? std::vector<std::string>()
                                                                              : found->second);
}

// Who it is about

HairAccessory HairAccessoryPopup::getAccessory() const
{
    // Without scene data of this type the caller gets a default accessory: id 0 and "none" for
    // both name and hair style. The three getters below go through here and share that fallback.
    const auto* data = sceneDataAs<HairAccessorySceneData>();
    return data ? data->accessory : HairAccessory();
}

std::string HairAccessoryPopup::getAccessoryName() const
{
    return getAccessory().name;
}

std::string HairAccessoryPopup::getHairStyle() const
{
    return getAccessory().hairStyle;
}

long HairAccessoryPopup::getHairAccessoryId() const
{
    return getAccessory().id;
}

// Building

void HairAccessoryPopup::onEnter()
{
    GenericPopup::onEnter();
    const auto* data = sceneDataAs<HairAccessorySceneData>();
    if (!data)
        return;
    const View view = data->type;
    // BuyToken and Card show the card; Locked and Unlock show the list of hair styles.
    if (view == View::BuyToken || view == View::Card)
        addCard(view);
    else
        addHairList();
    // The card must exist before the request, as the reply writes the price into it. The Card view
    // makes no request, so its price stays blank.
    if (view == View::BuyToken)
        runGetPremiumData();
    resizePopupToContent();
    logView(view);
}

void HairAccessoryPopup::addCard(View view)
{
    const auto* data = sceneDataAs<HairAccessorySceneData>();
    card_ = createAndParseLayout("accessory");
    card_->setText("txt_title", data->heading, Fit::Shrink);
    card_->setText("txt_description", data->description, Fit::Shrink);
    // A single space stands in until showTokenPrice writes the store's price. The opener's
    // `priceText` is not shown.
    card_->setText("txt_price", " ", Fit::Shrink);
    if (auto* picture = card_->findOptional<DynamicButton>("img")) {
        // The accessory's own photo decides whether anything is downloaded, even in the BuyToken
        // view, where the token picture is then shown in its place.
        const AccessoryPicture photo = accessoryPicture(data->accessory.id);
        if (!photo.path.empty()) {
            if (view == View::BuyToken)
                picture->setURLAndVersion(kTokenPicture, kTokenPictureVersion);
            else
                picture->setURLAndVersion(photo.path, photo.version);
            picture->startDownload();
        }
    }
    getScrollView()->addData(card_);
}

void HairAccessoryPopup::addHairList()
{
    const auto* data = sceneDataAs<HairAccessorySceneData>();
    PlacableScrollView* list = getScrollView();
    const int closetLevel = readField(HudTopLayout::getCachedUserID(), &UserDataObject::closetLevel, 1);
    // Truncated to a whole number: with a minimum scale of 1.5 a phone gets 22 (from 22.5) and
    // other devices 45.
    const float gap = std::trunc(Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? 15.f : 30.f));
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, gap, list->getContentSize().width));

    IAPCellData header(IAPCellData::AccessoryHeader);
    header.accessoryId = data->accessory.id;
    header.name = data->heading;
    addAccessoryHeader(&header);
    // The styles are looked up by the heading, not by the accessory's `name`, so in the list views
    // the opener must pass the accessory's name as the heading.
    for (const auto& [style, level] : accessoryHairStyles(data->heading)) {
        IAPCellData row(IAPCellData::HairRow);
        row.title = style;
        row.level = level;
        // A style at exactly the player's level is open: at closet level 5, a level 5 style is not
        // locked and a level 6 style is.
        row.locked = level > closetLevel;
        row.status = StringUtil::format(localized("iap_hair_accessory_level"), std::to_string(level));
        addHairType(&row);
    }
    list->addData(createAndParseLayout("iap_item_accessory_footer_alt"));
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, gap, list->getContentSize().width));
}

// Puts an invisible spacer, sized from the row's height, before the row and, except on Kindle
// Fire, another after it. The row needs its final height before it comes here.
void HairAccessoryPopup::addRow(PlacableLayout* row)
{
    PlacableScrollView* list = getScrollView();
    const float height = row->getContentSize().height;
    engine::Node* before = LayoutHelper::getInstance()->addGenericSpacer(false, height, 0);
    before->setVisible(false);
    list->addData(before);
    list->addData(row);
    if (!DeviceInfo::isKindleFire()) {
        engine::Node* after = LayoutHelper::getInstance()->addGenericSpacer(false, height, 0);
        after->setVisible(false);
        list->addData(after);
    }
}

// The record is read only during the call, which lets addHairList pass the address of a local; the
// same holds for addHairType.
void HairAccessoryPopup::addAccessoryHeader(IAPCellData* record)
{
    PlacableLayout* header = createAndParseLayout("iap_item_accessory_header");
    header->setText("txt_title", record->name, Fit::Shrink);
    if (auto* picture = header->findOptional<DynamicButton>("img"))
        loadAccessoryPicture(*picture, record->accessoryId);
    addRow(header);
}

void HairAccessoryPopup::addHairType(IAPCellData* record)
{
    PlacableLayout* row = createAndParseLayout("iap_item_accessory_list_item");
    row->setText("txt_title", record->title, Fit::Shrink);
    row->setText("txt_status", record->status, Fit::Shrink);
    // Locking only greys the two texts; the row is listed either way.
    if (record->locked) {
        row->setTextColor("txt_title", kLockedGrey);
        row->setTextColor("txt_status", kLockedGrey);
    }
    addRow(row);
}

// Only BuyToken and Locked name an action; the Unlock and Card views send the accessory id alone.
void HairAccessoryPopup::logView(View view) const
{
    PixelPairs pairs;
    if (view == View::BuyToken)
        pairs.add({"action_item", "buy_hairacc_view"});
    else if (view == View::Locked)
        pairs.add({"action_item", "get_hairacc_view"});
    pairs.add({"accessory_id", std::to_string(getHairAccessoryId())});
    Pixlog::logAction("Event", pairs);
}

// The store's data, for the token's price

void HairAccessoryPopup::runGetPremiumData()
{
    // Stays true through failures and retries until premiumStoreDataCB succeeds, which is how
    // onApplicationWillEnterForeground knows that the data is still wanted.
    setFetchingInitialData(true);
    // A server notice on another call drops the request too, and no return follows whose hook could ask again: it is
    // asked again there, as after a failure. The return's own drop is left to its hook.
    droppedData_.listenForNotice(this, "GetPremiumStoreData", [this] { runGetPremiumData(); });
    callServer(this, "GetPremiumStoreData", {}, &HairAccessoryPopup::premiumStoreDataCB);
}

// Builds one module from one row of the reply. A field that is absent or of another type is not
// set, so the module keeps its own default for it.
IAPPlusEarnPopup::moduleData HairAccessoryPopup::getModuleData(const GameJSONValue& value)
{
    IAPPlusEarnPopup::moduleData module;
    std::string text;
    if (value["type"].IsInt())
        module.setType(value["type"].GetInt());
    // Calls the given setter only when the key holds a string. The setter receives a copy, so
    // `text` can serve as the buffer for the next key.
    const auto take = [&](const char* key, void (StoreModuleData::*set)(std::string), bool withIcons) {
        text.clear();
        if (value[key].IsString()) {
            readText(value, key, text, withIcons);
            (module.*set)(text);
        }
    };
    take("title", &StoreModuleData::setTitle, true);
    take("sub_title", &StoreModuleData::setSubTitle, true);
    take("desc_txt_1", &StoreModuleData::setDescText1, true);
    take("desc_txt_2", &StoreModuleData::setDescText2, true);
    take("desc_txt_3", &StoreModuleData::setDescText3, true);
    take("img", &StoreModuleData::setImage, false);
    if (value["version"].IsInt())
        module.setVersion(value["version"].GetInt());
    if (value["enabled"].IsBool())
        module.setEnabled(value["enabled"].GetBool());
    if (value["alert"].IsBool())
        module.setAlert(value["alert"].GetBool());
    take("link", &StoreModuleData::setLink, false);
    take("package_name", &StoreModuleData::setProductName, false);
    take("sale_package_name", &StoreModuleData::setSaleProductName, false);
    // Set for each module built here, whatever the row contains.
    module.setHasPriceDisplay(false);
    return module;
}

void HairAccessoryPopup::premiumStoreDataCB(const GameJSONValue& data, bool success, bool handled)
{
    // Stopped before anything else, because the retry below starts listening anew.
    droppedData_.stop();
    // A failure asks again at once: without the reply the card has no price, and the opener's button no token offer
    // to buy. One that a server's notice answered does not, as the request layer hands such a failure to no caller:
    // asked again at once, a server that answers with a notice would be asked again and again, an alert each time.
    // The card stays fetching, and asks again on the return from the background, or when it is opened anew.
    if (!success) {
        if (!handled)
            runGetPremiumData();
        return;
    }
    if (HudTopLayout* bar = HudTopLayout::getInstance()) {
        if (data.HasMember("iap_promo_text")) {
            bar->setIapPromoText(data["iap_promo_text"].GetString());
            bar->updateHUDItems();
        }
        if (data.HasMember("iap_promo_type"))
            bar->setIapPromoType(data["iap_promo_type"].GetString());
    }
    // The reply keys its lists by the type number as text, so type 2 is read from "2". A type that
    // already has an entry keeps it, and the rows of a later reply are not appended to it.
    for (int type = 0; type <= IAPPlusEarnPopup::kLastModule; ++type) {
        const GameJSONValue rows = data[std::to_string(type)];
        if (!rows.IsArray() || premiumModules_.contains(type))
            continue;
        auto& list = premiumModules_[type];
        for (const GameJSONValue& row : rows.elements())
            list.push_back(getModuleData(row));
    }
    setFetchingInitialData(false);
    // Must be filled before showTokenPrice, which reads the offer from this copy.
    hairAccessoryModules = premiumModules_[IAPPlusEarnPopup::HairAccessoryOffers];
    showTokenPrice();
}

void HairAccessoryPopup::showTokenPrice()
{
    // Without an offer, or in the list views, which have no card, there is nothing to write.
    if (hairAccessoryModules.empty() || !card_)
        return;
    StoreCheckout& store = *StoreCheckout::getInstance();
    const StoreModuleData& offer = hairAccessoryModules.front();
    const CurrencyProduct* regular = store.getCurrencyProduct(offer.getProductName());
    const CurrencyProduct* sale = store.getCurrencyProduct(offer.getSaleProductName());
    // A sale product wins over the regular one: with prices of 4.99 and 2.99 the card shows 4.99
    // struck through, then 2.99 in red. If the store knows neither product, the blank price stays.
    if (sale) {
        const std::string regularPrice = regular ? offer_rows::priceOf(*regular) : std::string();
        card_->setText("txt_price",
                       StringUtil::format("%s %s", StringUtil::addTagToText(StringUtil::kTagStrike, regularPrice),
                                          StringUtil::addTagToText(StringUtil::kTagRed, offer_rows::priceOf(*sale))),
                       Fit::Shrink);
    } else if (regular) {
        card_->setText("txt_price", offer_rows::priceOf(*regular), Fit::Shrink);
    }
}

// What the store and the opener ask

void HairAccessoryPopup::disableCloseButtonOnBuy()
{
    if (hasPlacedElement("header.btn"))
        setChildEnabled("header.btn", false);
}

// Does no more than run the opener's hook, if one is set; the close button is not enabled again
// here.
void HairAccessoryPopup::purchaseSuccesful()
{
    if (const auto* data = sceneDataAs<HairAccessorySceneData>(); data && data->onPurchased)
        data->onPurchased();
}

// Undoes disableCloseButtonOnBuy and enables the popup's buttons, so that the player can try again
// or leave. The latter happens even when the layout has no header button.
void HairAccessoryPopup::purchaseFailed()
{
    if (hasPlacedElement("header.btn"))
        setChildEnabled("header.btn", true);
    enableButtons(true);
}

void HairAccessoryPopup::onApplicationWillEnterForeground()
{
    if (getFetchingInitialData())
        runGetPremiumData();
}

} // namespace velloquin
