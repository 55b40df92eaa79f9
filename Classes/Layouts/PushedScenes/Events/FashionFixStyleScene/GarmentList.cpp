// The fix's tabs and its list: only the event's garments, hair styles, makeups for the chosen skin, and skin tones.
#include "Avatar/Avatar.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Dressing/AvatarIconLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Events/FashionFixStyleScene/FashionFixStyleScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <fmt/format.h>

#include <array>

namespace velloquin {

using engine::Node;

namespace {

/// A kind of beauty item gets a tab of its own only when the fix offers a choice of it.
constexpr std::size_t kLeastForATab = 2;
/// Garments and what is worn come before the extra tabs.
constexpr int kFirstExtraTab = 3;

// One row of the table below. The handler is a pointer to a member function, so buildTabBar binds
// it to the room when it wires the button; textKey is a localization key, read only when the bar
// shows words instead of glyphs.
struct ExtraTab {
    StyleTab tab;
    const char* glyph;
    const char* textKey;
    void (FashionFixStyleScene::*handler)(Node*);
};

// The order matters: buildTabBar pairs these rows by index with its own array of offered kinds, so
// a row added or moved here needs the same change there. The size also decides when the bar counts
// as full.
constexpr std::array<ExtraTab, 3> kExtraTabs{{
    {StyleTab::Hair, "hair", "hair", &FashionFixStyleScene::activateHairBtn},
    {StyleTab::Makeup, "makeup", "makeup", &FashionFixStyleScene::activateMakeupBtn},
    {StyleTab::Skin, "skin", "skin", &FashionFixStyleScene::activateSkinBtn},
}};

/// The words on a bar of three or four tabs take one size of type, smaller than the glyphs, so that they match. On
/// the bar of five the one word shrinks to fit its narrow tab.
constexpr float kTabTextScale = 0.4f;
constexpr float kTabTextMinSize = 12;

// Sizes every state's label before the text is set. On a wide tab the size is scaled from the
// label's present one, for example 40 becomes 16, so a second call on the same button would scale
// it again. A narrow tab keeps its size and relies on shrinking to fit.
void labelTabWithText(PlacableButton& button, const std::string& text, bool narrowTab)
{
    for (int state = 0; state < PlacableButton::kStateCount; ++state) {
        PlacableLabel* label = button.getStateLabel(state);
        if (!label)
            continue;
        label->setminFontSize(kTabTextMinSize);
        if (!narrowTab)
            label->setOriginalFonstSize(
                static_cast<int>(static_cast<float>(label->getOriginalFonstSize()) * kTabTextScale));
    }
    button.setLabel(text, narrowTab ? Fit::Shrink : Fit::None, TextFlags::UpperCase);
}

// The skin comes with its leading "_", so "_tan" gives "avaIcon_tan_hd.png", or
// "avaIcon_tan_ipad-hd.png" on the large screens.
std::string skinPicture(const std::string& skin)
{
    const bool isLarge = DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD();
    return "avaIcon" + skin + (isLarge ? "_ipad-hd.png" : "_hd.png");
}

} // namespace

void FashionFixStyleScene::getNumHairsMakeups(int& hairs, int& makeups) const
{
    hairs = makeups = 0;
    const auto garments = readGarments();
    for (const GarmentId id : fixGarmentIds) {
        // An id that the catalogue does not know counts for nothing, so it cannot earn a tab. An
        // id listed twice counts twice.
        if (!garments->isValidIndex(id))
            continue;
        const std::string_view superType = garments->getSuperType(id);
        hairs += superType == "hair";
        makeups += superType == "makeup";
    }
}

// Hair and makeup are counted over the fix's whole list, whatever skin is chosen, so the makeup
// tab can list fewer items than were counted here. Example: three hair styles, one makeup and two
// skins offer two extra tabs; the layout is "style_tabs_4", hair takes btn_3, skin takes btn_4 and
// makeup gets none.
void FashionFixStyleScene::buildTabBar()
{
    int hairs = 0;
    int makeups = 0;
    getNumHairsMakeups(hairs, makeups);
    const std::array<bool, 3> offered{static_cast<std::size_t>(hairs) >= kLeastForATab,
                                      static_cast<std::size_t>(makeups) >= kLeastForATab,
                                      fixSkins.size() >= kLeastForATab};
    const auto extraCount = static_cast<int>(std::ranges::count(offered, true));
    // With no choice to offer, the tab bar is left as it was.
    if (extraCount == 0)
        return;

    // The two added are the garments tab and the worn items, which every bar has.
    createTabsLayout(fmt::format("style_tabs_{}", extraCount + 2));
    setupTabButton(StyleTab::Garments, 1, "hanger", {this, &FashionFixStyleScene::activateAllBtnPlus});
    if (PlacableButton* wearing = tabs.layout->findOptional<PlacableButton>("btn_2")) {
        wearing->setActivateHandler({this, &FashionFixStyleScene::activateWearingBtn});
        labelTabWithText(*wearing, localized("wearing"), extraCount == static_cast<int>(kExtraTabs.size()));
        wearing->setDoesSwallowTouch(true);
        wearing->returnToNormalAfterTap = false;
    }
    // What is worn is never news.
    tabs.layout->setChildVisible("alert_2", false);
    // With all three the bar has room for glyphs only; fewer tabs say what they are.
    const bool glyphs = extraCount == static_cast<int>(kExtraTabs.size());
    // The number moves on only for an offered kind, so the extra tabs fill the buttons from btn_3
    // without a gap.
    int number = kFirstExtraTab;
    for (std::size_t index = 0; index < kExtraTabs.size(); ++index) {
        if (!offered[index])
            continue;
        const ExtraTab& extra = kExtraTabs[index];
        setupTabButton(extra.tab, number, extra.glyph, {this, extra.handler});
        if (!glyphs) {
            if (auto* button = tabs.layout->findOptional<PlacableButton>("btn_" + std::to_string(number)))
                labelTabWithText(*button, localized(extra.textKey), false);
        }
        ++number;
    }
}

void FashionFixStyleScene::createTabsLayout(const std::string& layoutName)
{
    // The member is emptied before the old bar is taken down, so nothing reaches the old bar
    // through it. A bar that sits in a scroll cell takes its cell along, which would otherwise
    // stay in the list as an empty row.
    if (const auto previous = std::exchange(tabs.layout, nullptr)) {
        if (ScrollCell* cell = previous->findAncestor<ScrollCell>())
            cell->removeFromParent();
        previous->removeFromParent();
    }
    // These entries belong to the old bar and must go before the new one is built.
    tabs.buttonIndex.clear();
    BaseDressScene::createTabsLayout(layoutName);
}

// The callers fill the list only on true, so tapping the open tab does not rebuild it. To force a
// rebuild, tabs.current is first set to StyleTab::None, as onEnter and update do.
bool FashionFixStyleScene::activateTab(StyleTab tab)
{
    if (tabs.current == tab) {
        highlightTab(tab);
        return false;
    }
    setTabsEnabled(false);
    highlightTab(tab);
    return true;
}

void FashionFixStyleScene::activateAllBtnPlus(Node*)
{
    // The tab changes first because createAllGarmentIcons filters by tabs.current; the full list
    // of ids is passed and the filter picks this tab's share.
    if (activateTab(StyleTab::Garments))
        createAllGarmentIcons(fixGarmentIds);
}

void FashionFixStyleScene::activateHairBtn(Node*)
{
    if (activateTab(StyleTab::Hair))
        createAllGarmentIcons(fixGarmentIds);
}

void FashionFixStyleScene::activateMakeupBtn(Node*)
{
    if (activateTab(StyleTab::Makeup))
        createAllGarmentIcons(fixGarmentIds);
}

void FashionFixStyleScene::activateWearingBtn(Node*)
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    std::vector<GarmentId> worn;
    for (const auto& garment : avatar->getGarments()) {
        if (garment->id >= 1)
            worn.push_back(garment->id);
    }
    // The current tab's filter still applies: on the hair tab this lists the worn hair alone, on
    // the garments tab everything worn except hair and makeup.
    createAllGarmentIcons(worn);
}

