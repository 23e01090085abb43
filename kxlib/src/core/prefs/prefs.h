#pragma once
// TPrefs: the game's saved settings, player profiles and progress records,
// kept in one encrypted file, "user:prefs.dat".
//
// Values are byte strings under text keys, global (user -1) or per user
// (profile 0, 1, ...). The store is grouped in sections by install key, so
// installations sharing one user folder keep separate sets. Reads are
// served from memory; a Set with `save` rewrites the whole file, durably
// (see durable_file.h), so a crash or a full disk never costs what was
// saved before.
//
// The encryption is obfuscation, not security: the key is built into the
// game, only 54 bits of it count, ECB mode shows repeated blocks and only
// the padding is checked. It keeps casual editors out of the save file;
// never keep secrets here, and never write the key to the log.
//
// File format: chunks {4-byte tag, u32 LE length 1..4194304, data}. A tag
// beginning "U" is plain, every other one is encrypted (TEncrypt, no
// Base64). "IKEY" (install key + NUL) starts a section, "USER" (u16 LE slot,
// plain) selects slot 0 (global) or u + 1 (user u), and "KVPR" (u16 LE key
// length + 1, key, NUL, value) holds one value. An older XML form (starting
// "<>") is read and rewritten in the chunk form.
//
// A file that cannot be read whole (damaged, wrong key, unreadable) is kept
// aside before anything new is written over it, as "prefs.dat.bad", or
// "prefs.dat.bad.2", ".3" ... when earlier runs kept files already: a kept
// file is never overwritten, so a run with the wrong key followed by one
// with the right key still leaves the player's file in one of them.

#include "core/base/str.h"
#include "core/crypt/encrypt.h"

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

class TPrefs {
public:
    using TValue = std::vector<unsigned char>;
    using TSlot = std::map<str, TValue>;
    using TSlots = std::vector<TSlot>;

    // What GetBinary returns when the user's slot does not exist, distinct
    // from 0 (copied) and -1 (no such key).
    static constexpr int kNoSlot = -2;
    // USER chunks above this slot number are refused, so at most 1024 users.
    static constexpr unsigned kMaxSlot = 1024;
    static constexpr unsigned kMaxChunk = 0x400000;
    // Unreadable files kept aside at most; with all of them taken, a further
    // unreadable file turns saving off rather than be overwritten.
    static constexpr unsigned kMaxKept = 99;

    // The platform passes its configuration values "encryptionkey" and
    // "installkey" (an empty install key becomes "unknown"). Loads the file.
    TPrefs(str encryptionKey, str installKey, bool saveEnabled = true);
    ~TPrefs();
    TPrefs(const TPrefs&) = delete;
    TPrefs& operator=(const TPrefs&) = delete;

    str GetStr(str key, str def, int user = -1) const;
    int GetInt(str key, int def, int user = -1) const;
    // Copies the stored bytes to the start of `buffer` and returns 0; returns
    // kNoSlot when the user has no slot, -1 when the key is absent, and the
    // stored length (copying nothing) when buffer is null or too small.
    int GetBinary(str key, void* buffer, unsigned size, int user = -1) const;

    void SetStr(str key, str value, int user = -1, bool save = true);
    void SetInt(str key, int value, int user = -1, bool save = true);
    void SetBinary(str key, const void* data, unsigned size, int user = -1, bool save = true);

    unsigned GetNumUsers() const;
    // Removes a user; later users move down by one.
    void DeleteUser(unsigned user);

    // Rewrites the whole file (when saving is enabled); false on failure,
    // which is logged and leaves the old file as it was.
    bool SavePrefs();
    void LoadPrefs();

    // Keeps the file as it is on disk aside, as an unreadable one is, for a
    // caller about to repair what was read of it; nothing when this run has
    // kept it aside already.
    void KeepFileAside(const char* why);

    // Reads a file image (chunk or old form) into the store without touching
    // any file; false when it was not read whole. The loader and the fuzz
    // target share it.
    bool LoadFromMemory(const unsigned char* data, size_t size);

    const str& GetInstallKey() const { return mInstallKey; }
    // Builds the file image SavePrefs writes.
    std::vector<unsigned char> BuildFile() const;

    static TValue ToVec(const str& text);

private:
    bool LoadChunks(const unsigned char* data, size_t size);
    bool LoadXMLPrefs(const unsigned char* data, size_t size);
    // One chunk at *pos: false at the end or when damaged.
    bool ReadChunk(const unsigned char* data, size_t size, size_t* pos, char tag[4],
                   TValue* out) const;
    void AppendChunk(std::vector<unsigned char>* out, const char* tag, const TValue& plain) const;
    void GetChunk(std::vector<unsigned char>* out, const TSlot& slot) const;
    // The slot of a user argument, or null.
    const TSlot* FindSlot(int user) const;
    TSlot* MakeSlot(int user);
    void SetValue(const str& key, TValue value, int user, bool save);
    void SelectSection(str installKey);
    // install.txt: 1 with content (in *text), 0 present but empty, -1 absent.
    int ReadInstallFile(str* text) const;
    // The file's bytes; the reason when it cannot be read (then nothing
    // is read), and *shortRead when fewer bytes came than its size.
    const char* ReadImage(std::vector<unsigned char>* image, bool* shortRead) const;
    // A damaged file is copied aside, so that what could be read of it
    // stays in place until the next save; one that cannot be read at all is
    // moved aside. When neither works, saving is off for the run.
    void KeepAside(const unsigned char* data, size_t size, const char* why);
    void MoveAside(const char* why);
    void SetAside(const char* why, const std::function<bool(const str& name, const str& path)>& keep);
    // The first free name for a kept file, as a logical name and its path.
    bool FindKeptName(str* name, str* path) const;

    TEncrypt mCipher;
    std::map<str, TSlots> mSections;   // lower-cased install key -> slots
    TSlots* mCurrent = nullptr;        // inside mSections
    str mKeyText;
    str mFileName = "user:prefs.dat";
    str mInstallKey;
    bool mSaveEnabled;
    bool mAdoptInstallKey = false;     // install.txt present but empty
    bool mKeptAside = false;           // this run kept the file aside
};
