#pragma once

#include "Controllers/Inbox/InboxController.h"
#include "Controllers/Inbox/InboxHost.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Inbox/InboxModuleLayout.h"
#include "Layouts/PushedScenes/Inbox/InboxLevelOne.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/StandInPopups.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <map>
#include <string>
#include <vector>

namespace test {

/// The classic inbox of a player whose inbox the test fills.
class InboxFixture : public Journey, public StandInPopups {
protected:
    static constexpr const char* kClassicPlayer = R"({"is_classic_ui": true})";

    /// Launches, and empties the inbox that a new player starts with.
    void launch(const std::string& account = kClassicPlayer, const desktop::DeviceProfile& device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = account});
        server.control("clear_inbox");
    }

    /// Mails the player who came last, and returns the message's id.
    std::int64_t mail(const std::string& messageJson)
    {
        return server.control("send_message", R"({"message": )" + messageJson + "}")["message_id"].GetInt64();
    }

    void openInbox()
    {
        velloquin::SwitchSceneManager::switchScene(velloquin::SceneType::Inbox);
        game.waitForScene("InboxLevelOne");
        game.settle();
    }

    /// The controller of the scene that hosts the lists.
    static velloquin::InboxController& controller()
    {
        auto& host = dynamic_cast<velloquin::InboxHost&>(*velloquin::sceneStack().currentScene);
        return *host.getInboxController();
    }

    /// The rows of the list, in order.
    static std::vector<velloquin::InboxModuleLayout*> rows()
    {
        std::vector<velloquin::InboxModuleLayout*> found;
        for (const auto& cell : velloquin::sceneStack().currentScene->getScrollView()->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* row = dynamic_cast<velloquin::InboxModuleLayout*>(child))
                    found.push_back(row);
            }
        }
        return found;
    }

    static std::vector<std::string> subjectsShown()
    {
        std::vector<std::string> subjects;
        for (const velloquin::InboxModuleLayout* row : rows())
            subjects.push_back(row->getMessage().subject);
        return subjects;
    }
};

} // namespace test
