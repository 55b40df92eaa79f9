/*
 * Loads a person's picture into a tile and greys it while the person is selected. Selection and
 * download may come in either order: toggleSelected() records the choice, and onImgLoadCB()
 * applies it again once the picture is there.
 */
#include "Layouts/Dressing/PersonIconLayout.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {

PersonIconLayout::PersonIconLayout(std::int32_t personId) : PlacableLayout("item_person"), personID(personId) {}

void PersonIconLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setChildSwallowsTouches("btn", true);
    // The marks of a garment tile, for layouts that share its elements.
    const auto hide = [this](std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            if (engine::Node* widget = findOptional(path))
                widget->setVisible(false);
        }
    };
    if (hasPlacedElement("designer.txt"))
        hide({"designer", "designer.txt"});
    hide({"guides", "txt_sub", "txt_level", "locked", "loading"});

    const auto person = copyModel<PersonDataObject>(personID);
    auto* picture = find<DynamicButton>("img");
    // Without a picture to load, imageLoaded stays false and toggleSelected() only records the
    // choice.
    if (!person || !picture || person->imgUrl.empty())
        return;
    // Bound before showPicture(), so that the callback is in place however soon the picture is
    // ready.
    picture->onImageReady = {this, &PersonIconLayout::onImgLoadCB};
    picture->showPicture(person->imgUrl, person->version);
}

void PersonIconLayout::onImgLoadCB()
{
    imageLoaded = true;
    toggleSelected(selected_);
}

void PersonIconLayout::toggleSelected(bool selected)
{
    // Stored ahead of the early return, else a choice made during the download would be lost.
    selected_ = selected;
    auto* picture = findOptional<DynamicButton>("img");
    if (!imageLoaded || !picture)
        return;
    picture->showGrey = selected;
    if (selected)
        picture->applyGreyShader();
    else
        picture->removeGreyShader();
}

} // namespace velloquin
