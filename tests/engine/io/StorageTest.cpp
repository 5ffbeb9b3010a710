/*
 * Checks how records become JSON and back, how preferences are kept in a file, and how files are
 * written, read and found. The Json tests work in memory, while the StorageTest ones use the
 * fixture's data folder. Preferences is shared static state tied to one file, so those tests
 * change the file directly with Files and then see what Open or Save makes of it.
 */
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace Galeborne {
namespace {

// A member that the text does not name keeps the default given here, so {} reads as four slots.
struct Hold {
    int32_t slots = 4;
    JSON_RECORD(slots)
};

struct Ship {
    std::string name;
    int64_t gold = 0;
    float health = 1;
    std::optional<Hold> hold;
    std::vector<Hold> spares;
    // Members are written in the order of this list, and the expected texts below depend on it.
    JSON_RECORD(name, gold, health, hold, spares)
};

TEST(Json, RecordsAreWrittenInOrderAndReadBackExactly) {
    // The gold is 2^53 + 1, which a double cannot hold: passing through one would give
    // 9007199254740992. The health must be printed as the shortest text of a float, since the same
    // number widened to a double would print as 0.10000000149 and more.
    const Ship ship{"Şa\"h\n\\\x01.", 9007199254740993, 0.1f, std::nullopt, {{7}}};
    const std::string text = Json::Write(ship);
    EXPECT_EQ(text,
              R"({"name":"Şa\"h\n\\\u0001.","gold":9007199254740993,"health":0.1,"hold":null,"spares":[{"slots":7}]})");
    // Writing what was read compares all the members at once, without an equality for Ship.
    EXPECT_EQ(Json::Write(*Json::Read<Ship>(text)), text);
}

// Written as its number, so Full appears as 3.
enum class Sail { Furled = 0, Full = 3 };

struct Log {
    bool sighted = true;
    Sail sail = Sail::Full;
    double bearing = -0.25;
    // JSON has no NaN, so it is written as null.
    float fog = std::numeric_limits<float>::quiet_NaN();
    std::string note = "ok\x7f\xff\t";
    std::optional<int32_t> crew;
    // The elements of this vector are proxies and not bools in memory, so the writer cannot treat
    // them like those of other vectors.
    std::vector<bool> watches{true, false};
    std::vector<std::optional<Hold>> holds{Hold{}, std::nullopt};
    Json::Value extra = Json::Value::Parse(R"({"a":[1,2.5,"\u00e7",null,{}],"b":{"c":false}})");
    Ship ship{"", -3, 2.5f, Hold{1}, {}};
    JSON_RECORD(sighted, sail, bearing, fog, note, crew, watches, holds, extra, ship)
};

// A record is printed straight from its members: the text must be what its value prints, whatever the members hold.
TEST(Json, ARecordIsWrittenAsItsValueIsPrinted) {
    const Log log;
    const std::string text = Json::Write(log);
    EXPECT_EQ(text, Json::ToValue(log).ToString());
    EXPECT_EQ(text,
              R"({"sighted":true,"sail":3,"bearing":-0.25,"fog":null,"note":"ok)"
              "\x7f\uFFFD"
              R"(\u0009","crew":null,)"
              R"("watches":[true,false],"holds":[{"slots":4},null],"extra":{"a":[1,2.5,"ç",null,{}],"b":{"c":false}},)"
              R"("ship":{"name":"","gold":-3,"health":2.5,"hold":{"slots":1},"spares":[]}})");
    EXPECT_EQ(Json::Value::Parse(text).ToString(), text);
}

// A long text is written a word at a time where nothing in it needs an escape.
TEST(Json, EveryByteOfALongTextIsEscapedWhereverItStands) {
    const std::pair<std::string_view, std::string_view> escapes[] = {{"\"", R"(\")"},
                                                                     {"\\", R"(\\)"},
                                                                     {"\n", R"(\n)"},
                                                                     {"\x1f", R"(\u001f)"},
                                                                     {std::string_view("\0", 1), R"(\u0000)"}};
    for (const auto& [byte, escaped] : escapes) {
        // The text has 22 bytes and the tested one stands at offsets 2 to 21, so it meets each
        // position within a word and also the very end. The two bytes of "ş" before it are above
        // 0x7f and must not be mistaken for something to escape.
        for (size_t place = 0; place < 20; ++place) {
            const std::string text = std::string(place, 'a') + "ş" + std::string(byte) + std::string(19 - place, 'b');
            const std::string expected =
                fmt::format(R"("{}ş{}{}")", std::string(place, 'a'), escaped, std::string(19 - place, 'b'));
            EXPECT_EQ(Json::Write(text), expected) << place;
            EXPECT_EQ(Json::Value::Parse(expected).As<std::string>(), text) << place;
        }
    }
}

