#include "Layouts/PopupScenes/Framework/SuspendedTextEntry.h"

#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/EditBox.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Services/CustomTextViewImpl.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

SuspendedTextEntry::SuspendedTextEntry()
{
    PlacableLayout::runForEachChild(engine::director().getRunningScene(), [this](engine::Node* node) {
        if (auto* box = dynamic_cast<engine::EditBox*>(node))
            boxes_.push_back(
                {box, box->getText(), box->getPlaceHolder(), box->isVisible(), box->isTextEditBoxEnabled()});
    });
    for (const SavedBox& saved : boxes_) {
        saved.box->setVisible(false);
        saved.box->setText({});
        saved.box->setPlaceHolder({});
        saved.box->setTextEditBoxEnabled(false);
    }
    for (CustomTextViewImpl* view : CustomTextViewImpl::instances)
        view->setVisibleAndEnabled(false);
}

SuspendedTextEntry::~SuspendedTextEntry()
{
    for (const SavedBox& saved : boxes_) {
        saved.box->setText(saved.editBoxText);
        saved.box->setPlaceHolder(saved.editBoxPlaceholderText);
        // Departure: only what the dialog hid itself comes back. A popup that left the stack while the dialog was up
        // has had its boxes put away for good; shown again, a box stood over the screen beneath, with the keyboard a
        // tap away, for as long as its popup slid out.
        const PopupScene* owner = PushedSceneManager::getParentPopup(saved.box.get());
        if (owner && owner->hasLeftStack())
            continue;
        saved.box->setVisible(saved.wasVisible);
        saved.box->setTextEditBoxEnabled(saved.wasEnabled);
    }
    for (CustomTextViewImpl* view : CustomTextViewImpl::instances)
        view->setVisibleAndEnabled(true);
}

} // namespace velloquin
