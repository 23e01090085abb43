// Sound assets: names, groups and the cache, the decoded buffer, refused
// and damaged files, sounds in pack files, the memory spooler and the
// decoder's file callbacks.
#include "core/asset/asset_manager.h"
#include "core/file/pack_writer.h"
#include "core/sound/ogg_decoder.h"
#include "core/sound/sound.h"
#include "core/sound/sound_data.h"
#include "core/sound/spooler.h"
#include "sdl/audio_mixer.h"

#include "sound_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using soundtest::LogOf;
using soundtest::OggTone;
using soundtest::TMemorySound;

namespace {

// Feeds generated Ogg tones, whole, cut short or altered, through TSound::Get and checks what
// comes out: the cache key and group, the decoded PCM and the log text. Tests on this fixture each
// get a new asset manager, which has to exist before a sound is asked for. The plain tests work
// one level lower and need no manager: KxReadPcm gets scripted read results, TMemSpooler copies
// from a small hand-made buffer, and the decoder's file callbacks run over a ten-byte memory file.
class SoundAsset : public testing::Test {
protected:
    TAssetManager mAssets;
};

TEST_F(SoundAsset, NamesGroupsAndCacheKeys)
{
    TMemorySound file("sounds/a.ogg", OggTone(0.2, 22050, 1));
    // A group in the name wins over the argument, but only spelled in lower case: "?Group=4" with
    // argument 6 gives group 6. The last case loads from the file registered as sounds/a.ogg, so
    // the lookup ignores case while key and name keep the caller's spelling.
    struct {
        const char* name;
        int groupArgument;
        const char* key;
        int group;
    } cases[] = {
        {"sounds/a.ogg?group=3", 0, "sounds/a.ogg;1;3", 3},
        {"sounds/a.ogg?x", 5, "sounds/a.ogg;1;5", 5},
        {"sounds/a.ogg?volume&group=12", 0, "sounds/a.ogg;1;12", 12},
        {"sounds/a.ogg?Group=4", 6, "sounds/a.ogg;1;6", 6},
        {"sounds/A.OGG", 2, "sounds/A.OGG;1;2", 2},
    };
    for (const auto& c : cases) {
        std::shared_ptr<TSound> sound = TSound::Get(c.name, true, c.groupArgument);
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(sound, TSound::InternalGet(c.key)) << c.name;
        EXPECT_EQ(c.group, sound->GetData()->mGroup) << c.name;
        // Each path here is 12 characters long, so the cut leaves the key without its ";1;group"
        // tail.
        EXPECT_EQ(std::string(c.key).substr(0, 12), sound->GetName().c_str()) << c.name;
    }
}

TEST_F(SoundAsset, OtherNamesFailSilently)
{
    // The bytes are a valid Ogg tone, so it is the name alone that gets refused.
    TMemorySound wav("sounds/a.wav", OggTone(0.2, 22050, 1));
    std::shared_ptr<TSound> sound;
    EXPECT_EQ("", LogOf([&] { sound = TSound::Get("sounds/a.wav", true, 0); }));
    EXPECT_FALSE(sound);
    // The entry made before the name was checked is left, expired.
    EXPECT_TRUE(mAssets.HasEntry("sounds/a.wav;1;0"));
    EXPECT_FALSE(TSound::InternalGet("sounds/a.wav;1;0"));
    EXPECT_FALSE(TSound::Get("", true, 0));
}

TEST_F(SoundAsset, SharedWhileHeldAndPerGroup)
{
    TMemorySound file("sounds/b.ogg", OggTone(0.2, 22050, 1));
    std::shared_ptr<TSound> first = TSound::Get("sounds/b.ogg", true, 0);
    std::shared_ptr<TSound> other = TSound::Get("sounds/b.ogg", true, 1);
    ASSERT_TRUE(first && other);
    EXPECT_NE(first, other);
    EXPECT_NE(first->GetData()->mPcm, other->GetData()->mPcm) << "each group decodes its own copy";
    // The group in the name overrides the 9, and passing false still finds the sound that was
    // loaded with true.
    EXPECT_EQ(first, TSound::Get("sounds/b.ogg?group=0", false, 9));

    // The cache does not keep a sound alive: this was the last holder for group 0, and the group 1
    // sound in other does not count.
    first.reset();
    EXPECT_FALSE(TSound::InternalGet("sounds/b.ogg;1;0"));
    EXPECT_TRUE(TSound::Get("sounds/b.ogg", true, 0)) << "decoded again once nobody held it";
}

TEST_F(SoundAsset, DecodesTheWholeFileIntoAPaddedBuffer)
{
    // The buffer has room for a tenth of a second more than the sound: (1.0 + 0.1) * 22050 frames
    // * 2 bytes = 48510, of which 44100 are filled. The last size is spelled out because 0.1f
    // widened to double lands just over 13230 before it is truncated.
    struct {
        double seconds;
        int rate, channels;
        int bufferSize;
        unsigned filled;
    } cases[] = {
        {1.0, 22050, 1, 48510, 44100},
        {0.5, 44100, 2, 105840, 88200},
        {0.2, 22050, 1, int(2.0 * ((0.2 + double(0.1f)) * 22050)), 8820},
    };
    for (const auto& c : cases) {
        TMemorySound file("sounds/tone.ogg", OggTone(c.seconds, c.rate, c.channels));
        std::shared_ptr<TSound> sound = TSound::Get("sounds/tone.ogg", true, 0);
        ASSERT_TRUE(sound) << c.seconds;
        const TSoundData& data = *sound->GetData();
        const TAudioPcm& pcm = *data.mPcm;
        EXPECT_EQ(c.rate, data.GetSampleRate());
        EXPECT_EQ(c.channels, data.GetChannels());
        EXPECT_DOUBLE_EQ(c.seconds, data.mLength);
        EXPECT_FLOAT_EQ(float(c.seconds), sound->GetSoundLength());
        EXPECT_EQ(c.bufferSize, data.mBufferSize) << c.seconds;
        // Four bytes follow the nominal buffer size; they and the unused tenth of a second must
        // stay zero.
        EXPECT_EQ(size_t(c.bufferSize) + 4, pcm.bytes.size());
        EXPECT_EQ(c.filled, pcm.filled) << c.seconds;
        for (size_t i = pcm.filled; i < pcm.bytes.size(); ++i)
            ASSERT_EQ(0, pcm.bytes[i]) << "byte " << i << " after the decoded samples";
        // Little-endian signed samples of a sine at half the full scale.
        int peak = 0;
        for (unsigned i = 0; i + 1 < pcm.filled; i += 2)
            peak = std::max(peak, std::abs(int(int16_t(pcm.bytes[i] | (pcm.bytes[i + 1] << 8)))));
        // The margin is wide because Vorbis is lossy and the decoded peak is not exact.
        EXPECT_NEAR(16384, peak, 2500) << c.seconds;
    }
}

TEST_F(SoundAsset, BadFilesFailWithALogLineAndAreTriedAgain)
{
    // Long enough for several audio pages: the decoder takes the length
    // from the last one's granule position.
    std::string tone = OggTone(2.0, 22050, 1);
    // The inner search starts at 1 to pass the page at offset 0 and finds the second page; the
    // outer one finds the third. Cutting there leaves the pages that carry the Vorbis headers and
    // no audio.
    size_t firstAudioPage = tone.find("OggS", tone.find("OggS", 1) + 1);
    std::string noise(3000, '\0');
    // A fixed seed gives the same noise on each run.
    srand(7);
    for (char& c : noise)
        c = char(rand());
    // The granule cases keep the two seconds of audio and change only the length the file claims,
    // so they are refused for that claim.
    struct {
        const char* what;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"random bytes", noise, "OGG file could not be opened\n"},
        {"headers only", tone.substr(0, firstAudioPage), "OGG file could not be opened\n"},
        {"eleven minutes", soundtest::WithLastGranule(tone, 11LL * 60 * 22050), "OGG file could not be opened\n"},
        {"no length", soundtest::WithLastGranule(tone, 0), "OGG file could not be opened\n"},
        {"absurd length", soundtest::WithLastGranule(tone, 1LL << 62), "OGG file could not be opened\n"},
        {"empty", std::string(), "OGG file could not be opened\n"},
    };
    for (const auto& c : cases) {
        TMemorySound file("sounds/bad.ogg", c.bytes);
        std::shared_ptr<TSound> sound;
        EXPECT_EQ(c.log, LogOf([&] { sound = TSound::Get("sounds/bad.ogg", true, 0); })) << c.what;
        EXPECT_FALSE(sound) << c.what;
        // The same line again shows that the failure was not cached: the second request opens the
        // file anew.
        EXPECT_EQ(c.log, LogOf([&] { sound = TSound::Get("sounds/bad.ogg", true, 0); })) << c.what;
    }
    EXPECT_EQ("OGG file not found: sounds/none.ogg\n", LogOf([] { TSound::Get("sounds/none.ogg", true, 0); }));
}

