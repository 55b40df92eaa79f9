/*
 * A table of viewer roles and member standings is run through the static adminActions, which
 * returns the buttons to offer; no game or layout is started.
 */
#include "Layouts/Profiles/ProfileLevelOneModule.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

TEST(AdminButtons, FollowTheRolesOfViewerAndMember)
{
    using enum ProfileLevelOneModule::ClanStatus;
    using enum ProfileLevelOneModule::AdminAction;
    // The lists are compared element by element, so the order of the buttons counts too. A pending
    // leader keeps only Kick, where another co-leader has Demote, Promote and Kick.
    const struct {
        ProfileLevelOneModule::ClanStatus viewer;
        ProfileLevelOneModule::Standing member;
        std::vector<ProfileLevelOneModule::AdminAction> buttons;
    } cases[] = {
        {Leader, {.isFellowMember = true, .isCoLeader = true, .isPendingLeader = true}, {Kick}},
        {Leader, {.isFellowMember = true, .isCoLeader = true}, {Demote, Promote, Kick}},
        {Leader, {.isFellowMember = true, .isLeader = true}, {}},
        {Leader, {.isFellowMember = true, .hasRequested = true}, {}},
        {Leader, {.isFellowMember = true}, {Promote, Kick}},
        {Leader, {}, {}},
        {CoLeader, {.isFellowMember = true, .isLeader = true}, {}},
        {CoLeader, {.isFellowMember = true, .isCoLeader = true}, {}},
        {CoLeader, {.isFellowMember = true}, {Kick}},
        {CoLeader, {.hasRequested = true}, {Reject, Approve}},
        {Member, {.hasRequested = true}, {}},
        {None, {.isFellowMember = true}, {}},
    };
    // Iterating by reference makes the pointer difference the row's index: a failure in the second
    // row prints 1.
    for (const auto& each : cases)
        EXPECT_EQ(ProfileLevelOneModule::adminActions(each.viewer, each.member), each.buttons) << &each - cases;
}

} // namespace
} // namespace velloquin
