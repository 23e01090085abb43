// kxpack: builds a pack file (".kxp") from a folder, or lists one.
//
//   kxpack FOLDER PACK.kxp   every file below FOLDER, named by its path
//                            relative to FOLDER ("images/intro.png")
//   kxpack -l PACK           prints each entry: offset, size, name
//
// A pack holds asset names relative to the asset folder, so FOLDER is
// normally "assets" or a copy of part of it laid out the same way.
#include "core/file/file.h"
#include "core/file/flat_file.h"
#include "core/file/pack_writer.h"

#include <cstdio>
#include <cstring>
#include <vector>

static int Usage()
{
    fprintf(stderr, "usage: kxpack FOLDER PACK.kxp\n       kxpack -l PACK.kxp\n");
    return 2;
}

static int List(const char* path)
{
    TFile pack;
    if (!pack.Open(str("::") + path, kFileRead)) {
        fprintf(stderr, "kxpack: cannot open %s\n", path);
        return 1;
    }
    std::vector<TPackEntry> entries;
    if (!TFlatFile::ReadPackIndex(pack, path, &entries))
        return 1;
    for (const TPackEntry& entry : entries)
        printf("%10u %10u %s\n", entry.offset, entry.size, entry.name.c_str());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    if (strcmp(argv[1], "-l") == 0)
        return List(argv[2]);

    TPackWriter writer;
    if (!writer.AddFolder(argv[1])) {
        fprintf(stderr, "kxpack: %s is not a folder\n", argv[1]);
        return 1;
    }
    if (!writer.Write(argv[2]))
        return 1;
    printf("kxpack: %zu files into %s\n", writer.Count(), argv[2]);
    return 0;
}
