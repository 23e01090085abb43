/*
 * Keeps preferences in memory as sections, one for each install key; a section is a row of slots,
 * and a slot maps keys to raw bytes. The constructor loads the file, getters and setters then work
 * on the section mCurrent points to, and SavePrefs rewrites the whole file from memory as a run of
 * tagged chunks. A file that cannot be loaded whole is first kept under another name; if that
 * fails, saving is turned off so that no later save replaces it.
 */
#include "core/prefs/prefs.h"

#include "core/base/bytes.h"
#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/prefs/durable_file.h"
#include "core/xml/xml_node.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// A preferences file larger than this is not one the store wrote: 1025
// slots of large records stay far below it.
const long kMaxFile = 256l << 20;
const long kMaxInstallFile = 65536;

void PutLittle(std::vector<unsigned char>* out, uint32_t v, int bytes)
{
    // Lowest byte first: 258 in two bytes is written as 2, 1. Bits above the given byte count are
    // dropped.
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An IKEY chunk holds a text and its NUL; without the NUL it is not ours
// (a wrong key that happened to leave valid padding, say).
bool TextOf(const TPrefs::TValue& data, str* text)
{
    // The search is bounded by the vector, so the text built below ends at a NUL known to be
    // inside it. Bytes after that NUL are ignored.
    const void* nul = memchr(data.data(), 0, data.size());
    if (!nul)
        return false;
    *text = str(reinterpret_cast<const char*>(data.data()));
    return true;
}

// The old form's check: the bytes as signed values, each shifted into one
// of the four byte positions in turn, combined with exclusive or.
int32_t CheckNumber(const str& text)
{
    uint32_t check = 0;
    const char* s = text.c_str();
    for (size_t i = 0; s[i]; ++i) {
        // The sign extension is part of the format: byte 0xE9 widens to 0xFFFFFFE9 and also flips
        // the bits above its own position. "AB" gives 65 ^ (66 << 8) = 16961.
        int32_t widened = static_cast<signed char>(s[i]);
        check ^= static_cast<uint32_t>(widened) << (8 * (i % 4));
    }
    return static_cast<int32_t>(check);
}

} // namespace

TPrefs::TPrefs(str encryptionKey, str installKey, bool saveEnabled)
    : mCipher(encryptionKey), mKeyText(encryptionKey),
      mInstallKey(installKey.length() ? installKey : str("unknown")),
      mSaveEnabled(saveEnabled)
{
    // A missing key is only logged. Loading goes on, and a file in the old form is then read as
    // plain XML.
    if (!mKeyText.length())
        WriteDbg("ERROR: No encryption key set before TPrefs construction!");
    LoadPrefs();
}

TPrefs::~TPrefs() = default;

TPrefs::TValue TPrefs::ToVec(const str& text)
{
    const char* s = text.c_str();
    // The NUL is stored with the text, so "abc" takes four bytes and GetBinary reports four for
    // it.
    return TValue(s, s + strlen(s) + 1);
}

// --- Values ---

const TPrefs::TSlot* TPrefs::FindSlot(int user) const
{
    if (!mCurrent || user < -1)
        return nullptr;
    // User -1 is slot 0, which belongs to no user, and user 0 is slot 1.
    size_t index = static_cast<size_t>(user + 1);
    return index < mCurrent->size() ? &(*mCurrent)[index] : nullptr;
}

TPrefs::TSlot* TPrefs::MakeSlot(int user)
{
    // Does no range check, so callers must have ruled out users below -1. Writing for user 3 in an
    // empty section creates slots 0 to 4, and GetNumUsers then returns 4. Growing may move the
    // slots, so slot pointers taken earlier become invalid.
    size_t index = static_cast<size_t>(user + 1);
    if (mCurrent->size() < index + 1)
        mCurrent->resize(index + 1);
    return &(*mCurrent)[index];
}

str TPrefs::GetStr(str key, str def, int user) const
{
    const TSlot* slot = FindSlot(user);
    if (!slot)
        return def;
    auto it = slot->find(key);
    if (it == slot->end())
        return def;
    // A key stored with no bytes is present, so it yields an empty text and not the default.
    if (it->second.empty())
        return str("");
    // Up to the first NUL: text values carry theirs.
    return str(reinterpret_cast<const char*>(it->second.data()), it->second.size());
}

