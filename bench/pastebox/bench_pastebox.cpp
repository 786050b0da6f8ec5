// A text of 1 KB, 1 MB and 10 MB pasted into the calculator window's first box, as the user
// does it (Ctrl+V), until the window is drawn again; then a key typed into the second box, until
// it is drawn again; then the pasted text selected back from its end by Shift+Home, or by the
// word move Shift+Ctrl+Left, and copied, until drawn. peak_rss_MB is the process's peak so far: run
// one size alone
// (--benchmark_filter=/10485760) for that size's own. Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <memory>

#include "Unit1.h"
#include "tapplication.h"

namespace {

using namespace breakeven;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// A fresh window on the screen with the first box focused and `length` digits on the clipboard.
std::unique_ptr<TForm1> windowToPasteInto(benchmark::State& state) {
    QGuiApplication::clipboard()->setText(QString(qsizetype(state.range(0)), u'1'));
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("the window never showed");
    form->Edit1->setFocus();
    QCoreApplication::processEvents();
    return form;
}

void pasteAndDraw(TForm1& form) {
    QTest::keySequence(form.Edit1, QKeySequence::Paste);
    form.repaint();
}

void pasteIntoABox(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = windowToPasteInto(state);
        state.ResumeTiming();
        pasteAndDraw(*form);
        state.PauseTiming();
        if (form->Edit1->utf8Text().size() != std::size_t(state.range(0)))
            state.SkipWithError("the paste was not taken whole");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void nextKeyInAnotherBox(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = windowToPasteInto(state);
        pasteAndDraw(*form);
        state.ResumeTiming();
        form->Edit2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Edit2, Qt::Key_5);
        form->repaint();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

// The pasted digits are one word: Shift+Ctrl+Left selects back to its start as Shift+Home does.
void selectBackAndCopy(benchmark::State& state, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = windowToPasteInto(state);
        pasteAndDraw(*form);
        QGuiApplication::clipboard()->clear();
        state.ResumeTiming();
        QTest::keyClick(form->Edit1, key, modifiers);
        QTest::keySequence(form->Edit1, QKeySequence::Copy);
        form->repaint();
        state.PauseTiming();
        if (QGuiApplication::clipboard()->text().size() != state.range(0))
            state.SkipWithError("the selection was not copied whole");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

BENCHMARK(pasteIntoABox)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(nextKeyInAnotherBox)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(selectBackAndCopy, byShiftHome, Qt::Key_Home, Qt::ShiftModifier)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(selectBackAndCopy, byShiftCtrlLeft, Qt::Key_Left,
                  Qt::ShiftModifier | Qt::ControlModifier)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
