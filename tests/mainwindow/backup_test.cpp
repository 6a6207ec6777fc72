// "&Esegui" and "&Ripristina" as the program wires them: the backup holds the options as the
// menus left them, and a restore puts the restored options, abnormal stops, lists and totals in
// place in the running program.

#include <QComboBox>
#include <QDir>
#include <QLabel>

#include "WindowFixture.h"

namespace telmora::test {
namespace {

using BackupTest = WindowFixture;

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

TEST_F(BackupTest, TheBackupHoldsTheMenusOptionsAndARestoreRefreshesTheProgram) {
    // The program's own data module: the backup's compaction replaces the file under it.
    addCall(app->data(), encodeDateTime(2004, 3, 5, 8, 0, 0), encodeDateTime(2004, 3, 5, 8, 30, 0),
            QStringLiteral("Casa"));
    fp.browser->name = QStringLiteral("Firefox");
    form->menu().tracciaweb->trigger();
    ASSERT_TRUE(options().options().tracciaweb);

    const QString safe = dir.filePath(QStringLiteral("safe"));
    ASSERT_TRUE(QDir().mkpath(safe));
    messages.folders = {safe};
    form->menu().Eseguibackup1->trigger();
    const QDir folder(QDir(safe).filePath(QStringLiteral("backup Telmora 05.03.2004")));
    EXPECT_EQ(shown(QStringLiteral("information")),
              QStringList{QStringLiteral("Backup eseguito\n") + folder.path()});
    const QString savedIni = folder.filePath(QStringLiteral("telmora.ini"));
    Options saved = Settings(savedIni).loadOptions();
    EXPECT_TRUE(saved.tracciaweb);
    // The backup as an earlier run would have left it, with abnormal stops of its own.
    IniFile(savedIni).writeInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), 4);

    // The program moves on: a call of another year, tracking off, that year's totals on show.
    addCall(app->data(), encodeDateTime(2005, 1, 2, 8, 0, 0), encodeDateTime(2005, 1, 2, 9, 0, 0),
            QStringLiteral("Casa"));
    form->menu().tracciaweb->trigger();
    ASSERT_FALSE(options().options().tracciaweb);
    form->ShowMainWindow();
    ASSERT_EQ(items(control<QComboBox>("comboanno")), (QStringList{"2005", "2004"}));
    control<QComboBox>("comboanno")->setCurrentIndex(0);
    form->comboannoChange();
    ASSERT_FALSE(label("lbltot")->text().isEmpty());
    messages.shown.clear();

    messages.files = {folder.filePath(QStringLiteral("telmora.mdb"))};
    form->menu().Ripristina1->trigger();
    EXPECT_EQ(items(control<QComboBox>("comboanno")), QStringList{"2004"});
    EXPECT_EQ(items(control<QComboBox>("combomese")), QStringList{"2004/03"});
    EXPECT_EQ(control<QComboBox>("comboanno")->currentIndex(), -1);
    for (const QLabel* l : {label("lbltot"), label("lblcalls"), label("lblmax"), label("lblurl")}) {
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    }
    EXPECT_EQ(options().options(), saved);
    EXPECT_TRUE(form->menu().tracciaweb->isChecked());
    EXPECT_EQ(options().abnormalStops(), 4);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("information"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Ripristino eseguito"));
}

}  // namespace
}  // namespace telmora::test
