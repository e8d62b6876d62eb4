// Places Qt widgets from the module's dialog templates, as the dialog manager creates controls
// from a template: one widget per item, in item order (which is the tab order), each carrying
// its control id, positioned by converting dialog units with the dialog font's base units.
#pragma once

#include "platform/Export.h"

#include "platform/DialogTemplate.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// The template with that id in the module's resources, or null.
JK_PLATFORM_QT_API const JK_DIALOG_TEMPLATE* LoadDialogTemplate(int id);

// The dialog font and its base units: x units are a quarter of the average character width,
// y units an eighth of the character height.
struct JK_PLATFORM_QT_API DialogUnits
{
    QFont font;
    int baseX = 0;
    int baseY = 0;

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int cx, int cy) const;
    QSize Size(int cx, int cy) const;
};

// The font the template names at its point size for the screen's resolution (the system's
// substitute when that face is not installed), and its base units.
JK_PLATFORM_QT_API DialogUnits DialogUnitsFor(const JK_DIALOG_TEMPLATE& dialogTemplate);

// Creates the template's controls as children of parent, sized to the template, and returns
// them in item order. Up-down controls take the widget created before them as their buddy.
JK_PLATFORM_QT_API QVector<QWidget*> PlaceControls(const JK_DIALOG_TEMPLATE& dialogTemplate,
                                                   const DialogUnits& units, QWidget* parent);

// Makes each label the buddy of the control that follows it on its line (the nearest tab stop to
// its right whose height spans the label's middle), as a reader of the dialog pairs them, and names
// the control after the label (without its colon) unless it has a name already; a mnemonic in the
// label's template text then moves the focus to it. PlaceControls runs it; labels that lead to no
// control are left alone.
JK_PLATFORM_QT_API void LinkLabels(const JK_DIALOG_TEMPLATE& dialogTemplate, const QVector<QWidget*>& placed);

// The control id a placed widget carries (-1 for none), and the first descendant with an id.
JK_PLATFORM_QT_API int ControlId(const QWidget* control);
JK_PLATFORM_QT_API void SetControlId(QWidget* control, int id);
JK_PLATFORM_QT_API QWidget* FindControl(const QWidget* dialog, int id);
