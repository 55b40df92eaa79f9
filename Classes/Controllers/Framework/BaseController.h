#pragma once

#include "Engine/Base/Object.h"
#include "Engine/Base/Ref.h"

namespace velloquin {

class PlacableScrollView;
class PushedSceneBase;
class SceneDataBase;

/// The base of the controllers that fill a scene's list, one for each tab or page. The scene owns its controller and
/// passes its own hooks on to those of the same names here; the controller owns neither the scene nor its data. It
/// holds on to the list it fills, because a scene drops its list when it leaves the stage and releases its controller
/// only afterwards, and a controller tidies the list up as it goes.
class BaseController : public engine::Object {
public:
    /// Without a list, the controller fills the parent scene's.
    explicit BaseController(PlacableScrollView* list = nullptr);
    ~BaseController() override;

    /// Builds the content.
    virtual void initialize() = 0;

    virtual void prepareSceneForPreservation() {}
    virtual void readySceneFromPreservation() {}
    virtual void onApplicationWillEnterForeground() {}
    virtual void reloadScene() {}
    virtual void runRequests() {}
    virtual void sceneRegainedFocus() {}

    PlacableScrollView* getScrollView();
    virtual PushedSceneBase* getParentScene() const { return parentScene_; }
    virtual void setParentScene(PushedSceneBase* scene) { parentScene_ = scene; }
    virtual SceneDataBase* getSceneData() const { return sceneData_; }
    virtual void setSceneData(SceneDataBase* data) { sceneData_ = data; }

    /// Drops the server callbacks, work orders and scheduled calls that could still reach the controller.
    void killCallbacks();
    /// Takes the list's cell, refresh, clearing and load-more hooks away from the controller that goes, and empties
    /// the list: the scene keeps the list for the next controller. Does nothing without a parent scene.
    void detachFromList();

private:
    engine::Ref<PlacableScrollView> scrollView_;
    PushedSceneBase* parentScene_ = nullptr;
    SceneDataBase* sceneData_ = nullptr;
};

} // namespace velloquin
