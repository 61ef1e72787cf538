#pragma once
#include <type_traits>
#include <utility>

// The rule every hook table keeps (the function-pointer tables such as g_ShopHooks, and
// the std::function tables EventServerHooks and DialogHooks()): the unit that builds the
// callee sets its entry and clears it when the callee goes, so a call goes through one of
// these. A null entry does nothing; a null predicate answers false; a null hook that
// answers a value answers the caller's `otherwise`; where the caller has something of its
// own to do in the callee's stead (the unit alone, in a test), CallOr does that instead.
// A caller never tests an entry itself.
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

template <class F, class G, class... A>
void CallOr(const F& hook, G&& instead, A&&... args) {
    if (hook)
        hook(std::forward<A>(args)...);
    else
        std::forward<G>(instead)(std::forward<A>(args)...);
}
