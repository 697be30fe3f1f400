#include "base/CompactText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::base {
namespace {

std::string repeated(std::string_view piece, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes) {
        text += piece;
    }
    text.resize(bytes);
    return text;
}

// Bytes no compressor can shrink: a fixed pseudo-random sequence.
std::string noise(std::size_t bytes)
{
    std::string text(bytes, '\0');
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (char& byte : text) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        byte = static_cast<char>(state >> 56);
    }
    return text;
}

struct Case {
    const char* name;
    std::string text;
    bool compressed;
};

std::vector<Case> cases()
{
    const std::string prose = "The quick brown fox jumps over the lazy dog, grün 日本語 🦜.\n";
    return {
        { "empty", "", false },
        { "short", "hello", false },
        { "just below the threshold", repeated(prose, CompactText::compressedFromBytes - 1), false },
        { "at the threshold", repeated(prose, CompactText::compressedFromBytes), true },
        { "long prose", repeated(prose, 5000), true },
        { "NUL bytes and invalid UTF-8", repeated(std::string("\0\xff\xfe\xc3(", 5), 3000), true },
        { "cut inside a character", repeated("日本語", 1000), true },
        { "incompressible", noise(4000), false },
        { "mostly incompressible", noise(3000) + repeated("a", 300), false },
        { "just below the whole-kept size", repeated(prose, CompactText::keptWholeFromBytes - 1), true },
        { "huge", repeated(prose, CompactText::keptWholeFromBytes), false },
    };
}

TEST(CompactText, GivesBackTheExactBytes)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.name);
        const CompactText text(entry.text);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text.isCompressed(), entry.compressed);
        EXPECT_EQ(text.size(), entry.text.size());
        EXPECT_EQ(text.empty(), entry.text.empty());
        EXPECT_TRUE(text.value() == entry.text);
        EXPECT_EQ(text.optional(), std::optional<std::string>(entry.text));
        std::string buffer;
        EXPECT_TRUE(text.view(buffer) == entry.text);

        // Copies and moves keep the text; a moved-from holder is absent.
        CompactText copy = text;
        EXPECT_EQ(copy, text);
        EXPECT_TRUE(copy.value() == entry.text);
        CompactText moved = std::move(copy);
        EXPECT_FALSE(copy.has_value());
        EXPECT_EQ(copy.size(), 0U);
        EXPECT_TRUE(moved.value() == entry.text);
        CompactText assigned = "something else";
        assigned = moved;
        EXPECT_EQ(assigned, text);
    }
}

TEST(CompactText, ViewsIntoAReusedBufferOfAnyRoom)
{
    // A buffer with room for more than half the text but not all of it grows past the text's
    // length; the text must still come back whole, at its own length.
    const std::string prose = repeated("The quick brown fox jumps over the lazy dog. ", 1500);
    const CompactText text(prose);
    ASSERT_TRUE(text.isCompressed());
    for (std::size_t room : { std::size_t { 0 }, std::size_t { 700 }, std::size_t { 1000 },
             std::size_t { 1499 }, std::size_t { 1500 }, std::size_t { 4000 } }) {
        SCOPED_TRACE(room);
        std::string buffer;
        buffer.reserve(room);
        buffer.assign(std::min<std::size_t>(room, 10), 'x');
        std::string_view viewed;
        ASSERT_NO_THROW(viewed = text.view(buffer));
        EXPECT_TRUE(viewed == prose);
    }
}

TEST(CompactText, TakesAHugeTextOverAndCopiesTheRest)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.name);
        std::string given = entry.text;
        given.shrink_to_fit();
        const char* bytes = given.data();
        CompactText text(std::move(given));
        EXPECT_TRUE(given.empty());
        EXPECT_EQ(text.isCompressed(), entry.compressed);
        std::string buffer;
        const std::string_view read = text.view(buffer);
        EXPECT_TRUE(read == entry.text);
        // A huge text is held in the very buffer it came in: a copy of hundreds of megabytes
        // never exists twice on its way in. (A shorter one's buffer is freed, and its address
        // may well come back for the one read into.)
        if (entry.text.size() >= CompactText::keptWholeFromBytes) {
            EXPECT_EQ(read.data(), bytes);
        }

        // Its copies are its own, and outlive it.
        std::optional<CompactText> original(std::move(text));
        CompactText copy = *original;
        original.reset();
        EXPECT_TRUE(copy.value() == entry.text);
    }
    // A buffer with much room to spare is not kept with it.
    std::string roomy = repeated("spare ", CompactText::keptWholeFromBytes);
    roomy.reserve(roomy.size() * 2);
    const char* bytes = roomy.data();
    const CompactText text(std::move(roomy));
    std::string buffer;
    EXPECT_NE(text.view(buffer).data(), bytes);
    EXPECT_EQ(text.size(), CompactText::keptWholeFromBytes);
}

TEST(CompactText, AbsentIsNotEmpty)
{
    const CompactText absent;
    const CompactText fromEmpty = std::optional<std::string>();
    const CompactText empty = std::string();
    EXPECT_FALSE(absent.has_value());
    EXPECT_FALSE(fromEmpty);
    EXPECT_TRUE(empty.has_value());
    EXPECT_EQ(absent, fromEmpty);
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent.optional(), std::nullopt);
    EXPECT_EQ(absent.value_or("fallback"), "fallback");
    EXPECT_EQ(empty.value_or("fallback"), "");
    EXPECT_THROW((void)absent.value(), std::bad_optional_access);
    std::string buffer;
    EXPECT_TRUE(absent.view(buffer).empty());
}

