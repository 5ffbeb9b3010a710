#pragma once

#include "engine/core/Random.h"
#include "engine/net/Protocol.h"

#include <fmt/core.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/asan_interface.h>

#include <functional>

namespace Galeborne::Testing {

/// Turns a fuzzer's bytes into well-formed messages with hostile values. Bytes alone would rarely get past the decoder,
/// and never name a ship or a map.
class Arbitrary : public FuzzedDataProvider {
public:
    using FuzzedDataProvider::FuzzedDataProvider;

    /// What texts and object ids are mostly chosen from.
    std::vector<std::string> words = {"",     "1/1",   "3/1",          "3/2",    "4/1",         "9/2",
                                      "0/0",  "99/-1", "2147483647/1", "red",    "green",       " ",
                                      "{0}",  "elit1", "elit99",       "bonus:", "bonus:red:1", "\n",
                                      "İı😀", "{}",    "null",         "../..",  "<b>",         "tutorial:1"};
    std::vector<Net::NetId> ids = {0};

    [[nodiscard]] bool IsSpent() { return remaining_bytes() == 0; }
    /// False once the input is spent. Nor is every rare event true for a byte of 255, which mutations like to put in.
    [[nodiscard]] bool OneIn(uint8_t odds) { return ConsumeIntegral<uint8_t>() % odds == odds / 2; }

    template <class Range>
    [[nodiscard]] auto& Pick(Range& range) {
        return *std::next(std::begin(range), ConsumeIntegralInRange<size_t>(0, std::size(range) - 1));
    }

    template <class T>
    [[nodiscard]] T Next() {
        T value{};
        Fill(value);
        return value;
    }

    /// Any message of the table, packed.
    template <class... Messages>
    [[nodiscard]] Net::Buffer Call(Net::MessageList<Messages...> table) {
        const std::function<Net::Buffer()> packers[] = {[&] { return table.Pack(Next<Messages>()); }...};
        return Pick(packers)();
    }

private:
    void Fill(bool& value) { value = ConsumeBool(); }
    void Fill(Net::NetId& id) { id = OneIn(16) ? ConsumeIntegral<Net::NetId>() : Pick(ids); }
    void Fill(Vec3& point) { point = {Next<float>(), Next<float>(), Next<float>()}; }
    void Fill(Quat& turn) {
        turn = OneIn(4) ? Quat{Next<float>(), Next<float>(), Next<float>(), Next<float>()} : Quat{1, 0, 0, 0};
    }

    template <std::integral T>
    void Fill(T& value) {
        using Limits = std::numeric_limits<T>;
        const T extremes[] = {Limits::min(), Limits::max(), T(-1), T(1000)};
        value = OneIn(8) ? Pick(extremes) : ConsumeIntegralInRange<T>(0, 12);
    }

    template <std::floating_point T>
    void Fill(T& value) {
        using Limits = std::numeric_limits<T>;
        const T extremes[] = {Limits::quiet_NaN(),
                              Limits::infinity(),
                              -Limits::infinity(),
                              Limits::max(),
                              Limits::lowest(),
                              Limits::denorm_min(),
                              T(1e10)};
        value = OneIn(16)  ? Pick(extremes)
                : OneIn(2) ? T(ConsumeIntegral<int8_t>()) * T(1.5)
                           : T(ConsumeIntegral<uint8_t>()) / 255;
    }

    void Fill(std::string& text) {
        text = OneIn(24) ? ConsumeRandomLengthString(40) : Pick(words);
        if (OneIn(32)) text.append(ConsumeIntegralInRange(0, 4000), 'w');
    }

    template <class T>
    void Fill(std::vector<T>& items) {
        items.resize(ConsumeIntegralInRange(0, 16));
        for (T& item : items) Fill(item);
    }

    template <Net::Record T>
    void Fill(T& record) {
        std::apply([&](auto&... field) { (this->Fill(field), ...); }, Net::Fields(record));
    }
};

/// Ends the run as a finding.
inline void Require(bool condition, std::string_view promise) {
    if (condition) return;
    fmt::print(stderr, "Broken: {}\n", promise);
    std::abort();
}

}

// A fuzzer that builds its world once defines GALEBORNE_FUZZ_KEEPS_ITS_WORLD before it includes this, and one that
// writes files from its inputs also GALEBORNE_FUZZ_WRITES_FILES.
#ifdef GALEBORNE_FUZZ_KEEPS_ITS_WORLD

/// The world holds memory from one input to the next, which the leak check after each input would take for a leak and
/// retry at great cost; the check at the process's exit still runs. And an input of such a world reaches tens of
/// thousands of features, whose bookkeeping for rare features cost up to three times what the input did. A flag of the
/// caller's own still wins.
// NOLINTNEXTLINE(misc-definitions-in-headers): a fuzzer is one source.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char noLeakCheckAfterEachInput[] = "-detect_leaks=0", noRareFeatures[] = "-entropic=0";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, {noLeakCheckAfterEachInput, noRareFeatures});
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

/// A caught exception leaves the stand-in frames that the sanitizer gave the functions it unwound taken, and frees them
/// only once a later call lies below them. In a world that lives on, the pool filled, and by the third minute every
/// call searched it in vain for two thirds of the run. Called first thing for each input, when nothing below is alive;
/// an input leaves few, so they are freed now and then: a sweep costs about a fortieth of a short input.
inline void ForgetUnwoundFrames() {
    static int inputs = 0;
    if (++inputs % 64 == 0) __asan_handle_no_return();
}

/// An allocation's own call stack, recorded for each of the many small ones an input makes, cost a fifth of the run.
/// A finding still shows where it broke; ASAN_OPTIONS=malloc_context_size=30 also shows where its memory came from.
// NOLINTNEXTLINE(misc-definitions-in-headers): a fuzzer is one source.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0";
}

#endif

// A fuzzer whose world is made for each input gets few inputs, and one that writes files wants each of them whole.
#if !defined(GALEBORNE_FUZZ_KEEPS_ITS_WORLD) || defined(GALEBORNE_FUZZ_WRITES_FILES)

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Every input is made as long as it may be.
// NOLINTNEXTLINE(misc-definitions-in-headers): a fuzzer is one source.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    Galeborne::RandomStream random(seed);
    // Choices are read from the end of an input, so this keeps a story's beginning and tells the rest anew.
    const size_t kept = LLVMFuzzerMutate(data, size, maxSize), fresh = random.Bits() % maxSize;
    std::memmove(data + maxSize - kept, data, kept);
    std::generate_n(data, std::max(maxSize - kept, fresh), [&] { return uint8_t(random.Bits()); });
    return maxSize;
}

#endif
