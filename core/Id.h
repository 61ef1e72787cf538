#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <iosfwd>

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

    constexpr T& operator[](Key k) { return entries[static_cast<std::size_t>(k.Number())]; }
    constexpr const T& operator[](Key k) const {
        return entries[static_cast<std::size_t>(k.Number())];
    }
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
    std::array<T, N> entries{};
};

// A name kept in a stored record at the record's own width (a byte of the game block,
// the item list's order): it is set from a name and read as one, so the record never
// holds a bare number. Raw()/FromRaw() give the stored bits to the one code that writes
// and reads the record's bytes. A default one holds the bits 0.
template <class Key, class Rep>
class StoredId {
public:
    constexpr StoredId() = default;
    // Set from a name and read as one, without a cast: the record holds names.
    constexpr StoredId(Key k) : raw_(static_cast<Rep>(k.Number())) {}
    constexpr operator Key() const { return Key::FromNumber(raw_); }
    constexpr Key Name() const { return Key::FromNumber(raw_); }

    constexpr Rep Raw() const { return raw_; }
    static constexpr StoredId FromRaw(Rep raw) {
        StoredId s;
        s.raw_ = raw;
        return s;
    }

private:
    Rep raw_{};
};
