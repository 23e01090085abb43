/*
 * Writes and removes the files a movie host hands its player, and derives the text by which the
 * host recognises the end page. The three path members carry the state between these steps: each
 * successful write fills one, removal empties them all, and an empty path means there is no such
 * file.
 */
#include "core/movie/flash_host_data.h"

#include "core/movie/movie_files.h"
#include "core/movie/movie_platform.h"
#include "core/xml/string_table.h"

TFlashHostData::TFlashHostData(TMoviePlatform* platform, TMoviePlayer* player)
    : mPlatform(platform), mPlayer(player)
{
}

bool TFlashHostData::CreateTempFiles(const char* movie)
{
    RemoveTempFiles();
    mFolder.reset(new TMovieTempFolder());
    if (!mFolder->IsMade())
        return false;
    bool complete = true;
    auto write = [&](const char* name, const std::string& bytes) {
        std::string path = mFolder->Write(name, bytes);
        // A failed write does not stop the later ones; it only turns the result false, and Start
        // then removes whatever was written.
        complete = complete && !path.empty();
        return path;
    };
    mWrapperFile = write("wrapper.swf", kxmovie::WrapperMovie(movie));
    if (mTranslate) {
        // Without a string table the movie gets no texts, as with an empty
        // table.
        TStringTable* table = mPlatform->GetStringTable();
        mStringsFile = write("strings.txt", table ? kxmovie::StringsText(*table) : std::string());
    }
    mEndPageFile = write("end.html", kxmovie::EndPageText());
    return complete;
}

void TFlashHostData::RemoveTempFiles()
{
    mFolder.reset();
    mWrapperFile.clear();
    mStringsFile.clear();
    mEndPageFile.clear();
}

std::string TFlashHostData::EndPageMark() const
{
    // Encoded as AsFileURL encodes the path, so the mark can be found inside the page's address.
    // An empty mark would be found in every address, so IsPlaying tests for it first.
    return mEndPageFile.empty() ? std::string() : kxmovie::PercentEncode(mEndPageFile, true);
}
