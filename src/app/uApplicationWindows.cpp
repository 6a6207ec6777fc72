// The commands of the main menu that open the on-demand windows or run the tools, wired by the
// composition root: the only place that creates windows.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include "uApplication.h"
#include "uAvvisi.h"
#include "uBackup.h"
#include "uChart.h"
#include "uCountedConnections.h"
#include "uInfo.h"
#include "uInfoCalls.h"
#include "uLimitCheck.h"
#include "uLimitWatch.h"
#include "uMailToMaker.h"
#include "uMain.h"
#include "uPages.h"
#include "uPagesHistory.h"
#include "uPasswordCommand.h"
#include "uSessionHosts.h"
#include "uStartupCompaction.h"
#include "uSystemInfo.h"
#include "uUrl.h"

namespace telmora {
namespace {

// Enables the item and calls run on each trigger, dropping triggered's checked argument. The
// connection goes when context is destroyed.
void onTrigger(QAction* item, QObject* context, std::function<void()> run) {
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, context, [run = std::move(run)] { run(); });
}

}  // namespace

void Application::wireMenus() {
    TMainForm& f = *mainForm_;
    const MainMenuItems& m = f.menu();
    onTrigger(m.Paginewebvisitate1, this, [this] { showVisitedPages(); });
    onTrigger(m.Chart1, this, [this] { showChart(); });
    onTrigger(m.Eseguibackup1, this, [this] { runBackup(); });
    onTrigger(m.Ripristina1, this, [this] { runRestore(); });
    onTrigger(m.mnueliminacrono, this, [this] { clearPageHistory(); });
    onTrigger(m.Avvisi1, this, [this] { showLimits(); });
    // Wired only when the platform keeps connection profiles, because showCountedConnections
    // dereferences them.
    if (platform_.connectionProfiles) {
        onTrigger(m.Connessioni1, this, [this] { showCountedConnections(); });
    }
    onTrigger(m.Help1, this, [this] { showAbout(); });
    // The three password items and the action each runs. action is copied into each lambda, so
    // every item keeps its own.
    const struct {
        QAction* item;
        PasswordAction action;
    } passwordItems[] = {{m.InsPswMenuItem, PasswordAction::Activate},
                         {m.CamPswMenuItem, PasswordAction::Change},
                         {m.DisPswMenuItem, PasswordAction::Deactivate}};
    for (const auto& p : passwordItems) {
        const PasswordAction action = p.action;
        onTrigger(p.item, this,
                  [this, action] { PasswordCommand(action, passwordFile_, messages_); });
    }
    // The three items' states are read again from the password file each time the Password menu
    // opens, and once now. They then follow whatever PasswordCommand changed.
    connect(m.Password1, &QMenu::aboutToShow, this, &Application::updatePasswordMenu);
    updatePasswordMenu();
    // Connected directly rather than through onTrigger, because tracciawebClick needs the checked
    // state that triggered carries.
    m.tracciaweb->setEnabled(true);
    connect(m.tracciaweb, &QAction::triggered, this, &Application::tracciawebClick);
    connect(&f, &TMainForm::callsRequested, this, &Application::showCallDetails);
    connect(&f, &TMainForm::dayPagesRequested, this, &Application::showDayPages);
    connect(&f, &TMainForm::mailToMakerRequested, this, &Application::mailToMaker);
}

// Each item is enabled or disabled from what UpdatePasswordMenu finds for passwordFile_.
void Application::updatePasswordMenu() {
    const PasswordMenuState state = UpdatePasswordMenu(passwordFile_);
    const MainMenuItems& m = mainForm_->menu();
    m.InsPswMenuItem->setEnabled(state.activate);
    m.CamPswMenuItem->setEnabled(state.change);
    m.DisPswMenuItem->setEnabled(state.deactivate);
}

// The menu's check mark is the switch; turning tracking on needs a browser to ask. Qt has
// already moved the mark when this runs: the option changes only once the choice is made, and
// a refused switch puts the mark back without touching the option.
void Application::tracciawebClick(bool checked) {
    if (checked && platform_.browser->DefaultBrowserName().isEmpty()) {
        mainForm_->menu().tracciaweb->setChecked(false);
        messages_.error(
            QCoreApplication::translate("uApplicationWindows", "Nessun web browser disponibile"));
        return;
    }
    // Reached when switching off, or when switching on with a default browser named.
    sessionOptions_.setTracciaweb(checked);
}

// The visited pages and the day's pages share formurl_. While either is open, a request for the
// other only raises the open window.
void Application::showVisitedPages() {
    showModal(formurl_, [this]() -> std::unique_ptr<Tformurl> {
        auto w = std::make_unique<Tformurl>(data_, messages_, *platform_.shellOpen, reportError_,
                                            PagesRequest::all());
        // A window that could not load is dropped before it is shown, so formurl_ stays empty.
        if (!w->loaded()) return nullptr;
        return w;
    });
}

