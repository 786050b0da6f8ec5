// A program whose window's description is damaged, built as the program is, from the application
// object, createForm and run: the start-up error box comes up, nothing else is shown, the same
// text goes to stderr, and the exit code is 1.
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "modalwatcher.h"
#include "tapplication.h"
#include "tform.h"

namespace {

class TDamagedForm : public breakeven::TForm {
public:
    TDamagedForm() { loadForm(QByteArrayLiteral("<ui version=\"4.0\">\n<class>TDamagedForm")); }
};

// What the program's entry does, with the damaged window in place of its own.
int runProgram(int argc, char* argv[]) {
    breakeven::TApplication application(argc, argv);
    TDamagedForm* form = nullptr;
    application.createForm(form);
    return application.run();
}

std::vector<breakeven::test::SeenBox> seen;

// Runs once the program has created its application object.
void watchTheProgram() {
    auto* watcher =
        new breakeven::test::ModalWatcher(breakeven::test::ModalWatcher::CloseWith::Enter, &seen);
    watcher->setParent(qApp);
}

// What the program writes to stderr while `run` runs.
template <typename Run>
std::string capturedStderr(Run run) {
    std::FILE* capture = std::tmpfile();
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(capture);
    return text;
}

int failure(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchTheProgram)

int main(int argc, char* argv[]) {
    const QString module = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    int exitCode = 0;
    const std::string written = capturedStderr([&] { exitCode = runProgram(argc, argv); });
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
    if (written.find("Application Error: " + box.text.toStdString()) == std::string::npos) {
        std::fprintf(stderr, "stderr: %s\n", written.c_str());
        return failure("the error is not on stderr");
    }
    std::fprintf(stderr, "PASS\n");
    return 0;
}
