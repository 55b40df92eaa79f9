#include "Engine/Actions/ActionManager.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Math/Matrix4.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Engine/Pictures.h"
#include "Tests/Support/EngineFixture.h"

using namespace engine;
using namespace engine::colors;

namespace {

/// A node turned about an axis of its plane, seen in perspective from the screen's centre line.
class TurnInSpaceTest : public test::EngineFixture {
protected:
    TurnInSpaceTest() : EngineFixture({200, 200}) {}

    Sprite* addCentredSprite()
    {
        auto* sprite = addToScene<Sprite>(texture.get());
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(100, 100);
        return sprite;
    }

    /// How many pixels of the column, top to bottom, are not black.
    static int litHeight(const Image& image, int x)
    {
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            lit += image.getPixel(x, y).rgb() != kBlack ? 1 : 0;
        return lit;
    }

    /// The first column of the row, from the left, whose colour differs from the first lit one: where the picture's
    /// left half ends.
    static int endOfLeftHalf(const Image& image, int y)
    {
        Color3 left = kBlack;
        for (int x = 0; x < 200; ++x) {
            const Color3 colour = image.getPixel(x, y).rgb();
            if (left == kBlack)
                left = colour;
            else if (colour != left)
                return x;
        }
        return -1;
    }

    Ref<Texture> texture = make<Texture>(test::quartersPicture(100).get());
};

TEST_F(TurnInSpaceTest, ATurnAboutTheVerticalAxisMakesTheNearerEdgeTallerAndTheFartherShorter)
{
    Sprite* sprite = addCentredSprite();
    const Ref<Image> flat = screenshot();
    EXPECT_EQ(litHeight(*flat, 52), 100);

    // Turned by +45 degrees about y, the left edge comes towards the eye.
    sprite->setRotation3D({0, 45, 0});
    const Ref<Image> turned = screenshot();
    const int left = litHeight(*turned, 68);
    const int right = litHeight(*turned, 126);
    EXPECT_GT(left, 100);
    EXPECT_LT(right, 100);
    EXPECT_GT(left - right, 10);
    // Narrower than flat, by about cos 45: the edges are no longer 100 apart.
    EXPECT_EQ(litHeight(*turned, 52), 0);
    EXPECT_EQ(litHeight(*turned, 135), 0);
}

TEST_F(TurnInSpaceTest, ATurnedPictureIsTexturedTrueToThePerspectiveWithNoBendAlongTheDiagonal)
{
    Sprite* sprite = addCentredSprite();
    sprite->setRotation3D({0, 60, 0});
    const Ref<Image> turned = screenshot();
    // The picture's middle column lies on the axis of the turn, which stays at x 100 from top to bottom; drawn with
    // the flat interpolation, each triangle would put it elsewhere, and the two apart.
    for (const int y : {60, 85, 115, 140})
        EXPECT_NEAR(endOfLeftHalf(*turned, y), 100, 1) << "row " << y;
}

TEST_F(TurnInSpaceTest, EdgeOnNothingShowsAndAHalfTurnFromThreeQuartersEndsAsTheFlatPicture)
{
    Sprite* sprite = addCentredSprite();
    const Ref<Image> flat = screenshot();

    sprite->setRotation3D({0, 90, 0});
    EXPECT_EQ(litHeight(*screenshot(), 100), 0);
    sprite->setRotation3D({90, 0, 0});
    EXPECT_EQ(litHeight(*screenshot(), 100), 0);

    sprite->setRotation3D({0, 270, 0});
    sprite->runAction(actions::rotateBy3D(0.5f, {0, 90, 0}));
    stepSeconds(0.25);
    EXPECT_NE(screenshot()->getPixels(), flat->getPixels());
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(sprite->getRotation3D().y, 360);
    EXPECT_EQ(screenshot()->getPixels(), flat->getPixels());
}

TEST_F(TurnInSpaceTest, TurnedPicturesStillShareADrawCallAndTheirChildrenTurnWithThem)
{
    Sprite* first = addCentredSprite();
    Sprite* second = addCentredSprite();
    first->setRotation3D({0, 30, 0});
    second->setRotation3D({0, -30, 0});
    screenshot();
    const auto before = renderer().getDrawCallCount();
    screenshot();
    EXPECT_EQ(renderer().getDrawCallCount() - before, 1u);

    // A flat child of a turned parent is seen where the parent's plane takes it.
    first->setVisible(false);
    second->setRotation3D({0, 90, 0});
    second->addChild(make<Sprite>(texture.get()).get());
    EXPECT_EQ(litHeight(*screenshot(), 100), 0);
}

TEST_F(TurnInSpaceTest, TouchesFindATurnedNodeWhereItIsSeen)
{
    Sprite* sprite = addCentredSprite();
    sprite->setRotation3D({0, 45, 0});
    // The local point seen at a place of the screen is the one that lands there.
    for (const Vec2 local : {Vec2(0, 0), Vec2(10, 90), Vec2(75, 25)}) {
        const Vec2 seen = sprite->convertToWorldSpace(local);
        const Vec2 back = sprite->convertToNodeSpace(seen);
        EXPECT_NEAR(back.x, local.x, 0.01f);
        EXPECT_NEAR(back.y, local.y, 0.01f);
    }
    // The near left edge reaches further from the centre than the far right one.
    const Rect box = sprite->getWorldBoundingBox();
    EXPECT_LT(box.size.width, 100);
    EXPECT_GT(100 - box.minX(), box.maxX() - 100);
    EXPECT_GT(box.size.height, 100);

    sprite->setRotation3D({0, 90, 0});
    EXPECT_NEAR(sprite->getWorldBoundingBox().size.width, 0, 0.01f);
}

TEST_F(TurnInSpaceTest, ActionsRunOnAPausedNodeStayPausedUntilItResumes)
{
    Sprite* sprite = addCentredSprite();
    sprite->pause();
    sprite->runAction(actions::rotateBy3D(0.1f, {0, 90, 0}));
    stepSeconds(0.5);
    EXPECT_EQ(sprite->getRotation3D().y, 0);
    sprite->resume();
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(sprite->getRotation3D().y, 90);
}

} // namespace
