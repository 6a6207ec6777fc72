/*
 * Formats the About window's information lines from system facts, with one free function per line.
 * Functions with a missing input return an empty string, so the label simply shows nothing. The
 * labels go through QCoreApplication::translate under the "uInfoLines" context. Memory appears
 * twice: in whole thousands of bytes for the line, and in gigabytes for the hint.
 */
#include "uInfoLines.h"

#include <QCoreApplication>
#include <QLocale>

namespace telmora {

QString osVersionText(const OsRelease& os) {
    return os.name + QStringLiteral(" (version ") + os.version + QLatin1Char(')');
}

QString cpuText(const CpuFacts& cpu) {
    if (!cpu.readable) return {};
    QString text = cpu.vendor + QStringLiteral(" (") + cpu.model + QLatin1Char(')');
    // The clock is added only when mhz has a value; trimmed removes the leading blank left when
    // the vendor is empty.
    if (cpu.mhz) text += QLatin1Char(' ') + QString::number(*cpu.mhz) + QStringLiteral(" MHz");
    return text.trimmed();
}

std::uint64_t thousandsRoundedHalfEven(std::uint64_t bytes) {
    std::uint64_t q = bytes / 1000;
    const std::uint64_t r = bytes % 1000;
    // For example, 1,500 bytes gives q = 1 and r = 500, and q is odd, so the result is 2; 2,500
    // stays 2; 2,501 becomes 3.
    if (r > 500 || (r == 500 && q % 2 == 1)) ++q;
    return q;
}

QString memoryText(const std::optional<MemoryStatus>& memory) {
    if (!memory) return {};
    return QCoreApplication::translate("uInfoLines", "Memoria totale: ") +
           QString::number(thousandsRoundedHalfEven(memory->totalBytes)) +
           QCoreApplication::translate("uInfoLines", " KB  Memoria disponibile: ") +
           QString::number(thousandsRoundedHalfEven(memory->availableBytes)) +
           QStringLiteral(" KB");
}

QString memoryGigabytesText(const std::optional<MemoryStatus>& memory) {
    if (!memory) return {};
    // A fixed Italian locale gives a decimal comma whatever the system locale: 33,600,000,000
    // bytes becomes "33,6 GB".
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const auto gb = [&](std::uint64_t bytes) {
        return italian.toString(static_cast<double>(bytes) / 1e9, 'f', 1) + QStringLiteral(" GB");
    };
    return QCoreApplication::translate("uInfoLines", "Memoria totale: ") + gb(memory->totalBytes) +
           QCoreApplication::translate("uInfoLines", "  Memoria disponibile: ") +
           gb(memory->availableBytes);
}

QString browserText(const QString& version) {
    if (version.isEmpty()) return {};
    return QCoreApplication::translate("uInfoLines", "Browser: ") + version;
}

QString firstStartText(const QString& primoavvio) {
    return QCoreApplication::translate("uInfoLines", "Primo avvio Telmora:  ") + primoavvio;
}

QString abnormalStopsText(int abnormalStops) {
    return QCoreApplication::translate("uInfoLines", "Arresti anomali:  ") +
           QString::number(abnormalStops);
}

}  // namespace telmora
