#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iosfwd>
#include <limits>
#include <type_traits>

// A name used where it cannot be: a fault of the code, never of the data (data is checked
// where it is read). It stops the program with a message in every build, so that a name
// never silently becomes another. Not constexpr: reached in a constant, it does not
// compile.
[[noreturn]] inline void StopOnName(const char* what, int number) {
    std::fprintf(stderr, "lumia: %s (%d)\n", what, number);
    std::fflush(stderr);
    std::abort();
}

// The builds whose tables check their index: the debug ones and the sanitizers' (clang
// tells its address sanitizer by __has_feature, GCC by __SANITIZE_ADDRESS__).
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define LUMIA_CHECKED_TABLES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIA_CHECKED_TABLES 1
#endif
#endif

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
    // No name of this kind (an empty slot, no job, no material): never one of the
    // register's, and told apart by IsNone(), not by its number.
    static constexpr Id None() { return Id(-1); }
    constexpr bool IsNone() const { return n_ == -1; }
    // The name indexes a table of `count` entries (0..count-1): the one range test.
    constexpr bool IsIndexBelow(int count) const { return n_ >= 0 && n_ < count; }

    friend constexpr bool operator==(Id, Id) = default;
    friend constexpr auto operator<=>(Id, Id) = default;
    // Written as its number (a test's failure message, a log line). An output stream's
    // only: a class with an insertion of its own for any value (GoogleTest's message) takes
    // that one, which clang would otherwise find as ambiguous as this.
    template <class Char, class Traits>
    friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os,
                                                        Id id) {
        return os << id.n_;
    }

private:
    explicit constexpr Id(int n) : n_(n) {}
    int n_;
};

// A table with an entry for each name of one kind, entry k for the name whose number is
// k: it is indexed by the name, never by a bare number. Entries run in the names' order.
template <class Key, class T, std::size_t N>
class IdTable {
public:
    using value_type = T;
    using iterator = typename std::array<T, N>::iterator;
    using const_iterator = typename std::array<T, N>::const_iterator;
    using reverse_iterator = typename std::array<T, N>::reverse_iterator;
    using const_reverse_iterator = typename std::array<T, N>::const_reverse_iterator;

    constexpr T& operator[](Key k) { return entries[Index(k)]; }
    constexpr const T& operator[](Key k) const { return entries[Index(k)]; }
    static constexpr std::size_t size() { return N; }
    constexpr void fill(const T& value) { entries.fill(value); }
    constexpr iterator begin() { return entries.begin(); }
    constexpr iterator end() { return entries.end(); }
    constexpr const_iterator begin() const { return entries.begin(); }
    constexpr const_iterator end() const { return entries.end(); }
    // From the last name back (clang 14 takes no std::ranges view over libstdc++ 12's
    // containers, so a reversed walk is written with these).
    constexpr reverse_iterator rbegin() { return entries.rbegin(); }
    constexpr reverse_iterator rend() { return entries.rend(); }
    constexpr const_reverse_iterator rbegin() const { return entries.rbegin(); }
    constexpr const_reverse_iterator rend() const { return entries.rend(); }

    friend constexpr bool operator==(const IdTable&, const IdTable&) = default;

private:
    // The debug and sanitizer builds stop on a name the table has no entry for (none, or
    // a number past its end); a release build indexes as it is told.
    static constexpr std::size_t Index(Key k) {
#ifdef LUMIA_CHECKED_TABLES
        if (!k.IsIndexBelow(static_cast<int>(N)))
            StopOnName("a table indexed past its entries", k.Number());
#endif
        return static_cast<std::size_t>(k.Number());
    }

    std::array<T, N> entries{};
};

// Whether a stored record has a value for "no name" (an empty slot): the width's own
// none, all bits set (-1 in a signed byte, 255 in an unsigned one), which no name then
// takes; or none at all (the record always names one), and none is refused.
enum class StoredNone { Refused, Kept };

// A name kept in a stored record at the record's own width (a byte of the game block,
// the item list's order): it is set from a name and read as one, so the record never
// holds a bare number. A name the width cannot hold is refused: in a constant it does not
// compile, at run time it stops the program with a message (in every build); a stored
// byte never wraps into another name. Raw()/FromRaw() give the stored bits to the one
// code that writes and reads the record's bytes (tools/check-register holds them there),
// which keeps them as they are. A default one holds the bits 0.
template <class Key, class Rep, StoredNone None = StoredNone::Refused>
class StoredId {
    static_assert(std::is_integral_v<Rep> && sizeof(Rep) < sizeof(int),
                  "a stored name is narrower than the name itself");

public:
    // The width's none: all bits set.
    static constexpr Rep kNoneBits = static_cast<Rep>(~Rep{0});
    // The highest number a name may have at this width (the all-set bits are none's
    // where the record keeps none).
    static constexpr int kHighest = None == StoredNone::Kept && !std::is_signed_v<Rep>
                                        ? std::numeric_limits<Rep>::max() - 1
                                        : std::numeric_limits<Rep>::max();

    constexpr StoredId() = default;
    // Set from a name and read as one, without a cast: the record holds names.
    constexpr StoredId(Key k) : raw_(Store(k)) {}
    constexpr operator Key() const { return Name(); }
    constexpr Key Name() const {
        if constexpr (None == StoredNone::Kept) {
            if (raw_ == kNoneBits) return Key::None();
        }
        return Key::FromNumber(raw_);
    }

    constexpr Rep Raw() const { return raw_; }
    static constexpr StoredId FromRaw(Rep raw) {
        StoredId s;
        s.raw_ = raw;
        return s;
    }

private:
    static constexpr Rep Store(Key k) {
        if (k.IsNone()) {
            if constexpr (None == StoredNone::Kept)
                return kNoneBits;
            else
                StopOnName("no name where the stored record always names one", k.Number());
        }
        if (!k.IsIndexBelow(kHighest + 1)) StopOnName("a name past its stored width", k.Number());
        return static_cast<Rep>(k.Number());
    }

    Rep raw_{};
};
