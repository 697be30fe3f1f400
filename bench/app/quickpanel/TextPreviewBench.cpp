// The rendered text preview with the real web engine on a private Xvfb display: the first
// text preview of a run from a cold engine to the page's report, warm renders of a 20 KB
// Markdown document and of 200,000 characters of code (highlighted with the language
// guessed), long texts without break points and a 50 MB Markdown text on screen with the
// longest event-loop turn meanwhile, and the memory the engine adds to the application.
//
// Run the whole binary in its order: the first benchmark is the engine's cold start, which
// only happens once per process; filtered to a warm benchmark, the engine starts untimed.
#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelPreviewFactory.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "tests/app/quickpanel/preview/x11/PreviewEngineOnXvfb.h"
#include "tests/support/EventLoopTurns.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

// Resident and proportional set sizes in kilobytes of one process, zero when it is gone.
struct ProcessMemory {
    double rssKilobytes = 0;
    double pssKilobytes = 0;
};

double fieldKilobytes(const std::filesystem::path& file, const std::string& field)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(field)) {
            std::istringstream values(line.substr(field.size()));
            double kilobytes = 0;
            values >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

ProcessMemory memoryOf(pid_t pid)
{
    const std::filesystem::path folder = std::filesystem::path("/proc") / std::to_string(pid);
    return { fieldKilobytes(folder / "status", "VmRSS:"), fieldKilobytes(folder / "smaps_rollup", "Pss:") };
}

// The fields of /proc/PID/stat after the command, from the state on; none when the process is
// gone. "pid (comm) state ppid ...": the command may hold spaces and parentheses.
std::optional<std::istringstream> statFieldsAfterCommand(const std::filesystem::path& processFolder)
{
    std::ifstream in(processFolder / "stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    return std::istringstream(stat.substr(close + 1));
}

// Every process below `root`: the engine's zygotes, renderers and GPU process.
std::vector<pid_t> descendantsOf(pid_t root)
{
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::optional<std::istringstream> rest = statFieldsAfterCommand(entry.path());
        if (!rest) {
            continue;
        }
        char state = 0;
        pid_t parent = 0;
        *rest >> state >> parent;
        parents[static_cast<pid_t>(std::stol(name))] = parent;
    }
    std::vector<pid_t> found;
    std::vector<pid_t> queue { root };
    while (!queue.empty()) {
        const pid_t current = queue.back();
        queue.pop_back();
        for (const auto& [pid, parent] : parents) {
            if (parent == current) {
                found.push_back(pid);
                queue.push_back(pid);
            }
        }
    }
    return found;
}

// The application's own memory and that of its engine processes. Xvfb is a child of this
// process too (the fixture starts it) and is left out.
struct EngineMemory {
    ProcessMemory own;
    ProcessMemory children;
    int childCount = 0;
};

bool isXServer(pid_t pid)
{
    std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "comm");
    std::string name;
    std::getline(in, name);
    return name == "Xvfb";
}

EngineMemory measureMemory()
{
    EngineMemory memory;
    memory.own = memoryOf(::getpid());
    for (pid_t child : descendantsOf(::getpid())) {
        if (isXServer(child)) {
            continue;
        }
        const ProcessMemory process = memoryOf(child);
        memory.children.rssKilobytes += process.rssKilobytes;
        memory.children.pssKilobytes += process.pssKilobytes;
        ++memory.childCount;
    }
    return memory;
}

std::optional<EngineMemory> memoryBeforeEngine;

// Processor time the engine's processes spent so far, in milliseconds: on a shared machine
// the wall time of a render waits for a core, this does not.
double engineProcessorMilliseconds()
{
    const double ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
    double ticks = 0;
    for (pid_t child : descendantsOf(::getpid())) {
        if (isXServer(child)) {
            continue;
        }
        std::optional<std::istringstream> rest
            = statFieldsAfterCommand(std::filesystem::path("/proc") / std::to_string(child));
        if (!rest) {
            continue;
        }
        // The state, then fields 4 to 13, then user and system time.
        std::string field;
        for (int index = 3; index <= 13; ++index) {
            *rest >> field;
        }
        double user = 0;
        double system = 0;
        *rest >> user >> system;
        ticks += user + system;
    }
    return ticks * 1000.0 / ticksPerSecond;
}

