// "Opzioni > Connessioni conteggiate...": the network manager's profiles with a check each and
// the one the status bar dials, opened from the menu; OK keeps only what the user changed.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "uCountedConnections.h"

namespace telmora::test {
namespace {

class CountedConnectionsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        fp.profiles.profiles = {
            {QStringLiteral("u-bt"), QStringLiteral("Telefono BT"), QStringLiteral("bluetooth"),
             true, false},
            {QStringLiteral("u-lan"), QStringLiteral("Ufficio"), QStringLiteral("ethernet"), false,
             true},
            {QStringLiteral("u-gsm"), QStringLiteral("Vodafone"), QStringLiteral("gsm"), true,
             false},
        };
    }

    // Opens the window from the menu, lets use work in it while it is up and answers with
    // accept (OK) or reject; the window's texts as use left them.
    void open(const std::function<void(TformCountedConnections&)>& use) {
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<TformCountedConnections*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr) << "the window did not open";
            use(*w);
            // A window still open after use (OK refused) is closed here.
            if (w->isVisible()) w->reject();
        });
        form->menu().Connessioni1->trigger();
    }

    static QStringList lines(const TformCountedConnections& w) {
        QStringList out;
        for (int i = 0; i < w.lvConnessioni->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = w.lvConnessioni->topLevelItem(i);
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(line->text(0), line->text(1), line->text(2),
                            line->checkState(2) == Qt::Checked ? QStringLiteral("x")
                                                               : QStringLiteral(" "));
        }
        return out;
    }
    static QStringList dialChoices(const TformCountedConnections& w) {
        QStringList out;
        for (int i = 0; i < w.cbChiamata->count(); ++i) out << w.cbChiamata->itemText(i);
        return out;
    }
    static void check(TformCountedConnections& w, int line, bool on) {
        w.lvConnessioni->topLevelItem(line)->setCheckState(2, on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(CountedConnectionsTest, ShowsEveryProfileWithItsCheckAndKeepsOnlyWhatTheUserChanged) {
    fp.profiles.dialedUuid = QStringLiteral("u-gsm");
    bool opened = false;
    open([&](TformCountedConnections& w) {
        opened = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Connessioni conteggiate"));
        EXPECT_EQ(lines(w), (QStringList{QStringLiteral("Telefono BT|bluetooth|conteggiata|x"),
                                         QStringLiteral("Ufficio|ethernet|conteggiata| "),
                                         QStringLiteral("Vodafone|gsm|conteggiata|x")}));
        // Only a counted profile can be dialed: an uncounted one would go unrecorded.
        EXPECT_EQ(dialChoices(w),
                  (QStringList{QStringLiteral("L'ultima conteggiata usata"),
                               QStringLiteral("Telefono BT"), QStringLiteral("Vodafone")}));
        EXPECT_EQ(w.cbChiamata->currentText(), QStringLiteral("Vodafone"));

        check(w, 1, true);
        check(w, 2, false);
        // The dialed profile is no longer counted: the choice falls back to the one used last.
        EXPECT_EQ(dialChoices(w),
                  (QStringList{QStringLiteral("L'ultima conteggiata usata"),
                               QStringLiteral("Telefono BT"), QStringLiteral("Ufficio")}));
        EXPECT_EQ(w.cbChiamata->currentIndex(), 0);
        w.cbChiamata->setCurrentText(QStringLiteral("Ufficio"));
        w.btnOk->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(fp.profiles.writes, (QStringList{QStringLiteral("u-lan=1"), QStringLiteral("u-gsm=0"),
                                               QStringLiteral("chiamata=u-lan")}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CountedConnectionsTest, CancelOrOkWithoutChangesKeepsNothing) {
    // A dialed profile that is gone shows as the default and stays stored.
    fp.profiles.dialedUuid = QStringLiteral("u-gone");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        open([&](TformCountedConnections& w) {
            EXPECT_EQ(w.cbChiamata->currentIndex(), 0);
            if (ok) {
                w.btnOk->click();
                return;
            }
            check(w, 0, false);
            w.btnAnnulla->click();
        });
    }
    EXPECT_TRUE(fp.profiles.writes.isEmpty());
    EXPECT_EQ(fp.profiles.dialedUuid, QStringLiteral("u-gone"));
}

TEST_F(CountedConnectionsTest, AChoiceThatCannotBeKeptIsReportedAndTheWindowStaysOpen) {
    fp.profiles.failWrites = true;
    open([&](TformCountedConnections& w) {
        check(w, 1, true);
        w.btnOk->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(shown(QStringLiteral("error")),
              QStringList{QStringLiteral("Unable to write to telmora.ini.")});
    EXPECT_TRUE(fp.profiles.writes.isEmpty());
}

TEST_F(CountedConnectionsTest, WithoutTheNetworkManagerRunningThereIsNothingToChoose) {
    fp.profiles.isRunning = false;
    open([&](TformCountedConnections& w) {
        EXPECT_EQ(w.lblStato->text(),
                  QStringLiteral("NetworkManager non è in esecuzione: le sue connessioni non si "
                                 "possono scegliere ora."));
        EXPECT_EQ(w.lvConnessioni->topLevelItemCount(), 0);
        EXPECT_FALSE(w.btnOk->isEnabled());
    });
    EXPECT_TRUE(fp.profiles.writes.isEmpty());
}

// The simulated platform keeps no profiles: there the item cannot be chosen.
class NoProfilesTest : public WindowFixture {
protected:
    void SetUp() override {
        fp.platform.connectionProfiles = nullptr;
        WindowFixture::SetUp();
    }
};

TEST_F(NoProfilesTest, TheItemStaysDisabledWhereNoSourceKeepsProfiles) {
    QAction* item = form->menu().Connessioni1;
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace
}  // namespace telmora::test
