// The settings file: names without case, defaults for what cannot be read, writes that keep the
// rest of the file, refuse plainly when the file cannot be written, and survive a kill.

#include "uIniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "uError.h"

namespace telmora {
namespace {

using test::fileBytes;

// Truncates, so a file left by an earlier case is replaced whole.
void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Hidden entries are listed too, so a leftover file whose name starts with a dot is still counted.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Mixes good values with ones that are not plain numbers, blanks around key and value, and mixed
// case in names, for the reading table below.
const QByteArray kSettings =
    "[Opzioni]\n"
    "TracciaWeb=1\n"
    " rg = 1 \n"
    "anomalo=yes\n"
    "hdaylimit=abc\n"
    "hmonthlimit=0x1F\n"
    "daylimit=-5\n"
    "monthlimit=+7\n"
    "disconnectday=0x\n"
    "disconnectmonth=\n"
    "dodici=12abc\n"
    "primoavvio=05/03/2004 18.07.31\n"
    "\n"
    "[ArrestiAnomali]\n"
    "Arresti=4\n";

TEST(IniFile, ReadsValuesOrTheirDefaults) {
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(QStringLiteral("telmora.ini")));
    const IniFile missing(dir.filePath(QStringLiteral("nessuno.ini")));
    writeFile(ini.path(), kSettings);

    enum class Kind { Integer, Boolean, Text };
    struct Case {
        const IniFile* file;
        const char* section;
        const char* key;
        Kind kind;
        qint64 def;
        const char* expected;
    };
    // Integers must parse whole: "0x1F" reads as 31 and "+7" as 7, but "abc", "0x", an empty value
    // and "12abc" all give the default; a key found only in another section gives its default too.
    const Case cases[] = {
        {&ini, "opzioni", "tracciaweb", Kind::Boolean, 0, "1"},  // names without case
        {&ini, "OPZIONI", "RG", Kind::Integer, 0, "1"},          // blanks around = and value
        {&ini, "opzioni", "anomalo", Kind::Boolean, 0, "0"},     // yes is no number
        {&ini, "opzioni", "hdaylimit", Kind::Integer, 1, "1"},
        {&ini, "opzioni", "hmonthlimit", Kind::Integer, 1, "31"},
        {&ini, "opzioni", "daylimit", Kind::Integer, 0, "-5"},
        {&ini, "opzioni", "daylimit", Kind::Boolean, 0, "1"},  // any number but 0 is true
        {&ini, "opzioni", "monthlimit", Kind::Integer, 0, "7"},
        {&ini, "opzioni", "disconnectday", Kind::Integer, 9, "9"},
        {&ini, "opzioni", "disconnectmonth", Kind::Integer, 9, "9"},
        {&ini, "opzioni", "dodici", Kind::Integer, 9, "9"},
        {&ini, "opzioni", "primoavvio", Kind::Text, 0, "05/03/2004 18.07.31"},
        {&ini, "arrestianomali", "arresti", Kind::Integer, 0, "4"},
        {&ini, "opzioni", "arresti", Kind::Integer, 0, "0"},  // a key of another section
        {&ini, "opzioni", "mancante", Kind::Integer, 3, "3"},
        {&ini, "mancante", "rg", Kind::Integer, 3, "3"},
        {&missing, "opzioni", "hdaylimit", Kind::Integer, 1, "1"},
        {&missing, "opzioni", "primoavvio", Kind::Text, 0, ""},
    };
    for (const Case& c : cases) {
        const QString section = QString::fromLatin1(c.section), key = QString::fromLatin1(c.key);
        QString got;
        switch (c.kind) {
            case Kind::Integer:
                got = QString::number(c.file->readInteger(section, key, c.def));
                break;
            case Kind::Boolean:
                // For Boolean cases the default is true when def is not 0; the result is written
                // as "1" or "0" to compare with the table.
                got = c.file->readBool(section, key, c.def != 0) ? QStringLiteral("1")
                                                                 : QStringLiteral("0");
                break;
            case Kind::Text:
                got = c.file->readString(section, key, QString());
                break;
        }
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
    }
    // valueExists ignores case, looks only in the named section, and is false for a file that does
    // not exist.
    EXPECT_TRUE(ini.valueExists(QStringLiteral("OPZIONI"), QStringLiteral("PrimoAvvio")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("opzioni"), QStringLiteral("arresti")));
    EXPECT_FALSE(missing.valueExists(QStringLiteral("opzioni"), QStringLiteral("primoavvio")));
}

TEST(IniFile, AWriteChangesOneKeyAndKeepsEverythingElse) {
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(QStringLiteral("telmora.ini")));
    writeFile(ini.path(), kSettings);