bool FashionFixStyleScene::belongsOnTab(GarmentId garmentId, StyleTab tab)
{
    const auto garments = readGarments();
    // An id unknown to the catalogue belongs on no tab.
    if (!garments->isValidIndex(garmentId))
        return false;
    const std::string_view superType = garments->getSuperType(garmentId);
    switch (tab) {
    case StyleTab::Hair:
        return superType == "hair";
    case StyleTab::Makeup: {
        // Makeups follow the chosen skin.
        const Avatar* avatar = getAvatar();
        // Without an avatar there is no skin to match, so no makeup is listed.
        return superType == "makeup" && avatar && garments->getSkinColor(garmentId) == avatar->getSkin();
    }
    default:
        return superType != "hair" && superType != "makeup";
    }
}

void FashionFixStyleScene::createAllGarmentIcons(const std::vector<GarmentId>& ids)
{
    clearList();
    list.pendingGarmentIds.clear();
    for (const GarmentId id : ids) {
        if (!belongsOnTab(id, tabs.current))
            continue;
        // Queued before the tile is asked for, and kept even when no tile comes back.
        list.pendingGarmentIds.push_back(id);
        GarmentIconLayout* tile = createGarmentModules();
        if (!tile)
            continue; // its row is filled as it comes into view
        setLayoutProperties(tile, id);
        markIfWornInFix(*tile);
    }
    downloadVisibleGarments();
}

