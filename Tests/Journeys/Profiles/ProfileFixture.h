#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Network/ServerCall.h"
#include "Tests/Support/Journey.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test {

/// A player of the sample world, who is in the clan and has looks.
inline constexpr std::int32_t kAva = 1;
inline constexpr const char* kAvaName = "Ava Lindqvist";

class ProfileFixture : public Journey {
protected:
    static constexpr const char* kClassicPlayer = R"({"is_classic_ui": true})";

    /// The state of a player whose closet holds that many garments of the shop.
    std::string withCloset(int count, bool classic) const
    {
        std::vector<std::int32_t> ids;
        for (const auto& product : server.products("{}", count))
            ids.push_back(product.id);
        return fmt::format(R"({{"is_classic_ui": {}, "garments": [{}]}})", classic, fmt::join(ids, ", "));
    }

    /// Brings a player's profile into the model cache, as the screens that lead to it would.
    void cacheProfile(std::int32_t userId)
    {
        static const char owner = 0;
        velloquin::callServer(&owner, "GetUserOutfits", {{"target_user_id", userId}});
        game.settle();
    }

    static void openProfilePopupOf(std::int32_t userId)
    {
        auto data = engine::make<velloquin::ModalProfileSceneData>();
        data->userId = userId;
        velloquin::sceneStack().pushPopup(velloquin::getModalProfilePopupName(),
                                          velloquin::getModalProfilePopupLayoutName(), data, {.hidePrevious = true});
    }

    /// How many modules of that kind the page has placed.
    static long placed(const velloquin::ProfileLayout& page, int kind)
    {
        const auto modules = page.getPlacedModules();
        return std::ranges::count_if(modules, [kind](const auto& module) { return module.kind == kind; });
    }
};

} // namespace test
