/*
 * Shows a brand as a popup: a header row, then the rows of the brand's article if it has one, over
 * a footer with shop and website buttons. The brand id from the scene data ties it together; the
 * methods look the brand up in the model cache by that id when they need it, so each copes with a
 * brand that is not cached. Entering settles which of the back and website buttons are offered,
 * and setLeavingEnabled later relies on those two flags. Leaving goes back one popup, closes them
 * all, or goes on to the shop or the website.
 */
#include "Layouts/PopupScenes/Shop/BrandInfoPopup.h"

#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Feed/StoryRows.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/BrandHeaderLayout.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Web.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(BrandInfoPopup);

namespace {

constexpr const char* kShopButton = "btn_action_1";
constexpr const char* kWebsiteButton = "btn_action_2";

} // namespace

BrandInfoPopup::BrandInfoPopup()
{
    setKeypadEnabled(true);
    forceEnterAnimations = true;
}

void BrandInfoPopup::onEnter()
{
    PopupScene::onEnter();
    // Has to come first: the title, the footer and the rows below all look the brand up by this
    // id.
    if (const auto* data = sceneDataAs<BrandInfoSceneData>())
        brandId = data->brandId;
    setUpHeaderButtons();
    setUpFooter();
    // A brand that is not cached keeps the page's own title rather than a blank one.
    if (const std::optional<std::string> name = brandName())
        setText("header.txt_title", *name, Fit::Shrink);

    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        // The header is added before the article, so it is the top row.
        list->addRow(createLayout<BrandHeaderLayout>(brandId, this));
        showArticleData();
    }
}

void BrandInfoPopup::onExit()
{
    if (PlacableScrollView* list = getScrollView())
        list->clearData();
    PopupScene::onExit();
}

void BrandInfoPopup::setUpHeaderButtons()
{
    setGlyph("btn_close", "cross");
    onTap("btn_close", &BrandInfoPopup::onBtnClose);
    // With a popup count of 1 there is nothing to go back to and the button is hidden; from 2 on
    // it is shown. The result is kept for setLeavingEnabled.
    offersBack_ = sceneStack().getPopupCount() >= 2;
    setVisibleAndEnabled("btn_back", offersBack_);
    onTap("btn_back", &BrandInfoPopup::onBtnBack);
}

std::optional<std::string> BrandInfoPopup::brandName() const
{
    if (const auto brand = readModel<BrandDataObject>(brandId))
        return brand->name;
    return std::nullopt;
}

void BrandInfoPopup::setUpFooter()
{
    // The website is offered only for a cached brand that has a URL and is not blacklisted; for an
    // uncached brand the flag is left as it was.
    if (const auto brand = readModel<BrandDataObject>(brandId))
        offersWebsite_ = StringUtil::isPresent(brand->url) && !brand->isBlacklisted;
    setVisibleAndEnabled(kWebsiteButton, offersWebsite_);
    setLocalizedText(kWebsiteButton, "visit_website", Fit::Shrink);
    onTap(kWebsiteButton, &BrandInfoPopup::onBtnLink);

    const GarmentTileHost* room = GarmentTileHost::current();
    if (PlacableButton* shop = findButton(kShopButton)) {
        shop->setLabel(localized("shop"), Fit::Shrink, TextFlags::UpperCase);
        shop->setDisabledSpinningWheel();
        // With no current tile host the shop button is shown; with one, the host's share setting
        // decides.
        shop->setVisibleAndEnabled(!room || room->isShareEnabled());
        onTap(kShopButton, &BrandInfoPopup::onBtnShop);
    }
    // Checked first because a layout may lack this third button.
    if (hasPlacedElement("btn_action_3"))
        setVisibleAndEnabled("btn_action_3", false);

    if (const engine::Node* footer = find("footer"))
        footer->getParent()->setPositionY(footer->getParent()->getContentSize().height);
}

