// Overflow-checked sums and products for sizes taken from files and servers.
#include "model/CheckedArithmetic.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brevora;

namespace {
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
} // namespace

TEST(CheckedArithmetic, ProductsAreExactOrNothing)
{
    // Two int32 maxima multiply to about 4.6e18, which fits int64; 6063467040 x 1986617953 is
    // about 1.2e19, which does not.
    EXPECT_EQ(checkedProduct(kMax32, kMax32), std::int64_t(kMax32) * kMax32);
    EXPECT_EQ(checkedProduct(std::int64_t(6063467040), 1986617953), std::nullopt);
    EXPECT_EQ(checkedProduct(kMax64, 1), kMax64);
    EXPECT_EQ(checkedProduct(kMax64, -1), -kMax64);
    // The negated int64 minimum has no int64 value.
    EXPECT_EQ(checkedProduct(std::numeric_limits<std::int64_t>::min(), -1), std::nullopt);
    // 3 x 5 x 7 = 105 fits; below, 65536 cubed is 2^48 and fits, and the fourth factor reaches
    // 2^64, which does not.
    EXPECT_EQ(checkedProduct(3, 5, 7), 105);
    // A later factor that overflows, after partial products that fit.
    EXPECT_EQ(checkedProduct(65536, 65536, 65536, 65536), std::nullopt);
    // Result types narrower than the operands.
    EXPECT_EQ(checkedProduct<std::int32_t>(46341, 46341), std::nullopt);
    // 46341 squared, 2147488281, is past the int32 maximum 2147483647, while 46340 squared,
    // 2147395600, fits.
    EXPECT_EQ(checkedProduct<std::int32_t>(46340, 46340), 46340 * 46340);
    EXPECT_EQ(checkedProduct<std::int32_t>(std::int64_t(1) << 40, 0), std::nullopt); // the operand itself does not fit
}

TEST(CheckedArithmetic, NegativeCountsDoNotFitUnsignedSizes)
{
    EXPECT_EQ(checkedProduct<std::size_t>(-1, 8), std::nullopt);
    EXPECT_EQ(checkedProduct<std::size_t>(3, -8), std::nullopt);
    EXPECT_EQ(checkedProduct<std::size_t>(kMax32, 12), std::size_t(kMax32) * 12);
    // (max / 2 + 1) x 2 is one more than the size_t maximum.
    EXPECT_EQ(checkedProduct<std::size_t>(std::numeric_limits<std::size_t>::max() / 2 + 1, 2u), std::nullopt);
}

TEST(CheckedArithmetic, SumsAndCasts)
{
    // With no result type given the sum is an int64, so 0xFFFFFFF0 + 0x20 fits; as uint32 it
    // exceeds the maximum and is refused.
    EXPECT_EQ(checkedSum(0xFFFFFFF0u, 0x20u), std::int64_t(0x100000010));
    EXPECT_EQ(checkedSum<std::uint32_t>(0xFFFFFFF0u, 0x20u), std::nullopt);
    EXPECT_EQ(checkedSum<std::int32_t>(kMax32, 1), std::nullopt);
    EXPECT_EQ(checkedSum<std::int32_t>(kMax32, 1, -2), std::nullopt); // no step may overflow
    // The same terms in this order stay in range: max - 2, then max - 1.
    EXPECT_EQ(checkedSum<std::int32_t>(kMax32, -2, 1), kMax32 - 1);
    EXPECT_EQ(checkedSum(kMax64, -1, 1), kMax64);
    EXPECT_EQ(checkedCast<std::int32_t>(std::int64_t(kMax32) + 1), std::nullopt);
    EXPECT_EQ(checkedCast<std::int32_t>(std::uint64_t(-1)), std::nullopt);
    EXPECT_EQ(checkedCast<std::int64_t>(std::numeric_limits<unsigned long>::max()), std::nullopt);
    EXPECT_EQ(checkedCast<std::uint8_t>(255), 255);
}

static_assert(checkedProduct(1000, 1000) == 1000000, "usable in constant expressions");