int TPrefs::GetInt(str key, int def, int user) const
{
    // The default takes the same way through text as a stored value. It is used only when the slot
    // or key is missing, not when the stored text is no number.
    return GetStr(key, str::getFormatted("%d", def), user).to_int();
}

int TPrefs::GetBinary(str key, void* buffer, unsigned size, int user) const
{
    const TSlot* slot = FindSlot(user);
    if (!slot)
        return kNoSlot;
    auto it = slot->find(key);
    if (it == slot->end())
        return -1;
    const TValue& value = it->second;
    // Copies nothing when the buffer is null or too small and returns the size needed: a 12-byte
    // value asked for with size 8 returns 12. An empty value returns 0 either way, the same as a
    // finished copy.
    if (!buffer || value.size() > size)
        return static_cast<int>(value.size());
    if (!value.empty())
        memcpy(buffer, value.data(), value.size());
    return 0;
}

void TPrefs::SetValue(const str& key, TValue value, int user, bool save)
{
    // Users past the last slot number could be saved but never loaded back.
    if (user < -1 || user + 1 > static_cast<int>(kMaxSlot)) {
        WriteDbg("ERROR: TPrefs: no slot for user %d (key '%s')", user, key.c_str());
        return;
    }
    // A value whose chunk would exceed the chunk limit would end the next
    // load there, losing every later value with it.
    size_t plain = 2 + key.length() + 1 + value.size();
    // The key's length field has two bytes, so key and NUL must fit in 65535. Key "ab" with a
    // 10-byte value makes 15 plain bytes: 2 for the field, 3 for the key and its NUL, 10 for the
    // value.
    if (key.length() + 1 > 0xFFFF || plain > kMaxChunk - 1) {
        WriteDbg("ERROR: TPrefs: value of %zu bytes for key '%s' is too large to store",
                 value.size(), key.c_str());
        return;
    }
    (*MakeSlot(user))[key] = std::move(value);
    // Each save writes the whole file, so a caller with many values can pass false until the last
    // one. The result of the save is not passed on.
    if (save)
        SavePrefs();
}

void TPrefs::SetStr(str key, str value, int user, bool save)
{
    SetValue(key, ToVec(value), user, save);
}

void TPrefs::SetInt(str key, int value, int user, bool save)
{
    SetStr(key, str::getFormatted("%d", value), user, save);
}

void TPrefs::SetBinary(str key, const void* data, unsigned size, int user, bool save)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    SetValue(key, size ? TValue(bytes, bytes + size) : TValue(), user, save);
}

unsigned TPrefs::GetNumUsers() const
{
    // Slot 0 is not counted; the test for an empty section keeps the subtraction from wrapping.
    return mCurrent && !mCurrent->empty() ? static_cast<unsigned>(mCurrent->size() - 1) : 0;
}

void TPrefs::DeleteUser(unsigned user)
{
    // The test also covers a missing section, where the count is 0. Later users move down by one:
    // after deleting user 1 of three, the former user 2 is user 1. Nothing is saved here.
    if (user < GetNumUsers())
        mCurrent->erase(mCurrent->begin() + user + 1);
}

void TPrefs::SelectSection(str installKey)
{
    mInstallKey = installKey.downcased();
    // Creates the section when it is new. The pointer is kept while loading adds further sections,
    // so mSections must be a container that does not move its elements.
    mCurrent = &mSections[mInstallKey];
}

// --- Writing ---

void TPrefs::AppendChunk(std::vector<unsigned char>* out, const char* tag,
                         const TValue& plain) const
{
    out->insert(out->end(), tag, tag + 4);
    // The first letter of the tag alone decides that the body stays unencrypted. ReadChunk makes
    // the same test, and the two must change together.
    if (tag[0] == 'U') {
        PutLittle(out, static_cast<uint32_t>(plain.size()), 4);
        out->insert(out->end(), plain.begin(), plain.end());
        return;
    }
    TValue cipher = mCipher.Encrypt(plain.data(), static_cast<unsigned>(plain.size()));
    PutLittle(out, static_cast<uint32_t>(cipher.size()), 4);
    out->insert(out->end(), cipher.begin(), cipher.end());
}

