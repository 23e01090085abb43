#include "core/movie/movie_player.h"

#include "core/base/debug.h"

namespace {

// Movies were played by a Flash runtime inside a web view, and this system
// has neither. Opening fails every time; the reason is logged the first time
// only, as a game asks for a movie at every splash and cinematic.
class TNoMoviePlayer : public TMoviePlayer {
public:
    bool Open() override
    {
        if (!mLogged) {
            mLogged = true;
            WriteDbg("Movies cannot be played here: this system has no Flash player; they are skipped");
        }
        return false;
    }
    void ShowWindow(TMoviePlatform&) override {}
    void HideWindow(TMoviePlatform&) override {}
    void LoadPage(const std::string&) override {}
    str GetPageAddress() override { return str(); }

private:
    bool mLogged = false;
};

} // namespace

TMoviePlayer* TMoviePlayer::Engine()
{
    static TNoMoviePlayer player;
    return &player;
}
