/*
 * Holds the tool's usage and help texts, and turns the argument list into one Options request.
 * parseOptions walks the arguments after the program's name, accepts each flag at most once and
 * consumes the value that follows --db, --out, --export and the period flags. Any unknown,
 * repeated or value-less flag rejects the whole line. complete() then checks that the pieces fit
 * the chosen mode; on the way it may switch the mode to Pages or choose the export table.
 * asksForChart scans the raw argv, since the kind of application has to be chosen before Qt parses
 * anything.
 */
#include "ReportOptions.h"

#include <QCoreApplication>
#include <cstring>

namespace telmora::report {

// QT_TRANSLATE_NOOP only marks the text for translation; usage() translates it at run time under
// the same "ReportOptions" context.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "ReportOptions",
    "Uso: telmora-report [--db PERCORSO] (--internet | --pc) "
    "(--day gg/mm/aaaa | --month aaaa/mm | --year aaaa)\n"
    "     telmora-report [--db PERCORSO] --lists (--internet | --pc)\n"
    "     telmora-report [--db PERCORSO] --calls "
    "(--day gg/mm/aaaa | --month aaaa/mm | --year aaaa)\n"
    "     telmora-report [--db PERCORSO] --pages [--day gg/mm/aaaa]\n"
    "     telmora-report [--db PERCORSO] --chart (--month aaaa/mm | --year aaaa) "
    "--out FILE(.bmp|.png)\n"
    "     telmora-report [--db PERCORSO] --export (csv | json) "
    "(--day gg/mm/aaaa | --month aaaa/mm | --year aaaa | --all) [--internet | --pc | --pages]\n"
    "     telmora-report [--db PERCORSO] --forecast\n"
    "     telmora-report (--version | --help)\n");

QString usage() {
    return QCoreApplication::translate("ReportOptions", kUsage);
}

QString help() {
    return usage() +
           QCoreApplication::translate(
               "ReportOptions",
               "\n"
               "Stampa i resoconti di Telmora: i totali di un periodo (--internet, --pc), gli "
               "elenchi\n"
               "dei mesi e degli anni (--lists), le chiamate con le loro pagine e il loro traffico "
               "(--calls),\n"
               "le pagine web visitate (--pages), esporta le righe di un periodo in CSV o JSON "
               "(--export),\n"
               "prevede il tempo del mese al ritmo attuale (--forecast) e disegna il grafico d'uso "
               "in un\n"
               "file (--chart). Senza --db legge il database di Telmora accanto al programma o in\n"
               "$XDG_DATA_HOME/telmora.\n"
               "\n"
               "  --version  mostra la versione ed esce\n"
               "  --help     mostra questo aiuto ed esce\n");
}

namespace {

// Whether the pieces given make the request their mode asks for; --pages names the mode, or the
// rows of an export.
bool complete(Options& o, bool pages) {
    // Both checks and rewrites o, so it runs once, after every argument has been read.
    const bool period = o.kind.has_value();
    const bool out = !o.out.isEmpty();
    if (o.mode == Mode::Export) {
        // For an export, --pages and --internet/--pc exclude each other; --pc picks PC rows,
        // otherwise Internet stays.
        if (pages && o.activity) return false;
        if (pages) o.exportTable = ExportTable::Pages;
        if (o.activity == Activity::Pc) o.exportTable = ExportTable::Pc;
        // Exactly one of a period and --all is needed, so --month with --all, or neither, fails;
        // --out is refused.
        return period != o.all && !out;
    }
    // --all belongs to exports only.
    if (o.all) return false;
    if (pages) {
        // Mode::Totals here means no mode flag was given, so --pages with --calls, say, is
        // refused.
        if (o.mode != Mode::Totals) return false;
        o.mode = Mode::Pages;
    }
    switch (o.mode) {
        case Mode::Totals:
            return o.activity && period && !out;
        case Mode::Lists:
            return o.activity && !period && !out;
        case Mode::Calls:
            return !o.activity && period && !out;
        case Mode::Pages:
            // Pages takes no period or a single day, never a month or a year.
            return !o.activity && (!period || *o.kind == PeriodKind::Day) && !out;
        case Mode::Chart:
            // A chart needs a month or a year and a file to write.
            return !o.activity && period && *o.kind != PeriodKind::Day && out;
        case Mode::Forecast:
            return !o.activity && !period && !out;
        case Mode::Export:
            break;
    }
    return false;
}

}  // namespace

std::optional<Options> parseOptions(const QStringList& args, const QString& defaultDatabase) {
    Options o;
    o.database = defaultDatabase;
    bool databaseGiven = false;
    bool modeGiven = false;
    bool pages = false;
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Computed before any lambda moves i, so a flag that takes a value fails when it is the
        // last argument.
        const bool hasValue = i + 1 < args.size();
        auto setActivity = [&](Activity activity) {
            if (o.activity) return false;
            o.activity = activity;
            return true;
        };
        auto setPeriod = [&](PeriodKind kind) {
            // Only one of --day, --month and --year may be given; its value is consumed by ++i, so
            // the loop skips it.
            if (o.kind || !hasValue) return false;
            o.kind = kind;
            o.period = args[++i];
            return true;
        };
        auto setMode = [&](Mode mode) {
            // A flag is tracked instead of comparing modes, since Totals is both the default and a
            // valid mode.
            if (modeGiven) return false;
            o.mode = mode;
            modeGiven = true;
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--db") && hasValue && !databaseGiven) {
            o.database = args[++i];
            databaseGiven = true;
        } else if (a == QLatin1String("--out") && hasValue && o.out.isEmpty() &&
                   !args[i + 1].isEmpty()) {
            o.out = args[++i];
        } else if (a == QLatin1String("--internet")) {
            ok = setActivity(Activity::Internet);
        } else if (a == QLatin1String("--pc")) {
            ok = setActivity(Activity::Pc);
        } else if (a == QLatin1String("--day")) {
            ok = setPeriod(PeriodKind::Day);
        } else if (a == QLatin1String("--month")) {
            ok = setPeriod(PeriodKind::Month);
        } else if (a == QLatin1String("--year")) {
            ok = setPeriod(PeriodKind::Year);
        } else if (a == QLatin1String("--lists")) {
            ok = setMode(Mode::Lists);
        } else if (a == QLatin1String("--calls")) {
            ok = setMode(Mode::Calls);
        } else if (a == QLatin1String("--pages")) {
            ok = !pages;
            pages = true;
        } else if (a == QLatin1String("--chart")) {
            ok = setMode(Mode::Chart);
        } else if (a == QLatin1String("--export") && hasValue) {
            // The format word is consumed even when it is not a known format; ok is then false and
            // the line is rejected.
            const std::optional<ExportFormat> format = exportFormatNamed(args[++i]);
            ok = format && setMode(Mode::Export);
            if (ok) o.exportFormat = *format;
        } else if (a == QLatin1String("--all")) {
            ok = !o.all;
            o.all = true;
        } else if (a == QLatin1String("--forecast")) {
            ok = setMode(Mode::Forecast);
        } else {
            ok = false;
        }
        // The first bad argument ends parsing with nothing.
        if (!ok) return std::nullopt;
    }
    if (!complete(o, pages)) return std::nullopt;
    return o;
}

bool asksForChart(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Only an exact "--chart" counts, wherever it stands in the list.
        if (std::strcmp(argv[i], "--chart") == 0) return true;
    }
    return false;
}

}  // namespace telmora::report
