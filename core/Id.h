#pragma once
#include <compare>
#include <cstddef>
#include <functional>

// A name of one kind (a flag, a place, an item ...) as a type of its own: the compiler
// refuses a bare number where one is wanted, and a name of one kind where another is.
// A number becomes a name only through Kind::FromNumber, written where data names it
// bare (the story's text, a save slot's bytes, a loop over every name of the kind), so
// each such place can be found with grep; Number() gives the number back for the same
// places (a bit of the flag words, an index into a stored table, a line of a digest).
template <class Tag>
class Id {
public:
    static constexpr Id FromNumber(int n) { return Id(n); }
    constexpr int Number() const { return n_; }

    friend constexpr bool operator==(Id, Id) = default;
    friend constexpr auto operator<=>(Id, Id) = default;
    // Written as its number (a test's failure message, a log line).
    template <class Stream>
    friend auto operator<<(Stream& os, Id id) -> decltype(os << 0) {
        return os << id.n_;
    }

private:
    explicit constexpr Id(int n) : n_(n) {}
    int n_;
};

template <class Tag>
struct std::hash<Id<Tag>> {
    std::size_t operator()(Id<Tag> id) const noexcept { return std::hash<int>()(id.Number()); }
};
