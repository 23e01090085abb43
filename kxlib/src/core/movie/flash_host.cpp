#include "core/movie/flash_host.h"

#include "core/file/file.h"
#include "core/movie/flash_host_data.h"
#include "core/movie/movie_files.h"
#include "core/movie/movie_platform.h"
#include "core/movie/movie_player.h"
#include "core/window/window_manager.h"

#include <cstring>

bool gbFlashPlaying = false;

namespace {

void SuspendDrawing(bool on)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->SetDrawingSuspended(on);
}

} // namespace

TFlashHost::TFlashHost(const char* movie, TMoviePlatform* platform, TMoviePlayer* player)
    : mName(movie ? movie : ""),
      mData(new TFlashHostData(platform ? platform : TMoviePlatform::Engine(),
                               player ? player : TMoviePlayer::Engine()))
{
    TFlashHostData& data = *mData;
    data.mValid = !mName.empty() && TFile::Exists(mName.c_str()) && data.mPlayer->Open();
    if (!data.mValid)
        return;
    data.mPlatform->ShowSystemCursor(true);
    data.mPlayer->ShowWindow(*data.mPlatform);
    data.mPlatform->HideGameWindow();
    data.mWindowShown = true;
    gbFlashPlaying = true;
    data.mMovieAddress = kxmovie::AsFileURL(data.mPlatform->GetAssetsFolder().c_str() + mName);
}

TFlashHost::~TFlashHost()
{
    TFlashHostData& data = *mData;
    if (data.mWindowShown) {
        data.mPlatform->ShowSystemCursor(false);
        data.mPlatform->ShowGameWindow();
        // Both buffers: whichever the next swap shows is black until the
        // game draws its next frame.
        data.mPlatform->ClearDisplayToBlack();
        data.mPlatform->ClearDisplayToBlack();
        data.mPlayer->HideWindow(*data.mPlatform);
        // The movie window keeps its page until the next host: a black one,
        // which is what that host shows until its own page loads.
        data.mPlayer->LoadPage(kxmovie::kBlackPage);
        gbFlashPlaying = false;
    }
    data.RemoveTempFiles();
}

bool TFlashHost::Start(bool loop, bool translate, bool allowInput)
{
    TFlashHostData& data = *mData;
    if (!data.mValid)
        return false;
    data.mLoop = loop;
    data.mTranslate = translate;
    data.mAllowInput = allowInput;
    // A page whose end page is missing would report the movie over at once,
    // behind a hidden game window: a host without its files plays nothing.
    if (!data.CreateTempFiles(mName.c_str())) {
        data.RemoveTempFiles();
        data.mValid = false;
        return false;
    }
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    data.mPlatform->GetDisplay(&width, &height, &fullscreen);
    SuspendDrawing(true);
    kxmovie::TPageAddresses addresses;
    addresses.wrapper = kxmovie::AsFileURL(data.mWrapperFile);
    addresses.strings = kxmovie::AsFileURL(data.mStringsFile);
    addresses.movie = data.mMovieAddress;
    addresses.endPage = kxmovie::AsFileURL(data.mEndPageFile);
    data.mPlayer->LoadPage(kxmovie::PageText(addresses, width, height, loop));
    data.mStartAddress = data.mPlayer->GetPageAddress();
    return true;
}

bool TFlashHost::IsPlaying()
{
    TFlashHostData& data = *mData;
    if (!data.mValid)
        return false;
    str address = data.mPlayer->GetPageAddress();
    // Before Start there is no end page: nothing plays.
    const std::string mark = data.EndPageMark();
    if (mark.empty() || strstr(address.c_str(), mark.c_str()))
        return false;
    data.mPlatform->ShowSystemCursor(true);
    return true;
}

void TFlashHost::Stop()
{
    if (mData->mValid)
        SuspendDrawing(false);
}

bool TFlashHost::IsValid() const { return mData->mValid; }
const std::string& TFlashHost::GetWrapperFile() const { return mData->mWrapperFile; }
const std::string& TFlashHost::GetStringsFile() const { return mData->mStringsFile; }
const std::string& TFlashHost::GetEndPageFile() const { return mData->mEndPageFile; }
