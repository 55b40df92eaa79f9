#pragma once

#include "Avatar/Garment.h"
#include "Engine/Scene/Sprite.h"

namespace velloquin {

/// One picture of a garment, for as long as the avatar takes to paint it. The registry creates it.
class GarmentPiece : public engine::Sprite {
public:
    bool initWithoutShader(const std::string& fileName, int version);
    /// The downloaded picture for this screen size, or the name itself (a packaged one) when there is none.
    static std::string findFileName(const std::string& name);
    bool getLoadFailed() const { return !drawnTexture || !getContentSize().hasArea(); }

    const GarmentPieceInfo& getGarmentPieceInfo() const { return info_; }
    void setGarmentPieceInfo(GarmentPieceInfo info) { info_ = std::move(info); }

    /// Where the picture's top left lies on the canvas, in whole pixels.
    engine::Vec2 getCanvasPosition() const;
    /// The part of the drawn texture that keying its green leaves anything of, with the pixels that keying looks at
    /// beside them. Keying, masking or copying only this part gives the same pixels, once keyed, as all of it.
    engine::Rect getKeyedPart() const;

    /// Cuts the piece to another worn piece. One that does not load cuts nothing.
    void maskGarmentPiece(const GarmentPieceInfo& maskInfo);
    /// Cuts the piece to a mask whose top left lies at `maskOffset` from its own.
    void maskGarmentPieceWithTexture(engine::Texture* mask, engine::Vec2 maskOffset = {});

    void draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld) override;

    /// At first the loaded picture, then its bent and masked copies.
    engine::Ref<engine::Texture> drawnTexture;
    /// In design pixels from the canvas's top left.
    engine::Vec2 offset;
    std::string meshName = kNoMesh;

private:
    GarmentPieceInfo info_;
};

} // namespace velloquin
