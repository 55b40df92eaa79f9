/*
 * Fills a parsed layout with the pieces of a rally board and answers taps on them. The constructor
 * parses the layout, hides the alerts and then builds the pieces, reading the user, the board
 * definition and the claims from the models cache once. What it builds is kept in rows_, which the
 * lookups by size and number read afterwards. A tap on a piece opens the prize popup, whose button
 * is tied to the board's life_, so it still closes the popup when the board has gone.
 */
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"

#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/ClanFrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Clans/FrenzyRewardPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Pictures/PictureFit.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

constexpr std::uint32_t kStretchedPiece = PictureOptions::kStretchWidth | PictureOptions::kStretchHeight;
constexpr FrenzyPiece::Size kSizes[] = {FrenzyPiece::Size::Small, FrenzyPiece::Size::Medium, FrenzyPiece::Size::Large};

} // namespace

ClanFrenzyRunwayBoard::ClanFrenzyRunwayBoard(bool touchEnabled, bool shouldUseClanBoard, ClaimedTest claimedTest)
    : PlacableLayout("runway_board"), touchEnabled_(touchEnabled), shouldUseClanBoard_(shouldUseClanBoard),
      claimedTest_(std::move(claimedTest))
{
    // The order matters: the alerts and the piece places are children of the layout, so they can
    // be looked up only once it has been parsed.
    parseLayout();
    clearBoard();
    buildBoard();
}

ClanFrenzyRunwayBoard::~ClanFrenzyRunwayBoard() = default;

void ClanFrenzyRunwayBoard::clearBoard()
{
    for (const char* alert : {"alert_1", "alert_2", "alert_3"})
        setChildVisible(alert, false);
}

void ClanFrenzyRunwayBoard::buildBoard()
{
    const std::int64_t userId = UIHost::current().cachedUserId();
    // Held until the end of the method, because the plain pointers taken from the cache below are
    // used throughout the loop.
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(userId);
    // Each lookup depends on the one before it, so a missing user leaves all four pointers null.
    // The board is still built then, without pieces from a definition.
    const auto* definition = user ? cache->get<FrenzyBoardDataObject>(user->currentFrenzyBoardId) : nullptr;
    const auto* userBoard = user ? cache->get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
    const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
    const auto* clanBoard = clan ? cache->get<ClanFrenzyBoardDataObject>(clan->clanFrenzyBoardId) : nullptr;

    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const Size size = kSizes[row];
        // The layout decides how long a row is: numbers run from 1 until a name is missing. With
        // "piece_2_1" and "piece_2_2" but no "piece_2_3", the medium row gets two entries. A gap
        // in the numbers would cut the row short.
        for (int number = 1;; ++number) {
            engine::Node* node = findOptional(StringUtil::format("piece_%d_%d", static_cast<int>(row) + 1, number));
            if (!node)
                break;
            Entry entry{.node = node, .piece = definition ? definition->getNewPiece(size, number) : nullptr};
            PlacableLayout* pieceLayout = createAndParseLayout("runway_board_piece");

            entry.closedImage = pieceLayout->find<DynamicButton>("img_close");
            if (entry.closedImage) {
                if (entry.piece)
                    entry.closedImage->setURLAndVersion(entry.piece->closedImage, DynamicButton::kNoVersion);
                setUpDynBtn(entry.closedImage, node);
            }
            entry.openImage = pieceLayout->find<DynamicButton>("img_open");
            if (entry.openImage) {
                entry.openImage->setVisible(false);
                if (entry.piece)
                    entry.openImage->setURLAndVersion(entry.piece->openImage, DynamicButton::kNoVersion);
            }

            // A claimedTest_ given by the creator takes the place of the user's own claims, but is
            // not asked when the clan's board is shown. Without a piece, or without the board
            // model that is asked, nothing counts as claimed.
            bool claimed = false;
            if (entry.piece && !shouldUseClanBoard_)
                claimed = claimedTest_ ? claimedTest_(entry.piece->id)
                                       : userBoard && userBoard->isPieceClaimed(entry.piece->id);
            else if (entry.piece)
                claimed = clanBoard && clanBoard->isPieceClaimed(entry.piece->id);
            if (claimed)
                pieceLayout->setChildVisible("bdr", false);
            if (entry.openImage) {
                entry.openImage->setVisible(claimed);
                setUpDynBtn(entry.openImage, node);
            }

            node->addChild(pieceLayout);
            rows_[row].push_back(entry);
        }
    }
}

// Makes the picture fill its place, centred. The flags and the size are set before the download
// starts.
void ClanFrenzyRunwayBoard::setUpDynBtn(DynamicButton* image, engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    image->setContentSize(size);
    image->setOldSize(size, false);
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({size.width * 0.5f, size.height * 0.5f});
    image->setIsTouchEnabled(true);
    image->setDoesSwallowTouch(true);
    image->removeSpinningWheel();
    // Read while the pieces are built, so a later settouchEnabled does not change pieces that
    // exist already.
    if (touchEnabled_)
        image->setActivateHandler({this, &ClanFrenzyRunwayBoard::activateTrunk});
    image->displayFlags = kStretchedPiece;
    image->startDownload();
}

// The number counts from 1 while the vector counts from 0: number 3 reads element 2, and in a row
// of five both 0 and 6 give null. The pointer leads into rows_, so it lasts no longer than the
// board.
ClanFrenzyRunwayBoard::Entry* ClanFrenzyRunwayBoard::getBoardPiece(Size size, int index)
{
    const int row = static_cast<int>(size);
    if (row < 0 || row > 2 || index < 1 || index > static_cast<int>(rows_[row].size()))
        return nullptr;
    // The rows were filled in the order of kSizes and are read here by the value of the size, so
    // the two orders have to agree.
    return &rows_[row][index - 1];
}

int ClanFrenzyRunwayBoard::getRowLength(Size size) const
{
    const int row = static_cast<int>(size);
    return row < 0 || row > 2 ? 0 : static_cast<int>(rows_[row].size());
}

void ClanFrenzyRunwayBoard::showPrizePopup(TapHandler close)
{
    auto data = engine::make<FrenzyRewardPopupSceneData>();
    data->setText(localized("localized_frenzy_runway_board_title"));
    data->setupButtonByIndex(1, localized("localized_frenzy_runway_board_done_footer"), std::move(close),
                             {.disableAllOnTap = true});
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("FrenzyRewardPopup", "generic", data);
}

void ClanFrenzyRunwayBoard::activateTrunk(engine::Node*)
{
    // Every piece opens the same popup, under which the list may be built again without the board.
    showPrizePopup(whileAlive(life_, TapHandler(this, &ClanFrenzyRunwayBoard::closePopup), &closeOrphanedDialog));
}

void ClanFrenzyRunwayBoard::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

} // namespace velloquin