TEST_F(SoundAsset, DamagedAudioKeepsWhatDecodes)
{
    // A page in the middle fails its checksum: the decoder skips it and the
    // sound keeps the rest.
    std::string tone = OggTone(2.0, 44100, 1);
    size_t middle = tone.find("OggS", tone.size() * 2 / 3);
    ASSERT_NE(std::string::npos, middle);
    // An Ogg page's fixed header is 27 bytes, so offset 40 lies past it but under the page
    // checksum. XOR with a nonzero value is certain to change the byte.
    tone[middle + 40] = char(tone[middle + 40] ^ 0x5A);
    TMemorySound file("sounds/damaged.ogg", tone);
    std::shared_ptr<TSound> sound;
    LogOf([&] { sound = TSound::Get("sounds/damaged.ogg", true, 0); });
    ASSERT_TRUE(sound);
    unsigned filled = sound->GetData()->mPcm->filled;
    EXPECT_GT(filled, 20000u);
    // Undamaged, the sound would fill 2.0 * 44100 * 2 = 176400 bytes, so a smaller count proves
    // that something was dropped.
    EXPECT_LT(filled, 176400u);
}

TEST(OggDecoding, ErrorsAreSkippedUntilTheyRepeat)
{
    // Each script is what successive reads return; past its end a read
    // repeats the last entry, as a decoder stuck on one error does.
    struct {
        // A positive read is a byte count, 0 is the end and a negative value an error. Two errors
        // in a row are passed over in "a hole", and the 50 bytes after them still count.
        const char* what;
        std::vector<long> reads;
        int filled;
    } cases[] = {
        {"to the end", {100, 50, 0}, 150},
        {"a hole", {100, -3, -3, 50, 0}, 150},
        {"stuck on an error", {100, 20, -3}, 120},
        {"stuck from the start", {-131}, 0},
        {"full buffer", {300, 300}, 512},
    };
    for (const auto& c : cases) {
        std::vector<char> buffer(512);
        size_t turn = 0;
        int calls = 0;
        int filled = KxReadPcm(buffer.data(), int(buffer.size()), [&](char*, int bytes) {
            ++calls;
            long got = c.reads[std::min(turn++, c.reads.size() - 1)];
            // A read never returns more than the room offered, so the last case ends at exactly
            // 512.
            return got > 0 ? std::min<long>(got, bytes) : got;
        });
        EXPECT_EQ(c.filled, filled) << c.what;
        // A stuck decoder would return its error forever; the bound shows that the loop gives up.
        EXPECT_LT(calls, 20) << c.what;
    }
}

