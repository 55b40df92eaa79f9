/*
 * Checks what the framework finds by name: classes built from the registry, scene data built from
 * JSON, one-shot functions run around a frame's update, and layers of the main scene. Both suite
 * names stand for the same fixture, so these tests share its setup and differ only in the suite
 * they are listed under.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/UpdateHelper.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "UI/MainScene.h"

using namespace velloquin;
using testing::ElementsAre;

namespace {

using Registry = test::FrameworkFixture;
using FrameHooks = test::FrameworkFixture;

TEST_F(Registry, CreatesAFreshInstanceForTheExactNameOnly)
{
    const auto first = getClassInstance("ConfirmationPopup");
    ASSERT_TRUE(dynamic_cast<ConfirmationPopup*>(first.get()));
    // The returned handle is the sole owner, and no children exist because creating an instance
    // does not yet build its layout.
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(first->getChildrenCount(), 0);
    EXPECT_NE(getClassInstance("ConfirmationPopup").get(), first.get());

    for (const char* name : {"confirmationpopup", "", "ConfirmationSceneData"})
        EXPECT_FALSE(getClassInstance(name)) << name;
}

TEST_F(Registry, BuildsSceneDataFromJsonAndClonesItWithItsHandlers)
{
    // 5000000000 does not fit in 32 bits, where it would wrap to 705032704, so the check on gotoId
    // proves that the full width survives both parsing and cloning.
    const auto data = SceneDataBase::createSceneDataFromJson(
        parseJson(R"({"type": "LevelOneData", "filter_mode": 2, "gotoid": 5000000000, "show_nuf_module": true})"));
    ASSERT_TRUE(data);
    int taps = 0;
    data->setBtn1Delegate([&taps] { ++taps; });

    const auto copy = data->clone();
    // Casting to a reference throws if the clone has lost its derived type.
    const auto& tab = dynamic_cast<const LevelOneData&>(*copy);
    EXPECT_EQ(tab.filterMode, 2);
    EXPECT_EQ(tab.gotoId, 5000000000);
    EXPECT_TRUE(tab.getShowNufModule());
    // Absent from the JSON, so this is the default value.
    EXPECT_TRUE(tab.getTourPopupEnabled());
    ASSERT_TRUE(tab.getBtn1Delegate());
    // The handler was set on the original; calling it through the clone must reach the same
    // counter.
    tab.getBtn1Delegate()(nullptr);
    EXPECT_EQ(taps, 1);

    // No type, a type that is not a string, and a named type that cannot be built from JSON all
    // give null.
    for (const char* json : {"{}", R"({"type": 3})", R"({"type": "GenericPopupSceneData"})"})
        EXPECT_FALSE(SceneDataBase::createSceneDataFromJson(parseJson(json))) << json;
}

TEST_F(FrameHooks, OneShotFunctionsRunOnceByNameAndTheLatestOfANameWins)
{
    Names ran;
    const auto note = [&](const char* text) { return [&ran, text] { ran.push_back(text); }; };
    // Added first but run last, as post functions follow the pre functions. Among those, "a" runs
    // before "b" although it was added later: the order goes by name.
    UpdateHelper::addPostUpdateFunc("a", note("post"));
    UpdateHelper::addPreUpdateFunc("b", note("replaced"));
    UpdateHelper::addPreUpdateFunc("b", note("b"));
    UpdateHelper::addPreUpdateFunc("a", [&] {
        ran.push_back("a");
        // "z" would sort after "b" in this frame, but a function added during the run waits for
        // the next one.
        UpdateHelper::addPreUpdateFunc("z", note("next frame"));
    });
    UpdateHelper::addPreUpdateFunc("removed", note("removed"));
    UpdateHelper::addPostUpdateFunc("removed", note("removed"));
    // One call takes the name out of both the pre and the post functions.
    UpdateHelper::removeUpdateFuncByName("removed");

    game.step();
    EXPECT_THAT(ran, ElementsAre("a", "b", "post"));
    game.step(2);
    EXPECT_THAT(ran, ElementsAre("a", "b", "post", "next frame"));
}

TEST_F(FrameHooks, AFunctionRemovedByAnEarlierOneOfTheSameFrameDoesNotRun)
{
    // As when one function reloads the game and so destroys the owner of another, which takes it back as it goes.
    Names ran;
    UpdateHelper::addPreUpdateFunc("a", [&] {
        ran.push_back("a");
        // "b" is due in the run already under way, so the runner must notice the removal before it
        // gets there and still go on to "c".
        UpdateHelper::removeUpdateFuncByName("b");
    });
    UpdateHelper::addPreUpdateFunc("b", [&] { ran.push_back("b"); });
    UpdateHelper::addPreUpdateFunc("c", [&] { ran.push_back("c"); });

    game.step(2);
    EXPECT_THAT(ran, ElementsAre("a", "c"));
}

TEST_F(FrameHooks, TheMainSceneForwardsChildrenToItsGameLayer)
{
    MainScene* scene = MainScene::singleton();
    const auto node = engine::make<engine::Node>();
    scene->addChild(node, 3, 42);

    EXPECT_EQ(node->getParent(), MainScene::gameLayer());
    EXPECT_EQ(node->getLocalZOrder(), 3);
    EXPECT_EQ(node->getTag(), 42);
    EXPECT_EQ(scene->addLayer(MainScene::kGameLayer), MainScene::gameLayer());
    EXPECT_EQ(scene->addLayer(""), nullptr);
    // The node added above would make this 3 if it had become a direct child.
    EXPECT_EQ(scene->getChildrenCount(), 2);
}

} // namespace
