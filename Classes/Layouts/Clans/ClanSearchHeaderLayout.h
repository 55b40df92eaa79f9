#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// The card of one clan in a list of clans: the results of the clan searches and the clan that the rally's invitation
/// offers. It shows the clan's picture, name, a line about it, its figures and its head, from the cached clan, and
/// opens the clan when tapped. The lists recycle cards: one that left a list is given another clan with
/// `setInitialData` and fills itself again when it next enters.
class ClanSearchHeaderLayout : public PlacableLayout {
public:
    /// `tapHandler` is called with the card before it opens the clan.
    ClanSearchHeaderLayout(long clanId, long leaderUserId, std::vector<long> memberIds, bool isParentAPopup,
                           int popupCount, TapHandler tapHandler = {});

    std::string getObjectType() const override { return "ClanSearchHeaderLayout"; }
    std::int64_t getObjectDataId() const override { return clanId_; }
    /// Parses only once.
    void parseLayout() override;
    void onEnter() override;

    /// Gives a kept card another clan.
    void setInitialData(long clanId, long leaderUserId, std::vector<long> memberIds, bool isParentAPopup,
                        int popupCount);
    /// Fills the card from the cached clan.
    void initializeLayout();

    void activateModalBtn(engine::Node* sender);
    /// Reports the clan; no widget of the card is bound to it.
    void activateReportBtn(engine::Node* sender);
    void safeDisableTextBox() {}

    std::int64_t getClanID() const { return clanId_; }
    std::int64_t getLeaderUserID() const { return leaderUserId_; }
    bool getIsParentAPopup() const { return isParentAPopup_; }
    bool getIsInitialized() const { return isInitialized_; }
    int getPopupCount() const { return popupCount_; }
    bool getAdvancedClanSearch() const { return advancedClanSearch_; }

    /// The line under the name in the advanced search: region, language and, for a private or closed clan, its
    /// privacy. The status wins over "invite only" when it is set.
    static std::string advancedDescription(const std::string& regionText, const std::string& languageText,
                                           const std::string& status, bool inviteOnly);

private:
    long clanId_ = 0;
    long leaderUserId_ = 0;
    std::vector<long> memberIds_;
    bool isParentAPopup_ = false;
    int popupCount_ = 0;
    bool isInitialized_ = false;
    engine::Size originalSize_{-1, -1};
    float originalFontSize_ = 0;
    bool advancedClanSearch_ = false;
    TapHandler tapHandler_;
};

} // namespace velloquin
