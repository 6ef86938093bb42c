/*
 * Builds the colour tables a GIF may use: two fixed tables made once on first use, and adaptive
 * tables taken from a bitmap. adaptivePalette first collects the bitmap's distinct colours and
 * returns them sorted when there are few enough; only otherwise does it build a WuQuantizer, whose
 * constructor fills cumulative colour moments that palette() then queries box by box while it
 * splits the colour cube into at most the wanted number of boxes.
 */
#include "builder/encoding/GifPalettes.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace brevora {

namespace {

constexpr int kWebLevels[6] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};

Palette makeWebPalette()
{
    Palette palette;
    // Blue varies fastest, so an entry's position is 36*r + 6*g + b in level steps: (0x33, 0x00,
    // 0xFF) is entry 41.
    for (int r : kWebLevels)
        for (int g : kWebLevels)
            for (int b : kWebLevels)
                palette.push_back(qRgb(r, g, b));
    return palette;
}

Palette makeWindowsPalette()
{
    const QRgb firstStatics[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                   0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    const QRgb lastStatics[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                  0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Keys in taken are 0xRRGGBB without alpha, so the static values and the cube's opaque qRgb
    // values compare alike.
    std::unordered_set<QRgb> taken;
    Palette middle;
    for (QRgb c : firstStatics)
        taken.insert(c);
    for (QRgb c : lastStatics)
        taken.insert(c);
    // Cube colours that repeat a static colour are dropped; eight statics are cube corners, so 208
    // cube colours remain.
    for (QRgb c : makeWebPalette())
        if (taken.insert(c & 0xFFFFFF).second)
            middle.push_back(c);
    // Grey steps between the cube's greys fill the table up to 256 entries.
    const std::size_t room = 256 - 20;
    // The 236 middle slots less 208 cube colours leave 28 greys to add. Levels use integer
    // division, so step 1 gives 6 and step 2 gives 13; a level already taken is skipped and the
    // next step tried.
    for (int step = 1; middle.size() < room; ++step) {
        const int level = step * 255 / 37;
        const QRgb grey = qRgb(level, level, level) & 0xFFFFFF;
        if (taken.insert(grey).second)
            middle.push_back(qRgb(level, level, level));
    }
    Palette palette;
    // The statics are listed without alpha, so it is set here to match the opaque entries from
    // qRgb.
    for (QRgb c : firstStatics)
        palette.push_back(0xFF000000u | c);
    palette.insert(palette.end(), middle.begin(), middle.end());
    for (QRgb c : lastStatics)
        palette.push_back(0xFF000000u | c);
    return palette;
}

// The bitmap's own colours, or nothing when it has more than `limit`.
bool exactColours(const QImage& rgb, int limit, Palette& colours)
{
    std::unordered_set<QRgb> seen;
    seen.reserve(std::size_t(limit) * 2);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) {
            // Returns false as soon as a colour past the limit appears, leaving colours untouched
            // and skipping the rest of the scan; the set thus never holds more than limit + 1
            // entries.
            if (seen.insert(qRgb(p[0], p[1], p[2])).second && int(seen.size()) > limit)
                return false;
        }
    }
    colours.assign(seen.begin(), seen.end());
    // Sorting by QRgb value makes the order independent of the hash set's iteration, so one bitmap
    // always gives the same palette.
    std::sort(colours.begin(), colours.end());
    return true;
}

// Wu's colour quantizer: cumulative moments over a 33^3 histogram of 5-bit
// channels, boxes cut where the weighted variance drops most.
class WuQuantizer {
public:
    explicit WuQuantizer(const QImage& rgb) { buildMoments(rgb); }
    Palette palette(int maxColours);

private:
    static constexpr int kSide = 33;
    // Half-open on each axis: a box holds cells with r0 < r <= r1, and likewise for g and b.
    struct Box {
        int r0, r1, g0, g1, b0, b1;  // lower ends exclusive
        int volume() const { return (r1 - r0) * (g1 - g0) * (b1 - b0); }
    };
    // Flat index of a cell in the 33^3 arrays, blue varying fastest.
    static int at(int r, int g, int b) { return (r * kSide + g) * kSide + b; }

