#pragma once
// The fixture tree of the file tests, built in a fresh temporary folder that
// becomes the working folder:
//
//   final.txt                 mask: images/secret.png and the folder Hidden
//   frennick.txt              the other mask: images/intro.png
//   &1                        a disk file whose name looks like a locator
//   assets/Images/Intro.PNG   loose file replacing a pack entry
//   assets/Images/secret.png  masked
//   assets/Hidden/a.txt       masked with its folder
//   assets/Sounds/Music/Theme.ogg, assets/Text/disk_crlf.txt
//   assets/data.kxp           made by TPackWriter (see kPackFiles)
//   assets/bad.kxp, zero.kxp, cut.kxp, lying.kxp  damaged or empty packs
//   assets/self.kxp           lists itself besides self/ok.txt
//   assets/Sub/inner.kxp      a pack in a subfolder: never read
//   Home/Game Dir/            the user folder (capitals and a blank)
//   Common/Game/              the common folder
//   Desk Top/desk.txt         the desktop folder
// plus the memory block "Builtin/Cursor.PNG".

#include "core/file/file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace filetest {

// Builds the tree once per process and makes it the working folder.
const std::string& Root();
std::string UserDir();

// Writes bytes to a path below the root, creating its folders.
void WriteFile(const std::string& relative, const std::string& bytes);
bool FileExists(const std::string& relative);
// Removes a file or folder tree below the root.
void RemovePath(const std::string& relative);
// A pack image: "KXPK", the count, the given entries, then the payload.
struct RawEntry {
    std::string name;
    int32_t offset;
    int32_t size;
};
std::string PackBytes(int32_t count, const std::vector<RawEntry>& entries, const std::string& payload);
// The size of the index PackBytes writes for these entries.
int32_t IndexSize(const std::vector<RawEntry>& entries);

// Everything a logical name reads, or nothing when it does not open.
std::optional<std::string> ReadAll(const char* name, eFileMode mode = kFileRead);

// Resets the file layer's process-wide state to the fixture's folders,
// registers the memory block and scans.
class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Rescan();
};

}  // namespace filetest
