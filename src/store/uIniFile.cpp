/*
 * Reads and writes key=value lines grouped under [section] headers. The whole file is read again
 * on every call, so nothing is kept between calls. Section and key names match without regard to
 * case, and a read takes the first matching key under any header of that name. A write edits the
 * lines in memory and puts the whole file back through replaceFileDurably, as UTF-8 with LF line
 * ends. Every write failure becomes the same "Unable to write to" Error.
 */
#include "uIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include "uDurableFiles.h"
#include "uError.h"

namespace telmora {
namespace {

[[noreturn]] void unableToWrite(const QString& path) {
    throw Error(QStringLiteral("TIniFile"), QStringLiteral("Unable to write to %1").arg(path));
}

// The file's lines (an unreadable file leaves nothing at all: a write must then fail instead of
// replacing the file with its one key).
std::optional<QStringList> readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing file reads as empty, so a write creates it holding one section.
        if (!QFileInfo::exists(path)) return QStringList();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    // UTF-8 unless a byte-order mark says UTF-16 or UTF-32 (a file saved by another editor);
    // the mark itself is no part of the first line. Written back, the file is UTF-8.
    QStringDecoder decode(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Lines ending in CR LF lose the CR, so files with either kind of line end read the same.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    // A final line end would otherwise leave an empty last line, which a write would then keep as
    // a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The section a header line opens, or nothing when the line is no header.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        // Blanks inside the brackets are dropped, so "[ Main ]" opens Main.
        return t.mid(1, t.size() - 2).trimmed();
    }
    return std::nullopt;
}

bool keyMatches(const QString& line, const QString& key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    // Only the text before the first '=' is the name, so "Key = a=b" matches key and has the value
    // "a=b".
    return line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<std::int64_t> parseProfileInteger(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    std::int64_t v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        v = static_cast<std::int64_t>(t.mid(2).toULongLong(&ok, 16));
        // Hexadecimal is read as unsigned and then cast, so 0x1F gives 31. "0x" with no digits is
        // refused.
        if (t.size() <= 2) ok = false;
    } else {
        // A decimal number may carry a sign. Anything else, such as "12a", is refused.
        v = t.toLongLong(&ok, 10);
    }
    if (!ok) return std::nullopt;
    return v;
}

std::optional<QStringList> readProfileLines(const QString& path) {
    return readLines(path);
}

std::optional<QString> profileValue(const QStringList& lines, const QString& section,
                                    const QString& key) {
    bool inSection = false;
    for (const QString& line : lines) {
        if (const auto s = sectionOf(line)) {
            // Each header switches the search on or off. A second header with the same name is
            // searched too, and lines before any header never match.
            inSection = sameName(*s, section);
        } else if (inSection && keyMatches(line, key)) {
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        }
    }
    return std::nullopt;
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const {
    // An unreadable file reads the same as an empty one here, so every read falls back to its
    // default.
    return profileValue(readLines(path_).value_or(QStringList()), section, key);
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return rawValue(section, key).has_value();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return rawValue(section, key).value_or(def);
}

std::int64_t IniFile::readInteger(const QString& section, const QString& key,
                                  std::int64_t def) const {
    const auto raw = rawValue(section, key);
    if (!raw) return def;
    return parseProfileInteger(*raw).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    // Any integer other than 0 is true. A text such as "true" is no integer and gives the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const {
    const auto existing = readLines(path_);
    // An unreadable file must not be replaced by a file holding only this key.
    if (!existing) unableToWrite(path_);
    QStringList lines = *existing;
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;  // after the last non-blank line of the section
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        if (const auto s = sectionOf(lines[i])) {
            // Only the first section of that name is edited, and the next header ends it.
            if (sectionAt >= 0) break;
            if (sameName(*s, section)) {
                sectionAt = i;
                insertAt = i + 1;
            }
        } else if (sectionAt >= 0) {
            if (keyMatches(lines[i], key)) {
                // The whole line is replaced, so its old spacing and the key's old case give way
                // to key=value as given.
                lines[i] = entry;
                done = true;
            } else if (!lines[i].trimmed().isEmpty()) {
                // Inserting after the last non-blank line keeps the blank lines before the next
                // header below the new entry. For "[A]", "x=1", "", "[B]", writing y puts y=...
                // right after x=1.
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            // A new section is set off from the text above it by one blank line.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry);
        } else {
            lines.insert(insertAt, entry);
        }
    }
    // A file that exists but cannot be written fails here, before any temporary file is made.
    if (QFileInfo(path_).exists() && !QFileInfo(path_).isWritable()) unableToWrite(path_);
    try {
        replaceFileDurably(path_, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                           QStringLiteral("TIniFile"));
    } catch (const Error&) {
        // Every failure of the durable write is reported as the same one-line message.
        unableToWrite(path_);
    }
}

void IniFile::writeInteger(const QString& section, const QString& key, std::int64_t value) const {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) const {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace telmora
