#include "core/base/classid.h"

#include <unordered_map>

TClassId KxRegisterClassKey(const void* key)
{
    // Built on first use, so classes may ask for their ids while other
    // static objects are still being constructed.
    static std::unordered_map<const void*, TClassId> registry;
    auto found = registry.find(key);
    if (found != registry.end())
        return found->second;
    TClassId id = TClassId(registry.size()) + 1;
    registry.emplace(key, id);
    return id;
}
