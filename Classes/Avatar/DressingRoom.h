#pragma once

#include <string>

namespace velloquin {

/// What icons and the avatar ask of the current scene when that is a dressing scene, which derives from this.
class DressingRoom {
public:
    /// The current scene, or null when it is no dressing scene.
    static DressingRoom* current();

    /// The variant of the worn accessory that fits a hair; 0 or less for none.
    virtual int getCompatibleHairAccessoryId(int hairId) = 0;
    /// The black hair of a style; -1 for none.
    virtual int findBlackHairMatch(const std::string& styleName) = 0;
    /// An avatar has its modern body, and is about to be dressed.
    virtual void avatarBodyArrived() {}

protected:
    ~DressingRoom() = default;
};

} // namespace velloquin
