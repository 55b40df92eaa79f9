#pragma once

#include "Layouts/Inbox/Modular/ModularBase.h"

namespace velloquin {

/// A group of modules stacked down from the top of its "container" node, which timed actions slide and show.
class ModularContainer : public ModularBase {
public:
    ModularContainer() : ModularBase("container") {}
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);

    void addToMainContainer(ModularBase* child) override;
    void parseMetaData(const GameJSONValue& metadata) override;
    void runAction(const ModularAction& action) override;

    /// Where the next child goes: its y is below the top of the node by this much.
    engine::Vec2 getCurrentPos() const { return currentPos; }
    void setCurrentPos(engine::Vec2 position) { currentPos = position; }

private:
    engine::Vec2 currentPos;
};

/// A module that lists its children in a scroll view of its own. No element kind names it.
class ModularScrollView : public ModularBase {
public:
    ModularScrollView() : ModularBase("scrollview") {}
    void addToMainContainer(ModularBase* child) override;
};

} // namespace velloquin
