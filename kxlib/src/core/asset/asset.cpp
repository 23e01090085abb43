/*
 * The base end of the IsKindOf chain: it matches only TAsset's own id.
 */
#include "core/asset/asset.h"

TClassId TAsset::ClassId()
{
    return KxClassIdOf(&TAsset::ClassId);
}

const char* TAsset::GetTypeName() const
{
    return "TAsset";
}

bool TAsset::IsKindOf(TClassId classId) const
{
    return classId == ClassId();
}
