#pragma once
// The main window: hidden at start, shown from the tray icon. It holds the clock line, the
// period selectors, the identity lines, the totals panel and the status bar. It shows the
// session it is given and asks for everything beyond itself through signals: it never creates
// another window.

#include <QMainWindow>

#include "IMessages.h"
#include "uConnectionCommands.h"
#include "uMainSession.h"
#include "uPeriodTotals.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;

namespace telmora {

class StatusBar1;

// The items of the main menu and of the tray's popup menu, named as the rest of the program
// knows them. Those whose commands belong to the composition root start disabled; it enables
// each one it wires.
struct MainMenuItems {
    // Strumenti
    QAction* Paginewebvisitate1 = nullptr;
    QAction* Chart1 = nullptr;
    QAction* Eseguibackup1 = nullptr;
    QAction* Ripristina1 = nullptr;
    // Opzioni
    QAction* tracciaweb = nullptr;
    QAction* mnueliminacrono = nullptr;
    QAction* Avvisi1 = nullptr;
    QAction* Connessioni1 = nullptr;
    QMenu* Password1 = nullptr;
    QAction* InsPswMenuItem = nullptr;
    QAction* CamPswMenuItem = nullptr;
    QAction* DisPswMenuItem = nullptr;
    QAction* Disattiva1 = nullptr;
    QAction* Help1 = nullptr;
    // The tray's popup menu
    QMenu* PopupMenu1 = nullptr;
    QAction* Chiudi1 = nullptr;
    QAction* Lasciaattivo1 = nullptr;
    QAction* mnutelmora = nullptr;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(MainSession& session, SessionOptions& options, IdentityLines& identity,
              Platform& platform, TDataModule1& dataModule, ReportError& reportError,
              IMessages& messages, ConnectionCommands& commands, QWidget* parent = nullptr);
    ~TMainForm() override;

    StatusBar1& sb1() { return *sb1_; }

    const MainMenuItems& menu() const { return menu_; }

    // Tray operations.
    void ShowMainWindow();
    void HideMainWindow();

    // Menu and tray handlers.
    void sb1Click();
    void Lasciaattivo1Click();
    void Disattiva1Click();

    // Period totals of the upper half.
    void datgiornoChange();
    void combomeseChange();
    void comboannoChange();
    void ShowPeriodTotals(PeriodKind kind);
    void FillPeriodLists();
    void rgClick();
    // Empties the pages label with its link: after the page history is cleared.
    void clearPagesLabel();
    // The period whose calls a click on lblcalls lists; None while it is no link.
    CallsTag lblcallsTag() const { return lblcallsTag_; }
    int rgIndex() const;

    // What the session tells.
    void setDayPicker(DateTime day);
    void showOptions(const Options& options);
    void setClockLine(const QString& text);
    void setIdentityLines(const QString& connection, const QString& device, const QString& ip);
    void repaintStatusBar();

signals:
    // The tray's "Chiudi" and the deactivation: the program is asked to end.
    void exitRequested();
    // The tray's "Telmora" and the icon's activation: the window is asked to show.
    void showRequested();
    // A click on the calls label of a report: its calls in the call details window.
    void callsRequested(telmora::CallsTag tag, const QString& period);
    // A click on the pages label of an Internet day report: that day's pages.
    void dayPagesRequested(const QString& dayText);
    // The credit panel of the status bar: the mail to the maker.
    void mailToMakerRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWindow();
    void paintSelectors(QWidget* red);
    void clearTotals();
    void buildMainMenu();
    void buildTrayMenu();
    void fitAndCentre();
    void connectSession();

    // The controls, each named (objectName) as its field.
    QLabel* lbltop = nullptr;
    QDateEdit* datgiorno = nullptr;
    QComboBox* combomese = nullptr;
    QComboBox* comboanno = nullptr;
    QGroupBox* rg = nullptr;
    QRadioButton* rgInternet = nullptr;
    QRadioButton* rgPc = nullptr;
    QLabel* lblconnessione = nullptr;
    QLabel* lbldevice = nullptr;
    QLabel* lblip = nullptr;
    QLabel* lbltot = nullptr;
    QLabel* lblcalls = nullptr;
    QLabel* lblmax = nullptr;
    QLabel* lblurl = nullptr;

    MainSession& session_;
    SessionOptions& options_;
    IdentityLines& identity_;
    Platform& platform_;
    ReportError& reportError_;
    IMessages& messages_;
    ConnectionCommands& commands_;
    PeriodTotals totals_;
    CallsTag lblcallsTag_ = CallsTag::None;
    // The period of the report on show and whether its pages label links to its day.
    QString reportPeriod_;
    bool urlLinkActive_ = false;
    StatusBar1* sb1_ = nullptr;
    MainMenuItems menu_;
    // The last clock line: a hidden window is not updated, it takes the line when shown.
    QString clockLine_;
};

}  // namespace telmora
