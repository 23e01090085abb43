#pragma once
// TFlashHostData: the state of one movie host (flash_host.h) and the
// temporary files it writes for the player.

#include "core/base/str.h"
#include "core/movie/movie_temp_folder.h"

#include <memory>
#include <string>

class TMoviePlatform;
class TMoviePlayer;

class TFlashHostData {
public:
    TFlashHostData(TMoviePlatform* platform, TMoviePlayer* player);

    // Writes the wrapper movie for the named movie, the strings file (with
    // mTranslate) and the end page into a new private folder, after removing
    // any written before. False when any of them could not be written; the
    // paths of those that could not stay empty.
    bool CreateTempFiles(const char* movie);
    // Removes the files and their folder.
    void RemoveTempFiles();
    // The end page's address as the page gives it to the wrapper, without
    // "file://": what the page's address holds once the movie is over. The
    // empty text before the end page is written.
    std::string EndPageMark() const;

    TMoviePlatform* mPlatform;
    TMoviePlayer* mPlayer;

    // The movie is an asset, the player opened and the files (once Start
    // wrote them) are in place.
    bool mValid = false;
    bool mLoop = false;
    bool mTranslate = false;
    // Stored; no effect.
    bool mAllowInput = false;
    std::string mMovieAddress;
    // The page's address right after it was loaded.
    str mStartAddress;
    std::string mWrapperFile;
    std::string mStringsFile;
    std::string mEndPageFile;
    // The movie window stands in the game window's place: from a valid
    // construction to the deletion, even when Start failed afterwards.
    bool mWindowShown = false;

private:
    std::unique_ptr<TMovieTempFolder> mFolder;
};
