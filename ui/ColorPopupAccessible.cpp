/*
 * Presents the colour popup to assistive technology as a list with one item per colour, plus a
 * push button when the popup has its box. The popup installs the factory before it is shown, and
 * Qt calls the factory when it needs an interface for the popup. Children are made on first
 * request and kept by id, and they read their state from the popup when asked. Entry codes and
 * child numbers differ only for the box: with 140 colours, entry -2 is child 140.
 */
#include "ui/ColorPopupAccessible.h"

#include "platform/qt/QtText.h"
#include "ui/ColorPopup.h"
#include "ui/NamedColors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace
{
QRect BoxOf(const RECT& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

bool HasBox(const CColorPopup& popup)
{
    return !popup.GetMoreText().IsEmpty();
}

// The entry the keyboard is on: the hovered one, else (just opened) the marked one.
int CurrentEntry(const CColorPopup& popup)
{
    int hover = popup.GetHover();
    // The test is against -1 and not for a negative value, because -2 is a real entry, the box.
    return hover != -1 ? hover : popup.GetMarked();
}

int EntryOfChild(const CColorPopup& popup, int child)
{
    if (child >= 0 && child < popup.GetColorCount())
        return child;
    return child == popup.GetColorCount() && HasBox(popup) ? -2 : -1;
}

class ColorEntryAccessible : public QAccessibleInterface
{
public:
    ColorEntryAccessible(CColorPopup* popup, int entry) : m_popup(popup), m_entry(entry) {}

    // A client may still hold an entry after the popup has been deleted. The QPointer is null by
    // then, so the entry reports itself invalid, and the other methods test it before use.
    bool isValid() const override { return m_popup; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_popup ? m_popup->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_popup ? QAccessible::queryAccessibleInterface(m_popup.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!m_popup)
            return QString();
        if (m_entry == -2)
            return kind == QAccessible::Name ? ToQString(m_popup->GetMoreText()) : QString();
        const NAMED_COLOR& color = g_namedColors[m_entry];
        if (kind == QAccessible::Name)
            return QString::fromWCharArray(color.name);
        // The hex form is the description, two digits per part, so a colour of 255, 165, 0 reads
        // #FFA500.
        if (kind == QAccessible::Description)
            return QStringLiteral("#%1%2%3")
                .arg(GetRValue(color.color), 2, 16, QLatin1Char('0'))
                .arg(GetGValue(color.color), 2, 16, QLatin1Char('0'))
                .arg(GetBValue(color.color), 2, 16, QLatin1Char('0'))
                .toUpper();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        RECT entry{};
        if (!m_popup || !m_popup->GetEntryRect(m_entry, &entry))
            return QRect();
        QRect box = BoxOf(entry);
        return QRect(m_popup->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::Role role() const override
    {
        return m_entry == -2 ? QAccessible::PushButton : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_popup)
        {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = m_entry >= 0;
        // Focus follows the hover and falls back to the mark, while selection follows the mark
        // alone, so after an arrow key the two can be on different entries.
        state.focused = m_popup->hasFocus() && CurrentEntry(*m_popup) == m_entry;
        state.selected = m_entry >= 0 && m_popup->GetMarked() == m_entry;
        if (!m_popup->isVisible())
            state.invisible = true;
        return state;
    }

private:
    QPointer<CColorPopup> m_popup;
    int m_entry;
};

class ColorPopupAccessible : public QAccessibleWidget
{
public:
    explicit ColorPopupAccessible(CColorPopup* popup)
        : QAccessibleWidget(popup, QAccessible::List, QStringLiteral("Colours"))
    {
    }
    ~ColorPopupAccessible() override
    {
        // The entries have no QObject whose end would remove them from Qt's registry, so they are
        // deleted here by id; 0 means that the child was never asked for.
        for (QAccessible::Id id : m_children)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    CColorPopup* Popup() const { return static_cast<CColorPopup*>(widget()); }

    int childCount() const override { return Popup()->GetColorCount() + (HasBox(*Popup()) ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        int entry = EntryOfChild(*Popup(), index);
        // This also turns away a negative index before it is converted to size_t below.
        if (entry == -1)
            return nullptr;
        if (m_children.size() <= size_t(index))
            m_children.resize(size_t(index) + 1, 0);
        if (!m_children[size_t(index)])
            m_children[size_t(index)] =
                QAccessible::registerAccessibleInterface(new ColorEntryAccessible(Popup(), entry));
        return QAccessible::accessibleInterface(m_children[size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Comparing pointers works because child() returns the same registered interface for an
        // index each time. The search creates the children it passes that did not exist yet.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* entry = child(i); entry && entry->rect().contains(x, y))
                return entry;
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!Popup()->hasFocus())
            return nullptr;
        // With neither a hover nor a mark the child number is -1, for which child() returns null.
        return child(ColorPopupChildOf(*Popup(), CurrentEntry(*Popup())));
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Colours") : QAccessibleWidget::text(kind);
    }

private:
    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* popup = dynamic_cast<CColorPopup*>(object))
        return new ColorPopupAccessible(popup);
    // Null tells Qt that this factory does not serve the object, so others can be tried.
    return nullptr;
}
} // namespace

void InstallColorPopupAccessibility()
{
    // The static initialiser runs once, so opening further popups does not install the factory
    // again.
    static const bool installed = []
    {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

int ColorPopupChildOf(const CColorPopup& popup, int entry)
{
    if (entry >= 0 && entry < popup.GetColorCount())
        return entry;
    return entry == -2 && HasBox(popup) ? popup.GetColorCount() : -1;
}

void AnnounceColorPopupFocus(CColorPopup& popup, int entry)
{
    int child = ColorPopupChildOf(popup, entry);
    if (child < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(&popup, QAccessible::Focus);
    // The event names the popup and a child number, so the number has to agree with what child()
    // in ColorPopupAccessible returns for it.
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}
