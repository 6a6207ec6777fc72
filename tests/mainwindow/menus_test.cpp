// The main menu and the tray menu: every item in its place, with its caption, its picture and
// whether it can be chosen yet.

#include <QMenu>
#include <QMenuBar>

#include "WindowFixture.h"

namespace telmora::test {
namespace {

using MenusTest = WindowFixture;

// The captions of a menu in order, a separator as "-".
QStringList captions(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST_F(MenusTest, EveryMenuHoldsItsItemsInOrder) {
    const QMenuBar* bar = form->menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
    EXPECT_EQ(captions(bar->actions()), (QStringList{"&Strumenti", "&Opzioni", "&Info"}));
    struct Case {
        const char* menu;
        QStringList items;
    };
    const Case cases[] = {
        {"Strumenti1", {"&Pagine web visitate", "&Grafico", "-", "&Backup"}},
        {"Backup1", {"&Esegui", "&Ripristina"}},
        {"Opzioni1",
         {"&Traccia pagine web", "&Cancella cronologia pagine web", "&Avvisi connessione internet",
          "Co&nnessioni conteggiate...", "&Password", "-", "&Disattiva Telmora"}},
        {"Password1", {"&Attiva", "&Cambia", "&Disattiva"}},
        {"PopupMenu1", {"&Chiudi", "&Lascia attivo", "Telmor&a"}},
    };
    for (const Case& c : cases) {
        const auto* menu = form->findChild<QMenu*>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(captions(menu->actions()), c.items) << c.menu;
    }
}

TEST_F(MenusTest, ItemsHaveTheirPicturesAndOnlyWorkingCommandsAreEnabled) {
    struct Case {
        const char* item;
        QString picture;  // the file under :/glyphs
        bool enabled;
    };
    const Case cases[] = {
        {"Strumenti1", "strumenti", true},
        {"Paginewebvisitate1", "glyph09", true},
        {"Chart1", "glyph15", true},
        {"Backup1", "glyph14", true},
        {"Eseguibackup1", "glyph11", true},
        {"Ripristina1", "glyph12", true},
        {"Opzioni1", "opzioni", true},
        {"tracciaweb", "glyph03", true},
        {"mnueliminacrono", "glyph01", true},
        {"Avvisi1", "glyph10", true},
        // The fake platform keeps connection profiles (without them it stays disabled).
        {"Connessioni1", "connessioni", true},
        // Without a password file only "Attiva" can be chosen.
        {"Password1", "glyph04", true},
        {"InsPswMenuItem", "glyph07", true},
        {"CamPswMenuItem", "glyph05", false},
        {"DisPswMenuItem", "glyph06", false},
        {"Disattiva1", "glyph08", true},
        {"Help1", "info", true},
        {"Chiudi1", "glyph01", true},
        {"Lasciaattivo1", "glyph00", true},
        {"mnutelmora", "glyph02", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto* item = form->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        ASSERT_FALSE(item->icon().isNull());
        const QImage expected = picture(QIcon(QStringLiteral(":/glyphs/%1.svg").arg(c.picture)));
        ASSERT_FALSE(expected.isNull()) << "the picture does not load";
        EXPECT_EQ(picture(item->icon()), expected);
    }
    EXPECT_TRUE(form->menu().tracciaweb->isCheckable());
}

// "&Traccia pagine web": the check mark is the switch, turning it on needs a default browser, and
// the option changes once per click, only after the choice is made.
TEST_F(MenusTest, TrackingNeedsABrowserToTurnOnAndChangesTheOptionOnce) {
    std::vector<bool> changes;
    QObject scope;
    QObject::connect(&options(), &SessionOptions::optionsChanged, &scope,
                     [&](const Options& o) { changes.push_back(o.tracciaweb); });
    struct Case {
        const char* what;
        QString browser;
        bool on;
        QStringList errors;
    };
    const Case cases[] = {
        {"on, no browser", QString(), false, {QStringLiteral("Nessun web browser disponibile")}},
        {"on", QStringLiteral("firefox-esr"), true, {}},
        // Turning it off asks for no browser.
        {"off, browser gone", QString(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fp.browser->name = c.browser;
        messages.shown.clear();
        changes.clear();
        form->menu().tracciaweb->trigger();
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(form->menu().tracciaweb->isChecked(), c.on);
        EXPECT_EQ(options().options().tracciaweb, c.on);
        EXPECT_EQ(changes, c.errors.isEmpty() ? std::vector<bool>{c.on} : std::vector<bool>{});
    }
}

}  // namespace
}  // namespace telmora::test
