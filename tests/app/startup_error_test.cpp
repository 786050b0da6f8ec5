// The program's own entry and window code, built with a damaged form description in place of
// Unit1.ui: the start-up error box comes up, nothing else is shown, and the exit code is 1.
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "modalwatcher.h"

int programMain(int argc, char* argv[]);  // main.cpp, renamed for this test

namespace {

std::vector<breakeven::test::SeenBox> seen;

// Runs once the program has created its application object.
void watchTheProgram() {
    auto* watcher =
        new breakeven::test::ModalWatcher(breakeven::test::ModalWatcher::CloseWith::Enter, &seen);
    watcher->setParent(qApp);
}

int failure(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchTheProgram)

int main(int argc, char* argv[]) {
    const QString module = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const int exitCode = programMain(argc, argv);
    if (exitCode != 1) return failure("the exit code is not 1");
    if (seen.size() != 1) return failure("not exactly one box");
    const auto& box = seen.front();
    std::fprintf(stderr, "%s\n%s\n", qPrintable(box.title), qPrintable(box.text));
    if (box.title != u"Application Error") return failure("the caption");
    if (box.icon != QMessageBox::Critical) return failure("the icon");
    const QRegularExpression text("^Exception EFormError in module " +
                                  QRegularExpression::escape(module) +
                                  " at [0-9A-F]{16}\\.\\nForm description, line \\d+, column "
                                  "\\d+: Premature end of document\\.\\n$");
    if (!text.match(box.text).hasMatch()) return failure("the text");
    std::fprintf(stderr, "PASS\n");
    return 0;
}
