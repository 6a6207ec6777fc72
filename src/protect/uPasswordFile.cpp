/*
 * Keeps the password in a two-line file: a key, then the password encoded with that key and mixed
 * with noise. SavePassword writes both lines through a save file with owner-only access.
 * ReadPassword splits the lines and decodes them. It gives kPasswordFailure for a file too short
 * or decoding to nothing, and throws Error only when the file is missing or cannot be read.
 * PasswordMatches compares a typed entry with that result. The remaining helpers name the file,
 * tell whether it exists, remove it or restrict its access.
 */
#include "uPasswordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "uError.h"
#include "uPasswordCodec.h"

namespace telmora {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The noise the password is mixed with: 1 to 5 characters in front, 0 to 4 after each code one.
constexpr int kMostNoise = 5;
constexpr int kLeastNoise = 0;

// The verb is marked for translation where it is passed and translated here, in the same context,
// before it goes into the sentence with the path and the system's reason.
QString cannot(const char* verb, const QString& path, const QString& reason) {
    return QCoreApplication::translate("uPasswordFile",
                                       "Impossibile %1 il file della password %2: %3")
        .arg(QCoreApplication::translate("uPasswordFile", verb), path, reason);
}

bool isBlankOrControl(QChar c) {
    // Code points up to 0x20 cover NUL through the space; the other two tests add wider Unicode
    // blanks and control characters.
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

// One line of the file: up to CR LF, LF or CR; nothing when the text has no line left.
bool takeLine(const QByteArray& text, qsizetype& at, QByteArray& line) {
    // at is left unchanged when nothing is left, so a file holding only a key line gives no second
    // line.
    if (at >= text.size()) return false;
    qsizetype end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    line = text.mid(at, end - at);
    // Example: "K\r\nE\r\n" from 0 gives "K" with at 3, then "E" with at 6, then nothing. A last
    // line with no terminator is still returned.
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    at = end;
    return true;
}

}  // namespace

QString passwordFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Used only when set and absolute; a relative value falls back to the home folder, as an unset
    // one does.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString passwordFilePath(const QString& programFile, const QString& folder) {
    // completeBaseName drops only the last suffix: "telmora.exe" gives "telmora".
    const QString name = QFileInfo(programFile).completeBaseName();
    return QDir(folder).filePath(PasswordFileName(name) + QStringLiteral(".qrlt"));
}

bool passwordFileExists(const QString& passwordFile) {
    return !passwordFile.isEmpty() && QFileInfo::exists(passwordFile);
}

QString trimPassword(const QString& typed) {
    // Only the ends are trimmed: "  ab c\t" gives "ab c".
    qsizetype first = 0, last = typed.size();
    while (first < last && isBlankOrControl(typed[first])) ++first;
    while (last > first && isBlankOrControl(typed[last - 1])) --last;
    return typed.mid(first, last - first);
}

bool PasswordMatches(const QString& typed, const QByteArray& stored) {
    // An empty entry, an empty result or a damaged file never match, so no entry can pass a file
    // that failed to read.
    if (typed.isEmpty() || stored.isEmpty() || stored == kPasswordFailure) return false;
    return typed.toUtf8() == stored;
}

void SavePassword(const QString& passwordFile, const QString& password) {
    const QString source = QStringLiteral("TMainForm");
    const QString folder = QFileInfo(passwordFile).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        throw Error(source, QCoreApplication::translate(
                                "uPasswordFile",
                                "Impossibile creare la cartella %1 del file della password")
                                .arg(folder));
    }
    const QByteArray key = NewPasswordKey();
    const QByteArray encoded = EncodePassword(password.toUtf8(), key, kMostNoise, kLeastNoise);

    QSaveFile file(passwordFile);
    // Owner-only before the first byte is written, so the new file is never readable by others.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly)) {
        throw Error(source, cannot(QT_TRANSLATE_NOOP("uPasswordFile", "scrivere"), passwordFile,
                                   file.errorString()));
    }
    // The key is the first line and the encoded text the second, both ending in CR LF; takeLine
    // also reads LF or CR alone.
    const QByteArray text = key + "\r\n" + encoded + "\r\n";
    // A short write or a failed commit throws before the file is replaced; without a commit,
    // QSaveFile leaves any existing file as it was.
    if (file.write(text) != text.size() || !file.commit()) {
        throw Error(source, cannot(QT_TRANSLATE_NOOP("uPasswordFile", "scrivere"), passwordFile,
                                   file.errorString()));
    }
}

QByteArray ReadPassword(const QString& passwordFile, const QString& source) {
    QFile file(passwordFile);
    // A missing file is an Error here, unlike too few lines, which count as a damaged file and
    // return kPasswordFailure.
    if (!file.exists()) {
        throw Error(source, QCoreApplication::translate("uPasswordFile",
                                                        "Il file della password %1 non esiste")
                                .arg(passwordFile));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(source, cannot(QT_TRANSLATE_NOOP("uPasswordFile", "leggere"), passwordFile,
                                   file.errorString()));
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw Error(source, cannot(QT_TRANSLATE_NOOP("uPasswordFile", "leggere"), passwordFile,
                                   file.errorString()));
    }
    qsizetype at = 0;
    QByteArray key, encoded;
    if (!takeLine(text, at, key) || !takeLine(text, at, encoded)) return kPasswordFailure;
    const QByteArray password = DecodePassword(encoded, key);
    // No password is ever saved empty: a key with nothing after it is a damaged file too.
    return password.isEmpty() ? kPasswordFailure : password;
}

void DeletePasswordFile(const QString& passwordFile) {
    QFile file(passwordFile);
    // A file that is already gone is not an error.
    if (file.exists() && !file.remove()) {
        throw Error(QStringLiteral("TMainForm"),
                    cannot(QT_TRANSLATE_NOOP("uPasswordFile", "eliminare"), passwordFile,
                           file.errorString()));
    }
}

void HidePasswordFile(const QString& passwordFile) {
    // Does nothing when there is no file.
    if (passwordFileExists(passwordFile)) QFile::setPermissions(passwordFile, kOwnerOnly);
}

}  // namespace telmora