void FashionFixStyleScene::markIfWornInFix(GarmentIconLayout& tile)
{
    if (!isWearing(tile.garmentId))
        return;
    addToPrevActiveLayouts(tile.garmentId, &tile);
    tile.toggleSelected(true);
}

void FashionFixStyleScene::activateSkinBtn(Node*)
{
    Avatar* avatar = getAvatar();
    // The avatar is checked first, so that without one the tab does not change.
    if (!avatar || !activateTab(StyleTab::Skin))
        return;
    clearList();
    skinTab = {};
    for (const std::string& skin : fixSkins) {
        auto* icon = createLayout<AvatarIconLayout>(skinPicture(skin), skin);
        // Every icon is kept, so that choosing another skin can show this one as no longer chosen.
        skinTab.skinIcons.emplace_back(icon);
        getScrollView()->addData(icon);
        icon->onSwallowedTap("btn", {this, &BaseDressScene::activateNewSkinBtn});
        // Both names carry the "_", so they compare directly.
        icon->toggleSelected(skin == avatar->getSkin());
    }
}

// The tiles

GarmentIconLayout* FashionFixStyleScene::createModule(GarmentId garmentId)
{
    // The room's own tile, in the event's context, with the fix's tap.
    GarmentIconLayout* tile = BaseDressScene::createModule(garmentId, false);
    tile->modalCloseDelegate = {this, &BaseDressScene::garmentModalCloseCB};
    setLayoutProperties(tile, garmentId);
    return tile;
}

void FashionFixStyleScene::setLayoutProperties(GarmentIconLayout* tile, GarmentId garmentId)
{
    tile->setModalButtonEnabled(false);
    // A tile from the pool passes through here again; without this its earlier tap handler would
    // stay beside the new one.
    tile->removeTapHandlers("btn");
    if (auto* button = tile->findOptional<PlacableSprite>("btn"))
        button->setCustomTagi("garmentId", garmentId);
    const bool makeup = garmentValue(garmentId, &GarmentDataManager::getSuperType) == "makeup";
    tile->onTap("btn", makeup ? TapHandler(this, &FashionFixStyleScene::tapMakeupIcon)
                              : TapHandler(this, &BaseDressScene::activateBtnTapIcon));
    tile->setChildVisible("alert.designer", false);
}

void FashionFixStyleScene::tapMakeupIcon(Node* sender)
{
    activateBtnTapIcon(sender);
}

void FashionFixStyleScene::loadCell(ScrollCell* cell)
{
    const auto row = list.rowGarmentIds.find(cell->index);
    // A cell that still has its tiles is left alone, so loading it twice adds no duplicates.
    if (cell->getChildrenCount() > 0 || row == list.rowGarmentIds.end())
        return;
    // The loop runs over a copy of the row's ids, so a change to the map while tiles are built
    // cannot upset it.
    for (const GarmentId id : GarmentIds(row->second)) {
        engine::Ref<GarmentIconLayout> tile;
        if (!list.layoutPool.empty()) {
            tile = std::move(list.layoutPool.front());
            list.layoutPool.pop_front();
            // A pooled tile still carries its last garment: the selection and icon are cleared,
            // and the new id is set before the tile is initialized again. markIfWornInFix then
            // selects it if that garment is worn.
            tile->toggleSelected(false);
            tile->deleteGarmentIcon();
            tile->garmentId = id;
            tile->intializeGarmentIconLayout(true);
            setLayoutProperties(tile, id);
        } else {
            tile = createModule(id);
        }
        cell->loadCellData(tile);
        markIfWornInFix(*tile);
    }
    trackActiveGarmentIds();
}

void FashionFixStyleScene::unloadCell(ScrollCell* cell)
{
    if (!list.rowGarmentIds.contains(cell->index))
        return;
    for (Node* child : cell->getChildren()) {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(child)) {
            // The record made by markIfWornInFix is dropped under the tile's present id, before
            // the pool gives the tile another garment.
            removeLayoutFromPreactiveLayouts(tile->garmentId, tile);
            list.layoutPool.emplace_back(tile);
        }
    }
    // Comes last: the pool must hold the tiles before the cell lets go of them.
    cell->removeAllChildren(false);
}

} // namespace velloquin
