#pragma once

#include "Layouts/PushedScenes/Dressing/BaseDressSceneUltra.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"

namespace velloquin {

/// Styling an event in interface version 3: the event's persons in place of skin tones, and a submit button that
/// first checks that the look is decent while a tutorial's hint stands on it.
class EventStyleUltra : public BaseDressSceneUltra, public EventStyle {
public:
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void initializeAvatar() override;

    void initializeBackground();
    /// The person to build first.
    std::int32_t getInitialEventPersonId();
    void downloadPerson();
    void initializeAvatarCB();
    void initializeAvatarStates();
    void initializeEventRestrictions();
    void downloadResubmitGarments();
    void garmentDownloadedCallbk(GarmentId garmentId);
    void loadResubmitGarments();
    /// The submit button's handler while the scene shows a hint text.
    void checkIsDecent(engine::Node* sender);

    /// Every garment of the entered look was known to the registry when the resubmission started.
    bool allResubmitGarmentsPresent = false;

protected:
    bool multiplePersonsChoice() const override { return multiplePersons; }
    void baseInitializeAvatar() override { BaseDressSceneUltra::initializeAvatar(); }

private:
    void setUpFooter();
    void enableSubmitButtons();
};

} // namespace velloquin
