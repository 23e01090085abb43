/*
 * Serves bytes from memory, unsigned so that 128 and above never look like -1.
 */
#include "core/xml/getchar.h"

int TGetCharString::DoGetChar()
{
    if (mPosition >= mLength)
        return -1;
    return static_cast<unsigned char>(mText[mPosition++]);
}

int TGetCharString::UngetChar(int c)
{
    if (mPosition <= 0)
        return -1;
    --mPosition;
    return c;
}
