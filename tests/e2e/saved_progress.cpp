#include "saved_progress.h"

#include "core/file/file.h"
#include "core/prefs/prefs.h"
#include "core/xml/settings_file.h"
#include "src/game/game_state.h"
#include "src/game/record_bytes.h"
#include "src/game/screen_state.h"

using namespace torvik_interactive;

namespace e2e {

namespace {

// The preferences store's file, by its logical name.
const char* const PREFERENCES_FILE = "user:prefs.dat";
// Where the game state keeps the three gadgets, each as a completed byte,
// its padding, the obtained parts' mask and the placed parts' mask.
constexpr size_t GADGETS_OFFSET = 37000;
constexpr size_t GADGET_SIZE = 12;
constexpr size_t PLACED_PARTS_OFFSET = 8;
// Where the game state keeps the number of scene records it uses.
constexpr size_t SCREEN_COUNT_OFFSET = 37036;

std::string setting(const std::vector<std::pair<str, str>>& settings, const char* key)
{
    for (const auto& entry : settings)
        if (entry.first == key)
            return entry.second.c_str();
    return std::string();
}

} // namespace

unsigned SavedProfile::scene_progress(const std::string& scene) const
{
    if (record.size() != GAME_STATE_RECORD_SIZE)
        return 0;
    unsigned count = record_bytes::read_u32(&record[SCREEN_COUNT_OFFSET]);
    for (unsigned i = 0; i < count && i < MAX_SAVED_SCREENS; ++i) {
        const uint8_t* scene_record = &record[i * StandardScreenState::SIZE];
        str name = record_bytes::read_name(scene_record + StandardScreenState::SCREEN_NAME_OFFSET,
                                           StandardScreenState::SCREEN_NAME_SIZE);
        if (scene == name.c_str())
            return record_bytes::read_u32(scene_record + StandardScreenState::PROGRESS_OFFSET);
    }
    return 0;
}

bool SavedProfile::gadget_part_placed(unsigned gadget, unsigned part) const
{
    if (record.size() != GAME_STATE_RECORD_SIZE || gadget >= GADGET_COUNT || part >= 32)
        return false;
    uint32_t placed = record_bytes::read_u32(&record[GADGETS_OFFSET + gadget * GADGET_SIZE + PLACED_PARTS_OFFSET]);
    return (placed >> part) & 1;
}

std::vector<SavedProfile> read_saved_profiles(const std::string& data, const std::string& user_folder)
{
    std::string settings_file = "::" + data + "/assets/settings.xml";
    auto settings = kxReadSettingsFile(settings_file.c_str());
    // The user folder's names resolve through the resource map, which keeps
    // what it resolved: the file is looked up afresh in this folder, and
    // forgotten afterwards.
    TFile::mResourceMap.erase(PREFERENCES_FILE);
    TFile::mUserDir = user_folder.c_str();
    TPrefs prefs(setting(settings, "encryptionkey").c_str(), setting(settings, "installkey").c_str(), false);
    std::vector<SavedProfile> profiles;
    for (unsigned user = 0; user < prefs.GetNumUsers(); ++user) {
        SavedProfile profile;
        profile.name = prefs.GetStr("user_name", "", int(user)).c_str();
        std::vector<uint8_t> record(GAME_STATE_RECORD_SIZE);
        if (prefs.GetBinary(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()), int(user)) == 0)
            profile.record = record;
        profiles.push_back(profile);
    }
    TFile::mUserDir = "";
    TFile::mResourceMap.erase(PREFERENCES_FILE);
    return profiles;
}

} // namespace e2e
