// Fuzzes the Ogg Vorbis loading path: the input is loaded as a sound through
// a logical memory file, the way a sound in a pack file is. A load either
// fails cleanly or gives a buffer whose decoded bytes lie within it, every
// one of which is read, also through the memory spooler in looping pieces.
#include "core/file/file.h"
#include "core/sound/sound.h"
#include "core/sound/sound_data.h"
#include "core/sound/spooler.h"
#include "sdl/audio_mixer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    TFile::AddMemoryFile("fuzz.ogg", const_cast<uint8_t*>(data ? data : &none), unsigned(size));

    if (std::shared_ptr<TSound> sound = TSound::Get("fuzz.ogg", true, 0)) {
        const TSoundData& record = *sound->GetData();
        const TAudioPcm& pcm = *record.mPcm;
        Check(record.mLength > 0 && record.mLength <= 600);
        Check(pcm.channels == 1 || pcm.channels == 2);
        Check(pcm.filled <= unsigned(record.mBufferSize));
        Check(pcm.bytes.size() == size_t(record.mBufferSize) + 4);
        unsigned sum = 0;
        for (unsigned i = 0; i < pcm.filled; ++i)
            sum += pcm.bytes[i];

        TMemSpooler* spooler = new TMemSpooler(sound->GetData());
        std::vector<uint8_t> piece(4096);
        unsigned written = 0;
        for (int turn = 0; turn < 4; ++turn) {
            spooler->StreamToBuffer(int(piece.size()), piece.data(), &written, true);
            Check(written <= piece.size());
        }
        spooler->Destroy();
        (void)sum;
    }

    TFile::AddMemoryFile("fuzz.ogg", nullptr, 0);
    return 0;
}
