// Build-time tool: turns the user manual (Markdown with pictures) into the PDF that the editor's
// Help opens. Qt's own Markdown reader reads it, its text layout breaks it into numbered A4 pages,
// QPdfWriter writes them.
//   jukelet_mdpdf MANUAL.md OUT.pdf
// Pictures are found relative to the manual's folder; a picture that cannot be read fails the
// build rather than leaving a hole in the manual.
#include "QtRuntime.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
// Screen pixels per inch of the pictures: document units, which the layout scales to the device.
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
// A copy of the document laid out on the PDF device: its metrics, its page size, and margins in
// document units (the layout scales them to the device).
std::unique_ptr<QTextDocument> LayOut(QTextDocument& document, QPagedPaintDevice& device, qreal margin)
{
    std::unique_ptr<QTextDocument> copy(document.clone(&document));
    copy->documentLayout()->setPaintDevice(&device);
    copy->setPageSize(QSizeF(device.width(), device.height()));
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(margin);
    copy->rootFrame()->setFrameFormat(frame);
    copy->pageCount(); // lays the whole copy out (layout is otherwise done as needed)
    return copy;
}

// Lays the document out, starting a heading on a new page wherever its first following line would
// land on the next page, so no heading ends a page on its own; returns the final layout.
std::unique_ptr<QTextDocument> LayOutKeepingHeadings(QTextDocument& document, QPagedPaintDevice& device,
                                                     qreal margin)
{
    for (;;)
    {
        std::unique_ptr<QTextDocument> copy = LayOut(document, device, margin);
        QAbstractTextDocumentLayout* layout = copy->documentLayout();
        auto pageOf = [&](qreal y) { return int(y / copy->pageSize().height()); };
        bool moved = false;
        QTextBlock block = document.begin();
        for (QTextBlock laid = copy->begin(); laid.isValid() && block.isValid() && !moved;
             laid = laid.next(), block = block.next())
        {
            QTextBlock next = laid.next();
            if (laid.blockFormat().headingLevel() == 0 || !next.isValid() || !next.layout() ||
                next.layout()->lineCount() == 0 ||
                (laid.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            QRectF first =
                next.layout()->lineAt(0).rect().translated(layout->blockBoundingRect(next).topLeft());
            if (pageOf(layout->blockBoundingRect(laid).top()) == pageOf(first.bottom()))
                continue;
            // Each heading moves at most once, so this ends.
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).mergeBlockFormat(format);
            moved = true;
        }
        if (!moved)
            return copy;
    }
}

// Draws the laid-out pages, each numbered at the foot of its bottom margin.
void PrintPages(QTextDocument& laidOut, QPdfWriter& writer, qreal margin)
{
    QPainter painter(&writer);
    const QSizeF page = laidOut.pageSize();
    const qreal foot = margin * writer.logicalDpiY() / kPictureDpi;
    QFont numberFont = laidOut.defaultFont();
    numberFont.setPointSizeF(numberFont.pointSizeF() * 0.9);
    for (int index = 0; index < laidOut.pageCount(); ++index)
    {
        if (index > 0)
            writer.newPage();
        painter.save();
        QRectF view(0, index * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        laidOut.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - foot, page.width(), foot / 2), Qt::AlignCenter,
                         QString::number(index + 1));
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
    // The text lies on the whole A4 page less margins of 2 cm; the pictures are fitted to the
    // column that leaves.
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
        std::unique_ptr<QTextDocument> laidOut = LayOutKeepingHeadings(document, writer, printMargin);
        PrintPages(*laidOut, writer, printMargin);
    }
    if (!output.commit())
        return Fail(1, QStringLiteral("cannot write %1: %2").arg(output.fileName(), output.errorString()));
    return 0;
}
