#include "Avatar/Downloads/WebpDecode.h"
#include "Avatar/Mesh/Skeleton.h"
#include "Engine/Render/Image.h"
#include "Tests/Support/Folders.h"
#include "Utilities/SimpleFileIO.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

namespace velloquin {
namespace {

TEST(Skeleton, RefusesAMeshThatCannotBeDrawn)
{
    const auto mesh = [](const std::string& triangles, const std::string& pose) {
        return Skeleton::parse(
            R"({"uvs": [0,0, 1,0, 0,1], "triangles": )" + triangles + R"(, "poses": {"size5": )" + pose + "}}", 1);
    };
    const auto good = mesh("[0,1,2]", "[0,9, 9,9, 0,0]");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->setAnimation("size5"));
    EXPECT_FALSE(good->setAnimation("size6"));

    EXPECT_FALSE(mesh("[0,1,3]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1,-1]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1,2]", "[0,9, 9,9]"));
    EXPECT_FALSE(Skeleton::parse("<html>", 1));
}

TEST(WebpDecode, KeepsEveryPixelAndWritesNothingForADamagedFile)
{
    const test::TemporaryFolder folder;
    const std::string webp = folder.path() / "piece.webp";
    const std::string png = folder.path() / "piece.png";
    const std::uint8_t pixels[] = {0, 255, 0, 255, 0, 0, 0, 0};
    std::uint8_t* encoded = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(pixels, 2, 1, sizeof pixels, &encoded);
    const std::string bytes(encoded, encoded + size);
    WebPFree(encoded);

    EXPECT_EQ(webp_decode(webp, png), -1);
    simple_file_io::writeFileAtomically(webp, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(webp_decode(webp, png), -1);
    EXPECT_FALSE(simple_file_io::FileExists(png));

    simple_file_io::writeFileAtomically(webp, bytes);
    ASSERT_EQ(webp_decode(webp, png), 0);
    EXPECT_EQ(engine::Image::load(png)->getPixels(), std::vector(std::begin(pixels), std::end(pixels)));
}

} // namespace
} // namespace velloquin
