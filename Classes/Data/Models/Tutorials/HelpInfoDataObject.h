/*
 * Holds the tour content as plain public strings, grouped by screen, and a version number. Seven
 * screens have a file URL besides title and body. The strings start empty and the version at 0;
 * the class itself adds no logic, as the Model base gets at the members through the table from
 * fields().
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The texts of the first-visit tours. Screens record first visits only while this model is there.
class HelpInfoDataObject final : public Model<HelpInfoDataObject> {
public:
    static constexpr std::string_view kKind = "HelpInfoData";
    static constexpr std::int64_t kFixedId = 0;

    std::string inboxTitle;
    std::string inboxBody;
    std::string inboxFileUrl;
    std::string eventsTitle;
    std::string eventsBody;    ///< "evnets_body"
    std::string eventsFileUrl; ///< "evnets_file_url"
    std::string storiesTitle;
    std::string storiesBody;
    std::string storiesFileUrl;
    std::string judgeTitle;
    std::string judgeBody;
    std::string judgeFileUrl;
    std::string shoppingTitle;
    std::string shoppingBody;
    std::string shoppingFileUrl;
    std::string profileTitle;
    std::string profileBody;
    std::string profileFileUrl;
    std::string dressUpTitle;
    std::string dressUpBody;
    std::string dressUpFileUrl;
    std::string freeDressUpTitle;
    std::string freeDressUpBody;
    std::string fashionFixTitle;
    std::string fashionFixBody;
    // A second body under fashionFixTitle; it has no title of its own.
    std::string fashionFixNewUsersBody;
    std::string eventScreenUltraTitle;
    std::string eventScreenUltraBody;
    std::string clanScreenUltraTitle;
    std::string clanScreenUltraBody;
    std::string profileScreenUltraTitle;
    std::string profileScreenUltraBody;
    std::int32_t version = 0;

private:
    // Returns a view, not a copy, so the table behind it must outlive the call.
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
