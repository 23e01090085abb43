#pragma once
// A scratch folder for a test: made fresh, optionally entered as the working
// folder, and removed with everything in it (the old working folder given
// back first) when the object goes.

#include <cstdio>
#include <fstream>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class KxTempFolder {
public:
    explicit KxTempFolder(const char* prefix = "kx-test")
    {
        char cwd[4096];
        mCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        mPath = mkdtemp(&pattern[0]) ? pattern : std::string();
    }

    ~KxTempFolder()
    {
        if (chdir(mCwd.c_str()) != 0)
            perror("chdir");
        if (!mPath.empty())
            nftw(mPath.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
    }

    KxTempFolder(const KxTempFolder&) = delete;
    KxTempFolder& operator=(const KxTempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    bool Enter() const { return chdir(mPath.c_str()) == 0; }

    // Makes a folder below this one (its parent must exist).
    void MakeFolder(const std::string& relative) const { mkdir((mPath + "/" + relative).c_str(), 0755); }
    void Write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(mPath + "/" + relative, std::ios::binary) << text;
    }

private:
    static int Remove(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

    std::string mPath;
    std::string mCwd;
};
