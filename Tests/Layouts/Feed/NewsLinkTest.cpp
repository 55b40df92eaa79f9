/*
 * Checks the pairs that are reported when a news link is clicked.
 */
#include "Layouts/Feed/AlertLayout.h"

#include <gtest/gtest.h>

using namespace velloquin;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(NewsLink, PixelPairsNameWhatTheLinkNamesAndKeepOnlyTheDigitsOfItsId)
{
    // The id "st9x01" keeps its digits and is sent as 901. A web address goes under "name" with
    // the blank as %20 and the slash as %2f, in lower case. An empty Scene is left out, and the
    // link's other names are still sent.
    const struct {
        LinkRecord link;
        Pairs expected;
    } cases[] = {
        {{{"Scene", "StoriesLevelOne"}, {"GoToId", "st9x01"}},
         {{"action_item", "click_news_link"}, {"Scene", "StoriesLevelOne"}, {"GoToId", "901"}}},
        {{{"Web", "a b/c"}}, {{"action_item", "click_news_link"}, {"name", "a%20b%2fc"}}},
        {{{"Tab", "2"}, {"SecondaryScene", "ArticleLevelTwo"}, {"Scene", ""}},
         {{"action_item", "click_news_link"}, {"SecondaryScene", "ArticleLevelTwo"}, {"Tab", "2"}}},
        // An id without digits would be sent empty, so it is not sent.
        {{{"Scene", "ShopLevelOne"}, {"GoToId", "none"}},
         {{"action_item", "click_news_link"}, {"Scene", "ShopLevelOne"}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(newsLinkPixelPairs(each.link), each.expected);
}

} // namespace
