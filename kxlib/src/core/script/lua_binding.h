#pragma once
// Binding native functions and member functions as script functions.
//
// lua_pushdirectclosure pushes a native closure whose first upvalue is a
// full userdata holding the function (or the object and the member
// function), and whose function is the dispatcher for that exact signature:
// it converts script argument i to parameter i (LPCD::Get), makes the call
// and pushes at most one result (LPCD::Push).
//
// A bound object must outlive its bindings or say when it goes: objects
// derived from TLuaBindTarget clear their bindings when destroyed, after
// which calling one raises the script error "object destroyed".

#include "core/base/str.h"
#include "script/lua.h"

#include <cstring>
#include <memory>
#include <tuple>
#include <new>
#include <type_traits>
#include <utility>

class TLuaTable;
class TMessage;

// Base of objects whose member functions are bound: its destructor clears
// every binding that names the object.
class TLuaBindTarget {
public:
    TLuaBindTarget() = default;
    TLuaBindTarget(const TLuaBindTarget&) = delete;
    TLuaBindTarget& operator=(const TLuaBindTarget&) = delete;
    virtual ~TLuaBindTarget();
};

namespace LPCD {

// The userdata behind a binding closure.
struct BindingBox {
    void* object;       // null for free functions, and once the object is gone
    const void* key;    // what the object's destruction is announced by
    bool bound;         // false once the object was destroyed
    void* function;     // a free function
    unsigned char member[2 * sizeof(void*)];  // a member pointer, copied bytewise
};

// Makes the userdata of a new binding, registered so that a destroyed
// object can clear it, and leaves it on the stack.
BindingBox* NewBox(lua_State* L, void* object, const void* key);

// The key a bound object announces its destruction by: its TLuaBindTarget
// part when it has one (the address its base destructor sees).
template <class C>
const void* KeyOf(C* object)
{
    if constexpr (std::is_base_of_v<TLuaBindTarget, C>)
        return static_cast<const TLuaBindTarget*>(object);
    else
        return object;
}
// Clears every binding naming the object.
void ForgetObject(const void* object);
// The binding's box (upvalue 1); raises "object destroyed" when a member
// binding outlived its object.
BindingBox* CheckBox(lua_State* L, bool member);

// Argument conversions, by parameter type.
template <class T> struct Arg;
template <> struct Arg<str> { static str Get(lua_State* L, int i); };
template <> struct Arg<const str&> : Arg<str> {};
template <> struct Arg<bool> { static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; } };
template <> struct Arg<double> { static double Get(lua_State* L, int i) { return lua_tonumber(L, i); } };
template <> struct Arg<float> { static float Get(lua_State* L, int i) { return float(lua_tonumber(L, i)); } };
template <> struct Arg<int> { static int Get(lua_State* L, int i); };
template <> struct Arg<unsigned> { static unsigned Get(lua_State* L, int i); };
template <> struct Arg<TMessage*> { static TMessage* Get(lua_State* L, int i); };
template <> struct Arg<TLuaTable*> { static TLuaTable* Get(lua_State* L, int i); };
template <> struct Arg<lua_State*> { static lua_State* Get(lua_State* L, int) { return L; } };

// Result conversions; each pushes one value.
inline void Push(lua_State* L, bool b) { lua_pushboolean(L, b); }
inline void Push(lua_State* L, int n) { lua_pushnumber(L, n); }
inline void Push(lua_State* L, unsigned n) { lua_pushnumber(L, n); }
inline void Push(lua_State* L, float n) { lua_pushnumber(L, n); }
inline void Push(lua_State* L, double n) { lua_pushnumber(L, n); }
void Push(lua_State* L, const str& s);
void Push(lua_State* L, TMessage* message);
template <class T>
void Push(lua_State* L, const std::shared_ptr<T>& p) { lua_pushboolean(L, p != nullptr); }

// TLuaTable arguments are handed to the owning script, which deletes them
// before its next entry into Lua; without an owning script the dispatcher
// deletes them after the call.
void ReleaseTableArgument(TLuaTable* table);
template <class T> inline void Release(lua_State*, T&) {}
inline void Release(lua_State*, TLuaTable*& table) { ReleaseTableArgument(table); }

