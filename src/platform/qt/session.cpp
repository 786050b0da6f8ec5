#include "session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace breakeven {

namespace {

QtMessageHandler passOn = nullptr;
bool openingDisplay = false;
std::string programName = "breakeven";

// A message held back while the display opens. Qt's file, function and category names are
// static strings, so keeping the pointers is safe.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};
std::vector<HeldMessage> held;

void forward(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (passOn) {
        passOn(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

// Why no platform could start, from the plugin Qt names in its warnings and the environment that
// plugin reads.
QString reasonNoDisplay(const QString& fatalText) {
    static const QRegularExpression pluginName(QStringLiteral("platform plugin \"([^\"]+)\""));
    QString platform;
    bool missing = false;
    for (const HeldMessage& message : held) {
        const QRegularExpressionMatch match = pluginName.match(message.text);
        if (!match.hasMatch()) continue;
        platform = match.captured(1);
        missing = message.text.contains(QStringLiteral("Could not find"));
    }
    if (platform.isEmpty()) return fatalText.section(QLatin1Char('\n'), 0, 0);

    if (missing)
        return QStringLiteral("Qt's platform plugin \"%1\" is not installed").arg(platform);
    if (platform == u"xcb") {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty()) return QStringLiteral("no X display is set (DISPLAY is empty)");
        return QStringLiteral("the X display \"%1\" does not answer").arg(display);
    }
    if (platform.startsWith(u"wayland")) {
        QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty()) display = QStringLiteral("wayland-0");
        return QStringLiteral("no Wayland compositor answers at \"%1\"").arg(display);
    }
    return QStringLiteral("the platform \"%1\" could not start").arg(platform);
}

[[noreturn]] void failToOpenDisplay(const QString& fatalText) {
    const QString line =
        QStringLiteral("%1: cannot open a window: %2\n")
            .arg(QString::fromLocal8Bit(programName.c_str()), reasonNoDisplay(fatalText));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt is half set up and would abort on the way out; nothing of the program exists yet.
    std::_Exit(1);
}

bool isX11ConnectionLoss(QtMsgType type, const QString& text) {
    return type == QtWarningMsg && text.startsWith(QStringLiteral("The X11 connection broke")) &&
           QGuiApplication::platformName() == u"xcb";
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (openingDisplay) {
        if (type == QtFatalMsg) failToOpenDisplay(text);
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    forward(type, context, text);
    // Qt's X11 plugin calls exit(1) right after this warning. The server is gone, as at the end of
    // a session: nothing is left to show or save, and the objects that would be torn down still
    // belong to a running event loop and the plugin's reader thread, so none are.
    if (isX11ConnectionLoss(type, text)) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

int signalPipe[2] = {-1, -1};

extern "C" void onSessionSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already has a wake-up pending.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void drainSignalPipe() {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void watchDisplayOpening(const char* programPath) {
    if (programPath && *programPath) {
        const std::string path = programPath;
        programName = path.substr(path.find_last_of('/') + 1);
    }
    openingDisplay = true;
    QtMessageHandler previous = qInstallMessageHandler(handleMessage);
    if (previous != handleMessage) passOn = previous;
}

void displayOpened() {
    openingDisplay = false;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        forward(message.type, context, message.text);
    }
    held.clear();
}

void endLoopOnSessionSignals(QObject* owner) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("breakeven: no pipe for the session's signals");
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        drainSignalPipe();
        QCoreApplication::exit(0);
    });

    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal ignored by whoever started the program (nohup, a background job) stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onSessionSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace breakeven
