/*
 * Describes the drawn pictures and two-picture buttons to Qt's accessibility layer. The first
 * picture constructed installs a factory, through which Qt obtains an adapter for a control. The
 * adapter keeps no state of its own: role, state, actions and value are read from the control at
 * each query. Changes travel the other way, as events a button sends when its down state flips.
 */
#include "Accessible.h"

#include "EnigmaBtn.h"

#include <QAccessibleWidget>

namespace {

class TAccessiblePicture : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TAccessiblePicture(TImage* picture) : QAccessibleWidget(picture) {}

    // Asked each time: what a picture does may change after it is made.
    QAccessible::Role role() const override {
        if (IsLamp())
            return QAccessible::StaticText;
        if (Button() || Picture()->TakesClicks())
            return QAccessible::Button;
        return QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const TEnigmaBtn* button = Button();
        if (!button) {
            state.pressed = Picture()->KeyHeld();
            return state;
        }
        if (IsLamp()) {
            state.checkable = true;
            state.checked = button->IsDown();
        } else {
            state.pressed = button->IsDown();
        }
        return state;
    }

    // A button's press, then what every widget offers.
    QStringList actionNames() const override {
        QStringList names;
        // AnimateClick does nothing on a disabled control, so the press is offered only while it
        // can work.
        if (widget()->isEnabled() && role() == QAccessible::Button)
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Returns before the click: the picture goes down now, and its timer lets it up and emits
        // the click later.
        if (action == pressAction() && role() == QAccessible::Button)
            Picture()->AnimateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast moves the pointer to the second base, which a bare void* of this would miss.
        // Other controls expose no value.
        if (type == QAccessible::ValueInterface && IsLamp())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A lamp's value: its name while lit, nothing while dark.
    QVariant currentValue() const override {
        if (!IsLamp() || !Button()->IsDown())
            return QString();
        return widget()->accessibleName();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

  private:
    bool IsLamp() const {
        const TEnigmaBtn* button = Button();
        return button && !button->TakesMouse();
    }
    const TEnigmaBtn* Button() const { return qobject_cast<const TEnigmaBtn*>(widget()); }
    TImage* Picture() const { return static_cast<TImage*>(widget()); }
};

QAccessibleInterface* Picture(const QString& className, QObject* object) {
    // Qt asks with the object's class name, then with those of its base classes.
    if (className != QLatin1String("TImage") && className != QLatin1String("TEnigmaBtn"))
        return nullptr;
    auto* picture = qobject_cast<TImage*>(object);
    return picture ? new TAccessiblePicture(picture) : nullptr;
}

} // namespace

void InstallAccessibleControls() {
    // Every picture's constructor calls this; the static's initialiser runs once, so the factory
    // is not added again.
    static const bool installed = [] {
        QAccessible::installFactory(&Picture);
        return true;
    }();
    (void)installed;
}

void ReportDownChange(TEnigmaBtn& button) {
    // Every key press passes here: without a screen reader it costs a test.
    if (!QAccessible::isActive())
        return;
    // These flags name what changed, not the new value; SetDown has already stored that, so a
    // query made during the event reads it.
    QAccessible::State changed;
    if (button.TakesMouse())
        changed.pressed = true;
    else
        changed.checked = true;
    QAccessibleStateChangeEvent state(&button, changed);
    QAccessible::updateAccessibility(&state);
    if (button.TakesMouse() || !button.IsDown())
        return;
    // A lamp named Q sends checked and then value Q when lit, but only the checked change when it
    // goes dark.
    QAccessibleValueChangeEvent lit(&button, button.accessibleName());
    QAccessible::updateAccessibility(&lit);
}
