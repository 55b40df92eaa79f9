/*
 * Changes the skin or the person in the look room and checks what must follow and what must stay.
 * The clothes stay on through these changes, while the makeup is exchanged for the variant of the
 * new skin or for the new person's own face. The tests open the skin tab, tap an icon and wait for
 * the game to settle, then compare the avatar, the marked icons and the undo history. Replies that
 * must come late are held before the tap that asks for them.
 */
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Dressing/AvatarIconLayout.h"
#include "Layouts/Dressing/BeautyRules.h"
#include "Layouts/Dressing/PersonIconLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressSceneUltra.h"
#include "Tests/Journeys/Dressing/CreateLookFixture.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

class SkinJourney : public test::CreateLookFixture {
protected:
    // The name and the skin go into the JSON text as they are, so neither may hold a quote or a
    // backslash. The same name with another skin gives another product: "Rose Petal" has one id
    // for "_fair" and another for "_tan".
    Product makeup(const std::string& look, const std::string& skin) const
    {
        return server.product(R"({"super_type": "makeup", "name": ")" + look + R"(", "skin": ")" + skin + "\"}");
    }

    // Returns each marked icon, not just the first, so a result of one entry also proves that the
    // former skin lost its mark.
    static std::vector<std::string> selectedSkins()
    {
        std::vector<std::string> skins;
        for (const AvatarIconLayout* icon : room().skinTab.skinIcons) {
            if (icon->isSelected())
                skins.push_back(icon->getSkinSuffix());
        }
        return skins;
    }

    void chooseSkin(const std::string& name)
    {
        game.tapText(name);
        game.settle();
    }
};

TEST_F(SkinJourney, TheMakeupLookFollowsTheSkinAndUndoRestoresBoth)
{
    openRoom(kClassicAccount);
    const std::vector<std::int32_t> outfit = dress();
    const std::int32_t hair = avatar().getHair()->id;
    openTab(StyleTab::Skin);
    chooseSkin("Fair");
    openTab(StyleTab::Makeup);
    tapGarment(makeup("Rose Petal", "_fair").id);
    ASSERT_EQ(avatar().getMakeup()->id, makeup("Rose Petal", "_fair").id);

    openTab(StyleTab::Skin);
    EXPECT_THAT(selectedSkins(), ElementsAre("_fair"));
    chooseSkin("Tan");
    game.screenshot("SkinTab");
    EXPECT_EQ(avatar().getSkin(), "_tan");
    EXPECT_EQ(avatar().getMakeup()->id, makeup("Rose Petal", "_tan").id);
    EXPECT_EQ(avatar().getHair()->id, hair);
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_THAT(selectedSkins(), ElementsAre("_tan"));

    // A tap on the skin already worn must add no step, or the single undo below would stop at
    // "_tan".
    const int steps = avatar().getHistoryIter();
    chooseSkin("Tan");
    EXPECT_EQ(avatar().getHistoryIter(), steps);

    // One undo takes back skin and makeup together, so the two belong to one step.
    game.tapText("Undo");
    game.settle();
    EXPECT_EQ(avatar().getSkin(), "_fair");
    EXPECT_EQ(avatar().getMakeup()->id, makeup("Rose Petal", "_fair").id);
    EXPECT_THAT(selectedSkins(), ElementsAre("_fair"));
}

TEST_F(SkinJourney, MakeupThatArrivesLateGoesOnlyOnItsOwnSkin)
{
    openRoom(kClassicAccount);
    room().applyTheSkin("_fair", true);
    const std::int32_t lateMakeup = makeup("Rose Petal", "_tan").id;
    // Held before Tan is chosen, so that Light Olive is chosen while the tan makeup is still on
    // its way.
    game.holdReply("/" + std::to_string(lateMakeup) + "_");
    openTab(StyleTab::Makeup);
    tapGarment(makeup("Rose Petal", "_fair").id);
    openTab(StyleTab::Skin);
    chooseSkin("Tan");
    chooseSkin("Light Olive");

    game.releaseReplies();
    game.settle();
    // The late makeup did arrive; without this, the next check could pass because the reply never
    // came.
    EXPECT_NE(GarmentManager::singleton()->getGarmentForID(lateMakeup), nullptr);
    EXPECT_EQ(garmentValue(avatar().getMakeup()->id, &GarmentDataManager::getSkinColor), "_light_olive");
}

TEST_F(SkinJourney, ABareFaceShowsEveryLookButGoldenEyesAsWorn)
{
    openRoom(kClassicAccount);
    avatar().RemoveGarment(avatar().getMakeup(), true);
    game.settle();
    ASSERT_EQ(avatar().getMakeup(), nullptr);
    openTab(StyleTab::Makeup);

    std::set<GarmentId> locked;
    for (const auto& entry : readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::lockedMakeup))
        locked.insert(entry.id);
    // Looks are gathered by name because a look has a different id for each skin. A name with one
    // id shown as worn and another not would land in both sets, and the exact match on otherLooks
    // would fail.
    std::set<std::string> wornLooks, otherLooks;
    for (const auto& [row, ids] : room().list.rowGarmentIds) {
        for (const GarmentId id : ids) {
            const bool shownWorn = room().list.prevActiveLayouts.contains(id);
            if (locked.contains(id))
                EXPECT_FALSE(shownWorn) << garmentName(id);
            else
                (shownWorn ? wornLooks : otherLooks).insert(garmentName(id));
        }
    }
    // With no locked makeup the check inside the loop would never have run.
    ASSERT_FALSE(locked.empty());
    EXPECT_THAT(otherLooks, ElementsAre("Golden Eyes"));
    EXPECT_THAT(wornLooks, Contains("Rose Petal"));
}

