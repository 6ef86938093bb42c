/*
 * Holds the reader's out-of-line parts: the two message builders, the item-count check and the
 * read of a double.
 */
#include "storage/BoundedReader.h"

#include "model/CheckedArithmetic.h"

#include <cstring>

namespace brevora {

FormatError FormatError::unexpectedEnd()
{
    return {"Unexpected end of file. File may be damaged."};
}

FormatError FormatError::bad(std::string_view what, long long value)
{
    return {"Bad " + std::string(what) + " " + std::to_string(value) + ". File may be damaged."};
}

void BoundedReader::requireItems(long long count, std::size_t minBytes, std::string_view what) const
{
    if (count < 0)
        throw FormatError::bad(what, count);
    // A product that overflows size_t gives no value and is treated as more than remains.
    const std::optional<std::size_t> least = checkedProduct<std::size_t>(count, minBytes);
    if (!least || *least > remaining())
        throw FormatError::unexpectedEnd();
}

double BoundedReader::f64()
{
    std::string_view b = bytes(8);
    std::uint64_t u = 0;
    // Bytes are folded from b[7] down to b[0], so b[0] lands in the lowest bits whatever the
    // host's byte order.
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(b[i]);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

} // namespace brevora
