/*
 * Shows modal Qt dialogs for questions, notices, text input and folder or file choices, all
 * through run(), which frames the box, remembers it as the open one and runs it modally. abandon()
 * sets a flag that rejects the box on show and makes every later run() return at once without
 * showing anything. After that, confirm answers No, and input and the choosers return no value,
 * whatever the user did. File dialogs keep their own window frame, and every other box gets the
 * reduced frame.
 */
#include "uQtMessages.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace telmora {
namespace {

const QString kTitle = QStringLiteral("Telmora");

// A message or input box has a title and a close box, nothing to minimise or maximise.
void boxFrame(QDialog& box) {
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
}

}  // namespace

// Once abandoned, no box is shown. open_ lets abandon reach the box that is running, and a box
// accepted after abandonment still counts as not accepted.
bool QtMessages::run(QDialog& box) {
    if (abandoned_) return false;
    if (!qobject_cast<QFileDialog*>(&box)) boxFrame(box);
    open_ = &box;
    const int result = box.exec();
    open_ = nullptr;
    return !abandoned_ && result == QDialog::Accepted;
}

// Rejecting the open box ends its exec, so the running call returns false at once.
void QtMessages::abandon() {
    abandoned_ = true;
    if (open_) open_->reject();
}

// The buttons are added with roles, so Yes is the default for Enter. A box shut with its close box
// has no clicked button and gives Answer::Closed.
Answer QtMessages::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("uQtMessages", "&Sì"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("uQtMessages", "&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    run(box);
    // A question the ending program closed is no answer: nothing it asked about may happen.
    if (abandoned_) return Answer::No;
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Closed;
}

void QtMessages::error(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, parent);
    run(box);
}

void QtMessages::information(const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    run(box);
}

void QtMessages::plain(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent);
    run(box);
}

std::optional<QString> QtMessages::input(const QString& caption, const QString& prompt, bool secret,
                                         const QString& initial) {
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    // A secret prompt masks the typing. A cancelled or abandoned box gives no value at all, not an
    // empty string.
    box.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(initial);
    if (!run(box)) return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtMessages::chooseFolder(const QString& title, const QString& startFolder) {
    QFileDialog box(parent, title, startFolder);
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly);
    // An accepted dialog with no selection also gives no value.
    if (!run(box) || box.selectedFiles().isEmpty()) return std::nullopt;
    return box.selectedFiles().constFirst();
}

std::optional<QString> QtMessages::chooseOpenFile(const QString& title, const QString& nameFilter,
                                                  const QString& startFolder) {
    QFileDialog box(parent, title, startFolder, nameFilter);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    if (!run(box) || box.selectedFiles().isEmpty()) return std::nullopt;
    return box.selectedFiles().constFirst();
}

std::optional<QString> QtMessages::chooseSaveFile(const QString& title, const QString& nameFilter,
                                                  const QString& proposedName,
                                                  const QString& defaultSuffix,
                                                  const QString& startFolder) {
    QFileDialog dialog(parent, title, startFolder, nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // in a folder that exists
    dialog.setDefaultSuffix(defaultSuffix);
    // The proposed name is preselected, and the default suffix is added when the chosen name has
    // none.
    dialog.selectFile(proposedName);
    if (!run(dialog) || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace telmora
