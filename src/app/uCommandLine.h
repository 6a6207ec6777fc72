#pragma once
// The command lines of the programs: --version and --help answer at once and end the program;
// Telmora itself runs without arguments and refuses any other.

#include <QString>
#include <QStringList>
#include <optional>

namespace telmora {

struct CommandLineAnswer {
    int status = 0;
    QString out;  // for standard output
    QString err;  // for standard error
};

// The status of a command line that was refused.
inline constexpr int kUsageStatus = 2;

// The program's name and the version of the system, "telmora 2.4".
QString versionLine(const QString& program);

// --version or --help alone: the version line, or help, for standard output with status 0.
// Nothing for any other arguments. args as received, the program's own name first.
std::optional<CommandLineAnswer> versionOrHelp(const QStringList& args, const QString& program,
                                               const QString& help);

// Telmora's command line: nothing when there is no argument (the program runs); --version and
// --help answer, and anything else is refused with the usage and kUsageStatus.
std::optional<CommandLineAnswer> programCommandLine(const QStringList& args);

// Writes the answer's texts out in UTF-8; its status.
int printAnswer(const CommandLineAnswer& answer);

}  // namespace telmora
