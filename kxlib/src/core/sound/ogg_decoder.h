#pragma once
// Ogg Vorbis decoding for sound assets: a whole file, read through the
// engine's logical files (so sounds in pack files and memory blocks load like
// loose ones), decoded at once into 16-bit signed little-endian PCM.
//
// Bad files fail with a log line and never cost more than a bounded buffer:
// a file the decoder cannot open, or whose stream information is missing or
// absurd (no positive length, longer than ten minutes, other than one or two
// channels, a rate above 192 kHz), is refused; a decode error that keeps
// repeating ends decoding with what was decoded so far.

#include "core/base/str.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct TAudioPcm;

struct TOggSound {
    std::shared_ptr<TAudioPcm> pcm;   // the samples, rate, channels and filled count
    double length = 0;                // seconds, as the stream states it
    int bufferSize = 0;               // bytes set aside for the samples, spare bytes not counted
};

// Decodes the named file. False, with "OGG file not found: %s" or "OGG file
// could not be opened" in the debug log, when there is nothing to play.
bool KxLoadOgg(const str& name, TOggSound* sound);

// The bytes set aside for a sound of this length and format: a tenth of a
// second more than the stated length.
int KxOggBufferSize(double length, int channels, long rate);

// The decoding loop: read(to, bytes) decodes at most bytes bytes to the
// destination and returns the count, 0 at the end or a negative error. Reads
// until the buffer is full or the end; an error is skipped, the same error
// again and again with nothing decoded in between ends the loop. Returns the
// bytes filled.
int KxReadPcm(char* samples, int size, const std::function<long(char* to, int bytes)>& read);

// The decoder's file callbacks over a TFile* data source.
size_t kx_read_func(void* buffer, size_t size, size_t count, void* file);
int kx_seek_func(void* file, int64_t offset, int whence);
int kx_close_func(void* file);
long kx_tell_func(void* file);
