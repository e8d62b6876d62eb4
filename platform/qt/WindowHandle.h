// Window handles for Qt widgets, and the message handlers sent messages are delivered to.
#pragma once

#include "platform/Export.h"

#include "platform/Window.h"

#include <functional>

class QWidget;

// The dynamic property a widget's control identifier is kept in (the dialog layout sets it).
inline constexpr const char* kControlIdProperty = "jukeletControlId";
// A combo box with this property set to true keeps its list sorted (CBS_SORT).
inline constexpr const char* kSortedProperty = "jukeletSorted";

// The widget's handle, made on first use and kept until the widget goes; null for null.
JK_PLATFORM_QT_API HWND HwndOf(QWidget* widget);
// The widget a handle names; null once it is destroyed or for a handle that never named one.
JK_PLATFORM_QT_API QWidget* WidgetOf(HWND window);

// What a window does with the messages sent to it. The handler replaced is returned, so that one
// who takes over a window can pass on what it does not handle.
using WindowMessageHandler = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;
JK_PLATFORM_QT_API WindowMessageHandler SetWindowMessageHandler(HWND window, WindowMessageHandler handler);

JK_PLATFORM_QT_API void SetDlgCtrlID(QWidget* widget, int id);
// The class name GetClassNameW reports; a widget without one reports its kind ("Button", "ComboBox",
// "Edit", "Static", or the Qt class name).
JK_PLATFORM_QT_API void SetWindowClassName(QWidget* widget, const wchar_t* name);
