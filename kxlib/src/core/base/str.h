#pragma once
// str: the one string type of the engine and the game.
//
// A byte string (UTF-8 or any other byte encoding passes through untouched),
// always NUL-terminated and passed by value everywhere. A str holds a single
// pointer to a shared, reference-counted representation; the null pointer is
// the empty string. Copies share the representation and every change first
// gives the changed string a private copy, so passing a str costs a pointer
// copy and a count increment. The length is not stored: bytes after an
// embedded NUL are never seen.
//
// Counts are plain integers: strings belong to the one engine thread.

#include <cstdarg>
#include <cstdint>

// Flags of find() and replace().
enum : unsigned {
    kStrNoCase = 1,      // ASCII letters compare without regard to case
    kStrReplaceAll = 2,  // replace(): every match, not just the first
    kStrBackward = 4,    // search backwards; start counts from the end
};

class str {
public:
    // What find() returns when nothing matches.
    static constexpr unsigned npos = ~0u;

    str() = default;
    str(const char* s);
    str(const char* buf, unsigned long n);
    str(const str& other);
    str(str&& other) noexcept : mRep(other.mRep) { other.mRep = nullptr; }
    ~str();

    str& operator=(const str& other);
    str& operator=(str&& other) noexcept;
    str& operator=(const char* s);

    unsigned length() const;
    const char* c_str() const;
    signed char operator[](unsigned i) const;
    int to_int() const;

    // Sign of the unsigned byte-order comparison; null and empty are equal.
    int8_t compare(const str& other) const;
    bool operator<(const str& other) const { return compare(other) < 0; }
    bool operator==(const str& other) const { return compare(other) == 0; }
    bool operator!=(const str& other) const { return compare(other) != 0; }

    unsigned find(char c, unsigned flags = 0, unsigned start = 0) const;
    unsigned find(str what, unsigned flags = 0, unsigned start = 0) const;
    str substr(unsigned start, int count = -1) const;

    str operator+(char c) const;
    str operator+(const str& other) const;

    str& operator+=(const str& other);
    str& replace(str what, str with, unsigned flags = 0, unsigned start = 0);
    // Writes n bytes at pos (-1: the end); returns pos + n. With terminate a
    // NUL follows the bytes and cuts the text there.
    unsigned overlay(int pos, const char* data, unsigned n, bool terminate);
    void downcase();
    // A lower-cased copy, as downcase() would leave it.
    str downcased() const;
    void erase(unsigned pos, int count = -1);
    void _reserve(unsigned n);

    static str getFormattedV(const char* fmt, va_list args);
    static str getFormatted(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    struct Rep {
        char* text;
        int32_t refs;
        uint32_t capacity;
    };

    static Rep* NewRep(unsigned capacity);
    static Rep* NewRep(const char* text, unsigned length, unsigned capacity);
    static void Release(Rep* rep);
    // Makes the representation private before a change (copy on write).
    void MakeUnique();
    // Grows the buffer to exactly `needed` bytes (at least 16) when too small.
    void EnsureCapacity(unsigned needed);
    unsigned FindText(const char* needle, unsigned w, unsigned flags, unsigned start) const;

    Rep* mRep = nullptr;
};
