#include "platform/qt/DialogLayoutFileDialog.h"

#include "platform/qt/DialogLayoutDialog.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
// The patterns of a list separated by semicolons, commas or blanks.
QStringList Patterns(const QString& list)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, QWidget* parent)
    : m_open(openFileDialog != 0), m_defaultExtension(defaultExtension), m_fileName(fileName), m_flags(flags),
      m_filters(NameFilters(filter)), m_parent(parent)
{
}

QStringList CFileDialog::NameFilters(const wchar_t* filter)
{
    QStringList filters;
    if (!filter)
        return filters;
    // Pairs of description and patterns; an empty description ends the list.
    const QStringList parts = QString::fromWCharArray(filter).split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty())
            break;
        const QStringList patterns = Patterns(parts[i + 1]);
        QStringList shown = patterns;
        for (QString& pattern : shown)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        // Qt reads the patterns from the entry's closing parentheses. A description that already
        // ends with its own list of the same patterns gets that list in Qt's form, not a second one.
        QString description = parts[i];
        static const QRegularExpression trailingList(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
        QRegularExpressionMatch match = trailingList.match(description);
        if (match.hasMatch() && Patterns(match.captured(1)) == patterns)
            description.truncate(match.capturedStart());
        filters << QStringLiteral("%1 (%2)").arg(description, shown.join(QLatin1Char(' ')));
    }
    return filters;
}

INT_PTR CFileDialog::DoModal()
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Without validation any typed name is taken, existing or not.
    bool mustExist = m_open && (m_flags & OFN_FILEMUSTEXIST) && !(m_flags & OFN_NOVALIDATE);
    dialog.setFileMode((m_flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                       : mustExist                      ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!m_filters.isEmpty())
    {
        dialog.setNameFilters(m_filters);
        dialog.selectNameFilter(m_filters.first());
    }
    if (!m_defaultExtension.IsEmpty())
        dialog.setDefaultSuffix(ToQString(m_defaultExtension));
    if (!m_fileName.IsEmpty())
    {
        // A name with a folder opens in that folder when it exists, with the name filled in; a web
        // address or a folder that is gone leaves the start folder to the dialog.
        const QString name = QDir::fromNativeSeparators(ToQString(m_fileName));
        const QFileInfo file(name);
        if (!name.contains(QLatin1String("://")) && name.contains(QLatin1Char('/')))
        {
            if (file.absoluteDir().exists())
            {
                dialog.setDirectory(file.absolutePath());
                dialog.selectFile(file.fileName());
            }
        }
        else if (!name.contains(QLatin1String("://")))
            dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_pathNames.clear();
    for (const QString& file : dialog.selectedFiles())
        m_pathNames.push_back(FromQString(QDir::toNativeSeparators(file)));
    return IDOK;
}
