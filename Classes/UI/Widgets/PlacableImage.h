#pragma once

#include "UI/Widgets/PlacableSprite.h"

#include <string>

namespace velloquin {

class GameJSONValue;

/// A picture from the sprite sheet of its layout.
class PlacableImage : public PlacableSprite {
public:
    /// With `byName`, as for a button's states, the element's "name" is also the name of the frame.
    static PlacableImage* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                         const std::string& layoutName, bool byName = false);
    /// The key under which the sprite-frame cache holds a layout's picture on this device.
    static std::string frameName(const std::string& layoutName, const std::string& textureName);

    PlacableImage() = default;
    /// Takes the other image's texture and tint.
    PlacableImage& operator=(const PlacableImage& other);

    /// Draws the picture grey until removeGreyShader().
    void applyGreyShader();
    /// Passes the tint to the tint program, if the image is drawn with it.
    void setShaderUniforms();

    static engine::Program* greyShader();
    /// The shared tint program, for a game that installs one.
    static inline engine::Program* tinter = nullptr;

    std::string textureName;

private:
    struct Tint {
        float red = 0;
        float green = 0;
        float blue = 0;
    };

    Tint tint_;
};

} // namespace velloquin
