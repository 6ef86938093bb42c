#include "imports/JpegDecoder.h"

#include "imports/PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace brevora {

namespace {

// A progressive file may hold any number of scans, each a full pass over the
// coefficients; real encoders use about ten.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool truncated;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // A stream that ends early or loses its entropy-coded data makes libjpeg
    // pad the picture with grey and warn; a picture with a missing part is a
    // failed load for us. Harmless oddities (stray bytes between markers)
    // are tolerated, as other readers do.
    if (level >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
        reinterpret_cast<ErrorManager*>(cinfo->err)->truncated = true;
        break;
    default:
        break;
    }
}

void onProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        onError(cinfo);
}

int scaleNumerator(double minScale)
{
    for (int eighths = 1; eighths < 8; ++eighths)
        if (eighths / 8.0 >= minScale)
            return eighths;
    return 8;
}

void cmykToRgb(const JSAMPLE* cmyk, uchar* rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        // Adobe writers store the inks inverted: 255 means no ink.
        const int c = inverted ? cmyk[0] : 255 - cmyk[0];
        const int m = inverted ? cmyk[1] : 255 - cmyk[1];
        const int y = inverted ? cmyk[2] : 255 - cmyk[2];
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        rgb[0] = uchar(c * k / 255);
        rgb[1] = uchar(m * k / 255);
        rgb[2] = uchar(y * k / 255);
    }
}

// The libjpeg calls. Only trivially destructible locals live in this frame,
// because an error leaves it through longjmp; the bitmap belongs to the caller.
bool runDecode(const QByteArray& bytes, QImage* bitmap, QSize* fullSize, double minScale,
               bool headerOnly)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors;
    jpeg_progress_mgr progress;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.emit_message = onMessage;
    errors.truncated = false;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = long(kMaxDecoderMemoryBytes);
    progress.progress_monitor = onProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK
        || !pictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (fullSize)
        *fullSize = QSize(int(cinfo.image_width), int(cinfo.image_height));
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = unsigned(scaleNumerator(minScale));
    cinfo.scale_denom = 8;
    if (cinfo.scale_num < 8) {
        // A reduced picture is a preview: plain chroma replication and the
        // fast integer transform cost less and show no difference at this size.
        cinfo.do_fancy_upsampling = FALSE;
        cinfo.dct_method = JDCT_IFAST;
    }
    jpeg_start_decompress(&cinfo);

    *bitmap = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (bitmap->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                            JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* line = bitmap->scanLine(int(cinfo.output_scanline));
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToRgb(cmykRow[0], line, cinfo.output_width, cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW row = line;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        if (errors.truncated)
            break;
    }
    if (!errors.truncated)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return !errors.truncated;
}

} // namespace

bool decodeJpeg(const QByteArray& bytes, QImage& bitmap, QSize* fullSize, double minScale)
{
    QImage decoded;
    QSize size;
    if (bytes.isEmpty() || !runDecode(bytes, &decoded, &size, minScale, false))
        return false;
    bitmap = std::move(decoded);
    if (fullSize)
        *fullSize = size;
    return true;
}

bool readJpegSize(const QByteArray& bytes, QSize& size)
{
    return !bytes.isEmpty() && runDecode(bytes, nullptr, &size, 1.0, true);
}

} // namespace brevora
