#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class ClanRefineSearchSceneData;

/// The refine flyout of the clan search scene: the private-clans switch and collapsible groups of languages and
/// regions. It changes the scene's selection in place, which the scene's next search sends.
class RefineClanSearchPopup : public PopupScene {
public:
    RefineClanSearchPopup();
    ~RefineClanSearchPopup() override;

    void onEnter() override;
    void postOnEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    virtual bool getRegionShowing() const { return regionShowing; }
    virtual void setRegionShowing(bool showing) { regionShowing = showing; }
    virtual bool getLanguageShowing() const { return languageShowing; }
    virtual void setLanguageShowing(bool showing) { languageShowing = showing; }
    virtual bool getStatusShowing() const { return statusShowing; }
    virtual void setStatusShowing(bool showing) { statusShowing = showing; }

    void activateClose(engine::Node* sender = nullptr);
    void activateClear(engine::Node* sender = nullptr);
    void activateToggleHeader(engine::Node* button);
    void activateChooseStatus(engine::Node* button);
    void activateChooseLanguage(engine::Node* button);
    void activateChooseRegion(engine::Node* button);
    /// Highlights the row of that kind and index, and shows the others of the kind as normal.
    void setRadioButtonStates(int kind, int index);

private:
    void onBackKey(engine::Event* event) override;
    const ClanRefineSearchSceneData* refineData() const;
    void fitListBetweenHeaderAndFooter();
    void offsetContainer();
    void createModules();
    void addPrivateToggle();
    void addHeader(int kind);
    void addRadioLayout(int kind, int index);

    bool regionShowing = true;
    bool languageShowing = true;
    bool statusShowing = true;
};

} // namespace velloquin
