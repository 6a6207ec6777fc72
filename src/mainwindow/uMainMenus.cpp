// The main menu bar and the tray icon's popup menu.

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPainter>

#include "uMain.h"
#include "uMainMenuStyle.h"

namespace telmora {
namespace {

// Builds the resource path with the index as two zero-padded digits: 9 gives
// ":/glyphs/glyph09.svg".
QIcon glyph(int index) {
    return QIcon(QStringLiteral(":/glyphs/glyph%1.svg").arg(index, 2, 10, QLatin1Char('0')));
}

// An item with a picture shows no check box of its own: a checked item shows its picture with a
// bold tick over it, so that the state reads at a glance.
QIcon tickedPicture(const QIcon& picture) {
    // The tick is painted at three sizes so the icon has a sharp pixmap at 16, 24 and 32 pixels,
    // and QIcon scales from these for any other size.
    QIcon ticked;
    for (const int side : {16, 24, 32}) {
        QPixmap canvas(side, side);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(0, 0, picture.pixmap(side, side));
        // The tick's points are laid out on a 16-unit grid scaled by u: at side 24, u is 1.5, so
        // the first point is (4.5, 12.75) and the green stroke is 3.75 wide.
        const double u = side / 16.0;
        const QPolygonF tick{QPointF(3 * u, 8.5 * u), QPointF(6.5 * u, 12.5 * u),
                             QPointF(13.5 * u, 3.5 * u)};
        // The wide white stroke goes first and the narrower green one over it, leaving a white rim
        // that keeps the tick visible on any picture; in the other order the white would cover the
        // green.
        p.setPen(QPen(Qt::white, 4.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(tick);
        p.setPen(QPen(QColor(0, 150, 0), 2.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(tick);
        // The painting is finished before the canvas is handed to the icon.
        p.end();
        ticked.addPixmap(canvas);
    }
    return ticked;
}

// Both pictures are made once, from the icon the item has now, so this must be called after the
// item's icon is set. toggled also fires when code calls setChecked, so the picture follows the
// state whichever side changes it, and the connection is dropped with the item.
void showCheckInPicture(QAction* item) {
    const QIcon plain = item->icon();
    const QIcon ticked = tickedPicture(plain);
    QObject::connect(item, &QAction::toggled, item,
                     [item, plain, ticked](bool on) { item->setIcon(on ? ticked : plain); });
}

// Every item gets an object name so the rest of the program can find it by name; items are enabled
// unless the caller says otherwise.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QIcon& picture,
                 bool enabled = true) {
    QAction* a = menu->addAction(picture, caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    return a;
}

// The same, with the picture given as a glyph index.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, int glyphIndex,
                 bool enabled = true) {
    return addItem(menu, name, caption, glyph(glyphIndex), enabled);
}

// The submenu and the action that opens it carry the same name, so a search by name finds the
// entry whether it looks for the menu or the action.
QMenu* addSubmenu(QMenu* menu, const QString& name, const QString& caption, const QIcon& icon) {
    QMenu* sub = menu->addMenu(icon, caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    return sub;
}

// Separators are named too, so that every entry of the menu has a name.
QAction* addSeparator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

}  // namespace

// Builds the two menus and the Info action on the bar. Disattiva1 is the only item both enabled
// and wired here; every other item is left disabled for its owner to wire.
void TMainForm::buildMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The bar keeps the desktop's colours: on the window's blue a disabled caption is lost.
    QPalette desktop = QApplication::palette(bar);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::WindowText}) {
        desktop.setColor(role, desktop.color(role));  // set, not inherited from the window
    }
    bar->setPalette(desktop);
    // QWidget::setStyle takes no ownership, so the bar is made the style's parent and deletes it
    // along with itself.
    auto* barStyle = new MenuBarStyle;
    barStyle->setParent(bar);
    bar->setStyle(barStyle);
    // Items whose commands come later are shown disabled until they work.
    QMenu* strumenti = bar->addMenu(QIcon(QStringLiteral(":/glyphs/strumenti.svg")),
                                    QCoreApplication::translate("uMainMenus", "&Strumenti"));
    // The menu and its title action share the name, as in addSubmenu.
    strumenti->setObjectName(QStringLiteral("Strumenti1"));
    strumenti->menuAction()->setObjectName(QStringLiteral("Strumenti1"));
    menu_.Paginewebvisitate1 =
        addItem(strumenti, QStringLiteral("Paginewebvisitate1"),
                QCoreApplication::translate("uMainMenus", "&Pagine web visitate"), 9, false);
    menu_.Chart1 = addItem(strumenti, QStringLiteral("Chart1"),
                           QCoreApplication::translate("uMainMenus", "&Grafico"), 15, false);
    addSeparator(strumenti, QStringLiteral("N2"));
    QMenu* backup = addSubmenu(strumenti, QStringLiteral("Backup1"),
                               QCoreApplication::translate("uMainMenus", "&Backup"), glyph(14));
    menu_.Eseguibackup1 = addItem(backup, QStringLiteral("Eseguibackup1"),
                                  QCoreApplication::translate("uMainMenus", "&Esegui"), 11, false);
    menu_.Ripristina1 =
        addItem(backup, QStringLiteral("Ripristina1"),
                QCoreApplication::translate("uMainMenus", "&Ripristina"), 12, false);

    QMenu* opzioni = bar->addMenu(QIcon(QStringLiteral(":/glyphs/opzioni.svg")),
                                  QCoreApplication::translate("uMainMenus", "&Opzioni"));
    opzioni->setObjectName(QStringLiteral("Opzioni1"));
    opzioni->menuAction()->setObjectName(QStringLiteral("Opzioni1"));
    menu_.tracciaweb =
        addItem(opzioni, QStringLiteral("tracciaweb"),
                QCoreApplication::translate("uMainMenus", "&Traccia pagine web"), 3, false);
    // The check mark shows the session's option; the click handler decides what it becomes.
    menu_.tracciaweb->setCheckable(true);
    // This comes after setCheckable and after the item has its picture, because the helper
    // captures the current icon as the unticked one.
    showCheckInPicture(menu_.tracciaweb);
    menu_.mnueliminacrono = addItem(
        opzioni, QStringLiteral("mnueliminacrono"),
        QCoreApplication::translate("uMainMenus", "&Cancella cronologia pagine web"), 1, false);
    menu_.Avvisi1 = addItem(
        opzioni, QStringLiteral("Avvisi1"),
        QCoreApplication::translate("uMainMenus", "&Avvisi connessione internet"), 10, false);
    // Enabled only where the system keeps connection profiles to choose among.
    menu_.Connessioni1 =
        addItem(opzioni, QStringLiteral("Connessioni1"),
                QCoreApplication::translate("uMainMenus", "Co&nnessioni conteggiate..."),
                QIcon(QStringLiteral(":/glyphs/connessioni.svg")), false);
    QMenu* password = addSubmenu(opzioni, QStringLiteral("Password1"),
                                 QCoreApplication::translate("uMainMenus", "&Password"), glyph(4));
    // The submenu stays enabled and only its three items start disabled.
    menu_.Password1 = password;
    menu_.InsPswMenuItem = addItem(password, QStringLiteral("InsPswMenuItem"),
                                   QCoreApplication::translate("uMainMenus", "&Attiva"), 7, false);
    menu_.CamPswMenuItem = addItem(password, QStringLiteral("CamPswMenuItem"),
                                   QCoreApplication::translate("uMainMenus", "&Cambia"), 5, false);
    menu_.DisPswMenuItem =
        addItem(password, QStringLiteral("DisPswMenuItem"),
                QCoreApplication::translate("uMainMenus", "&Disattiva"), 6, false);
    addSeparator(opzioni, QStringLiteral("N1"));
    menu_.Disattiva1 = addItem(opzioni, QStringLiteral("Disattiva1"),
                               QCoreApplication::translate("uMainMenus", "&Disattiva Telmora"), 8);
    // Its handler is a member of this window, so it is wired here and not by the composition root.
    connect(menu_.Disattiva1, &QAction::triggered, this, &TMainForm::Disattiva1Click);

    // Info is an action placed straight on the bar, with no menu under it, so a click triggers it
    // directly.
    QAction* help = bar->addAction(QIcon(QStringLiteral(":/glyphs/info.svg")),
                                   QCoreApplication::translate("uMainMenus", "&Info"));
    help->setObjectName(QStringLiteral("Help1"));
    help->setEnabled(false);
    menu_.Help1 = help;
}

void TMainForm::buildTrayMenu() {
    // Parented to the window, the popup is destroyed with it.
    QMenu* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    menu_.PopupMenu1 = popup;
    menu_.Chiudi1 = addItem(popup, QStringLiteral("Chiudi1"),
                            QCoreApplication::translate("uMainMenus", "&Chiudi"), 1);
    menu_.Lasciaattivo1 = addItem(popup, QStringLiteral("Lasciaattivo1"),
                                  QCoreApplication::translate("uMainMenus", "&Lascia attivo"), 0);
    menu_.mnutelmora = addItem(popup, QStringLiteral("mnutelmora"),
                               QCoreApplication::translate("uMainMenus", "Telmor&a"), 2);
    // Closing and showing are not done here: the triggers become signals, and the boolean argument
    // of triggered is dropped by the connection.
    connect(menu_.Chiudi1, &QAction::triggered, this, &TMainForm::exitRequested);
    connect(menu_.Lasciaattivo1, &QAction::triggered, this, &TMainForm::Lasciaattivo1Click);
    connect(menu_.mnutelmora, &QAction::triggered, this, &TMainForm::showRequested);
}

}  // namespace telmora
