#pragma once

namespace velloquin {

/// The game's main destinations. The numbers travel in server replies.
enum class SceneType : int {
    None = -1,
    Home = 0,
    Clan = 1,
    Events = 2,
    Tour = 3,
    Profile = 4,
    Inbox = 5,
    Voting = 6,
    Shop = 7,
    ShopPage = 8,
    Deals = 9,
    Stories = 10,
    CreateLook = 11,
    EventStyle = 12,
    FashionFix = 13,
    Article = 14,
    ClanStart = 15,
    ClanSearch = 16,
};

/// The buttons of the bottom bar, as a switch of scene marks them.
enum class BottomButton : int { Home = 1, Clan = 2, Events = 3, Profile = 4, More = 5 };

} // namespace velloquin
