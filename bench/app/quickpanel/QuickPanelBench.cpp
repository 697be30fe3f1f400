// The Quick Panel's latency goals over a history of 50,000 entries, on Qt's offscreen platform:
// the hot key to the first painted frame (first opening included) and keyboard focus, a
// keystroke to a repainted strip for 1-, 3- and 8-character queries (the main thread's share,
// and on to the strip showing the query's own results), an arrow to a repaint,
// and drawer frames at 1920 x 1080 at pixel ratios 1 and 2 (95th percentile); and each step of
// the card strip's motions (arrival, scroll to the primary card, hover wash, badges, a change
// held back by the drawer) within a frame.
#include "app/history/HistoryDatabase.h"
#include "app/model/BaseFolder.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

#include <time.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

constexpr int entryCount = 50'000;

std::vector<ClipboardEntry> makeEntries(int count = entryCount)
{
    static constexpr std::array words { "meeting", "notes", "project", "deadline", "invoice", "release",
        "config", "connection", "server", "database", "timeout", "review", "deploy", "kubernetes",
        "container", "function", "return", "address", "payment", "tracking", "question", "library", "history",
        "clipboard", "summary" };
    std::mt19937 random(20251214);
    std::vector<ClipboardEntry> entries;
    entries.reserve(std::size_t(count));
    // Recent enough that no retention limit moves any of them to the trash.
    const Date start = std::chrono::system_clock::now() - std::chrono::seconds(10 * entryCount);
    for (int i = 0; i < count; ++i) {
        std::string text;
        const int length = 3 + int(random() % 30);
        for (int w = 0; w < length; ++w) {
            text += (w ? " " : "") + std::string(words[random() % words.size()]);
        }
        ClipboardRepresentation representation;
        representation.id = Uuid::random();
        representation.uti = "public.utf8-plain-text";
        representation.byteCount = std::int64_t(text.size());
        representation.inlineText = std::move(text);
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = start + std::chrono::seconds(i * 10);
        entry.primaryKind = ClipboardKind::text;
        entry.fingerprint = std::string(64, 'f');
        entry.sourceApplication
            = SourceApplication { "Text Editor", "org.gnome.TextEditor", std::nullopt, std::nullopt };
        entry.items.push_back(ClipboardItem { Uuid::random(), 0, { std::move(representation) } });
        entries.push_back(std::move(entry));
    }
    return entries;
}

// One history of 50,000 entries written through the real save path, the model over it, and a
// panel on a 1920 x 1080 screen.
struct Panel {
    testing::ShellTestEnvironment env;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<QuickPanelController> controller;

    // Made by the first benchmark that needs it and kept for the rest; main() lets it go
    // before the application.
    static std::unique_ptr<Panel>& kept()
    {
        static std::unique_ptr<Panel> panel;
        return panel;
    }
    static Panel& shared()
    {
        if (!kept()) {
            kept() = std::make_unique<Panel>();
        }
        return *kept();
    }

    Panel()
    {
        {
            auto database = HistoryDatabase::open(env.baseFolder() / baseFolderPaths::database);
            if (!database || !database->saveEntries(makeEntries())) {
                std::fprintf(stderr, "could not build the benchmark history\n");
                std::abort();
            }
        }
        auto created = AppModel::create(env.services());
        if (!created) {
            std::fprintf(stderr, "%s\n", created.error().c_str());
            std::abort();
        }
        model = std::move(*created);
        screens.displayList = { { 1, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080), 1, 60 } };
        makeController();
    }

    void makeController()
    {
        controller.reset();
        controller = std::make_unique<QuickPanelController>(
            *model, QuickPanelServices { env.workspace, screens, windows, env.scheduler });
    }

    // The hot key's whole path to a painted frame: show, both opening turns, layout and paint.
    void openAndPaint()
    {
        controller->show();
        env.scheduler.advance(0ms);
        QImage frame(controller->window()->size(), QImage::Format_ARGB32_Premultiplied);
        controller->window()->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }

    void paintStrip()
    {
        QuickPanelCarousel& carousel = controller->root()->carousel();
        QImage frame(carousel.size(), QImage::Format_ARGB32_Premultiplied);
        carousel.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }

    // The searches asked so far answered and their cards taken in.
    void settleSearch()
    {
        env.mainThread.runPending();
        model->waitForQuickPanelSearchWorker();
        env.mainThread.runPending();
    }

    // Until the model says the Quick Panel's results changed: the first answer to the
    // question on its way, be it its first page or the whole.
    void awaitAnswer()
    {
        bool answered = false;
        QMetaObject::Connection connection = QObject::connect(
            model.get(), &AppModel::quickPanelEntriesChanged, [&answered] { answered = true; });
        while (!answered) {
            if (env.mainThread.runPending() == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        QObject::disconnect(connection);
    }

    // `query` but its last character searched and settled untimed, then the last character
    // typed and the strip repainted at once, timed.
    void typeLastCharacter(benchmark::State& state, const std::string& query)
    {
        state.PauseTiming();
        model->setQuickSearchQuery(query.substr(0, query.size() - 1));
        settleSearch();
        state.ResumeTiming();
        model->setQuickSearchQuery(query);
        paintStrip();
    }
};

// The calling thread's own CPU time: on a shared, loaded machine the wall clock also counts
// the time other processes held the core.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile95(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * 0.95))];
}

