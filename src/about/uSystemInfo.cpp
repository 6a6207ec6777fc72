/*
 * Gathers the About window's machine facts from Linux files. The distribution comes from the first
 * readable os-release file, and the processor comes from the first block of cpuinfo, with the
 * sysfs maximum clock as a fallback. Memory comes from meminfo or else sysinfo(). read() runs the
 * three readers plus the browser lookup and turns each into display text. Unreadable files only
 * leave fields empty; a clock that is present but not a usable number is added to problems
 * instead.
 */
#include "uSystemInfo.h"

#include <sys/sysinfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <cmath>

#include "uBrowserVersion.h"
#include "uInfoLines.h"

namespace telmora {
namespace {

// Origin name carried by every problem this file reports.
const QString kSource = QStringLiteral("SystemInfo");

// Open or read failures become nullopt, so callers treat unreadable and absent files alike; an
// empty file gives an empty array, not nullopt.
std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Files under /proc and /sys report no size: read until the end.
    QByteArray data = file.readAll();
    // A read error after a successful open also counts as unreadable, so partial data is never
    // parsed.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

// An os-release value: bare, or in single or double quotes (double quotes allow \-escapes).
QString unquote(const QString& raw) {
    // Single-quoted values are returned verbatim, with no escapes; a lone quote character is
    // shorter than two and is left as it is.
    if (raw.size() >= 2 && raw.front() == QLatin1Char('\'') && raw.back() == QLatin1Char('\'')) {
        return raw.mid(1, raw.size() - 2);
    }
    if (raw.size() >= 2 && raw.front() == QLatin1Char('"') && raw.back() == QLatin1Char('"')) {
        QString out;
        const QString inner = raw.mid(1, raw.size() - 2);
        for (qsizetype i = 0; i < inner.size(); ++i) {
            // A backslash drops itself and keeps the next character: inner a\"b gives a"b. A final
            // backslash with nothing after it is kept.
            if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size()) ++i;
            out += inner[i];
        }
        return out;
    }
    // Bare values, and values quoted on one side only, come back unchanged.
    return raw;
}

// The first processor's "key : value" lines: the first value of each key wins, so the later
// processors add nothing but the lines some ARM kernels put after all of them.
QHash<QString, QString> firstProcessor(const QString& text) {
    QHash<QString, QString> fields;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The split is at the first colon, so values that contain colons stay whole.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        // Keys are trimmed and lower-cased, so "CPU MHz\t" is found as "cpu mhz".
        const QString key = line.left(colon).trimmed().toLower();
        if (!fields.contains(key)) fields.insert(key, line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The companies behind the ARM "CPU implementer" codes, and ARM's own cores by "CPU part".
QString armImplementer(const QString& code) {
    static const QHash<int, QString> names{
        {0x41, QStringLiteral("ARM")},      {0x42, QStringLiteral("Broadcom")},
        {0x43, QStringLiteral("Cavium")},   {0x48, QStringLiteral("HiSilicon")},
        {0x4e, QStringLiteral("NVIDIA")},   {0x50, QStringLiteral("APM")},
        {0x51, QStringLiteral("Qualcomm")}, {0x53, QStringLiteral("Samsung")},
        {0x56, QStringLiteral("Marvell")},  {0x61, QStringLiteral("Apple")},
        {0x69, QStringLiteral("Intel")},    {0xc0, QStringLiteral("Ampere")},
    };
    bool ok = false;
    // Base 0 reads "0x41" as hexadecimal; an unknown or unparsable code is shown as written.
    const int value = code.toInt(&ok, 0);
    return ok ? names.value(value, code) : code;
}

QString armCore(int implementer, const QString& part) {
    static const QHash<int, QString> cores{
        {0xb76, QStringLiteral("ARM1176")},     {0xc07, QStringLiteral("Cortex-A7")},
        {0xc09, QStringLiteral("Cortex-A9")},   {0xc0f, QStringLiteral("Cortex-A15")},
        {0xd03, QStringLiteral("Cortex-A53")},  {0xd04, QStringLiteral("Cortex-A35")},
        {0xd05, QStringLiteral("Cortex-A55")},  {0xd07, QStringLiteral("Cortex-A57")},
        {0xd08, QStringLiteral("Cortex-A72")},  {0xd09, QStringLiteral("Cortex-A73")},
        {0xd0a, QStringLiteral("Cortex-A75")},  {0xd0b, QStringLiteral("Cortex-A76")},
        {0xd0c, QStringLiteral("Neoverse-N1")}, {0xd0d, QStringLiteral("Cortex-A77")},
        {0xd40, QStringLiteral("Neoverse-V1")}, {0xd41, QStringLiteral("Cortex-A78")},
        {0xd49, QStringLiteral("Neoverse-N2")}, {0xd4f, QStringLiteral("Neoverse-V2")},
    };
    bool ok = false;
    const int value = part.toInt(&ok, 0);
    // Core names are used only for implementer 0x41. Any other implementer, or a part that does
    // not parse, gives "part " plus the raw text: part 0xd03 of implementer 0x51 shows as "part
    // 0xd03".
    if (ok && implementer == 0x41 && cores.contains(value)) return cores.value(value);
    return QStringLiteral("part ") + part;
}

}  // namespace

OsRelease SystemInfo::readOsRelease() const {
    OsRelease os;
    // Only the first readable file is parsed: the break stops the loop even when that file lacks
    // NAME or VERSION_ID.
    for (const QString& path : sources_.osRelease) {
        const std::optional<QByteArray> data = readWhole(path);
        if (!data) continue;
        for (const QString& line : QString::fromUtf8(*data).split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith(QLatin1Char('#'))) continue;
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            // eq <= 0 skips lines without '=' as well as lines with an empty key.
            if (eq <= 0) continue;
            const QString key = trimmed.left(eq);
            // A key that appears twice is set twice, so its later value wins.
            if (key == QLatin1String("NAME")) os.name = unquote(trimmed.mid(eq + 1));
            if (key == QLatin1String("VERSION_ID")) os.version = unquote(trimmed.mid(eq + 1));
        }
        break;
    }
    return os;
}

CpuFacts SystemInfo::readCpu(std::vector<Error>& problems) const {
    CpuFacts cpu;
    const std::optional<QByteArray> data = readWhole(sources_.cpuinfo);
    // An unreadable cpuinfo leaves readable false and the clock unset; the sysfs clock is then not
    // tried at all.
    if (!data) return cpu;
    cpu.readable = true;
    const QHash<QString, QString> f = firstProcessor(QString::fromUtf8(*data));

    // A vendor_id line wins; only without one is the implementer code turned into a name.
    if (f.contains(QStringLiteral("vendor_id"))) {
        cpu.vendor = f.value(QStringLiteral("vendor_id"));
    } else if (f.contains(QStringLiteral("cpu implementer"))) {
        cpu.vendor = armImplementer(f.value(QStringLiteral("cpu implementer")));
    }
    if (f.contains(QStringLiteral("model name"))) {
        cpu.model = f.value(QStringLiteral("model name"));
    } else if (f.contains(QStringLiteral("cpu part"))) {
        bool ok = false;
        // A missing or non-numeric implementer becomes -1, which never matches, so the part is
        // shown raw.
        const int implementer = f.value(QStringLiteral("cpu implementer")).toInt(&ok, 0);
        cpu.model = armCore(ok ? implementer : -1, f.value(QStringLiteral("cpu part")));
    }

    if (f.contains(QStringLiteral("cpu mhz"))) {
        const QString raw = f.value(QStringLiteral("cpu mhz"));
        bool ok = false;
        const double mhz = raw.toDouble(&ok);
        // Only finite clocks in [0, 1e9) MHz are accepted, then rounded to the nearest MHz:
        // 2593.906 becomes 2594.
        if (ok && std::isfinite(mhz) && mhz >= 0 && mhz < 1e9) {
            cpu.mhz = std::llround(mhz);
        } else {
            problems.emplace_back(
                kSource,
                QCoreApplication::translate("uSystemInfo", "Valore non valido per 'cpu MHz': '%1'")
                    .arg(raw));
        }
    } else if (const std::optional<QByteArray> khz = readWhole(sources_.cpuMaxFreq)) {
        bool ok = false;
        // This branch is reached only when cpuinfo has no clock line; an invalid one does not fall
        // back here. An unreadable sysfs file leaves the clock unset and reports no problem.
        const qint64 value = QString::fromLatin1(*khz).trimmed().toLongLong(&ok);
        if (ok && value >= 0) {
            // kHz become MHz rounded half up: 1800000 gives 1800, and 1499500 gives 1500.
            cpu.mhz = (value + 500) / 1000;
        } else {
            problems.emplace_back(
                kSource,
                QCoreApplication::translate("uSystemInfo", "Valore non valido per '%1': '%2'")
                    .arg(sources_.cpuMaxFreq, QString::fromLatin1(*khz).trimmed()));
        }
    }
    return cpu;
}

std::optional<MemoryStatus> SystemInfo::readMemory() const {
    // A supplied memory function replaces the meminfo path entirely, sysinfo() fallback included.
    return sources_.memory ? sources_.memory() : meminfoMemory(sources_.meminfo);
}

SystemSummary SystemInfo::read() const {
    SystemSummary summary;
    summary.os = osVersionText(readOsRelease());
    summary.cpu = cpuText(readCpu(summary.problems));
    // Memory is read once, so both memory texts describe the same sample.
    const std::optional<MemoryStatus> memory = readMemory();
    summary.memory = memoryText(memory);
    summary.memoryGigabytes = memoryGigabytesText(memory);
    summary.browser =
        browserText(sources_.browserVersion ? sources_.browserVersion() : defaultBrowserVersion());
    return summary;
}

std::optional<MemoryStatus> meminfoMemory(const QString& path) {
    const std::optional<QByteArray> data = readWhole(path);
    // A file that cannot be read falls back to sysinfo(), which may itself give nullopt.
    if (!data) return sysinfoMemory();
    // Lines such as "MemAvailable:   24540380 kB".
    std::optional<std::uint64_t> total;
    std::optional<std::uint64_t> available;
    for (const QByteArray& line : data->split('\n')) {
        // simplified() collapses runs of whitespace, so parts[0] is the key with its colon and
        // parts[1] is the number.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        bool ok = false;
        const std::uint64_t kib = parts[1].toULongLong(&ok);
        if (!ok) continue;
        // Values are taken as KiB and multiplied by 1024: 24540380 kB is 25129349120 bytes.
        if (parts[0] == "MemTotal:") total = kib * 1024;
        if (parts[0] == "MemAvailable:") available = kib * 1024;
    }
    if (!total || !available) return sysinfoMemory();
    return MemoryStatus{*total, *available};
}

std::optional<MemoryStatus> sysinfoMemory() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return std::nullopt;
    // mem_unit is the size in bytes of one counted unit; 0 is treated as 1. freeram counts only
    // unused memory, not an estimate like MemAvailable.
    const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    // Casting before multiplying keeps the product in 64 bits.
    return MemoryStatus{static_cast<std::uint64_t>(info.totalram) * unit,
                        static_cast<std::uint64_t>(info.freeram) * unit};
}

}  // namespace telmora