    void buildMoments(const QImage& rgb);
    template <typename T>
    T volume(const Box& box, const std::vector<T>& m) const;
    template <typename T>
    T bottom(const Box& box, int dir, const std::vector<T>& m) const;
    template <typename T>
    T top(const Box& box, int dir, int pos, const std::vector<T>& m) const;
    double variance(const Box& box) const;
    double maximize(const Box& box, int dir, int first, int last, int& cut, long long wR,
                    long long wG, long long wB, long long wW) const;
    bool cut(Box& a, Box& b) const;

    // After buildMoments each entry holds the sum over every cell at or below it on all three
    // axes, not one cell's own value.
    std::vector<long long> weight_, red_, green_, blue_;
    std::vector<double> squares_;
};

void WuQuantizer::buildMoments(const QImage& rgb)
{
    const std::size_t cells = std::size_t(kSide) * kSide * kSide;
    weight_.assign(cells, 0);
    red_.assign(cells, 0);
    green_.assign(cells, 0);
    blue_.assign(cells, 0);
    squares_.assign(cells, 0.0);
    // Squares per 8-bit value, summed in integers per cell first.
    std::vector<long long> squareSums(cells, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) {
            // Each channel's top five bits plus one give cells 1..32, so index 0 on every axis
            // stays zero and an exclusive lower end of 0 reads as an empty sum; red 200 goes to
            // cell 26.
            const int i = at((p[0] >> 3) + 1, (p[1] >> 3) + 1, (p[2] >> 3) + 1);
            weight_[i] += 1;
            red_[i] += p[0];
            green_[i] += p[1];
            blue_[i] += p[2];
            // Squares are summed as integers so each cell's total is exact before it becomes a
            // double.
            squareSums[i] += p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        }
    }
    for (std::size_t i = 0; i < cells; ++i)
        squares_[i] = double(squareSums[i]);
    // Turn the histogram into cumulative moments.
    for (int r = 1; r < kSide; ++r) {
        std::array<long long, kSide> areaW{}, areaR{}, areaG{}, areaB{};
        std::array<double, kSide> areaS{};
        for (int g = 1; g < kSide; ++g) {
            long long lineW = 0, lineR = 0, lineG = 0, lineB = 0;
            double lineS = 0;
            // line runs along blue for one green, area adds those lines over the greens so far for
            // each blue, and adding the previous red plane completes the 3D prefix sum; red planes
            // must be filled in rising order since each reads plane r - 1.
            for (int b = 1; b < kSide; ++b) {
                const int i = at(r, g, b);
                lineW += weight_[i];
                lineR += red_[i];
                lineG += green_[i];
                lineB += blue_[i];
                lineS += squares_[i];
                areaW[b] += lineW;
                areaR[b] += lineR;
                areaG[b] += lineG;
                areaB[b] += lineB;
                areaS[b] += lineS;
                const int prev = at(r - 1, g, b);
                weight_[i] = weight_[prev] + areaW[b];
                red_[i] = red_[prev] + areaR[b];
                green_[i] = green_[prev] + areaG[b];
                blue_[i] = blue_[prev] + areaB[b];
                squares_[i] = squares_[prev] + areaS[b];
            }
        }
    }
}

template <typename T>
T WuQuantizer::volume(const Box& c, const std::vector<T>& m) const
{
    // Inclusion-exclusion over the eight corners: the cumulative sum at the upper corner, less
    // what lies past each lower face, with the doubly removed parts added back.
    return m[at(c.r1, c.g1, c.b1)] - m[at(c.r1, c.g1, c.b0)] - m[at(c.r1, c.g0, c.b1)]
        + m[at(c.r1, c.g0, c.b0)] - m[at(c.r0, c.g1, c.b1)] + m[at(c.r0, c.g1, c.b0)]
        + m[at(c.r0, c.g0, c.b1)] - m[at(c.r0, c.g0, c.b0)];
}

