/*
 * Builds small binary catalogues in memory with CatalogueBuilder, loads them into the garment,
 * silhouette and avatar managers through initWithBytes, and compares what the getters return with
 * what was written. Loading gives 0 or an error code, and a refused load also empties a manager
 * that held records before. The last test goes through the shared BinaryDataManager and its locks;
 * the others use managers of their own. The offsets and widths given to the builder are places in
 * the binary record, so they must change together with the readers.
 */
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Tests/Support/CatalogueBuilder.h"

#include <gmock/gmock.h>

#include <thread>

namespace velloquin {

using test::CatalogueBuilder;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

namespace {

/// Garment 5 has a value in every field; 6 has only a name and a layer; 7 does not exist.
CatalogueBuilder sampleGarments()
{
    // Lays out records 5 to 7. number() takes a record id, a byte offset, a width in bytes and a
    // value. 250 and 201 in one byte and 40000 in two lie above the signed range, so a reader that
    // took them as signed would show negative numbers.
    auto file = CatalogueBuilder::garments(5, 7);
    file.number(5, 4, 4, 2).number(5, 8, 1, 200).number(5, 9, 1, 3).number(5, 18, 1, 250).number(5, 19, 4, 1500000000);
    file.number(5, 27, 4, 6).number(5, 31, 4, 0b101010).number(5, 35, 4, 77).text(5, 39, 4, 0, "Wrap Dress");
    file.number(5, 43, 4, 1250).number(5, 47, 4, 0b01001).text(5, 51, 2, 1, "Rose").number(5, 53, 2, 40000);
    file.number(5, 55, 2, 12).number(5, 57, 2, 2016).text(5, 59, 1, 2, "garment").text(5, 60, 1, 3, "tan");
    file.text(5, 61, 1, 4, "dress").text(5, 62, 1, 5, "long").text(5, 63, 1, 6, "Red");
    file.text(5, 65, 1, 7, "Silk").text(5, 66, 1, 7, "Lace").text(5, 67, 1, 8, "Dots").text(5, 68, 1, 8, "Plaid");
    file.text(5, 69, 1, 9, "Dresses").text(5, 70, 1, 10, "Maxi").number(5, 71, 1, 201).text(5, 72, 1, 11, "Fall");
    file.pair(-10, 20).pair(30, 40);
    // Garment 6 starts its offsets at pair 2, but only pairs 0 and 1 were added, so its lookup
    // runs past the end of the file.
    file.text(6, 39, 4, 0, "Tee").text(6, 61, 1, 4, "top").number(6, 31, 4, 0b10).number(6, 0, 4, 2).number(6, 4, 4, 1);
    return file;
}

} // namespace

TEST(GarmentCatalogue, ReadsEveryFieldOfARecord)
{
    GarmentDataManager garments;
    ASSERT_EQ(garments.initWithBytes(sampleGarments().bytes()), 0);

    // Fields with two slots are joined by a comma, which stays when the second slot is blank,
    // hence "Red,". An unknown key gives an empty string.
    const std::pair<const char*, const char*> attributes[] = {
        {"name", "Wrap Dress"},    {"title", "Rose"},         {"supertype", "garment"},
        {"skincolor", "tan"},      {"techtype", "dress"},     {"techsubtype", "long"},
        {"price", "1250"},         {"brand", "12"},           {"year", "2016"},
        {"version", "201"},        {"priority", "40000"},     {"color", "Red,"},
        {"material", "Silk,Lace"}, {"pattern", "Dots,Plaid"}, {"filter", "Dresses"},
        {"subfilter", "Maxi"},     {"season", "Fall"},        {"startdate", "1500000000"},
        {"usewebp", "1"},          {"isdecent", "0"},         {"istuckable", "1"},
        {"setItem", "6"},          {"unknown", ""},
    };
    for (const auto& [key, value] : attributes)
        EXPECT_EQ(garments.getValueByName(key, "5"), value) << key;
    EXPECT_EQ(garments.getSilhouetteId(5), 77);
    // The unset tag bytes show up as a single 0, because equal tags are merged.
    EXPECT_THAT(garments.getFilterTags(5), testing::UnorderedElementsAre(0, 3, 250));
    EXPECT_EQ(garments.getIndexForString(GarmentDataManager::kMaterials, "Lace"), 2);
    EXPECT_EQ(garments.getIndexForString(GarmentDataManager::kMaterials, "Lac"), -1);

    // These ids probe both sides of the range 5 to 7, and 7 itself, which is in range but has a
    // blank record.
    for (const std::int32_t id : {-1, 0, 4, 7, 8}) {
        EXPECT_FALSE(garments.isValidIndex(id)) << id;
        EXPECT_EQ(garments.getName(id), "") << id;
    }
}

TEST(GarmentCatalogue, ListsAsManyLayersAsHaveOffsets)
{
    GarmentDataManager garments;
    ASSERT_EQ(garments.initWithBytes(sampleGarments().bytes()), 0);
    // Three layer bits are set (0b101010) but there are two offset pairs, so the list stops after
    // two.
    EXPECT_THAT(garments.getGarmentMetadata(5),
                ElementsAre(Pair("dress_long_base", FieldsAre(-10, 20, "garment/12/5_base.png")),
                            Pair("dress_long_detail", FieldsAre(30, 40, "garment/12/5_detail.jpg"))));
    EXPECT_THAT(garments.getGarmentMetadata(6), ElementsAre(Pair("top_base", FieldsAre(0, 0, "garment//6_base.png"))))
        << "its offsets lie beyond the file";

    // The same manager is loaded again on purpose: a new one would have no cached answers to
    // clear.
    ASSERT_EQ(garments.initWithBytes(CatalogueBuilder::garments(5, 5).bytes()), 0);
    EXPECT_TRUE(garments.getGarmentMetadata(5).empty()) << "a new file must not answer from the old caches";
}

TEST(GarmentCatalogue, RefusesInconsistentFilesAndDropsWhatItHad)
{
    // Lowering this header byte to 4 puts the end of the range below its first id, 5, so no ids
    // are left.
    std::string emptyRange = sampleGarments().bytes();
    emptyRange[12] = 4;
    // A wrong record size is reported as 1000 plus the size found, so 80 gives 1080. The header
    // takes 120 bytes and each of the three records 73, so the last two cases end one byte short
    // of the header and one byte short of the records.
    const std::pair<std::string, int> cases[] = {
        {CatalogueBuilder(80, 12, 1, 3).bytes(), 1080},
        {emptyRange, 999},
        {sampleGarments().bytes().substr(0, 119), 9},
        {sampleGarments().bytes().substr(0, 120 + 3 * 73 - 1), 9},
    };
    for (const auto& [bytes, code] : cases) {
        GarmentDataManager garments;
        ASSERT_EQ(garments.initWithBytes(sampleGarments().bytes()), 0);
        EXPECT_EQ(garments.initWithBytes(bytes), code);
        EXPECT_FALSE(garments.isInitialized() || garments.isValidIndex(5));
    }
}

TEST(GarmentCatalogue, StringsEndWhereTheFileDoes)
{
    GarmentDataManager garments;
    // Five bytes remain after the records. The name starts at the second of them, which leaves
    // "Wrap", and reading must stop at the end of the data even without a terminator.
    ASSERT_EQ(garments.initWithBytes(sampleGarments().bytes().substr(0, 120 + 3 * 73 + 5)), 0);
    EXPECT_EQ(garments.getName(5), "Wrap");
    EXPECT_EQ(garments.getName(6), "");
    EXPECT_EQ(garments.getCollection(5), "");
}

TEST(SilhouetteCatalogue, ListsOneMeshForEachLayerThatHasAnEntry)
{
    auto file = CatalogueBuilder::silhouettes(1, 2);
    file.number(1, 0, 1, 4).number(1, 1, 4, 0b100).text(1, 5, 1, 0, "dress");
    file.number(1, 8, 4, 1).number(1, 12, 4, 2).number(1, 16, 4, 0b11111);
    // Silhouette 1 starts at pair 1 and counts 2, so its first mesh has the two strings, while its
    // second lies past the last pair and reads as empty strings.
    file.pair(0, 0).pair(file.addString(3, "dress_base"), file.addString(4, "base.json"));

    SilhouetteDataManager silhouettes;
    ASSERT_EQ(silhouettes.initWithBytes(file.bytes()), 0);
    EXPECT_TRUE(silhouettes.isValidIndex(1));
    EXPECT_FALSE(silhouettes.isValidIndex(2));
    EXPECT_EQ(silhouettes.getMeshNumber(1), 4);
    EXPECT_THAT(silhouettes.getMeshInfo(1), ElementsAre(FieldsAre("dress_base", "base.json"), FieldsAre("", "")));
    EXPECT_TRUE(silhouettes.supportsBodyType(1, 2));
    EXPECT_FALSE(silhouettes.supportsBodyType(1, AvatarDataManager().getBodyTypeMapValue("never named")));
    EXPECT_EQ(silhouettes.initWithBytes(CatalogueBuilder(24, 5, 1, 2).bytes()), 1024);
}

TEST(AvatarCatalogue, ListsBodyPartsAndBodyTypes)
{
    auto file = CatalogueBuilder::avatars(1, 3);
    // Record 3 is written first, so "tall" enters the string table before "petite"; the expected
    // body types have that order, not the order of the ids.
    file.text(3, 1, 1, 0, "tall").text(1, 1, 1, 0, "petite").text(1, 2, 1, 1, "fair").number(1, 7, 4, 1);
    file.pair(file.addString(2, "torso"), file.addString(3, "torso.png"));

    AvatarDataManager avatars;
    // Set before the load and read after it, because loading must not drop the mapping.
    avatars.setBodyTypeMapValue("tall", 3);
    ASSERT_EQ(avatars.initWithBytes(file.bytes()), 0);
    EXPECT_TRUE(avatars.isValidIndex(1));
    EXPECT_FALSE(avatars.isValidIndex(3)) << "it has no skin tone";
    EXPECT_THAT(avatars.getBodyInfo(1), ElementsAre(FieldsAre("torso", "torso.png")));
    EXPECT_THAT(avatars.getBodyTypes(), ElementsAre("tall", "petite"));
    EXPECT_EQ(avatars.getBodyTypeMapValue("tall"), 3);
}

TEST(CatalogueThreads, ReadersNeverSeeAHalfLoadedCatalogue)
{
    const auto load = [bytes = sampleGarments().bytes()] {
        // Held until initWithBytes returns, so that readers wait out the whole exchange.
        const GarmentDataWriteLock lock;
        BinaryDataManager::getInstance()->garmentDataManager.initWithBytes(bytes);
    };
    const auto read = [] {
        for (int round = 0; round < 300; ++round) {
            // Kept for the whole round, so that the catalogue cannot change between the checks.
            // garmentValue is called while it is held, so it must work inside an open read.
            const auto garments = readGarments(5);
            ASSERT_TRUE(garments);
            ASSERT_EQ(garments->getGarmentMetadata(5).size(), 2u);
            ASSERT_EQ(garmentValue(5, &GarmentDataManager::getName), "Wrap Dress");
        }
    };
    EXPECT_FALSE(readGarments());
    // The first load has to come before the threads start, since the readers assert that a
    // catalogue is there.
    load();

    // Both threads join when they leave scope, which is before load and its bytes are destroyed.
    const std::jthread first(read);
    const std::jthread second(read);
    for (int round = 0; round < 300; ++round)
        load();
}

} // namespace velloquin
