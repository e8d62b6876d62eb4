/*
 * Converts wide strings to QString and back.
 */
#include "platform/qt/QtText.h"

QString ToQString(const wchar_t* text)
{
    return QString::fromWCharArray(text ? text : L"");
}

QString ToQString(const CString& text)
{
    // Passing the length avoids a search for the terminator.
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

CString FromQString(const QString& text)
{
    return CString(text.toStdWString());
}
