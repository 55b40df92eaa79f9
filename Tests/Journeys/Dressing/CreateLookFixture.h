#pragma once

#include "Avatar/Avatar.h"
#include "Layouts/PushedScenes/Dressing/CreateLook.h"
#include "Tests/Support/Journey.h"

#include <string>
#include <vector>

namespace test {

/// A player in the create-a-look scene, reached the way she reaches it.
class CreateLookFixture : public Journey {
protected:
    using Product = TestServer::Product;

    static constexpr const char* kSaveButton = "[=Save look]";
    static constexpr const char* kClassicAccount = R"({"is_classic_ui": true, "is_classic_layout": true})";

    /// Launches, and opens the scene: from the flyout in interface version 3, by an in-game link in version 2.
    void openRoom(const std::string& account = "{}", const desktop::DeviceProfile& device = kPhone);
    void openTab(velloquin::StyleTab tab);

    static velloquin::BaseDressScene& room() { return *velloquin::BaseDressScene::current(); }
    static velloquin::Avatar& avatar() { return *room().getAvatar(); }
    /// The catalogue's garments that the avatar wears.
    static std::vector<std::int32_t> worn();

    /// The first garment of that type in the player's closet.
    Product owned(const std::string& type) const;
    /// Scrolls the list to the garment's tile and taps it.
    void tapGarment(std::int32_t garmentId);
    void scrollToGarment(std::int32_t garmentId);
    /// Puts on a dress and shoes, and answers their ids.
    std::vector<std::int32_t> dress();
};

} // namespace test
