/*
 * Answers questions about the game's pictures, positions and scenes by running its own Lua
 * description scripts. The constructor loads an embedded Lua chunk, which reads the shared
 * descriptions once and defines one global function per question. The public methods name such a
 * function; call() runs it and brings its results back as strings, and placed() or the method
 * itself turns them into structs. A Lua error is stored in problem and gives an empty answer, so
 * an empty answer alone does not tell an error from an absent item.
 */
#include "descriptions.h"

#include "support/in_folder.h"

#include "core/file/file.h"
#include "script/lauxlib.h"
#include "script/lualib.h"

#include <cstring>

namespace e2e {

namespace {

// Runs in the data folder, where "assets/..." names resolve as in the game.
const char* const HELPERS = R"lua(
local made
-- The engine's constants (kHAlignCenter, ...) read as 0.
setmetatable(_G, { __index = function(_, name)
  if string.sub(name, 1, 1) == "k" then return 0 end
  return function(t) return t end
end })
MakeDialog = function(t) made = t end

local hub = dofile("assets/time_machine/description.lua")
dofile("assets/time_scan/show_time_scan.lua")
local scan = made[1]
local intro = dofile("assets/intro_menu/description.lua")
local gadgets = dofile("assets/minigames/gadgets/description.lua")
local gadget_parts = dofile("assets/minigames/gadgets/gadget_info.lua")

local function find(lists, name, folder)
  for l = 1, table.getn(lists) do
    local items = lists[l]
    for i = 1, table.getn(items) do
      local item = items[i]
      if item.name == name and item.image then
        return folder .. item.image.image, item.image.x or 0, item.image.y or 0
      end
    end
  end
  error("no item \"" .. tostring(name) .. "\" under " .. folder)
end

function hub_item(name)
  return find({ hub.scene_items_bellow, hub.scene_items_over }, name, "time_machine/images/")
end

function intro_item(name)
  return find({ intro.scene_items }, name, "intro_menu/images/")
end

-- A control of a dialog script, searched through the dialog's groups: its
-- picture of the look asked for (a button's graphics, 1 the first), if it
-- has one, and its box.
local function control(t, name)
  if type(t) ~= "table" then return end
  if t.name == name then return t end
  for i = 1, table.getn(t) do
    local found = control(t[i], name)
    if found then return found end
  end
end

function dialog_control(script, name, look)
  made = nil
  dofile("assets/scripts/" .. script)
  local c = control(made, name)
  if not c then error("no control \"" .. name .. "\" in " .. script) end
  local image = c.image or (c.graphics and c.graphics[tonumber(look)]) or ""
  return image, c.x or 0, c.y or 0, c.w or 0, c.h or 0
end

function gadget_item(name)
  return find({ gadgets.scene_items, gadgets.overlay_items }, name, "minigames/gadgets/images/")
end

-- The gadget part the scene's imp visit gives: its assembly name, its
-- gadget's list name, the gadget's number and its own in that gadget's list (both from 0), and the
-- quarter turns it lies at.
local GADGET_LISTS = { "heart_beat", "heat_sensor", "tracking_device" }
function gadget_part(scene)
  for g = 1, table.getn(GADGET_LISTS) do
    local parts = gadget_parts[GADGET_LISTS[g]]
    for p = 1, table.getn(parts) do
      if parts[p].scene_name == scene then
        return parts[p].assembly_base_name, GADGET_LISTS[g], g - 1, p - 1, parts[p].assembly_rotation
      end
    end
  end
  error("no gadget part from " .. scene)
end

function scan_item(name)
  return find({ scan.scene_items }, name, "time_scan/images/")
end

function visit(scene, kind)
  for s = 1, table.getn(scan.visits) do
    local visits = scan.visits[s]
    for v = 1, table.getn(visits) do
      local entry = visits[v]
      if entry.name == scene and entry.visit == kind then
        return "", entry.position.x, entry.position.y
      end
    end
  end
  error("no " .. kind .. " visit to " .. scene .. " in the scene selection")
end

-- The v-th visit of the s-th scan: its scene, kind and centre; nothing
-- past the last.
function scan_visit(s, v)
  local visits = scan.visits[tonumber(s)]
  local entry = visits and visits[tonumber(v)]
  if not entry then return end
  return entry.name, entry.visit, entry.position.x, entry.position.y
end

-- How many visits the scan of that visit holds.
function scan_size(scene, kind)
  for s = 1, table.getn(scan.visits) do
    local visits = scan.visits[s]
    for v = 1, table.getn(visits) do
      if visits[v].name == scene and visits[v].visit == kind then
        return "", table.getn(visits), 0
      end
    end
  end
  error("no " .. kind .. " visit to " .. scene .. " in the scene selection")
end

-- As the main loop opens a chosen scene.
local function scene(name)
  made = nil
  dofile("assets/scenes/" .. name .. ".lua")
  return made[1]
end

function scene_background(name)
  local d = scene(name)
  local bg = d.scene_items[1].image
  return d.screen_directory .. bg.image, bg.x or 0, bg.y or 0
end

-- The item of the gadget part the scene's imp visit gives, if any.
function gadget_part_item(name)
  local d = scene(name)
  local part = d.gadget_parts and d.gadget_parts[1]
  if not part then return end
  return find({ d.scene_items }, part.item_set, d.screen_directory)
end

-- The n-th scene of the scene list, without the tests' own: its name,
-- number and whether a puzzle prepares it; nothing past the last.
local scene_list = dofile("assets/time_scan/scenes.lua")
function listed_scene(n)
  local count = 0
  for _, entry in ipairs(scene_list) do
    if entry.name ~= "fixture_scene" then
      count = count + 1
      if count == tonumber(n) then
        return entry.name, entry.index, entry.must_be_prepared and "1" or "0"
      end
    end
  end
end

-- The n-th thing the imp visit takes away; nothing past the last.
function imp_visit_item(name, n)
  local d = scene(name)
  local sets = {}
  for _, list in ipairs({ d.improper_items or {}, d.gadget_parts or {} }) do
    for i = 1, table.getn(list) do table.insert(sets, list[i].item_set) end
  end
  n = tonumber(n)
  if n > table.getn(sets) then return end
  return find({ d.scene_items }, sets[n], d.screen_directory)
end

-- The string-table key of the n-th hidden item of the far visit; nothing
-- past the last.
function hidden_item(name, n)
  local item = (scene(name).hidden_items or {})[tonumber(n)]
  if item then return item.description end
end
)lua";

} // namespace

// Leaving early means no Lua state is created, which is why call() and the destructor test L
// first.
Descriptions::Descriptions(const std::string& data) : data_folder(data)
{
    KxInFolder in(data_folder);
    if (!in.Entered()) {
        problem = "cannot enter " + data_folder;
        return;
    }
    // The resource list belongs to the whole process, so an earlier one is dropped before scanning
    // from this folder.
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
    L = lua_open();
    // The libraries must be open before the chunk runs, as it uses setmetatable, dofile,
    // string.sub and table.getn straight away.
    luaopen_base(L);
    luaopen_string(L);
    luaopen_table(L);
    // Running the chunk executes the real description scripts, so a missing or broken one is
    // noticed here and not at the first question.
    if (luaL_loadbuffer(L, HELPERS, strlen(HELPERS), "=descriptions") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        // An error value need not be a string; lua_tostring then gives null and the fixed text is
        // used.
        problem = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the descriptions cannot be read";
        lua_settop(L, 0);
    }
}

// Also shuts the file system down for an object whose state was never created.
Descriptions::~Descriptions()
{
    if (L)
        lua_close(L);
    TFile::ShutDownFileSystem();
}

// Arguments go in as strings, so the Lua side applies tonumber where it needs a number. A failed
// call returns no results and puts its message, or else the function's name, in problem.
std::vector<std::string> Descriptions::call(const char* function, const std::vector<std::string>& arguments)
{
    std::vector<std::string> results;
    if (!L || !ok())
        return results;
    // The folder is entered again for each call because several functions run dofile on
    // "assets/..." paths only when they are asked.
    KxInFolder in(data_folder);
    // The name must match a function of the chunk exactly. The chunk gives _G an __index that
    // answers unknown names, so a misspelt one yields a function that returns its first argument
    // instead of an error.
    lua_getglobal(L, function);
    for (const std::string& argument : arguments)
        lua_pushstring(L, argument.c_str());
    if (lua_pcall(L, int(arguments.size()), LUA_MULTRET, 0) != 0) {
        problem = lua_tostring(L, -1) ? lua_tostring(L, -1) : function;
    } else {
        // nil, booleans and tables become "" but keep their place, so callers can tell the kind of
        // answer by the number of results.
        for (int i = 1; i <= lua_gettop(L); ++i)
            results.push_back(lua_tostring(L, i) ? lua_tostring(L, i) : "");
    }
    // Empties the stack, so the next call does not count these results as its own.
    lua_settop(L, 0);
    return results;
}

// Expects exactly a picture, x and y; any other number of results, none included, gives an empty
// Placed. atoi drops fractions, so "12.5" becomes 12.
Placed Descriptions::placed(const char* function, const std::vector<std::string>& arguments)
{
    std::vector<std::string> found = call(function, arguments);
    if (found.size() != 3)
        return {};
    return {found[0], atoi(found[1].c_str()), atoi(found[2].c_str())};
}

// Looks in scene_items_bellow before scene_items_over, and the first item of that name that has an
// image wins. A missing x or y reads as 0; an unknown name is a Lua error.
Placed Descriptions::hub_item(const std::string& name)
{
    return placed("hub_item", {name});
}

Placed Descriptions::intro_item(const std::string& name)
{
    return placed("intro_item", {name});
}

// Runs the dialog script anew and searches its groups depth first. A control's own image comes
// before its graphics, from which look picks one, counted from 1. A control with neither still
// gives its box, with an empty picture name.
Placed Descriptions::dialog_control(const std::string& script, const std::string& name, int* width, int* height,
                                    int look)
{
    std::vector<std::string> found = call("dialog_control", {script, name, std::to_string(look)});
    // On failure width and height are left as the caller set them.
    if (found.size() != 5)
        return {};
    *width = atoi(found[3].c_str());
    *height = atoi(found[4].c_str());
    return {found[0], atoi(found[1].c_str()), atoi(found[2].c_str())};
}

// Scene items are searched before overlay items, so they win when a name is in both.
Placed Descriptions::gadget_item(const std::string& name)
{
    return placed("gadget_item", {name});
}

// gadget and number count from 0, as the Lua side has already subtracted 1: the second part of the
// second list gives 1 and 1. A part without a rotation arrives as "" and reads as 0 turns.
GadgetPart Descriptions::gadget_part(const std::string& scene)
{
    std::vector<std::string> found = call("gadget_part", {scene});
    if (found.size() != 5)
        return {};
    GadgetPart part;
    part.base_name = found[0];
    part.gadget_list = found[1];
    part.gadget = unsigned(atoi(found[2].c_str()));
    part.number = unsigned(atoi(found[3].c_str()));
    part.rotation = unsigned(atoi(found[4].c_str()));
    return part;
}

Placed Descriptions::scan_item(const std::string& name)
{
    return placed("scan_item", {name});
}

// The Lua side returns "" for the picture, so only the position has meaning and an empty image is
// no sign of failure.
Placed Descriptions::visit(const std::string& scene, const std::string& kind)
{
    return placed("visit", {scene, kind});
}

// Asks for visits one by one, counting from 1 as Lua does, until an answer is missing. Two scans
// of 3 and 1 visits take 4 + 2 + 1 = 7 calls, the last of each row finding nothing.
std::vector<std::vector<ScanVisit>> Descriptions::scans()
{
    std::vector<std::vector<ScanVisit>> all;
    for (int s = 1;; ++s) {
        std::vector<ScanVisit> scan;
        for (int v = 1;; ++v) {
            std::vector<std::string> found = call("scan_visit", {std::to_string(s), std::to_string(v)});
            if (found.size() != 4)
                break;
            scan.push_back({found[0], found[1], atoi(found[2].c_str()), atoi(found[3].c_str())});
        }
        // A scan without visits ends the whole list, so scans behind an empty one would not be
        // reported.
        if (scan.empty())
            return all;
        all.push_back(scan);
    }
}

// The count travels in the x field; the Lua side adds "" and 0 to make up the three results
// placed() needs.
unsigned Descriptions::scan_size(const std::string& scene, const std::string& kind)
{
    return unsigned(placed("scan_size", {scene, kind}).x);
}

// Takes the first scene item as the background and puts the scene's screen_directory in front of
// its name.
Placed Descriptions::scene_background(const std::string& scene)
{
    return placed("scene_background", {scene});
}

// Uses the first gadget part of the scene. A scene without one gives an empty Placed and no error.
Placed Descriptions::gadget_part_item(const std::string& scene)
{
    return placed("gadget_part_item", {scene});
}

// The Lua side skips "fixture_scene" without counting it, so n has no gap there. It sends the flag
// as "1" or "0" because a boolean would arrive here as an empty string.
std::vector<ListedScene> Descriptions::scene_list()
{
    std::vector<ListedScene> scenes;
    for (int n = 1;; ++n) {
        std::vector<std::string> found = call("listed_scene", {std::to_string(n)});
        if (found.size() != 3)
            return scenes;
        scenes.push_back({found[0], unsigned(atoi(found[1].c_str())), found[2] == "1"});
    }
}

// Improper items come first, then gadget parts. The scene script runs again for each n, and an
// item set without a matching picture is a Lua error that ends the list at that point.
std::vector<Placed> Descriptions::imp_visit_items(const std::string& scene)
{
    std::vector<Placed> items;
    for (int n = 1;; ++n) {
        Placed item = placed("imp_visit_item", {scene, std::to_string(n)});
        if (item.image.empty())
            return items;
        items.push_back(item);
    }
}

std::vector<std::string> Descriptions::hidden_items(const std::string& scene)
{
    std::vector<std::string> keys;
    for (int n = 1;; ++n) {
        std::vector<std::string> found = call("hidden_item", {scene, std::to_string(n)});
        // Past the last item the Lua side returns nothing. An item without a description still
        // returns one nil, so it is kept as an empty key and does not end the list.
        if (found.size() != 1)
            return keys;
        keys.push_back(found[0]);
    }
}

} // namespace e2e
