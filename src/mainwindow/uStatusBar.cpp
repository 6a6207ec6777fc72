/*
 * Draws a status bar of two side-by-side panels: a fixed 350-pixel credit panel on the left, then,
 * after a 2-pixel gap, a connection panel filling the rest. The connection panel's text, colour
 * and hint are read through the online, lanShown, dialing and liveFigures callbacks at each paint
 * or hint refresh, so nothing is cached. Mouse moves record which panel was last hovered and reset
 * the tooltip for it. A left-button release anywhere on the bar emits clicked.
 */
#include "uStatusBar.h"

#include <qdrawutil.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "uFonts.h"

namespace telmora {
namespace {

const char* const kCredit =
    QT_TRANSLATE_NOOP("uStatusBar", "Telmora - il tempo della tua connessione");

}  // namespace

StatusBar1::StatusBar1(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFont(tahomaFont());
    // One font line plus 6 pixels leaves room for the one-pixel shaded frame and the 2-pixel
    // baseline drop used in paintEvent.
    setFixedHeight(QFontMetrics(tahomaFont()).height() + 6);
}

QString StatusBar1::panelText(Panel panel) const {
    if (panel == Panel::Credit) return QCoreApplication::translate("uStatusBar", kCredit);
    // A shown LAN/proxy link counts as online for the label, even when online() is false.
    return online() || lanShown() ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE");
}

QColor StatusBar1::panelColor(Panel panel) const {
    if (panel == Panel::Credit) return QColor(128, 0, 128);
    return online() || lanShown() ? QColor(230, 0, 0) : QColor(Qt::black);
}

QRect StatusBar1::panelRect(Panel panel) const {
    if (panel == Panel::Credit) return QRect(0, 0, kLeftPanelWidth, height());
    // With a 500-pixel bar, the right panel starts at x 352 and is 148 pixels wide.
    return QRect(kLeftPanelWidth + 2, 0, width() - kLeftPanelWidth - 2, height());
}

void StatusBar1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A status bar in the colour of buttons, whatever the window's own background.
    p.fillRect(rect(), palette().button());
    const QFont font = tahomaFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const Panel panel : {Panel::Credit, Panel::Connection}) {
        const QRect r = panelRect(panel);
        qDrawShadePanel(&p, r, palette(), true, 1);
        const QString text = panelText(panel);
        p.setPen(panelColor(panel));
        // For a 148-pixel panel at 352 and 60-pixel text: 352 + (148 - 60) / 2 = 396.
        const int left = centredLeft(r.left(), r.width(), metrics.horizontalAdvance(text));
        p.drawText(QPoint(left, r.top() + metrics.ascent() + 2), text);
    }
}

void StatusBar1::mouseMovedTo(int x) {
    if (x > kLeftPanelWidth) {
        lastPanel_ = Panel::Connection;
    } else if (x < kLeftPanelWidth) {
        lastPanel_ = Panel::Credit;
    } else {
        // Exactly on x 350 neither panel is chosen, so lastPanel_ and the tooltip stay as they
        // were.
        return;
    }
    refreshHint();
}

void StatusBar1::refreshHint() {
    // The order matters: the credit hint wins outright, a LAN link shows no hint, and a dial under
    // way hides the online/offline wording.
    if (lastPanel_ == Panel::Credit) {
        setToolTip(QCoreApplication::translate("uStatusBar", "mail to"));
    } else if (lanShown()) {
        setToolTip(QString());
    } else if (dialing()) {
        setToolTip(QCoreApplication::translate("uStatusBar", "Connessione in corso..."));
    } else {
        QString hint = online() ? QCoreApplication::translate("uStatusBar", "Chiudi connessione")
                                : QCoreApplication::translate("uStatusBar", "Attiva connessione");
        // Figures are asked for only while online; an empty string adds no second line.
        const QString figures = online() ? liveFigures() : QString();
        if (!figures.isEmpty()) hint += u'\n' + figures;
        setToolTip(hint);
    }
}

void StatusBar1::mouseMoveEvent(QMouseEvent* event) {
    mouseMovedTo(static_cast<int>(event->position().x()));
}

void StatusBar1::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the bar emits nothing; either panel triggers the same signal.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace telmora
