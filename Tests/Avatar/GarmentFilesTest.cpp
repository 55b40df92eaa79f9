/*
 * Checks the files that garments are built from: meshes are parsed and refused when their numbers
 * do not fit together, a mesh file is read again once it changes, and WebP pictures become PNG
 * files without loss. The file tests work in temporary folders and replace or delete files between
 * calls.
 */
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
    // Three points in `uvs` are fixed, so valid triangle indices are 0 to 2 and a pose needs six
    // numbers. Each case below breaks one of these rules.
    const auto mesh = [](const std::string& triangles, const std::string& pose) {
        return Skeleton::parse(
            R"({"uvs": [0,0, 1,0, 0,1], "triangles": )" + triangles + R"(, "poses": {"size5": )" + pose + "}}", 1);
    };
    const auto good = mesh("[0,1,2]", "[0,9, 9,9, 0,0]");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->setAnimation("size5"));
    EXPECT_FALSE(good->setAnimation("size6"));

    // In turn: an index past the last point, a negative index, a triangle of two indices, a pose
    // of two points for three, and text that is not a mesh.
    EXPECT_FALSE(mesh("[0,1,3]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1,-1]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1]", "[0,9, 9,9, 0,0]"));
    EXPECT_FALSE(mesh("[0,1,2]", "[0,9, 9,9]"));
    EXPECT_FALSE(Skeleton::parse("<html>", 1));
}

TEST(Skeleton, AFileThatChangesIsParsedAgain)
{
    const test::TemporaryFolder folder;
    const std::string atlas = folder.path() / "base.atlas.txt";
    const std::string file = folder.path() / "top_3";
    ASSERT_TRUE(simple_file_io::writeFileAtomically(atlas, "base.png\n"));
    // The two pose names are equally long, so the file's size cannot give the change away.
    const auto withPose = [](const std::string& name) {
        return R"({"uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2], "poses": {")" + name + R"(": [0,9, 9,9, 0,0]}})";
    };
    // Tells which text was parsed: each mesh file holds one pose, so only the name written last
    // can be set. "none" means that no skeleton was made.
    const auto poseOf = [&](const engine::Ref<Skeleton>& skeleton) -> std::string {
        if (!skeleton)
            return "none";
        for (const char* name : {"size5", "size6"}) {
            if (skeleton->setAnimation(name))
                return name;
        }
        return "neither";
    };

    ASSERT_TRUE(simple_file_io::writeFileAtomically(file, withPose("size5")));
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "size5");
    // The same file a second time must give the same answer, whether or not it is parsed again.
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "size5");
    // A download puts another file in its place, of the same size.
    ASSERT_TRUE(simple_file_io::writeFileAtomically(file, withPose("size6")));
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "size6");
    ASSERT_TRUE(simple_file_io::writeFileAtomically(file, "<html>"));
    // The unreadable file must not be covered up by the skeleton that was parsed from the earlier
    // one.
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "none");
    ASSERT_TRUE(simple_file_io::writeFileAtomically(file, withPose("size5")));
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "size5");
    simple_file_io::DeleteFile(file);
    // The mesh was read successfully just before, yet once its file is deleted it must no longer
    // be handed out.
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "none");
    // Without its atlas no skeleton is made, parsed before or not.
    ASSERT_TRUE(simple_file_io::writeFileAtomically(file, withPose("size5")));
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "size5");
    simple_file_io::DeleteFile(atlas);
    EXPECT_EQ(poseOf(Skeleton::createWithFile(file, atlas, 1)), "none");
}

TEST(WebpDecode, KeepsEveryPixelAndWritesNothingForADamagedFile)
{
    const test::TemporaryFolder folder;
    const std::string webp = folder.path() / "piece.webp";
    const std::string png = folder.path() / "piece.png";
    // One opaque green pixel and one fully transparent one. With two pixels in the only row, the
    // stride passed below is 2 * 4 = 8 bytes, the size of the array.
    const std::uint8_t pixels[] = {0, 255, 0, 255, 0, 0, 0, 0};
    std::uint8_t* encoded = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(pixels, 2, 1, sizeof pixels, &encoded);
    // Copied into a string first, because the encoder's buffer has to be released with `WebPFree`.
    const std::string bytes(encoded, encoded + size);
    WebPFree(encoded);

    // Nothing has been written to this path yet, so the first failure is a missing file and the
    // second a truncated one.
    EXPECT_EQ(webp_decode(webp, png), -1);
    simple_file_io::writeFileAtomically(webp, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(webp_decode(webp, png), -1);
    // Covers both failures above: neither may leave a PNG file behind.
    EXPECT_FALSE(simple_file_io::FileExists(png));

    simple_file_io::writeFileAtomically(webp, bytes);
    ASSERT_EQ(webp_decode(webp, png), 0);
    EXPECT_EQ(engine::Image::load(png)->getPixels(), std::vector(std::begin(pixels), std::end(pixels)));
}

} // namespace
} // namespace velloquin
