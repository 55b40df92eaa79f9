/*
 * Turns a layout element into a picture: the frame is looked up under a key of device, layout and
 * texture name, and the element's colour amounts are kept as a tint. The tint takes effect through
 * setShaderUniforms(), which writes it only while the image is drawn with the shared tint program.
 */
#include "UI/Widgets/PlacableImage.h"

#include "Data/Json/GameJSONValue.h"
#include "Engine/Render/Program.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"

namespace velloquin {

namespace {

const WidgetKind kKind = WidgetKind::of<PlacableImage>("Image", "PlacableImage");

} // namespace

PlacableImage* PlacableImage::createWithJSON(Node* parent, const GameJSONValue& element, const std::string& layoutName,
                                             bool byName)
{
    auto* image = engine::create<PlacableImage>();
    image->widgetName = element["name"].GetString();
    image->textureName = byName ? image->widgetName : element["texture"].GetString();
    image->initWithSpriteFrameName(frameName(layoutName, image->textureName));

    const GameJSONValue amounts = element[byName ? "color" : "colorInfo"]["amt"];
    image->tint_ = {amounts["r"].GetFloat(), amounts["g"].GetFloat(), amounts["b"].GetFloat()};
    if (element.HasMember("w"))
        Placer::place(image, parent, element);
    image->setShaderUniforms();
    return image;
}

std::string PlacableImage::frameName(const std::string& layoutName, const std::string& textureName)
{
    std::string name = DeviceInfo::isDevicePhone() ? "phone_" : "";
    name += PlacableLayout::appendAssetType(layoutName) + ':' + textureName;
    // Only A to Z are lowered, so names that differ in case meet in one key: the texture "CoinBig"
    // ends it as ":coinbig".
    for (char& letter : name) {
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return name;
}

PlacableImage& PlacableImage::operator=(const PlacableImage& other)
{
    // textureName and the uniforms stay as they were; the copied tint is passed on by the next
    // setShaderUniforms().
    setTexture(other.getTexture());
    tint_ = other.tint_;
    return *this;
}

engine::Program* PlacableImage::greyShader()
{
    return engine::programCache().getProgram("GreyToColorShader");
}

void PlacableImage::applyGreyShader()
{
    setProgram(greyShader());
    setUniform("strength", 1.0f);
}

void PlacableImage::setShaderUniforms()
{
    if (!tinter || getProgram() != tinter)
        return;
    // Scales 0 to 255 down to 0 to 1, so an amount of 51 becomes 0.2. The opacity is the one at
    // the time of the call.
    setUniform("u_tintColor", {tint_.red / 255, tint_.green / 255, tint_.blue / 255});
    setUniform("alpha", static_cast<float>(getOpacity()) / 255);
    setUniform("strength", 0.0f);
}

} // namespace velloquin