    ini.writeInteger(QStringLiteral("OPZIONI"), QStringLiteral("Rg"), 0);
    ini.writeBool(QStringLiteral("opzioni"), QStringLiteral("nuova"), true);
    ini.writeBool(QStringLiteral("arrestianomali"), QStringLiteral("anomalo"), true);
    ini.writeString(QStringLiteral("altra"), QStringLiteral("k"), QStringLiteral("v"));

    // Only the changed line and the three added ones differ from the file as it was.
    QByteArray expected = kSettings;
    // The rewritten line loses its blanks and takes the key's case as the writer gave it, "Rg".
    expected.replace(" rg = 1 \n", "Rg=0\n");
    // A new key goes after the last key of its section, before the blank line that ends it.
    expected.replace("18.07.31\n\n", "18.07.31\nnuova=1\n\n");
    // A key for the last section is appended at the end of the file, and a new section follows
    // after a blank line.
    expected += "anomalo=1\n\n[altra]\nk=v\n";
    EXPECT_EQ(fileBytes(ini.path()), expected);
    // No file with the .tmp suffix may stay beside the settings.
    EXPECT_FALSE(QFile::exists(ini.path() + QStringLiteral(".tmp")));

    // The first start creates the file from nothing.
    const IniFile fresh(dir.filePath(QStringLiteral("nuovo.ini")));
    fresh.writeBool(QStringLiteral("arrestianomali"), QStringLiteral("anomalo"), true);
    fresh.writeString(QStringLiteral("opzioni"), QStringLiteral("primoavvio"),
                      QStringLiteral("05/03/2004 18.07.31"));
    // In a new file the sections appear in the order they were first written, separated by a blank
    // line.
    EXPECT_EQ(fileBytes(fresh.path()), QByteArray("[arrestianomali]\n"
                                                  "anomalo=1\n"
                                                  "\n"
                                                  "[opzioni]\n"
                                                  "primoavvio=05/03/2004 18.07.31\n"));
}

// A file another editor saved with a byte-order mark is read whole, and written back as UTF-8.
TEST(IniFile, AFileWithAByteOrderMarkIsReadAndWrittenBackAsUtf8) {
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(QStringLiteral("telmora.ini")));
    const QString text = QStringLiteral("[opzioni]\r\nrg=1\r\nprimoavvio=05/03/2004 18.07.31\r\n");
    const struct {
        const char* what;
        QStringConverter::Encoding encoding;
    } cases[] = {{"UTF-16LE", QStringConverter::Utf16LE},
                 {"UTF-16BE", QStringConverter::Utf16BE},
                 {"UTF-8", QStringConverter::Utf8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringEncoder encode(c.encoding, QStringConverter::Flag::WriteBom);
        // Written with WriteBom, the text starts with a byte-order mark for its encoding, and its
        // lines end in CRLF.
        writeFile(ini.path(), encode(text));
        EXPECT_EQ(ini.readInteger(QStringLiteral("opzioni"), QStringLiteral("rg"), 0), 1);
        ini.writeBool(QStringLiteral("opzioni"), QStringLiteral("tracciaweb"), true);
        // The file is written back as UTF-8 with no byte-order mark and lines ending in LF, with
        // the new key at the end of its section.
        EXPECT_EQ(fileBytes(ini.path()), QByteArray("[opzioni]\nrg=1\nprimoavvio=05/03/2004 "
                                                    "18.07.31\ntracciaweb=1\n"));
    }
}

