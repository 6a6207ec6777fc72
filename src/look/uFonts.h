#pragma once
// The program's faces, each followed by the closest face common on Linux desktops: most of them
// lack the Windows faces the windows were drawn with.

#include <QFont>
#include <QStringList>

namespace telmora {

inline QFont faceFont(const QStringList& families, QFont::StyleHint hint, int points,
                      bool bold = false, bool italic = false) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The face of the windows, their status bars and the chart: Tahoma, else DejaVu Sans at the
// same size, which comes closest among the common faces.
inline QFont tahomaFont(int points = 8) {
    return faceFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, QFont::SansSerif,
                    points);
}

inline QFont garamondBoldFont(int points) {
    return faceFont(
        {QStringLiteral("Garamond"), QStringLiteral("EB Garamond"), QStringLiteral("DejaVu Serif")},
        QFont::Serif, points, true);
}

inline QFont timesItalicFont(int points) {
    return faceFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                     QStringLiteral("DejaVu Serif")},
                    QFont::Serif, points, false, true);
}

// Courier New, else a monospace face.
inline QFont courierFont(int points) {
    QFont font = faceFont({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")},
                          QFont::Monospace, points);
    font.setFixedPitch(true);
    return font;
}

}  // namespace telmora
