#include "Accessible.h"

#include "EnigmaBtn.h"

#include <QAccessibleWidget>

namespace {

class TAccessiblePicture : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TAccessiblePicture(TImage* picture) : QAccessibleWidget(picture) {}

    // Asked each time: what a picture does may change after it is made.
    QAccessible::Role role() const override {
        const auto& picture = static_cast<const TImage&>(*widget());
        if (const TEnigmaBtn* button = Button())
            return button->TakesMouse() ? QAccessible::Button : QAccessible::Indicator;
        return picture.TakesClicks() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const TEnigmaBtn* button = Button();
        if (!button)
            return state;
        if (button->TakesMouse()) {
            state.pressed = button->IsDown();
        } else {
            state.checkable = true;
            state.checked = button->IsDown();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && role() == QAccessible::Indicator)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // An indicator's value: its name while lit, nothing while dark.
    QVariant currentValue() const override {
        const TEnigmaBtn* button = Button();
        if (!button || button->TakesMouse() || !button->IsDown())
            return QString();
        return widget()->accessibleName();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

  private:
    const TEnigmaBtn* Button() const { return qobject_cast<const TEnigmaBtn*>(widget()); }
};

QAccessibleInterface* Picture(const QString& className, QObject* object) {
    if (className != QLatin1String("TImage") && className != QLatin1String("TEnigmaBtn"))
        return nullptr;
    auto* picture = qobject_cast<TImage*>(object);
    return picture ? new TAccessiblePicture(picture) : nullptr;
}

} // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(&Picture);
        return true;
    }();
    (void)installed;
}

void ReportDownChange(TEnigmaBtn& button) {
    QAccessible::State changed;
    if (button.TakesMouse())
        changed.pressed = true;
    else
        changed.checked = true;
    QAccessibleStateChangeEvent state(&button, changed);
    QAccessible::updateAccessibility(&state);
    if (button.TakesMouse() || !button.IsDown())
        return;
    QAccessibleValueChangeEvent lit(&button, button.accessibleName());
    QAccessible::updateAccessibility(&lit);
}