void reportMemory(benchmark::State& state, const EngineMemory& after)
{
    const EngineMemory before = memoryBeforeEngine.value_or(EngineMemory {});
    // Resident sizes count shared pages once per process; proportional sizes share them out.
    state.counters["engine_rss_MB"]
        = (after.own.rssKilobytes - before.own.rssKilobytes + after.children.rssKilobytes) / 1024.0;
    state.counters["engine_pss_MB"]
        = (after.own.pssKilobytes - before.own.pssKilobytes + after.children.pssKilobytes) / 1024.0;
    state.counters["own_rss_MB"] = after.own.rssKilobytes / 1024.0;
    state.counters["own_rss_before_MB"] = before.own.rssKilobytes / 1024.0;
    state.counters["engine_processes"] = after.childCount;
}

// The preview as the bubble holds it: the run's one web view in the document preview, in a
// window of the bubble's size.
struct Preview {
    Preview()
    {
        window.resize(620, 392);
        webView = new TextPreviewWebView();
        document = new QuickPanelDocumentPreview(webView, &window);
        document->setGeometry(0, 0, 620, 392);
        window.show();
    }

    QWidget window;
    TextPreviewWebView* webView = nullptr;
    QuickPanelDocumentPreview* document = nullptr;
};

std::unique_ptr<Preview> preview;

ClipboardEntry textEntry(std::string text)
{
    ClipboardEntry entry;
    entry.id = base::Uuid::random();
    entry.primaryKind = ClipboardKind::text;
    ClipboardRepresentation representation;
    representation.uti = "public.utf8-plain-text";
    representation.inlineText = std::move(text);
    ClipboardItem item;
    item.representations = { representation };
    entry.items.push_back(item);
    return entry;
}

// Shows one document and runs the event loop until the page reports its render; false after
// twenty seconds without a report.
bool renderAndWait(const QuickPanelTextDocument& document)
{
    bool rendered = false;
    QEventLoop loop;
    const QMetaObject::Connection connection
        = QObject::connect(preview->document, &QuickPanelDocumentPreview::rendered, &loop, [&] {
              rendered = true;
              loop.quit();
          });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    preview->document->update(base::Uuid::random(), document, false);
    if (!rendered) {
        loop.exec();
    }
    QObject::disconnect(connection);
    return rendered;
}

// Lets the page draw what it rendered, outside the timed part.
void settle(int milliseconds = 50)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

const char* firstDocument
    = "# Release notes\n\nThe **preview** renders *Markdown*, `code` and lists:\n\n"
      "- fast decoding\n- [x] safe HTML\n\n```cpp\nint main() { return 0; }\n```\n\n"
      "> Quoted text stays readable.\n\n[Project page](https://example.com/quillarbor)\n";

// Milliseconds from the engine's start to its page loaded, for the first preview's breakdown.
std::optional<double> pageLoadedMilliseconds;

bool startEngine()
{
    if (preview) {
        return true;
    }
    QElapsedTimer clock;
    clock.start();
    preview = std::make_unique<Preview>();
    preview->webView->onPageLoaded
        = [clock] { pageLoadedMilliseconds = static_cast<double>(clock.elapsed()); };
    const QuickPanelTextDocument document(textEntry(firstDocument));
    return renderAndWait(document);
}