void BM_HotKeyToFirstFrameFirstOpening(benchmark::State& state)
{
    Panel& panel = Panel::shared();
    for (auto _ : state) {
        state.PauseTiming();
        panel.controller->dismiss(false);
        panel.makeController();
        state.ResumeTiming();
        panel.openAndPaint();
    }
    panel.controller->dismiss(false);
}

void BM_HotKeyToFirstFrame(benchmark::State& state)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    for (auto _ : state) {
        state.PauseTiming();
        panel.controller->dismiss(false);
        state.ResumeTiming();
        panel.openAndPaint();
        benchmark::DoNotOptimize(panel.controller->root()->carousel().hasFocus());
    }
    panel.controller->dismiss(false);
}

// Later openings after the panel was used as people use it: a search typed and settled, the
// panel dismissed, then a new copy recorded while it was hidden, so the opening meets a
// changed history and a query to clear.
void BM_HotKeyToFirstFrameAfterUse(benchmark::State& state)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.model->setQuickSearchQuery("deploy");
        panel.settleSearch();
        panel.paintStrip();
        panel.controller->dismiss(false);
        ClipboardEntry copy = makeEntries(1).front();
        copy.createdAt = std::chrono::system_clock::now() + std::chrono::seconds(++copies);
        if (!panel.model->history().save(copy)) {
            state.SkipWithError("could not record a copy");
            break;
        }
        panel.settleSearch();
        state.ResumeTiming();
        panel.openAndPaint();
    }
    panel.controller->dismiss(false);
}

// The last character typed: the query changes and the strip repaints at once, still showing
// the previous query's cards while the worker searches. This is what the main thread spends.
void BM_KeystrokeToRepaintedStrip(benchmark::State& state, std::string query)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    for (auto _ : state) {
        panel.typeLastCharacter(state, query);
    }
    panel.settleSearch();
    state.counters["matches"] = double(panel.controller->view()->entries().size());
    panel.controller->dismiss(false);
}

// The last character typed to the strip repainted with its own results, as far as the cards
// in view go: the worker's first answer, taken in on the main thread, the listing and the
// paint. Wall time, the worker's share included.
void BM_KeystrokeToSearchedStrip(benchmark::State& state, std::string query)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    std::size_t shown = 0;
    for (auto _ : state) {
        panel.typeLastCharacter(state, query);
        panel.awaitAnswer();
        panel.paintStrip();
        shown = panel.controller->view()->entries().size();
        state.PauseTiming();
        panel.settleSearch();
        state.ResumeTiming();
    }
    state.counters["shown_first"] = double(shown);
    state.counters["matches"] = double(panel.controller->view()->entries().size());
    panel.controller->dismiss(false);
}

// The last character typed to the strip holding every match of the history: the whole
// search's answer, taken in, listed and painted.
void BM_KeystrokeToCompleteResults(benchmark::State& state, std::string query)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    for (auto _ : state) {
        panel.typeLastCharacter(state, query);
        panel.settleSearch();
        panel.paintStrip();
    }
    state.counters["matches"] = double(panel.controller->view()->entries().size());
    panel.controller->dismiss(false);
}

void BM_ArrowToRepaint(benchmark::State& state)
{
    Panel& panel = Panel::shared();
    panel.openAndPaint();
    QuickPanelKeyEvent right;
    right.keyCode = QuickPanelKeyEvent::rightArrow;
    int moves = 0;
    for (auto _ : state) {
        if (++moves % 200 == 0) {
            state.PauseTiming();
            panel.controller->view()->resetSelection();
            state.ResumeTiming();
        }
        panel.controller->view()->handleKey(right);
        panel.paintStrip();
    }
    panel.controller->dismiss(false);
}

