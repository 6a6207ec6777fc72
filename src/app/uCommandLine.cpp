/*
 * Answers the command line before the program starts. programCommandLine yields nothing for a bare
 * run, the version or help text for --version or --help given alone, and otherwise an error text
 * with the usage and kUsageStatus. versionOrHelp handles the two options and takes the program's
 * name and help text as arguments. printAnswer writes the answer's two texts to standard output
 * and standard error in UTF-8 and returns the exit status.
 */
#include "uCommandLine.h"

#include <QCoreApplication>
#include <cstdio>

#include "telmora_version.h"

namespace telmora {
namespace {

const QString kProgram = QStringLiteral("telmora");

// The usage ends in a newline, so it can follow the refusal line and come before the rest of the
// help.
QString usage() {
    return QCoreApplication::translate("uCommandLine", "Uso: telmora [--version | --help]\n");
}

QString programHelp() {
    return usage() + QCoreApplication::translate(
                         "uCommandLine",
                         "\n"
                         "Telmora conta il tempo passato al computer e quello delle connessioni "
                         "dial-up.\n"
                         "Parte senza argomenti e resta nell'area di notifica. Il database, le "
                         "impostazioni e il\n"
                         "registro degli errori stanno accanto al programma quando la sua "
                         "cartella è scrivibile,\n"
                         "altrimenti in $XDG_DATA_HOME/telmora (di solito "
                         "~/.local/share/telmora).\n"
                         "\n"
                         "  --version  mostra la versione ed esce\n"
                         "  --help     mostra questo aiuto ed esce\n");
}

// Nothing is written for an empty text. The byte count is that of the UTF-8 encoding, not the
// number of characters.
void write(const QString& text, std::FILE* stream) {
    if (text.isEmpty()) return;
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stream);
}

}  // namespace

// TELMORA_VERSION must be a string literal: it is joined with the space and newline at compile
// time.
QString versionLine(const QString& program) {
    return program + QStringLiteral(" " TELMORA_VERSION "\n");
}

std::optional<CommandLineAnswer> versionOrHelp(const QStringList& args, const QString& program,
                                               const QString& help) {
    // Exactly one argument after the program's name. "--help --version" or "--help x" fall through
    // to nothing here.
    if (args.size() != 2) return std::nullopt;
    if (args[1] == QLatin1String("--version"))
        return CommandLineAnswer{0, versionLine(program), {}};
    if (args[1] == QLatin1String("--help")) return CommandLineAnswer{0, help, {}};
    return std::nullopt;
}

std::optional<CommandLineAnswer> programCommandLine(const QStringList& args) {
    // Only the program's own name, or an empty list: the program runs.
    if (args.size() <= 1) return std::nullopt;
    if (auto answer = versionOrHelp(args, kProgram, programHelp())) return answer;
    // The first argument that does not belong: after a lone option, what follows it.
    const bool option = args[1] == QLatin1String("--version") || args[1] == QLatin1String("--help");
    const QString& refused = args[option ? 2 : 1];
    return CommandLineAnswer{
        kUsageStatus,
        {},
        QCoreApplication::translate("uCommandLine", "telmora: argomento non riconosciuto: %1\n")
                .arg(refused) +
            usage()};
}

int printAnswer(const CommandLineAnswer& answer) {
    write(answer.out, stdout);
    write(answer.err, stderr);
    // Both streams are flushed even when there was nothing to write. A failed flush turns status 0
    // into 1, while a nonzero status is kept. For example, --version with a closed standard output
    // ends with 1.
    const bool flushed = std::fflush(stdout) == 0 && std::fflush(stderr) == 0;
    return flushed || answer.status != 0 ? answer.status : 1;
}

}  // namespace telmora
