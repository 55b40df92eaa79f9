/*
 * Makes an e-mail edit box from a row's label, then empties and hides that label and adds the box
 * to the label's parent. Both early returns come before this code changes the row, so after a null
 * result the label still shows.
 */
#include "Layouts/PopupScenes/Account/EmailInputRow.h"

#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr int kLongestAddress = 50;
/// The box reads at the type size of the label that it replaces.
constexpr float kLabelsFontSize = -1;

} // namespace

TextEditBox* placeEmailBox(PlacableLayout& inputRow, const std::string& hint, engine::FastDelegate0 changed)
{
    PlacableLabel* label = inputRow.findLabel("txt");
    if (!label)
        return nullptr;
    TextEditBox* box = TextEditBox::create(label, hint, kLabelsFontSize);
    if (!box)
        return nullptr;
    box->setFontColor(engine::Color4(engine::colors::kBlack));
    box->setInputMode(engine::EditBox::InputMode::EmailAddress);
    box->setMaxLength(kLongestAddress);
    box->textChangedDelegate = changed;
    label->setText("");
    label->setVisible(false);
    PlacableButton* field = inputRow.findButton("btn");
    if (field)
        field->setEnabled(true);
    // The box goes one above the field button, or above the label when the row has no button: over
    // a button at order 3 it gets 4.
    Node* under = field ? static_cast<Node*>(field) : label;
    box->setLocalZOrder(under->getLocalZOrder() + 1);
    if (Node* parent = label->getParent())
        parent->addChild(box);
    return box;
}

} // namespace velloquin
