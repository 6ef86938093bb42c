// Balancing the text of several graphic text boxes.
#include "model/TextBalance.h"

#include <gtest/gtest.h>

using namespace brevora;

TEST(TextBalance, DealsTheWordsOutEvenly)
{
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        // Joined with nothing between: "one twothree four" has two gaps, three words, two a box.
        {{"one two", "three four"}, {"one twothree ", "four"}},
        // The blank within the last two characters is no gap: the last box takes it all.
        {{"a", " ", "b"}, {"", "", "a b"}},
        // A run of blanks is one gap; the cut takes only its first blank.
        {{"a b  c d", " e f", ""}, {"a b ", " c d ", "e f"}},
        // The gap before the last letter is too near the end to count: four words, two a box.
        {{"v w x y z", ""}, {"v w ", "x y z"}},
        {{"alone"}, {"alone"}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(balanceTexts(c.in), c.out) << ::testing::PrintToString(c.in);
}
