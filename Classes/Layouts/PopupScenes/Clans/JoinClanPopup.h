#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

/// What the join invitation is opened with; it needs nothing beyond the dialog's own texts.
class JoinClanPopupSceneData : public GenericPopupSceneData {};

/// The invitation shown to a player without a clan as the clan search opens: the clan feature picture, a word on
/// clans, and two buttons, one to read the clan article and one to go and pick a clan.
class JoinClanPopup : public GenericPopup {
public:
    JoinClanPopup();
    ~JoinClanPopup() override;

    /// Shows the invitation, unless it is the top popup already.
    static void createAndShow();

    void onEnter() override;
    void onExit() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void readMoreHandler(engine::Node* sender = nullptr);
    void joinHandler(engine::Node* sender = nullptr);

    /// A row whose picture fills the popup's width at the layout's proportions.
    PlacableLayout* createStoryImage(const std::string& url, int version);

private:
    void onBackKey(engine::Event* event) override;
    void addMissingButtons();
};

} // namespace velloquin
