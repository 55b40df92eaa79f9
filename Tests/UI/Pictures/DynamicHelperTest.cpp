/*
 * Loads pictures through the shared helper and checks who is told, in which order and with what. A
 * request is a path, a callback and an owner node; the answer comes in a later frame, as a texture
 * or as null when the file can't be read. The fixtures write the files, so that a test decides
 * whether one is a picture, damaged or gone, and then run frames until the answers are in.
 */
#include "UI/Pictures/DynamicHelper.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Network/NetworkManager.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/Journey.h"
#include "Utilities/SimpleFileIO.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace velloquin;
using testing::ElementsAre;

namespace {

class PictureLoads : public test::EngineFixture {
protected:
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = scratchDirectory() / name;
        engine::FileUtils::writeFile(path.string(), bytes);
        return path.string();
    }

    /// Notes the owner's name, and whether a texture came, each time it is told.
    DynamicHelper::Callback note(const char* name)
    {
        // The name is kept as a bare pointer until the answer comes, so it has to be a literal or
        // something that lives as long.
        return [this, name](engine::Texture* texture) { heard.push_back(std::string(name) + (texture ? "+" : "-")); };
    }

    static DynamicHelper& helper() { return *DynamicHelper::Get(); }

    engine::Ref<engine::Node> first = engine::make<engine::Node>();
    engine::Ref<engine::Node> second = engine::make<engine::Node>();
    engine::Ref<engine::Node> third = engine::make<engine::Node>();
    std::vector<std::string> heard;
};

TEST_F(PictureLoads, OneLoadServesEveryOwnerButOneThatCancelled)
{
    const std::string path = writeFile("shared.png", engine::Image(4, 2).encodePng());
    engine::Texture* delivered[2] = {};
    helper().loadImage(
        path, [&](engine::Texture* texture) { delivered[0] = texture; }, first);
    helper().loadImage(path, note("second"), second);
    helper().loadImage(
        path, [&](engine::Texture* texture) { delivered[1] = texture; }, third);
    // A request is withdrawn by path and owner together, so the first and third requests for the
    // same path stay.
    helper().cancelLoadImage(path, second);
    step(2);

    ASSERT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(PictureLoads, AnOwnerToldOfADamagedFileMayAskForItAgainWhileOthersAreStillBeingTold)
{
    const std::string path = writeFile("damaged.png", "not a picture");
    helper().loadImage(
        path,
        [&](engine::Texture* texture) {
            // This runs while the helper is still telling the owners of the failed load. The new
            // request for the same path must neither disturb that round nor join it: "second-"
            // still comes next, and "third-" follows from a load of its own, which fails because
            // the file is gone.
            heard.push_back(texture ? "first+" : "first-");
            std::filesystem::remove(path);
            helper().loadImage(path, note("third"), third);
        },
        first);
    helper().loadImage(path, note("second"), second);
    step(2);
    takeAssetProblems();

    EXPECT_THAT(heard, ElementsAre("first-", "second-", "third-"));
}

/// Downloads live in the writable folder, which takes the device.
class DownloadedPictureLoads : public test::DeviceFixture {
protected:
    /// Whether the picture loads; runs frames until it answers.
    bool loads(const std::string& path)
    {
        // Empty means no answer yet and false means a failed load; a plain bool could not tell the
        // wait below when to stop.
        std::optional<bool> loaded;
        const auto owner = engine::make<engine::Node>();
        DynamicHelper::Get()->loadImage(
            path, [&loaded](engine::Texture* texture) { loaded = texture != nullptr; }, owner.get());
        game.waitUntil([&loaded] { return loaded.has_value(); }, "the picture");
        return *loaded;
    }
};

TEST_F(DownloadedPictureLoads, ADownloadThatCannotBeReadIsDeletedSoThatItIsFetchedAgain)
{
    namespace files = simple_file_io;
    const std::string downloaded = NetworkManager::getFilePathOnDisk("icon_outfit/1.jpg");
    const std::string elsewhere = (game.dataFolder() / "1.jpg").string();
    // Both files hold the same unreadable bytes, so the folder alone decides which of them is
    // deleted.
    for (const std::string& file : {downloaded, elsewhere}) {
        files::CreateDirectoryIfNeeded(std::filesystem::path(file).parent_path().string());
        ASSERT_TRUE(files::writeFileAtomically(file, "<html>Bad gateway</html>"));
    }

    EXPECT_FALSE(loads(downloaded));
    EXPECT_FALSE(files::FileExists(downloaded));
    EXPECT_FALSE(loads(elsewhere));
    EXPECT_TRUE(files::FileExists(elsewhere)) << "Only downloads are the helper's to throw away";
    EXPECT_EQ(game.takeAssetProblems().size(), 2U);
}

} // namespace
