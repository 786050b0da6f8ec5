// The error box for a conversion error that echoes a pasted text of 1 KB, 1 MB and 10 MB: from
// showError() to the box drawn once and closed by the user. Run on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <QWidget>
#include <string>

#include "tapplication.h"

namespace {

// Draws the box as the screen would, then presses its button.
void closeOnceDrawn() {
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return closeOnceDrawn();
        box->grab();
        box->close();
    });
}

void errorBoxForAPastedText(benchmark::State& state) {
    const std::string message = "'" + std::string(static_cast<std::size_t>(state.range(0)), '1') +
                                "x" + "' is not a valid floating point value";
    for (auto _ : state) {
        closeOnceDrawn();
        breakeven::Application->showError(message);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(errorBoxForAPastedText)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    breakeven::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
