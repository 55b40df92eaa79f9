#include "Layouts/Clans/ClanSearchState.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

#include <cstdlib>

namespace velloquin {

ClanSearchState::ClanSearchState() = default;

ClanSearchState::~ClanSearchState()
{
    for (const auto& card : keptCards_)
        card->keepAliveOnExit = false;
}

PlacableLayout* ClanSearchState::getSearchComponent() const
{
    return searchComponent.get();
}

void ClanSearchState::setSearchComponent(PlacableLayout* component)
{
    searchComponent = component;
}

namespace {

/// Text entries are sized for a stage half as wide as this one, whose body text is half as high.
constexpr float kEntryFontScale = 2;

} // namespace

void ClanSearchState::createTextBox()
{
    if (searchTextBox || !searchComponent)
        return;
    searchLabel = searchComponent->findLabel("txt_search");
    if (!searchLabel)
        return;
    searchComponent->setText("txt_search", localized("search_clan_cta"));
    searchLabel->setVisible(false);
    const std::string placeholder = searchComponent->getText("txt_search");
    TextEditBox* box = TextEditBox::create(searchLabel, placeholder, kTextBoxFontSize * kEntryFontScale);
    if (!box)
        return;
    box->setFontColor(engine::colors::kBlack);
    box->setMaxLength(kTextBoxMaxLength);
    box->setInputRestriction(engine::EditBox::kLettersAndDigits);
    box->setInputRestriction(engine::EditBox::kSpace);
    // The phone keyboard's capitals and its search key have no counterpart in this text entry.
    box->returnDelegate = {this, &ClanSearchState::searchNext};
    box->setTag(kTextBoxTag);
    box->setLocalZOrder(searchLabel->getLocalZOrder() + 2);
    searchLabel->getParent()->addChild(box);
    box->setText(prevSearch);
    searchTextBox = box;
}

void ClanSearchState::destroyTextBox()
{
    if (!searchTextBox)
        return;
    if (engine::Node* parent = searchTextBox->getParent())
        parent->removeChildByTag(kTextBoxTag);
    searchTextBox = nullptr;
}

ActionParams ClanSearchState::searchParameters(bool initialSearch)
{
    prevSearch = searchTextBox ? searchTextBox->getText() : std::string();
    return {{"operation", "search"},
            {"keywords", prevSearch},
            {"page", std::to_string(initialPage)},
            {"initialSearch", initialSearch ? "true" : "false"}};
}

void ClanSearchState::beginNewSearch()
{
    initialPage = 1;
    enableSearchButton(false);
    showingNoResult = false;
    // The rows of the last search stay readable until a reply replaces them, so that a failed search keeps a list
    // whose cards can still be built as they scroll into view.
}

bool ClanSearchState::beginNextPage()
{
    if (dataLoading)
        return false;
    ++initialPage;
    dataLoading = true;
    return true;
}

void ClanSearchState::readSearchReply(PlacableScrollView& list, const GameJSONValue& data, bool success, int fixedRows)
{
    if (success) {
        if (!dataLoading)
            replaceRows(list, fixedRows);
        if (data.HasMember("page"))
            initialPage = data["page"].GetInt();
        for (const auto& [clanId, leaderId] : data["leaderUserProfileIds"].members())
            leaderUserIds[std::atol(clanId.c_str())] = leaderId.GetInt64();
        for (const auto& [clanId, memberIds] : data["userProfileIds"].members()) {
            std::vector<std::int64_t>& members = memberUserIds[std::atol(clanId.c_str())];
            for (const GameJSONValue& memberId : memberIds.elements())
                members.push_back(memberId.GetInt64());
        }
        readClanIds(list, data["clanIds"]);
        listedPage_ = initialPage;
    } else if (dataLoading) {
        // The page asked for did not come, so the next scroll to the end asks for it again.
        --initialPage;
    } else {
        // The list of the last search stays, and so does the count of its pages: the next scroll to the end asks for
        // the page after them, not for a second copy of its second page.
        initialPage = listedPage_;
    }
    if (dataLoading) {
        dataLoading = false;
        list.dataLoaded();
    }
    list.enableTouchofChildren(false);
    enableSearchButton(true);
    list.scrollEnabled = true;
}

void ClanSearchState::replaceRows(PlacableScrollView& list, int fixedRows)
{
    initialPage = 1;
    for (const auto& cell : list.getCells()) {
        if (auto* content = dynamic_cast<PlacableLayout*>(cell->getCellData()))
            content->keepAliveOnExit = false;
    }
    for (const auto& card : keptCards_)
        card->keepAliveOnExit = false;
    keptCards_.clear();
    list.stopScroll();
    list.clearData(fixedRows, true);
    rowClanIds.clear();
    leaderUserIds.clear();
    memberUserIds.clear();
    shownClanIds.clear();
    lastCardSize_ = {};
}

void ClanSearchState::readClanIds(PlacableScrollView& list, const GameJSONValue& clanIds)
{
    bool added = false;
    for (const GameJSONValue& element : clanIds.elements()) {
        const std::int64_t clanId = element.GetInt64();
        // A clan that the reply names without its leader or members cannot be shown as a card.
        if (!knowsClan(clanId))
            continue;
        showingNoResult = false;
        if (list.isRowFull()) {
            list.addPlaceholder(lastCardSize_);
        } else {
            ClanSearchHeaderLayout* card = cardFor(clanId);
            shownClanIds.push_back(clanId);
            lastCardSize_ = card->getContentSize();
            list.addData(card, false, {}, true);
        }
        rowClanIds[list.getCellCount() - 1] = clanId;
        added = true;
    }
    if (!added && !showingNoResult && initialPage == 1)
        showNoResults(list);
}

void ClanSearchState::showNoResults(PlacableScrollView& list)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("content_null");
    if (!row->hasPlacedElement("txt_message"))
        return;
    showingNoResult = true;
    row->setChildVisible("txt_title", false);
    row->setText("txt_message", localized("search_clan_no_results"), Fit::Shrink);
    list.addData(row, false, {}, true);
}

