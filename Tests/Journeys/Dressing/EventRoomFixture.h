#pragma once

#include "Avatar/Avatar.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventStyleUltra.h"
#include "Tests/Support/Journey.h"

#include <functional>
#include <set>

namespace test {

/// A player who styles one of the sample world's events.
class EventRoomFixture : public Journey {
protected:
    using Ids = std::set<std::int32_t>;

    explicit EventRoomFixture(const TestServer::Options& options = {}) : Journey(options) {}
    ~EventRoomFixture() override;
    using Adjust = std::function<void(velloquin::EventStyleSceneData&)>;

    /// A dress, two pink pieces and no leather.
    static constexpr std::int32_t kGardenParty = 1;
    /// No rules and no borrowing.
    static constexpr std::int32_t kSignatureLook = 4;

    void launch(const std::string& account = "{}", const desktop::DeviceProfile& device = kPhone);
    /// Fetches the event and opens its scene.
    void openEvent(std::int32_t eventId, const Adjust& adjust = {});
    /// Lists every closet whole. Call it before launching.
    void treatClosetsAsSmall() { server.setGameData(R"({"garment_filter_count": 100000})"); }

    /// The event's scene, in either interface.
    static velloquin::EventStyle& room()
    {
        return dynamic_cast<velloquin::EventStyle&>(*velloquin::BaseDressScene::current());
    }
    /// The scene of interface version 3.
    static velloquin::EventStyleUltra& ultraRoom()
    {
        return dynamic_cast<velloquin::EventStyleUltra&>(*velloquin::BaseDressScene::current());
    }
    static velloquin::Avatar& avatar() { return *room().getAvatar(); }
    static Ids wornClothes();
    /// The list's garments, in order.
    static std::vector<std::int32_t> listed();

    /// The first garment of that type in the closet, or in the shop and not in the closet.
    std::int32_t owned(const std::string& type) const;
    std::int32_t forSale(const std::string& type) const;
    /// Brings the first tile of the garment into view.
    velloquin::GarmentIconLayout& showTile(std::int32_t garmentId);
    void tapGarment(std::int32_t garmentId);
    /// Taps, and waits until the room's short locks have lifted.
    void press(std::string_view path);
    /// Presses submit, and expects the event's card to be asked for. A card that opened is closed again.
    void submitForCard(std::string_view path);
    /// The submit button of the room's footer.
    static std::string submitPath();

    /// Whether the room selects the event's season as it opens. Set it before launching.
    bool seasonFilterByDefault = false;
    /// Whether an event with a pack of its own offers it as the room opens.
    bool offerPack = false;
    /// The popups that the game has asked to open, in order.
    std::vector<std::string> requestedPopups;

private:
    engine::CustomListener* popupListener_ = nullptr;
};

} // namespace test