TEST_F(SoundAsset, LoadsFromAPackFile)
{
    // Packs are found in the asset folder below the working folder.
    KxTempFolder folder("kx-sound-pack");
    folder.MakeFolder("assets");
    std::string tone = OggTone(0.5, 22050, 2);
    TPackWriter pack;
    pack.AddBytes("sounds/packed.ogg", tone);
    ASSERT_TRUE(pack.Write((folder.Path() + "/assets/sounds.kxp").c_str()));
    ASSERT_TRUE(folder.Enter());
    // The scan takes a relative path, so it has to come after the pack is written and the folder
    // entered.
    TFile::ScanFolderForResources("assets", "");
    TMemorySound loose("sounds/loose.ogg", tone);

    std::shared_ptr<TSound> packed = TSound::Get("sounds/packed.ogg", true, 0);
    std::shared_ptr<TSound> reference = TSound::Get("sounds/loose.ogg", true, 0);
    ASSERT_TRUE(packed && reference);
    EXPECT_EQ(reference->GetData()->mPcm->bytes, packed->GetData()->mPcm->bytes);
    // Runs while the temporary folder still exists, as folder is destroyed at the end of the test.
    TFile::ShutDownFileSystem();
}

// A ten-byte sound of five mono frames at four frames a second.
std::shared_ptr<TSoundData> TenBytes()
{
    auto data = std::make_shared<TSoundData>();
    data->mPcm = std::make_shared<TAudioPcm>();
    // The four trailing zeros lie beyond filled, so the spooler must stop or wrap at 10 and not at
    // 14.
    data->mPcm->bytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0};
    data->mPcm->filled = 10;
    data->mPcm->rate = 4;
    data->mPcm->channels = 1;
    data->mLength = 1.25;
    return data;
}

