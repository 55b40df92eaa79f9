/*
 * Applies JSON replies to the clan and frenzy models and checks what they keep, reset or derive.
 * modelAfter feeds its replies in turn to one model, so a later reply shows which fields survive
 * it. receive delivers a board for the cache, where the models of claimed and pending pieces find
 * it by frenzy_board_id. A piece id is a size plus a number, with 1000 for small, 2000 for medium
 * and 3000 for large, so 2003 is medium piece 3.
 */
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/ClanFrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardPrizeDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Tests/Data/Models/ModelTesting.h"

namespace velloquin {

namespace {

using PieceType = FrenzyPiece::PieceType;

const std::string kBoard = R"({"$": "FrenzyBoardData", "id": 4})";

std::vector<std::int32_t> pendingIds(const UserFrenzyBoardDataObject& board, PieceType type)
{
    std::vector<std::shared_ptr<FrenzyPiece>> group;
    // The group comes back through the first argument, and its order is kept for the comparisons.
    board.getPendingPiecesGroup(group, type);
    std::vector<std::int32_t> ids;
    for (const auto& piece : group)
        ids.push_back(piece->id);
    return ids;
}

} // namespace

TEST(ClanData, KeepsMembersAndRolesUntilAReplyListsThem)
{
    // In the second reply a desc of the wrong type empties the field, while an empty active_users
    // and absent user_lists leave the earlier values. Members follow the order of the reply, 9
    // before 5, and of two pending leaders the last one, 15, remains.
    const auto clan = modelAfter<ClanDataObject>({
        R"({"desc": "Hello", "active_users": {"9": 0, "5": 1},
            "user_lists": {"leader": {"5": 1}, "requested": {"8": 1}, "pending_leader": {"12": 1, "15": 1}}})",
        R"({"desc": 5, "active_users": [], "user_closets": {"5": {"a": 0, "b": 2}}})",
    });
    EXPECT_EQ(clan.desc, "");
    EXPECT_THAT(clan.members, ElementsAre(9, 5));
    EXPECT_THAT(clan.activeUsers, ElementsAre(5));
    EXPECT_THAT(clan.inactiveUsers, ElementsAre(9));
    EXPECT_THAT(clan.leaders, ElementsAre(5));
    EXPECT_THAT(clan.requested, ElementsAre(8));
    EXPECT_EQ(clan.pendingLeader, 15);
    EXPECT_TRUE(clan.userClosets.at(5).contains(65));
}

TEST(FrenzyBoardData, FormatsOnlyThePieceNumberIntoItsImages)
{
    // The number within the size is what gets formatted, so 1003 gives 03. Medium has no images
    // and large has no closed one, so the small patterns stand in. In the second pattern only the
    // first %d is replaced; %s, %n, %f and %c stay plain text.
    const auto board = modelAfter<FrenzyBoardDataObject>(
        {R"({"trunk_images": {"small": ["open_%02d.png", "%s%n%f%c_%d_%d"], "large": ["big_%03X"]},
             "small_prizes": [1, "x", 2.5, 3]})"});
    EXPECT_EQ(board.getNewPiece(1003)->openImage, "open_03.png");
    EXPECT_EQ(board.getNewPiece(2006)->openImage, "open_06.png");
    EXPECT_EQ(board.getNewPiece(3009)->openImage, "big_009");
    EXPECT_EQ(board.getNewPiece(3009)->closedImage, "%s%n%f%c_9_%d");
    // Number 0 makes a placeholder, and 4 is too high for a small piece, although medium has a 6
    // and large a 9.
    EXPECT_TRUE(board.getNewPiece(2000)->isPlaceholder);
    EXPECT_EQ(board.getNewPiece(1004), nullptr);
    // Prizes that are not integers are skipped and do not become 0.
    EXPECT_THAT(board.smallPrizes, ElementsAre(1, 3));
}

TEST(FrenzyBoardData, ClaimsResolveAgainstTheCachedBoard)
{
    const std::string claims = R"({"frenzy_board_id": 4, "pieces_claimed": {
        "m": [{"piece_number": 3}, {"piece_number": 7}], "s": [{"piece_number": 1001}]}})";
    // This has to run before receive: while board 4 is not cached, no piece counts as claimed.
    EXPECT_FALSE(modelAfter<ClanFrenzyBoardDataObject>({claims}).isPieceClaimed(2003));

    receive(kBoard);
    const auto board = modelAfter<ClanFrenzyBoardDataObject>({claims});
    EXPECT_TRUE(board.isPieceClaimed(2003));
    // Medium 7 is too high, and the small entry gives the full id 1001 where a number within the
    // size is expected, so both are dropped.
    EXPECT_THAT(board.getPiecesClaimedBySize(FrenzyPiece::Size::Medium), ElementsAre(2003));
    EXPECT_THAT(board.getPiecesClaimedBySize(FrenzyPiece::Size::Small), IsEmpty());
}

TEST(FrenzyBoardData, PendingPiecesComeInGroupsAndSurviveABoardRefresh)
{
    receive(kBoard);
    const auto board = modelAfter<UserFrenzyBoardDataObject>({R"({"frenzy_board_id": 4, "pieces_pending": [
        {"trunk_size": "l", "piece_number": 1, "is_bonus": 1, "event_id": 42},
        {"trunk_size": "l", "piece_number": 2, "is_bonus": true, "event_id": 7},
        {"trunk_size": "l", "piece_number": 3, "is_bonus": 1, "event_id": 42},
        {"trunk_size": "l", "piece_number": 4, "is_bonus": 1, "is_gift": true},
        {"trunk_size": "l", "piece_number": 5, "is_placeholder": 1, "event_id": 1},
        {"trunk_size": "l", "piece_number": 6, "is_placeholder": 1, "event_id": 1},
        {"trunk_size": "l", "piece_number": 7, "is_bonus": 1},
        {"trunk_size": "s", "piece_number": 1},
        {"trunk_size": "s", "piece_number": 0},
        {"trunk_size": "x", "piece_number": 1}]})"});
    // The board arrives again after the model was built, and the pending pieces must not go with
    // the one it replaces.
    receive(kBoard);

    // The first pending piece is a bonus of event 42, so 3003 joins it and 3002, of event 7, does
    // not. 3004 is both bonus and gift and counts as a gift. 3005 and 3006 are placeholders of one
    // event, so only the first is returned. Number 0 and the unknown size "x" appear in no group.
    EXPECT_THAT(pendingIds(board, PieceType::FirstPending), ElementsAre(3001, 3003));
    EXPECT_THAT(pendingIds(board, PieceType::Gift), ElementsAre(3004));
    EXPECT_THAT(pendingIds(board, PieceType::EventPlaceholder), ElementsAre(3005));
    EXPECT_THAT(pendingIds(board, PieceType::Bonus), ElementsAre(3007));
    EXPECT_THAT(pendingIds(board, PieceType::Plain), ElementsAre(1001));
}

TEST(FrenzyData, UnknownNamesKeepTheDifficultyButNotThePrizeType)
{
    // An unknown difficulty leaves the value of the earlier reply, while an unknown prize type
    // overwrites it with Other.
    EXPECT_EQ(modelAfter<FrenzyDataObject>({R"({"difficulty": "hard"})", R"({"difficulty": "?"})"}).difficulty,
              FrenzyDataObject::Difficulty::Hard);
    EXPECT_EQ(
        modelAfter<FrenzyBoardPrizeDataObject>({R"({"prize_type": "tickets"})", R"({"prize_type": "?"})"}).prizeType,
        FrenzyBoardPrizeDataObject::PrizeType::Other);
}

} // namespace velloquin
