/*
 * Searches for clans and lists the results by page under a search row. Entering builds the row,
 * connects the list's delegates and starts a first search; the search button and the list's
 * request for more start later ones. A search is put off to a post-update function, sent by
 * sendSearch() and ended by searchClanCB(), which clears the running state and passes the reply
 * on. A dropped search ends in the same callback, as a failure. While a request runs, scrolling is
 * off.
 */
#include "Layouts/PushedScenes/Clans/AdvancedHouseSearchScene.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanRefineSearchSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(AdvancedHouseSearchScene);

namespace {

constexpr int kSmallBadgeLimit = 9;

std::vector<std::string> selectedCodes(const std::vector<std::string>& codes, const std::vector<bool>& selected)
{
    std::vector<std::string> chosen;
    // Stops at the end of the shorter list, so a code without a flag counts as not selected. Codes
    // en, pt, fr with flags true, false, true give en and fr.
    for (std::size_t index = 0; index < codes.size() && index < selected.size(); ++index) {
        if (selected[index])
            chosen.push_back(codes[index]);
    }
    return chosen;
}

std::string joined(const std::vector<std::string>& codes)
{
    std::string text;
    // The comma goes before each code but the first: en and fr become "en,fr". No codes give an
    // empty text, which sendSearch() takes as a sign to leave the parameter out.
    for (const std::string& code : codes)
        text += (text.empty() ? "" : ",") + code;
    return text;
}

} // namespace

// Flags and codes run in parallel: the flag at an index belongs to the code at the same index, so
// the flag lists are sized from the code lists and start with nothing selected.
AdvancedHouseSearchScene::AdvancedHouseSearchScene()
    : refineRegionCodes{"NA", "EU", "AU", "SA", "CA", "ASIA", "AFRICA"}, refineLanguageCodes{"en", "pt", "fr",
                                                                                             "it", "de", "es"},
      refineStatusKeys{"fashion_settings_public", "fashion_settings_private", "fashion_settings_closed"},
      refineRegionFlags(refineRegionCodes.size(), false), refineLanguageFlags(refineLanguageCodes.size(), false)
{
    setKeypadEnabled(true);
}

AdvancedHouseSearchScene::~AdvancedHouseSearchScene()
{
    setKeypadEnabled(false);
}

void AdvancedHouseSearchScene::onEnter()
{
    parseIfEmpty();
    LevelOne::onEnter();
    enableSearchButton(false);
    if (PlacableScrollView* list = getScrollView()) {
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        list->loadCellDelegate = {this, &AdvancedHouseSearchScene::loadCell};
        list->unloadCellDelegate = {this, &AdvancedHouseSearchScene::unloadCell};
        list->loadMoreDelegate = {this, &AdvancedHouseSearchScene::loadData};
    }
    createClanModules();
    // The first search asks for the server's first page.
    engine::Ref<Node> marker = engine::make<Node>();
    marker->setTag(kInitialSearchTag);
    // The tag is read during this call and only its result is carried on, so the marker may go
    // when onEnter() ends.
    searchPressed(marker.get());
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("AdvancedHouseSearchScene"));
    hud().showBackBtn(true);
}

// The search row

void AdvancedHouseSearchScene::createClanModules()
{
    addSearchHeader();
}

void AdvancedHouseSearchScene::addSearchHeader()
{
    // Clearing the old row first means that entering again leaves one row and one text box, not
    // two.
    removeSearchHeader();
    PlacableLayout* row = PlacableLayout::createAndParseLayout("house_search");
    row->setisExiting(false);
    searchComponent = row;
    row->setChildVisible("count_1", false);
    row->setChildVisible("count_10", false);
    row->onTap("btn_search", TapHandler(this, &AdvancedHouseSearchScene::searchPressed));
    row->setGlyph("btn_search", "magnifier");
    row->onTap("btn_refine", TapHandler(this, &AdvancedHouseSearchScene::activateRefineSearch));
    if (PlacableScrollView* list = getScrollView())
        list->addSectionHeader(row);
    createTextBox();
}

