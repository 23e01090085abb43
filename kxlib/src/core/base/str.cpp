/*
 * Implements a string whose copies share one counted, heap-allocated block until one of them is
 * changed. Copying only raises the count, and the methods that edit text in place call MakeUnique
 * first, so other holders never see the edit. A null mRep is a valid state that reads as the empty
 * string, which is why readers go through length and c_str. No length is stored: it is measured up
 * to the terminator on each call, so the text must be terminated whenever another method runs.
 */
#include "core/base/str.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const unsigned kMinCapacity = 16;
const unsigned kFormatBuffer = 4096;

unsigned AtLeastMin(unsigned n)
{
    return n < kMinCapacity ? kMinCapacity : n;
}

// Upper-cases one byte the way the C library does in the "C" locale: only
// a-z fold. The engine never changes the locale.
inline int Fold(unsigned char c)
{
    return toupper(c);
}

} // namespace

// capacity counts the terminator's byte too. The new block holds an empty text and one reference,
// which belongs to the caller.
str::Rep* str::NewRep(unsigned capacity)
{
    Rep* rep = static_cast<Rep*>(malloc(sizeof(Rep)));
    char* text = static_cast<char*>(malloc(capacity));
    if (!rep || !text) {
        // Either allocation may have succeeded alone; free accepts the null one.
        free(rep);
        free(text);
        throw std::bad_alloc();
    }
    text[0] = '\0';
    rep->text = text;
    rep->refs = 1;
    rep->capacity = capacity;
    return rep;
}

// text needs no terminator of its own, but capacity must be at least length + 1.
str::Rep* str::NewRep(const char* text, unsigned length, unsigned capacity)
{
    Rep* rep = NewRep(capacity);
    memcpy(rep->text, text, length);
    rep->text[length] = '\0';
    return rep;
}

void str::Release(Rep* rep)
{
    if (rep && --rep->refs == 0) {
        free(rep->text);
        free(rep);
    }
}

str::str(const char* s)
{
    if (!s) {
        mRep = NewRep(kMinCapacity);
        return;
    }
    unsigned n = unsigned(strlen(s));
    mRep = NewRep(s, n, n + 1);
}

str::str(const char* buf, unsigned long n)
{
    // Copies n bytes whatever they are, yet length stops at the first zero byte among them.
    mRep = NewRep(AtLeastMin(unsigned(n) + 1));
    memcpy(mRep->text, buf, n);
    mRep->text[n] = '\0';
}

str::str(const str& other) : mRep(other.mRep)
{
    if (mRep)
        ++mRep->refs;
}

str::~str()
{
    Release(mRep);
}

str& str::operator=(const str& other)
{
    // Strings that already share a block need no work, which also covers self-assignment.
    if (mRep != other.mRep) {
        if (other.mRep)
            ++other.mRep->refs;
        Release(mRep);
        mRep = other.mRep;
    }
    return *this;
}

str& str::operator=(str&& other) noexcept
{
    if (this != &other) {
        Release(mRep);
        mRep = other.mRep;
        // The source gives up its reference and reads as empty from here on.
        other.mRep = nullptr;
    }
    return *this;
}

str& str::operator=(const char* s)
{
    // Copies s before the old block is released, so s may point into this string's own text.
    str fresh(s);
    return *this = static_cast<str&&>(fresh);
}

unsigned str::length() const
{
    return mRep ? unsigned(strlen(mRep->text)) : 0;
}

const char* str::c_str() const
{
    return mRep ? mRep->text : "";
}

signed char str::operator[](unsigned i) const
{
    // An index at or past the end gives 0, for a null mRep too. The bounds check measures the text
    // each time, so a loop over a long string is better run on c_str.
    return i < length() ? static_cast<signed char>(mRep->text[i]) : 0;
}

int str::to_int() const
{
    return atoi(c_str());
}

