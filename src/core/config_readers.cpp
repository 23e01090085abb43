/*
 * Turns Lua tables into checked C++ values for the rest of the game. Numbers pass through
 * read_number, which replaces NaN by the default; from there they are either saturated into int,
 * as for points and rectangles, or checked against a range that panics when broken. Text,
 * rectangle and list readers build on these and on localize. The detail functions cover required
 * strings and subtables, and run a configuration file in the game's script state, passing its
 * table back through one global that is empty before and after.
 */
#include "src/core/config_readers.h"

#include "core/render/text_graphic.h"
#include "core/window/window_script.h"
#include "script/lua.h"
#include "src/core/localize.h"
#include "src/core/script_globals.h"

#include <climits>
#include <cmath>

namespace torvik_interactive {

namespace {

const char* const RESULT_GLOBAL = "configuration_script_result";

void clear_global(lua_State* L, const char* name)
{
    // lua_settable pops both the name and the nil, so the stack ends as it began.
    lua_pushstring(L, name);
    lua_pushnil(L);
    lua_settable(L, LUA_GLOBALSINDEX);
}

} // namespace

int truncate_to_int(double value)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so those cases are
    // settled first: 3e9 becomes INT_MAX, while -2.7 simply loses its fraction and becomes -2.
    if (std::isnan(value))
        return 0;
    if (value <= double(INT_MIN))
        return INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value);
}

double read_number(TLuaTable& table, const char* key, double def)
{
    double value = table.GetNumber(key, def);
    // NaN compares false with everything, so it would slip through the range checks of the
    // callers.
    return std::isnan(value) ? def : value;
}

template <class T>
T get_number(TLuaTable& table, str key, T def, T minimum, T maximum)
{
    // Compared as read, before the conversion: -0.5 is below an unsigned 0.
    double value = read_number(table, key.c_str(), double(def));
    // The default is checked as well, so a default outside the range panics when the key is
    // absent. With a maximum of 10, 10.5 panics although it would truncate to 10.
    conditional_panic(value < double(minimum), "Table element '%s' can not be smaller than %f.",
                      key.c_str(), double(minimum));
    conditional_panic(value > double(maximum), "Table element '%s' can not be bigger than %f.",
                      key.c_str(), double(maximum));
    return T(value);
}

// The template's body is in this source file, so a further type needs its own line here or its
// users will not link.
template float get_number<float>(TLuaTable&, str, float, float, float);
template unsigned get_number<unsigned>(TLuaTable&, str, unsigned, unsigned, unsigned);
template int get_number<int>(TLuaTable&, str, int, int, int);

unsigned get_uint(TLuaTable& table, str key, unsigned def)
{
    double value = read_number(table, key.c_str(), double(def));
    conditional_panic(value < 0, "Table element '%s' can not be negative number.", key.c_str());
    // The limit is the largest 32-bit unsigned value. Both checks precede the conversion, which is
    // undefined outside that range; a value such as 2500.9 becomes 2500.
    conditional_panic(value > 4294967295.0, "Table element '%s' contains too big  value.", key.c_str());
    return unsigned(value);
}

TPoint initialize(TLuaTable& table, const TPoint& def)
{
    // Each coordinate falls back on its own, so a table may give only one of them.
    return TPoint(truncate_to_int(read_number(table, "x", def.x)),
                  truncate_to_int(read_number(table, "y", def.y)));
}

TRect initialize(TLuaTable& table, const TRect& def)
{
    int x = truncate_to_int(read_number(table, "x", def.left));
    int y = truncate_to_int(read_number(table, "y", def.top));
    // Tables hold sizes while TRect holds edges, so the default's size is kept, not its far edge:
    // with a default of 0, 0, 800, 600, a table giving only x = 100 ends at 900. The subtraction
    // is done in double so that it cannot overflow int.
    int width = truncate_to_int(read_number(table, "width", double(def.right) - def.left));
    int height = truncate_to_int(read_number(table, "height", double(def.bottom) - def.top));
    // The far edges saturate as the values read do: x near 2^31 plus a
    // width must not overflow.
    return TRect(x, y, truncate_to_int(double(x) + width), truncate_to_int(double(y) + height));
}

bool initialize_click_rectangle(TRect& out, TLuaTable& table, str key, str owner)
{
    TablePtr sub(table.GetTable(key.c_str()));
    // A missing subtable is no error, and out is left untouched.
    if (!sub)
        return false;
    // The sizes as written: the far edges saturate, and would hide a
    // negative width at the left end of int's range.
    double width = read_number(*sub, "width", 0);
    double height = read_number(*sub, "height", 0);
    // Absent sizes read as 0 and pass. The check sees the unrounded values, so -0.5 is refused
    // although it would truncate to 0.
    if (width < 0 || height < 0) {
        str name = str::getFormatted("'%s'", key.c_str());
        if (owner.length())
            name += str(" of ") + owner;
        panic("Click rectangle %s has a negative width or height (%g x %g)", name.c_str(), width, height);
    }
    out = initialize(*sub, TRect());
    return true;
}

