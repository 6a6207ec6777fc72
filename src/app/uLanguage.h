#pragma once
// The language of the windows, chosen in this one place: the program's own texts are Italian,
// and Qt's own widgets (calendar, file and folder choosers, standard buttons) follow it through
// the default locale and Qt's translation.

#include <QLocale>

class QCoreApplication;

namespace telmora {

// The locale of every window.
QLocale windowsLocale();
// Makes it the default locale and installs Qt's translation for it (owned by app); false when
// no translation could be loaded (Qt's widgets then keep their English texts).
bool installLanguage(QCoreApplication& app);

}  // namespace telmora
