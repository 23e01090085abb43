#pragma once
// Direct closures: binding a native function or a member function of a live
// object as a script function, with arguments converted by parameter type.
//
// The closure's upvalue 1 is a full userdata holding the function pointer,
// or the object pointer followed by the member-function pointer; its native
// function is the dispatcher for that exact signature. Further parameter and
// result types (messages, table handles) are added by specialising
// LPCD::Type beside those types.

#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/base/str.h"
#include "script/lua.h"

namespace LPCD {

// Get(L, i) converts Lua argument i; Push(L, v) pushes one result.
template <typename T, typename Enable = void>
struct Type;

template <>
struct Type<bool> {
  static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <>
struct Type<double> {
  static double Get(lua_State* L, int i) { return lua_tonumber(L, i); }
  static void Push(lua_State* L, double v) { lua_pushnumber(L, v); }
};

template <>
struct Type<float> {
  static float Get(lua_State* L, int i) { return static_cast<float>(lua_tonumber(L, i)); }
  static void Push(lua_State* L, float v) { lua_pushnumber(L, v); }
};

// Truncation toward zero; NaN and values outside int give INT_MIN, as
// everywhere in the runtime.
template <>
struct Type<int> {
  static int Get(lua_State* L, int i) {
    lua_Number n = lua_tonumber(L, i);
    if (!(n >= -2147483648.0 && n < 2147483648.0)) return INT_MIN;
    return static_cast<int>(n);
  }
  static void Push(lua_State* L, int v) { lua_pushnumber(L, v); }
};

// The unsigned 32-bit view: clamp to 0 .. 4294967295, then truncate.
template <>
struct Type<unsigned int> {
  static unsigned int Get(lua_State* L, int i) {
    lua_Number n = lua_tonumber(L, i);
    if (!(n > 0)) return 0;
    if (n >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned int>(n);
  }
  static void Push(lua_State* L, unsigned int v) { lua_pushnumber(L, v); }
};

// Text of a string or number; empty for every other value.
template <>
struct Type<str> {
  static str Get(lua_State* L, int i) {
    const char* s = lua_tostring(L, i);
    return s ? str(s, lua_strlen(L, i)) : str();
  }
  static void Push(lua_State* L, const str& v) { lua_pushstring(L, v.c_str() ? v.c_str() : ""); }
};

template <>
struct Type<lua_State*> {
  static lua_State* Get(lua_State* L, int) { return L; }
};

// A shared pointer result tells only whether it holds an object.
template <typename T>
struct Type<std::shared_ptr<T>> {
  static void Push(lua_State* L, const std::shared_ptr<T>& v) { lua_pushboolean(L, v != nullptr); }
};

template <typename T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// The bound callable, copied out of upvalue 1.
template <typename Stored>
Stored Fetch(lua_State* L) {
  Stored s;
  std::memcpy(&s, lua_touserdata(L, lua_upvalueindex(1)), sizeof(Stored));
  return s;
}

// Calls f with the converted arguments and pushes at most one result.
template <typename R, typename... A, typename Call, size_t... I>
int Invoke(lua_State* L, Call&& call, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    call(Type<Plain<A>>::Get(L, static_cast<int>(I) + 1)...);
    return 0;
  } else {
    Type<Plain<R>>::Push(L, call(Type<Plain<A>>::Get(L, static_cast<int>(I) + 1)...));
    return 1;
  }
}

template <typename R, typename... A>
struct FunctionDispatcher {
  using F = R (*)(A...);
  static int Dispatch(lua_State* L) {
    F f = Fetch<F>(L);
    return Invoke<R, A...>(L, [f](auto&&... a) -> R { return f(std::forward<decltype(a)>(a)...); },
                           std::index_sequence_for<A...>{});
  }
};

template <typename T, typename M>
struct MemberCall {
  T* object;
  M method;
};

template <typename T, typename M, typename R, typename... A>
struct MemberDispatcher {
  static int Dispatch(lua_State* L) {
    MemberCall<T, M> m = Fetch<MemberCall<T, M>>(L);
    return Invoke<R, A...>(
        L, [m](auto&&... a) -> R { return (m.object->*m.method)(std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<A...>{});
  }
};

// int (T::*)(lua_State*): the member gets the state and pushes its own results.
template <typename T>
struct lua_StateMemberDispatcher {
  using M = int (T::*)(lua_State*);
  static int Dispatch(lua_State* L) {
    MemberCall<T, M> m = Fetch<MemberCall<T, M>>(L);
    return (m.object->*m.method)(L);
  }
};

// Stores what into a new userdata placed below the nupvalues extra values,
// then makes the closure.
template <typename Stored>
void PushClosure(lua_State* L, const Stored& what, lua_CFunction dispatcher, unsigned int nupvalues) {
  void* block = lua_newuserdata(L, sizeof(Stored));
  std::memcpy(block, &what, sizeof(Stored));
  lua_insert(L, -static_cast<int>(nupvalues) - 1);
  lua_pushcclosure(L, dispatcher, static_cast<int>(nupvalues) + 1);
}

}  // namespace LPCD

template <typename R, typename... A>
void lua_pushdirectclosure(lua_State* L, R (*func)(A...), unsigned int nupvalues) {
  LPCD::PushClosure(L, func, LPCD::FunctionDispatcher<R, A...>::Dispatch, nupvalues);
}

template <typename T, typename R, typename... A>
void lua_pushdirectclosure(lua_State* L, T* object, R (T::*func)(A...), unsigned int nupvalues) {
  using M = R (T::*)(A...);
  LPCD::PushClosure(L, LPCD::MemberCall<T, M>{object, func}, LPCD::MemberDispatcher<T, M, R, A...>::Dispatch,
                    nupvalues);
}

template <typename T, typename R, typename... A>
void lua_pushdirectclosure(lua_State* L, T* object, R (T::*func)(A...) const, unsigned int nupvalues) {
  using M = R (T::*)(A...) const;
  LPCD::PushClosure(L, LPCD::MemberCall<T, M>{object, func}, LPCD::MemberDispatcher<T, M, R, A...>::Dispatch,
                    nupvalues);
}

template <typename T>
void lua_pushdirectclosure(lua_State* L, T* object, int (T::*func)(lua_State*), unsigned int nupvalues) {
  using M = int (T::*)(lua_State*);
  LPCD::PushClosure(L, LPCD::MemberCall<T, M>{object, func}, LPCD::lua_StateMemberDispatcher<T>::Dispatch,
                    nupvalues);
}