TEST(MemSpooler, CopiesPiecesEndsAndLoops)
{
    auto data = TenBytes();
    TMemSpooler* spooler = new TMemSpooler(data);
    // The steps share one spooler, each starting where the last ended. Reaching the end exactly
    // still returns true; falling short without looping returns false and pads with zeros. Looping
    // 25 bytes from position 3 wraps twice and stops at (3 + 25) % 10 = 8.
    struct {
        int bytes;
        bool loop;
        bool result;
        std::vector<uint8_t> out;
        int position;
    } steps[] = {
        {4, false, true, {0, 1, 2, 3}, 4},
        {6, false, true, {4, 5, 6, 7, 8, 9}, 10},
        {3, false, false, {0, 0, 0}, 10},
        {3, true, true, {0, 1, 2}, 3},
        {25, true, true, {3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7}, 8},
        {4, false, false, {8, 9, 0, 0}, 10},
    };
    for (const auto& step : steps) {
        // The 0xEE fill shows that expected zeros were really written.
        std::vector<uint8_t> out(size_t(step.bytes), 0xEE);
        unsigned written = 999;
        EXPECT_EQ(step.result, spooler->StreamToBuffer(step.bytes, out.data(), &written, step.loop));
        EXPECT_EQ(step.out, out);
        EXPECT_EQ(step.position, spooler->GetPosition());
        // Checks an upper bound only; the initial 999 would fail it if the spooler left the count
        // alone.
        EXPECT_EQ(std::min<size_t>(out.size(), written), written);
    }
    EXPECT_FLOAT_EQ(1.25f, spooler->GetLength());
    // Half a second is 0.5 * 4 frames * 2 bytes = 4; times outside the sound clamp to its end or
    // start.
    for (auto seek : {std::make_pair(0.5f, 4), std::make_pair(100.0f, 10), std::make_pair(-1.0f, 0)}) {
        spooler->SetPosition(seek.first);
        EXPECT_EQ(seek.second, spooler->GetPosition()) << seek.first;
    }

    // Drops the last owner: the spooler does not keep the data alive and must cope with its loss.
    data.reset();
    uint8_t byte = 1;
    unsigned written = 0;
    EXPECT_FALSE(spooler->StreamToBuffer(1, &byte, &written, true)) << "the data is gone";
    EXPECT_FLOAT_EQ(0.0f, spooler->GetLength());
    spooler->Destroy();

    // A sound without samples fills nothing, even looping.
    auto empty = std::make_shared<TSoundData>();
    TMemSpooler* none = new TMemSpooler(empty);
    std::vector<uint8_t> out(8, 0xEE);
    written = 77;
    EXPECT_TRUE(none->StreamToBuffer(8, out.data(), &written, true));
    EXPECT_EQ(std::vector<uint8_t>(8, 0), out);
    // The count stays untouched here although the call returns true, so a caller cannot rely on it
    // being set.
    EXPECT_EQ(77u, written);
    none->Destroy();
}

TEST(OggCallbacks, ReadWholeItemsSeekAndTell)
{
    std::string bytes = "0123456789";
    TMemorySound block("callbacks.bin", bytes);
    TFile* file = kx_open("callbacks.bin", kFileRead);
    ASSERT_TRUE(file);
    char buffer[16] = {};
    EXPECT_EQ(3u, kx_read_func(buffer, 3, 4, file)) << "three whole items of ten bytes";
    EXPECT_EQ(9, kx_tell_func(file)) << "the partial item is read again next time";
    // An item size of zero yields no items.
    EXPECT_EQ(0u, kx_read_func(buffer, 0, 4, file));

    // The seeks run in order, so -4 from the current position starts at 9 and gives 5. In the last
    // one only the low 32 bits of the offset count, which leaves 3.
    struct {
        int64_t offset;
        int whence;
        long position;
    } seeks[] = {
        {2, SEEK_SET, 2}, {-1, SEEK_END, 9}, {-4, SEEK_CUR, 5}, {(int64_t(1) << 32) | 3, SEEK_SET, 3},
    };
    for (const auto& s : seeks) {
        EXPECT_EQ(0, kx_seek_func(file, s.offset, s.whence));
        EXPECT_EQ(s.position, kx_tell_func(file)) << s.offset << " from " << s.whence;
    }
    EXPECT_EQ(0, kx_close_func(file));
    // The file object outlives the close callback, which is why tell can still answer -1 and
    // kx_close follows.
    EXPECT_EQ(-1, kx_tell_func(file));
    kx_close(file);
}

} // namespace
