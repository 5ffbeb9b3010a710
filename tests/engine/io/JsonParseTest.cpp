/*
 * Checks the game's JSON reader against nlohmann's by turning the outcome of each into one text.
 * Describe walks the tree that the game parsed, while Reference writes the same notation straight
 * from the other parser's events. A refused text becomes its error message on both sides, so equal
 * strings mean the same value, or the same error at the same byte. One test compares a fixed list
 * of cases, the other thousands of randomly damaged texts.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace Galeborne {
namespace {

/// Every kind and text of a value, so that 1 and 1.0 or "" and null differ.
std::string Describe(const Json::Value& value) {
    // Reference writes members as it meets them, unsorted and with repeats, so the two agree only
    // if Members keeps the order of the text. The length before each key stops a key that holds
    // ':' or ',' from passing for structure. {"a":1,"b":[true]} gives {1:a:i1,1:b:[true,],}.
    if (const auto* members = std::get_if<Json::Members>(&value.data)) {
        std::string text = "{";
        for (const auto& [key, member] : *members) text += fmt::format("{}:{}:{},", key.size(), key, Describe(member));
        return text + "}";
    }
    // The comma follows each item, the last one too, because Reference cannot know at an item
    // whether another will come.
    if (const auto* items = std::get_if<Json::Array>(&value.data)) {
        std::string text = "[";
        for (const Json::Value& item : *items) text += Describe(item) + ",";
        return text + "]";
    }
    // With the length in front, the text "null" is s4:null and cannot be taken for the value null.
    if (const auto* text = std::get_if<std::string>(&value.data)) return fmt::format("s{}:{}", text->size(), *text);
    // The letter keeps 1 and 1.0 apart even where both are printed with the same digits.
    if (const auto* whole = std::get_if<int64_t>(&value.data)) return fmt::format("i{}", *whole);
    if (const auto* number = std::get_if<double>(&value.data)) return fmt::format("d{}", *number);
    if (const auto* truth = std::get_if<bool>(&value.data)) return *truth ? "true" : "false";
    // What matches no case above gets a word that Reference never writes, so a value parsed into
    // an unexpected kind shows up as a mismatch.
    return value.IsNull() ? "null" : "float";
}

/// The outcome as the widely used reader of JSON has it, with the depth limit and the numbers of the game's values.
class Reference : public nlohmann::json_sax<nlohmann::json> {
public:
    static std::string Read(std::string_view text) {
        Reference reference;
        try {
            // Parsing is strict by default, so anything but white space after the first value is
            // an error, as in "{} 123". The result is not looked at, because each refusal leaves
            // the parser as an exception; what was described up to then is dropped and only the
            // message returned.
            nlohmann::json::sax_parse(text, &reference);
        } catch (const Json::Error& error) {
            return error.what();
        }
        return reference.described;
    }

    bool null() override { return Put("null"); }
    bool boolean(bool value) override { return Put(value ? "true" : "false"); }
    bool number_integer(int64_t value) override { return Put(fmt::format("i{}", value)); }
    // The parser reports whole numbers without a minus sign here, whatever their size. Those that
    // fit int64_t must look like the ones from number_integer, and larger ones become doubles:
    // 9223372036854775807 is written with i, 9223372036854775808 with d.
    bool number_unsigned(uint64_t value) override {
        return Put(std::in_range<int64_t>(value) ? fmt::format("i{}", value) : fmt::format("d{}", double(value)));
    }
    // Whole numbers beyond 64 bits arrive here too, such as 18446744073709551616 or
    // -9223372036854775809. One beyond the range of a double, such as 1e309, goes to parse_error
    // instead.
    bool number_float(double value, const std::string&) override { return Put(fmt::format("d{}", value)); }
    bool string(std::string& value) override { return Put(fmt::format("s{}:{}", value.size(), value)); }
    // Only binary formats have such values; the interface demands the method, but parsing text
    // does not call it.
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open('{'); }
    bool start_array(size_t) override { return Open('['); }
    bool end_object() override { return Close('}'); }
    bool end_array() override { return Close(']'); }
    // No comma here: the value that follows the key writes it, through Put or Close.
    bool key(std::string& name) override {
        described += fmt::format("{}:{}:", name.size(), name);
        return true;
    }
    // Throws instead of returning false, so that the byte reaches Read. The library's own wording
    // is dropped, as only the position is to be compared.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw Json::Error(fmt::format("malformed JSON at byte {}", position));
    }

private:
    // A value outside any container is the whole text and gets no comma: 1 gives i1, but [1] gives
    // [i1,].
    bool Put(std::string_view value) {
        described += value;
        if (depth > 0) described += ',';
        return true;
    }
    // The check comes before the count, so the 64th open bracket still passes and the 65th throws.
    // It throws at the bracket itself, which is why 65 open brackets with nothing after them count
    // as too deep and not as cut short.
    bool Open(char bracket) {
        if (depth == 64) throw Json::Error("JSON nested too deeply");
        ++depth;
        described += bracket;
        return true;
    }
    // The depth goes down first, because the comma belongs to the container around this one: [[]]
    // gives [[],], with none after the outer bracket.
    bool Close(char bracket) {
        --depth;
        described += bracket;
        if (depth > 0) described += ',';
        return true;
    }

    std::string described;
    int depth = 0;
};

// The counterpart of Reference::Read. The messages are compared whole, so a change of wording in
// Json::Error must be made in Reference as well.
std::string Read(std::string_view text) {
    try {
        return Describe(Json::Value::Parse(text));
    } catch (const Json::Error& error) {
        return error.what();
    }
}

// The reader is the game's own, and must take and refuse what the common one does, and name the same byte.
TEST(JsonParse, TakesAndRefusesWhatTheCommonReaderDoes) {
    // Texts with a zero byte inside are given with their length, since a plain literal would end
    // at that byte. The pairs around a limit matter most: 64 brackets and 65, or the last int64_t
    // and the next number. In "[" with 70 braces the depth is never reached, because the second
    // brace stands where a key must and is refused at byte 3.
    const std::string cases[] = {"",
                                 " ",
                                 "null",
                                 " true ",
                                 "fals",
                                 "truex",
                                 "nul",
                                 R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
                                 "{}",
                                 "[]",
                                 "{,}",
                                 "[1,]",
                                 R"({"a":1,})",
                                 R"({"a" 1})",
                                 R"({1:2})",
                                 R"({"a":1 "b":2})",
                                 "[1 2]",
                                 "[1,2",
                                 R"([1,"abc")",
                                 R"(1 "abc")",
                                 "{} 123",
                                 "1 tru",
                                 "]",
                                 "0",
                                 "-0",
                                 "-0.0",
                                 "01",
                                 "-",
                                 "-a",
                                 "1.",
                                 "1.e5",
                                 ".5",
                                 "1e",
                                 "1e+",
                                 "1E-7",
                                 "2.5e+3",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "1e308",
                                 "1e309",
                                 "-1e400",
                                 "1e-400",
                                 "4.9e-324",
                                 "123456789012345678901234567890",
                                 std::string(400, '9'),
                                 R"("\"\\\/\b\f\n\r\t")",
                                 R"("\u00e7\u00C7\u0000x")",
                                 R"("\ud83d\ude00")",
                                 R"("\ud83d")",
                                 R"("\ud83dx")",
                                 R"("\ud83d\u0041")",
                                 R"("\ude00")",
                                 R"("\u12")",
                                 R"("\u12g4")",
                                 R"("\x")",
                                 "\"\\",
                                 "\"abc",
                                 "\"a\tb\"",
                                 std::string("\"a\0b\"", 5),
                                 std::string("1\0garbage", 9),
                                 std::string("[1,\0]", 5),
                                 std::string("\0", 1),
                                 "\xEF\xBB\xBF{}",
                                 "\xEF\xBB{}",
                                 "\xEF",
                                 " \xEF\xBB\xBF{}",
                                 "\"\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80\"",
                                 "\"\xC0\x80\"",
                                 "\"\xC1\xBF\"",
                                 "\"\xC2\"",
                                 "\"\xE0\x9F\x80\"",
                                 "\"\xED\xA0\x80\"",
                                 "\"\xED\x9F\xBF\"",
                                 "\"\xF0\x8F\xBF\xBF\"",
                                 "\"\xF4\x90\x80\x80\"",
                                 "\"\xF4\x8F\xBF\xBF\"",
                                 "\"\xF5\x80\x80\x80\"",
                                 "\"\x80\"",
                                 "\"\xFF\"",
                                 "\"\xE2\x82\"",
                                 "\"\xF0\x9F\x98",
                                 std::string(64, '[') + std::string(64, ']'),
                                 std::string(65, '[') + std::string(65, ']'),
                                 std::string(65, '['),
                                 "[" + std::string(70, '{'),
                                 "\r\n\t[ 1 , { \"a\" : [ ] } ]\n",
                                 "[1]x",
                                 "/* no */ 1"};
    for (const std::string& text : cases) EXPECT_EQ(Read(text), Reference::Read(text)) << text;
}

