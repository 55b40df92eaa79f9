#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PopupScene.h"

#include <map>
#include <string>

namespace test {

/// Bare popups registered under a screen's name, for a journey in which that screen only has to open: each keeps the
/// data that it opened with, under its name, in `opened`.
struct StandInPopups {
    static void standInForPopup(const std::string& name)
    {
        (*velloquin::getClassMap())[name] = [] {
            struct StandIn : velloquin::PopupScene {
                void parseLayout() override {}
                void onEnter() override
                {
                    velloquin::PopupScene::onEnter();
                    opened[objectType] = getSceneData();
                }
            };
            return velloquin::createT<StandIn>();
        };
    }

    template <class Data>
    static Data* openedWith(const std::string& name)
    {
        const auto found = opened.find(name);
        return found == opened.end() ? nullptr : dynamic_cast<Data*>(found->second.get());
    }

    static inline std::map<std::string, engine::Ref<velloquin::SceneDataBase>> opened;
};

} // namespace test
