#pragma once
// What the sound tests share: Ogg files synthesised at test time and
// registered as logical memory files, damaged variants of them, and the
// debug log of a call.

#include "core/file/file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace soundtest {

// An Ogg Vorbis sine at 440 Hz, amplitude one half.
std::string OggTone(double seconds, int rate, int channels);
// The file with its last page's granule position (the stream's length in
// frames) replaced, the page's checksum made good again.
std::string WithLastGranule(std::string ogg, int64_t granule);

// A logical memory file for the life of the object.
class TMemorySound {
public:
    TMemorySound(const char* name, std::string bytes) : mName(name), mBytes(std::move(bytes))
    {
        TFile::AddMemoryFile(mName.c_str(), &mBytes[0], unsigned(mBytes.size()));
    }
    ~TMemorySound() { TFile::AddMemoryFile(mName.c_str(), nullptr, 0); }
    TMemorySound(const TMemorySound&) = delete;
    TMemorySound& operator=(const TMemorySound&) = delete;

private:
    std::string mName;
    std::string mBytes;
};

// What the call wrote to the debug log.
std::string LogOf(const std::function<void()>& call);

} // namespace soundtest
