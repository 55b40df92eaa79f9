#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupData.h"

#include <vector>

namespace velloquin {

/// A list from which the player picks one item and confirms it. It opens only with a `SelectionPopupData`.
class SelectionPopup : public PopupScene {
public:
    static constexpr int kNothingSelected = -1;

    SelectionPopup();

    bool init() override;
    void onEnter() override;

    virtual void activateBtnConfirm(engine::Node* sender = nullptr);
    virtual void activateBtnClose(engine::Node* sender = nullptr);

    SelectionPopupData::selectionItem& getSelectionItem(int index) const { return selectionData().items.at(index); }
    /// Takes the tick from every row.
    void unToggleBtns();

    int selectedIndex = kNothingSelected;

protected:
    void onBackKey(engine::Event* event) override;
    SelectionPopupData& selectionData() const { return *sceneDataAs<SelectionPopupData>(); }

private:
    void addRows();

    std::vector<engine::Ref<SelectionPopupItemLayout>> rows_;
};

} // namespace velloquin
