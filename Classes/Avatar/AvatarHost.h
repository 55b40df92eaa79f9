#pragma once

#include "Engine/Forward.h"
#include "Utilities/Installable.h"

#include <string>
#include <vector>

namespace velloquin {

/// What the avatar and the garment downloads need from the shell. Main thread only.
class AvatarHost : public Installable<AvatarHost> {
public:
    static constexpr int kClassicVersion = 2;
    static constexpr int kModernVersion = 3;

    virtual int getUserUIVersion() const { return kClassicVersion; }
    virtual int getUserAvatarVersion() const { return kClassicVersion; }

    /// The modern body on show, whose meshes the downloads fetch; 0 for none.
    virtual int getCurrentAvatarId() const { return 0; }
    virtual void setCurrentAvatarId(int /*avatarId*/) {}

    /// The garments bought since the record was last emptied.
    virtual std::vector<int> getRecentPurchases() const { return {}; }
    virtual void clearRecentPurchases() {}

    virtual engine::Node* getCurrentScene() const { return nullptr; }

    /// The alert that offers a restart.
    virtual void internetConnectivityShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}
};

/// Modern bodies are downloaded for a person and bend the garments through meshes; classic ones ship with the game.
inline bool usesModernBody()
{
    return AvatarHost::current().getUserAvatarVersion() == AvatarHost::kModernVersion;
}

} // namespace velloquin
