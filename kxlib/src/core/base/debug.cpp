/*
 * Builds each whole line in a str first, so a message of any length is written untruncated.
 */
#include "core/base/debug.h"

#include "core/base/str.h"

#include <cstdio>

void WriteDbg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    str line = str::getFormattedV(format, args);
    va_end(args);
    fputs(line.c_str(), stderr);
    fputc('\n', stderr);
    fflush(stderr);
}

void ResetDbg(const char*)
{
}
