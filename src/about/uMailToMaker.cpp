/*
 * Builds the mail to the makers from the uMaker.h constants, attaching the log and up to
 * kMaxExtraAttachments extra files that exist; MailToMaker passes it to the mailer.
 */
#include "uMailToMaker.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "uMaker.h"

namespace telmora {
namespace {

// Empty paths and paths that are not regular files are skipped, so a missing log still yields a
// mail.
void attachIfThere(QStringList& attachments, const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo file(path);
    if (file.isFile()) attachments << file.absoluteFilePath();
}

}  // namespace

MailMessage makerMail(const QString& logPath, const QStringList& extraFiles) {
    MailMessage mail;
    mail.toAddress = kMakerMail;
    mail.toName = kMakerName;
    mail.subject = kProductTitle + QLatin1Char(' ') + kVersionText;
    attachIfThere(mail.attachments, logPath);
    // The cap counts the listed paths, not the attached files: a missing file among the first
    // kMaxExtraAttachments still uses up a place.
    for (const QString& extra : extraFiles.mid(0, kMaxExtraAttachments)) {
        attachIfThere(mail.attachments, extra);
    }
    if (!mail.attachments.isEmpty())
        mail.body = QCoreApplication::translate("uMailToMaker", "Inviare allegati");
    return mail;
}

void MailToMaker(IMailer& mailer, const QString& logPath, const QStringList& extraFiles) {
    mailer.compose(makerMail(logPath, extraFiles));
}

}  // namespace telmora
