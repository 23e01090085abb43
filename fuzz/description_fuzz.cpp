// Fuzzes the readers of screen descriptions: the input is the text of one
// description table in a small grammar (below), built into a Lua table and
// read as a scene's Init reads its description: the sound environment with
// its ambient sounds, the scene and HUD items with their animations (images
// from the fixture's folder, in memory), then the typed readers on the keys
// the scenes read. The items then run a few frames and are hit-tested.
// Panics the readers promise for bad values are outcomes like any other;
// anything else that goes wrong is a finding.
//
// The grammar, read leniently (a character that starts nothing is skipped,
// what is left open is closed at the end):
//   value  = table | string | number | true | false
//   table  = "{" { [ name "=" ] value [ "," | ";" ] } "}"
//   string = '"' characters '"' | "'" characters "'"
//   number = what strtod reads, "nan" and "inf" included
// A bare name that is no key reads as its own text. Tables nest at most 12
// deep. Run with -dict=fuzz/description.dict.
#include "game_engine.h"

#include "core/render/text_graphic.h"
#include "core/task/clock.h"
#include "core/task/timer.h"
#include "core/window/window_style.h"
#include "src/core/config_readers.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"
#include "script/lua.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <string>

using namespace torvik_interactive;

namespace {

constexpr size_t MAX_INPUT = 1 << 14;
constexpr int MAX_DEPTH = 12;

// Pushes the values of the grammar onto a Lua stack.
class TableText {
public:
    TableText(lua_State* L, const uint8_t* data, size_t size)
        : L(L), text(reinterpret_cast<const char*>(data), size)
    {
    }

    // The whole input as one table: its outermost braces may be left out.
    void PushTable()
    {
        SkipSpace();
        if (at < text.size() && text[at] == '{')
            ++at;
        PushFields(0);
    }

private:
    void SkipSpace()
    {
        while (at < text.size() && (isspace(uint8_t(text[at])) || text[at] == ',' || text[at] == ';'))
            ++at;
    }

    // The fields up to the closing brace (or the end) as a new table.
    void PushFields(int depth)
    {
        lua_newtable(L);
        int index = 1;
        for (;;) {
            SkipSpace();
            if (at >= text.size())
                return;
            if (text[at] == '}') {
                ++at;
                return;
            }
            size_t before = at;
            std::string key = Name();
            SkipSpace();
            if (!key.empty() && at < text.size() && text[at] == '=') {
                ++at;
                lua_pushstring(L, key.c_str());
                if (!PushValue(depth)) {
                    lua_pop(L, 1);
                    continue;
                }
                lua_rawset(L, -3);
                continue;
            }
            at = before;
            if (PushValue(depth))
                lua_rawseti(L, -2, index++);
        }
    }

    std::string Name()
    {
        size_t start = at;
        if (at < text.size() && (isalpha(uint8_t(text[at])) || text[at] == '_'))
            while (at < text.size() && (isalnum(uint8_t(text[at])) || text[at] == '_'))
                ++at;
        return text.substr(start, at - start);
    }

    // One value, or false (with the character skipped) when none starts here.
    bool PushValue(int depth)
    {
        SkipSpace();
        if (at >= text.size())
            return false;
        char c = text[at];
        if (c == '{') {
            ++at;
            if (depth < MAX_DEPTH) {
                PushFields(depth + 1);
            } else {
                SkipTable();
                lua_newtable(L);
            }
            return true;
        }
        if (c == '"' || c == '\'') {
            size_t end = text.find(c, at + 1);
            if (end == std::string::npos)
                end = text.size();
            lua_pushlstring(L, text.data() + at + 1, end - at - 1);
            at = end + 1;
            return true;
        }
        const char* start = text.c_str() + at;
        char* end = nullptr;
        double number = strtod(start, &end);
        if (end != start) {
            at += size_t(end - start);
            lua_pushnumber(L, number);
            return true;
        }
        std::string name = Name();
        if (name.empty()) {
            ++at;
            return false;
        }
        if (name == "true" || name == "false")
            lua_pushboolean(L, name == "true");
        else
            lua_pushstring(L, name.c_str());
        return true;
    }

    void SkipTable()
    {
        for (int open = 1; at < text.size() && open > 0; ++at)
            open += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
    }

