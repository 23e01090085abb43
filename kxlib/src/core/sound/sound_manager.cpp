#include "core/sound/sound_manager.h"

TSoundManager::TSoundManager() = default;
TSoundManager::~TSoundManager() = default;

bool TSoundManager::Init()
{
    if (!mInitialised) {
        mClock.Reset();
        mClock.Start();
        mInitialised = true;
    }
    return true;
}

void TSoundManager::AppActivate(bool active)
{
    if (active == mFocus)
        return;
    mFocus = active;
}

void TSoundManager::PauseAllSounds(bool, int)
{
}

void TSoundManager::HandleNotifications()
{
}
