#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Inbox/Modular/ModularAction.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <map>
#include <string>
#include <vector>

namespace velloquin {

class ModularBase;

/// A popup whose content a JSON document describes: a list of modules (titles, texts, pictures, rewards, a video,
/// containers of further modules), a sender or title in the header, one footer button that opens a page or follows
/// a link, and timed actions that animate the modules after the popup opens.
class ModularPopup : public GenericPopup {
public:
    using ModuleFactory = ModularBase* (*)(const GameJSONValue& element, ModularPopup* popup);

    ModularPopup();
    ~ModularPopup() override;

    void onEnter() override;
    void update(float dt) override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onApplicationWillEnterForeground() override;

    virtual void createFooter();
    virtual void activateFooterBtn(engine::Node* sender);
    /// Adds the element's "actions" to the list.
    virtual void parseAllActions(const GameJSONValue& element);
    /// Runs the next queued animation step.
    virtual engine::Action* getActionCallback() const { return actionCallback.get(); }

    /// Builds one element and its children, and attaches the module to `parent`: a module or the popup's list.
    void parseLayoutJSON(const GameJSONValue& element, engine::Node* parent);
    void parseElementActions(const GameJSONValue& actionList);
    void cancelAllActions();
    void activateShowUserProfile(engine::Node* sender);

    /// The module built under that unique name, or null.
    ModularBase* findModule(const std::string& uniqueName) const;
    /// The diamonds of the last level-up banner, for the reward line under it.
    int levelUpDiamondReward() const;

protected:
    /// The modules that are directly the content of a cell in view.
    std::vector<ModularBase*> modulesInView() const;
    void createHeader();

    GameJSONValue layoutData;
    GameJSONValue messageHeaderElement;
    GameJSONValue headerElement;
    GameJSONValue footerElement;
    std::vector<GameJSONValue> contentElements;
    std::vector<ModularAction> actions;
    float actionTimer = 0;
    std::size_t nextActionIndex = 0;
    std::map<std::string, engine::Ref<ModularBase>> namedModules;
    std::map<std::string, ModuleFactory> moduleFactories;

private:
    engine::Ref<engine::Action> actionCallback;
};

} // namespace velloquin
