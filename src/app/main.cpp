// Program entry of both Telmora programs; the platform each one runs on comes from the factory
// linked into it.

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "Platform.h"
#include "uApplication.h"
#include "uCommandLine.h"
#include "uDataFolder.h"
#include "uLanguage.h"
#include "uQtMessages.h"

namespace {

// Every error that escapes a handler on the main thread ends that handler and is reported.
class TelmoraApplication final : public QApplication {
public:
    using QApplication::QApplication;
    telmora::ReportError* reportError = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const telmora::Error& e) {
            if (reportError) (*reportError)(e);
        } catch (const std::exception& e) {
            if (reportError) {
                (*reportError)(QString::fromLatin1(receiver->metaObject()->className()),
                               QString::fromLocal8Bit(e.what()));
            }
        }
        return false;
    }
};

// A start that cannot go on: said on standard error and in a box.
int refuseStart(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    QMessageBox::critical(nullptr, QStringLiteral("Telmora"), message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace telmora;
    // --version and --help answer and end; the program takes no other argument.
    if (argc > 1) {
        // Answered in the user's language without a display: a core application is enough.
        QCoreApplication core(argc, argv);
        installLanguage(core);
        if (const std::optional<CommandLineAnswer> answer =
                programCommandLine(QCoreApplication::arguments())) {
            return printAnswer(*answer);
        }
    }
    Q_INIT_RESOURCE(telmora);
    // The database, settings and log live beside the program, or per user when it is installed.
    const QString programFile = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString programDir = QFileInfo(programFile).absolutePath();
    const DataFolder folder = locateDataFolder(programDir);

    std::unique_ptr<Platform> platform = createPlatform(programDir);
    // A second copy ends at once and touches nothing.
    if (!platform->instanceGuard->acquire()) return 0;

    TelmoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telmora"));
    // The program's texts and Qt's own widgets (calendar, file and folder choosers) speak the
    // user's language.
    installLanguage(app);
    QApplication::setQuitOnLastWindowClosed(false);

    if (!TDataModule1::cipherAvailable()) {
        return refuseStart(QCoreApplication::translate(
            "main", "La cifratura del database non risponde: Telmora non può partire."));
    }
    // The first start of an installed copy brings the empty database into the user's folder.
    if (const QString problem = prepareDataFolder(folder); !problem.isEmpty()) {
        return refuseStart(problem +
                           QCoreApplication::translate("main", " Telmora non può partire."));
    }

    QtMessages messages;
    Application root(*platform, messages, InstallationPaths{programFile, folder.path});
    app.reportError = &root.reportError();
    QObject::connect(&root, &Application::finished, &app, [] { QCoreApplication::exit(0); });
    // The start-up runs inside the event loop, so that a logoff during any box it shows ends
    // the program like every other exit.
    QTimer::singleShot(0, &root, &Application::start);
    const int rc = app.exec();
    app.reportError = nullptr;
    return rc;
}
