/*
 * Joins several texts and deals them back out as the same number of pieces with roughly equal word
 * counts, counting words as gaps plus one.
 */
#include "model/TextBalance.h"

namespace brevora {

namespace {

// Calls f(i) for the blank at i that starts each gap of the joined text.
template <class F>
void forEachGap(const std::string& text, F&& f)
{
    if (text.size() < 2)
        return;
    // Blanks among the last two characters never start a gap.
    const std::size_t end = text.size() - 2;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == ' ' && (i == 0 || text[i - 1] != ' '))
            f(i);
}

} // namespace

std::vector<std::string> balanceTexts(const std::vector<std::string>& texts)
{
    const std::size_t n = texts.size();
    std::vector<std::string> slots(n);
    // No boxes give an empty result.
    if (n == 0)
        return slots;
    std::string joined;
    for (const std::string& t : texts)
        joined += t;
    std::size_t gaps = 0;
    forEachGap(joined, [&](std::size_t) { ++gaps; });
    const std::size_t words = gaps + 1;
    const std::size_t perBox = (words + n - 1) / n;
    std::size_t slot = 0, cut = 0, count = 0;
    // For "a b c d ee" in 2 boxes there are 4 gaps and 5 words, so perBox is 3. At the third gap
    // (index 5), box 0 gets "a b c " and the last box gets "d ee".
    forEachGap(joined, [&](std::size_t i) {
        // Once only the last slot remains, no more cuts are made, so the last box takes everything
        // left.
        if (++count < perBox || slot + 1 >= n)
            return;
        slots[slot++] = joined.substr(cut, i + 1 - cut);
        cut = i + 1;
        count = 0;
    });
    slots[n - 1] = joined.substr(cut);
    return slots;
}

} // namespace brevora
