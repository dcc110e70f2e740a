#pragma once

// C++20 coroutines. The web build's standard library (emscripten's libc++) still keeps them in
// <experimental/coroutine>, which its compiler accepts for the same language feature.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
