#pragma once

#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Inbox/Modular/ModularAction.h"

#include <string>

namespace velloquin {

class ModularPopup;

/// One part of a popup that a JSON document describes: a layout of its own, filled from its element, placed in the
/// popup's list or inside a container, and able to run the document's timed actions.
class ModularBase : public PushedSceneBase {
public:
    explicit ModularBase(std::string layout) { layoutName = std::move(layout); }

    /// Only the layout's own entry: a module is no scene, and must leave the scene stack's touch alone. So it passes
    /// over the scene's entry on purpose.
    void onEnter() override { PlacableLayout::onEnter(); } // NOLINT(bugprone-parent-virtual-call)

    virtual void addToMainContainer(ModularBase* /*child*/) {}
    virtual void parseMetaData(const GameJSONValue& /*metadata*/) {}
    virtual void runAction(const ModularAction& /*action*/) {}

    const std::string& getElementName() const { return elementName; }
    void setElementName(std::string name) { elementName = std::move(name); }
    ModularPopup* getParentModularPopup() const { return parentPopup; }
    void setParentModularPopup(ModularPopup* popup) { parentPopup = popup; }
    engine::Node* getMainContainer() const { return mainContainer; }
    void setMainContainer(engine::Node* container) { mainContainer = container; }

    void actionSequenceFinished(engine::Node* /*node*/, Transition /*transition*/) override {}
    void onApplicationWillEnterForeground() override {}

    /// The module of the same popup built under that unique name, or null.
    ModularBase* findNamedModule(const std::string& uniqueName) const;

    /// The smaller of the two layout scale factors, by which the documents' distances are given.
    static float layoutScale();

private:
    std::string elementName;
    ModularPopup* parentPopup = nullptr;
    engine::Node* mainContainer = nullptr;
};

} // namespace velloquin