TEST(Json, ReadingGivesARecordNothingOrAnError) {
    // Keys match by exact case, so "Gold" is as unknown as "extra" and both are passed over. The
    // empty object still makes a Hold, filled with defaults.
    const auto ship = Json::Read<Ship>(R"({"Gold":5,"extra":[1],"name":null,"hold":{}})");
    EXPECT_EQ(ship->gold, 0);
    EXPECT_EQ(ship->hold->slots, 4);
    for (const auto* empty : {"", " \n", "null"}) EXPECT_FALSE(Json::Read<Ship>(empty));
    // Numbers must fit the member exactly in kind and range: 1.5 is not cut to 1, 1e60 fits a
    // double but no float, and 2147483648 is one more than int32_t holds. The 100,000 brackets
    // must end in an error and not in an exhausted stack.
    const std::string faults[] = {"{",
                                  "[]",
                                  R"({"gold":"5"})",
                                  R"({"gold":1.5})",
                                  R"({"health":1e60})",
                                  R"({"hold":{"slots":2147483648}})",
                                  std::string(100'000, '[')};
    for (const std::string& text : faults) EXPECT_THROW(Json::Read<Ship>(text), Json::Error) << text.substr(0, 40);
}

using StorageTest = Testing::EngineTest;

TEST_F(StorageTest, PreferencesKeepTheirTypesAndACorruptFileIsSetAside) {
    const auto file = dataFolder.Path() / "preferences.json";
    Preferences::SetInt("whole", 1);
    Preferences::SetFloat("fraction", 1);
    Preferences::SetString("text", "ğ");
    Preferences::Save();
    // Stands for a save that was interrupted: Open must read the finished file and pay no heed to
    // the half-written one beside it.
    Files::WriteAtomically(file.string() + ".tmp", "{\"half a sa");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("whole"), 1);
    EXPECT_EQ(Preferences::GetFloat("fraction"), 1);
    // The type is part of what is kept: a float of 1 is not handed out as an int, so the default
    // comes back.
    EXPECT_EQ(Preferences::GetInt("fraction", -1), -1);
    EXPECT_EQ(Preferences::GetString("text"), "ğ");

    Files::WriteAtomically(file, "{\"integers\":");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::Has("whole"));
    EXPECT_EQ(Files::Read(file.string() + ".corrupt"), "{\"integers\":");
    EXPECT_EQ(CountLogged("set aside"), 1);
}

TEST_F(StorageTest, PreferencesReadTheLastOfAKeyAndSetAsideAFileWithAValueOfTheWrongKind) {
    const auto file = dataFolder.Path() / "preferences.json";
    // What the key reads as a text; none where the file is set aside.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {R"({"integers":{},"floats":{},"texts":{"k":"a","k":"b"}})", "b"},
        {R"({"integers":{"k":1},"floats":{},"texts":{"k":"c"}})", "c"},
        {R"({"integers":{},"floats":{},"texts":{"k":"d"},"texts":{"k":"e"}})", "d"},
        {R"({"integers":{},"floats":{},"texts":{"k":null}})", ""},
        {R"({"integers":{},"floats":{},"texts":{"k":1}})", std::nullopt},
        {R"({"integers":{},"floats":{},"texts":["k"]})", std::nullopt},
        {R"({"integers":{},"floats":{"k":"f"},"texts":{}})", std::nullopt},
        {R"({"integers":{},"texts":{"k":"g"}})", std::nullopt},
    };
    for (const auto& [text, read] : cases) {
        // Without this, the file set aside for an earlier case would satisfy the check of a later
        // one.
        std::filesystem::remove(file.string() + ".corrupt");
        Files::WriteAtomically(file, text);
        Preferences::Open(file);
        EXPECT_EQ(Preferences::Has("k"), read.has_value()) << text;
        EXPECT_EQ(Preferences::GetString("k", "none"), read.value_or("none")) << text;
        EXPECT_EQ(Files::Exists(file.string() + ".corrupt"), !read) << text;
    }
}

