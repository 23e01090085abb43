/*
 * Decodes a JPEG from a logical file into a square BGRA buffer. EzJpegLoadImage opens the file,
 * installs the error hooks and calls Decode, which pulls rows through libjpeg while the source
 * callbacks refill a small buffer from the file. A fatal library error jumps from ErrorExit back
 * to the setjmp in Decode, which returns false. JpegDecode owns the file, the decompressor and the
 * pixels, so leaving the loader releases what it still holds.
 */
#include "core/render/image_jpeg.h"

#include "core/file/file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr size_t kSourceBufferSize = 4096;
constexpr long kJpegMaxMemory = 16777216;

// --- The data source over a logical file ---

struct TFileSource {
    jpeg_source_mgr pub;
    TFile* file;
    JOCTET* buffer;
    bool atStart;
};

void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<TFileSource*>(cinfo->src)->atStart = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    TFileSource* src = reinterpret_cast<TFileSource*>(cinfo->src);
    size_t got = kx_read(src->file, src->buffer, kSourceBufferSize);
    if (got == 0) {
        // Only an empty file fails here; after one successful read, running dry means truncation.
        // A 5000-byte file without an end marker gives 4096 bytes, then 904, then the two made-up
        // ones.
        if (src->atStart)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file cut short still shows what it has: end it with a marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    src->atStart = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    // A skip may span several refills: to skip 3000 bytes with 1000 buffered, 2000 remain after
    // the refill, and a full 4096-byte block is left with 2096.
    while (size_t(count) > src->bytes_in_buffer) {
        count -= long(src->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr)
{
}

// --- Errors unwind to the loader instead of ending the program ---

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf unwind;
};

void ErrorExit(j_common_ptr cinfo)
{
    // libjpeg does not expect error_exit to return, so control leaves by the jump. The cast relies
    // on pub being the first member of JpegError.
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->unwind, 1);
}

void OutputMessage(j_common_ptr)
{
}

// Everything the decode owns, kept outside the function that calls setjmp.
struct JpegDecode {
    jpeg_decompress_struct cinfo;
    JpegError error;
    bool created = false;
    TFile* file = nullptr;
    unsigned char* pixels = nullptr;
    size_t side = 0;

    ~JpegDecode()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
        free(pixels);
        kx_close(file);
    }
};

#ifndef JCS_EXTENSIONS
// A libjpeg without the extended colour spaces delivers R, G, B triples;
// spread each row in place, from its end, into B, G, R, 255.
void SpreadRow(unsigned char* row, size_t width)
{
    // Going backwards keeps unread triples intact: pixel 1 is read from bytes 3 to 5 and written
    // to 4 to 7, leaving pixel 0 in bytes 0 to 2.
    for (size_t x = width; x-- > 0;) {
        unsigned char r = row[x * 3], g = row[x * 3 + 1], b = row[x * 3 + 2];
        row[x * 4] = b;
        row[x * 4 + 1] = g;
        row[x * 4 + 2] = r;
        row[x * 4 + 3] = 255;
    }
}
#endif

bool Decode(JpegDecode* d, unsigned maxSide)
{
    j_decompress_ptr cinfo = &d->cinfo;
    if (setjmp(d->error.unwind))
        return false;
    jpeg_create_decompress(cinfo);
    d->created = true;
    cinfo->mem->max_memory_to_use = kJpegMaxMemory;
    jpeg_stdio_src_tfile(cinfo, d->file);
    jpeg_read_header(cinfo, TRUE);
#ifdef JCS_EXTENSIONS
    cinfo->out_color_space = JCS_EXT_BGRA;
#else
    cinfo->out_color_space = JCS_RGB;
#endif

    d->side = kxImageSide(cinfo->image_width, cinfo->image_height);
    d->pixels = kxAllocImage(d->side, maxSide);
    if (!d->pixels)
        return false;
    jpeg_start_decompress(cinfo);
    // The buffer was sized from image_width and image_height, so rows of another output size must
    // not be written into it.
    if (cinfo->output_width != cinfo->image_width || cinfo->output_height != cinfo->image_height)
        return false;
    size_t pitch = d->side * 4;
    while (cinfo->output_scanline < cinfo->output_height) {
        // For a 300 x 200 image the side is 512 and the pitch 2048, so row 10 starts at byte 20480
        // and its last 848 bytes stay zero.
        JSAMPROW row = d->pixels + size_t(cinfo->output_scanline) * pitch;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
#ifndef JCS_EXTENSIONS
        SpreadRow(row, cinfo->output_width);
#endif
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

void jpeg_stdio_src_tfile(jpeg_decompress_struct* cinfo, TFile* file)
{
    if (!cinfo->src) {
        auto* src = static_cast<TFileSource*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TFileSource)));
        src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
        cinfo->src = &src->pub;
    }
    TFileSource* src = reinterpret_cast<TFileSource*>(cinfo->src);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->file = file;
    src->atStart = true;
}

bool EzJpegLoadImage(const char* name, unsigned char** pixels, int* width, int* height,
                     int* side, unsigned maxSide)
{
    if (!pixels)
        return false;
    *pixels = nullptr;

    JpegDecode d;
    d.file = kx_open(name, kFileRead);
    if (!d.file)
        return false;
    // The error manager has to be in place before Decode creates the decompressor, since creation
    // can already report errors.
    d.cinfo.err = jpeg_std_error(&d.error.pub);
    d.error.pub.error_exit = ErrorExit;
    d.error.pub.output_message = OutputMessage;
    if (!Decode(&d, maxSide))
        return false;

    *pixels = d.pixels;
    // Ownership has passed to the caller; the null keeps the destructor from freeing the buffer.
    d.pixels = nullptr;
    if (width)
        *width = int(d.cinfo.output_width);
    if (height)
        *height = int(d.cinfo.output_height);
    if (side)
        *side = int(d.side);
    return true;
}

void EzJpegFreeImage(unsigned char* pixels)
{
    free(pixels);
}
