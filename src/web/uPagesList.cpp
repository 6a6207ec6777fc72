#include "uPagesList.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "uPages.h"

namespace telmora {

TPageList::TPageList(QWidget* parent) : QListWidget(parent) {
    setToolTip(QCoreApplication::translate("uPagesList", "Apri con doppio click"));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0xCC, 0xE6, 0xFF));  // light blue
    setPalette(p);

    openAction = new QAction(QCoreApplication::translate("uPagesList", "Apri"), this);
    copyAction = new QAction(QCoreApplication::translate("uPagesList", "Copia indirizzo"), this);
    addAction(openAction);
    addAction(copyAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(openAction, &QAction::triggered, this, &TPageList::openSelected);
    connect(copyAction, &QAction::triggered, this, &TPageList::copySelectedAddress);
    connect(this, &QListWidget::itemSelectionChanged, this, &TPageList::enableLineActions);
    enableLineActions();
}

void TPageList::enableLineActions() {
    const bool line = !selectedItems().isEmpty();
    openAction->setEnabled(line);
    copyAction->setEnabled(line);
}

void TPageList::openSelected() {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty()) emit lineOpenRequested(selected.first()->text());
}

void TPageList::copySelectedAddress() {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) return;
    QGuiApplication::clipboard()->setText(PageAddressOfLine(selected.first()->text()));
}

void TPageList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openSelected();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPageList::setHorizontalExtent(int pixels) {
    extent_ = pixels;
    updateGeometries();
}

QStringList TPageList::lines() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void TPageList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    openSelected();
}

// The view works out a range from its items; the extent set by FitListScrollWidth replaces it.
void TPageList::updateGeometries() {
    QListWidget::updateGeometries();
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, qMax(0, extent_ - viewport()->width()));
    bar->setPageStep(viewport()->width());
}

void FitListScrollWidth(TPageList& list) {
    if (list.count() == 0) {
        list.setHorizontalExtent(0);
        return;
    }
    QString longest = list.item(0)->text();
    for (int i = 1; i < list.count(); ++i) {
        const QString text = list.item(i)->text();
        if (text.size() > longest.size()) longest = text;
    }
    list.setHorizontalExtent(list.fontMetrics().horizontalAdvance(longest) + 10);
}

}  // namespace telmora