void BrandInfoPopup::showArticleData()
{
    const std::int32_t articleId = readField(brandId, &BrandDataObject::articleId);
    const auto story = copyModel<StoryDataObject>(articleId);
    // An article id of 0 stands for no article, and an article that is not cached is treated
    // alike: the page keeps just its header.
    if (articleId == 0 || !story)
        return;

    using Mode = StoryModuleLayout::ArticleMode;
    // The shop page counts only when there is one and the footer action is not "Enter". A story
    // with a shopping page and the action "Enter" therefore still gets WithoutShopPage.
    const Mode mode =
        story->shoppingPage.empty() || story->footerAction == "Enter" ? Mode::WithoutShopPage : Mode::WithShopPage;
    for (const StoryElementDataObject& element : story->articleData) {
        // The story's own footer is left out, and every other element is followed by a spacer, the
        // last one too. Three elements of which one is "story_footer" make four rows: two modules
        // and two spacers.
        if (element.layout == "story_footer")
            continue;
        getScrollView()->addRow(createLayout<StoryModuleLayout>(element, element.layout, mode, true));
        getScrollView()->addRow(createLayout<StorySpaceLayout>("story_spacer"));
    }
}

void BrandInfoPopup::setLeavingEnabled(bool enabled)
{
    // These two keep their normal look, so that they do not flicker with each like.
    for (const auto& [name, offered] : {std::pair("btn_close", true), std::pair("btn_back", offersBack_)}) {
        // A button that was not offered is passed over, so enabling again does not wake a hidden
        // back button.
        if (PlacableButton* button = findButton(name); button && offered) {
            button->setEnabled(enabled);
            button->showNormalState();
        }
    }
    if (offersWebsite_)
        setChildEnabled(kWebsiteButton, enabled);
}

void BrandInfoPopup::onBackKey(engine::Event* event)
{
    // The back key goes back one popup, even when the back button is hidden; it does not close the
    // whole stack as btn_close does.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        onBtnBack();
}

void BrandInfoPopup::onBtnBack()
{
    sceneStack().popPopup();
}

void BrandInfoPopup::onBtnClose()
{
    sceneStack().popAllPopup();
}

void BrandInfoPopup::onBtnShop()
{
    // Disabled before anything else, so that a second tap does not start the switch again.
    setChildEnabled(kShopButton, false);
    sceneStack().popAllPopup();
    // Old filters go first, leaving this brand as the one selected; both steps come before the
    // reload or the switch, so the list is loaded with the filter in place.
    filterData().clearFilterData();
    filterData().selectBrandFilter(brandId);
    // If the shop list is already the current scene it is reloaded in place, otherwise the shop
    // page is switched to.
    if (auto* list = sceneStack().currentSceneAs<ShopLevelTwo>())
        list->reloadScene();
    else
        SwitchSceneManager::switchScene(SceneType::ShopPage);
}

void BrandInfoPopup::onBtnLink()
{
    const auto brand = copyModel<BrandDataObject>(brandId);
    // A delay below 1 opens the website at once, as does an uncached brand, for which loadBrandUrl
    // then does nothing. A delay of 5 would bring up the confirmation instead.
    if (!brand || brand->delayTimer < 1)
        return loadBrandUrl();
    // The "yes" button is labelled cancel, and loading the site is left to the delay handler. The
    // body is passed twice: filled in with the name and the full delay, and unfilled beside the
    // name.
    showConfirmation({.title = localized("load_brand_url_title"),
                      .body = localized("load_brand_url_body", brand->name, brand->delayTimer),
                      .yesLabel = localized("cancel"),
                      .delayTimer = brand->delayTimer,
                      .delayHandler = {this, &BrandInfoPopup::loadBrandUrl},
                      .delayBody = localized("load_brand_url_body"),
                      .delayName = brand->name},
                     {.hidePrevious = true});
}

void BrandInfoPopup::loadBrandUrl()
{
    // The brand is looked up again, since this also runs as the delay handler, well after
    // onBtnLink has returned and its copy is gone.
    if (const auto brand = copyModel<BrandDataObject>(brandId))
        loadUrlInWebView(brand->url, brand->name, false);
}

} // namespace velloquin
