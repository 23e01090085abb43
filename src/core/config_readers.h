#pragma once
// Typed readers over the Lua tables the game is configured by: screen
// descriptions and configuration scripts. An absent or nil value reads as the
// caller's default; a value out of range, or a required value missing, stops
// the game with a panic naming the key, so that a broken data file is found
// at once rather than showing up as odd behaviour later.
//
// Numbers become integers by truncation toward zero; a NaN reads as the
// caller's default, as an absent value does (it would pass every range check
// and stands for no integer). Lua arrays are read at 1..n, n being the
// table's length. Subtables handed out by TLuaTable are owned here and
// released before a reader returns (or panics).

#include "core/base/rect.h"
#include "core/base/str.h"
#include "src/core/panic.h"
#include "core/script/lua_object_wrapper.h"

#include <list>
#include <map>
#include <memory>

class TTextGraphic;

namespace torvik_interactive {

using TablePtr = std::unique_ptr<TLuaTable>;

// The value that callers of get_uint pass as the default of a required
// number, and then test for.
constexpr unsigned REQUIRED_UINT = 4294967295u;

// Truncates toward zero, saturating at the ends of int's range (NaN gives 0).
int truncate_to_int(double value);

// The number of the key; the default when it is absent, nil or NaN.
double read_number(TLuaTable& table, const char* key, double def);

// Panics "Table element '%s' can not be smaller than %f." or "... bigger
// than %f."; the range applies to the default as well.
template <class T>
T get_number(TLuaTable& table, str key, T def, T minimum, T maximum);
// Panics "Table element '%s' can not be negative number." below 0 and
// "Table element '%s' contains too big  value." above 4294967295.
unsigned get_uint(TLuaTable& table, str key, unsigned def);

// Keys "x" and "y".
TPoint initialize(TLuaTable& table, const TPoint& def);
// Keys "x", "y", "width", "height"; the result is (x, y, x + width,
// y + height), each key defaulting to the default rectangle's. The edges
// saturate at int's range like every value read.
TRect initialize(TLuaTable& table, const TRect& def);
// From the subtable of the key: false, with `out` untouched, without one.
template <class T>
bool initialize(T& out, TLuaTable& table, str key, const T& def);
// From the subtable of the key, or the default without one.
template <class T>
T initialize(TLuaTable& table, str key, const T& def);
// A rectangle the game tests clicks against, from the subtable of the key,
// each key defaulting to 0: false, with `out` untouched, without one. No
// click can fall in a negative width or height, and a task waiting for one
// could never end: that panics "Click rectangle '%s' has a negative width
// or height (%g x %g)", the key followed by the owner when there is one
// ("'correct_rectangle' of hidden item 'hi_cup'").
bool initialize_click_rectangle(TRect& out, TLuaTable& table, str key, str owner = str());

// A text graphic (the caller owns it) from the keys "text" (a string-table
// label), "font", "font_size", "align", "color" and the rectangle keys;
// `out` receives the rectangle.
TTextGraphic* initialize_text(TRect& out, TLuaTable& table);
// The same from the subtable of the key; null without one.
TTextGraphic* initialize_text(TRect& out, TLuaTable& table, str key);
// The height the laid-out text covers.
int get_requester_text_height(str text, int width, int height, int align, str font, int size);

// Appends entries 1..n, skipping empty strings and values that are neither
// strings nor numbers.
void initialize_string_list(std::list<str>& out, TLuaTable& array);
// The same from the subtable of the key; false without one. The
// description is a TLuaTable or a window's style, which read alike.
template <class Description>
bool initialize_string_list(std::list<str>& out, Description& description, str key);
// Panics with the message, or "Required string '%s' is empty or was not
// specified" when the message is empty.
template <class Description>
str get_required_string(Description& description, str key, str message = str());
// Every key (as text) maps to the string list of its table value; a key met
// twice ("1" and 1 are the same text) panics.
void initialize_string_map(std::map<str, std::list<str>>& out, TLuaTable& table);

template <class T>
using TableMember = void (T::*)(TLuaTable&);
template <class T, class V>
using TableMemberWith = void (T::*)(TLuaTable&, V);

// Calls the member with the subtable of the key and returns true; without
// one returns false, or panics "Required subtable '%s' not found" unless
// optional.
template <class T>
bool initialize_using_subtable(TLuaTable& table, str key, T* object, TableMember<T> member,
                               bool optional = false);
// Calls the member for entries 1..n; one that is not a table panics.
template <class T>
void for_each_subtable(TLuaTable& array, T* object, TableMember<T> member);
template <class T>
void for_each_subtable(TLuaTable& table, str key, T* object, TableMember<T> member,
                       bool optional = false);
template <class T, class V>
void for_each_subtable(TLuaTable& table, str key, T* object, TableMemberWith<T, V> member,
                       V value, bool optional = false);

// Runs the file in the window script's state and hands the table it returns
// to the member. Panics naming the file when it yields no table.
template <class T>
void run_configuration_script(str file, T* object, TableMember<T> member);

namespace detail {

// The subtable of the key; null, or a panic unless optional, without one.
TablePtr required_subtable(TLuaTable& table, const str& key, bool optional);
// Entry i of the array; panics with the message (and its one key argument)
// when it is not a table.
TablePtr array_entry(TLuaTable& array, int index, const char* message, const str& key);
// The table the file returns, run as a configuration script.
TablePtr load_configuration_script(const str& file);
// The value, which must not be empty (see get_required_string).
str require_string(const str& value, const str& key, const str& message);

} // namespace detail

template <class Description>
bool initialize_string_list(std::list<str>& out, Description& description, str key)
{
    TablePtr sub(description.GetTable(key.c_str()));
    if (!sub)
        return false;
    initialize_string_list(out, *sub);
    return true;
}

template <class Description>
str get_required_string(Description& description, str key, str message)
{
    return detail::require_string(description.GetString(key.c_str(), str()), key, message);
}

template <class T>
bool initialize(T& out, TLuaTable& table, str key, const T& def)
{
    TablePtr sub(table.GetTable(key.c_str()));
    if (!sub)
        return false;
    out = initialize(*sub, def);
    return true;
}

template <class T>
T initialize(TLuaTable& table, str key, const T& def)
{
    T out = def;
    initialize(out, table, key, def);
    return out;
}

template <class T>
bool initialize_using_subtable(TLuaTable& table, str key, T* object, TableMember<T> member,
                               bool optional)
{
    TablePtr sub = detail::required_subtable(table, key, optional);
    if (!sub)
        return false;
    (object->*member)(*sub);
    return true;
}

namespace detail {

// Calls fn for entries 1..n of the array; one that is not a table panics with
// the message, which may name the key.
template <class Fn>
void for_each_entry(TLuaTable& array, const char* message, const str& key, Fn&& fn)
{
    int count = array.GetSize();
    for (int i = 1; i <= count; ++i) {
        TablePtr entry = array_entry(array, i, message, key);
        fn(*entry);
    }
}

template <class Fn>
void for_each_entry_of(TLuaTable& table, const str& key, bool optional, Fn&& fn)
{
    TablePtr sub = required_subtable(table, key, optional);
    if (sub)
        for_each_entry(*sub, "Empty entry within subtable '%s' found", key, fn);
}

} // namespace detail

template <class T>
void for_each_subtable(TLuaTable& array, T* object, TableMember<T> member)
{
    detail::for_each_entry(array, "Empty entry within table found", str(),
                           [&](TLuaTable& entry) { (object->*member)(entry); });
}

template <class T>
void for_each_subtable(TLuaTable& table, str key, T* object, TableMember<T> member, bool optional)
{
    detail::for_each_entry_of(table, key, optional,
                              [&](TLuaTable& entry) { (object->*member)(entry); });
}

template <class T, class V>
void for_each_subtable(TLuaTable& table, str key, T* object, TableMemberWith<T, V> member,
                       V value, bool optional)
{
    detail::for_each_entry_of(table, key, optional,
                              [&](TLuaTable& entry) { (object->*member)(entry, value); });
}

template <class T>
void run_configuration_script(str file, T* object, TableMember<T> member)
{
    TablePtr result = detail::load_configuration_script(file);
    (object->*member)(*result);
}

} // namespace torvik_interactive
