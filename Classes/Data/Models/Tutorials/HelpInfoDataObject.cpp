/*
 * Maps the help texts of many screens to the members of a single model. Each text has a row of its
 * own in one constant table, which fields() hands out as a span.
 */
#include "Data/Models/Tutorials/HelpInfoDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

// No key is built from a topic's name, so a new topic needs a row for each member it adds, with
// the key spelled as the JSON has it.
std::span<const ModelField> HelpInfoDataObject::fields() const
{
    // The seven topics from inbox to dress_up have a title, a body and a file address. From
    // free_dress_up on, the rows give a title and a body only, and fashion_fix adds a second body
    // for new users.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"inbox_title", &Self::inboxTitle},
        {"inbox_body", &Self::inboxBody},
        {"inbox_file_url", &Self::inboxFileUrl},
        {"events_title", &Self::eventsTitle},
        {"evnets_body", &Self::eventsBody},
        {"evnets_file_url", &Self::eventsFileUrl},
        {"stories_title", &Self::storiesTitle},
        {"stories_body", &Self::storiesBody},
        {"stories_file_url", &Self::storiesFileUrl},
        {"judge_title", &Self::judgeTitle},
        {"judge_body", &Self::judgeBody},
        {"judge_file_url", &Self::judgeFileUrl},
        {"shopping_title", &Self::shoppingTitle},
        {"shopping_body", &Self::shoppingBody},
        {"shopping_file_url", &Self::shoppingFileUrl},
        {"profile_title", &Self::profileTitle},
        {"profile_body", &Self::profileBody},
        {"profile_file_url", &Self::profileFileUrl},
        {"dress_up_title", &Self::dressUpTitle},
        {"dress_up_body", &Self::dressUpBody},
        {"dress_up_file_url", &Self::dressUpFileUrl},
        {"free_dress_up_title", &Self::freeDressUpTitle},
        {"free_dress_up_body", &Self::freeDressUpBody},
        {"fashion_fix_title", &Self::fashionFixTitle},
        {"fashion_fix_body", &Self::fashionFixBody},
        {"fashion_fix_new_users_body", &Self::fashionFixNewUsersBody},
        {"event_screen_ultra_title", &Self::eventScreenUltraTitle},
        {"event_screen_ultra_body", &Self::eventScreenUltraBody},
        {"clan_screen_ultra_title", &Self::clanScreenUltraTitle},
        {"clan_screen_ultra_body", &Self::clanScreenUltraBody},
        {"profile_screen_ultra_title", &Self::profileScreenUltraTitle},
        {"profile_screen_ultra_body", &Self::profileScreenUltraBody},
        {"version", &Self::version},
    };
    // The rows outlive the call because they are static. One "version" row serves the whole model,
    // so the topics have no versions of their own.
    return kFields;
}

} // namespace velloquin
