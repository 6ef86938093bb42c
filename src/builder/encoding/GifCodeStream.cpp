#include "builder/encoding/GifCodeStream.h"

#include <array>

namespace brevora {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;

// Packs codes LSB first and follows the code width exactly as a decoder
// does: after the n-th code since a clear, the width grows once the
// decoder's next free code passes the largest code of the current width.
class CodeWriter {
public:
    explicit CodeWriter(int minCodeSize)
        : clear_(1 << minCodeSize), end_(clear_ + 1), initialWidth_(minCodeSize + 1),
          width_(initialWidth_)
    {
    }

    int clearCode() const { return clear_; }
    int endCode() const { return end_; }
    // Codes written since the last clear code.
    int written() const { return written_; }
    // The code a decoder defines when it reads the next code.
    int nextEntry() const { return end_ + written_; }

    void put(int code)
    {
        bits_ |= std::uint32_t(code) << used_;
        used_ += width_;
        while (used_ >= 8) {
            out_.push_back(std::uint8_t(bits_));
            bits_ >>= 8;
            used_ -= 8;
        }
        if (code == clear_) {
            width_ = initialWidth_;
            written_ = 0;
            return;
        }
        ++written_;
        if (end_ + 1 + written_ > (1 << width_) && width_ < kMaxCodeBits)
            ++width_;
    }

    std::vector<std::uint8_t> finish()
    {
        if (used_ > 0)
            out_.push_back(std::uint8_t(bits_));
        used_ = 0;
        bits_ = 0;
        return std::move(out_);
    }

private:
    const int clear_;
    const int end_;
    const int initialWidth_;
    int width_;
    int written_ = 0;
    std::uint32_t bits_ = 0;
    int used_ = 0;
    std::vector<std::uint8_t> out_;
};

// Open-addressing table from (prefix code, next index) to code.
class StringTable {
public:
    StringTable() { clear(); }
    void clear() { keys_.fill(-1); }
    int find(int prefix, int index) const
    {
        const int key = prefix << 8 | index;
        for (std::size_t slot = hash(key);; slot = (slot + 1) & kMask) {
            if (keys_[slot] == key)
                return codes_[slot];
            if (keys_[slot] < 0)
                return -1;
        }
    }
    void add(int prefix, int index, int code)
    {
        const int key = prefix << 8 | index;
        std::size_t slot = hash(key);
        while (keys_[slot] >= 0)
            slot = (slot + 1) & kMask;
        keys_[slot] = key;
        codes_[slot] = std::int16_t(code);
    }

private:
    static constexpr std::size_t kSlots = 8192;  // twice the codes: short probes
    static constexpr std::size_t kMask = kSlots - 1;
    static std::size_t hash(int key) { return (std::uint32_t(key) * 2654435761u >> 19) & kMask; }
    std::array<int, kSlots> keys_;
    std::array<std::int16_t, kSlots> codes_;
};

} // namespace

std::vector<std::uint8_t> lzwCodeStream(const std::vector<std::uint8_t>& pixels, int minCodeSize)
{
    CodeWriter writer(minCodeSize);
    writer.put(writer.clearCode());
    if (pixels.empty()) {
        writer.put(writer.endCode());
        return writer.finish();
    }
    StringTable table;
    int next = writer.endCode() + 1;
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int index = pixels[i];
        const int code = table.find(prefix, index);
        if (code >= 0) {
            prefix = code;
            continue;
        }
        writer.put(prefix);
        if (next < kTableSize) {
            table.add(prefix, index, next++);
        } else {
            writer.put(writer.clearCode());
            table.clear();
            next = writer.endCode() + 1;
        }
        prefix = index;
    }
    writer.put(prefix);
    writer.put(writer.endCode());
    return writer.finish();
}

std::vector<std::uint8_t> rleCodeStream(const std::vector<std::uint8_t>& pixels, int minCodeSize)
{
    CodeWriter writer(minCodeSize);
    // runCodes[i][n]: the code a decoder holds for n repeats of index i.
    std::array<std::vector<std::int16_t>, 256> runCodes;
    std::vector<int> touched;
    int lastIndex = -1;
    int lastLength = 0;
    auto clearTable = [&] {
        writer.put(writer.clearCode());
        for (int i : touched)
            runCodes[std::size_t(i)].clear();
        touched.clear();
        lastIndex = -1;
        lastLength = 0;
    };
    clearTable();
    std::size_t at = 0;
    while (at < pixels.size()) {
        const int index = pixels[at];
        std::size_t run = 1;
        while (at + run < pixels.size() && pixels[at + run] == index)
            ++run;
        at += run;
        while (run > 0) {
            // Keep every code a decoder may define below 4096.
            if (writer.nextEntry() >= kTableSize - 1)
                clearTable();
            std::vector<std::int16_t>& known = runCodes[std::size_t(index)];
            int length = 1;
            int code = index;
            for (int n = int(std::min<std::size_t>(run, known.size() ? known.size() - 1 : 0)); n > 1; --n)
                if (known[std::size_t(n)] > 0) {
                    length = n;
                    code = known[std::size_t(n)];
                    break;
                }
            // The code the decoder is about to define, used before it is
            // defined, means the previous string plus its own first index.
            const bool continues = writer.written() > 0 && lastIndex == index;
            if (continues && std::size_t(lastLength + 1) <= run && lastLength + 1 > length) {
                length = lastLength + 1;
                code = writer.nextEntry();
            }
            if (continues && writer.written() > 0) {
                const std::size_t defined = std::size_t(lastLength + 1);
                if (known.empty())
                    touched.push_back(index);
                if (known.size() <= defined)
                    known.resize(defined + 1, 0);
                if (known[defined] == 0)
                    known[defined] = std::int16_t(writer.nextEntry());
            }
            writer.put(code);
            lastIndex = index;
            lastLength = length;
            run -= std::size_t(length);
        }
    }
    writer.put(writer.endCode());
    return writer.finish();
}

} // namespace brevora
