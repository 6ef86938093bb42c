#pragma once
// Arithmetic on sizes, offsets and counts that come from outside: a file, a server's
// record, a picture's header. Such a value may be anything its field can hold, so
// every sum and product made of them is computed with an overflow check and gives
// nothing when the true result does not fit the result type. The caller then refuses
// the input as damaged instead of going on with a wrapped value.
//
// The operands may be of any integer types; the result is exact or nothing. A
// negative value never fits an unsigned result type, so checkedProduct<std::size_t>(
// count, itemSize) also refuses a negative count (but a product with a zero operand
// is 0, whatever the sign of the others).
//
// Nothing compares unequal to every number, so `checkedProduct(a, b) != expected` is a
// safe test. Ordering an empty optional is not (it is less than every number): test
// for nothing before comparing with < or >.
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace brevora {

// value as R, or nothing when R cannot hold it.
template <std::integral R, std::integral T>
constexpr std::optional<R> checkedCast(T value)
{
    if (!std::in_range<R>(value))
        return std::nullopt;
    return static_cast<R>(value);
}

namespace detail {
// first as R, then each of rest folded in by step(value, operand), which returns true
// when the result does not fit.
template <std::integral R, class Step, std::integral First, std::integral... Rest>
constexpr std::optional<R> checkedFold(Step step, First first, Rest... rest)
{
    std::optional<R> result = checkedCast<R>(first);
    if (result && (step(*result, rest) || ...))
        return std::nullopt;
    return result;
}
} // namespace detail

// first x rest... computed in R, or nothing when any operand or partial product does
// not fit R.
template <std::integral R = std::int64_t, std::integral First, std::integral... Rest>
constexpr std::optional<R> checkedProduct(First first, Rest... rest)
{
    return detail::checkedFold<R>([](R& value, auto operand) { return __builtin_mul_overflow(value, operand, &value); },
                                  first, rest...);
}

// first + rest... computed in R, or nothing when any operand or partial sum does not
// fit R.
template <std::integral R = std::int64_t, std::integral First, std::integral... Rest>
constexpr std::optional<R> checkedSum(First first, Rest... rest)
{
    return detail::checkedFold<R>([](R& value, auto operand) { return __builtin_add_overflow(value, operand, &value); },
                                  first, rest...);
}

} // namespace brevora
