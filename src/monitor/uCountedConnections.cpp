/*
 * Shows a dialog that marks connection profiles as counted and picks the one to dial. Checks and
 * the dial choice stay in the widgets until OK; accept then writes only what differs from what was
 * read at construction. The dial combo box is rebuilt from the checked rows each time a check
 * changes. Its first entry stands for the last used connection and carries no uuid. Tree row i
 * always matches shown_[i], because rows are only created in the constructor, in shown_ order.
 * When the service is not running or has no profiles, shown_ is empty and only cancelling is
 * possible.
 */
#include "uCountedConnections.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "uReportError.h"

namespace telmora {

namespace {

// Looked up at each use: the language is installed after the program's statics are made.
QString lastUsedText() {
    return QCoreApplication::translate("uCountedConnections", "L'ultima conteggiata usata");
}

}  // namespace

TformCountedConnections::TformCountedConnections(IConnectionProfiles& profiles,
                                                 ReportError& reportError, QWidget* parent)
    : QDialog(parent), profiles_(profiles), reportError_(reportError) {
    setObjectName(QStringLiteral("formconnessioni"));
    setWindowTitle(QCoreApplication::translate("uCountedConnections", "Connessioni conteggiate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // When the service is not running, no profiles are asked for and shown_ stays empty.
    const bool running = profiles_.running();
    if (running) shown_ = profiles_.listProfiles();
    // The stored dial choice is read once; accept compares against it to decide whether to write.
    dialShown_ = profiles_.dialed();

    auto* column = new QVBoxLayout(this);
    lblStato = new QLabel(this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    lblStato->setWordWrap(true);
    if (!running) {
        lblStato->setText(
            QCoreApplication::translate("uCountedConnections",
                                        "NetworkManager non è in esecuzione: le sue connessioni "
                                        "non si possono scegliere ora."));
    } else if (shown_.empty()) {
        lblStato->setText(QCoreApplication::translate(
            "uCountedConnections", "NetworkManager non ha profili di connessione."));
    } else {
        lblStato->setText(
            QCoreApplication::translate("uCountedConnections",
                                        "Le connessioni conteggiate sono registrate come "
                                        "chiamate, con i loro minuti e i loro byte."));
    }
    column->addWidget(lblStato);

    lvConnessioni = new QTreeWidget(this);
    lvConnessioni->setObjectName(QStringLiteral("lvConnessioni"));
    lvConnessioni->setRootIsDecorated(false);
    lvConnessioni->setColumnCount(3);
    lvConnessioni->setHeaderLabels(
        {QCoreApplication::translate("uCountedConnections", "Connessione"),
         QCoreApplication::translate("uCountedConnections", "Tipo"), QString()});
    for (const ConnectionProfile& p : shown_) {
        auto* line = new QTreeWidgetItem(
            lvConnessioni,
            {p.name, p.type, QCoreApplication::translate("uCountedConnections", "conteggiata")});
        // Rows can be selected and checked, but their text cannot be edited.
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(kCheckColumn, p.counted ? Qt::Checked : Qt::Unchecked);
        if (p.active) {
            // Up now: a change of its check starts or ends its call at once.
            QFont bold = line->font(0);
            bold.setBold(true);
            line->setFont(0, bold);
            line->setToolTip(
                0, QCoreApplication::translate("uCountedConnections", "Connessione attiva"));
        }
    }
    lvConnessioni->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvConnessioni->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lvConnessioni->header()->setSectionResizeMode(kCheckColumn, QHeaderView::ResizeToContents);
    lvConnessioni->header()->setStretchLastSection(false);
    column->addWidget(lvConnessioni);

    auto* dialRow = new QHBoxLayout;
    auto* dialLabel = new QLabel(
        QCoreApplication::translate("uCountedConnections", "Connessione da attivare:"), this);
    cbChiamata = new QComboBox(this);
    cbChiamata->setObjectName(QStringLiteral("cbChiamata"));
    dialLabel->setBuddy(cbChiamata);
    dialRow->addWidget(dialLabel);
    dialRow->addWidget(cbChiamata, 1);
    column->addLayout(dialRow);
    // On this first fill the box is empty, so the stored choice is used as the current one.
    fillDialChoices();
    // A stored choice that is no longer among the counted profiles shows as the default, but is
    // kept unless the user picks another: the profile may come back.
    if (cbChiamata->findData(dialShown_) < 0) dialShown_.clear();
    connect(lvConnessioni, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int c) {
        // itemChanged also fires on non-check edits such as the font; only the check column
        // triggers a rebuild.
        if (c == kCheckColumn) fillDialChoices();
    });

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAnnulla = buttons->addButton(QCoreApplication::translate("uCountedConnections", "Annulla"),
                                    QDialogButtonBox::RejectRole);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // With nothing to choose, every control but Annulla is disabled.
    const bool choosing = !shown_.empty();
    lvConnessioni->setEnabled(choosing);
    cbChiamata->setEnabled(choosing);
    btnOk->setEnabled(choosing);
    resize(480, 320);
}

void TformCountedConnections::fillDialChoices() {
    // Keeps the current pick across rebuilds. A pick whose row was unchecked is no longer found
    // and drops to the first entry.
    const QString current = cbChiamata->count() > 0 ? chosenDial() : profiles_.dialed();
    cbChiamata->clear();
    cbChiamata->addItem(lastUsedText(), QString());
    for (int i = 0; i < lvConnessioni->topLevelItemCount(); ++i) {
        if (lvConnessioni->topLevelItem(i)->checkState(kCheckColumn) != Qt::Checked) continue;
        // Row index doubles as shown_ index, because the rows were built from shown_ in order.
        const ConnectionProfile& p = shown_[static_cast<size_t>(i)];
        cbChiamata->addItem(p.name, p.uuid);
    }
    // findData returns -1 for a missing pick; max turns that into 0, the first entry.
    cbChiamata->setCurrentIndex(std::max(0, cbChiamata->findData(current)));
}

QString TformCountedConnections::chosenDial() const {
    return cbChiamata->currentData().toString();
}

void TformCountedConnections::accept() {
    try {
        // Profile writes come first, then the dial choice. An Error stops the loop, and writes
        // already made are not undone.
        for (int i = 0; i < lvConnessioni->topLevelItemCount(); ++i) {
            const ConnectionProfile& p = shown_[static_cast<size_t>(i)];
            const bool counted =
                lvConnessioni->topLevelItem(i)->checkState(kCheckColumn) == Qt::Checked;
            // Only profiles whose check differs from what was listed are written.
            if (counted != p.counted) profiles_.setCounted(p.uuid, counted);
        }
        if (chosenDial() != dialShown_) profiles_.setDialed(chosenDial());
    } catch (const Error& e) {
        reportError_(e);
        // On error the dialog stays open for another try or a cancel.
        return;
    }
    QDialog::accept();
}

}  // namespace telmora
