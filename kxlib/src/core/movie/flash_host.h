#pragma once
// TFlashHost: plays one Flash movie of the asset folder in front of the
// game. While it exists the game window is hidden behind the player's movie
// window; while its movie plays the window manager draws nothing.
//
// The owner's order: construct, Start, poll IsPlaying (the movie is over
// when it turns false), Stop (the game draws again), delete (the game window
// comes back, cleared to black, and the host's temporary files go).
//
//     TFlashHost* movie = new TFlashHost("movies/intro.swf");
//     if (!movie->Start(false, translate, allowInput)) { delete movie; ... }
//     ... while (movie->IsPlaying()) wait ...
//     movie->Stop();
//     delete movie;
//
// The page the player shows embeds a wrapper movie that loads the movie,
// hands it the string table's movie texts and, once the movie stops
// advancing, navigates to an end page; the host sees the end page's address.
// These files are written into a private temporary folder (movie_files.h,
// movie_temp_folder.h).
//
// A host is invalid, and Start and IsPlaying return false, when the movie is
// not an asset, when there is no player (on this system there is none: see
// movie_player.h), or once its temporary files could not be written.

#include <memory>
#include <string>

class TFlashHostData;
class TMoviePlatform;
class TMoviePlayer;

// Set while a valid movie host exists: the platform then ignores Alt+Enter,
// the full-screen toggle.
extern bool gbFlashPlaying;

class TFlashHost {
public:
    // The movie is a logical asset name. Null services stand for the
    // engine's platform and player. A valid host shows the system cursor,
    // shows the movie window in the game window's place and hides the game
    // window at once.
    explicit TFlashHost(const char* movie, TMoviePlatform* platform = nullptr, TMoviePlayer* player = nullptr);
    // Gives the game window back (cleared to black in both buffers), hides
    // the movie window and removes the temporary files. Call Stop first.
    ~TFlashHost();
    TFlashHost(const TFlashHost&) = delete;
    TFlashHost& operator=(const TFlashHost&) = delete;

    // Writes the temporary files (the strings file only with translate),
    // suspends the window manager's drawing and loads the page. False, with
    // nothing started, when the host is invalid or a file could not be
    // written (the host is invalid from then on). allowInput has no effect.
    bool Start(bool loop, bool translate, bool allowInput);
    // Whether the movie still plays; each poll while it does shows the
    // system cursor.
    bool IsPlaying();
    // The window manager draws again. The movie itself goes on until the
    // host is deleted.
    void Stop();

    bool IsValid() const;
    // The paths of the temporary files, empty when not written.
    const std::string& GetWrapperFile() const;
    const std::string& GetStringsFile() const;
    const std::string& GetEndPageFile() const;

private:
    std::string mName;
    std::unique_ptr<TFlashHostData> mData;
};
