/*
 * Lists what the three trunks of the player's board hold, as rows of a vertical scroll list. On
 * entering, createModules copies the prize ids, consolation ids and picture addresses out of the
 * models cache under a read lock, then builds the rows from the copies with the small create
 * methods, which all append through addModule. The popup is fitted to its content once the rows
 * are there.
 */
#include "Layouts/PopupScenes/Clans/FrenzyRewardPopup.h"

#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardPrizeDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/PrizeLayoutGenerator.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <array>
#include <vector>

namespace velloquin {

REGISTER_SCENE(FrenzyRewardPopup);

namespace {

/// One trunk as the popup shows it.
struct Trunk {
    const char* titleKey;
    std::vector<std::int32_t> prizes;
    // The id of a prize model, not an amount: getConsolationTxt looks it up.
    std::int32_t consolation = 0;
    std::string picture;
};

} // namespace

FrenzyRewardPopup::FrenzyRewardPopup()
{
    setKeypadEnabled(true);
}

FrenzyRewardPopup::~FrenzyRewardPopup() = default;

void FrenzyRewardPopup::onEnter()
{
    // The base class enters first, then the rows are added, and the fitting comes last because it
    // depends on them.
    GenericPopup::onEnter();
    createModules();
    resizePopupToContent();
}

void FrenzyRewardPopup::onExit()
{
    GenericPopup::onExit();
}

void FrenzyRewardPopup::onBackKey(engine::Event* event)
{
    GenericPopup::onBackKey(event);
}

void FrenzyRewardPopup::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);

    // The order here is the order on screen, and the block below fills the trunks by position: 0
    // is large, 1 medium and 2 small. A change to one needs the same change to the other.
    std::array<Trunk, 3> trunks{Trunk{"frenzy_popup_large_prize"}, Trunk{"frenzy_popup_medium_prize"},
                                Trunk{"frenzy_popup_small_prize"}};
    {
        // The lock covers only this block. The lists and strings are copied, so the rows below can
        // be built after it is released without holding pointers into the cache.
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(UIHost::current().cachedUserId());
        // The board is found through the user, so a user who is not cached counts as having no
        // board.
        const auto* board = user ? cache->get<FrenzyBoardDataObject>(user->getFrenzyBoardId()) : nullptr;
        // Without the board there is nothing to list: the popup keeps its title and its button.
        if (!board)
            return;
        trunks[0].prizes = board->largePrizes;
        trunks[0].consolation = board->largeConsolationPrize;
        trunks[0].picture = board->fullLargeTrunkImage;
        trunks[1].prizes = board->mediumPrizes;
        trunks[1].consolation = board->mediumConsolationPrize;
        trunks[1].picture = board->fullMediumTrunkImage;
        trunks[2].prizes = board->smallPrizes;
        trunks[2].consolation = board->smallConsolationPrize;
        trunks[2].picture = board->fullSmallTrunkImage;
    }

    for (std::size_t index = 0; index < trunks.size(); ++index) {
        const Trunk& trunk = trunks[index];
        PlacableLayout* picture = PlacableLayout::createAndParseLayout("generic_img");
        // A layout without an "img" element still gives a row, just with no picture set.
        if (auto* image = picture->findOptional<DynamicButton>("img"))
            image->setURLAndVersion(trunk.picture, 0, false);
        // The divider goes before each trunk but the first, so three trunks have two dividers
        // between them and none at the top.
        if (index > 0)
            createDivider();
        addModule(picture);
        createSpacer();
        createTitle(StringUtil::getUpperString(localized(trunk.titleKey), StringUtil::getLocale()));
        createMsg(localized("frenzy_popup_sub_prize_msg"));
        // For a consolation prize that is not cached the inserted text is empty, and the sentence
        // is shown without an amount.
        createMsgSmall(
            StringUtil::format(localized("frenzy_popup_sub_prize_subtxt"), getConsolationTxt(trunk.consolation)));
        createSpacer();
        for (const std::int32_t prizeId : trunk.prizes) {
            // A prize for which no cell is made adds only the spacer below.
            if (PlacableLayout* cell = PrizeLayoutGenerator::createPrizeLayout(prizeId))
                addModule(cell);
            createSpacer();
        }
    }
}

void FrenzyRewardPopup::addModule(engine::Node* row)
{
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, {});
}

void FrenzyRewardPopup::createSpacer()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_spacer");
    addModule(row);
    row->setVisible(false);
}

void FrenzyRewardPopup::createDivider()
{
    addModule(PlacableLayout::createAndParseLayout("generic_divider"));
}

void FrenzyRewardPopup::createTitle(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_title");
    row->setText("txt_message", text, Fit::Shrink);
    addModule(row);
}

void FrenzyRewardPopup::createMsg(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_msg");
    row->setText("txt_message", text, Fit::GrowHeight);
    addModule(row);
}

void FrenzyRewardPopup::createMsgSmall(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_msg_small");
    // Long text is shrunk to fit here, where createMsg lets the row grow instead.
    row->setText("txt_message", text, Fit::Shrink);
    addModule(row);
}

std::string FrenzyRewardPopup::getConsolationTxt(long prizeId)
{
    const auto prize = readModel<FrenzyBoardPrizeDataObject>(prizeId);
    if (!prize)
        return {};
    using PrizeType = FrenzyBoardPrizeDataObject::PrizeType;
    // The glyph depends on the prize type: a Cash prize of 500 gives a space, the cash glyph, a
    // space and 500. A type other than the three tested here leaves this text empty, so the result
    // is just 500.
    std::string text;
    if (prize->prizeType == PrizeType::Cash)
        text = " " + HudTopLayout::getFontSymbol("cash") + " ";
    else if (prize->prizeType == PrizeType::Diamonds)
        text = " " + HudTopLayout::getFontSymbol("diamond") + " ";
    // The icon font names the tickets' glyph "ticket".
    if (prize->prizeType == PrizeType::Tickets)
        text = " " + HudTopLayout::getFontSymbol("ticket") + " ";
    return text + StringUtil::FormatWithCommas(prize->prizeValue);
}

} // namespace velloquin
