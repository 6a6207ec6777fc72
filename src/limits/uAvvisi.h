#pragma once
// The limits window: the daily and monthly notices switched on or off, their hours, and whether
// the program hangs up when a limit is reached. It has no OK button: however it is closed, it
// stores what it shows and lets the limit watch apply it at once when online.
//
// The program creates it when the menu asks for it, shows it modally and frees it when it
// closes.

#include <QDialog>
#include <QSpinBox>
#include <optional>

#include "uForecast.h"
#include "uLimitSettings.h"
#include "uQuota.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;

namespace telmora {

class LimitWatch;

// A spin field for whole numbers that reads its text as the limits window expects.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, QWidget* parent);
    // The number the text holds, brought into the range; the minimum when it holds none.
    int readValue() const;
};

class Tformavvisi : public QDialog {
    Q_OBJECT
public:
    // pace, when the month's time could be read, gives the projection line under the groups;
    // quota, when the billing month's traffic could be read, the line of the quota used.
    Tformavvisi(ILimitSettings& settings, LimitWatch& watch,
                std::optional<MonthPace> pace = std::nullopt,
                std::optional<QuotaUse> quota = std::nullopt, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // LIMITE GIORNALIERO (ore)
    QGroupBox* GroupBox2;  // LIMITE MENSILE (ore)
    QCheckBox* chDayLimit;
    TSpinEdit* spinDay;
    QCheckBox* chDisconnectDay;
    QCheckBox* chMonthLimit;
    TSpinEdit* spinMonth;
    QCheckBox* chDisconnectMonth;
    QLabel* lblprevisione;  // the month's pace, while the monthly limit is ticked
    QGroupBox* GroupBox3;   // LIMITE TRAFFICO (MB)
    QCheckBox* chMbLimit;
    TSpinEdit* spinMb;
    TSpinEdit* spinGiorno;
    TSpinEdit* spinPerc;
    QCheckBox* chDisconnectMb;
    QProgressBar* pbTraffico;  // the billing month so far, while the quota is ticked
    QLabel* lblTraffico;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void chDayLimitClick();
    void chMonthLimitClick();
    void showForecast();
    void chMbLimitClick();
    void showQuota();
    QGroupBox* quotaGroup();
    void FormClose();
    QGroupBox* limitGroup(const QString& name, const QString& caption, QCheckBox*& notice,
                          TSpinEdit*& hours, int maximum, QCheckBox*& disconnect);

    ILimitSettings& settings_;
    LimitWatch& watch_;
    std::optional<MonthPace> pace_;
    std::optional<QuotaUse> quota_;
    bool closed_ = false;
};

}  // namespace telmora
