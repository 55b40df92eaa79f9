#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

class ProfilePicLayout;
class UserProfileDataObject;

/// The card of one member in a clan's list: picture, name, figures and role, with the buttons that the viewer's own
/// role allows. The card sends nothing; the list installs a handler for each button.
class ProfileLevelOneModule : public PlacableLayout {
public:
    /// The viewer's place in the clan. Without one, the card takes no taps.
    enum class ClanStatus { None = 0, Member = 1, Leader = 3, CoLeader = 4 };
    enum class AdminAction { Approve, Reject, Promote, Demote, Kick };

    /// What the buttons depend on.
    struct Standing {
        /// In a clan, and not the viewer.
        bool isFellowMember = false;
        bool isLeader = false;
        bool isCoLeader = false;
        bool isPendingLeader = false;
        bool hasRequested = false;
    };

    static constexpr std::int32_t kCurrentPlayer = -1;

    ProfileLevelOneModule(std::string layoutName, int outfitCount, int likes, bool useFacebookProfile,
                          std::int32_t userId, std::int32_t clanId, ClanStatus viewerStatus, bool showClanRole);
    ~ProfileLevelOneModule() override;

    /// The buttons from "btn_1" on.
    static std::vector<AdminAction> adminActions(ClanStatus viewer, const Standing& member);

    void onEnter() override;
    std::string getObjectType() const override { return "ProfileLevelOneModule"; }
    std::int64_t getObjectDataId() const override { return userId_; }

    void activateApprove(engine::Node* sender) { approveHandler(sender); }
    void activateReject(engine::Node* sender) { rejectHandler(sender); }
    void activatePromote(engine::Node* sender) { promoteHandler(sender); }
    void activateKick(engine::Node* sender) { kickHandler(sender); }
    void activateDemote(engine::Node* sender) { demoteHandler(sender); }
    void activateProfilePopup(engine::Node* sender = nullptr);

    void assignProfileBtnCallback(const TapHandler& handler);
    void assignCreateLookBtnCallback(const TapHandler& handler);
    /// Nothing for an id below 1.
    void createProfileImg(std::int32_t userId);
    void updateProfileImage(const std::string& url);
    /// The caller holds a lock of the model cache while it uses the model.
    const UserProfileDataObject* getUserProfileData() const;
    /// The clan's models have been renewed.
    void clanGetInfoCallback();

    /// Each is called with its button, whose tag is the member's user id.
    TapHandler approveHandler;
    TapHandler rejectHandler;
    TapHandler promoteHandler;
    TapHandler kickHandler;
    TapHandler demoteHandler;
    /// Read when the card enters the scene.
    bool swallow = false;

    const int outfitCount;
    const int likes;

private:
    struct Member;

    std::int32_t memberId() const;
    std::optional<Member> readMember() const;
    Standing readStanding(const UserProfileDataObject& profile) const;

    void setupContent();
    void showMember(const Member& member);
    void updateButtons();
    void showRole(const UserProfileDataObject& profile, const Standing& standing);
    /// Whether the member is among those playing the clan's current rally.
    bool takesPartInRally() const;
    void showAdminButton(const std::string& name, AdminAction action);

    bool useFacebookProfile_;
    std::int32_t userId_;
    std::int32_t clanId_;
    ClanStatus viewerStatus_;
    bool showClanRole_;
    engine::Ref<ProfilePicLayout> picture_;
};

} // namespace velloquin