TTextGraphic* initialize_text(TRect& out, TLuaTable& table)
{
    str text = table.GetString("text", str());
    // An empty text is not looked up; the graphic is still created, with no text.
    if (text.length())
        text = localize(text);
    str font = table.GetString("font", "fonts/arial.mvec");
    unsigned size = unsigned(truncate_to_int(read_number(table, "font_size", 17)));
    unsigned align = unsigned(truncate_to_int(read_number(table, "align", 5)));
    TColor colour = table.GetColor("color", TColor(1, 1, 1, 1));
    out = initialize(table, TRect(0, 0, 800, 600));
    // The box takes its size from out, while its position is left to the caller, who draws the
    // graphic and must release it with TTextGraphic::Destroy.
    return TTextGraphic::Create(text, out.right - out.left, out.bottom - out.top, align,
                                font.c_str(), size, colour);
}

TTextGraphic* initialize_text(TRect& out, TLuaTable& table, str key)
{
    TablePtr sub(table.GetTable(key.c_str()));
    // Null means the subtable is absent; out is then unchanged.
    return sub ? initialize_text(out, *sub) : nullptr;
}

int get_requester_text_height(str text, int width, int height, int align, str font, int size)
{
    // The graphic exists only to be measured, so its colour does not matter. The bounds are copied
    // out before it is destroyed.
    TTextGraphic* graphic = TTextGraphic::Create(text, width, height, unsigned(align), font.c_str(),
                                                 unsigned(size), TColor(1, 1, 1, 1));
    TRect bounds;
    graphic->GetTextBounds(&bounds);
    TTextGraphic::Destroy(graphic);
    return bounds.bottom - bounds.top;
}

void initialize_string_list(std::list<str>& out, TLuaTable& array)
{
    int count = array.GetSize();
    // Lua arrays count from 1. Values are appended, so whatever out already held stays in front.
    for (int i = 1; i <= count; ++i) {
        // Values other than strings and numbers read as empty, and go.
        str value = array.GetString(double(i), str());
        if (value.length())
            out.push_back(value);
    }
}

void initialize_string_map(std::map<str, std::list<str>>& out, TLuaTable& table)
{
    TLuaObjectWrapper* key = nullptr;  // owned by the iteration
    while (std::unique_ptr<TLuaObjectWrapper> value{table.GetNext(&key)}) {
        str name = key->AsString();
        // Names already in out before the call count as duplicates too.
        if (out.count(name)) {
            // The iteration releases the key only when it runs to its end, and the panic cuts it
            // short.
            delete key;
            panic("Key name '%s' specified more than once", name.c_str());
        }
        TLuaTable list(*value);
        initialize_string_list(out[name], list);
    }
}

namespace detail {

str require_string(const str& value, const str& key, const str& message)
{
    if (!value.length()) {
        // A caller's message replaces the standard one entirely. It is passed as an argument and
        // not as the format, so a percent sign in it is harmless.
        if (message.length())
            panic("%s", message.c_str());
        panic("Required string '%s' is empty or was not specified", key.c_str());
    }
    return value;
}

TablePtr required_subtable(TLuaTable& table, const str& key, bool optional)
{
    TablePtr sub(table.GetTable(key.c_str()));
    conditional_panic(!sub && !optional, "Required subtable '%s' not found", key.c_str());
    return sub;
}

TablePtr array_entry(TLuaTable& array, int index, const char* message, const str& key)
{
    TablePtr entry(array.GetTable(double(index)));
    // The message is a format with one place for a string, which receives the key.
    conditional_panic(!entry, message, key.c_str());
    return entry;
}

TablePtr load_configuration_script(const str& file)
{
    TWindowScript* script = game_script();
    conditional_panic(!script, "No script state to run configuration script '%s' in", file.c_str());
    lua_State* L = script->GetState();
    // The stack height is noted so that whatever the script run leaves can be dropped in one step,
    // whether it succeeded or failed.
    int top = lua_gettop(L);
    // A file that fails leaves the global alone: clear it first, so that an
    // earlier script's table is never taken for this one's.
    clear_global(L, RESULT_GLOBAL);
    // For "a.lua" the line run is configuration_script_result = dofile( "a.lua" ), so the file
    // must return its table.
    script->DoLuaString(str(RESULT_GLOBAL) + " = dofile( \"" + file + "\" )");
    // DoLuaString leaves its result (or error) on the stack.
    lua_settop(L, top);
    TablePtr result(script->GetGlobalTable(RESULT_GLOBAL));
    // Cleared before the result is checked, so the global is emptied on failure too.
    clear_global(L, RESULT_GLOBAL);
    conditional_panic(!result, "Configuration script '%s' did not yield a table", file.c_str());
    return result;
}

} // namespace detail

} // namespace torvik_interactive
