#include "tapplication.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdint>
#include <cstdio>

#include "commandline.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/title.h"
#include "decimalseparator.h"
#include "hints.h"
#include "messagebox.h"
#include "programicon.h"
#include "session.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define BREAKEVEN_HAVE_DLADDR 1
#endif

namespace breakeven {

TApplication* Application = nullptr;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's icon, its pixels already in the format Qt keeps window icons in.
QIcon mainIcon() {
    const ProgramIcon icon = programIcon();
    if (icon.pixels == nullptr) return {};
    const QImage image(reinterpret_cast<const uchar*>(icon.pixels), icon.width, icon.height,
                       qsizetype(icon.width) * 4, QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

namespace {

// Runs before QApplication's constructor, which opens the display.
int& beforeOpeningDisplay(int& argc, char** argv) {
    answerInformationOptions(argc, argv);
    watchDisplayOpening(argc > 0 ? argv[0] : nullptr);
    return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(beforeOpeningDisplay(argc, argv), argv) {
    displayOpened();
    Application = this;
    decimalSeparator_ = userDecimalSeparator();
    title_ = applicationTitle(applicationFilePath().toStdString());

    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    setWindowIcon(mainIcon());
    // The desktop entry is named after the executable, as is the X11 window class.
    setDesktopFileName(QFileInfo(applicationFilePath()).baseName());

    loadQtTranslations();
    hints_ = std::make_unique<Hints>();
    endLoopOnSessionSignals(this);
}

// Qt's own texts (the edit boxes' context menus) in the user's language, as the system's own
// menus are; Debian keeps them apart from Qt, in qt6-translations-l10n.
void TApplication::loadQtTranslations() {
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    } else {
        delete translator;
    }
}

TApplication::~TApplication() {
    forms_.clear();
    hints_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::adoptForm(QWidget* form) {
    // Closing the main window ends the loop whatever else is open; closing another form does not.
    if (!forms_.adopt(std::unique_ptr<QWidget>(form)))
        form->setAttribute(Qt::WA_QuitOnClose, false);
}

int TApplication::run() {
    if (startupError_) return 1;
    if (QWidget* main = forms_.main()) {
        main->show();
        main->activateWindow();
    }
    exec();
    return 0;
}

void TApplication::showModal(MessageBox& box) {
    QPointer<QWidget> active = activeWindow();
    box.exec();
    if (active) active->activateWindow();
}

void TApplication::showMessage(std::string_view text) {
    MessageBox box(MessageBox::Icon::none, fromUtf8(title_), fromUtf8(text), activeWindow());
    showModal(box);
}

void TApplication::showError(std::string_view message) {
    hints_->hide();
    MessageBox box(MessageBox::Icon::error, fromUtf8(title_), fromUtf8(errorBoxText(message)),
                   activeWindow());
    showModal(box);
}

namespace {

void showRaised(std::exception_ptr error) {
    Application->showError(describeError(std::move(error)).message);
}

}  // namespace

void TApplication::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (!Application) throw;
        if (Application->notifyDepth_ == 0) {
            showRaised(std::current_exception());
        } else if (!Application->pendingError_) {
            Application->pendingError_ = std::current_exception();
        }
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    if (hints_) hints_->observe(receiver, event);
    ++notifyDepth_;
    bool result = true;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        // Only errors from code that lets them pass (ours, or Qt Core's) get here; keep the first.
        if (!pendingError_) pendingError_ = std::current_exception();
    }
    --notifyDepth_;
    if (pendingError_) {
        showRaised(std::exchange(pendingError_, nullptr));
        return true;
    }
    return result;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        decimalSeparator_ = userDecimalSeparator();
    }
    return QApplication::event(event);
}

void TApplication::startupFailed(std::exception_ptr error) {
    const auto [kind, message] = describeError(error);

    // The module and the address within it of the code that created the window.
    std::string module = QFileInfo(applicationFilePath()).fileName().toStdString();
    std::uintptr_t address = 0;
#if defined(__GNUC__) || defined(__clang__)
    void* const caller = __builtin_return_address(0);
    address = reinterpret_cast<std::uintptr_t>(caller);
#ifdef BREAKEVEN_HAVE_DLADDR
    Dl_info info{};
    if (dladdr(caller, &info) != 0) {
        if (info.dli_fname && *info.dli_fname) {
            module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName().toStdString();
        }
        address -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
#endif
#endif
    // A terminal and the clipboard take "\n" alone for a line break.
    const auto unixLines = [](std::string_view part) {
        return fromUtf8(part).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString text = unixLines(startupErrorText(kind, module, address, message));

    // Also for whoever started the program from a terminal or a session log.
    std::fprintf(stderr, "Application Error: %s", text.toLocal8Bit().constData());
    std::fflush(stderr);

    // The file name is the user's to choose and the message may quote a form description: both
    // are kept from reordering the text around them.
    const std::vector<TextSpan> userText =
        startupErrorUserText(utf16Of(text), utf16Of(fromUtf8(kind)), utf16Of(unixLines(module)),
                             utf16Of(unixLines(message)));
    MessageBox box(MessageBox::Icon::error, QStringLiteral("Application Error"), text,
                   QList<TextSpan>(userText.begin(), userText.end()));
    box.exec();
    startupError_ = true;
}

}  // namespace breakeven
