#pragma once

#include "Utilities/Delegate.h"

#include <string>

namespace velloquin {

/// Keeps what identifies the player's account on this device between launches: the user id ("UUID") and the login
/// token ("UTK"), which the platform stores encrypted.
class UUIDManagerCPP {
public:
    static UUIDManagerCPP* getInstance();

    /// The token for the key "UTK"; for any other key the user id in decimal, "0" when there is none.
    std::string getUUID(const std::string& key, const std::string& unusedDefault = {}, bool unusedFlag = true) const;
    /// Whether the platform takes this for a new install, as far as that key goes.
    bool isNewUUID(const std::string& key) const;

    void setGameID(const std::string& id);
    void setUTK(const std::string& token);
    /// Forgets both the id and the token.
    void deleteGameBundleID();

    /// The application's version name.
    std::string getBundleVersion() const;

    // These manage a key chain, which this platform does not have.
    void setIsNewUUID(const std::string& /*key*/, bool /*isNew*/) {}
    void deleteVelloquinBundleID() {}
    void deleteUTKBundle() {}
    void setGenerateUUIDFunc(const FastDelegate1<std::string&>& /*generate*/) {}
};

} // namespace velloquin
