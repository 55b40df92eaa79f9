/*
 * Puts an avatar on a covering sheet in the running scene, dresses it with garments fetched from
 * the test server and reads back the drawn figure. The constructor waits for the body, so the
 * other methods can use the avatar at once. wear() turns cuts into ids, downloads them through
 * fetch() and hands them over together.
 */
#include "Tests/Support/AvatarStage.h"

#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/Scene.h"

using namespace velloquin;

namespace test {

AvatarStage::AvatarStage(GameDriver& game, TestServer& server) : game_(game), server_(server)
{
    constexpr int kAboveEverything = 10'000;
    sheet_ = engine::make<engine::ColorLayer>(engine::Color3::fromHex(0xFAF6F1), engine::director().getWinSize());
    engine::director().getRunningScene()->addChild(sheet_, kAboveEverything);
    layout_ = engine::make<AvatarPlacableLayout>();
    sheet_->addChild(layout_);

    // The two bodies are created by different calls, but the wait below serves both.
    if (usesModernBody())
        layout_->getHolder()->createAvatar(0, true);
    else
        layout_->getHolder()->createAvatarWithString("_tan");
    game_.waitUntil([this] { return avatar().isTextureReady(); }, "the avatar's body");
}

AvatarStage::~AvatarStage()
{
    sheet_->removeFromParent();
}

int AvatarStage::idOf(const std::string& cut) const
{
    // The cut goes into the JSON query unescaped, so it must not contain quotes or backslashes.
    return server_.product(R"({"cut": ")" + cut + "\"}").id;
}

Garment* AvatarStage::fetch(int garmentId)
{
    auto& downloads = *GarmentDownloadManager::getInstance();
    downloads.createDownloadRequest(garmentId, GarmentDownloadManager::kUsualPriority, this, [] {});
    // Waits for the download to end, not to succeed. After a failure the lookup below is what
    // gives null.
    game_.waitUntil([&] { return !downloads.isGarmentDownloading(garmentId); }, "the garment's download");
    return GarmentManager::singleton()->getGarmentForID(garmentId);
}

void AvatarStage::wear(std::initializer_list<const char*> cuts)
{
    std::vector<engine::Ref<Garment>> garments;
    std::vector<int> versions;
    for (const char* cut : cuts) {
        const int id = idOf(cut);
        garments.emplace_back(fetch(id));
        // Runs parallel to `garments`: the version at an index belongs to the garment at that
        // index.
        versions.push_back(GarmentManager::getCatalogueVersion(id));
    }
    avatar().addGarmentsToSlot(garments, versions, true, false);
}

engine::Ref<engine::Image> AvatarStage::picture() const
{
    engine::Texture* figure = avatar().getFigureTexture();
    return renderOnWhite(figure->getContentSize(), figure)->toImage();
}

engine::Color4 AvatarStage::pixelAt(int x, int y) const
{
    const float factor = GarmentManager::getOffsetFactor();
    // Converts design units to texture pixels, dropping fractions: with a factor of 2, the point
    // (576, 768) reads pixel (288, 384). A new picture is drawn for each call.
    return picture()->getPixel(static_cast<int>(x / factor), static_cast<int>(y / factor));
}

} // namespace test
