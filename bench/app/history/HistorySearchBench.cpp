#include "app/history/HistoryDatabase.h"

#include "base/Files.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

constexpr int entryCount = 50'000;

// Words and shapes of what people copy: prose, links, code, paths, addresses, numbers.
constexpr std::array words {
    "the",
    "meeting",
    "notes",
    "project",
    "deadline",
    "invoice",
    "customer",
    "release",
    "config",
    "connection",
    "contact",
    "server",
    "database",
    "timeout",
    "error",
    "warning",
    "please",
    "review",
    "update",
    "schedule",
    "budget",
    "design",
    "build",
    "deploy",
    "kubernetes",
    "container",
    "function",
    "variable",
    "return",
    "password",
    "account",
    "address",
    "Zürich",
    "Café",
    "résumé",
    "naïve",
    "straße",
    "東京",
    "会議",
    "한국어",
    "payment",
    "shipping",
    "tracking",
    "number",
    "question",
    "answer",
    "library",
    "history",
    "screenshot",
    "clipboard",
    "document",
    "spreadsheet",
    "summary",
    "quarterly",
    "report",
    "draft",
};
constexpr std::array hosts { "example.com", "github.com", "docs.python.org", "news.ycombinator.com",
    "en.wikipedia.org", "mail.example.org", "stackoverflow.com" };
constexpr std::array applications { std::pair { "Firefox", "org.mozilla.firefox" },
    std::pair { "Terminal", "org.gnome.Terminal" }, std::pair { "Text Editor", "org.gnome.TextEditor" },
    std::pair { "Slack", "com.slack.Slack" }, std::pair { "LibreOffice Writer", "libreoffice-writer" } };

class TextMaker {
public:
    std::string sentence(int minimum, int maximum)
    {
        std::string text;
        int length = uniform(minimum, maximum);
        for (int i = 0; i < length; ++i) {
            if (i > 0) {
                text += ' ';
            }
            text += words[static_cast<std::size_t>(uniform(0, static_cast<int>(words.size()) - 1))];
        }
        return text;
    }

