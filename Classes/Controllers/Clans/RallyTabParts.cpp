#include "Controllers/Clans/RallyTabParts.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimStartBonusPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

namespace velloquin::rally_tab {

namespace {

using PieceType = FrenzyPiece::PieceType;

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

} // namespace

PendingGroup readFirstPendingGroup()
{
    PendingGroup group;
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(userId());
    if (!user)
        return group;
    group.userBoardId = user->getUserFrenzyBoardId();
    const auto* board = cache->get<UserFrenzyBoardDataObject>(group.userBoardId);
    if (!board)
        return group;
    board->getPendingPiecesGroup(group.pieces, PieceType::FirstPending);
    if (!group.pieces.empty()) {
        group.type = group.pieces.front()->getPieceType();
        group.eventId = group.pieces.front()->eventId;
    }
    return group;
}

void pushClaimPopup(const PendingGroup& group, const ClaimTitles& titles, TapHandler onExit)
{
    const auto type = static_cast<std::size_t>(group.type);
    if (group.pieces.empty() || type >= titles.size() || !titles[type])
        return;

    engine::Ref<ClaimPieceBasePopupSceneData> data;
    std::string popup;
    switch (group.type) {
    case PieceType::Bonus:
        data = engine::make<ClaimStartBonusPopupSceneData>();
        popup = "ClaimStartBonusPopup";
        break;
    case PieceType::EventBonus:
    case PieceType::EventPlaceholder: {
        auto result = engine::make<ClaimPieceResultPopupSceneData>();
        result->setEventID(group.eventId);
        result->setUserFrenzyID(group.userBoardId);
        data = result;
        popup = "ClaimPieceResultPopup";
        break;
    }
    case PieceType::Plain:
    case PieceType::Gift: {
        auto completed = engine::make<ClaimPiecesCompletedPopupSceneData>();
        completed->setForGiftPieces(group.type == PieceType::Gift);
        data = completed;
        popup = "ClaimPiecesCompletedPopup";
        break;
    }
    default:
        return;
    }
    data->setText(localized(titles[type]), {}, {});
    data->setPendingPieces(group.pieces);
    data->setSecondaryHandler(std::move(onExit));
    sceneStack().pushPopup(popup, "generic", data);
}

std::vector<int> eventIdsOf(const GameJSONValue& list)
{
    std::vector<int> ids;
    for (const GameJSONValue& element : list.elements())
        ids.push_back(element.GetInt());
    return ids;
}

const char* sectionTitleKey(int section)
{
    switch (section) {
    case 1:
        return "localization_event_daily";
    case 2:
        return "localization_event_voting";
    case 3:
        return "localization_stories_entered";
    case 4:
        return "localization_event_completed";
    default:
        return "";
    }
}

bool isParticipant(std::int64_t clanId)
{
    const auto clan = readModel<ClanDataObject>(clanId);
    return clan && clan->frenzyUsers.contains(static_cast<std::int32_t>(userId()));
}

void showStartFailure()
{
    auto data = engine::make<ConfirmationSceneData>();
    data->setText(localized("frenzy_start_fail_title"), localized("frenzy_start_fail_body"),
                  StringUtil::getUpperString(localized("ok")), {});
    sceneStack().pushPopup("ConfirmationPopup", "popup", data);
}

} // namespace velloquin::rally_tab
