// Draws the two list windows on a small history into PNG files:
//   pages_screenshots FOLDER  ->  FOLDER/visited-pages.png, FOLDER/call-details.png

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "PagesFixture.h"
#include "uInfoCalls.h"
#include "uUrl.h"

using namespace telmora;
using namespace telmora::test;

// Builds a database in a temporary folder with three calls on one day and six pages, then grabs
// the page window and the call details window into FOLDER; the exit status is 0 when both images
// are saved, 1 when either save fails, and 2 on a wrong argument count.
int main(int argc, char** argv) {
    // Offscreen unless a platform is named (xcb under Xvfb gives the screen's real size).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, which removes the Qt options it recognizes from argc
    // and argv, so only the folder counts.
    if (argc != 2) {
        std::fprintf(stderr, "uso: pages_screenshots CARTELLA\n");
        return 2;
    }
    // The folder is not created here; if it is missing, the saves fail and the program exits with
    // 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("telmora.mdb"));
    TDataModule1::createDatabase(path);
    TDataModule1 data(path);
    FixedClock clock{encodeDateTime(2004, 3, 7, 12, 0, 0)};
    ScriptedMessages messages;
    RecordingShell shell;
    ReportError report(dir.filePath(QStringLiteral("telmora.log")), clock, messages);

    addCall(data, at(5, 9, 12, 4), at(5, 9, 48, 40), QStringLiteral("Casa"),
            {8'493'465, 1'021'337});
    addCall(data, at(5, 14, 2, 10), at(5, 15, 31, 55), QStringLiteral("Ufficio"),
            {27'315'896, 3'322'102});
    addCall(data, at(5, 21, 40, 0), at(5, 21, 52, 18), QStringLiteral("Casa"), {904'211, 93'847});
    const char* pages[][2] = {
        {"09.12.30", "\"http://www.example.org/\",\"Example Domain\""},
        {"09.20.15", "\"http://www.example.org/notizie/oggi.html\",\"Notizie di oggi\""},
        {"09.33.50", "\"http://meteo.example.net/roma\",\"Meteo Roma - previsioni\""},
        {"14.05.00", "\"http://posta.example.com/inbox\",\"Posta in arrivo (3)\""},
        {"14.40.25", "\"http://www.example.org/orari/treni?da=Roma&a=Milano\",\"Orari treni\""},
        {"21.41.10", "\"http://biblioteca.example.it/catalogo\",\"Catalogo della biblioteca\""},
    };
    for (const auto& p : pages) {
        // Each time is split on its dots into hour, minute and second.
        const QStringList t = QString::fromLatin1(p[0]).split(QLatin1Char('.'));
        addPage(data, at(5, t[0].toInt(), t[1].toInt(), t[2].toInt()), QString::fromLatin1(p[1]));
    }

    // Shows every page, newest first, at the size that window requires as a minimum.
    Tformurl urls(data, messages, shell, report, PagesRequest::all());
    urls.resize(800, 250);
    urls.show();
    // Events are handled before grab so that the layout and painting are done.
    app.processEvents();
    const bool a = urls.grab().save(out.filePath(QStringLiteral("visited-pages.png")));

    TformInfoCalls calls(data, messages, shell, report, CallsTag::Day,
                         QStringLiteral("05/03/2004"));
    calls.show();
    app.processEvents();
    // Row 1 is the Ufficio call from 14.02 to 15.31, so the page list shows its two pages at 14.05
    // and 14.40.
    calls.dbgridcalls->selectRow(1);
    app.processEvents();
    const bool b = calls.grab().save(out.filePath(QStringLiteral("call-details.png")));
    return a && b ? 0 : 1;
}