    lua_State* L;
    std::string text;
    size_t at = 0;
};

// Time stands still but for what the target steps.
unsigned gNow = 0;
unsigned Now()
{
    return gNow;
}

template <class F>
void Guarded(F&& read)
{
    try {
        read();
    } catch (const fuzzgame::Panic&) {
    }
}

// The readers the scenes use on their own keys, as they use them.
void ReadKeys(TLuaTable& table)
{
    for (const char* key : {"music_periode", "index", "x", "y", "width", "height", "duration_override",
                            "normal_speed_distance", "full_speed_multiplier"}) {
        Guarded([&] { get_number<float>(table, key, 1.0f, -1000000.0f, 1000000.0f); });
        Guarded([&] { get_number<unsigned>(table, key, 0u, 0u, 1000000u); });
        Guarded([&] { get_number<int>(table, key, 0, -1000000, 1000000); });
        Guarded([&] { get_uint(table, key, REQUIRED_UINT); });
    }
    for (const char* key : {"position", "child_heart_position", "correct_rectangle", "engine_rectangle",
                            "rescue_rectangle", "clipping_rectangle", "source_rectangle"}) {
        Guarded([&] { initialize<TPoint>(table, key, TPoint(1, 2)); });
        Guarded([&] { initialize<TRect>(table, key, TRect(1, 2, 3, 4)); });
        Guarded([&] {
            TRect rectangle;
            initialize_click_rectangle(rectangle, table, key, "fuzz");
        });
    }
    Guarded([&] {
        TRect rectangle;
        TTextGraphic::Destroy(initialize_text(rectangle, table, "text"));
    });
    for (const char* key : {"music", "tracks", "paintings"}) {
        std::list<str> list;
        Guarded([&] { initialize_string_list(list, table, key); });
    }
    for (const char* key : {"hidden_items", "improper_items"}) {
        TablePtr sub(table.GetTable(key));
        std::map<str, std::list<str>> map;
        if (sub)
            Guarded([&] { initialize_string_map(map, *sub); });
    }
    Guarded([&] { get_required_string(table, "screen_name"); });
}

// A few frames of the items, hit tests all over them, and the lookups.
void Play(VisualItemManager& items, TClock& clock)
{
    for (int frame = 0; frame < 4; ++frame) {
        gNow += 250;
        items.update_time();
    }
    for (int x = -100; x <= 900; x += 125)
        for (int y = -100; y <= 700; y += 100) {
            items.get_set(TPoint(x, y));
            if (VisualItem* item = items.get_item(TPoint(x, y)))
                item->is_on_item(TPoint(x + 1, y + 1), HIT_TEST_BOUNDING_BOX);
        }
    std::list<VisualItemSet*> sets;
    items.gather_sets_with_prefix_and_suffix(sets, "hud", "_menu");
    for (auto& named : items.get_sets())
        named.second->select_item(1);
    (void)clock;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MAX_INPUT)
        return 0;
    fuzzgame::DataFolder folder;
    fuzzgame::KeepLuaStack stack;
    KxSetTimerSource(&Now);
    gNow = 0;
    lua_State* L = game_script_state();
    TableText(L, data, size).PushTable();
    TLuaTable table(L);
    TWindowStyle style(&table);
    TClock clock;
    clock.Start();
    {
        VisualItemManager scene_items;
        VisualItemManager hud_items;
        AmbientSoundManager ambient;
        ambient.set_item_manger(&scene_items);
        Guarded([&] {
            initialize_standard_sound_environment(style, "sound", ambient);
            scene_items.initialize_items(style, "scene_items", "fixture/");
            hud_items.initialize_items(style, "hud_items", "fixture/hud/");
            scene_items.initialize_item_animations(style, "scene_items", clock, 0, &ambient);
            hud_items.initialize_item_animations(style, "hud_items", clock, 0, &ambient);
        });
        scene_items.set_particle_clock(clock);
        Play(scene_items, clock);
        Play(hud_items, clock);
        ReadKeys(table);
        ambient.DoTask();
    }
    ExtendedSoundManager::get_instance()->set_music_list(ExtendedSoundManager::Playlist());
    KxSetTimerSource(nullptr);
    return 0;
}
