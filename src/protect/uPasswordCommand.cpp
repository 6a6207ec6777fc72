/*
 * Carries out the three password menu commands (set, change and remove) as a chain of confirm,
 * entry and message boxes over the password file. PasswordCommand picks one by the action. Each
 * one asks whether to go on and stops quietly on No. Change and removal read the stored password
 * before asking for it, so a missing or unreadable file ends them with an Error. A wrong, empty or
 * unconfirmed entry ends with an error box and leaves the file as it was. UpdatePasswordMenu tells
 * which items to enable from whether the file exists.
 */
#include "uPasswordCommand.h"

#include <QCoreApplication>

#include "uPasswordFile.h"

namespace telmora {
namespace {

// The file goes back to owner-only access on every way out of a command.
class HideAgain {
public:
    // Hides the file on entry as well, whatever access it had before. The destructor does it again
    // after a save has written a new file, including when an Error leaves the command.
    explicit HideAgain(const QString& file) : file_(file) { HidePasswordFile(file_); }
    ~HideAgain() { HidePasswordFile(file_); }
    HideAgain(const HideAgain&) = delete;
    HideAgain& operator=(const HideAgain&) = delete;

private:
    // Refers to the caller's string, which must outlive the guard; PasswordCommand's parameter
    // does.
    const QString& file_;
};

bool declined(IMessages& messages, const QString& question) {
    // Only an explicit No stops a command; any other answer lets it go on.
    return messages.confirm(question) == Answer::No;
}

// An entry box shows what is typed; cancelling it gives the empty text.
QString entry(IMessages& messages, const QString& caption, const QString& prompt) {
    // Blanks and control characters at either end are dropped, so an entry of spaces alone counts
    // as empty.
    return trimPassword(messages.input(caption, prompt, false).value_or(QString()));
}

// A new password and its confirmation, which opens holding it. Empty when either fails.
QString newPassword(IMessages& messages, const QString& prompt, const QString& confirmPrompt) {
    const QString caption = QStringLiteral("Password");
    const QString p = entry(messages, caption, prompt);
    if (p.isEmpty()) return {};
    // The confirmation is compared untrimmed with the trimmed first entry. Cancelling it, or
    // changing it in any way, gives the empty text and so a failed entry.
    const std::optional<QString> again = messages.input(caption, confirmPrompt, false, p);
    if (!again || *again != p) return {};
    return p;
}

void activate(const QString& file, IMessages& messages) {
    // The item is off while a password is set; replacing one without the old would bypass it.
    if (passwordFileExists(file)) return;
    if (declined(messages, QCoreApplication::translate("uPasswordCommand", "Inserire password?")))
        return;
    const QString p =
        newPassword(messages, QCoreApplication::translate("uPasswordCommand", "Inserire password"),
                    QCoreApplication::translate("uPasswordCommand", "Confermare password"));
    if (p.isEmpty()) {
        messages.error(QCoreApplication::translate("uPasswordCommand",
                                                   "Errore nell'immissione della password!"));
        return;
    }
    SavePassword(file, p);
    messages.information(QCoreApplication::translate("uPasswordCommand", "Password inserita"));
}

void change(const QString& file, IMessages& messages) {
    if (declined(messages, QCoreApplication::translate("uPasswordCommand", "Cambiare password?")))
        return;
    // Read before the old password is asked for, so a missing or unreadable file throws ahead of
    // any typing. A damaged file reads as the failure value, which matches nothing and so ends in
    // the invalid-password box.
    const QByteArray stored = ReadPassword(file);
    const QString old =
        entry(messages, QCoreApplication::translate("uPasswordCommand", "Controllo password"),
              QCoreApplication::translate("uPasswordCommand", "Inserire vecchia password"));
    if (!PasswordMatches(old, stored)) {
        messages.error(QCoreApplication::translate("uPasswordCommand", "Password non valida!"));
        return;
    }
    const QString p = newPassword(
        messages, QCoreApplication::translate("uPasswordCommand", "Inserire nuova password"),
        QCoreApplication::translate("uPasswordCommand", "Confermare nouva password"));
    if (p.isEmpty()) {
        messages.error(QCoreApplication::translate("uPasswordCommand",
                                                   "Errore nel cambiamento della password!"));
        return;
    }
    SavePassword(file, p);
    messages.information(QCoreApplication::translate("uPasswordCommand", "Password cambiata"));
}

void deactivate(const QString& file, IMessages& messages) {
    if (declined(messages,
                 QCoreApplication::translate("uPasswordCommand", "Disattivare password?")))
        return;
    // Read first for the same reason as in change: a missing file ends the command before the
    // entry box opens.
    const QByteArray stored = ReadPassword(file);
    const QString typed =
        entry(messages, QCoreApplication::translate("uPasswordCommand", "Disattivazione password"),
              QCoreApplication::translate("uPasswordCommand", "Inserire password"));
    if (!PasswordMatches(typed, stored)) {
        messages.error(QCoreApplication::translate("uPasswordCommand", "Password non valida!"));
        return;
    }
    // With the file gone, UpdatePasswordMenu offers setting a password again.
    DeletePasswordFile(file);
    messages.information(QCoreApplication::translate("uPasswordCommand", "Password disattivata"));
}

}  // namespace

PasswordMenuState UpdatePasswordMenu(const QString& passwordFile) {
    const bool on = passwordFileExists(passwordFile);
    // The first flag is on only without a file and the other two only with one, so setting a
    // password is never offered alongside change and removal.
    return PasswordMenuState{!on, on, on};
}

void PasswordCommand(PasswordAction sender, const QString& passwordFile, IMessages& messages) {
    // Hides the file at once and again on every way out, including an Error thrown by a read, save
    // or delete.
    const HideAgain hide(passwordFile);
    switch (sender) {
        case PasswordAction::Activate:
            activate(passwordFile, messages);
            break;
        case PasswordAction::Change:
            change(passwordFile, messages);
            break;
        case PasswordAction::Deactivate:
            deactivate(passwordFile, messages);
            break;
    }
}

}  // namespace telmora
