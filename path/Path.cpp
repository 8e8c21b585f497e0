#include "Path.h"

#include "ErrorReport.h"
#include "PathPlace.h"
#include "PathView.h"
#include "TraceText.h"

#include <QCloseEvent>
#include <QEvent>

TfrmPath::TfrmPath(const std::string& workDir, const QRect& machineFrame, int left)
    : QWidget(nullptr), WorkDir(workDir), PathView(new TPathView(this)) {
    setObjectName(QStringLiteral("frmPath"));
    // Closing the machine window ends the program, whatever this one shows;
    // showing this one leaves the keys with the machine.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    FitView();
    move(LoadPathPlace(WorkDir, frameGeometry().width()).value_or(QPoint(left, machineFrame.y())));
    ShowTexts();
}

void TfrmPath::ShowPress(const TPressPath& path, const TMachineSettings& settings) {
    PathView->Show(settings, path, QString::fromStdString(TraceText(settings, path)));
    FitView();
}

// Sized by hand, not by a layout: a layout that fixes the size of a window
// not yet shown makes the window system take its place as the place of its
// inside, and the window would creep down by its title bar at every start.
void TfrmPath::FitView() {
    const QSize size = PathView->sizeHint();
    if (size == this->size() && size == PathView->size())
        return;
    PathView->resize(size);
    setFixedSize(size);
}

void TfrmPath::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

// Presses while hidden go untraced: the last path drawn is no longer the
// machine's last.
void TfrmPath::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    PathView->Clear();
    emit visibilityChanged(false);
}

void TfrmPath::closeEvent(QCloseEvent* event) {
    event->accept();
    if (isVisible())
        Guarded([this] { SavePathPlace(WorkDir, pos()); });
}

void TfrmPath::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

void TfrmPath::ShowTexts() {
    setWindowTitle(tr("Current path"));
}
