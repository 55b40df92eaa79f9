#pragma once

#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Tests/Support/Journey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Stands in for the scene in which the player dresses for an event, which is another screen's: it keeps the data
/// that it was opened with, so that a journey sees what the card handed over.
class RoomStandIn : public velloquin::PushedSceneBase {
public:
    void parseLayout() override {}
    static inline engine::Ref<velloquin::SceneDataBase> lastData;
    void onEnter() override;
};

/// The game, with an event's card opened on an event of the test's own.
class EventCardJourney : public Journey {
protected:
    explicit EventCardJourney(const TestServer::Options& options = {});

    static constexpr std::int64_t kEventId = 901;

    /// The JSON of an open event, with members replaced or added as raw JSON values.
    std::string eventJson(const std::map<std::string, std::string>& changes = {}) const;
    /// Stores the event, with those changes, as a reply would.
    void storeEvent(const std::map<std::string, std::string>& changes = {}) const;

    /// Opens the card for the event and waits until it has slid in.
    void openCard(engine::Ref<velloquin::EventDetailsPopupData> data);
    static engine::Ref<velloquin::EventDetailsPopupData> detailsData();

    /// The layout names of the card's rows, in order.
    std::vector<std::string> rows() const;
    /// The texts of the rows of that layout, in order.
    std::vector<std::string> rowTexts(const std::string& layout, const std::string& widget) const;
    /// Waits for the picture at that path and expects it drawn over the whole of its box: the server's event pictures
    /// are fitted whole, so a box of another shape shows an empty strip beside or under the picture.
    void expectPictureFillsItsBox(std::string_view path);

    /// A handler that the opener would own, and how often it ran.
    std::shared_ptr<velloquin::TapHandler> handler(const std::string& name);
    std::map<std::string, int> taps;

    std::vector<std::shared_ptr<velloquin::TapHandler>> handlers_;
};

} // namespace test
