// The names kept at a stored record's width, the tables indexed by name, and the names
// as a failing test prints them.
#include "core/Id.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Register.h"
#include "shop/GameState.h"
#include "shop/Market.h"
#include "shop/Mixing.h"
#include "tests/support/NamePrinters.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"

namespace {

constexpr const char* kPastTheWidth = "lumia: a name past its stored width";
constexpr const char* kNoneRefused = "lumia: no name where the stored record always names one";

// Every item of the catalogue fits each record of the game block and reads back as
// itself; the record's byte is the item's number, as the save files have it.
TEST(StoredIdTest, EveryItemFitsEachRecordAndKeepsItsByte) {
    for (int n = 0; n < kItemCount; ++n) {
        const ItemId item = ItemId::FromNumber(n);
        const StoredSlotItem slot = item;
        const StoredItem8 offer = item;
        EXPECT_EQ(slot.Name(), item);
        EXPECT_EQ(offer.Name(), item);
        EXPECT_EQ(slot.Raw(), n);   // register: bare (the byte layout)
        EXPECT_EQ(offer.Raw(), n);  // register: bare (the byte layout)
    }
}

// None is kept as the width's own none, all bits set, and reads back as none: -1 in a
// signed byte (an empty exhibition slot, as the save has it), 255 in an unsigned one
// (where it once read back as item 255).
TEST(StoredIdTest, NoneIsTheWidthsOwnAndReadsBackAsNone) {
    const StoredSlotItem slot = kNoItem;
    EXPECT_TRUE(slot.Name().IsNone());
    EXPECT_EQ(slot.Raw(), -1);  // register: bare (the byte layout)
    const StoredId<ItemId, std::uint8_t, StoredNone::Kept> wide = kNoItem;
    EXPECT_TRUE(wide.Name().IsNone());
    EXPECT_EQ(wide.Raw(), 255);  // register: bare (the byte layout)
    // The bits read from a file stay as they are, whatever they name.
    EXPECT_EQ(StoredItem8::FromRaw(255).Name().Number(), UINT8_MAX);  // register: bare (bits)
    EXPECT_TRUE(StoredSlotItem::FromRaw(-1).Name().IsNone());         // register: bare (bits)

    g_GameState.ExhibitionSlots[3] = kNoItem;
    g_GameState.ExhibitionSlots[4] = item::NecklaceKeepsake;
    std::vector<std::uint8_t> image(kGameStateSize);
    WriteGameStateImage(image.data());
    EXPECT_EQ(image[156144 + 3], 0xFF);
    EXPECT_EQ(image[156144 + 4], 106);
    EXPECT_TRUE(SlotItem(3).IsNone());
    EXPECT_EQ(SlotItem(4), item::NecklaceKeepsake);
}

// A name its record's width cannot hold stops the program with a message, in every
// build: the byte never wraps into another name (item 200 became -56 in a slot, none
// became item 255 in a market offer, 300 became 44).
TEST(StoredIdDeathTest, ANameTheWidthCannotHoldStops) {
    EXPECT_DEATH(g_GameState.ExhibitionSlots[0] = ItemId::FromNumber(200), kPastTheWidth);
    EXPECT_DEATH(SetSlotItem(0, ItemId::FromNumber(128)), kPastTheWidth);
    EXPECT_DEATH(SetSlotItem(0, ItemId::FromNumber(-56)), kPastTheWidth);
    EXPECT_DEATH(SetMarketItem(0, kNoItem), kNoneRefused);
    EXPECT_DEATH(g_GameState.MarketOffers[1].Item = ItemId::FromNumber(300), kPastTheWidth);
    EXPECT_DEATH(StartMixJob(kNoItem, 1, 10), kNoneRefused);
    // Where none is kept in an unsigned byte, its bits are none's: no item takes them.
    using Wide = StoredId<ItemId, std::uint8_t, StoredNone::Kept>;
    EXPECT_DEATH(Wide{ItemId::FromNumber(255)}, kPastTheWidth);
    EXPECT_EQ(Wide{ItemId::FromNumber(254)}.Name().Number(), 254);  // register: bare (width)
}

#ifdef LUMIA_CHECKED_TABLES
// The debug and sanitizer builds stop on a name a table has no entry for.
TEST(IdTableDeathTest, ANamePastTheTableStops) {
    IdTable<MarkId, int, 10> marks{};
    marks[mark::LovePotionNotice] = 1;  // the last entry
    EXPECT_EQ(marks[mark::LovePotionNotice], 1);
    EXPECT_DEATH(marks[MarkId::FromNumber(10)] = 1, "lumia: a table indexed past its entries");
    EXPECT_DEATH((void)marks[MarkId::None()], "lumia: a table indexed past its entries");
}
#endif

// A failing test names the register's names: a name with its number, a row's flag by its
// row, a number the register has no name for, and none.
TEST(NamePrinterTest, NamesPrintAsTheRegistersNames) {
    using testing::PrintToString;
    const struct {
        std::string printed, expected;
    } cases[] = {
        {PrintToString(std::vector<FlagId>{flag::LibraryMeeting1, flag::BirthdayBouquet}),
         "{ flag::LibraryMeeting1 (442), flag::BirthdayBouquet (556) }"},
        {PrintToString(FlagOfRow(kOrderFlags, 3)), "FlagOfRow(kOrderFlags, 3) (687)"},
        {PrintToString(FlagOfRow(kPersistentFlags, 62)), "flag::PrologueSeen (94)"},
        {PrintToString(FlagId::FromNumber(1000)), "FlagId::FromNumber(1000)"},
        {PrintToString(var::FlowerGiftCount), "var::FlowerGiftCount (0)"},
        {PrintToString(mark::LovePotionNotice), "mark::LovePotionNotice (9)"},
        {PrintToString(place::Lake), "place::Lake (40)"},
        {PrintToString(PlaceId::None()), "PlaceId::None()"},
        {PrintToString(item::NecklaceKeepsake), "item::NecklaceKeepsake (106)"},
        {PrintToString(kNoItem), "kNoItem"},
        {PrintToString(track::TownMusic), "track::TownMusic (10)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

}  // namespace