void TPrefs::GetChunk(std::vector<unsigned char>* out, const TSlot& slot) const
{
    for (const auto& entry : slot) {
        const char* key = entry.first.c_str();
        size_t keyLength = strlen(key);
        TValue plain;
        // The length counts the NUL: "ab" is written as 3, 0, 'a', 'b', 0, with the value's bytes
        // after it.
        PutLittle(&plain, static_cast<uint32_t>(keyLength + 1), 2);
        plain.insert(plain.end(), key, key + keyLength + 1);
        plain.insert(plain.end(), entry.second.begin(), entry.second.end());
        AppendChunk(out, "KVPR", plain);
    }
}

std::vector<unsigned char> TPrefs::BuildFile() const
{
    std::vector<unsigned char> out;
    // This leading chunk names the selected section, which is how a load that adopts the file's
    // install key knows which to select. The loop then names that section again ahead of its
    // values.
    AppendChunk(&out, "IKEY", ToVec(mInstallKey));
    for (const auto& section : mSections) {
        AppendChunk(&out, "IKEY", ToVec(section.first));
        for (size_t i = 0; i < section.second.size(); ++i) {
            TValue number;
            PutLittle(&number, static_cast<uint32_t>(i), 2);
            // Written for an empty slot too, so the number of users survives a save and a load.
            AppendChunk(&out, "USER", number);
            GetChunk(&out, section.second[i]);
        }
    }
    return out;
}

bool TPrefs::SavePrefs()
{
    // True here means only that nothing went wrong: with saving off, no file is written.
    if (!mSaveEnabled)
        return true;
    std::vector<unsigned char> image = BuildFile();
    return kxWriteFileDurably(mFileName, image.data(), image.size());
}

// --- Reading ---

bool TPrefs::ReadChunk(const unsigned char* data, size_t size, size_t* pos, char tag[4],
                       TValue* out) const
{
    // Callers keep *pos at or below size, otherwise this subtraction would wrap.
    if (size - *pos < 8)
        return false;
    const unsigned char* head = data + *pos;
    memcpy(tag, head, 4);
    uint32_t length = kxReadLittle32(head + 4);
    // Compared by subtraction, so a huge length cannot overflow a sum. With 30 bytes and *pos at
    // 10, the body may have at most 30 - 10 - 8 = 12.
    if (length == 0 || length > kMaxChunk || size - *pos - 8 < length)
        return false;
    const unsigned char* body = head + 8;
    *pos += 8 + length;
    if (tag[0] == 'U') {
        out->assign(body, body + length);
        return true;
    }
    return mCipher.Decrypt(body, length, out) && !out->empty();
}

bool TPrefs::LoadChunks(const unsigned char* data, size_t size)
{
    size_t pos = 0;
    char tag[4];
    TValue chunk;
    str section;
    if (!ReadChunk(data, size, &pos, tag, &chunk) || tag[0] != 'I' || !TextOf(chunk, &section))
        return false;
    section = section.downcased();
    // Set only when install.txt was opened but gave no bytes; the preferences file then decides
    // which section is current.
    if (mAdoptInstallKey)
        SelectSection(section);
    TSlots* slots = &mSections[section];
    unsigned slot = 0;
    while (pos < size) {
        // Failing here leaves the values read so far in mSections, and the run goes on with them
        // after LoadPrefs has dealt with the file.
        if (!ReadChunk(data, size, &pos, tag, &chunk))
            return false;
        if (tag[0] == 'K') {
            if (chunk.size() < 2)
                return false;
            // For "ab" the field is 3, so the first NUL must be at offset 4 and the value starts
            // at offset 5. A NUL earlier in the key fails too.
            unsigned field = kxReadLittle16(chunk.data());
            // The key's NUL must sit where its length says.
            if (field < 1 || chunk.size() < field + 2 ||
                memchr(chunk.data() + 2, 0, field) != chunk.data() + 2 + field - 1)
                return false;
            str key(reinterpret_cast<const char*>(chunk.data() + 2));
            if (slots->size() < slot + 1)
                slots->resize(slot + 1);
            (*slots)[slot][key] = TValue(chunk.begin() + 2 + field, chunk.end());
        } else if (tag[0] == 'U') {
            // Tested before the resize, so a damaged number cannot grow the section beyond
            // kMaxSlot + 1 slots.
            if (chunk.size() < 2 || kxReadLittle16(chunk.data()) > kMaxSlot)
                return false;
            slot = kxReadLittle16(chunk.data());
            if (slots->size() < slot + 1)
                slots->resize(slot + 1);
        } else if (tag[0] == 'I') {
            if (!TextOf(chunk, &section))
                return false;
            // The slot number carries over from the section before; BuildFile writes a USER chunk
            // ahead of the values of each slot, which sets it anew.
            slots = &mSections[section.downcased()];
        } else {
            // A new kind of chunk needs its own branch, because an unknown first letter fails the
            // whole load.
            return false;
        }
    }
    return true;
}

