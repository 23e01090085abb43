/*
 * Encodes test pictures into byte vectors with libpng and libjpeg and publishes such vectors under
 * a file name. WritePng sends the fixture's chunks in the order PNG asks for, with libpng's output
 * appended to a vector; WriteSolidPng just fills a fixture for it. WriteJpeg lets libjpeg grow its
 * own buffer and copies that out. TMemoryImage keeps the bytes as a member while they are
 * registered, since the file layer is handed a pointer into them.
 */
#include "image_fixtures.h"

#include "core/file/file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<TBytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With a null flush callback libpng would fall back to its default, which treats the io pointer as
// a FILE.
void NoFlush(png_structp) {}

} // namespace

TBytes WritePng(const TPngFixture& f)
{
    TBytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, f.width, f.height, f.depth, f.colourType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // An incomplete triple at the end is dropped: 7 bytes give two colours.
    for (size_t i = 0; i + 2 < f.palette.size(); i += 3)
        palette.push_back(png_color{f.palette[i], f.palette[i + 1], f.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!f.transparency.empty()) {
        if (f.colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, f.transparency.data(), int(f.transparency.size()), nullptr);
        } else {
            png_color_16 key{};
            // Big-endian pairs: {0, 4, 0, 5, 0, 6} gives 4, 5, 6. A grey key needs just the first
            // pair, which is why gray and red share it.
            key.gray = key.red = uint16_t(f.transparency[0] << 8 | f.transparency[1]);
            if (f.transparency.size() >= 6) {
                key.green = uint16_t(f.transparency[2] << 8 | f.transparency[3]);
                key.blue = uint16_t(f.transparency[4] << 8 | f.transparency[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    if (f.gamma > 0)
        png_set_gAMA(png, info, f.gamma);
    png_write_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows;
    TBytes samples = f.samples;
    // Short fixtures are padded with zeros and long ones cut, so the row pointers below stay
    // inside the copy.
    samples.resize(rowBytes * f.height);
    for (int y = 0; y < f.height; y++)
        rows.push_back(samples.data() + rowBytes * y);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TBytes WriteSolidPng(int width, int height, uint32_t argb)
{
    TPngFixture f;
    f.width = width;
    f.height = height;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < width * height; i++) {
        // 0xFF336699 becomes the bytes 33 66 99 FF, as PNG stores alpha last.
        f.samples.push_back(uint8_t(argb >> 16));
        f.samples.push_back(uint8_t(argb >> 8));
        f.samples.push_back(uint8_t(argb));
        f.samples.push_back(uint8_t(argb >> 24));
    }
    return WritePng(f);
}

TBytes WriteJpeg(int width, int height, bool grey, const TBytes& samples, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space and resets the sampling factors, so it belongs between setting the one
    // and overriding the others.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // No chroma subsampling, so solid blocks come back exactly.
    for (int c = 0; c < cinfo.num_components; c++)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    size_t rowBytes = size_t(width) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + rowBytes * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The memory destination allocated this buffer with malloc; destroying the compressor leaves
    // it to the caller.
    TBytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

TMemoryImage::TMemoryImage(std::string name, TBytes bytes)
    : mName(std::move(name)), mBytes(std::move(bytes))
{
    static uint8_t empty;
    // Null is what the destructor passes to withdraw the name, so an empty file gets a real
    // address with length 0.
    TFile::AddMemoryFile(mName.c_str(), mBytes.empty() ? &empty : mBytes.data(), unsigned(mBytes.size()));
}

TMemoryImage::~TMemoryImage()
{
    TFile::AddMemoryFile(mName.c_str(), nullptr, 0);
}