void AdvancedHouseSearchScene::removeSearchHeader()
{
    if (!searchComponent)
        return;
    // Goes before the row is taken out, while searchComponent is still set.
    destroyTextBox();
    searchLabel = nullptr;
    searchComponent->setisExiting(true);
    // A row that isn't in the tree at this moment has no parent to take it out, so its onExit() is
    // called by hand.
    if (searchComponent->getParent())
        searchComponent->removeFromParent(true);
    else
        searchComponent->onExit();
    searchComponent = nullptr;
}

void AdvancedHouseSearchScene::enableSearchButton(bool enabled)
{
    if (searchComponent)
        searchComponent->setChildEnabled("btn_search", enabled);
}

// Searching

void AdvancedHouseSearchScene::searchPressed(Node* sender)
{
    const bool initialSearch = sender && sender->getTag() == kInitialSearchTag;
    beginNewSearch();
    startSearch(initialSearch);
}

void AdvancedHouseSearchScene::loadData()
{
    // When there is no next page to begin, nothing is sent and the state stays as it is.
    if (beginNextPage())
        startSearch(false);
}

void AdvancedHouseSearchScene::startSearch(bool initialSearch)
{
    clanSearchActionState = 1;
    // The captured reference keeps the scene alive until the deferred function has run. The scene
    // may have left the screen by then, which is why sendSearch() checks isRunning() first.
    engine::Ref<AdvancedHouseSearchScene> self(this);
    UpdateHelper::addPostUpdateFunc(kStartSearchName, [self, initialSearch] { self->sendSearch(initialSearch); });
}

void AdvancedHouseSearchScene::sendSearch(bool initialSearch)
{
    PlacableScrollView* list = getScrollView();
    if (!isRunning() || !list)
        return;
    ActionParams parameters = searchParameters(initialSearch);
    list->scrollEnabled = false;
    if (const std::string regions = regionParameter(refineRegionCodes, refineRegionFlags); !regions.empty())
        parameters.set({"region", regions});
    if (const std::string languages = languageParameter(refineLanguageCodes, refineLanguageFlags); !languages.empty())
        parameters.set({"language", languages});
    // An index outside the list sends no status at all, while index 0 is sent as "0".
    if (refineStatusIndex >= 0 && refineStatusIndex < static_cast<int>(refineStatusKeys.size()))
        parameters.set({"status", std::to_string(refineStatusIndex)});
    // Set before the call goes out, because endDroppedSearch() acts only while it is true.
    requestRunning = true;
    // A server notice on another call drops the search too, and no return follows: it ends there as the return ends
    // it. The return's own drop is left to its hook.
    droppedSearch_.listenForNotice(this, "Clan", [this] { endDroppedSearch(); });
    callServer(this, "Clan", parameters, &AdvancedHouseSearchScene::searchClanCB);
}

// A single region is sent as it is written, several in lower case: EU alone gives "EU", but NA and
// EU give "na,eu". No selection gives an empty text.
std::string AdvancedHouseSearchScene::regionParameter(const std::vector<std::string>& codes,
                                                      const std::vector<bool>& selected)
{
    std::vector<std::string> chosen = selectedCodes(codes, selected);
    if (chosen.size() == 1)
        return chosen.front();
    for (std::string& code : chosen)
        code = StringUtil::getLowerString(code, HudTopLayout::getSelectedLanguageCode());
    return joined(chosen);
}

std::string AdvancedHouseSearchScene::languageParameter(const std::vector<std::string>& codes,
                                                        const std::vector<bool>& selected)
{
    return joined(selectedCodes(codes, selected));
}

void AdvancedHouseSearchScene::searchClanCB(const GameJSONValue& data, bool success, bool)
{
    // The listener is stopped first, so that a later notice can't end a search that already has
    // its reply. The running flag is cleared before the reply is read.
    droppedSearch_.stop();
    requestRunning = false;
    clanSearchActionState = 0;
    if (PlacableScrollView* list = getScrollView())
        readSearchReply(*list, data, success, 1);
}