// Damage of every kind to texts like those that the game reads, a byte at a time.
TEST(JsonParse, DamagedTextsAreReadAsTheCommonReaderReadsThem) {
    const std::string_view originals[] = {
        R"({"integers":{"Galeborne.Settings.Fps":60},"floats":{"x":-1.5e-3},"texts":{"k":"Şahin \"ğ\" \u00e7"}})",
        R"([{"playerId":"captain","gold":9007199254740993,"health":0.1,"hold":null,"spares":[{"slots":7}],"ok":true}])",
        "{\"a\":[\"\\ud83d\\ude00\", \"\xF0\x9F\x98\x80\", 0, -0.0, 1E+2, false]}",
        R"({"long":"abcdefghijklmnopqrstuvwxyz0123456789 \"quoted\" \\ \n and ş, ğ, 😀 ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"})",
    };
    // Mostly brackets, signs, halves of escapes and broken UTF-8, so that an edit often lands
    // where the reader has to decide something.
    const std::string_view pieces[] = {"{",       "}",
                                       "[",       "]",
                                       ",",       ":",
                                       "\"",      "\\",
                                       "\\u",     "d83d",
                                       "\\ude00", "0",
                                       "-",       ".",
                                       "e",       "+",
                                       "1e999",   "t",
                                       "null",    " ",
                                       "\n",      std::string_view("\0", 1),
                                       "\x80",    "\xC2",
                                       "\xE0",    "\xED",
                                       "\xF0",    "\xF4",
                                       "\xFF",    "\xEF\xBB\xBF"};
    // The seed is fixed and the standard prescribes this generator's numbers, so a failure comes
    // back on each run. Plain remainders are used below because the standard's distributions may
    // differ between libraries.
    std::mt19937 random(7);
    int read = 0;
    for (int round = 0; round < 20'000; ++round) {
        std::string text(originals[round % std::size(originals)]);
        for (int edit = 1 + int(random() % 3); edit > 0; --edit) {
            // The place may be one past the last byte, where replace and insert append and erase
            // does nothing. The added one also keeps the remainder defined when earlier edits have
            // emptied the text.
            const size_t place = random() % (text.size() + 1);
            const std::string_view piece = pieces[random() % std::size(pieces)];
            // A third of the edits erase one to four bytes; the rest are split evenly between
            // replacing a byte and inserting, so each kind comes about equally often.
            if (random() % 3 == 0)
                text.erase(place, 1 + random() % 4);
            else if (random() % 2 == 0)
                text.replace(place, 1, piece);
            else
                text.insert(place, piece);
        }
        const std::string outcome = Read(text);
        // Three edits cannot bring these texts near the depth limit, so what does not start with
        // "malformed" is a value.
        read += !outcome.starts_with("malformed");
        ASSERT_EQ(outcome, Reference::Read(text)) << text;
    }
    // Enough of them are still JSON for the values to be compared, not only the errors.
    EXPECT_GT(read, 2'000);
}

}
}