// Drawer frames; with `gathered` the cards in view are drawn as the closing drawer's pile.
void drawerFrames(benchmark::State& state, bool gathered)
{
    Panel& panel = Panel::shared();
    const double ratio = double(state.range(0));
    panel.openAndPaint();
    QuickPanelRootWidget& root = *panel.controller->root();
    QImage frame(root.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    if (gathered) {
        root.captureCards();
    }
    std::vector<double> times;
    std::vector<double> cpu;
    int k = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = threadMilliseconds();
        root.setDrawerState((k++ % 91) / 90.0, 1.0);
        root.render(&frame);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        cpu.push_back(threadMilliseconds() - cpuBegin);
    }
    state.counters["p95_ms"] = percentile95(times);
    state.counters["p95_cpu_ms"] = percentile95(cpu);
    root.restoreCards();
    root.setDrawerState(1, 1);
    panel.controller->dismiss(false);
}

void BM_DrawerFrame(benchmark::State& state)
{
    drawerFrames(state, false);
}

void BM_DrawerFrameWithPile(benchmark::State& state)
{
    drawerFrames(state, true);
}

// The card strip's own motions, at rest after a full opening: each step of each motion is one
// strip repaint after the clock moved a display refresh (95th percentile), and the change that
// starts a motion is taken in and painted within a frame too.
struct CardMotion {
    Panel& panel = Panel::shared();
    // Counted over the whole run: each copy is a text of its own.
    static inline int copies = 0;

    CardMotion()
    {
        panel.openAndPaint();
        // The drawer's opening to its end: changes are shown at once from then on.
        panel.env.scheduler.advance(1000ms);
        panel.settleSearch();
        panel.controller->window()->activateWindow();
        QCoreApplication::processEvents();
    }
    ~CardMotion() { panel.controller->dismiss(false); }

    QuickPanelCarousel& strip() { return panel.controller->root()->carousel(); }

    // A copy recorded while the panel is open: it arrives at the front.
    bool copy()
    {
        ClipboardEntry entry = makeEntries(1).front();
        entry.createdAt
            = std::chrono::system_clock::now() + std::chrono::hours(1) + std::chrono::seconds(++copies);
        // A copy of its own: one of an earlier text would take that entry's place instead.
        const std::string count = std::to_string(copies);
        entry.fingerprint = std::string(64 - count.size(), 'a') + count;
        entry.items.front().representations.front().inlineText = "copy " + count + " of a meeting note";
        if (!panel.model->history().insert(std::move(entry))) {
            return false;
        }
        // The listing of the changed history comes from the search worker.
        panel.settleSearch();
        return true;
    }

    // The strip at rest at its start, the newest card primary, as after an opening.
    void rest()
    {
        panel.controller->view()->resetSelection();
        panel.env.scheduler.advance(400ms);
    }

    // One display refresh: the clock moves and the strip repaints.
    void frame()
    {
        panel.env.scheduler.advance(16ms);
        panel.paintStrip();
    }

    void press(QuickPanelKeyEvent::Code code)
    {
        QuickPanelKeyEvent key;
        key.keyCode = code;
        panel.controller->view()->handleKey(key);
    }
};

struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::chrono::steady_clock::time_point begin;
    double cpuBegin = 0;

    void start()
    {
        begin = std::chrono::steady_clock::now();
        cpuBegin = threadMilliseconds();
    }
    void stop()
    {
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        cpu.push_back(threadMilliseconds() - cpuBegin);
    }
    void report(benchmark::State& state, const std::string& prefix = "p95") const
    {
        if (!wall.empty()) {
            state.counters[prefix + "_ms"] = percentile95(wall);
            state.counters[prefix + "_cpu_ms"] = percentile95(cpu);
        }
    }
};

// A copy recorded while the panel is open to the strip painted with the new card setting out:
// the history's change, the listing of 50,000 entries, the arrival's plan and the first frame.
void BM_CardArrivalStart(benchmark::State& state)
{
    CardMotion motion;
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        if (!motion.copy()) {
            state.SkipWithError("could not record a copy");
            break;
        }
        motion.panel.paintStrip();
        times.stop();
        state.PauseTiming();
        if (!motion.strip().isArriving()) {
            state.SkipWithError("the copy did not arrive");
            break;
        }
        motion.rest();
        state.ResumeTiming();
    }
    times.report(state);
}

// The frames of the arrival.
void BM_CardArrivalFrame(benchmark::State& state)
{
    CardMotion motion;
    FrameTimes times;
    for (auto _ : state) {
        if (!motion.strip().isArriving()) {
            state.PauseTiming();
            motion.rest();
            if (!motion.copy()) {
                state.SkipWithError("could not record a copy");
                break;
            }
            state.ResumeTiming();
        }
        times.start();
        motion.frame();
        times.stop();
    }
    times.report(state);
}

