#pragma once
// Class identity without RTTI. A class names one of its own static functions
// (its factory, or its ClassId) as its key, and the class registry hands each
// key a small integer on first sight: that integer is the class id. Ids are
// registry entries, not the key's address, so that they stay exact wherever a
// plain integer goes, script numbers included; an address squeezed into an
// int would lose its upper half on 64-bit systems.
//
// Ids start at 1 and are given in the order classes first ask for one; 0
// names no class. A lookup costs a hash probe: class code keeps its id in a
// static where it asks often.

using TClassId = int;

// The id of the class whose key this is, registering the key on first use.
TClassId KxRegisterClassKey(const void* key);

template <class Function>
inline TClassId KxClassIdOf(Function* function)
{
    return KxRegisterClassKey(reinterpret_cast<const void*>(function));
}
