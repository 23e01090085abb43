#pragma once
// TAudioDevice: the one audio output of the program. It opens the system's
// device through SDL (the mixer's rate, stereo, 16-bit, about 1024 frames a
// callback) and lets SDL's callback pull the mixer; when SDL has no device
// the null sink pulls it instead, so everything but the sound itself goes on
// as before.

#include <cstdint>
#include <memory>

class TAudioMixer;
class TNullAudioSink;

class TAudioDevice {
public:
    // With systemDevice false the null sink is used without asking SDL.
    TAudioDevice(TAudioMixer* mixer, bool systemDevice);
    // Stops the pulls (SDL waits for a callback in progress) before the
    // mixer can go.
    ~TAudioDevice();
    TAudioDevice(const TAudioDevice&) = delete;
    TAudioDevice& operator=(const TAudioDevice&) = delete;

    bool HasSystemDevice() const { return mDevice != 0; }

private:
    bool OpenSystemDevice();

    TAudioMixer* mMixer;
    uint32_t mDevice = 0;   // SDL's device id; 0 for none
    bool mAudioStarted = false; // SDL's audio subsystem, kept up while this lives
    std::unique_ptr<TNullAudioSink> mNullSink;
};
