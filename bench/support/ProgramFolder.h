#pragma once
// A built program started in a folder of its own, as the whole-program benchmarks run it: its
// HOME, XDG folders and runtime folder there, offscreen when there is no display.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <functional>

namespace telmora::bench {

// Waits until the condition holds; false after that many seconds.
inline bool waitFor(const std::function<bool()>& condition, int seconds, int pollMs = 100) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
    return true;
}

// Makes the folder's home/ and runtime/ (the owner's alone) and gives the environment that
// points the program at them.
inline QProcessEnvironment programEnvironment(const QString& folder) {
    for (const char* sub : {"home", "runtime"}) QDir(folder).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("WAYLAND_DISPLAY"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return env;
}

}  // namespace telmora::bench
