/*
 * Checks the path from JSON to a cached model and the locking around it. The factory picks a kind
 * by its "$" name, the cache stores or rereads the model under its id, and readers hold a read
 * lock while they use it. Since receive needs the write lock, a test must let its read handles go
 * before it stores again on the same thread. Threads and observers are tested last.
 */
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/Profiles/AdviceDataObject.h"
#include "Data/Models/Tutorials/UserTacticalTutorialDataObject.h"
#include "Engine/Base/BackgroundWork.h"
#include "Tests/Data/Models/ModelTesting.h"

#include <fmt/format.h>

#include <thread>

namespace velloquin {

TEST(ModelFactory, NumbersItsKindsAndKnowsThemByTheirExactName)
{
    EXPECT_EQ(AdviceDataObject::instanceId, 1);
    EXPECT_EQ(ModuleLineItemDataObject::instanceId, 27);
    EXPECT_EQ(UserTacticalTutorialDataObject::instanceId, 51);

    ModelFactory* factory = ModelFactory::singleton();
    // The name is already taken, so the count stays at 51 and the next line still gets a brand,
    // not an advice model.
    EXPECT_EQ(factory->addInstance("BrandData", std::make_unique<AdviceDataObject>()), 51);
    EXPECT_EQ(factory->create(R"({"$": "BrandData", "name": "Ames"})")->getValueByName("name"), "Ames");
    // This kind is registered with the ending "Object"; the shorter spelling finds nothing.
    EXPECT_NE(factory->create(R"({"$": "ModuleLineItemDataObject"})"), nullptr);
    EXPECT_EQ(factory->create(R"({"$": "ModuleLineItemData"})"), nullptr);
    EXPECT_EQ(factory->create("not JSON"), nullptr);
}

TEST(ModelsCache, ReadsAModelAgainInPlaceAndSkipsUnknownKinds)
{
    receive(
        R"({"$": "Nonsense", "id": 7}, {"$": "BrandData", "id": 7, "name": "Ames", "url": "u"}, {"$": "BrandData"})");
    // Just the address is kept. The handle, and with it the read lock, ends with this statement,
    // so the next receive can write.
    const BrandDataObject* first = readModel<BrandDataObject>(7).get();
    receive(R"({"$": "BrandData", "id": 7, "name": "Bell"})");

    const auto brand = readModel<BrandDataObject>(7);
    EXPECT_EQ(brand.get(), first);
    EXPECT_EQ(brand->name, "Bell");
    EXPECT_EQ(brand->url, "");
    // The brand sent without an id is stored under 0, which makes two brands in total.
    EXPECT_TRUE(readModel<BrandDataObject>(0));
    EXPECT_EQ(readModels<BrandDataObject>().size(), 2u);
    EXPECT_EQ(ModelsCache::singleton()->getAll("Nonsense"), nullptr);
}

TEST(ModelsCache, CopiesOutliveTearDown)
{
    receive(R"({"$": "BrandData", "id": 7, "name": "Ames"})");
    // The write lock lasts for this one statement, so the copy below can take its read lock.
    writeModel<BrandDataObject>(7)->name = "Bell";
    const auto copy = copyModel<BrandDataObject>(7);
    ModelsCache::tearDown();

    EXPECT_EQ(copy.value().name, "Bell");
    EXPECT_EQ(readField(7, &BrandDataObject::name, "gone"), "gone");
}

TEST(ModelsCache, AReadInsideTheWriteLockFindsNothing)
{
    receive(R"({"$": "BrandData", "id": 7})");
    {
        // The thread that writes gets an empty handle instead of waiting for itself, and the
        // failed read leaves readlock_count at 0. The inner block ends the write lock before the
        // final read.
        const ModelsCacheWriteLock lock;
        EXPECT_FALSE(readModel<BrandDataObject>(7));
        EXPECT_EQ(ModelsCache::writelock_count, 1);
        EXPECT_EQ(ModelsCache::readlock_count, 0);
    }
    EXPECT_TRUE(readModel<BrandDataObject>(7));
}

TEST(ModelsCacheDeathTest, AWriteInsideAReadLockIsReportedInsteadOfHanging)
{
    const ModelsCacheReadLock lock;
    // The statement runs in a child process, which has to die with this message; waiting for the
    // thread's own read lock would never end.
    EXPECT_DEATH(ModelsCacheWriteLock(), "holds the lock");
}

TEST(ModelsCacheThreads, NestedReadersSeeEachReplyWhole)
{
    // Both brands travel in one reply with the same version, so a reader who sees two different
    // versions has caught a reply half stored.
    const auto reply = [](int version) {
        receive(fmt::format(
            R"({{"$": "BrandData", "id": 1, "version": {0}}}, {{"$": "BrandData", "id": 2, "version": {0}}})",
            version));
    };
    constexpr int kLastVersion = 300;
    // Both brands must exist before the loop below, which uses its handle without checking it.
    reply(0);
    const std::jthread writer([&] {
        for (int version = 1; version <= kLastVersion; ++version)
            reply(version);
    });

    // Yielding in the loop header happens after the handle of that round is gone, so the writer
    // can take the lock. The inner readField runs while the outer read lock is still held.
    for (int seen = 0; seen < kLastVersion; std::this_thread::yield()) {
        const auto first = readModel<BrandDataObject>(1);
        seen = first->version;
        ASSERT_EQ(readField(2, &BrandDataObject::version, -1), seen);
    }
}

TEST(ModelsCacheThreads, SavedTextLoadsOnAWorkerAndAlwaysCallsBack)
{
    std::atomic<int> callsOffThread = 0;
    // A call counts if it comes from another thread and can take a read lock, which would fail
    // while that thread held the write lock.
    const auto done = [&, caller = std::this_thread::get_id()] {
        callsOffThread += ModelsCacheReadLock().isLocked() && std::this_thread::get_id() != caller;
    };
    ModelsCache::singleton()->createModelFromString(R"({"Models": [{"$": "BrandData", "id": 3}]})", done);
    ModelsCache::singleton()->createModelFromString("not JSON", done);
    // The callbacks refer to local variables, so the work has to finish before the test goes on.
    ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());

    EXPECT_EQ(callsOffThread, 2);
    EXPECT_TRUE(readModel<BrandDataObject>(3));
}

TEST(Observable, GivesEachObserverWhatItFirstAskedFor)
{
    Observable model;
    RecordingObserver observer;
    EXPECT_FALSE(model.removeObserver(&observer));
    EXPECT_TRUE(model.addObserver(&observer, {"cash"}));
    EXPECT_FALSE(model.addObserver(&observer, {"tickets"}));

    // The second request for "tickets" was refused and did not widen the first. The observer is
    // still called here, with an empty list of changes.
    model.notifyObservers("", 1, {UpdatedProperty::of("tickets", 1, 2)});
    model.notifyObservers("", 1, {UpdatedProperty::of("tickets", 2, 3), UpdatedProperty::of("cash", 100, 90)});
    EXPECT_TRUE(model.removeObserver(&observer));
    model.notifyObservers("", 1, {UpdatedProperty::of("cash", 90, 80)});

    EXPECT_THAT(observer.calls, ElementsAre("", "cash:100>90 "));
}

} // namespace velloquin
