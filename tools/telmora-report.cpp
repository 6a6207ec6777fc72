// telmora-report: the windows' reports printed for scripts and checks, and the usage chart drawn
// into a file for scheduled jobs.
//   telmora-report [--db PATH] (--internet | --pc) (--day dd/mm/yyyy | --month yyyy/mm | --year
//   yyyy)
//   telmora-report [--db PATH] --lists (--internet | --pc)
//   telmora-report [--db PATH] --calls (--day dd/mm/yyyy | --month yyyy/mm | --year yyyy)
//   telmora-report [--db PATH] --pages [--day dd/mm/yyyy]
//   telmora-report [--db PATH] --chart (--month yyyy/mm | --year yyyy) --out FILE
//   telmora-report [--db PATH] --export (csv | json) (--day dd/mm/yyyy | --month yyyy/mm |
//   --year yyyy | --all) [--internet | --pc | --pages]
//   telmora-report [--db PATH] --forecast
// A report prints the labels one per line (the longest session keeps its own CR LF line breaks;
// the pages line only for a day), and for Internet calls with traffic a line with their bytes;
// --lists prints the month list, then the year list, newest first; --calls prints one line per
// call, start, end, duration, name, bytes received and sent (empty without traffic) separated by
// tabs, each followed by its pages indented by a tab; --pages prints the lines of the visited-pages
// window (all pages newest first, or one day's oldest first); --export writes the rows of the
// period as they are read; --forecast prints the month's pace against the monthly limit of the
// settings file beside the database.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "ReportChart.h"
#include "ReportExport.h"
#include "ReportOptions.h"
#include "uCallList.h"
#include "uCommandLine.h"
#include "uDataFolder.h"
#include "uDataModule.h"
#include "uError.h"
#include "uForecast.h"
#include "uLanguage.h"
#include "uPagesStore.h"
#include "uPeriodTotals.h"
#include "uQuotaStore.h"
#include "uSettings.h"
#include "uTrafficReport.h"

namespace {

using namespace telmora;
using report::Mode;
using report::Options;

constexpr int kFailure = 2;

// Standard error is for errors only: a cron job mails whatever lands there. Qt's notes and
// warnings (no XDG_RUNTIME_DIR, fonts, the offscreen platform) are dropped.
void onlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "telmora-report: %s\n", message.toLocal8Bit().constData());
}

void printLine(const QString& text) {
    const QByteArray utf8 = text.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
}

CallsTag callsTagOf(PeriodKind kind) {
    switch (kind) {
        case PeriodKind::Day:
            return CallsTag::Day;
        case PeriodKind::Month:
            return CallsTag::Month;
        case PeriodKind::Year:
            break;
    }
    return CallsTag::Year;
}

QStringList totalsLines(TDataModule1& module, const Options& o) {
    PeriodTotals totals(module);
    if (o.mode == Mode::Lists) {
        const QStringList months = totals.monthList(*o.activity);
        const QStringList years = totals.yearList(*o.activity);
        return months + years;
    }
    const PeriodReport report = totals.compute(*o.activity, *o.kind, o.period);
    QStringList lines{report.lbltot, report.lblcalls, report.lblmax};
    // The pages line belongs to a day: a month or a year has none, not an empty one.
    if (*o.kind == PeriodKind::Day) lines << report.lblurl;
    if (*o.activity == Activity::Internet) {
        if (const auto bytes = periodTraffic(module, *o.kind, o.period))
            lines << trafficLine(*bytes);
    }
    return lines;
}

QStringList callsLines(TDataModule1& module, const Options& o) {
    const std::optional<CallListing> listing =
        loadCalls(module, callsTagOf(*o.kind), checkedPeriod(*o.kind, o.period));
    QStringList lines;
    if (!listing) return lines;
    for (const CallRecord& call : listing->calls) {
        lines << callLine(call);
        for (const QString& page : callPages(module, call.start, call.stop))
            lines << QLatin1Char('\t') + page;
    }
    return lines;
}

QStringList pagesLines(TDataModule1& module, const Options& o) {
    const PageListing listing =
        o.kind ? dayPages(module, checkedPeriod(*o.kind, o.period)) : allPages(module);
    return listing.lines;
}

QStringList forecastReport(TDataModule1& module, const Options& o) {
    const QString ini = QFileInfo(o.database).absoluteDir().filePath(QStringLiteral("telmora.ini"));
    const telmora::Options settings = Settings(ini).loadOptions();
    const DateTime now = SystemClock().now();
    const std::int64_t seconds = monthSecondsSoFar(module.adoquery, now);
    QStringList lines = forecastLines(forecastFrom(
        now, seconds, settings.monthlimit ? std::optional(settings.hmonthlimit) : std::nullopt));
    // The billing month's traffic and its pace against the data quota, after a blank line.
    const QuotaSettings quota = QuotaStore(ini).settings();
    const std::int64_t used =
        billingMonthBytes(module.adoquery, billingMonthOf(now, quota.giornoinizio));
    return lines << QString() << quotaForecastLines(quotaForecastFrom(now, used, quota));
}

// Everything that can be told wrong from the arguments alone, so that a bad request never
// opens (or creates) the database.
void checkRequest(const Options& o) {
    if (o.kind && o.mode != Mode::Lists) checkedPeriod(*o.kind, o.period);
    if (o.mode == Mode::Chart) report::chartFormat(o.out);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(onlyQtErrors);
    // The chart is drawn by widgets, which need a graphical application even without a display.
    std::unique_ptr<QCoreApplication> app;
    if (report::asksForChart(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        }
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    installLanguage(*app);
    if (const auto answer = versionOrHelp(QCoreApplication::arguments(),
                                          QStringLiteral("telmora-report"), report::help())) {
        return printAnswer(*answer);
    }
    // Without --db: Telmora's own database, beside the tool or in the user's folder.
    const std::optional<report::Options> options =
        report::parseOptions(QCoreApplication::arguments(),
                             locateDataFolder(QCoreApplication::applicationDirPath()).database());
    if (!options) {
        std::fputs(report::usage().toUtf8().constData(), stderr);
        return kFailure;
    }
    try {
        checkRequest(*options);
        TDataModule1 module(options->database);
        // Printed once whole, so that a statement failing halfway prints nothing.
        QStringList lines;
        switch (options->mode) {
            case Mode::Totals:
            case Mode::Lists:
                lines = totalsLines(module, *options);
                break;
            case Mode::Calls:
                lines = callsLines(module, *options);
                break;
            case Mode::Pages:
                lines = pagesLines(module, *options);
                break;
            case Mode::Chart: {
                const SystemClock clock;
                report::writeChart(module, clock, *options->kind, options->period, options->out);
                break;
            }
            case Mode::Export:
                // Streamed as read: a failure halfway leaves what was written and exits with 2.
                report::writeExport(
                    module, options->exportFormat, options->exportTable, options->kind,
                    options->kind ? checkedPeriod(*options->kind, options->period) : QString(),
                    stdout);
                break;
            case Mode::Forecast:
                lines = forecastReport(module, *options);
                break;
        }
        for (const QString& line : lines) printLine(line);
    } catch (const Error& e) {
        std::fprintf(stderr, "telmora-report: %s\n", e.what());
        return kFailure;
    }
    return std::fflush(stdout) == 0 ? 0 : kFailure;
}