template <class R, class Call>
int Invoke(lua_State* L, Call&& call)
{
    if constexpr (std::is_void_v<R>) {
        call();
        return 0;
    } else {
        Push(L, call());
        return 1;
    }
}

template <class R, class... Args, std::size_t... I>
int CallFree(lua_State* L, R (*fn)(Args...), std::index_sequence<I...>)
{
    std::tuple<std::decay_t<Args>...> args{Arg<std::decay_t<Args>>::Get(L, int(I) + 1)...};
    int results = Invoke<R>(L, [&] { return fn(std::get<I>(args)...); });
    (Release(L, std::get<I>(args)), ...);
    return results;
}

template <class R, class... Args>
int FreeDispatcher(lua_State* L)
{
    using Fn = R (*)(Args...);
    Fn fn = reinterpret_cast<Fn>(CheckBox(L, false)->function);
    return CallFree(L, fn, std::index_sequence_for<Args...>());
}

template <class C, class M, class R, class... Args, std::size_t... I>
int CallMember(lua_State* L, C* object, M member, std::index_sequence<I...>)
{
    std::tuple<std::decay_t<Args>...> args{Arg<std::decay_t<Args>>::Get(L, int(I) + 1)...};
    int results = Invoke<R>(L, [&] { return (object->*member)(std::get<I>(args)...); });
    (Release(L, std::get<I>(args)), ...);
    return results;
}

template <class C, class M, class R, class... Args>
int MemberDispatcher(lua_State* L)
{
    BindingBox* box = CheckBox(L, true);
    M member;
    memcpy(&member, box->member, sizeof member);
    return CallMember<C, M, R, Args...>(L, static_cast<C*>(box->object), member,
                                        std::index_sequence_for<Args...>());
}

// int (C::*)(lua_State*): the member gets the state as it is and returns the
// number of results it pushed.
template <class C, class M>
int lua_StateMemberDispatcher(lua_State* L)
{
    BindingBox* box = CheckBox(L, true);
    M member;
    memcpy(&member, box->member, sizeof member);
    return (static_cast<C*>(box->object)->*member)(L);
}

template <class C, class M>
void PushMember(lua_State* L, C* object, M member, lua_CFunction dispatcher, int nupvalues)
{
    static_assert(sizeof(M) <= sizeof(BindingBox::member), "member pointer too large");
    BindingBox* box = NewBox(L, static_cast<void*>(object), KeyOf(object));
    memcpy(box->member, &member, sizeof member);
    if (nupvalues > 0)
        lua_insert(L, -(nupvalues + 1));
    lua_pushcclosure(L, dispatcher, nupvalues + 1);
}

} // namespace LPCD

template <class R, class... Args>
void lua_pushdirectclosure(lua_State* L, R (*fn)(Args...), int nupvalues)
{
    LPCD::BindingBox* box = LPCD::NewBox(L, nullptr, nullptr);
    box->function = reinterpret_cast<void*>(fn);
    if (nupvalues > 0)
        lua_insert(L, -(nupvalues + 1));
    lua_pushcclosure(L, &LPCD::FreeDispatcher<R, Args...>, nupvalues + 1);
}

template <class C, class R, class... Args>
void lua_pushdirectclosure(lua_State* L, C* object, R (C::*member)(Args...), int nupvalues)
{
    using M = R (C::*)(Args...);
    if constexpr (std::is_same_v<R, int> && sizeof...(Args) == 1 &&
                  std::is_same_v<std::tuple<Args...>, std::tuple<lua_State*>>)
        LPCD::PushMember(L, object, member, &LPCD::lua_StateMemberDispatcher<C, M>, nupvalues);
    else
        LPCD::PushMember(L, object, member, &LPCD::MemberDispatcher<C, M, R, Args...>, nupvalues);
}

template <class C, class R, class... Args>
void lua_pushdirectclosure(lua_State* L, C* object, R (C::*member)(Args...) const, int nupvalues)
{
    using M = R (C::*)(Args...) const;
    LPCD::PushMember(L, object, member, &LPCD::MemberDispatcher<C, M, R, Args...>, nupvalues);
}
