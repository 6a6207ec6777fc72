// Qt's own widgets speak the program's language: the calendar of the day picker and the file
// and folder choosers, in Italian month and day names and texts.

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include "QtPrinters.h"
#include "uLanguage.h"

namespace telmora {
namespace {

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

    QLocale::setDefault(before);
    QCoreApplication* app = QCoreApplication::instance();
    for (QTranslator* t : app->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(t);
    qDeleteAll(app->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}

}  // namespace
}  // namespace telmora
