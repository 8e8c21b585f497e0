#include "Path.h"

#include "ErrorReport.h"
#include "PathPlace.h"
#include "PathView.h"
#include "TraceText.h"

#include <QCloseEvent>
#include <QEvent>
#include <QVBoxLayout>

TfrmPath::TfrmPath(const std::string& workDir, const QRect& machineFrame, int left)
    : QWidget(nullptr), WorkDir(workDir), PathView(new TPathView(this)) {
    setObjectName(QStringLiteral("frmPath"));
    // Closing the machine window ends the program, whatever this one shows;
    // showing this one leaves the keys with the machine.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PathView);
    move(LoadPathPlace(WorkDir).value_or(QPoint(left, machineFrame.y())));
    ShowTexts();
}

void TfrmPath::ShowPress(const TPressPath& path, const TMachineSettings& settings) {
    PathView->Show(settings, path, QString::fromStdString(TraceText(settings, path)));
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
