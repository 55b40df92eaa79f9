#pragma once

#include <cstdint>
#include <string>

/// Texts too large for the key-value store, kept as named files that the activity writes and reads. A missing file
/// reads as the empty text, and nothing is saved for a user while nobody is logged in.
namespace velloquin {

/// The writable folder, ending in "/". Any thread may ask.
std::string getApplicationSupportDirectory();
/// The platform's cache folder, ending in "/". Any thread may ask.
std::string getCacheDirectory();

/// Mind the order: saving takes the key before the prefix, loading the prefix before the key.
void saveLocalData(const std::string& text, const std::string& key, const std::string& prefix, bool perUser);
std::string loadLocalData(const std::string& prefix, const std::string& key, bool perUser);
/// How many times saveLocalData has been called so far. A screen that reads a record every frame reads its file again
/// only when this has changed. Any thread may ask.
std::uint64_t localDataSaves();

/// The outfit in progress for one event. Each text is read back with the suffix beside it.
struct LocalEventData {
    std::string skin;              ///< "event_skin_data"
    std::string garments;          ///< "event_garment_data"
    std::string tuck;              ///< "event_tuck_data"
    std::string timeDressing;      ///< "event_time_dressing"
    std::string timeShopping;      ///< "event_time_shopping"
    std::string personId;          ///< "event_person_id"
    std::string personClicks;      ///< "event_person_clicks"
    std::string borrowedGarmentId; ///< "borrowed_garment_id"
    std::string borrowedUserId;    ///< "borrowed_user_id"
    std::string borrowedType;      ///< "borrowed_type"
    std::string borrowedClanId;    ///< "borrowed_clan_id"
};

void saveLocalEventData(int32_t eventId, const LocalEventData& data);
std::string loadLocalEventData(int32_t eventId, const std::string& suffix);
/// Removes what is kept for the event, for both avatar versions.
void removeFile(int32_t eventId);

/// Keeps a "GetGarments" reply under its season key, for the next start.
void saveGarmentDataLocally(const std::string& reply);
/// The reply exactly as the server sent it.
std::string loadLocalGarmentData(const std::string& seasonKey);

/// The versions of the downloaded garment archives, to and from the ArchiveManifestHost.
void loadTarManifest();
void saveTarManifest();
/// The file name of the current user's archive manifest.
std::string tarManifestName();

} // namespace velloquin
