// Fuzzes the document reader. Whatever the bytes, reading must end in a document or a
// refusal, never a crash, hang or oversized allocation. A document the reader accepts
// must survive the writer: written and read again it is accepted, and from then on
// writing and reading change nothing.
#include "storage/DocumentJson.h"
#include "storage/DocumentCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brevora;

namespace {

class EveryFont : public InstalledFonts {
public:
    bool has(const std::string&) const override { return true; }
    std::vector<std::string> families() const override { return {}; }
};

bool readInto(const std::string& bytes, Document& doc)
{
    static EveryFont fonts;
    DocumentCodec reader;
    reader.setInstalledFonts(&fonts);
    return reader.readBytes(bytes.data(), bytes.size(), doc);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "document reader fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Document doc;
    if (!readInto(std::string(reinterpret_cast<const char*>(data), size), doc))
        return 0;
    (void)documentToJson(doc);

    DocumentCodec writer;
    Document again;
    if (!readInto(writer.toBytes(doc), again))
        fail("a written document was refused");
    const std::string second = writer.toBytes(again);
    Document third;
    if (!readInto(second, third))
        fail("a written document was refused");
    if (writer.toBytes(third) != second)
        fail("writing and reading changed the document");
    return 0;
}