class PersonJourney : public test::CreateLookFixture {
protected:
    static constexpr int kElise = 2;
    static constexpr int kAmara = 3;
    static constexpr int kMei = 4;

    // The cast to a reference throws std::bad_cast when the room is of another class, so a test
    // stops there instead of reading on.
    static BaseDressSceneUltra& ultraRoom() { return dynamic_cast<BaseDressSceneUltra&>(room()); }
    static std::int32_t faceOf(int personId) { return readField(personId, &PersonDataObject::defaultMakeupId); }

    // The grey picture marks the person now on the avatar; one id in the result also means that no
    // other icon is grey.
    static std::vector<int> greyPersons()
    {
        std::vector<int> ids;
        for (const PersonIconLayout* icon : room().skinTab.personIconLayouts) {
            if (icon->find<DynamicButton>("img")->showGrey)
                ids.push_back(icon->getPersonID());
        }
        return ids;
    }

    void choosePerson(int personId)
    {
        for (const PersonIconLayout* icon : room().skinTab.personIconLayouts) {
            if (icon->getPersonID() == personId)
                game.tap(*icon->find("btn"));
        }
        game.settle();
    }

    /// The scene opens on a person drawn at random.
    void openRoomAs(int personId, const desktop::DeviceProfile& device = test::kPhone)
    {
        openRoom("{}", device);
        openTab(StyleTab::Skin);
        choosePerson(personId);
        // Ends on the garments tab, because dress() comes next in the tests.
        openTab(StyleTab::Garments);
    }
};

TEST_F(PersonJourney, ANewPersonWearsTheSameClothesWithHerOwnFace)
{
    openRoomAs(kElise);
    EXPECT_THAT(ultraRoom().personIds, ElementsAre(2, 3, 4, 5, 6, 7));
    const std::vector<std::int32_t> outfit = dress();
    openTab(StyleTab::Skin);
    EXPECT_THAT(greyPersons(), ElementsAre(kElise));

    choosePerson(kAmara);
    game.screenshot("PersonTab");
    EXPECT_EQ(avatar().getCurrentPersonId(), kAmara);
    EXPECT_EQ(avatar().getMakeup()->id, faceOf(kAmara));
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_TRUE(avatar().isTextureReady() && avatar().isVisible());
    EXPECT_FALSE(room().submission.btnSharePressed);
    EXPECT_THAT(greyPersons(), ElementsAre(kAmara));

    const int clicks = room().outfit.personClicks;
    choosePerson(kAmara);
    EXPECT_EQ(room().outfit.personClicks, clicks);

    // The repeated tap above made no step, so one undo leads straight back to the first person,
    // her face included.
    game.tapText("Undo");
    game.settle();
    EXPECT_EQ(avatar().getCurrentPersonId(), kElise);
    EXPECT_EQ(avatar().getMakeup()->id, faceOf(kElise));
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_TRUE(avatar().isTextureReady() && avatar().isVisible());
    EXPECT_THAT(greyPersons(), ElementsAre(kElise));

    game.tapText("Redo");
    game.settle();
    EXPECT_EQ(avatar().getCurrentPersonId(), kAmara);
    EXPECT_THAT(greyPersons(), ElementsAre(kAmara)) << "the icons follow a redo as they follow an undo";
}

TEST_F(PersonJourney, ThePersonAndHerLookSurviveTheBackground)
{
    openRoomAs(kMei);
    const std::vector<std::int32_t> outfit = dress();
    game.background();
    game.foreground();
    game.settle();

    EXPECT_EQ(avatar().getCurrentPersonId(), kMei);
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_TRUE(avatar().isTextureReady() && avatar().isVisible());
    game.tap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Look created"));
}

TEST_F(PersonJourney, ChoosingAgainBeforeTheClothesArriveLosesNone)
{
    openRoomAs(kElise, test::kTablet);
    const std::vector<std::int32_t> outfit = dress();
    openTab(StyleTab::Skin);

    // The replies are held before the first tap, so the second person is chosen while clothes are
    // still awaited. In the end the later choice must win and no garment be missing.
    game.holdReply("mesh/curvy/");
    choosePerson(kAmara);
    choosePerson(kMei);
    game.releaseReplies();
    game.settle();

    game.screenshot("PersonTab");
    EXPECT_EQ(avatar().getCurrentPersonId(), kMei);
    EXPECT_EQ(avatar().getMakeup()->id, faceOf(kMei));
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_TRUE(avatar().isTextureReady() && avatar().isVisible());
}

} // namespace
} // namespace velloquin