// Permissions are checked by a process that is not root, since root may write anywhere.
TEST(IniFile, AWriteThatCannotBeDoneFailsAndLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        mode_t folderMode;
        int fileMode;  // -1: no file
    };
    const Case cases[] = {
        {"read-only folder, no file", 0555, -1},
        {"read-only folder", 0555, 0644},
        {"read-only file", 0755, 0444},
        {"file that cannot be read", 0755, 0000},
        {"file that can be written but not read", 0755, 0200},
    };
    QTemporaryDir dir;
    // 0711 lets the unprivileged user pass through the root into each case folder without listing
    // it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    int n = 0;
    for (const Case& c : cases) {
        const QString folder = dir.filePath(QStringLiteral("case%1").arg(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/telmora.ini");
        if (c.fileMode >= 0) {
            writeFile(path, kSettings);
            // The file goes to the unprivileged user before its chmod, so the mode set is the one
            // that user meets.
            test::handToUnprivilegedUser(path);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        }
        test::handToUnprivilegedUser(folder);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QStringList entriesBefore = folderEntries(folder);

        const std::string out = test::runWithoutRoot([&] {
            IniFile(path).writeInteger(QStringLiteral("opzioni"), QStringLiteral("rg"), 0);
            return std::string("written");
        });
        // The test expects the lambda's output to be "error: " followed by the message, never
        // "written", in every case, including a file that can be written but not read.
        EXPECT_EQ(QString::fromStdString(out), QStringLiteral("error: Unable to write to ") + path)
            << c.what;
        // Nothing is added to or taken from the folder, and an existing file keeps both its bytes
        // and its mode.
        EXPECT_EQ(folderEntries(folder), entriesBefore) << c.what;
        if (c.fileMode >= 0) {
            EXPECT_EQ(fileBytes(path), kSettings) << c.what;
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(c.fileMode)) << c.what;
        }
    }
}

// A program killed at any instant of a write leaves the old file or the new one, never a part.
TEST(IniFile, AWriteKilledAtAnyInstantLeavesTheOldOrTheNewFile) {
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(QStringLiteral("telmora.ini")));
    QByteArray body = "[opzioni]\n";
    // The counter sits in the last section, after 200 other keys that every file compared below
    // must still hold.
    for (int i = 0; i < 200; ++i) body += "chiave" + QByteArray::number(i) + "=valore\n";
    body += "\n[arrestianomali]\n";
    const auto fileWith = [&](qint64 n) {
        return body + "arresti=" + QByteArray::number(n) + "\n";
    };
    writeFile(ini.path(), fileWith(0));

    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(20040305);
    std::uniform_int_distribution<int> delayUs(0, 5'000);
    qint64 last = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int firstWrite[2];
        ASSERT_EQ(::pipe(firstWrite), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child writes n = last + 1, last + 2 and so on without end, and after its first write
        // tells the parent through the pipe; if that signal cannot be sent it ends with _exit(1).
        if (child == 0) {
            ::close(firstWrite[0]);
            for (qint64 n = last + 1;; ++n) {
                ini.writeInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), n);
                if (n == last + 1 && ::write(firstWrite[1], "w", 1) != 1) ::_exit(1);
            }
        }
        ::close(firstWrite[1]);
        // Once the writer is under way, kill it somewhere in the writes that follow.
        char done = 0;
        // Waiting for the first write means at least last + 1 has been written before the kill,
        // which the check n > last relies on.
        ASSERT_EQ(::read(firstWrite[0], &done, 1), 1) << "the writer never wrote";
        ::close(firstWrite[0]);
        // A random delay of up to 5000 µs puts the kill somewhere in the writes that follow.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child's loop has no end, so anything but death by the signal is a failure.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself at kill " << kill;

        const qint64 n =
            ini.readInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), -1);
        // The file read back must be exactly the full text for the count it holds, so a partial
        // write, or one that lost a key, fails here.
        ASSERT_EQ(fileBytes(ini.path()), fileWith(n)) << "after kill " << kill;
        ASSERT_GT(n, last) << "after kill " << kill;
        last = n;
    }
    // What a killed write left beside the file does not stop the next one.
    ini.writeInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), last + 1);
    EXPECT_EQ(fileBytes(ini.path()), fileWith(last + 1));
}

}  // namespace
}  // namespace telmora
