/*
 * Encodes a bitmap as JPEG in memory with libjpeg, then hands the bytes to the whole-or-nothing
 * file save. encodeJpeg converts the bitmap to 24-bit RGB. runEncode drives the compressor into a
 * buffer that jpeg_mem_dest allocates, and encodeJpeg copies that buffer into a QByteArray and
 * frees it whatever the outcome. Library errors come back to runEncode through longjmp from the
 * error manager.
 */
#include "builder/encoding/JpegWriter.h"

#include "builder/encoding/ImageFileOutput.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace brevora {

namespace {

// pub must stay the first member: onError casts the jpeg_error_mgr pointer that libjpeg holds back
// to the whole ErrorManager to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

struct Output {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// The libjpeg calls; only trivially destructible locals, because an error
// leaves this frame through longjmp.
bool runEncode(const QImage& rgb, int quality, bool progressive, Output* out)
{
    jpeg_compress_struct cinfo{};
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    // Warnings are dropped instead of printed.
    errors.pub.emit_message = ignoreMessage;
    // A libjpeg error resumes here with setjmp returning 1. The compressor is destroyed, and
    // out->buffer is left for encodeJpeg to free.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out->buffer, &out->size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantization tables within baseline limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // With three components, libjpeg reads width × 3 bytes from each RGB888 row. The cast
        // meets libjpeg's non-const row type.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray encodeJpeg(const EncodingOptions& options, const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888); // shares bitmap when it is RGB888
    Output out;
    const bool ok = runEncode(rgb, std::clamp(options.jpegQuality, 0, 100), options.jpegProgressive, &out);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(out.buffer), qsizetype(out.size));
    // Freed on failure too, because jpeg_mem_dest may have allocated the buffer before the error.
    std::free(out.buffer);
    return bytes;
}

bool writeJpeg(const EncodingOptions& options, const QString& path, const QImage& bitmap,
               std::string* error)
{
    return saveEncodedImage(path, encodeJpeg(options, bitmap), "JPEG", error);
}

} // namespace brevora