TEST(CompactText, ComparesTheTextsNotTheirForms)
{
    const std::string prose = repeated("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ", 2000);
    std::string changedLate = prose;
    changedLate[1990] = 'X';
    std::string longer = prose + "!";
    EXPECT_EQ(CompactText(prose), CompactText(std::string(prose)));
    EXPECT_NE(CompactText(prose), CompactText(changedLate));
    EXPECT_NE(CompactText(prose), CompactText(longer));
    EXPECT_NE(CompactText("a"), CompactText("b"));
    // Same length, one compressed and one kept as it is.
    const std::string incompressible = noise(prose.size());
    ASSERT_NE(CompactText(prose).isCompressed(), CompactText(incompressible).isCompressed());
    EXPECT_NE(CompactText(prose), CompactText(incompressible));
}

TEST(CompactText, ReadsAndWritesOnSeveralThreads)
{
    // Each thread compresses and decompresses with its own context.
    const std::vector<Case> table = cases();
    std::vector<std::jthread> threads;
    std::vector<int> failures(4, 0);
    for (std::size_t thread = 0; thread < failures.size(); ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 5; ++round) {
                for (const Case& entry : table) {
                    failures[thread] += CompactText(entry.text).value() == entry.text ? 0 : 1;
                }
            }
        });
    }
    threads.clear();
    EXPECT_EQ(failures, std::vector<int>(failures.size(), 0));
}

// Texts alike as one user's clipboard texts are: lines of the same few projects and words.
std::vector<std::string> alikeTexts(std::size_t count, std::size_t seed)
{
    static const std::vector<std::string> words { "clipboard", "history", "function", "return", "const",
        "value", "https://example.org/projects/", "grün", "日本語", "screenshot", "agent", "{", "}", ";\n" };
    std::vector<std::string> texts;
    std::uint64_t state = seed * 2654435761U + 1;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text;
        const std::size_t length = 300 + i * 37 % 1500;
        while (text.size() < length) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            text += words[(state >> 33) % words.size()];
            text += ' ';
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// The dictionary is learnt once in a process and kept: each case runs in a child process of
// its own, which exits 0 when every check held and says which did not otherwise.
#define EXPECT_IN_CHILD(body)                                                                                \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            body;                                                                                            \
            std::exit(0);                                                                                    \
        },                                                                                                   \
        ::testing::ExitedWithCode(0), "")

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}

TEST(CompactTextDictionary, TextsCompressedAfterLearningAreSmallerAndEveryFormReadsBack)
{
    EXPECT_IN_CHILD({
        const std::vector<std::string> samples = alikeTexts(600, 1);
        const std::vector<std::string> later = alikeTexts(200, 2);
        std::vector<CompactText> before(later.begin(), later.end());
        require(CompactText::learnDictionary(samples), "learns from the samples");
        require(CompactText::hasDictionary(), "keeps the dictionary");
        require(!CompactText::learnDictionary(samples), "learns only once");
        std::size_t aloneBytes = 0;
        std::size_t sharedBytes = 0;
        for (std::size_t i = 0; i < later.size(); ++i) {
            const CompactText after(later[i]);
            require(after.isCompressed() && after.usesDictionary(), "compresses with the dictionary");
            require(!before[i].usesDictionary(), "leaves texts compressed before as they were");
            require(after.value() == later[i] && before[i].value() == later[i], "reads both forms back");
            require(after == before[i], "compares the texts of both forms");
            const CompactText copy = after;
            require(copy.value() == later[i] && copy.usesDictionary(), "copies keep the form");
            aloneBytes += before[i].heldBytes();
            sharedBytes += after.heldBytes();
        }
        require(sharedBytes * 10 < aloneBytes * 9, "keeps the texts at least a tenth smaller");
        // Texts kept as they are stay so.
        for (const Case& entry : cases()) {
            const CompactText text(entry.text);
            require(text.value() == entry.text, "reads every case back");
            require(text.isCompressed() || !text.usesDictionary(), "marks only frames");
        }
    });
}

TEST(CompactTextDictionary, TooFewSamplesTeachNothing)
{
    EXPECT_IN_CHILD({
        const std::vector<std::string> few = alikeTexts(10, 3);
        const std::vector<std::string> tooShort(1000, "short text");
        require(!CompactText::learnDictionary(few), "refuses ten samples");
        require(!CompactText::learnDictionary(tooShort), "refuses texts kept as they are");
        require(!CompactText::hasDictionary(), "has no dictionary");
        const CompactText text(alikeTexts(1, 4).front());
        require(text.isCompressed() && !text.usesDictionary(), "compresses alone");
    });
}

TEST(CompactTextDictionary, ThreadsCompressingWhileItIsLearntReadTheirTextsBack)
{
    EXPECT_IN_CHILD({
        const std::vector<std::string> texts = alikeTexts(300, 5);
        std::atomic<int> failures = 0;
        {
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < 4; ++thread) {
                threads.emplace_back([&] {
                    for (int round = 0; round < 3; ++round) {
                        for (const std::string& text : texts) {
                            failures += CompactText(text).value() == text ? 0 : 1;
                        }
                    }
                });
            }
            require(CompactText::learnDictionary(alikeTexts(600, 6)), "learns beside the threads");
        }
        require(failures == 0, "every text reads back");
    });
}

} // namespace
} // namespace quillarbor::base
