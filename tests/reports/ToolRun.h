#pragma once
// Runs a built tool as a process and keeps its exit status and both outputs.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace telmora {

const QString kTool = QStringLiteral(TELMORA_BIN_DIR "/telmora-report");

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

inline ToolRun runTool(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace telmora
