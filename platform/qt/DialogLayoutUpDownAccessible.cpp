/*
 * Presents an up-down control to assistive technology as a spin box whose value is read from the
 * buddy's text and whose bounds come from the control's range. InstallUpDownAccessibility
 * registers Factory with Qt, which then calls it with a class name and an object and gets an
 * UpDownAccessible for an up-down. The object keeps no value of its own, so each query reads the
 * live control.
 */
#include "platform/qt/DialogLayoutUpDownAccessible.h"

#include "platform/qt/DialogLayoutUpDown.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace
{
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownAccessible(CUpDownControl* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    CUpDownControl* UpDown() const { return static_cast<CUpDownControl*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the value methods below only through this cast; without it the spin box would
        // offer no value or bounds.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Named and described as its buddy, which it changes.
    QString text(QAccessible::Text kind) const override
    {
        QWidget* buddy = UpDown()->GetBuddy();
        if (buddy && (kind == QAccessible::Name || kind == QAccessible::Description))
        {
            // A name or description set on the control itself wins; the buddy's serves only when
            // that is empty.
            QString own =
                kind == QAccessible::Name ? widget()->accessibleName() : widget()->accessibleDescription();
            if (!own.isEmpty())
                return own;
            return kind == QAccessible::Name ? buddy->accessibleName() : buddy->accessibleDescription();
        }
        if (kind == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override
    {
        auto* edit = qobject_cast<QLineEdit*>(UpDown()->GetBuddy());
        bool ok = false;
        // Typed text is reported unclamped: with a range of 0 to 100, " 250 " gives 250. Text such
        // as "12a", or a buddy that is no line edit, leaves ok false and gives the last position.
        int value = edit ? edit->text().trimmed().toInt(&ok, 10) : 0;
        return ok ? value : UpDown()->GetPos();
    }
    void setCurrentValue(const QVariant& value) override { UpDown()->SetPos(value.toInt()); }
    QVariant maximumValue() const override { return UpDown()->Upper(); }
    QVariant minimumValue() const override { return UpDown()->Lower(); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CUpDownControl"))
        if (auto* upDown = qobject_cast<CUpDownControl*>(object))
            return new UpDownAccessible(upDown);
    // Null tells Qt that this factory does not serve the class, so it goes on looking.
    return nullptr;
}
} // namespace

void InstallUpDownAccessibility()
{
    static const bool installed = []
    {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}
