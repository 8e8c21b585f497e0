#pragma once
// The drawing of the last press's path (TPathPainter), kept until the next
// press; before the first, a note asks for one. A screen reader reads the
// path as one line of text, the widget's accessible description.

#include "PathScene.h"

#include <QString>
#include <QWidget>

#include <optional>

class TPathView : public QWidget {
    Q_OBJECT
  public:
    explicit TPathView(QWidget* parent = nullptr);

    // The press's path and the settings it left, with its line of text.
    void Show(const TMachineSettings& settings, const TPressPath& path, const QString& line);
    // Back to the note: the machine has gone on without telling.
    void Clear();
    bool HasPath() const { return Scene.has_value(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void PaintBackground(QPainter& painter) const;
    void ShowTexts();

    std::optional<TPathScene> Scene;
};
