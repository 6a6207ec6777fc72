// telmora-report speaks the language of the user's locale as the environment gives it: English
// for English, Italian for every other locale and for none.

#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "ToolRun.h"

namespace telmora {
namespace {

TEST(ReportLanguage, TheLocaleOfTheEnvironmentChoosesTheLanguage) {
    test::ReportsDatabase db;
    db.addCall(encodeDateTime(2004, 3, 2, 0, 0, 0), encodeDateTime(2004, 3, 2, 0, 40, 30),
               QStringLiteral("Alfa"));
    db.module().closeConnection();

    const QString italian = QStringLiteral("Totale:  0 h 40 m 30 s\nChiamate:  1\n");
    const QString english = QStringLiteral("Total:  0 h 40 m 30 s\nCalls:  1\n");
    const struct {
        QStringList env;  // the only locale variables set
        QString report;   // the first two lines of the day's report
        const char* usage;
    } cases[] = {
        {{}, italian, "Uso:"},
        {{"LANG=C"}, italian, "Uso:"},
        {{"LANG=POSIX"}, italian, "Uso:"},
        {{"LANG=C.UTF-8"}, italian, "Uso:"},
        {{"LANG=it_IT.UTF-8"}, italian, "Uso:"},
        {{"LANG=de_DE.UTF-8"}, italian, "Uso:"},
        {{"LANG=en_US.UTF-8"}, english, "Usage:"},
        {{"LANG=en_GB.UTF-8"}, english, "Usage:"},
        // LC_ALL comes before LC_MESSAGES, which comes before LANG; LANGUAGE before them all.
        {{"LC_ALL=C", "LANG=en_US.UTF-8"}, italian, "Uso:"},
        {{"LC_MESSAGES=en_US.UTF-8", "LANG=it_IT.UTF-8"}, english, "Usage:"},
        {{"LANGUAGE=en", "LANG=it_IT.UTF-8"}, english, "Usage:"},
        {{"LANGUAGE=it", "LANG=en_US.UTF-8"}, italian, "Uso:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env.join(u' ').toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            env.remove(QString::fromLatin1(name));
        }
        for (const QString& pair : c.env)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));

        const ToolRun r = runTool(kTool,
                                  {QStringLiteral("--db"), db.path(), QStringLiteral("--internet"),
                                   QStringLiteral("--day"), QStringLiteral("02/03/2004")},
                                  env);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(c.report)) << r.out.toStdString();

        const ToolRun refused = runTool(kTool, {QStringLiteral("--bogus")}, env);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.err.startsWith(QString::fromLatin1(c.usage)))
            << refused.err.toStdString();
    }
}

}  // namespace
}  // namespace telmora