// From the engine's cold start (the web view made, its page not yet loaded) to the report
// of the first rendered document: the worst first preview, when the user asks for a text
// preview at the moment the Quick Panel first opens.
void BM_FirstTextPreview(benchmark::State& state)
{
    if (preview) {
        state.SkipWithError("the engine already started: run this benchmark first, on its own process");
        return;
    }
    memoryBeforeEngine = measureMemory();
    bool rendered = false;
    for (auto _ : state) {
        rendered = startEngine();
    }
    state.counters["engine_cpu_ms"] = engineProcessorMilliseconds();
    if (!rendered) {
        state.SkipWithError("the page did not report its render");
        return;
    }
    state.counters["page_loaded_ms"] = pageLoadedMilliseconds.value_or(-1);
    settle(500);
    reportMemory(state, measureMemory());
}
BENCHMARK(BM_FirstTextPreview)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Markdown document of about `bytes` bytes as people copy them: headings, paragraphs with
// inline markup and links, lists, a table, quotes and fenced code, some without a language.
std::string markdownOfSize(std::size_t bytes)
{
    std::string text = "# Deployment guide\n\nThis guide walks through the **release** of the service.\n\n";
    int section = 0;
    while (text.size() < bytes) {
        text += fmt::format(
            "## Step {}: configure the *{}* stage\n\n", section + 1, section % 2 == 0 ? "build" : "deploy");
        text += fmt::format(
            "Before you start, read the [notes for step {}](https://example.com/docs/step-{}) and check that "
            "`QUILLARBOR_STAGE={}` is set. The command below **must** run from the repository root; "
            "otherwise the _paths_ in the manifest are wrong.\n\n",
            section + 1, section + 1, section);
        text += "- Install the dependencies\n- Run the checks\n  - unit tests\n  - integration tests\n"
                "- [x] Tag the release\n- [ ] Announce it\n\n";
        switch (section % 4) {
        case 0:
            text += "```python\nimport os\n\ndef deploy(stage: str, dry_run: bool = False) -> int:\n"
                    "    \"\"\"Deploys one stage.\"\"\"\n    for name in sorted(os.listdir(stage)):\n"
                    "        if name.endswith('.yaml') and not dry_run:\n"
                    "            print(f'applying {name}')\n    return 0\n```\n\n";
            break;
        case 1:
            text += "| Setting | Default | Meaning |\n|---|---|---|\n| `timeout` | 30 s | How long a step "
                    "may run |\n"
                    "| `retries` | 3 | Attempts before the step fails |\n| `parallel` | true | Steps at once "
                    "|\n\n";
            break;
        case 2:
            // No language: the page guesses it.
            text += "```\nconst result = await fetch(url, { method: 'POST', body: JSON.stringify(payload) "
                    "});\n"
                    "if (!result.ok) {\n  throw new Error(`deploy failed: ${result.status}`);\n}\n"
                    "console.log(await result.json());\n```\n\n";
            break;
        default:
            text += "> **Note:** a failed step leaves the previous release running. Roll back with\n"
                    "> `deploy --rollback` and read the log.\n\n```bash\nset -euo pipefail\n"
                    "for host in $(cat hosts.txt); do\n  ssh \"$host\" systemctl restart "
                    "service\ndone\n```\n\n";
            break;
        }
        ++section;
    }
    return text;
}

// 200,000 characters of C++ source: many small functions, comments, strings and templates.
std::string codeOfSize(std::size_t characters)
{
    std::string text = "#include <algorithm>\n#include <string>\n#include <vector>\n\nnamespace sample {\n\n";
    int function = 0;
    while (text.size() < characters) {
        text += fmt::format(
            "// Sums the weights of the items whose name starts with the prefix {}.\n"
            "template <typename Item>\nstd::size_t weightOf{}(const std::vector<Item>& items, "
            "std::string_view prefix)\n"
            "{{\n    std::size_t total = 0;\n    for (const Item& item : items) {{\n"
            "        if (item.name.starts_with(prefix) && item.weight > {}) {{\n"
            "            total += static_cast<std::size_t>(item.weight) * {}u;\n        }}\n    }}\n"
            "    return std::max<std::size_t>(total, \"{}\"sv.size());\n}}\n\n",
            function, function, function % 17, function % 5 + 1, function);
        ++function;
    }
    // Exactly the longest document the page is sent: one character more is shown as plain text.
    const std::string end = "\n} // namespace sample\n";
    text.resize(characters - end.size());
    return text + end;
}

