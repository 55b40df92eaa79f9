#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The account's links to e-mail and Facebook, and its bandwidth setting. Cached under the user id.
class UserDetailsDataObject final : public Model<UserDetailsDataObject> {
public:
    static constexpr std::string_view kKind = "UserDetailsData";

    /// The networks on which large downloads may run.
    enum class UserDownloadSettings { None = 0, Wifi = 1, Cellular = 2, WifiAndCellular = 3 };

    void init(const GameJSONValue& json, bool isNew) override;

    std::string typeId;
    std::string pendingEmail; ///< Waits for its confirmation.
    std::string userEmail;
    std::int64_t facebookId = 0;  ///< "facbeook_id"; 0 when not linked.
    std::string facebookUsername; ///< "facbeook_username"
    std::string facebookAccessToken;
    std::string facebookBirthday;
    std::string facebookGender;
    bool friendsVisibility = false;

    UserDownloadSettings bandwidthSaverMode = UserDownloadSettings::None;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