void Application::showDayPages(const QString& dayText) {
    // Capturing by reference holds because showModal calls make at once, while dayText is still
    // alive.
    showModal(formurl_, [&]() -> std::unique_ptr<Tformurl> {
        auto w = std::make_unique<Tformurl>(data_, messages_, *platform_.shellOpen, reportError_,
                                            PagesRequest::ofDay(dayText));
        if (!w->loaded()) return nullptr;
        return w;
    });
}

// One call-details window at a time. A second request while it is open raises it, whatever its tag
// and period.
void Application::showCallDetails(CallsTag tag, const QString& period) {
    showModal(formInfoCalls_, [&]() -> std::unique_ptr<TformInfoCalls> {
        auto w = std::make_unique<TformInfoCalls>(data_, messages_, *platform_.shellOpen,
                                                  reportError_, tag, period);
        if (!w->loaded()) return nullptr;
        return w;
    });
}

// No load check: this make always answers a window.
void Application::showChart() {
    showModal(formChart_, [this] {
        return std::make_unique<TformChart>(data_, *platform_.clock, messages_, reportError_);
    });
}

void Application::showLimits() {
    showModal(formavvisi_, [this] {
        // The projection line needs the month's time so far, the quota's line the billing
        // month's traffic; without them the window still opens.
        std::optional<MonthPace> pace;
        std::optional<QuotaUse> quota;
        // An Error from any step is reported, and the values set before it stay. If monthPace
        // fails, both stay empty; if only quotaUseAt fails, the pace is kept.
        try {
            const DateTime now = platform_.clock->now();
            // Offline, a default TimeOfDay. Online, the open call's time from netStart to now, so
            // the projection counts the call in progress.
            const TimeOfDay openCall =
                session_->online() ? openConnectionTime(now, session_->netStart()) : TimeOfDay{};
            pace = monthPace(data_.adoquery, now, openCall);
            quota = quotaUseAt(data_.adoquery, now, limitHost_->limitSettings().quota,
                               session_->openCallBytes());
        } catch (const Error& e) {
            reportError_(e);
        }
        // The window opens whether or not the figures were read.
        return std::make_unique<Tformavvisi>(*limitHost_, *limitWatch_, pace, quota);
    });
}

void Application::showCountedConnections() {
    showModal(formconnessioni_, [this] {
        return std::make_unique<TformCountedConnections>(*platform_.connectionProfiles,
                                                         reportError_);
    });
}

void Application::showAbout() {
    // Made on first use unless setSystemSources has already set one. setSystemSources replaces any
    // earlier one, and the next About window reads the new one.
    if (!systemInfo_) systemInfo_ = std::make_unique<SystemInfo>();
    showModal(forminfo_, [this] {
        auto w = std::make_unique<Tforminfo>(*systemInfo_, *platform_.mailer, reportError_,
                                             sessionOptions_.settings().firstStart(),
                                             sessionOptions_.abnormalStops());
        // The connection ends with the window. The home page is opened through the platform's
        // shell, with errors shown through messages_.
        connect(w.get(), &Tforminfo::homePageRequested, this,
                [this](const QString& url) { OpenPage(*platform_.shellOpen, messages_, url); });
        return w;
    });
}

void Application::setSystemSources(const SystemSources& sources) {
    systemInfo_ = std::make_unique<SystemInfo>(sources);
}

void Application::mailToMaker() {
    MailToMaker(*platform_.mailer, paths_.log());
}

void Application::clearPageHistory() {
    // The main window's label is cleared only when ClearPageHistory answers true.
    if (ClearPageHistory(data_, messages_, reportError_)) mainForm_->clearPagesLabel();
}

// Made on the first backup or restore and kept afterwards. Its compaction switches the busy cursor
// through setBusyCursor.
Backup& Application::backup() {
    if (!backup_) {
        backup_ = std::make_unique<Backup>(
            data_, paths_.settings(), *platform_.clock, messages_,
            compactionThrough(messages_, [this](bool busy) { setBusyCursor(busy); }));
    }
    return *backup_;
}

// Saves along with the current options.
void Application::runBackup() {
    backup().save(sessionOptions_.options());
}

void Application::runRestore() {
    // The callback runs only once the restore has replaced the files, and it ignores the restored
    // state it is given.
    backup().restore([this](const RestoredState&) {
        // The options, limits and abnormal stops as the restored settings file holds them.
        sessionOptions_.reload();
        // The lists and totals of the main window are read again from the restored file.
        mainForm_->rgClick();
    });
}

}  // namespace telmora
