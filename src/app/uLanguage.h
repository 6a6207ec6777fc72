#pragma once
// The language of the program, chosen once at start in this one place. The program's own texts
// are written in Italian, its default; an English catalogue serves users whose locale asks for
// English. Qt's own widgets (calendar, file and folder choosers, standard buttons) follow through
// the default locale and Qt's own translation.

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace telmora {

enum class Language { Italian, English };

// The first of the user's languages (most wanted first, as QLocale::uiLanguages() gives them)
// that the program speaks; Italian when none is, C and POSIX included.
Language languageFor(const QStringList& uiLanguages);
// The language of the user's locale as Qt reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
Language userLanguage();

// The locale of every window in that language: its day and month names and numbers.
QLocale windowsLocale(Language language);

// Makes that locale the default and installs the program's catalogue and Qt's own translation
// (owned by app); false when Qt's translation could not be loaded (Qt's widgets then keep their
// built-in English texts, the program's own texts are still translated).
bool installLanguage(QCoreApplication& app, Language language = userLanguage());

}  // namespace telmora