bool ClanSearchState::knowsClan(std::int64_t clanId) const
{
    return leaderUserIds.contains(clanId) && memberUserIds.contains(clanId);
}

ClanSearchHeaderLayout* ClanSearchState::cardFor(std::int64_t clanId)
{
    const long leaderId = static_cast<long>(leaderUserIds.at(clanId));
    const std::vector<std::int64_t>& members = memberUserIds.at(clanId);
    std::vector<long> memberIds(members.begin(), members.end());
    if (!keptCards_.empty()) {
        engine::Ref<ClanSearchHeaderLayout> card = std::move(keptCards_.back());
        keptCards_.pop_back();
        card->setInitialData(static_cast<long>(clanId), leaderId, std::move(memberIds), true, historyCount);
        return card.autorelease();
    }
    auto* card =
        createLayout<ClanSearchHeaderLayout>(static_cast<long>(clanId), leaderId, std::move(memberIds), true,
                                             historyCount, TapHandler(this, &ClanSearchState::headerSelectHandler));
    // Kept when it scrolls out of view, to be given another clan.
    card->keepAliveOnExit = true;
    return card;
}

void ClanSearchState::loadResultCell(ScrollCell* cell)
{
    const auto row = rowClanIds.find(cell->index);
    if (cell->getCellData() || row == rowClanIds.end() || !knowsClan(row->second))
        return;
    cell->loadCellData(cardFor(row->second));
}

void ClanSearchState::unloadResultCell(ScrollCell* cell)
{
    auto* card = dynamic_cast<ClanSearchHeaderLayout*>(cell->getCellData());
    if (!card || !rowClanIds.contains(cell->index))
        return;
    if (keptCards_.size() < kKeptCards) {
        keptCards_.emplace_back(card);
        cell->removeAllChildren(false);
    } else {
        card->keepAliveOnExit = false;
        cell->removeAllChildren(true);
    }
}

} // namespace velloquin
