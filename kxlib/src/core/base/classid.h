#pragma once
// Class identity without RTTI: a class's id is the address of one of its own
// static functions (its ClassId or its factory), so ids are unique per class
// and cost nothing to compare. Held as an integer wide enough for an address;
// a 32-bit int would truncate addresses on 64-bit systems.

#include <cstdint>

using TClassId = uintptr_t;

template <class Function>
inline TClassId KxClassIdOf(Function* function)
{
    return reinterpret_cast<TClassId>(function);
}
