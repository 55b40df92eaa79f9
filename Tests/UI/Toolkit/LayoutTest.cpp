/*
 * Writes small layout files, has the game parse them and checks where elements land and how
 * layouts are found, cached, touched and torn down. Sizes in a file are stage units with y counted
 * down from the top; the placer turns them into window points with y counted up, by rules that
 * depend on the window's shape and the element's name. The placer's window and stage are static
 * state, so a test sets its window before it parses anything. Problems with files and widgets are
 * collected and compared as text.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Scene/SpriteBatchNode.h"
#include "Tests/UI/Toolkit/ToolkitFixture.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/PlacableLayoutCache.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableImage.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/SimpleFileIO.h"

namespace test {
namespace {

using namespace engine;
using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;

class Layouts : public ToolkitFixture {
protected:
    void useWindow(Size window)
    {
        // The window comes first, so that the stage is set against the new window and not the one
        // before it.
        director().setWinSize(window);
        Placer::setStage(1536, 2048);
    }

    /// Position and size of an element placed on a full-screen layout.
    Rect placed(const std::string& widget)
    {
        // The group as large as the stage makes the layout a full screen, where the element alone
        // would make a row of its own size. The element is written first, so it is the first
        // child. The same file name is used again on each call.
        writeLayout("screen", {widget, group("stage", {0, 0, 1536, 2048}, {})});
        const Node* node = PlacableLayout::createAndParseLayout("screen")->getChildren().front();
        return {node->getPosition(), node->getContentSize()};
    }
};

TEST_F(Layouts, ATallPhoneStretchesOnlyTheSpecialNames)
{
    useWindow({720, 1280});
    // The width scale is 720 / 1536 = 0.46875 and the height scale 1280 / 2048 = 0.625. A plain
    // quad takes the smaller one throughout: x 30, y 1280 - 120 = 1160, size 240 x 480. The left
    // avatar stretches to 1024 x 0.625 = 640, the background and the list get 100 more than that,
    // and the footer and the related header keep 1024 unscaled.
    const Rect box(64, 256, 512, 1024);

    EXPECT_EQ(placed(quad("plain", box, 0)), Rect(30, 1160, 240, 480));
    EXPECT_EQ(placed(quad("bg", box, 0)), Rect(30, 1160, 240, 740));
    EXPECT_EQ(placed(element("ScrollView", "list", box)), Rect(30, 1160, 240, 740));
    EXPECT_EQ(placed(quad("footer", box, 0)), Rect(30, 480, 240, 1024));
    EXPECT_EQ(placed(quad("avatar_left", box, 0)), Rect(30, 1160, 240, 640));
    EXPECT_EQ(placed(quad("related_header", box, 0)), Rect(30, 1160, 240, 1024));
    EXPECT_EQ(placed(group("container_a", box, {})), Rect(30, 1179, 240, 1160));
    // Relative values are fractions of the window: a quarter down from 1280 is 960, and half of
    // each side is 360 x 640.
    EXPECT_EQ(placed(quad("half", {0.5, 0.25, 0.5, 0.5}, 0, R"("relative":true)")), Rect(360, 960, 360, 640));
}

TEST_F(Layouts, InARowOnlyTheNamesThatStretchLeaveTheSmallerScale)
{
    useWindow({720, 1280});
    const Rect box(64, 20, 512, 100);
    writeLayout("row", {quad("plain", box, 0), quad("fix", box, 0), quad("btn_left", box, 0),
                        quad("flash", {64, 1300, 512, 100}, 0)});
    const PlacableLayout* row = PlacableLayout::createAndParseLayout("row");
    const auto boxOf = [row](const char* name) {
        const Node* node = row->find(name);
        return Rect(node->getPosition(), node->getContentSize());
    };

    // The row is as large as its elements reach: 64 + 512 = 576 units across give 270, and 1300 +
    // 100 = 1400 units down give 656.25, rounded to 656. Positions then count from that height and
    // not from the window's.
    EXPECT_EQ(row->getContentSize(), Size(270, 656));
    EXPECT_EQ(boxOf("plain"), Rect(30, 647, 240, 47));
    EXPECT_EQ(boxOf("fix"), Rect(30, 644, 240, 300));
    // Same top as the plain quad, but the height goes by the larger scale: 100 x 0.625 = 62.5,
    // rounded to 63.
    EXPECT_EQ(boxOf("btn_left"), Rect(30, 647, 240, 63));
    EXPECT_EQ(boxOf("flash"), Rect(30, 1300, 240, 100));
}

TEST_F(Layouts, OnThreeByTwoListsKeepTheirShapeAndLowElementsSink)
{
    useWindow({768, 1152});

    // The scales are 0.5 across and 0.5625 down. The list takes 0.5 for both, so 1000 units become
    // 500 points.
    EXPECT_EQ(placed(element("ScrollView", "list", {0, 0, 1536, 1000})), Rect(0, 1152, 768, 500));
    EXPECT_EQ(placed(quad("high", {0, 200, 100, 320}, 0)), Rect(0, 1052, 50, 160));
    // 1600 units down would be 1152 - 800 = 352; the low element stands 10 points below that.
    EXPECT_EQ(placed(quad("low", {0, 1600, 100, 320}, 0)), Rect(0, 342, 50, 160));
}

TEST_F(Layouts, WindowHeightsRoundUpToAStandardOneAndKnownShapesAreKnown)
{
    // Each standard height maps to itself and one more goes to the next. Past 2560 there is no
    // larger one, so the height is returned as it is.
    const struct {
        float height;
        int standard;
    } heights[] = {{500, 640}, {640, 640}, {641, 800}, {1024, 1024}, {1025, 1280}, {2560, 2560}, {2561, 2561}};
    for (const auto& [height, standard] : heights) {
        Placer::winHeight = height;
        EXPECT_EQ(Placer::getFullDeviceHeight(), standard) << height;
    }

    const auto isKnown = [](float ratio) {
        Placer::aspectRatio = ratio;
        return !Placer::hasUnknownAspectRatio();
    };
    // 16:9 itself lies within four units in the last place of the known value just above it.
    for (const float known : {1.25f, 1.3333330154418945f, 1.5f, 16.0f / 9, 1.775f})
        EXPECT_TRUE(isKnown(known)) << known;
    for (const float unknown : {1.4f, 1.77779f, 2.0f})
        EXPECT_FALSE(isKnown(unknown)) << unknown;
}

TEST_F(Layouts, AnEnlargedStageFloorsAndLaterStagesAreIgnored)
{
    useWindow({2304, 3072});

    // At a scale of 1.5 the fractions are dropped: x 1.5 becomes 1, y 3072 - 1.5 becomes 3070 and
    // the sides of 7.5 become 7.
    EXPECT_EQ(placed(quad("odd", {1, 1, 5, 5}, 0)), Rect(1, 3070, 7, 7));
    EXPECT_EQ(Placer::stageWidth, 1536);
}

TEST_F(Layouts, ADialogIsCentredAndItsDimCoversTheWindowButAnOverlayFillsIt)
{
    useWindow({720, 1280});
    writeLayout("dialog", {quad("dim", {0, 0, 1536, 1024}, 0)});

    const auto dialog = make<FakeScreen>("dialog");
    // The traits have to be in place before the layout is parsed, since they decide how it is
    // placed. Both screens read the same file, so the traits alone make the difference.
    dialog->traits = PopupTraits{};
    dialog->parseLayout();
    // 1024 units at 0.46875 are 480 points, and (1280 - 480) / 2 = 400 centres them. The dim is
    // twice the window's height, so it reaches past the dialog's own box. The overlay takes the
    // height scale instead: 1024 x 0.625 = 640.
    EXPECT_EQ(dialog->getBoundingBox(), Rect(0, 400, 720, 480));
    EXPECT_EQ(dialog->getChildSize("dim"), Size(720, 2560));

    const auto overlay = make<FakeScreen>("dialog");
    overlay->traits = PopupTraits{.isOverlay = true};
    overlay->parseLayout();
    EXPECT_EQ(overlay->getBoundingBox(), Rect(0, 0, 720, 640));
}

TEST_F(Layouts, APhoneTakesThePhoneVariant)
{
    writeLayout("both", {quad("plain", {0, 0, 9, 9}, 0)});
    writeLayout("phone_both", {quad("phone", {0, 0, 9, 9}, 0)});

    const PlacableLayout* layout = PlacableLayout::createAndParseLayout("both");
    EXPECT_TRUE(layout->hasPlacedElement("phone"));
    EXPECT_EQ(layout->sheetName, "phone_both-hd");
    // The frame's name is put in lower case, and the sheet gets the same prefix and suffix as a
    // layout's.
    EXPECT_EQ(PlacableImage::frameName("shop", "Star_On"), "phone_shop-hd:star_on");
}

class TabletLayouts : public ToolkitFixture {
protected:
    TabletLayouts() : ToolkitFixture({.profile = kTablet}) {}
};

TEST_F(TabletLayouts, ATabletTakesThePlainFileAndItsOwnSheet)
{
    const auto bar = make<TabbedLayout>(4);
    scene.addChild(bar);
    for (int index = 0; index < 4; ++index)
        bar->setButtonLabel(index, index == 1 ? "Abendgarderobe" : "Neu", Fit::Shrink, TextFlags::UpperCase);
    bar->setButtonToggled(1, true);
    game.screenshot("StageTabbedLayout");
    EXPECT_EQ(bar->getContentSize().width, Placer::winWidth);
    EXPECT_EQ(bar->getButtonAt(1)->getStateLabel()->getLbl()->getLineCount(), 1);

    writeLayout("both", {quad("plain", {0, 0, 9, 9}, 0)});
    writeLayout("phone_both", {quad("phone", {0, 0, 9, 9}, 0)});
    EXPECT_TRUE(PlacableLayout::createAndParseLayout("both")->hasPlacedElement("plain"));

    // A tablet's smallest fitted text is larger than a phone's.
    PlacableLabel* line = show({label("line", {0, 0, 100, 20}, 14)})->findLabel("line");
    line->setMaxLines(1);
    line->setText("Die Abendgarderobe der Saison ist soeben eingetroffen", Fit::Shrink);
    EXPECT_EQ(line->getminFontSize(), 16);
    // The text is far too long for 100 points, so shrinking stops at the smallest size and not
    // where the text would fit.
    EXPECT_EQ(line->getLbl()->getFontSize(), 16);
}

/// Where a ready-made bullet row puts its text and its hairline, in the row's own coordinates, on the game's stage.
struct BulletRow {
    float height;
    Rect text;
    Rect line;
};

BulletRow placeBullet(const std::string& message)
{
    Placer::setStage(1536, 2048);
    const PlacableLayout* row = PlacableLayout::createBaseBullet("*", message);
    const Node* text = row->findLabel("txt_message");
    const Node* line = row->findOptional("separator");
    EXPECT_NE(text, nullptr);
    EXPECT_NE(line, nullptr);
    // The checks above only note a failure and go on, since a function that returns a value can't
    // use the asserting kind. The empty row returned here makes the caller's comparison of heights
    // fail, so nothing goes on with null elements.
    if (!text || !line)
        return {};
    return {row->getContentSize().height, text->getBoundingBox(), line->getBoundingBox()};
}

/// A bullet's hairline sets it off from the row before it: at the row's top, clear of the text under it, whether the
/// text takes one line or grows over several. The text's growth already keeps the layout's dividers in place, so a
/// second move by the growth would put the line through the text.
void expectHairlinesAtTheTopOfBullets()
{
    const BulletRow oneLine = placeBullet("Borrow garments");
    const BulletRow wrapped = placeBullet("Borrow garments from your house's closet, chat and swap styling advice with "
                                          "your members, and race your house down the runway rally for prizes");
    // If the long text did not wrap, both rows would be alike and the checks below would prove
    // nothing about growth.
    ASSERT_GT(wrapped.height, oneLine.height) << "the long text grew";
    for (const BulletRow& row : {oneLine, wrapped}) {
        EXPECT_NEAR(row.line.maxY(), row.height, 0.5f) << "the line stands at the row's top";
        EXPECT_GE(row.line.minY(), row.text.maxY()) << "clear of the text";
        EXPECT_GE(row.text.minY(), 0) << "and the text stays inside its row";
    }
    EXPECT_NEAR(wrapped.height - wrapped.text.maxY(), oneLine.height - oneLine.text.maxY(), 0.5f)
        << "the text keeps its distance from the line when it grows";
}

TEST_F(Layouts, OnAPhoneABulletKeepsItsHairlineAtItsTopOverOneLineOrSeveral)
{
    useWindow({720, 1280});
    expectHairlinesAtTheTopOfBullets();
}

TEST_F(TabletLayouts, OnATabletABulletKeepsItsHairlineAtItsTopOverOneLineOrSeveral)
{
    expectHairlinesAtTheTopOfBullets();
}

TEST_F(Layouts, AMissingOrDamagedFileGivesAnEmptyLayoutOnWhichTheHelpersDoNothing)
{
    writeFile("damaged.json", R"({"elements":[{"klass")");
    for (const char* name : {"absent", "damaged"}) {
        PlacableLayout* layout = PlacableLayout::createAndParseLayout(name);
        EXPECT_EQ(layout->getChildrenCount(), 0);
        // The helpers accept a name that isn't there: they return 0 or null and note one problem
        // with the layout's name and the widget's.
        EXPECT_EQ(layout->setText("txt", "text", Fit::GrowHeight), 0);
        EXPECT_EQ(layout->onTap("btn", [] {}), nullptr);
    }
    EXPECT_THAT(screen.takeAssetProblems(),
                ElementsAre("missing file: absent.json", "missing widget: absent: txt", "missing widget: absent: btn",
                            "damaged file: damaged.json", "missing widget: damaged: txt",
                            "missing widget: damaged: btn"));
}

TEST_F(Layouts, AFileWrittenOverIsReadAfreshEvenAtTheSameSize)
{
    writeLayout("row", {quad("first", {0, 0, 9, 9}, 0)});
    EXPECT_TRUE(PlacableLayout::createAndParseLayout("row")->hasPlacedElement("first"));
    EXPECT_TRUE(PlacableLayout::createAndParseLayout("row")->hasPlacedElement("first"));

    // "first" and "other" are equally long, so the file keeps its size, and a cache that compared
    // sizes alone would return the old layout.
    writeLayout("row", {quad("other", {0, 0, 9, 9}, 0)});
    const PlacableLayout* rewritten = PlacableLayout::createAndParseLayout("row");
    EXPECT_TRUE(rewritten->hasPlacedElement("other"));
    EXPECT_FALSE(rewritten->hasPlacedElement("first"));

    writeFile("row.json", R"({"elements":[{"klass")");
    EXPECT_EQ(PlacableLayout::createAndParseLayout("row")->getChildrenCount(), 0) << "a damaged file is no older one";
    EXPECT_THAT(screen.takeAssetProblems(), ElementsAre("damaged file: row.json"));
}

TEST_F(Layouts, AFileThatTheGameWritesBeforeThePackagedOneTakesItsPlaceUntilItIsDeleted)
{
    const auto layoutWith = [](const std::string& name) {
        return R"({"elements":[{"klass":"Quad","name":")" + name + R"(","x":0,"y":0,"w":9,"h":9}]})";
    };
    const auto madeWith = [](const std::string& name) {
        return PlacableLayout::createAndParseLayout("dynamic_spacer")->hasPlacedElement(name);
    };
    const std::string downloaded = screen.scratchDirectory() / "dynamic_spacer.json";
    const std::string aside = screen.scratchDirectory() / "aside.json";
    EXPECT_TRUE(madeWith("spacer"));

    // The scratch folder is searched before the packaged files, so the same name there hides the
    // packaged layout, whose element is "spacer".
    ASSERT_TRUE(simple_file_io::writeFileAtomically(downloaded, layoutWith("downloaded")));
    EXPECT_TRUE(madeWith("downloaded"));
    EXPECT_FALSE(madeWith("spacer"));

    // A file moved into place has to be noticed just like one written there, although it was
    // written under another name.
    ASSERT_TRUE(simple_file_io::writeFileAtomically(aside, layoutWith("moved")));
    ASSERT_TRUE(simple_file_io::MoveFile(aside, downloaded));
    EXPECT_TRUE(madeWith("moved"));

    ASSERT_TRUE(simple_file_io::DeleteFile(downloaded));
    EXPECT_TRUE(madeWith("spacer"));
    EXPECT_THAT(screen.takeAssetProblems(), IsEmpty());
}

TEST_F(Layouts, PathsFindTheFirstOfANameAndSelectCells)
{
    const Rect box(0, 0, 720, 100);
    PlacableLayout* layout = show({group("a", box, {group("inner", box, {quad("twin", box, 1)})}), quad("twin", box, 2),
                                   quad("outside", box, 3), element("Unknown", "skipped", box),
                                   element("ScrollView", "content", {0, 0, 720, 600})});
    writeLayout("row", {quad("face", box, 0)});
    PlacableScrollView* list = layout->getScrollView();
    for (int row = 0; row < 6; ++row)
        list->addRow(PlacableLayout::createAndParseLayout("row"), "tag" + std::to_string(row));
    const auto cell = [list](int row) -> Node* { return list->getCellAtIndex(row); };

    // The search goes into groups in the order of the file, so the twin inside the first group
    // comes before the later one beside it. A dotted path may skip levels: "a.twin" passes over
    // "inner".
    EXPECT_EQ(layout->find("a.twin"), layout->find("twin"));
    EXPECT_EQ(layout->find("twin")->getParent(), layout->find("inner"));
    // An empty path or step finds nothing, a name is looked for only below the step before it, an
    // element of an unknown class isn't made, and cell selectors mean nothing to the plain search.
    for (const char* path : {"", "a.outside", "skipped", "a..twin", "content.[#1]"})
        EXPECT_FALSE(layout->hasPlacedElement(path)) << path;

    const auto special = [&](const char* path) { return JsonPlacer::getPlacedInstanceDotStringSpecial(layout, path); };
    EXPECT_EQ(special("content.[#2]"), cell(2));
    // Cells are picked by index from 0 or by tag, and the step after a cell leads to the layout
    // inside it.
    EXPECT_EQ(special("my_scroll_view.[?tag4].row"), list->getCellAtIndex(4)->getCellData());
    // Six rows end at index 5. An index that is too high, negative or too large for an int gives
    // null, and so do an open bracket and a selector on something that isn't a list.
    for (const char* path : {"content.[#6]", "content.[#-1]", "content.[#99999999999]", "content.[#2", "a.[#0]"})
        EXPECT_EQ(special(path), nullptr) << path;

    const JsonPlacer& placer = *layout->getPlacer();
    // The end of a range is left out, so 2 to 5 gives three cells. Selectors without the dash
    // between them are a plain list of cells.
    EXPECT_THAT(placer.getPlacedInstanceDotStringSpecialRange("content.[#2].-.[#5]"),
                ElementsAre(cell(2), cell(3), cell(4)));
    EXPECT_THAT(placer.getPlacedInstanceDotStringSpecialRange("content.[#0].[?tag3]"), ElementsAre(cell(0), cell(3)));
    EXPECT_THAT(placer.getPlacedInstanceDotStringSpecialRange("a.[#0]"), IsEmpty());
}

TEST_F(Layouts, AContainerInOneOfTheSameSizeSharesItsBatch)
{
    const Rect whole(0, 0, 100, 100);
    writeLayout("boxes", {group("outer", whole,
                                {group("same", whole, {quad("a", {0, 0, 9, 9}, 0)}),
                                 group("smaller", {0, 0, 50, 50}, {quad("b", {0, 0, 9, 9}, 0)})})});
    const auto layout = make<PlacableLayout>("boxes");
    // The batch has to be there under its tag before parsing, because the containers look for one
    // while they are made.
    layout->addChild(make<SpriteBatchNode>(nullptr), 0, PlacableContainer::kBatchTag);
    layout->parseLayout();

    const auto* outer = layout->find<PlacableContainer>("outer");
    const auto* same = layout->find<PlacableContainer>("outer.same");
    const auto* smaller = layout->find<PlacableContainer>("outer.smaller");
    // Without this, two null batches would pass as a shared one.
    ASSERT_NE(outer->getBatchNode(), nullptr);
    EXPECT_EQ(same->getBatchNode(), outer->getBatchNode());
    EXPECT_TRUE(same->sharesParentBatch);
    EXPECT_NE(smaller->getBatchNode(), outer->getBatchNode());
    EXPECT_FALSE(smaller->sharesParentBatch);
}

TEST_F(Layouts, ASheetStaysUntilItsLastLayoutIsTornDownEvenIfOneExitsTwice)
{
    const Ref first = PlacableLayout::createAndParseLayout("tabs_2");
    const Ref second = PlacableLayout::createAndParseLayout("tabs_2");
    scene.addChild(first);
    scene.addChild(second);

    // Removal makes the layout exit a second time. It may give up its share of the sheet only
    // once, or the count would fall to 0 while the second layout still uses it.
    first->onExit();
    first->removeFromParent();
    EXPECT_FALSE(first->hasPlacedElement("btn_1"));
    EXPECT_EQ(PlacableLayout::storedSpriteSheets().at(second->sheetName), 1);

    second->removeFromParent();
    EXPECT_THAT(PlacableLayout::storedSpriteSheets(), IsEmpty());
}

TEST_F(Layouts, CachedAndKeptLayoutsSurviveLeavingTheScene)
{
    PlacableLayout* cached = show({quad("face", {0, 0, 9, 9}, 0)});
    cached->setShouldCacheLayout(true);
    cached->onExit();
    cached->removeFromParent();
    // The test holds no reference here, so after this frame the layout is alive only because the
    // cache keeps it.
    screen.step();
    EXPECT_EQ(PlacableLayout::createAndParseLayout("shown"), cached);
    EXPECT_TRUE(cached->hasPlacedElement("face"));
    // Handing a layout out takes it from the cache, so two callers can't be given the same one.
    EXPECT_EQ(PlacableLayoutCache::cache.getLayout("shown"), nullptr);

    const Ref kept = show({quad("face", {0, 0, 9, 9}, 0)});
    kept->keepAliveOnExit = true;
    kept->removeFromParent();
    EXPECT_TRUE(kept->hasPlacedElement("face"));
}

TEST_F(Layouts, NothingOutlivesAScreenThatWasUsedAndRemoved)
{
    // Counted before anything is shown, so whatever the tap, the drag and the headers leave behind
    // would show up as a difference at the end.
    const int nodesBefore = Node::liveCount();
    PlacableLayout* layout =
        show({element("ScrollView", "content", {0, 0, 720, 600}), button("btn", {0, 700, 99, 99})});
    layout->onTap("btn", [] {});
    for (int row = 0; row < 9; ++row)
        layout->getScrollView()->addSectionHeader(PlacableLayout::createBaseTitle("Title"));
    screen.tap(*layout->find("btn"));
    screen.drag({300, 750}, {300, 1200});

    layout->removeFromParent();
    screen.step(2);
    EXPECT_EQ(Node::liveCount(), nodesBefore);
}

TEST_F(Layouts, AQuickSidewaysFlickIsASwipeAndAnythingElseAnEnd)
{
    PlacableLayout* layout = show({quad("face", {0, 0, 720, 400}, 0)});
    std::vector<std::string> heard;
    layout->setSwipeCallbk(
        [&](float, SwipeDirection way) { heard.push_back(way == SwipeDirection::Right ? ">" : "<"); });
    layout->setTouchEndCallbk([&] { heard.push_back("end"); });

    // The layout covers the top 400 points, from 880 up. The first two drags are quick and mostly
    // sideways; the third takes 13 steps instead of 5, and the fourth goes as far up as across.
    // The last starts at 500, below the layout, and is not heard at all.
    screen.drag({100, 1000}, {300, 1050}, 5);
    screen.drag({300, 1000}, {100, 1000}, 5);
    screen.drag({100, 1000}, {300, 1000}, 13);
    screen.drag({100, 1000}, {200, 1100}, 5);
    screen.drag({100, 500}, {300, 500}, 5);
    EXPECT_THAT(heard, ElementsAre(">", "<", "end", "end"));
}

TEST_F(Layouts, ADialogClaimsTouchesAnywhere)
{
    int taps = 0;
    show({button("btn", {0, 0, 99, 99})})->onTap("btn", [&] { ++taps; });
    const auto dialog = make<FakeScreen>();
    dialog->traits = PopupTraits{};
    // Far smaller than the window and away from the button, so the dialog takes the tap by its
    // traits and not by its box.
    dialog->setContentSize({10, 10});
    scene.addChild(dialog);
    screen.step();
    // Compared after the tap, so that a touch which kept a reference to the dialog would be
    // noticed.
    const int references = dialog->getReferenceCount();

    screen.tap(Vec2(50, 1230));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(dialog->getReferenceCount(), references);
}

TEST_F(Layouts, ASlideIgnoresASecondOneAndReportsOnce)
{
    PlacableLayout* layout = show({quad("face", {0, 0, 9, 9}, 0)});
    int reports = 0;
    layout->setupSlideEffect(
        200, [&] { ++reports; }, nullptr, 0.3f);
    // Shorter than the first slide, so if it were accepted it would change the end position or add
    // a second report.
    layout->setupSlideEffect(
        -50, [&] { ++reports; }, nullptr, 0.1f);
    screen.stepSeconds(0.5);

    EXPECT_EQ(layout->getPositionX(), 200);
    EXPECT_EQ(reports, 1);
}

TEST_F(Layouts, OnlyTheFirstVisitToAScreenCounts)
{
    const auto layout = make<PlacableLayout>();
    EXPECT_FALSE(layout->checkForTourPopup(UserDataObject::kVisitedShop));

    // With no user stored the answer was false. This user's mask already holds the inbox but not
    // the shop, so the shop answers true once, and that call itself records the visit.
    ModelsCache::singleton()->storeModels(
        parseJson(R"([{"$":"HelpInfoData","id":0},{"$":"UserData","id":7,"visited_screen":1}])"));
    EXPECT_FALSE(layout->checkForTourPopup(UserDataObject::kVisitedInbox));
    EXPECT_TRUE(layout->checkForTourPopup(UserDataObject::kVisitedShop));
    EXPECT_FALSE(layout->checkForTourPopup(UserDataObject::kVisitedShop));
}

TEST_F(Layouts, SpacersAreHiddenAndTakeTheHeightAskedFor)
{
    const LayoutHelper& helper = *LayoutHelper::getInstance();
    // The height comes before the width in the call, the other way round from the size it is
    // compared with.
    EXPECT_EQ(helper.addGenericSpacer(true, 40, 300)->getContentSize(), Size(300, 40));
    // In whole points, as every layout is: a gap of a fraction more would move each row after it down a point.
    EXPECT_EQ(helper.addGenericSpacer(true, 40.7f, 300.5f)->getContentSize(), Size(300, 40));
    EXPECT_EQ(helper.addGenericSpacer(false, 55.9f, 0)->getContentSize().height, 55);
    // The other kind is a list's gutter: the width of its file, and its height when none is asked for.
    const Size ofFile = PlacableLayout::createAndParseLayout("dynamic_spacer")->getContentSize();
    ASSERT_GT(ofFile.height, 0);
    // This kind takes the height asked for but ignores the 300, and a height of 0 means the file's
    // own.
    EXPECT_EQ(helper.addGenericSpacer(false, 55, 300)->getContentSize(), Size(ofFile.width, 55));
    EXPECT_EQ(helper.addGenericSpacer(false, 0, 300)->getContentSize(), ofFile);
    EXPECT_FALSE(helper.addGenericSpacer(true, 40, 300)->isVisible());
    EXPECT_FALSE(helper.addGenericSpacer(false, 55, 300)->isVisible());
}

TEST_F(Layouts, ABaseSpacerMeasuresTheSizeAskedForAndNoMore)
{
    // A gap that came out as its size squared counted 435600 x 3600 wherever its scaled size was read.
    PlacableLayout* spacer = PlacableLayout::createBaseSpacer(660, 60);
    EXPECT_EQ(spacer->getContentSize(), Size(660, 60));
    EXPECT_EQ(spacer->getBoundingBox().size, Size(660, 60));
    auto* quad = spacer->getChildOfType<Quad>();
    ASSERT_NE(quad, nullptr);
    // The layout's own size says nothing about the quad inside it, whose size and scale multiply
    // here and have to give 660 x 60 together.
    EXPECT_EQ(quad->getScaledContentSize(), Size(660, 60));
    EXPECT_EQ(quad->getBoundingBox().size, Size(660, 60));
}

} // namespace
} // namespace test
