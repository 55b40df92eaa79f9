/*
 * Checks how a reply about borrowing becomes one ordered list of people, each an entry of kind and
 * id, with the cooldown ends kept apart by id. The second argument of readPage decides whether
 * clan mates are included.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using Entry = BorrowOverlay::Entry;

TEST(BorrowPage, ListsTheSixKindsInTheirOrderAndSkipsNobody)
{
    // Members of the cooldown objects come in the order in which the reply holds them, not by id.
    const auto page = BorrowOverlay::readPage(parseJson(R"({
        "CooldownUsers": {"30": 900, "20": 800, "0": 5, "21": 0}, "InactiveUsers": [8], "AvailableUsers": [7, 0, 9],
        "CooldownClanUsers": {"4": 700}, "InactiveClanUsers": [3], "AvailableClanUsers": [2]})"),
                                              true);
    // Stops the test here if there is no page, since the lines below dereference it.
    ASSERT_TRUE(page);
    // Each clan kind comes right before its counterpart, whose number is 3 higher: 0, 3, 1, 4, 2,
    // 5. Id 0 is dropped from both lists that hold it, and so is id 21, whose cooldown end is 0.
    EXPECT_THAT(page->people, ElementsAre(Entry{0, 2}, Entry{3, 7}, Entry{3, 9}, Entry{1, 3}, Entry{4, 8}, Entry{2, 4},
                                          Entry{5, 30}, Entry{5, 20}));
    EXPECT_EQ(page->cooldownEnds, (std::map<std::int64_t, std::int64_t>{{4, 700}, {20, 800}, {30, 900}}));
    EXPECT_TRUE(page->hasAvailableFriend);
}

TEST(BorrowPage, LeavesClanMatesOutWhenAsked)
{
    const auto page = BorrowOverlay::readPage(
        parseJson(R"({"AvailableClanUsers": [2], "CooldownClanUsers": {"4": 700}, "InactiveUsers": [8]})"), false);
    ASSERT_TRUE(page);
    EXPECT_THAT(page->people, ElementsAre(Entry{4, 8}));
    EXPECT_TRUE(page->cooldownEnds.empty());
    EXPECT_FALSE(page->hasAvailableFriend);
}

TEST(BorrowPage, AReplyWithoutAnyListIsNoPage)
{
    EXPECT_FALSE(BorrowOverlay::readPage(parseJson(R"({"page": "2", "lastPage": "true"})"), true));
    // One known list is enough for a page, even when it is empty.
    EXPECT_TRUE(BorrowOverlay::readPage(parseJson(R"({"CooldownUsers": {}})"), true));
}

} // namespace
} // namespace velloquin
