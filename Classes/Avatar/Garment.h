#pragma once

#include "Avatar/GarmentSlots.h"
#include "Engine/Base/Object.h"

#include <string>
#include <vector>

namespace velloquin {

/// The mesh name of a piece that is drawn as it is on every body.
inline constexpr const char* kNoMesh = "none";

/// The version of a garment whose files carry none, such as a built-in one.
inline constexpr int kNoGarmentVersion = -1;

/// The catalogue lists a garment's two icons among its pieces. They are never drawn on the avatar.
inline bool isIconFileName(const std::string& fileName)
{
    return fileName.find("detail") != std::string::npos || fileName.find("real") != std::string::npos;
}

/// A garment as the avatar draws it: its slot, and a picture for each of its layers.
class Garment : public engine::Object {
public:
    struct Piece {
        int layer;
        std::string fileName;
    };

    explicit Garment(int garmentId) : id(garmentId), catalogueId(garmentId) {}

    /// Negative for most built-in garments.
    int id;
    /// Differs from `id` only for the built-in hair styles, which stand for a garment of the catalogue.
    int catalogueId;
    int slot = kSlotUnknown;
    /// Built in: it ships with the game and needs no download.
    bool isDefault = false;
    std::vector<Piece> pieces;
};

/// The piece that occupies one of the avatar's draw layers.
struct GarmentPieceInfo {
    int layer = kLayerNone;
    int garmentId = -1;
    /// With its version, where it has one.
    std::string fileName;
    bool callerFlag = false;
    bool inUse = false;
};

} // namespace velloquin
