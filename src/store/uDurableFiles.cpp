/*
 * Writes files through POSIX calls so that a crash or a full disk leaves either the old file or
 * the whole new one. Data first goes to a file beside the target. It is written in full, retrying
 * when a signal interrupts, then flushed with fsync and closed with the result of close checked.
 * Next it is renamed over the target, and the folder is flushed so the rename itself lasts. Each
 * failure removes the partial file and throws Error through fail, naming the file with a reason
 * from fileErrorReason. Fd owns each descriptor and closes it on every exit path.
 */
#include "uDurableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "uError.h"

namespace telmora {
namespace {

// Owns one descriptor, where -1 means none. A failed open or an explicit close therefore leaves
// the destructor nothing to close.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close (a late write error) is seen.
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

[[noreturn]] void fail(const QString& source, const QString& what, const QString& path,
                       int errnum) {
    // The message reads: what, the file, a colon, the reason and a closing full stop.
    throw Error(source, QStringLiteral("%1 %2: %3.").arg(what, path, fileErrorReason(errnum)));
}

void syncFolderOf(const QString& path) {
    // The folder is opened read-only. A folder that cannot be opened is left unflushed, and no
    // error is raised.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    Fd fd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

QString fileErrorReason(int errnum) {
    switch (errnum) {
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("uDurableFiles", "accesso negato");
        case ENOSPC:
        case EDQUOT:
            return QCoreApplication::translate("uDurableFiles", "spazio su disco esaurito");
        case EROFS:
            return QCoreApplication::translate("uDurableFiles", "il disco è in sola lettura");
        case ENOENT:
            return QCoreApplication::translate("uDurableFiles", "il file o la cartella non esiste");
        case EISDIR:
            return QCoreApplication::translate("uDurableFiles", "al suo posto c'è una cartella");
        case EXDEV:
            return QCoreApplication::translate("uDurableFiles",
                                               "i due file sono su dischi diversi");
        case EIO:
            return QCoreApplication::translate("uDurableFiles",
                                               "errore di lettura o scrittura del disco");
        default:
            // Any other errno gets the system's own text, decoded from the local encoding.
            return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

QString stagingPathFor(const QString& target) {
    return target + QStringLiteral(".part");
}

void copyToStaging(const QString& from, const QString& staged, const QString& source,
                   const QString& shownAs) {
    // Read failures always name from; only write failures use named.
    const QString& named = shownAs.isEmpty() ? staged : shownAs;
    const QByteArray in = QFile::encodeName(from);
    const QByteArray out = QFile::encodeName(staged);
    Fd src(::open(in.constData(), O_RDONLY | O_CLOEXEC));
    if (src.get() < 0)
        fail(source, QCoreApplication::translate("uDurableFiles", "Impossibile leggere il file"),
             from, errno);
    Fd dst(::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly));
    if (dst.get() < 0)
        fail(source, QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"),
             named, errno);
    // A file left there by an earlier run keeps its mode through O_CREAT.
    ::fchmod(dst.get(), kOwnerOnly);
    // Whatever goes wrong below, no partial copy stays behind.
    auto discard = [&](const QString& what, const QString& path, int errnum) {
        ::unlink(out.constData());
        fail(source, what, path, errnum);
    };
    // Copies in 1 MiB pieces (1 << 20 bytes) through one buffer reused for every read.
    static constexpr size_t kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(src.get(), buffer.data(), kChunk);
        if (n < 0) {
            // A read cut short by a signal is retried. A result of 0 means the end of the file.
            if (errno == EINTR) continue;
            discard(QCoreApplication::translate("uDurableFiles", "Impossibile leggere il file"),
                    from, errno);
        }
        if (n == 0) break;
        // write may take fewer bytes than asked, so the loop advances by what was taken until the
        // whole piece is written.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(dst.get(), buffer.constData() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                discard(
                    QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"),
                    named, errno);
            }
            done += w;
        }
    }
    // fsync puts the data on disk before a later rename can make them visible. If fsync fails,
    // close is skipped here and Fd's destructor closes the descriptor instead.
    if (::fsync(dst.get()) != 0 || dst.close() != 0) {
        discard(QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"), named,
                errno);
    }
}

void renameInPlace(const QString& from, const QString& to, const QString& source) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        fail(source, QCoreApplication::translate("uDurableFiles", "Impossibile sostituire il file"),
             to, errno);
    }
    // Flushing the folder makes the new name itself survive a crash.
    syncFolderOf(to);
}

void copyDurably(const QString& from, const QString& to, const QString& source) {
    const QString staged = stagingPathFor(to);
    copyToStaging(from, staged, source, to);
    try {
        renameInPlace(staged, to, source);
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
}

void replaceFileDurably(const QString& path, const QByteArray& data, const QString& source) {
    const QByteArray target = QFile::encodeName(path);
    // Writing beside the target keeps both files in one folder, and so on the same file system,
    // which rename needs.
    const QByteArray temp = target + ".tmp";
    auto discard = [&](const QString& what, int errnum) {
        ::unlink(temp.constData());
        fail(source, what, path, errnum);
    };
    {
        Fd fd(::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly));
        if (fd.get() < 0)
            fail(source,
                 QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"), path,
                 errno);
        ::fchmod(fd.get(), kOwnerOnly);
        for (qsizetype done = 0; done < data.size();) {
            const ssize_t n =
                ::write(fd.get(), data.constData() + done, static_cast<size_t>(data.size() - done));
            if (n < 0) {
                if (errno == EINTR) continue;
                discard(
                    QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"),
                    errno);
            }
            done += n;
        }
        // The same flush-then-close order as in copyToStaging applies here.
        if (::fsync(fd.get()) != 0 || fd.close() != 0) {
            discard(QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"),
                    errno);
        }
    }
    // A failed rename leaves the old file in place, and the temporary copy is removed.
    if (::rename(temp.constData(), target.constData()) != 0) {
        discard(QCoreApplication::translate("uDurableFiles", "Impossibile sostituire il file"),
                errno);
    }
    syncFolderOf(path);
}

void syncFile(const QString& path, const QString& source) {
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    // Read-only access is enough for fsync. A failure to open or to flush reports that call's
    // errno.
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        fail(source, QCoreApplication::translate("uDurableFiles", "Impossibile scrivere il file"),
             path, errno);
    }
}

void keepToOwner(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Never through a link, and only a file of this user's own.
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // A file already closed to group and others, or owned by another user, is not touched.
    // Otherwise chmod keeps only the owner's bits: 0644 becomes 0600, 0755 becomes 0700, and
    // special bits are dropped too.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) == 0) return;
    ::chmod(name.constData(), st.st_mode & 0700);
}

}  // namespace telmora
