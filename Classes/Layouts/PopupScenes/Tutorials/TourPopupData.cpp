/*
 * Turns the JSON of a guided flow into the text, picture and button settings of a tour popup. Each
 * read names one key and the field it fills, and a key that is absent leaves the field at the
 * default set in the class. The delegates and the tap-locking flags have no key here, so only code
 * can set them.
 */
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(TourPopupData);

void TourPopupData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "version", version);
    readLocalizedIfPresent(json, "title", title);
    readLocalizedIfPresent(json, "body", body);
    readIfPresent(json, "url", url);
    // A file name that is no key comes back as it is.
    readLocalizedIfPresent(json, "img_file_path", imgFilePath);
    readLocalizedIfPresent(json, "button_text_1", buttonText1);
    readLocalizedIfPresent(json, "button_text_2", buttonText2);
    readIfPresent(json, "pop_all_popups", popAllPopups);
    readIfPresent(json, "show_fb_invite", showFbInvite);
    readIfPresent(json, "use_nuf_image", useNufImage);
    readIfPresent(json, "return_on_key_release", returnOnKeyRelease);
}

} // namespace velloquin
