#pragma once

#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Tests/Support/Journey.h"

#include <cstdint>
#include <string>

namespace test {

inline constexpr const char* kGarmentPage = "ModalItemPopupScene";
inline constexpr const char* kLookPage = "ModalLookPopupScene";

/// The game, with ways onto the detail pages that do not depend on the screen underneath.
class DetailsJourney : public Journey {
protected:
    using Journey::Journey;

    /// A dress for cash that the player does not own and that other players have worn.
    TestServer::Product dressForSale() const;

    static engine::Ref<velloquin::ModalItemPopupData> garmentData(std::int32_t id);
    /// Returns once the mannequin is dressed and the looks are in.
    void openGarment(engine::Ref<velloquin::ModalItemPopupData> data);
    void openGarment(std::int32_t id) { openGarment(garmentData(id)); }
    /// Through the first card of that dress's page. Returns the look's id.
    std::int64_t openLook();

    bool isEnabled(const std::string& button) const;
    static std::int32_t cash();
};

} // namespace test
