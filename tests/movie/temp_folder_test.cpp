// The movie host's private temporary folder: made private, written without
// following links or replacing files, removed whole.

#include "core/movie/movie_temp_folder.h"

#include "support/env_value.h"
#include "support/file_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permission bits of the path itself: lstat does not follow a link. The mask drops the file type,
// and a failed call leaves the zeroed struct, so the result 0 matches neither 0700 nor 0600.
unsigned Mode(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(MovieTempFolder, PrivateFilesRemovedWithTheFolder)
{
    KxTempFolder root("kx-movie");
    // TMPDIR has to be set before the folder object is built for its path to lie under the scratch
    // root.
    EnvValue tmpdir("TMPDIR", root.Path().c_str());
    // Both names are kept outside the block so that they can be looked up after the destructor has
    // run.
    std::string folder, file;
    {
        TMovieTempFolder temp;
        ASSERT_TRUE(temp.IsMade());
        folder = temp.Path();
        // "/kxmovie-" is nine characters long; whatever follows it in the name is left unchecked.
        EXPECT_EQ(root.Path() + "/kxmovie-", folder.substr(0, root.Path().size() + 9));
        EXPECT_EQ(0700u, Mode(folder));
        // The explicit length keeps the zero byte and the "b", which a plain C string would lose.
        file = temp.Write("end.html", std::string("a\0b", 3));
        EXPECT_EQ(folder + "/end.html", file);
        EXPECT_EQ(std::string("a\0b", 3), KxReadFile(file));
        EXPECT_EQ(0600u, Mode(file));
        EXPECT_EQ("", temp.Write("end.html", "again")) << "an existing file is never replaced";
        EXPECT_EQ(std::string("a\0b", 3), KxReadFile(file));
    }
    EXPECT_NE(0, access(file.c_str(), F_OK));
    EXPECT_NE(0, access(folder.c_str(), F_OK)) << "the folder goes with its files";
}

TEST(MovieTempFolder, APlantedLinkIsNotFollowed)
{
    KxTempFolder root("kx-movie");
    EnvValue tmpdir("TMPDIR", root.Path().c_str());
    const std::string victim = root.Path() + "/precious.txt";
    root.Write("precious.txt", "keep me");
    {
        TMovieTempFolder temp;
        ASSERT_TRUE(temp.IsMade());
        ASSERT_EQ(0, symlink(victim.c_str(), (temp.Path() + "/wrapper.swf").c_str()));
        testing::internal::CaptureStderr();
        EXPECT_EQ("", temp.Write("wrapper.swf", "overwritten"));
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("unable to open tmp file "));
        // The test takes its own link away, leaving the folder without entries that Write did not
        // make.
        unlink((temp.Path() + "/wrapper.swf").c_str());
    }
    EXPECT_EQ("keep me", KxReadFile(victim));
}

TEST(MovieTempFolder, NoFolderNoFiles)
{
    EnvValue tmpdir("TMPDIR", "/nonexistent/kx-movie-root");
    // Capturing starts before the constructor, so an error printed there or by Write is caught.
    testing::internal::CaptureStderr();
    TMovieTempFolder temp;
    EXPECT_FALSE(temp.IsMade());
    EXPECT_EQ("", temp.Write("end.html", "x"));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("ERROR: "));
}

} // namespace
