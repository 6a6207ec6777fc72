// telmora-report --export and --forecast as a process: the exports of one fixture against golden
// files, the empty period, a database without the traffic table, the forecast against the
// settings file beside the database, and the requests refused with status 2.

#include <gtest/gtest.h>

#include <QFile>

#include "DbReader.h"
#include "QtPrinters.h"
#include "ReportsFixture.h"
#include "ToolRun.h"
#include "uIniFile.h"

namespace telmora {
namespace {

// Golden files sit in the export folder under TELMORA_TEST_DATA; golden() appends a file name to
// this path.
const QString kGolden = QStringLiteral(TELMORA_TEST_DATA "/export/");
// The libfaketime library, preloaded in the forecast test so the tool's clock reads the moment set
// in FAKETIME.
const char* const kFaketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// Returns the file's UTF-8 text. A file that cannot be opened is a non-fatal failure naming it,
// and the comparison then meets an empty string.
QString golden(const char* name) {
    QFile f(kGolden + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

DateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return encodeDateTime(y, mo, d, h, mi, s, ms);
}

// March 2004: a name with a comma and quotes, one with a backslash, a tab, a control character
// and an accented letter, a call recorded before the traffic was kept, and rows either side of
// the month.
class ReportExportTest : public ::testing::Test {
protected:
    // Runs before each test on a fresh database, so a test that drops ETRAFFIC leaves the others
    // untouched. The Fuori rows either side of March must stay out of the month exports, and the
    // 31/03 call ends 600 ms before midnight.
    void SetUp() override {
        db_.addCall(at(2004, 2, 29, 23, 0), at(2004, 3, 1, 0, 0), QStringLiteral("Fuori"));
        db_.addCall(at(2004, 3, 2, 0, 0), at(2004, 3, 2, 0, 40, 30),
                    QStringLiteral("Casa, \"ufficio\""));
        db_.addCall(at(2004, 3, 2, 15, 0), at(2004, 3, 2, 15, 30, 45),
                    QStringLiteral("Città\\Nord\t2\x01"));
        db_.addCall(at(2004, 3, 31, 23, 0), at(2004, 3, 31, 23, 59, 59, 600),
                    QStringLiteral("Alfa"));
        db_.addCall(at(2004, 4, 1, 10, 0), at(2004, 4, 1, 10, 1), QStringLiteral("Fuori"));
        db_.addPcSession(at(2004, 3, 2, 8, 0), at(2004, 3, 2, 17, 30));
        db_.addPcSession(at(2004, 4, 1, 0, 0), at(2004, 4, 1, 0, 10));
        db_.addPage(at(2004, 3, 2, 15, 10),
                    QStringLiteral("\"http://example.org/a,b\",\"Un \"\"titolo\"\"\""));
        db_.addPage(at(2004, 3, 3, 9, 0), QStringLiteral("http://example.org/\\percorso"));
        db_.module().closeConnection();
        // The bytes of the calls, as the recorder keeps them; the second call has none.
        for (const char* sql :
             {"INSERT INTO ETRAFFIC SELECT TSTART, 1234567, 89012 FROM ETIME "
              "WHERE CONN_NAME LIKE 'Casa%'",
              "INSERT INTO ETRAFFIC SELECT TSTART, 0, 0 FROM ETIME WHERE CONN_NAME = 'Alfa'",
              "INSERT INTO ETRAFFIC SELECT TSTART, 5, 6 FROM ETIME WHERE CONN_NAME = 'Fuori'"}) {
            // Each traffic row copies the start of its call, so the match is by start time. Casa's
            // call gets 1234567 and 89012, Alfa 0 and 0, and both Fuori calls 5 and 6.
            test::readRows(db_.path(), QString::fromLatin1(sql));
        }
    }

    ToolRun report(const QStringList& args) {
        return runTool(kTool, QStringList{QStringLiteral("--db"), db_.path()} + args);
    }

    test::ReportsDatabase db_;
};

// Without --pc or --pages the export is of calls: the first case has neither, and its golden file
// is the Internet one. A failing run shows the tool's standard error.
TEST_F(ReportExportTest, WritesTheGoldenFiles) {
    const struct {
        QStringList args;
        const char* file;
    } cases[] = {
        {{"--export", "csv", "--month", "2004/03"}, "internet-2004-03.csv"},
        {{"--export", "json", "--month", "2004/03", "--internet"}, "internet-2004-03.json"},
        {{"--pc", "--export", "csv", "--all"}, "pc-all.csv"},
        {{"--export", "json", "--year", "2004", "--pages"}, "pages-2004.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ToolRun r = report(c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, golden(c.file));
    }
}

// 03/03 has a page but no call, 2010 no session, 01/04 no page, May no row and 04/03 no page. CSV
// still writes its header (six columns for calls, three for sessions, two for pages), ending in
// CRLF, while JSON writes an empty array.
TEST_F(ReportExportTest, AnEmptyPeriodGivesTheHeaderOrAnEmptyArray) {
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        {{"--export", "csv", "--day", "03/03/2004"},
         "inizio,fine,durata_s,connessione,byte_ricevuti,byte_inviati\r\n"},
        {{"--export", "csv", "--year", "2010", "--pc"}, "inizio,fine,durata_s\r\n"},
        {{"--export", "csv", "--day", "01/04/2004", "--pages"}, "data,pagina\r\n"},
        {{"--export", "json", "--month", "2004/05"}, "[]\n"},
        {{"--export", "json", "--day", "04/03/2004", "--pages"}, "[]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = report(c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromLatin1(c.out));
    }
}

// Without ETRAFFIC the two byte columns stay empty. The rows also show the quoting: the name with
// a comma and quotes is wrapped in quotes with each inner quote doubled, while the backslash, tab
// and control character go out unquoted. The durations are 2430 and 1845 seconds.
TEST_F(ReportExportTest, ADatabaseWithoutTheTrafficTableExportsCallsWithoutBytes) {
    test::readRows(db_.path(), QStringLiteral("DROP TABLE ETRAFFIC"));
    const ToolRun r = report({"--export", "csv", "--day", "02/03/2004"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8("inizio,fine,durata_s,connessione,byte_ricevuti,"
                                       "byte_inviati\r\n"
                                       "2004-03-02T00:00:00,2004-03-02T00:40:30,2430,"
                                       "\"Casa, \"\"ufficio\"\"\",,\r\n"
                                       "2004-03-02T15:00:00,2004-03-02T15:30:45,1845,"
                                       "Città\\Nord\t2\x01,,\r\n"));
}

// Each refused request exits with status 2, prints nothing on standard output and puts the usage,
// or the invalid date or month, on standard error. The cases cover unknown or repeated options,
// two periods or two activities, a missing period or format, period or activity options without
// --export, and --forecast with anything else.
TEST_F(ReportExportTest, UnknownOrConflictingOptionsPrintTheUsageAndWriteNothing) {
    const QString out = db_.folder() + QStringLiteral("/export.csv");
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--export", "xml", "--all"}, "Uso:"},
        {{"--export", "csv"}, "Uso:"},
        {{"--export"}, "Uso:"},
        {{"--export", "csv", "--all", "--month", "2004/03"}, "Uso:"},
        {{"--export", "csv", "--all", "--all"}, "Uso:"},
        {{"--export", "csv", "--all", "--pc", "--pages"}, "Uso:"},
        {{"--export", "csv", "--all", "--internet", "--pc"}, "Uso:"},
        {{"--export", "csv", "--export", "json", "--all"}, "Uso:"},
        {{"--export", "csv", "--all", "--calls"}, "Uso:"},
        {{"--export", "csv", "--all", "--out", out}, "Uso:"},
        {{"--all", "--internet"}, "Uso:"},
        {{"--pages", "--all"}, "Uso:"},
        {{"--forecast", "--month", "2004/03"}, "Uso:"},
        {{"--forecast", "--internet"}, "Uso:"},
        {{"--forecast", "--export", "csv", "--all"}, "Uso:"},
        {{"--forecast", "--all"}, "Uso:"},
        {{"--forecast", "--settimana"}, "Uso:"},
        {{"--export", "csv", "--day", "31/02/2004"}, "Data non valida"},
        {{"--export", "json", "--month", "2004-03", "--pc"}, "Mese non valido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = report(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
    // The one case that names this file is refused, so it must not have been created.
    EXPECT_FALSE(QFile::exists(out));
}

// The tool's own clock, moved by libfaketime, and the limit of the settings file beside the
// database: 2 h 11 m 14 s in March by the 16th.
TEST_F(ReportExportTest, TheForecastReadsTheMonthAndTheLimitBesideTheDatabase) {
    // The tool runs in its own process, so its clock is moved by preloading libfaketime, with
    // FAKETIME starting it at noon of 16/03/2004. The ASAN_OPTIONS keep an AddressSanitizer build
    // from stopping on the preloaded library's link order or on leaks.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(kFaketime));
    env.insert(QStringLiteral("FAKETIME"), QStringLiteral("@2004-03-16 12:00:00"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
    // The 7874 s in the head are March's stored calls, 2430 + 1845 + 3599. The last is the 31/03
    // call, after the faked day, with its 600 ms dropped. 7874 / 16 gives 492 s a day and a
    // projection of 15256 s; February's call is left out.
    const IniFile settings(db_.folder() + QStringLiteral("/telmora.ini"));
    const QString head = QStringLiteral(
        "Mese:  2004/03\nInternet finora:  2 h 11 m 14 s in 16 giorni\n"
        "Media al giorno:  0 h 8 m 12 s\nPrevisione del mese:  4 h 14 m 16 s\n");
    const struct {
        bool limitOn;
        int hours;
        const char* limitLine;
    } cases[] = {
        {false, 3, "Limite mensile:  non attivo"},
        {true, 3, "Limite mensile di 3 ore:  raggiunto il 22/03/2004 a questo ritmo"},
        {true, 5, "Limite mensile di 5 ore:  non raggiunto a questo ritmo"},
        {true, 2, "Limite mensile di 2 ore:  già raggiunto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limitLine);
        // Both keys are rewritten before each run, so no case inherits the previous limit; with
        // the limit off, the hour count is not shown.
        settings.writeBool(QStringLiteral("opzioni"), QStringLiteral("monthlimit"), c.limitOn);
        settings.writeInteger(QStringLiteral("opzioni"), QStringLiteral("hmonthlimit"), c.hours);
        const ToolRun r = runTool(kTool, {"--db", db_.path(), "--forecast"}, env);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // The billing month's traffic follows after a blank line (no quota in this file).
        EXPECT_TRUE(r.out.startsWith(head + QString::fromUtf8(c.limitLine) +
                                     QStringLiteral("\n\nMese di fatturazione:  dal 01/03/2004 "
                                                    "al 31/03/2004\nTraffico finora:  ")))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith(QStringLiteral("Limite di traffico:  non attivo\n")))
            << r.out.toStdString();
    }
}

}  // namespace
}  // namespace telmora
