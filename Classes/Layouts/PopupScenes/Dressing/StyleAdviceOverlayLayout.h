#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditPopup.h"

#include <array>

namespace velloquin {

class BaseDressScene;
class ChatAdviceEditSceneData;
class StyleAdviceItemLayout;

/// The flyout in which a player in the event's dressing room asks the clan for advice on the look in progress: the
/// advice composer laid out over the garment list, with its looks as rows, its text under them, a post button and a
/// way into the clan chat. It slides in and out, and tells the room as it does.
class StyleAdviceOverlayLayout : public ChatAdviceEditPopup {
public:
    explicit StyleAdviceOverlayLayout(engine::Ref<ChatAdviceEditSceneData> request = {});
    ~StyleAdviceOverlayLayout() override;

    std::string getObjectType() const override { return "StyleAdviceOverlayLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void postOnEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    void touchEnded(float distance) override;
    void activateBtnClose(engine::Node* sender) override;
    void activateBtnSend(engine::Node* sender) override;
    void onActivateRemove(engine::Node* button) override;
    void onActivateAddImage(engine::Node* button) override;
    void onImgLoaded(DynamicButton* button) override;
    void closeConfirmationPopup(engine::Node* sender) override;
    PlacableButton* getAddBtnFromTag(int slot) override;
    PlacableButton* getRemoveBtnFromTag(int slot) override;
    DynamicButton* getLookBtnFromTag(int slot) override;
    engine::Node* getLookContFromTag(int slot) override;
    engine::Node* getLookImgFromTag(int slot) override;
    PlacableLabel* getTextViewLabel() override;
    void enableAddBtn(int slot, bool enabled) override;
    void enableRemoveBtn(int slot, bool enabled) override;
    void closePopup(bool popAll) override;

    virtual BaseDressScene* getBaseDressScene() const { return baseDressScene; }
    virtual void setBaseDressScene(BaseDressScene* scene) { baseDressScene = scene; }

    void addSpacer(float height);
    void resetDim();
    void closeOverlay();
    void activateBtnChat(engine::Node* sender = nullptr);
    void touchBegan(engine::Touch* touch);

    /// Adding a look, or a dialog of the flyout open: the dressing room's flyout buttons wait meanwhile.
    bool isBusy() const;
    bool isOpen() const { return messageLayout != nullptr; }

private:
    StyleAdviceItemLayout* slotLayout(int slot) const;
    void layOutParts();
    void addRows();

    BaseDressScene* baseDressScene = nullptr;
    engine::Ref<PlacableLayout> messageLayout;
    std::array<engine::Ref<StyleAdviceItemLayout>, kSlotCount> imageSlotLayouts;
    engine::Ref<PlacableButton> chatButton;
    engine::Vec2 touchBeganLocation;
    bool popAllOnClose = false;
    bool overlayClosed = false;
};

} // namespace velloquin
