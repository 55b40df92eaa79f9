#pragma once

#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"

#include <optional>

namespace test {

/// For a fuzzer that puts what it reads on screen: the device and the scene framework, with a plain tab scene shown.
struct TabSceneStage {
    TabSceneStage();

    GameDriver driver;
    std::optional<FrameworkRig> rig;
};

/// Made by the first input and never taken down: the fuzzer's process ends with it.
TabSceneStage& tabSceneStage();

} // namespace test