bool TPrefs::LoadXMLPrefs(const unsigned char* data, size_t size)
{
    TXmlNode file, decrypted;
    file.ParseBuffer(data, size);
    TXmlNode* document = &file;
    if (mKeyText.length()) {
        TXmlNode* data1 = file.GetChild("data1");
        TXmlNode* data2 = file.GetChild("data2");
        if (!data1 || !data2)
            return false;
        str text = mCipher.DecryptStr(data1->GetAttribute("data"));
        long stated = strtol(data2->GetAttribute("data").c_str(), nullptr, 10);
        // A wrong key or damaged text is caught here, before it is parsed. The cast lets the
        // number be written signed or unsigned: where long has 64 bits, 4294967295 and -1 match
        // the same check.
        if (CheckNumber(text) != static_cast<int32_t>(stated))
            return false;
        decrypted.ParseString(text.c_str());
        document = &decrypted;
    }
    TXmlNode* install;
    str name;
    if (mAdoptInstallKey && (install = document->GetChild("install")))
        mInstallKey = install->GetAttribute("kxinstallkey");
    document->ResetChildren();
    while (document->GetNextChild(&name, &install)) {
        if (name != "install")
            continue;
        TSlots& slots = mSections[install->GetAttribute("kxinstallkey").downcased()];
        TXmlNode* element;
        size_t count = 0;
        install->ResetChildren();
        // Slots are numbered by position: the first child element is slot 0, the second user 0,
        // and children past kMaxSlot + 1 are left out.
        while (count <= kMaxSlot && install->GetNextChild(nullptr, &element)) {
            ++count;
            if (slots.size() < count)
                slots.resize(count);
            str key, value;
            element->ResetAttributes();
            while (element->GetNextAttribute(&key, &value))
                slots[count - 1][key] = ToVec(value);
        }
    }
    // Needed because mInstallKey may have been taken from the file above, while mCurrent still
    // points to the section chosen before.
    SelectSection(mInstallKey);
    return true;
}

bool TPrefs::LoadFromMemory(const unsigned char* data, size_t size)
{
    // The chunk form starts with "IKEY", so these two characters tell the forms apart.
    if (size >= 2 && data[0] == '<' && data[1] == '>')
        return LoadXMLPrefs(data, size);
    return LoadChunks(data, size);
}

int TPrefs::ReadInstallFile(str* text) const
{
    TFile file;
    // The results steer LoadPrefs: -1 keeps the key given to the constructor, 0 takes the one in
    // the preferences file, and 1 uses the text read here.
    if (!file.Open("install.txt", kFileReadText))
        return -1;
    std::vector<char> bytes(kMaxInstallFile);
    unsigned long n = file.Read(bytes.data(), bytes.size());
    if (n == 0)
        return 0;
    // Taken whole, line end included: installations have always been told
    // apart by the exact bytes.
    *text = str(bytes.data(), n);
    return 1;
}