    std::string text()
    {
        switch (uniform(0, 5)) {
        case 0:
            return "https://" + std::string(hosts[static_cast<std::size_t>(uniform(0, hosts.size() - 1))])
                + "/" + sentence(1, 3) + "?id=" + std::to_string(uniform(1000, 999999));
        case 1:
            return "const " + sentence(1, 1) + "_" + std::to_string(uniform(1, 99)) + " = " + sentence(1, 2)
                + "(" + sentence(1, 3) + ");";
        case 2:
            return "/home/ada/Documents/" + sentence(1, 2) + "/" + sentence(1, 1) + "-"
                + std::to_string(uniform(1, 500)) + ".txt";
        case 3:
            return sentence(1, 1) + "." + sentence(1, 1) + "@"
                + hosts[static_cast<std::size_t>(uniform(0, 6))];
        case 4:
            return "Order " + std::to_string(uniform(100000, 999999)) + ": " + sentence(3, 8) + " $"
                + std::to_string(uniform(1, 9999)) + "." + std::to_string(uniform(10, 99));
        default:
            return sentence(4, 40);
        }
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    int uniform(int low, std::size_t high) { return uniform(low, static_cast<int>(high)); }

private:
    std::mt19937 random_ { 20250615 };
};

std::vector<ClipboardEntry> makeEntries()
{
    TextMaker maker;
    std::vector<ClipboardEntry> entries;
    entries.reserve(entryCount);
    Date start = Date(std::chrono::seconds(1'700'000'000));
    for (int i = 0; i < entryCount; ++i) {
        std::string text = maker.text();
        ClipboardRepresentation representation;
        representation.id = Uuid::random();
        representation.uti = "public.utf8-plain-text";
        representation.byteCount = static_cast<std::int64_t>(text.size());
        representation.inlineText = std::move(text);

        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = start + std::chrono::seconds(i * 37);
        entry.primaryKind = ClipboardKind::text;
        entry.fingerprint = std::string(64, 'f');
        const auto& [name, bundle]
            = applications[static_cast<std::size_t>(maker.uniform(0, applications.size() - 1))];
        entry.sourceApplication = SourceApplication { name, bundle, std::nullopt, std::nullopt };
        entry.items.push_back(ClipboardItem { Uuid::random(), 0, { std::move(representation) } });
        entries.push_back(std::move(entry));
    }
    return entries;
}

// One database file per process, written once through the real save path, and two
// connections to it: one that uses the trigram table and one that behaves as a library
// without FTS5, so both search paths read the same rows.
struct SearchFixture {
    base::TemporaryFolder folder;
    std::optional<HistoryDatabase> trigram;
    std::optional<HistoryDatabase> scanOnly;
    ClipboardEntry sample;

    static SearchFixture& shared()
    {
        static SearchFixture fixture = make();
        return fixture;
    }

private:
    static SearchFixture make()
    {
        auto folder = base::TemporaryFolder::create("HistorySearchBench");
        if (!folder) {
            std::fprintf(stderr, "%s\n", folder.error().message.c_str());
            std::abort();
        }
        std::filesystem::path file = folder->path() / "Database" / "history.sqlite";
        auto trigram = HistoryDatabase::open(file);
        std::vector<ClipboardEntry> entries = makeEntries();
        if (!trigram || !trigram->usesFTS5() || !trigram->saveEntries(entries)) {
            std::fprintf(stderr, "could not build the benchmark database\n");
            std::abort();
        }
        HistoryDatabaseOptions withoutFts;
        withoutFts.fullTextSearch = false;
        auto scanOnly = HistoryDatabase::open(file, withoutFts);
        if (!scanOnly) {
            std::fprintf(stderr, "%s\n", scanOnly.error().description().c_str());
            std::abort();
        }
        return SearchFixture { std::move(*folder), std::move(*trigram), std::move(*scanOnly),
            entries[entries.size() / 2] };
    }
};

void runSearch(benchmark::State& state, HistoryDatabase& database, const char* query)
{
    std::size_t matches = 0;
    for (auto _ : state) {
        auto found = database.searchEntryIDs(query);
        if (!found) {
            state.SkipWithError(found.error().description().c_str());
            return;
        }
        matches = found->size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
}

// A three-character query goes through the trigram index when FTS5 is present.
void BM_Search3CharTrigram(benchmark::State& state, const char* query)
{
    runSearch(state, *SearchFixture::shared().trigram, query);
}

// The same queries over the plain table, as on a library without FTS5.
void BM_Search3CharLike(benchmark::State& state, const char* query)
{
    runSearch(state, *SearchFixture::shared().scanOnly, query);
}

// Two characters always scan, whatever the library.
void BM_Search2CharLike(benchmark::State& state, const char* query)
{
    runSearch(state, *SearchFixture::shared().trigram, query);
}

// Saving one entry into the full history, as every capture does: the row, then its search
// rows deleted and written again in both tables.
void BM_UpsertIntoFullHistory(benchmark::State& state)
{
    SearchFixture& fixture = SearchFixture::shared();
    ClipboardEntry entry = fixture.sample;
    for (auto _ : state) {
        entry.useCount += 1;
        if (!fixture.trigram->upsert(entry)) {
            state.SkipWithError("upsert failed");
            return;
        }
    }
}

// "kub": a typed prefix matching a few percent of the entries; "con": one matching a large
// share (config, connection, contact, const); "zür": one that must fold its accent.
BENCHMARK_CAPTURE(BM_Search3CharTrigram, few_matches, "kub")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search3CharLike, few_matches, "kub")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search3CharTrigram, many_matches, "con")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search3CharLike, many_matches, "con")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search3CharTrigram, accented, "ZÜR")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search3CharLike, accented, "ZÜR")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Search2CharLike, two_chars, "ku")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_UpsertIntoFullHistory)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
} // namespace quillarbor
