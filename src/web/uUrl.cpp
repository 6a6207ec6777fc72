#include "uUrl.h"

#include <QVBoxLayout>

#include "uFonts.h"
#include "uPages.h"
#include "uPagesList.h"
#include "uPagesStore.h"
#include "uReportError.h"
#include "uWaitCursor.h"

namespace telmora {

Tformurl::Tformurl(TDataModule1& module, IMessages& messages, IShellOpen& shell,
                   ReportError& report, const PagesRequest& request, QWidget* parent)
    : QDialog(parent), messages_(messages), shell_(shell), report_(report), data_(module) {
    setObjectName(QStringLiteral("formurl"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setModal(true);
    setMinimumSize(800, 250);
    setFont(courierFont(10));

    listurl = new TPageList(this);
    listurl->setObjectName(QStringLiteral("listurl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listurl);
    connect(listurl, &TPageList::lineOpenRequested, this, &Tformurl::listurlDblClick);

    load(request);
}

void Tformurl::load(const PagesRequest& request) {
    try {
        PageListing listing;
        if (request.kind == PagesRequest::Kind::All) {
            WaitCursor wait;
            listing = allPages(data_);
        } else {
            listing = dayPages(data_, request.day);
        }
        setWindowTitle(listing.caption);
        listurl->addItems(listing.lines);
        loaded_ = true;
    } catch (const Error& e) {
        report_(e);
    }
}

void Tformurl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitListScrollWidth(*listurl);
}

void Tformurl::done(int result) {
    listurl->clear();
    QDialog::done(result);
}

void Tformurl::listurlDblClick(const QString& line) {
    OpenPage(shell_, messages_, PageTextOfLine(line));
}

}  // namespace telmora
