#pragma once

namespace velloquin {

/// The server's feature switches, named after their JSON keys.
enum class Feature {
    FashionFix = 0,
    DiamondToTicketPromo = 1,
    NotificationReminder = 2,
    ReportOutfit = 3,
    DoubleVoting = 4,
    EventDefaultSeasonFilter = 5,
    FilterAutoApply = 6,
    Localization = 7,
    PerfectLookMenuItem = 8,
    GarmentRestrictions = 9,
    ScreenRecording = 10,
    ClanBorrow = 11,
    FacebookBorrowWithClan = 12,
    FrenzyGame = 13,
    EventResubmission = 14,
    ClientNorvAnalytics = 15,
    EnableBinaryPatching = 16,
    Unassigned = 17, ///< It has no key, so it is always off.
    EventDefaultSeasonFilterMedium = 18,
    NewStylingScreen = 19,
    ReadInstructionSetsFromServer = 20,
    UseNewRetryOption = 21,
    FastFilters = 22,
    LevelUpRewards = 23,
    NewPrizeLayout = 24,
    ShowFilterPrizes = 25,
    EnableHairMakeupFilters = 26,
    NoAccountLoginFlowChange = 27,
    EnableMatchMeUser = 28,
    MsgpackAcceptsHeader = 29,
    EntryPrizeGarmentsDisplay = 30,
    AdvancedClanSearch = 31,
    FyberInitialization = 32,
    ResetPairs = 33,
    DeleteAvatarFailedImages = 34,
};

/// Whether a switch is on; false while the server has sent none. It takes the model cache's read lock.
bool isFeatureOn(Feature feature);

} // namespace velloquin
