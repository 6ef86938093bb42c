/*
 * Turns each RGB888 pixel into a palette index in one of three ways, chosen by mapToPalette: a
 * hash lookup when the palette is known to hold every colour, error diffusion for the kernel
 * modes, or a nearest-colour search with an optional Bayer offset for the rest. Both non-exact
 * paths share NearestColour, which caches its search per 6-bit colour cell, so a palette is
 * searched once per cell and not once per pixel. The palette must outlive any NearestColour that
 * refers to it, and every path writes indices row by row, left to right.
 */
#include "builder/encoding/GifDither.h"

#include "builder/encoding/EncodingOptions.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace brevora {

namespace {

// One share of the error: pushed dx columns right (negative is left) and dy rows down, getting
// weight over the kernel's divisor.
struct Tap {
    int dx, dy, weight;
};

// In each kernel below the weights add up to the divisor, so the whole error of a pixel is passed
// on.
struct Kernel {
    int divisor;
    std::vector<Tap> taps;
};

// The error-diffusion kernels, by dither mode.
const Kernel* diffusionKernel(int mode)
{
    static const Kernel floydSteinberg{16, {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
    static const Kernel stucki{42, {{1, 0, 8}, {2, 0, 4},
                                    {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2},
                                    {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}}};
    static const Kernel sierra{32, {{1, 0, 5}, {2, 0, 3},
                                    {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2},
                                    {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}}};
    static const Kernel jarvis{48, {{1, 0, 7}, {2, 0, 5},
                                    {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5}, {2, 1, 3},
                                    {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}}};
    static const Kernel stevensonArce{200, {{2, 0, 32},
                                            {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16},
                                            {-2, 2, 12}, {0, 2, 26}, {2, 2, 12},
                                            {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}}};
    static const Kernel burkes{32, {{1, 0, 8}, {2, 0, 4},
                                    {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}};
    // Nearest, Ordered and None get no kernel and go through mapOrdered; mode 1 and any value not
    // listed fall to Floyd-Steinberg.
    switch (mode) {
    case GifDitherNearest:
    case GifDitherOrdered:
    case GifDitherNone: return nullptr;
    case GifDitherStucki: return &stucki;
    case GifDitherSierra: return &sierra;
    case GifDitherJarvisJudiceNinke: return &jarvis;
    case GifDitherStevensonArce: return &stevensonArce;
    case GifDitherBurkes: return &burkes;
    default: return &floydSteinberg;
    }
}

// Nearest palette entry by squared RGB distance, cached per 6-bit cell.
class NearestColour {
public:
    explicit NearestColour(const Palette& palette) : palette_(palette), cache_(1 << 18, -1) {}

    int operator()(int r, int g, int b)
    {
        // The top six bits of each channel make an 18-bit cell number, matching the 1 << 18 cache
        // entries.
        const int cell = (r >> 2) << 12 | (g >> 2) << 6 | (b >> 2);
        int& found = cache_[std::size_t(cell)];
        if (found < 0)
            found = search((r & ~3) + 2, (g & ~3) + 2, (b & ~3) + 2);
        return found;
    }

private:
    int search(int r, int g, int b) const
    {
        // Only a strictly smaller distance replaces the best, so ties keep the lowest index; an
        // empty palette yields 0.
        int best = 0;
        int bestDistance = 1 << 30;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int dr = qRed(palette_[i]) - r;
            const int dg = qGreen(palette_[i]) - g;
            const int db = qBlue(palette_[i]) - b;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        return best;
    }

    const Palette& palette_;
    std::vector<int> cache_;
};

std::vector<std::uint8_t> mapExact(const QImage& rgb, const Palette& palette)
{
    std::unordered_map<QRgb, std::uint8_t> index;
    for (std::size_t i = 0; i < palette.size(); ++i)
        index.emplace(palette[i] | 0xFF000000u, std::uint8_t(i));
    std::vector<std::uint8_t> out(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t at = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3)
            out[at++] = index.at(qRgb(p[0], p[1], p[2]));
    }
    return out;
}

std::vector<std::uint8_t> mapOrdered(const QImage& rgb, const Palette& palette, bool ordered)
{
    // 8 x 8 Bayer thresholds, spread over about one palette step.
    static const int bayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    // For the 216-colour web palette cbrt is 6, spread is 42.5 and offsets run from -21 to +21
    // (threshold 0 gives (0.5/64-0.5)*42.5, about -20.9). With ordered false every offset is 0, so
    // Nearest and None both map each pixel to its plain nearest colour.
    const double spread = ordered ? 255.0 / std::cbrt(double(palette.size())) : 0.0;
    NearestColour nearest(palette);
    std::vector<std::uint8_t> out(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t at = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) {
            const int offset = int(std::lround(((bayer[y & 7][x & 7] + 0.5) / 64.0 - 0.5) * spread));
            out[at++] = std::uint8_t(nearest(std::clamp(p[0] + offset, 0, 255),
                                             std::clamp(p[1] + offset, 0, 255),
                                             std::clamp(p[2] + offset, 0, 255)));
        }
    }
    return out;
}

std::vector<std::uint8_t> mapDiffused(const QImage& rgb, const Palette& palette, const Kernel& kernel)
{
    const int width = rgb.width();
    const int height = rgb.height();
    // Stevenson-Arce reaches three columns either side and three rows down, which sets the padding
    // and the four rows.
    constexpr int kPad = 3;    // widest reach of a kernel sideways
    constexpr int kRows = 4;   // the current row and three below
    const int stride = (width + 2 * kPad) * 3;
    std::vector<float> errors(std::size_t(stride) * kRows, 0.0f);
    std::vector<float> weights;
    for (const Tap& tap : kernel.taps)
        weights.push_back(float(tap.weight) / float(kernel.divisor));
    NearestColour nearest(palette);
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height));
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        float* rows[kRows];
        for (int k = 0; k < kRows; ++k)
            rows[k] = errors.data() + std::size_t(stride) * std::size_t((y + k) % kRows);
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            float* e = rows[0] + (x + kPad) * 3;
            // Accumulated error can push a channel outside 0..255, so it is clamped before the
            // lookup; the error passed on below is measured from this clamped value.
            const int r = std::clamp(int(std::lround(p[0] + e[0])), 0, 255);
            const int g = std::clamp(int(std::lround(p[1] + e[1])), 0, 255);
            const int b = std::clamp(int(std::lround(p[2] + e[2])), 0, 255);
            const int index = nearest(r, g, b);
            out[at++] = std::uint8_t(index);
            const QRgb chosen = palette[std::size_t(index)];
            const float er = float(r - qRed(chosen));
            const float eg = float(g - qGreen(chosen));
            const float eb = float(b - qBlue(chosen));
            for (std::size_t t = 0; t < kernel.taps.size(); ++t) {
                const Tap& tap = kernel.taps[t];
                // The padding keeps dx from -3 to 3 inside the buffer even at x=0 or the last
                // column; error landing on the pads is never read back.
                float* target = rows[tap.dy] + (x + tap.dx + kPad) * 3;
                target[0] += er * weights[t];
                target[1] += eg * weights[t];
                target[2] += eb * weights[t];
            }
        }
        // This buffer comes back as the row three below the next one, so it must start again from
        // zero.
        std::fill(rows[0], rows[0] + stride, 0.0f);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> mapToPalette(const QImage& rgb, const Palette& palette, int ditherMode,
                                       bool exact)
{
    if (exact)
        return mapExact(rgb, palette);
    if (const Kernel* kernel = diffusionKernel(ditherMode))
        return mapDiffused(rgb, palette, *kernel);
    return mapOrdered(rgb, palette, ditherMode == GifDitherOrdered);
}

} // namespace brevora