TEST_F(StorageTest, SavingKeepsWhatAnotherClientInTheFolderSavedMeanwhile) {
    const auto file = dataFolder.Path() / "preferences.json";
    for (const auto* key : {"mine", "theirs", "dropped"}) Preferences::SetInt(key, 1);
    Preferences::Save();
    Files::WriteAtomically(file, R"({"integers":{"mine":1,"theirs":2,"dropped":1},"floats":{},"texts":{"new":"x"}})");
    Preferences::SetInt("mine", 3);
    Preferences::Remove("dropped");
    // Only what changed since the last save is laid over the file as it now stands. This client
    // also set "theirs", but saved it earlier, so the other client's 2 stays.
    Preferences::Save();
    EXPECT_EQ(Files::Read(file), R"({"integers":{"mine":3,"theirs":2},"floats":{},"texts":{"new":"x"}})");
    // Saved again with the file as this client left it, it still holds what the other one saved.
    Preferences::SetInt("later", 4);
    Preferences::Save();
    EXPECT_EQ(Files::Read(file), R"({"integers":{"later":4,"mine":3,"theirs":2},"floats":{},"texts":{"new":"x"}})");
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFile) {
    const auto file = dataFolder.Path() / "journal";
    Files::WriteAtomically(file, "old");
    // Writes to /dev/full fail as on a full disk. The new text goes through the .tmp file first,
    // so the failure comes before the old file is touched.
    std::filesystem::create_symlink("/dev/full", file.string() + ".tmp");
    EXPECT_THROW(Files::WriteAtomically(file, "new"), std::system_error);
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_FALSE(Files::Exists(file.string() + ".tmp"));
}

TEST_F(StorageTest, AWriteMakesTheFoldersItNeedsAndLeavesOnlyItsFile) {
    const auto folder = dataFolder.Path() / "outbox" / "kills";
    Files::WriteAtomically(folder / "journal", "new");
    EXPECT_EQ(Files::Read(folder / "journal"), "new");
    // A .tmp file left behind would appear in this list.
    EXPECT_EQ(Files::ListOldestFirst(folder, "", ""), std::vector{folder / "journal"});
    EXPECT_TRUE(Files::ListOldestFirst(folder / "none", "", "").empty());
}

TEST_F(StorageTest, AFileIsReadWholeWhateverItsSize) {
    const auto file = dataFolder.Path() / "record";
    // Nothing, one byte, both sides of 64 KiB, and a size of several such blocks with a rest.
    for (const size_t size : {size_t(0), size_t(1), size_t(65'535), size_t(65'536), size_t(200'001)}) {
        std::string text(size, 'x');
        // The letters change along the text (a at 0, t at 97), so a block that is read twice, lost
        // or misplaced would not compare equal.
        for (size_t at = 0; at < size; at += 97) text[at] = char('a' + at % 26);
        Files::WriteAtomically(file, text);
        EXPECT_EQ(Files::Read(file), text) << size;
    }
    // A missing file differs from an empty one, which the loop above reads as an empty text.
    EXPECT_EQ(Files::Read(dataFolder.Path() / "none"), std::nullopt);
    // A file that tells no size, as the kernel's own do, is still read to its end.
    const auto status = Files::Read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->starts_with("Name:") && status->ends_with("\n")) << *status;
}

TEST(Files, AResourcePathCannotLeaveTheResourceFolder) {
    EXPECT_TRUE(Files::FindResource("World/sea-pearls", ".json"));
    EXPECT_FALSE(Files::FindResource("../galeborne-tests", ""));
    // Joining paths would not contain this one: std::filesystem drops the left side when the right
    // side is absolute.
    EXPECT_FALSE(Files::FindResource("/etc/passwd", ""));
}

}
}
