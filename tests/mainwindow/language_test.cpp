// The language of the program: chosen from the user's languages, Italian unless English is asked
// for; Qt's own widgets and the program's windows, boxes and reports follow it.

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include "QtPrinters.h"
#include "WindowFixture.h"
#include "uDateTime.h"
#include "uLanguage.h"
#include "uStatusBar.h"

namespace telmora {
namespace {

// Takes back what installLanguage did: the translators and the default locale.
void uninstallLanguage(const QLocale& before) {
    QLocale::setDefault(before);
    QCoreApplication* app = QCoreApplication::instance();
    for (QTranslator* t : app->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(t);
    qDeleteAll(app->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}

TEST(Language, TheFirstLanguageTheProgramSpeaksWinsAndItalianIsTheDefault) {
    const struct {
        QStringList uiLanguages;  // as QLocale::uiLanguages() gives them, most wanted first
        Language language;
    } cases[] = {
        {{"C"}, Language::Italian},
        {{}, Language::Italian},
        {{"en-US", "en-Latn-US", "en"}, Language::English},
        {{"en-GB", "en-Latn-GB"}, Language::English},
        {{"en"}, Language::English},
        {{"it-IT", "it-Latn-IT", "it"}, Language::Italian},
        {{"de-DE", "de-Latn-DE", "de"}, Language::Italian},
        // LANGUAGE=de:en and LANGUAGE=fr:it:en: the first one the program speaks.
        {{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"}, Language::English},
        {{"fr", "it", "en"}, Language::Italian},
        // Not English, though it starts with the same letters.
        {{"eo"}, Language::Italian},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageFor(c.uiLanguages), c.language) << c.uiLanguages.join(u',').toStdString();
    }
}

TEST(Language, QtsOwnWidgetsSpeakItalian) {
    const QLocale before;
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::Italian));

    QDateEdit day(QDate(2004, 3, 5));
    day.setCalendarPopup(true);
    QCalendarWidget* calendar = day.calendarWidget();
    calendar->show();
    QApplication::processEvents();
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("marzo"));
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
    EXPECT_EQ(QLocale().toString(QDate(2004, 12, 1), QStringLiteral("MMM")), QStringLiteral("dic"));

    // What a file chooser calls a folder.
    QTemporaryDir dir;
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Cartella"));

    uninstallLanguage(before);
}

// The main window built and started in each language, as the program does once the language is
// installed.
class WindowLanguageTest : public test::WindowFixture,
                           public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        installLanguage(*QCoreApplication::instance(), GetParam());
        test::WindowFixture::SetUp();
    }
    void TearDown() override {
        test::WindowFixture::TearDown();
        uninstallLanguage(before_);
    }

    static QStringList captions(const QList<QAction*>& actions) {
        QStringList out;
        for (const QAction* a : actions) {
            if (!a->isSeparator()) out << a->text();
        }
        return out;
    }

    // The Italian or the English text, as the test's language asks.
    static QString pick(const char* italian, const char* english) {
        return QString::fromUtf8(GetParam() == Language::English ? english : italian);
    }

private:
    const QLocale before_;
};

TEST_P(WindowLanguageTest, WindowsBoxesAndReportsReadInTheLanguage) {
    test::addCall(*data, encodeDateTime(2004, 3, 5, 10, 0, 0),
                  encodeDateTime(2004, 3, 5, 10, 40, 30), QStringLiteral("Casa"));
    form->ShowMainWindow();
    control<QComboBox>("comboanno")->setCurrentIndex(0);
    form->comboannoChange();
    const auto* popup = form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    messages.confirmAnswers = {Answer::No};
    form->menu().Disattiva1->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);

    const struct {
        const char* what;
        QString shown;
        QString expected;
    } cases[] = {
        {"main menu", captions(form->menuBar()->actions()).join(u'|'),
         pick("&Strumenti|&Opzioni|&Info", "&Tools|&Options|&About")},
        {"tray menu", captions(popup->actions()).join(u'|'),
         pick("&Chiudi|&Lascia attivo|Telmor&a", "&Close|&Leave running|Telmor&a")},
        {"status bar", form->sb1().panelText(StatusBar1::Panel::Credit),
         pick("Telmora - il tempo della tua connessione", "Telmora - your connection time")},
        {"totals", label("lbltot")->text(),
         pick("Totale:  0 h 40 m 30 s", "Total:  0 h 40 m 30 s")},
        {"calls", label("lblcalls")->text(), pick("Chiamate:  1", "Calls:  1")},
        {"question", messages.shown[0].text, pick("Disattivare Telmora?", "Turn Telmora off?")},
        // Names follow the language, the forms of dates and times do not.
        {"clock line", clockLineText(encodeDateTime(2004, 3, 5, 18, 7, 31)),
         pick("venerdì 05 marzo 2004  18.07.31", "Friday 05 March 2004  18.07.31")},
        {"Qt's month names", QLocale().monthName(3), pick("marzo", "March")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowLanguageTest,
                         ::testing::Values(Language::Italian, Language::English),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             return param.param == Language::English ? "English" : "Italian";
                         });

}  // namespace
}  // namespace telmora
