#pragma once

#include "Avatar/Avatar.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Tests/Journeys/Dressing/EventRoom.h"
#include "Tests/Support/Journey.h"

#include <functional>
#include <set>

namespace test {

/// A player who styles one of the sample world's events.
class EventRoomFixture : public Journey {
protected:
    using Ids = std::set<std::int32_t>;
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

    static EventRoom& room() { return dynamic_cast<EventRoom&>(*velloquin::BaseDressScene::current()); }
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
};

} // namespace test