int8_t str::compare(const str& other) const
{
    if (mRep == other.mRep)
        return 0;
    // A null block and an allocated empty one compare equal.
    if (!mRep)
        return other.length() ? -1 : 0;
    if (!other.mRep)
        return length() ? 1 : 0;
    // strcmp compares as unsigned bytes; keep only its sign, since a cast of
    // its int to 8 bits could flip it.
    int c = strcmp(mRep->text, other.mRep->text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

unsigned str::find(char c, unsigned flags, unsigned start) const
{
    unsigned len = length();
    if (len == 0 || start >= len)
        return npos;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(mRep->text);
    bool nocase = flags & kStrNoCase;
    int want = nocase ? Fold(static_cast<unsigned char>(c)) : static_cast<unsigned char>(c);
    auto matches = [&](unsigned i) { return (nocase ? Fold(text[i]) : text[i]) == want; };
    if (flags & kStrBackward) {
        // When searching backwards, start counts from the end: with length 5 and start 1, the
        // first index tried is 3.
        for (unsigned i = len - 1 - start + 1; i-- > 0;)
            if (matches(i))
                return i;
        return npos;
    }
    for (unsigned i = start; i < len; ++i)
        if (matches(i))
            return i;
    return npos;
}

unsigned str::FindText(const char* needle, unsigned w, unsigned flags, unsigned start) const
{
    unsigned len = length();
    if (len == 0 || start >= len)
        return npos;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(mRep->text);
    const unsigned char* what = reinterpret_cast<const unsigned char*>(needle);
    bool nocase = flags & kStrNoCase;
    auto matchesAt = [&](unsigned p) {
        for (unsigned k = 0; k < w; ++k) {
            int a = nocase ? Fold(text[p + k]) : text[p + k];
            int b = nocase ? Fold(what[k]) : what[k];
            if (a != b)
                return false;
        }
        return true;
    };
    if (flags & kStrBackward) {
        // The rightmost place where the needle fits, moved left by start: length 5, needle 2 and
        // start 0 give 3. It equals len only for an empty needle with start 0, which finds
        // nothing.
        long p0 = long(len) - long(w) - long(start);
        if (p0 < 0 || p0 == long(len))
            return npos;
        for (long p = p0; p >= 0; --p)
            if (matchesAt(unsigned(p)))
                return unsigned(p);
        return npos;
    }
    // Tested before the loop because len - w is unsigned and would wrap for a needle longer than
    // the text.
    if (w > len || start > len - w)
        return npos;
    for (unsigned p = start; p <= len - w; ++p)
        if (matchesAt(p))
            return p;
    return npos;
}

unsigned str::find(str what, unsigned flags, unsigned start) const
{
    return FindText(what.c_str(), what.length(), flags, start);
}

str str::substr(unsigned start, int count) const
{
    unsigned len = length();
    str result;
    if (len == 0 || start >= len || count == 0) {
        result.mRep = NewRep(kMinCapacity);
        return result;
    }
    unsigned remaining = len - start;
    // A negative count means the rest of the text.
    if (count < 0) {
        result.mRep = NewRep(mRep->text + start, remaining, AtLeastMin(remaining + 2));
        return result;
    }
    unsigned n = unsigned(count) < remaining ? unsigned(count) : remaining;
    result.mRep = NewRep(mRep->text + start, n, AtLeastMin(unsigned(count) + 1));
    return result;
}

str str::operator+(char c) const
{
    unsigned len = length();
    str result;
    result.mRep = NewRep(c_str(), len, AtLeastMin(len + 2));
    result.mRep->text[len] = c;
    result.mRep->text[len + 1] = '\0';
    return result;
}

str str::operator+(const str& other) const
{
    unsigned a = length(), b = other.length();
    str result;
    result.mRep = NewRep(AtLeastMin(a + b + 1));
    memcpy(result.mRep->text, c_str(), a);
    memcpy(result.mRep->text + a, other.c_str(), b);
    result.mRep->text[a + b] = '\0';
    return result;
}

void str::MakeUnique()
{
    // Only a shared block is copied. The copy is cut to length + 1 bytes, so spare capacity is
    // lost and growing callers must check capacity afterwards.
    if (mRep && mRep->refs > 1) {
        unsigned len = length();
        Rep* copy = NewRep(mRep->text, len, len + 1);
        Release(mRep);
        mRep = copy;
    }
}

void str::_reserve(unsigned n)
{
    unsigned len = length();
    // Never less than the present text needs, so a small n cannot cut it. The block is replaced
    // even when the old one was large enough.
    unsigned capacity = AtLeastMin(n < len + 1 ? len + 1 : n);
    Rep* fresh = NewRep(c_str(), len, capacity);
    Release(mRep);
    mRep = fresh;
}

void str::EnsureCapacity(unsigned needed)
{
    // A block that is big enough stays as it is, even if shared, so callers run MakeUnique first.
    if (!mRep || mRep->capacity < needed)
        _reserve(needed);
}

str& str::operator+=(const str& other)
{
    // Hold the other's text: appending a string to itself must see the old text.
    str keep(other);
    unsigned b = keep.length();
    // Appending "ab" to itself: keep makes the block shared, so this string moves to a 3-byte
    // copy, which then grows to 16 because 5 bytes are needed.
    MakeUnique();
    unsigned a = length();
    EnsureCapacity(a + b + 1);
    memmove(mRep->text + a, keep.c_str(), b);
    mRep->text[a + b] = '\0';
    return *this;
}

str& str::replace(str what, str with, unsigned flags, unsigned start)
{
    unsigned w = what.length(), r = with.length();
    if (!mRep) {
        if (w != 0)
            return *this;
        mRep = NewRep(AtLeastMin(r));
        return *this;
    }
    // what and with are passed by value and hold their own references, so if either shares this
    // block, the edit goes to a copy and their text stays intact.
    MakeUnique();
    long d = long(r) - long(w);
    // An empty needle matches everywhere; replace it at most once so the
    // operation ends.
    if (w == 0)
        flags &= ~unsigned(kStrReplaceAll);
    unsigned previous = npos;
    for (;;) {
        unsigned at = find(what, flags & ~unsigned(kStrReplaceAll), start);
        // Searching backwards, every further match must lie left of the last
        // one; otherwise a growing replacement would be found forever.
        if (at == npos || ((flags & kStrBackward) && previous != npos && at >= previous))
            break;
        previous = at;
        unsigned len = length();
        // May move the text to a new block, so the text pointer is fetched only after it.
        if (d > 0)
            EnsureCapacity(unsigned(len + d + 1));
        char* text = mRep->text;
        // Shifts the tail with its terminator. Replacing "-" by "::" in "a-b" has at = 1 and moves
        // 2 bytes from index 2 to 3, leaving room for "a::b".
        if (d != 0)
            memmove(text + at + r, text + at + w, len - at - w + 1);
        memcpy(text + at, with.c_str(), r);
        if (!(flags & kStrReplaceAll))
            break;
        // A forward search resumes behind the inserted text, so a replacement that contains the
        // needle is not matched again.
        start = at + r;
    }
    return *this;
}

unsigned str::overlay(int pos, const char* data, unsigned n, bool terminate)
{
    MakeUnique();
    // A negative pos appends. Without terminate, an append overwrites the old terminator, and the
    // caller must write a new one before the length is next measured.
    unsigned at = pos < 0 ? length() : unsigned(pos);
    unsigned needed = at + n + 1;
    // Holds the old text while it is copied: data may point into it.
    str old;
    if (!mRep) {
        mRep = NewRep(AtLeastMin(needed));
    } else if (mRep->capacity < needed) {
        unsigned capacity = mRep->capacity ? mRep->capacity : kMinCapacity;
        // Doubling keeps repeated appends cheap: from 16, a need of 40 goes through 32 to 64.
        while (capacity < needed)
            capacity *= 2;
        old = *this;
        _reserve(capacity);
    }
    memmove(mRep->text + at, data, n);
    if (terminate)
        mRep->text[at + n] = '\0';
    return at + n;
}

void str::downcase()
{
    // Also keeps a null mRep from being dereferenced below.
    if (length() == 0)
        return;
    MakeUnique();
    for (char* p = mRep->text; *p; ++p)
        *p = char(tolower(static_cast<unsigned char>(*p)));
}

str str::downcased() const
{
    // The copy shares the block until downcase separates it, so this string keeps its case.
    str copy(*this);
    copy.downcase();
    return copy;
}

void str::erase(unsigned pos, int count)
{
    unsigned len = length();
    if (len == 0 || pos >= len)
        return;
    MakeUnique();
    if (count < 0 || unsigned(count) >= len - pos) {
        mRep->text[pos] = '\0';
        return;
    }
    // The count includes the terminator: erase(1, 2) on "abcdef" moves the 4 bytes of "def" and
    // its end, giving "adef".
    memmove(mRep->text + pos, mRep->text + pos + count, len - pos - count + 1);
}

str str::getFormattedV(const char* fmt, va_list args)
{
    char buffer[kFormatBuffer];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    int n = vsnprintf(buffer, sizeof buffer, fmt, args);
    str result;
    if (n < 0) {
        va_end(again);
        result.mRep = NewRep(kMinCapacity);
        return result;
    }
    // n excludes the terminator: 4095 characters still fit the buffer, while 4096 take the second
    // pass into a block of exact size.
    if (unsigned(n) < kFormatBuffer) {
        result.mRep = NewRep(buffer, unsigned(n), unsigned(n) + 1);
    } else {
        result.mRep = NewRep(unsigned(n) + 1);
        vsnprintf(result.mRep->text, unsigned(n) + 1, fmt, again);
    }
    va_end(again);
    return result;
}

str str::getFormatted(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    str result = getFormattedV(fmt, args);
    va_end(args);
    return result;
}

void str::format(const char* fmt, ...)
{
    // The result is complete before it replaces the old text, so an argument may be this string's
    // own c_str.
    va_list args;
    va_start(args, fmt);
    *this = getFormattedV(fmt, args);
    va_end(args);
}