// Whether the page still highlights pieces of a long source after its render settled; none
// when the page did not answer within twenty seconds.
std::optional<bool> pageStillHighlights()
{
    std::optional<bool> highlighting;
    QEventLoop loop;
    preview->webView->runScript(
        QStringLiteral("document.querySelector('main').hasAttribute('data-highlighting')"),
        [&](const QVariant& value) {
            highlighting = value.toBool();
            loop.quit();
        });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    if (!highlighting) {
        loop.exec();
    }
    return highlighting;
}

// `wholeHighlighted`: also reports, untimed, how long until every piece of a long source was
// highlighted ("highlighted_ms").
void warmRender(
    benchmark::State& state, const QuickPanelTextDocument& document, bool wholeHighlighted = false)
{
    if (!startEngine()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    double processor = 0;
    double highlighted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = engineProcessorMilliseconds();
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        if (!renderAndWait(document)) {
            state.SkipWithError("the page did not report its render");
            return;
        }
        state.PauseTiming();
        if (wholeHighlighted) {
            std::optional<bool> highlighting;
            while ((highlighting = pageStillHighlights()) && *highlighting) {
                settle(5);
            }
            if (!highlighting) {
                state.SkipWithError("the page stopped answering");
                return;
            }
            highlighted += static_cast<double>(clock.elapsed());
        }
        processor += engineProcessorMilliseconds() - before;
        settle();
        state.ResumeTiming();
    }
    state.counters["engine_cpu_ms"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
    if (wholeHighlighted) {
        state.counters["highlighted_ms"]
            = benchmark::Counter(highlighted, benchmark::Counter::kAvgIterations);
    }
    state.counters["characters"] = static_cast<double>(document.text.size());
}

// From the payload of a loaded page to its report, for a new entry each time.
void BM_MarkdownWarmRender(benchmark::State& state)
{
    const QuickPanelTextDocument document(textEntry(markdownOfSize(20 * 1024)));
    if (document.suggestedMode != "markdown") {
        state.SkipWithError("the document was not recognised as Markdown");
        return;
    }
    warmRender(state, document);
}
BENCHMARK(BM_MarkdownWarmRender)
    ->Name("BM_MarkdownWarmRender/20KB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A plain text on a loaded machine: every core kept busy by other work, the preview's
// document handed over, until its text is on screen ("shown") and until the page has drawn it
// ("page_ms"). The text does not wait on the page's renderer, another process the load slows.
void BM_PlainTextShownOnALoadedMachine(benchmark::State& state)
{
    if (!startEngine()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const QuickPanelTextDocument document(textEntry(
        "Meeting notes for Tuesday\n\nShip the quick panel, review the drawer, and call the printer "
        "people about the invoice before noon.\n"));
    if (document.suggestedMode != "plain") {
        state.SkipWithError("the document was not recognised as plain text");
        return;
    }
    std::atomic<bool> stop = false;
    std::vector<std::jthread> load;
    for (unsigned core = 0; core < std::max(2u, 2 * std::thread::hardware_concurrency()); ++core) {
        load.emplace_back([&stop] {
            volatile std::uint64_t spin = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    double page = 0;
    for (auto _ : state) {
        const base::Uuid entryID = base::Uuid::random();
        QElapsedTimer clock;
        clock.start();
        bool drawn = false;
        const QMetaObject::Connection connection = QObject::connect(
            preview->document, &QuickPanelDocumentPreview::rendered, [&] { drawn = true; });
        preview->document->update(entryID, document, false);
        if (preview->document->shownEntry() != entryID) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (preview->document->shownEntry() == entryID) {
                    loop.quit();
                }
            });
            poll.start(1);
            QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The frame that shows it.
        preview->window.repaint();
        state.PauseTiming();
        if (preview->document->shownEntry() != entryID) {
            QObject::disconnect(connection);
            state.SkipWithError("the text was not shown");
            break;
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (drawn) {
                loop.quit();
            }
        });
        poll.start(1);
        QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
        if (!drawn) {
            loop.exec();
        }
        page = std::max(page, static_cast<double>(clock.elapsed()));
        QObject::disconnect(connection);
        settle();
        state.ResumeTiming();
    }
    stop = true;
    state.counters["page_ms"] = page;
    state.counters["busy_threads"] = static_cast<double>(load.size());
}
BENCHMARK(BM_PlainTextShownOnALoadedMachine)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CodeWarmRender(benchmark::State& state)
{
    const QuickPanelTextDocument document(textEntry(codeOfSize(static_cast<std::size_t>(state.range(0)))));
    if (document.suggestedMode != "code") {
        state.SkipWithError("the document was not recognised as code");
        return;
    }
    warmRender(state, document, true);
}
BENCHMARK(BM_CodeWarmRender)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

using testing::EventLoopTurns;

// Texts without break points and one huge Markdown text, as people copy them: minified data,
// hex dumps, logs on one line.
std::string longText(int shape)
{
    switch (shape) {
    case 0:
        return std::string(200'000, 'a');
    case 1:
        return std::string(200'001, 'a');
    case 2:
        return std::string(1'000'000, 'a');
    case 3: {
        std::string hex;
        hex.reserve(1'000'000);
        const char digits[] = "0123456789abcdef";
        for (std::size_t index = 0; index < 1'000'000; ++index) {
            hex += digits[(index * 7 + index / 13) % 16];
        }
        return hex;
    }
    default:
        return markdownOfSize(50 * 1024 * 1024);
    }
}

// From the document handed to the preview (built off the main thread, as the bubble's load
// does) to the text on screen: the page's report for what fits it, the plain-text view
// otherwise. "longest_turn_ms" is the longest the application's event loop went without
// turning meanwhile, the number that decides whether the application freezes.
void BM_LongTextShown(benchmark::State& state)
{
    if (!startEngine()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    const QuickPanelTextDocument document(textEntry(longText(static_cast<int>(state.range(0)))));
    const double rssBefore = memoryOf(::getpid()).rssKilobytes;
    double longest = 0;
    double updating = 0;
    for (auto _ : state) {
        const base::Uuid entryID = base::Uuid::random();
        EventLoopTurns turns;
        QElapsedTimer call;
        call.start();
        preview->document->update(entryID, document, false);
        updating = std::max(updating, static_cast<double>(call.nsecsElapsed()) / 1e6);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (preview->document->shownEntry() == entryID) {
                loop.quit();
            }
        });
        poll.start(1);
        QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
        loop.exec();
        if (preview->document->shownEntry() != entryID) {
            state.SkipWithError("the text was not shown");
            return;
        }
        // The frame that shows it.
        preview->window.repaint();
        longest = std::max(longest, turns.longestMilliseconds());
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
    // The part of it that is the preview's own update; the rest is layout and painting.
    state.counters["update_ms"] = updating;
    state.counters["rss_growth_MB"] = (memoryOf(::getpid()).rssKilobytes - rssBefore) / 1024.0;
    state.counters["characters"] = static_cast<double>(document.text.size());
    state.SetLabel(preview->document->showsPlainText() ? "plain text" : "page");
}
BENCHMARK(BM_LongTextShown)
    ->ArgName("shape")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The engine's memory after the renders above: the application's growth since before the
// engine started plus every engine process.
void BM_EngineMemory(benchmark::State& state)
{
    if (!startEngine()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    settle(500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview.get());
    }
    reportMemory(state, measureMemory());
}
BENCHMARK(BM_EngineMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    quillarbor::testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "no X server: " << display.problem() << "\n";
        return 1;
    }
    quillarbor::testing::preparePreviewEngineOnXvfb();
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    quillarbor::preview.reset();
    return 0;
}
