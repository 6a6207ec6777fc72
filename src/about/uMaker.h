#pragma once
// Who makes Telmora, as the About window, its credit line and the mail to the maker name them.

#include <QCoreApplication>
#include <QString>

#include "telmora_version.h"

namespace telmora {

inline const QString kProductTitle = QStringLiteral("Telmora");
inline const QString kVersionText = QStringLiteral("v " TELMORA_VERSION);

inline const QString kMakerName = QStringLiteral("Telmora Team");
inline const QString kMakerMail = QStringLiteral("team@telmora.example");
inline const QString kMakerHomePage = QStringLiteral("https://telmora.example/");
// Texts in the user's language, hence asked for once the language is installed.
inline QString makerLine() {
    return QCoreApplication::translate("uMaker", "un programma del Telmora Team");
}
inline QString makerTagline() {
    return QCoreApplication::translate("uMaker", "Ogni minuto in linea, contato.");
}

// The scrolling credit line of the About window.
inline QString creditText() {
    return QCoreApplication::translate("uMaker",
                                       "Telmora v %1 - realizzato dal Telmora Team - "
                                       "scriveteci: team@telmora.example")
        .arg(QStringLiteral(TELMORA_VERSION));
}

}  // namespace telmora
