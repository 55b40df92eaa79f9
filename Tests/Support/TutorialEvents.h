#pragma once

#include "Tutorials/GuidedFlowEvent.h"

#include <functional>
#include <string>

namespace engine {
class CustomListener;
}

namespace test {

/// Hears one of the events that the game fires for its tutorials. The game fires them only while a flow runs, so this
/// registers one without steps first. The caller removes the listener from the dispatcher when it is done.
engine::CustomListener* hearTutorialEvent(const std::string& name,
                                          std::function<void(const velloquin::GuidedFlowPayload&)> heard);

} // namespace test