// The part of the box's sum below its lower face in direction `dir`.
template <typename T>
T WuQuantizer::bottom(const Box& c, int dir, const std::vector<T>& m) const
{
    switch (dir) {
    case 0:
        return -m[at(c.r0, c.g1, c.b1)] + m[at(c.r0, c.g1, c.b0)] + m[at(c.r0, c.g0, c.b1)]
            - m[at(c.r0, c.g0, c.b0)];
    case 1:
        return -m[at(c.r1, c.g0, c.b1)] + m[at(c.r1, c.g0, c.b0)] + m[at(c.r0, c.g0, c.b1)]
            - m[at(c.r0, c.g0, c.b0)];
    default:
        return -m[at(c.r1, c.g1, c.b0)] + m[at(c.r1, c.g0, c.b0)] + m[at(c.r0, c.g1, c.b0)]
            - m[at(c.r0, c.g0, c.b0)];
    }
}

// The box's sum up to the plane `pos` in direction `dir`, less bottom().
template <typename T>
T WuQuantizer::top(const Box& c, int dir, int pos, const std::vector<T>& m) const
{
    switch (dir) {
    case 0:
        return m[at(pos, c.g1, c.b1)] - m[at(pos, c.g1, c.b0)] - m[at(pos, c.g0, c.b1)]
            + m[at(pos, c.g0, c.b0)];
    case 1:
        return m[at(c.r1, pos, c.b1)] - m[at(c.r1, pos, c.b0)] - m[at(c.r0, pos, c.b1)]
            + m[at(c.r0, pos, c.b0)];
    default:
        return m[at(c.r1, c.g1, pos)] - m[at(c.r1, c.g0, pos)] - m[at(c.r0, c.g1, pos)]
            + m[at(c.r0, c.g0, pos)];
    }
}

double WuQuantizer::variance(const Box& c) const
{
    const double r = double(volume(c, red_));
    const double g = double(volume(c, green_));
    const double b = double(volume(c, blue_));
    const double w = double(volume(c, weight_));
    // An empty box has no mean colour, so its variance counts as zero.
    if (w <= 0)
        return 0;
    // The sum of squares less the squared sum over the weight is the box's total squared distance
    // from its mean colour.
    return volume(c, squares_) - (r * r + g * g + b * b) / w;
}

double WuQuantizer::maximize(const Box& c, int dir, int first, int last, int& cutAt,
                             long long wR, long long wG, long long wB, long long wW) const
{
    // bottom() plus top() at plane i gives the sums of the part of the box from its lower end up
    // to i; the other half is the whole-box total less that part.
    const long long baseR = bottom(c, dir, red_);
    const long long baseG = bottom(c, dir, green_);
    const long long baseB = bottom(c, dir, blue_);
    const long long baseW = bottom(c, dir, weight_);
    double best = 0;
    cutAt = -1;
    for (int i = first; i < last; ++i) {
        long long halfR = baseR + top(c, dir, i, red_);
        long long halfG = baseG + top(c, dir, i, green_);
        long long halfB = baseB + top(c, dir, i, blue_);
        long long halfW = baseW + top(c, dir, i, weight_);
        // Cuts that leave either side without pixels are skipped, so cutAt stays -1 when no plane
        // gives two non-empty halves.
        if (halfW == 0)
            continue;
        // Each half scores its squared sum over its weight; the box's squares are fixed, so the
        // cut with the largest total leaves the least summed variance in the two halves.
        double score = (double(halfR) * halfR + double(halfG) * halfG + double(halfB) * halfB) / double(halfW);
        halfR = wR - halfR;
        halfG = wG - halfG;
        halfB = wB - halfB;
        halfW = wW - halfW;
        if (halfW == 0)
            continue;
        score += (double(halfR) * halfR + double(halfG) * halfG + double(halfB) * halfB) / double(halfW);
        if (score > best) {
            best = score;
            cutAt = i;
        }
    }
    return best;
}

