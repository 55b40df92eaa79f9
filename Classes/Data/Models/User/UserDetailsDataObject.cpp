#include "Data/Models/User/UserDetailsDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> UserDetailsDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"type_id", &Self::typeId},
        {"pending_email", &Self::pendingEmail},
        {"user_email", &Self::userEmail},
        {"facbeook_id", &Self::facebookId},
        {"facbeook_username", &Self::facebookUsername},
        {"facebook_access_token", &Self::facebookAccessToken},
        {"facebook_birthday", &Self::facebookBirthday},
        {"facebook_gender", &Self::facebookGender},
        {"friends_visibility", &Self::friendsVisibility},
    };
    return kFields;
}

void UserDetailsDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    const auto mode = static_cast<UserDownloadSettings>(json["bandwidth_saver_mode"].GetInt());
    if (mode >= UserDownloadSettings::None && mode <= UserDownloadSettings::WifiAndCellular)
        bandwidthSaverMode = mode;
}

} // namespace velloquin
