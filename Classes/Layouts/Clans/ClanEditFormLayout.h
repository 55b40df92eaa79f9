#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class TextEditBox;

/// The form in which a player names a new clan or changes one: the name, the description and the invite-only switch,
/// with a counter under each field of what the game data's limits leave. The host asks it for the values, and removes
/// and rebuilds its text fields around its own dialogs. The form never talks to the server.
class ClanEditFormLayout : public PlacableLayout {
public:
    explicit ClanEditFormLayout(std::int64_t clanId);
    ~ClanEditFormLayout() override;

    std::string getObjectType() const override { return "ClanEditFormLayout"; }
    void onEnter() override;
    void onExit() override;

    /// Builds both text fields; an empty text stands for what the label shows.
    void createTextBox(const std::string& name, const std::string& description);
    void destroyTextBox();

    /// The name when every byte of it is a letter, a digit or a space; else "".
    std::string getClanNameText() const;
    std::string getClanDescText() const;
    bool getInviteOnlySelected() const { return inviteOnly_; }
    void setInviteOnlySelected(bool selected) { inviteOnly_ = selected; }

    void activateInviteOnly(engine::Node* sender = nullptr);
    void onTitleTextChanged(int length);
    void onDescriptionTextChanged(int length);
    void toggleInviteQuad(bool show);
    void closeKeyboard(engine::Node* sender = nullptr);
    void disableButtons() {}
    void activateTitleBtn(engine::Node*) {}
    void activateDescBtn(engine::Node*) {}

    /// "N char_remaining": the limit less the length, never below 0.
    static std::string counterText(int limit, int length);

private:
    void showInviteOnly();

    std::int64_t clanId_;
    engine::Ref<TextEditBox> nameBox_;
    engine::Ref<TextEditBox> descriptionBox_;
    int descriptionLimit_ = 0;
    bool boxesRemoved_ = false;
    bool inviteOnly_ = false;
};

} // namespace velloquin
