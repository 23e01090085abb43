#pragma once
// TScriptCode: the compiled form of one script file, cached by file name
// while anyone holds it, so a script is parsed once however often it runs.

#include "core/asset/asset.h"
#include "core/base/str.h"

#include <memory>

class TScriptCode : public TAsset {
public:
    TScriptCode(str code, unsigned length) : mCode(code), mLength(length) {}

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TScriptCode"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }

    // The cached chunk of the file, or a fresh compile of it (searched for
    // along path, "assets/?;../?;?" when empty). Empty on a compile error,
    // whose text goes to *error when given; a failed compile is not cached.
    static std::shared_ptr<TScriptCode> Get(str file, str path, str* error);

    const char* GetCode() const { return mCode.c_str(); }
    unsigned GetLength() const { return mLength; }

private:
    str mCode;  // may hold NUL bytes: mLength counts them
    unsigned mLength;
};
