#pragma once
// Replacing a data-folder file so that a crash, a power cut or a full disk
// in the middle never leaves it half written: the bytes go to a temporary
// file beside it ("<name>.tmp"), are flushed to the disk, and only then is
// the temporary renamed over the file. Until that rename the old file is
// untouched; after it the new one is complete.

#include "core/base/str.h"

#include <cstddef>

// Writes `size` bytes as the logical file `name` (a disk file, "user:..."
// and the like). False, with an "ERROR: " line, when any step fails; the
// old file is then as it was. With `replace` false an existing file of that
// name is never replaced: the write fails instead.
bool kxWriteFileDurably(str name, const void* data, size_t size, bool replace = true);

// The disk path a logical name is written to, or the empty text when it
// names no disk file (nothing, a pack slice, a memory block).
str kxDiskPathOf(str name);

// Moves the file at path `from` to path `to`, which must not exist: false,
// with errno set, when it does or the move fails. An existing file is never
// replaced, not even one another process makes at the same moment.
bool kxMoveFileNoReplace(const char* from, const char* to);

// The steps of a durable write, for tests that stop a write part-way.
enum class EDurableStep { kTempWritten, kRenamed };
// Tests only: called after each step; returning false abandons the write
// right there, as a crash would (nothing is cleaned up).
extern bool (*gDurableWriteProbe)(EDurableStep step);
