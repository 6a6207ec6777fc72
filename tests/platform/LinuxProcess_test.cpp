// Giving back the start-up's memory: pages read from a file that only this process maps leave its
// resident set, and come back when touched. The idle priority: nice 19 on the normal scheduler.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "LinuxSystem.h"

namespace telmora::test {
namespace {

// The resident kilobytes of the mapping that starts at address, from /proc/self/smaps.
long residentKb(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return -1;
    const QByteArray start = QByteArray::number(reinterpret_cast<quintptr>(address), 16) + '-';
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.startsWith(start)) {
            inside = true;
        } else if (inside && line.startsWith("Rss:")) {
            return line.mid(4).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// In a child of its own, so that the tests around it keep their priority.
TEST(LinuxProcess, TheIdlePriorityIsNice19WithoutTheIdleScheduler) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LinuxProcessControl().setIdlePriority();
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, 0);
        _exit(nice == 19 && ::sched_getscheduler(0) == SCHED_OTHER ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(LinuxProcess, TheStartupsFilePagesLeaveTheResidentSet) {
    constexpr qint64 kSize = 1 << 20;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(QByteArray(kSize, 'x')), kSize);
    ASSERT_TRUE(file.flush());
    ASSERT_EQ(::fsync(static_cast<int>(file.handle())), 0);
    void* map = ::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE, static_cast<int>(file.handle()), 0);
    ASSERT_NE(map, MAP_FAILED);
    const auto* bytes = static_cast<const volatile char*>(map);
    long sum = 0;
    for (qint64 i = 0; i < kSize; i += 4096) sum += bytes[i];
    EXPECT_EQ(sum, 'x' * (kSize / 4096));
    ASSERT_EQ(residentKb(map), kSize / 1024);

    // The kernel's answer to the advice alone (Linux 5.4 and later know it).
    if (::madvise(map, 0, MADV_PAGEOUT) != 0) {
        ::munmap(map, kSize);
        GTEST_SKIP() << "this kernel knows no MADV_PAGEOUT";
    }
    LinuxProcessControl().releaseStartupMemory();
    const long after = residentKb(map);
    EXPECT_LT(after, kSize / 1024 / 2);
    for (qint64 i = 0; i < kSize; i += 4096) EXPECT_EQ(bytes[i], 'x');
    ::munmap(map, kSize);
}

// The zone is taken from where localtime links, and only where TZ is not set already.
TEST(LinuxProcess, TheTimeZoneIsTakenOnceFromTheZoneLocaltimeLinksTo) {
    const char* given = std::getenv("TZ");
    const std::optional<std::string> before =
        given ? std::optional<std::string>(given) : std::nullopt;
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "zoneinfo/Europe");
    QFile(QString::fromStdString((root / "zoneinfo/Europe/Rome").string()))
        .open(QIODevice::WriteOnly);
    std::filesystem::create_symlink(root / "zoneinfo/Europe/Rome", root / "linked");
    std::filesystem::create_symlink(root / "zoneinfo/Europe/Gone", root / "dangling");
    QFile(QString::fromStdString((root / "copied").string())).open(QIODevice::WriteOnly);

    ::unsetenv("TZ");
    EXPECT_EQ(settleTimeZone((root / "copied").string()), "");
    EXPECT_EQ(settleTimeZone((root / "dangling").string()), "");
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    EXPECT_EQ(settleTimeZone((root / "linked").string()), "Europe/Rome");
    EXPECT_STREQ(std::getenv("TZ"), "Europe/Rome");
    ::setenv("TZ", "UTC", 1);
    EXPECT_EQ(settleTimeZone((root / "linked").string()), "");
    EXPECT_STREQ(std::getenv("TZ"), "UTC");

    if (before) {
        ::setenv("TZ", before->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace telmora::test
