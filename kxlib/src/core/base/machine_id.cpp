/*
 * Tries both paths in order, taking the first that yields eight characters; a shorter file counts
 * as unreadable.
 */
#include "core/base/machine_id.h"

#include <cstdio>
#include <cstdlib>

uint32_t MachineValue()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        FILE* f = fopen(path, "r");
        if (!f)
            continue;
        char digits[9] = {};
        size_t n = fread(digits, 1, 8, f);
        fclose(f);
        if (n == 8)
            return uint32_t(strtoul(digits, nullptr, 16));
    }
    return 0;
}