bool WuQuantizer::cut(Box& a, Box& b) const
{
    const long long wR = volume(a, red_), wG = volume(a, green_), wB = volume(a, blue_);
    const long long wW = volume(a, weight_);
    int cutR, cutG, cutB;
    // Candidate planes run from the lower end + 1 to the upper end - 1, so a box one cell thick on
    // an axis has no candidate there.
    const double maxR = maximize(a, 0, a.r0 + 1, a.r1, cutR, wR, wG, wB, wW);
    const double maxG = maximize(a, 1, a.g0 + 1, a.g1, cutG, wR, wG, wB, wW);
    const double maxB = maximize(a, 2, a.b0 + 1, a.b1, cutB, wR, wG, wB, wW);
    int dir;
    // Ties go to red, then green. If all three maxima are 0, red wins with cutR of -1 and the box
    // is not split; a positive green or blue maximum always comes with a valid cut.
    if (maxR >= maxG && maxR >= maxB) {
        dir = 0;
        if (cutR < 0)
            return false;
    } else if (maxG >= maxR && maxG >= maxB) {
        dir = 1;
    } else {
        dir = 2;
    }
    // b starts as a copy of a and the two share the cut plane: a keeps the cells up to it, b those
    // above.
    b = a;
    switch (dir) {
    case 0: b.r0 = a.r1 = cutR; break;
    case 1: b.g0 = a.g1 = cutG; break;
    default: b.b0 = a.b1 = cutB; break;
    }
    return true;
}

Palette WuQuantizer::palette(int maxColours)
{
    const std::size_t wanted = static_cast<std::size_t>(maxColours);
    std::vector<Box> boxes(wanted);
    std::vector<double> spread(wanted, 0.0);
    // Lower ends are exclusive, so this box spans cells 1..32 on each axis, the whole histogram.
    boxes[0] = Box{0, kSide - 1, 0, kSide - 1, 0, kSide - 1};
    // A one-cell box cannot be cut, so it gets zero spread and is never picked again.
    auto spreadOf = [this](const Box& box) { return box.volume() > 1 ? variance(box) : 0.0; };
    std::size_t count = 1;
    std::size_t next = 0;
    while (count < wanted) {
        if (cut(boxes[next], boxes[count])) {
            spread[next] = spreadOf(boxes[next]);
            spread[count] = spreadOf(boxes[count]);
            ++count;
        } else {
            // A box that will not cut gets zero spread so max_element below passes over it.
            spread[next] = 0;
        }
        // Split next the box whose colours vary most.
        next = std::size_t(std::max_element(spread.begin(), spread.begin() + std::ptrdiff_t(count)) - spread.begin());
        // When no box has positive spread no cut can lower the error, and fewer colours than asked
        // are returned.
        if (spread[next] <= 0)
            break;
    }
    Palette palette;
    for (std::size_t i = 0; i < count; ++i) {
        const Box& box = boxes[i];
        const long long w = volume(box, weight_);
        // Boxes with no pixels add no colour.
        if (w <= 0)
            continue;
        // Each colour is its box's mean, rounded by adding half the weight before dividing: a red
        // sum of 301 over weight 2 gives 151.
        palette.push_back(qRgb(int((volume(box, red_) + w / 2) / w), int((volume(box, green_) + w / 2) / w),
                               int((volume(box, blue_) + w / 2) / w)));
    }
    // Black is added when no box has any weight, so the returned palette always has an entry.
    if (palette.empty())
        palette.push_back(qRgb(0, 0, 0));
    return palette;
}

} // namespace

const Palette& webPalette()
{
    static const Palette palette = makeWebPalette();
    return palette;
}

const Palette& windowsPalette()
{
    static const Palette palette = makeWindowsPalette();
    return palette;
}

Palette adaptivePalette(const QImage& rgb, int maxColours, bool* exact)
{
    // Limits outside 1..256 are clamped, so 0 becomes 1 and 300 becomes 256.
    maxColours = std::clamp(maxColours, 1, 256);
    Palette palette;
    const bool own = exactColours(rgb, maxColours, palette);
    if (exact)
        *exact = own;
    // The histogram and quantizer are built only when the bitmap has more colours than the limit.
    return own ? palette : WuQuantizer(rgb).palette(maxColours);
}

} // namespace brevora
