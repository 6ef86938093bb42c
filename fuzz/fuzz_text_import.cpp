// Fuzzes the text import's decoding: the bytes of a text file become a box's lines,
// each ended by CR LF, and the box shows them as UTF-8 or, when they are not valid
// UTF-8, as Windows-1252. Nothing may crash; no line break is lost, made up or left
// bare; the text keeps every other byte in order; and what is shown has one character
// for each byte or is the exact UTF-8 of the bytes (without a leading byte-order mark).
#include "imports/TextImport.h"
#include "model/StoredText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace brevora;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "text import fuzz: %s\n", what);
    std::abort();
}

std::string withoutLineEnds(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = textForBox(bytes);
    if (withoutLineEnds(text) != withoutLineEnds(bytes))
        fail("the text lost or changed bytes");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool cr = text[i] == '\r';
        const bool lf = text[i] == '\n';
        if ((cr && (i + 1 == text.size() || text[i + 1] != '\n')) || (lf && (i == 0 || text[i - 1] != '\r')))
            fail("a line break is not CR LF");
    }
    if (!text.empty() && !text.ends_with("\r\n"))
        fail("the last line has no line break");
    // Each line end of the file (CR LF, LF or CR) is one line; a last line without one
    // counts when it holds something.
    std::size_t ends = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        if (bytes[i] == '\r' || bytes[i] == '\n')
            ++ends;
    }
    const bool openLast = size > 0 && bytes.back() != '\r' && bytes.back() != '\n';
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    if (lines != ends + (openLast ? 1 : 0))
        fail("the text has another number of lines than the file");

    // A byte-order mark at the start of valid UTF-8 is not shown.
    const QString shown = fromStored(text);
    const QByteArray utf8 = shown.toUtf8();
    std::string_view expected = text;
    if (expected.starts_with("\xEF\xBB\xBF"))
        expected.remove_prefix(3);
    const bool exactUtf8 = std::string_view(utf8.constData(), std::size_t(utf8.size())) == expected;
    if (!exactUtf8 && std::size_t(shown.size()) != text.size())
        fail("the shown text is neither the UTF-8 of the bytes nor one character per byte");
    return 0;
}
