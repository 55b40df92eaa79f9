/*
 * Asks the shared event helper for the garments that a look starts with, and checks which ids come
 * back and which batches stay silent. A test launches the game, takes garments from the server's
 * catalogue, caches an event if it needs one, and passes a callback that fills an optional, with
 * itself as the key of the asker. The helper holds one batch at a time, so the order of requests
 * and cancellations decides which callback runs. The callbacks write to locals by reference, so
 * each test waits for its answer before it goes on.
 */
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventDataHelper.h"
#include "Tests/Support/Journey.h"

#include <optional>

namespace velloquin {
namespace {

using testing::ElementsAre;
using Ids = std::set<std::int64_t>;

// The JSON in cacheFix spells this id out, so the two must change together.
constexpr std::int64_t kFix = 7001;

class StartingGarmentsJourney : public test::Journey {
protected:
    // One helper serves all requests, so its state carries over from one call to the next within a
    // test.
    EventDataHelper& helper() { return EventDataHelper::hlpr; }

    int idOf(const std::string& wanted) { return server.product(wanted).id; }

    /// Caches a fashion-fix event that offers these garments and starts the look with those.
    static void cacheFix(const std::vector<int>& garments, const std::vector<int>& initial)
    {
        // Puts the comma before each id but the first: {1, 2} gives "[1, 2]" and an empty vector
        // gives "[]".
        const auto list = [](const std::vector<int>& ids) {
            std::string text;
            for (const int id : ids)
                text += (text.empty() ? "" : ", ") + std::to_string(id);
            return "[" + text + "]";
        };
        // The id is the same on every call, so a second call in a test puts its lists in place of
        // the first ones.
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7001, "event_que": "fashion_fix",
            "garments": )" + list(garments) + R"(, "initial_garments_list": )" +
                                                        list(initial) + "}]"));
    }

    /// Waits for the batch that is running to report.
    Ids waitFor(const std::optional<Ids>& answer)
    {
        // An empty set counts as an answer too; only a callback that has not run keeps this
        // waiting.
        game.waitUntil([&] { return answer.has_value(); }, "the starting garments");
        return answer.value_or(Ids{});
    }
};

TEST_F(StartingGarmentsJourney, TheFixStartsWithItsFirstHairAndMakeupAndTheGarmentsTheCatalogueKnows)
{
    game.launch();
    const int dress = idOf(R"({"type": "Dresses"})");
    const int shoes = idOf(R"({"type": "Shoes"})");
    const auto hairs = server.products(R"({"super_type": "hair"})", 2);
    const int makeup = idOf(R"({"super_type": "makeup"})");
    ASSERT_EQ(hairs.size(), 2u);
    cacheFix({dress, 999999, hairs[0].id, makeup, hairs[1].id}, {shoes, 999998});

    std::optional<Ids> answer;
    helper().downloadFashionFixInitialGarments(
        kFix, [&](Ids ids) { answer = std::move(ids); }, this);
    // Read before any waiting: the helper knows its event as soon as the request is made.
    EXPECT_EQ(helper().getFashionFixEventId(), kFix);
    // Of the offered garments the first hair and the makeup count, not the dress or hairs[1]; the
    // initial list adds the shoes. The ids 999999 and 999998 drop out.
    EXPECT_EQ(waitFor(answer), (Ids{hairs[0].id, makeup, shoes}));
}

TEST_F(StartingGarmentsJourney, AFixWithoutHairOrMakeupStillAnswers)
{
    game.launch();
    const int dress = idOf(R"({"type": "Dresses"})");
    cacheFix({dress}, {dress});
    std::optional<Ids> answer;
    helper().downloadFashionFixInitialGarments(
        kFix, [&](Ids ids) { answer = std::move(ids); }, this);
    EXPECT_EQ(waitFor(answer), Ids{dress});

    // With nothing at all to fetch the answer comes at once, empty.
    cacheFix({}, {});
    // Without the reset the first batch's answer would pass for the second's.
    answer.reset();
    helper().downloadFashionFixInitialGarments(
        kFix, [&](Ids ids) { answer = std::move(ids); }, this);
    // Nothing lets the game run in between, so the callback must have run inside the call.
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->empty());
}

TEST_F(StartingGarmentsJourney, ALaterBatchReplacesTheOneStillRunning)
{
    game.launch();
    auto& downloads = *GarmentDownloadManager::getInstance();
    const int dress = idOf(R"({"type": "Dresses", "owned": false})");
    const int top = idOf(R"({"type": "Tops", "owned": false})");
    const int shoes = idOf(R"({"type": "Shoes", "owned": false})");

    int firstCalls = 0;
    helper().downloadInitialGarments(
        {dress, top, dress}, [&](Ids) { ++firstCalls; }, this);
    // The dress is listed twice but counts once: three ids, two downloads.
    EXPECT_EQ(helper().getPendingCount(), 2);

    // The first batch's garments must not count towards the second.
    std::optional<Ids> answer;
    bool shoesWereIn = false;
    helper().downloadInitialGarments(
        {shoes},
        [&](Ids ids) {
            // Looked up inside the callback, to show that the garment is there when the batch
            // reports and not merely soon after.
            shoesWereIn = GarmentManager::singleton()->getGarmentForID(shoes) != nullptr;
            answer = std::move(ids);
        },
        this);
    EXPECT_EQ(waitFor(answer), Ids{shoes});
    EXPECT_TRUE(shoesWereIn);
    // The replaced batch's downloads may still be running; they must end before a count of zero
    // calls proves anything.
    game.waitUntil([&] { return !downloads.isGarmentDownloading(dress) && !downloads.isGarmentDownloading(top); },
                   "the first batch's downloads");
    game.settle();
    EXPECT_EQ(firstCalls, 0);

    // A screen that goes away leaves alone the batch of the one that took its place...
    const int skirt = idOf(R"({"type": "Skirts", "owned": false})");
    // Its address is what matters: a key other than the one the batch was asked for with.
    const int earlierScreen = 0;
    answer.reset();
    helper().downloadInitialGarments(
        {skirt}, [&](Ids ids) { answer = std::move(ids); }, this);
    helper().cancelDownloads(&earlierScreen);
    EXPECT_EQ(waitFor(answer), Ids{skirt});

    // ...and a batch that the scene that asked gave up on never reports.
    const int bag = idOf(R"({"type": "Bags", "owned": false})");
    bool called = false;
    helper().downloadInitialGarments(
        {bag}, [&](Ids) { called = true; }, this);
    helper().cancelDownloads(this);
    game.waitUntil([&] { return !downloads.isGarmentDownloading(bag); }, "the cancelled download");
    game.settle();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace velloquin
