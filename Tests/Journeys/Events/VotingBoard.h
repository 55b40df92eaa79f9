#pragma once

#include "Layouts/Events/JudgingLayout.h"
#include "Tests/Support/Journey.h"

#include <string>

namespace test {

/// The whole game, voting on the looks entered in one event.
class VotingBoard : public Journey {
protected:
    static constexpr const char* kClassic = R"({"is_classic_ui": true, "is_classic_layout": true})";
    static constexpr int kEvent = 4;

    /// Opens the classic voting scene with the event alone in voting, and closes the help that greets a batch.
    void openClassicBoard(const std::string& account = kClassic, const desktop::DeviceProfile& device = kPhone);
    /// Closes the help, and waits until the pair on screen takes votes.
    void startVoting();
    void waitForVotes();

    static velloquin::JudgingLayout& board();
    /// The path of a widget of the left or the right look.
    static std::string side(bool left, const std::string& path);
};

} // namespace test
