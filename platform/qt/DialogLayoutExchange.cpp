/*
 * Moves values between a dialog's members and its edits, in the direction held by the
 * CDataExchange. RunDataExchange creates that object and calls the dialog's exchange function,
 * whose DDX calls each look up a control and copy one value. A refused value shows the prompt and
 * then calls Fail, whose exception skips the remaining DDX calls and becomes FALSE in
 * RunDataExchange. Members read before the failure keep their new values.
 */
#include "platform/qt/DialogLayoutExchange.h"

#include "platform/qt/DialogLayout.h"
#include "platform/qt/QtText.h"

#include <QLineEdit>
#include <QMessageBox>

const wchar_t* const kPromptParseInt = L"Please enter an integer.";

namespace
{
QLineEdit* EditOf(CDataExchange* exchange, int id)
{
    return qobject_cast<QLineEdit*>(exchange->PrepareEditCtrl(id));
}

void Prompt(QWidget* dialog, const wchar_t* text)
{
    QWidget* top = dialog ? dialog->window() : nullptr;
    QString caption = top && !top->windowTitle().isEmpty() ? top->windowTitle() : QStringLiteral("Jukelet");
    QMessageBox::warning(top, caption, QString::fromWCharArray(text));
}
} // namespace

CDataExchange::CDataExchange(QWidget* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    m_lastControl = FindControl(m_pDlgWnd, id);
    m_lastIsEdit = false;
    return m_lastControl;
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    // PrepareCtrl clears the edit flag, so it has to run before the flag is set.
    PrepareCtrl(id);
    m_lastIsEdit = true;
    return m_lastControl;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving; the exception is thrown in both directions.
    if (m_bSaveAndValidate && m_lastControl)
    {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl); edit && m_lastIsEdit)
            edit->selectAll();
    }
    throw CDataExchangeFailure();
}

bool ParseExchangeInt(const CString& text, int& value)
{
    const wchar_t* p = text.GetString();
    auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    while (blank(*p))
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    long long magnitude = 0;
    bool digits = false;
    while (*p >= L'0' && *p <= L'9')
    {
        digits = true;
        magnitude = magnitude * 10 + (*p++ - L'0');
        // Tested after each digit so that a long number cannot overflow. The limit is one above
        // the largest int, because -2147483648 is valid; the same digits without a minus are
        // refused after the sign is applied.
        if (magnitude > 2147483648LL)
            return false;
    }
    while (blank(*p))
        ++p;
    // Refuses text without digits, such as a lone "-", and anything left after the trailing
    // blanks, as in "12a" or "1 2".
    if (!digits || *p)
        return false;
    long long result = negative ? -magnitude : magnitude;
    if (result > 2147483647LL)
        return false;
    value = int(result);
    return true;
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    QLineEdit* edit = EditOf(exchange, id);
    if (!edit)
        return;
    if (exchange->m_bSaveAndValidate)
        value = FromQString(edit->text());
    else
        edit->setText(ToQString(value));
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    QLineEdit* edit = EditOf(exchange, id);
    if (!edit)
        return;
    if (!exchange->m_bSaveAndValidate)
    {
        edit->setText(QString::number(value));
        return;
    }
    int read = 0;
    if (!ParseExchangeInt(FromQString(edit->text()), read))
    {
        // The prompt comes first, because Fail does not return. The member keeps its old value,
        // since the number was read into a local.
        Prompt(exchange->m_pDlgWnd, kPromptParseInt);
        exchange->Fail();
    }
    value = read;
}

BOOL RunDataExchange(QWidget* window, BOOL saveAndValidate,
                     const std::function<void(CDataExchange*)>& exchange)
{
    CDataExchange data(window, saveAndValidate != 0);
    try
    {
        exchange(&data);
    }
    catch (const CDataExchangeFailure&)
    {
        return FALSE;
    }
    return TRUE;
}
