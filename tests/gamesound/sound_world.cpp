/*
 * Builds the sound world around a test body and steps it by hand. RunGame layers a manual clock,
 * memory files, a null-sink engine and the game sound manager, then removes manager, engine and
 * clock in that order. Inside the body, Frame moves the clock and runs the tasks, while PlayOut
 * moves only the audio; both finish with the engine's completion pass. The clock exists only
 * during RunGame, so Frame must not be called outside it.
 */
#include "sound_world.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_stream.h"
#include "core/task/task_list.h"
#include "sdl/audio_mixer.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"

#include "ogg_writer.h"

#include <algorithm>
#include <map>

using namespace torvik_interactive;

namespace soundworld {

const char* const DEFINITIONS =
    "return { beep = { 'sounds/t/beep.ogg' }, pair = { 'sounds/t/beep.ogg', 'sounds/t/boop.ogg' },"
    " none = {}, blank = { '' } }";

namespace {

const int RATE = 22050;

struct MemoryFile {
    const char* name;
    std::string bytes;
};

std::string Tone(double seconds, double frequency)
{
    return kxtools::EncodeOgg(kxtools::Tone(seconds, RATE, 1, frequency, 0.5), RATE, 1);
}

// Encoded once per process; registered again in every engine run, whose
// start builds the file map afresh.
std::vector<MemoryFile>& Sounds()
{
    // Static, so the bytes handed to the file map stay in place for as long as the process runs.
    static std::vector<MemoryFile> sounds = {
        {BEEP, Tone(0.1, 880)},      {BOOP, Tone(0.15, 660)},     {TRACK_A, Tone(2.0, 220)},
        {TRACK_B, Tone(2.0, 330)},   {TRACK_C, Tone(2.0, 440)},
    };
    return sounds;
}

void AddMemoryFile(const char* name, std::string& bytes)
{
    TFile::AddMemoryFile(name, &bytes[0], unsigned(bytes.size()));
}

} // namespace

void GameSoundTest::RunGame(const std::function<void()>& body, const char* definitions)
{
    Run([&](TPlatform*) {
        // After the platform's start, which installs its own timer.
        mTime = std::make_unique<gametest::ManualTime>();
        mTime->Set(1000);
        for (MemoryFile& file : Sounds())
            AddMemoryFile(file.name, file.bytes);
        // Lives outside the engine's block, so the script's bytes outlast the manager that reads
        // them.
        std::string script = definitions ? definitions : "";
        if (definitions)
            AddMemoryFile("scripts/common_sounds.lua", script);
        {
            // The newest engine manager is the one sounds play through.
            TSoundManager engine;
            engine.Init(TSoundManager::kOutputNullSink);
            ExtendedSoundManager::initialize();
            body();
            // Must come before the closing brace, which destroys the engine the manager's sounds
            // play through. A failed ASSERT in the body only leaves the body, so this still runs.
            ExtendedSoundManager::deinitialize();
        }
        mTime.reset();
    });
}

void GameSoundTest::Frame(unsigned advance_ms)
{
    // The clock moves first, so the tasks see the new time in this very frame.
    mTime->Advance(advance_ms);
    TPlatform::GetInstance()->GetTaskList()->DoAll(TTask::kContextNormal);
    if (TSoundManager* engine = TSoundManager::GetInstance())
        engine->HandleNotifications();
}

void GameSoundTest::PlayOut(unsigned ms)
{
    TSoundManager* engine = TSoundManager::GetInstance();
    ASSERT_TRUE(engine && engine->GetMixer());
    // A little more than asked: resampling holds back a few frames.
    unsigned frames = (ms + 20) * unsigned(TAudioMixer::kDefaultRate) / 1000;
    std::vector<int16_t> out(4096 * TAudioMixer::kChannels);
    while (frames > 0) {
        // Pulls at most the 4096 frames the buffer holds; the last pull takes whatever is left.
        unsigned pull = std::min(frames, 4096u);
        engine->GetMixer()->Mix(out.data(), pull);
        frames -= pull;
    }
    engine->HandleNotifications();
}

float GameSoundTest::StreamVolume(const std::shared_ptr<ExtendedSoundInstance>& instance)
{
    const auto& engine = instance->get_engine_instance();
    TSoundStream* stream = engine ? engine->GetStream() : nullptr;
    // Real volumes are not negative, so -1 cannot be mistaken for a silent stream.
    return stream ? stream->GetVolume() : -1.0f;
}

ExtendedSoundManager& GameSoundTest::Manager()
{
    return ExtendedSoundManager::get_initialized_instance();
}

} // namespace soundworld
