#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

/// How a player gets into a clan: the match-me quiz, which finds one, browsing the clans, or creating one.
class ClanOptionPopup : public GenericPopup {
public:
    ClanOptionPopup();
    ~ClanOptionPopup() override;

    void onEnter() override;
    void onExit() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;
    void onApplicationWillEnterForeground() override {}

    void activateQuiz(engine::Node* sender = nullptr);
    void activateBrowse(engine::Node* sender = nullptr);
    void activateCreate(engine::Node* sender = nullptr);
    void handleCreateQuiz(engine::Node* sender = nullptr);
    void closePopup(engine::Node* sender = nullptr);

    bool getFirstClanVisit() const { return firstClanVisit; }

private:
    PlacableLayout* createClanMatchMe(const std::string& title, const std::string& message,
                                      const std::string& buttonLabel, const std::string& picturePath,
                                      const TapHandler& handler);
    /// The pairs of the clan funnel's pixels, for this action, with the status that the player has.
    void sendFunnelPixel(const std::string& actionTaken, bool withStatus) const;

    int userClanId = 0;
    bool firstClanVisit = false;
};

} // namespace velloquin