// The frames of the scroll that brings the primary card inside the edge, card by card along
// the strip.
void BM_PrimaryScrollFrame(benchmark::State& state)
{
    CardMotion motion;
    FrameTimes times;
    int moves = 0;
    for (auto _ : state) {
        if (!motion.strip().isScrollAnimating()) {
            state.PauseTiming();
            if (++moves % 200 == 0) {
                motion.panel.controller->view()->resetSelection();
                motion.panel.env.scheduler.advance(400ms);
            }
            motion.press(QuickPanelKeyEvent::rightArrow);
            state.ResumeTiming();
        }
        times.start();
        motion.frame();
        times.stop();
    }
    times.report(state);
}

// The frames of the strip's motion, `touch` sent to the strip before every `every`-th frame
// with how many frames have begun; returns that count.
template<typename Touch>
int touchedStripFrames(benchmark::State& state, CardMotion& motion, int every, Touch touch)
{
    FrameTimes times;
    QuickPanelCarousel& strip = motion.strip();
    int step = 0;
    for (auto _ : state) {
        times.start();
        if (step++ % every == 0) {
            touch(strip, step);
        }
        motion.frame();
        times.stop();
    }
    times.report(state);
    return step;
}

// The frames of the hover wash, the pointer moving on to the next card every few frames.
void BM_HoverWashFrame(benchmark::State& state)
{
    CardMotion motion;
    touchedStripFrames(state, motion, 4, [](QuickPanelCarousel& strip, int step) {
        const QPoint point = strip.cardRect((step / 4) % 7).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(strip.mapToGlobal(point)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&strip, &move);
    });
}

// Ctrl pressed and released every few frames: the badges fade in and out.
void BM_BadgeFrame(benchmark::State& state)
{
    CardMotion motion;
    const int steps = touchedStripFrames(state, motion, 8, [](QuickPanelCarousel& strip, int) {
        const bool press = !strip.wantsBadges();
        QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
            press ? Qt::NoModifier : Qt::ControlModifier);
        QApplication::sendEvent(&strip, &key);
    });
    state.counters["badges_shown"] = motion.strip().wantsBadges() || steps > 1 ? 1 : 0;
}

// A copy held back while the drawer moved, taken in when it rests: the plan against the held
// list and the first frame.
void BM_HeldChangeRelease(benchmark::State& state)
{
    CardMotion motion;
    FrameTimes times;
    QuickPanelRootWidget& root = *motion.panel.controller->root();
    for (auto _ : state) {
        state.PauseTiming();
        root.captureCards();
        if (!motion.copy() || !motion.strip().holdsChanges()) {
            state.SkipWithError("the copy was not held back");
            break;
        }
        state.ResumeTiming();
        times.start();
        root.restoreCards();
        motion.panel.paintStrip();
        times.stop();
        state.PauseTiming();
        motion.rest();
        state.ResumeTiming();
    }
    times.report(state);
}

BENCHMARK(BM_HotKeyToFirstFrameFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HotKeyToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToRepaintedStrip, one_char, std::string("m"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToRepaintedStrip, three_chars, std::string("dep"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToRepaintedStrip, eight_chars, std::string("database"))
    ->Unit(benchmark::kMillisecond);
// A fixed count of keystrokes for the two that wait for the worker: each also settles a whole
// search untimed (the query before the last character, and the one typed), so Google
// Benchmark's half second of timed keystrokes took half a minute per query.
constexpr int searchedStripKeystrokes = 30;
constexpr int completeResultsKeystrokes = 20;
BENCHMARK_CAPTURE(BM_KeystrokeToSearchedStrip, one_char, std::string("m"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(searchedStripKeystrokes);
BENCHMARK_CAPTURE(BM_KeystrokeToSearchedStrip, three_chars, std::string("dep"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(searchedStripKeystrokes);
BENCHMARK_CAPTURE(BM_KeystrokeToSearchedStrip, eight_chars, std::string("database"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(searchedStripKeystrokes);
BENCHMARK_CAPTURE(BM_KeystrokeToCompleteResults, one_char, std::string("m"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(completeResultsKeystrokes);
BENCHMARK_CAPTURE(BM_KeystrokeToCompleteResults, three_chars, std::string("dep"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(completeResultsKeystrokes);
BENCHMARK_CAPTURE(BM_KeystrokeToCompleteResults, eight_chars, std::string("database"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(completeResultsKeystrokes);
BENCHMARK(BM_ArrowToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawerFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawerFrameWithPile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimaryScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverWashFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BadgeFrame)->Unit(benchmark::kMillisecond);
// Last: the copies they record change the history the others search.
BENCHMARK(BM_CardArrivalStart)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CardArrivalFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldChangeRelease)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_HotKeyToFirstFrameAfterUse)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [] { quillarbor::Panel::kept().reset(); });
}