/// The return from the background drops a search on its way, and with it the only reply that gives the list, the
/// search button and scrolling back: the scene would keep only the way back. The search ends as one that failed. Not
/// among the scene's own steps, whose return runs only the base step.
void AdvancedHouseSearchScene::onApplicationWillEnterForeground()
{
    LevelOne::onApplicationWillEnterForeground();
    endDroppedSearch();
}

void AdvancedHouseSearchScene::endDroppedSearch()
{
    // The notice and the return from the background may both come for one search. The first clears
    // the flag through searchClanCB(), and the second then does nothing.
    if (requestRunning)
        searchClanCB(GameJSONValue(), false, false);
}

// Refining

void AdvancedHouseSearchScene::activateRefineSearch(Node*)
{
    auto data = engine::make<ClanRefineSearchSceneData>();
    data->refineRegionCodes = refineRegionCodes;
    data->refineLanguageCodes = refineLanguageCodes;
    data->refineStatusKeys = refineStatusKeys;
    // The flags and the status index are passed by address, so what is written through them lands
    // in this scene and goes into the next search. The scene must therefore stay alive as long as
    // the data is in use.
    data->refineRegionFlags = &refineRegionFlags;
    data->refineStatusIndex = &refineStatusIndex;
    data->refineLanguageFlags = &refineLanguageFlags;
    sceneStack().pushPopup("RefineClanSearchPopup", "flyout_refine", data, kReplacePrevious);
}

void AdvancedHouseSearchScene::updateHeaderCount()
{
    PlacableScrollView* list = getScrollView();
    // The row is looked up through the list's first cell, and the layout's name is checked, since
    // that cell may hold something else. In that case no badge is touched.
    ScrollCell* first = list && list->getCellCount() > 0 ? list->getCellAtIndex(0) : nullptr;
    auto* row = first ? dynamic_cast<PlacableLayout*>(first->getCellData()) : nullptr;
    if (!row || row->layoutName != "house_search")
        return;
    row->setChildVisible("count_1", false);
    row->setChildVisible("count_10", false);
    // Each selected region and language counts as one, and a status index other than 0 as one
    // more. Two regions, one language and status 2 make 4.
    const auto count = std::ranges::count(refineRegionFlags, true) + std::ranges::count(refineLanguageFlags, true) +
                       (refineStatusIndex != 0 ? 1 : 0);
    if (count == 0)
        return;
    // A count of 9 still uses the small badge, and 10 is the first to use the other. Both were
    // hidden above, so the two never show together.
    const char* badge = count <= kSmallBadgeLimit ? "count_1" : "count_10";
    row->setChildVisible(badge, true);
    row->setText(std::string(badge) + ".txt", static_cast<std::int64_t>(count));
}

// Focus, back and leaving

void AdvancedHouseSearchScene::sceneLostFocus()
{
    // The text box lives only while the scene has the focus; sceneRegainedFocus() creates it
    // again.
    destroyTextBox();
    LevelOne::sceneLostFocus();
}

void AdvancedHouseSearchScene::sceneRegainedFocus()
{
    shouldShowJoinClanPopup = false;
    createTextBox();
    if (PlacableScrollView* list = getScrollView()) {
        list->enableTouchofChildren(false);
        for (ScrollCell* cell : list->getVisibleCells()) {
            if (auto* layout = dynamic_cast<PlacableLayout*>(cell->getCellData()))
                layout->setChildEnabled("btn", true);
        }
    }
    // The refine popup may have changed the selection while it was on top, so the badge is counted
    // anew on the way back.
    updateHeaderCount();
    LevelOne::sceneRegainedFocus();
}

void AdvancedHouseSearchScene::onBackKey(engine::Event* event)
{
    // Departure: the back key is asked of the scene's kind, not of the top popup's: the top popup's kind answers
    // only for a popup, so on this scene the back key would never be answered.
    if (handleBackKey(BackKeyKind::Scene, event, this))
        hud().backBtnActivated(nullptr);
}

void AdvancedHouseSearchScene::onExit()
{
    // Called on its own because removeSearchHeader() returns early when there is no row and would
    // then leave the text box behind.
    destroyTextBox();
    removeSearchHeader();
    LevelOne::onExit();
}

} // namespace velloquin