bool TPrefs::FindKeptName(str* name, str* path) const
{
    for (unsigned n = 1; n <= kMaxKept; ++n) {
        str candidate = mFileName + (n == 1 ? str(".bad") : str::getFormatted(".bad.%u", n));
        str where = kxDiskPathOf(candidate);
        if (!where.length()) {
            errno = ENOENT;
            return false;
        }
        struct stat st;
        // lstat also sees a dangling link as a taken name, and an error other than "not there"
        // counts as taken too. The names tried are ".bad", ".bad.2", ".bad.3" and so on.
        if (lstat(where.c_str(), &st) != 0 && errno == ENOENT) {
            *name = candidate;
            *path = where;
            return true;
        }
    }
    errno = EEXIST;
    return false;
}

void TPrefs::SetAside(const char* why, const std::function<bool(const str& name, const str& path)>& keep)
{
    str name, path;
    if (FindKeptName(&name, &path) && keep(name, path)) {
        WriteDbg("ERROR: preferences file %s %s; keeping it as %s", mFileName.c_str(), why, name.c_str());
        mKeptAside = true;
        return;
    }
    WriteDbg("ERROR: preferences file %s %s and cannot be kept aside (%s); saving is off for this run",
             mFileName.c_str(), why, strerror(errno));
    // The file on disk is now the only copy, and the next save would replace it.
    mSaveEnabled = false;
}

void TPrefs::KeepAside(const unsigned char* data, size_t size, const char* why)
{
    // With saving off, the store does not overwrite the file, so no copy is needed.
    if (!mSaveEnabled) {
        WriteDbg("ERROR: preferences file %s %s", mFileName.c_str(), why);
        return;
    }
    // Only a copy is made and the original stays in place until the next save. Passing false makes
    // the write fail if the chosen name has been taken since it was looked up.
    SetAside(why, [&](const str& name, const str&) { return kxWriteFileDurably(name, data, size, false); });
}

void TPrefs::MoveAside(const char* why)
{
    // Only a file that is there is moved; a missing one is a first run.
    str path = kxDiskPathOf(mFileName);
    struct stat st;
    if (!mSaveEnabled || !path.length() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // Moves the file instead of copying it, since this path is for files whose bytes could not be
    // loaded into memory.
    SetAside(why, [&](const str&, const str& keptPath) {
        return kxMoveFileNoReplace(path.c_str(), keptPath.c_str());
    });
}

// Returns null on success, otherwise words that complete the log line after the file name. After a
// short read the image holds just the bytes that arrived.
const char* TPrefs::ReadImage(std::vector<unsigned char>* image, bool* shortRead) const
{
    TFile file;
    if (!file.Open(mFileName, kFileRead))
        return "cannot be opened";
    long size = file.Size();
    if (size < 0 || size > kMaxFile)
        return "is too large";
    image->resize(static_cast<size_t>(size));
    unsigned long got = file.Read(image->data(), image->size());
    *shortRead = got < image->size();
    image->resize(got);
    return nullptr;
}

void TPrefs::LoadPrefs()
{
    mSections.clear();
    mCurrent = nullptr;
    mKeptAside = false;
    str text;
    int install = ReadInstallFile(&text);
    mAdoptInstallKey = install == 0;
    // Done before the file is read, so mCurrent points to a section however the load ends; the
    // setters rely on that.
    SelectSection(install == 1 ? text : mInstallKey);

    std::vector<unsigned char> image;
    bool shortRead = false;
    if (const char* why = ReadImage(&image, &shortRead)) {
        MoveAside(why);
        return;
    }
    bool oldForm = image.size() >= 2 && image[0] == '<' && image[1] == '>';
    bool whole = !shortRead && LoadFromMemory(image.data(), image.size());
    if (!whole) {
        KeepAside(image.data(), image.size(), "could not be read whole");
        return;
    }
    // Rewrites an old file as chunks at once, so the next load takes the chunk path.
    if (oldForm)
        SavePrefs();
}

void TPrefs::KeepFileAside(const char* why)
{
    std::vector<unsigned char> image;
    bool shortRead = false;
    // Once a file has been kept in this run, no second copy is made. A file that cannot be read is
    // left alone without a message.
    if (mKeptAside || ReadImage(&image, &shortRead))
        return;
    KeepAside(image.data(), image.size(), why);
}
