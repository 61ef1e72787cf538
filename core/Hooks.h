#pragma once
#include <type_traits>
#include <utility>

// The rule every hook table keeps (the function-pointer tables such as g_ShopHooks, and
// the std::function tables EventServerHooks and DialogHooks()): the unit that builds the
// callee sets its entry and clears it when the callee goes, so a call goes through one of
// these. A null entry does nothing; a null predicate answers false; a null hook that
// answers a value answers the caller's `otherwise`.
template <class F, class... A>
void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

template <class F, class... A>
bool Ask(const F& hook, A&&... args) {
    return hook && hook(std::forward<A>(args)...);
}

template <class F, class... A>
std::invoke_result_t<const F&, A...> Answer(
    const F& hook, std::type_identity_t<std::invoke_result_t<const F&, A...>> otherwise,
    A&&... args) {
    return hook ? hook(std::forward<A>(args)...) : otherwise;
}
