/*
 * Puts the borrower's picture in a message row on entering, and routes its tap to showUserProfile,
 * which opens the profile popup.
 */
#include "Layouts/Shop/Details/ModalBorrowProfileLayout.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"

namespace velloquin {

void ModalBorrowProfileLayout::setText(const std::string& text)
{
    PlacableLayout::setText("txt_borrow_message", text, Fit::Shrink);
}

void ModalBorrowProfileLayout::onEnter()
{
    parseIfEmpty();
    addProfilePicture(find("profile_img"), userId, {this, &ModalBorrowProfileLayout::showUserProfile});
    PlacableLayout::onEnter();
}

void ModalBorrowProfileLayout::showUserProfile(engine::Node*)
{
    const auto data = engine::make<ModalProfileSceneData>();
    // The popup gets its id from the profile's model, so while that model is absent a tap does
    // nothing.
    if (const auto profile = readModel<UserProfileDataObject>(userId))
        data->userId = profile->userId;
    else
        return;
    openProfilePopup(data);
}

} // namespace velloquin
