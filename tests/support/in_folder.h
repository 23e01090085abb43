#pragma once
// Enters a folder as the working folder for the life of the object, and
// gives the old one back: for reading the game's data files by the names
// the game uses ("assets/...").

#include <cstdio>
#include <string>
#include <unistd.h>

class KxInFolder {
public:
    explicit KxInFolder(const std::string& folder)
    {
        char cwd[4096];
        mOld = getcwd(cwd, sizeof cwd) ? cwd : "/";
        mEntered = chdir(folder.c_str()) == 0;
    }
    ~KxInFolder()
    {
        if (chdir(mOld.c_str()) != 0)
            perror("chdir");
    }
    KxInFolder(const KxInFolder&) = delete;
    KxInFolder& operator=(const KxInFolder&) = delete;

    bool Entered() const { return mEntered; }

private:
    std::string mOld;
    bool mEntered = false;
};
