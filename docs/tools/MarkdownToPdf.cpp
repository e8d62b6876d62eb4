// Build-time tool: turns the user manual (Markdown with pictures) into the PDF that the editor's
// Help opens. Qt's own Markdown reader lays the text out; QPdfWriter writes the pages.
//   jukelet_mdpdf MANUAL.md OUT.pdf
// Pictures are found relative to the manual's folder; a picture that cannot be read fails the
// build rather than leaving a hole in the manual.
#include "QtRuntime.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace
{
// Screen pixels per inch of the pictures; QTextDocument::print maps document units at this rate.
constexpr double kPictureDpi = 96.0;

int Fail(int status, const QString& message)
{
    std::fprintf(stderr, "jukelet_mdpdf: %s\n", qPrintable(message));
    return status;
}

// Shrinks every picture wider than the text column to the column's width, keeping its
// proportions; returns the first picture that cannot be loaded, or an empty text.
QString FitPictures(QTextDocument& document, qreal columnWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
            QImage image = resource.value<QImage>();
            if (image.isNull())
                return format.name();
            // Kept in the document itself: printing lays out a copy, which finds it there.
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            qreal width = image.width();
            qreal height = image.height();
            if (width > columnWidth)
            {
                height = height * columnWidth / width;
                width = columnWidth;
            }
            format.setWidth(width);
            format.setHeight(height);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return {};
}
// Gives each table column a share of the page by how much text it holds (the reader makes all
// columns equal, which squeezes a column of sentences beside a column of numbers).
void FitTables(QTextDocument& document)
{
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    for (QTextFrame* frame : frames)
    {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        // A column is never narrower than a short word or a colour code.
        QList<qreal> weights(table->columns(), 18.0);
        for (int row = 0; row < table->rows(); ++row)
        {
            for (int column = 0; column < table->columns(); ++column)
            {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // Long texts wrap anyway; past a sentence more width buys little.
                weights[column] =
                    std::max(weights[column], std::min<qreal>(cursor.selectedText().size(), 48));
            }
        }
        qreal total = 0;
        for (qreal weight : weights)
            total += weight;
        QList<QTextLength> widths;
        for (qreal weight : weights)
            widths << QTextLength(QTextLength::PercentageLength, 100 * weight / total);
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(widths);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        table->setFormat(format);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is ever shown.
    jkdocs::PrepareOffscreenQt();
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return Fail(2, "usage: jukelet_mdpdf MANUAL.md OUT.pdf");

    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly))
        return Fail(2, QStringLiteral("cannot read %1: %2").arg(input.fileName(), input.errorString()));
    QString markdown = QString::fromUtf8(input.readAll());

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(input).absolutePath() + QLatin1Char('/')));
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Jukelet manual"));

    FitTables(document);
    // Printing lays the text out on the whole A4 page less margins of 2 cm that it adds itself,
    // and numbers the pages; the pictures are fitted to the column that leaves.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    const qreal printMargin = int(2 / 2.54 * kPictureDpi);
    const qreal column = layout.fullRect(QPageLayout::Inch).width() * kPictureDpi - 2 * printMargin -
                         2 * document.documentMargin();
    QString missing = FitPictures(document, column);
    if (!missing.isEmpty())
        return Fail(2, QStringLiteral("cannot load the picture %1").arg(missing));

    // Written beside the target and renamed, so a failed run leaves no half manual.
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly))
        return Fail(1, QStringLiteral("cannot write %1: %2").arg(output.fileName(), output.errorString()));
    {
        QPdfWriter writer(&output);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Jukelet manual"));
        writer.setCreator(QStringLiteral("Jukelet"));
        document.print(&writer);
    }
    if (!output.commit())
        return Fail(1, QStringLiteral("cannot write %1: %2").arg(output.fileName(), output.errorString()));
    return 0;
}
