#pragma once
// The window where the user says which of the network manager's connection profiles are calls
// (a check "conteggiata" each) and which one the status bar dials. OK keeps only what the user
// changed, so that a profile left alone keeps following the default rule.
//
// The program creates it when the menu asks for it, shows it modally and frees it when it
// closes.

#include <QDialog>
#include <vector>

#include "IConnectionProfiles.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace telmora {

class ReportError;

class TformCountedConnections : public QDialog {
    Q_OBJECT
public:
    TformCountedConnections(IConnectionProfiles& profiles, ReportError& reportError,
                            QWidget* parent = nullptr);

    QLabel* lblStato;            // what the list is, or why it is empty
    QTreeWidget* lvConnessioni;  // a line per profile: name, type, the check
    QComboBox* cbChiamata;       // the profile the status bar dials
    QPushButton* btnOk;
    QPushButton* btnAnnulla;

    // Keeps the choices the user changed; the window stays open when they cannot be kept.
    void accept() override;

    static constexpr int kCheckColumn = 2;

private:
    // The counted profiles, the ones the status bar may dial, after the checks as they are now.
    void fillDialChoices();
    QString chosenDial() const;

    IConnectionProfiles& profiles_;
    ReportError& reportError_;
    std::vector<ConnectionProfile> shown_;
    QString dialShown_;  // the choice the window opened with; empty: the counted one used last
};

}  // namespace telmora
