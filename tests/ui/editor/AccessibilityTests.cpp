// The editor as a screen reader finds it, read over the real accessibility bus (AT-SPI) by a
// separate client: every field's name and role on both pages and in the Track dialog, the colour
// buttons saying their colour, and the colour popup's cells with the focus following the arrows.
#include "res/ResourceIds.h"
#include "tests/support/ModuleFixture.h"
#include "tests/ui/editor/EditorTestSupport.h"
#include "ui/ColorPopup.h"
#include "ui/JukeletDlg.h"
#include "ui/NamedColors.h"
#include "ui/SettingsPage.h"
#include "ui/TrackDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace edtest;

namespace
{
struct Node
{
    QString name, role, description, text;
    QStringList states, labelledBy;
    QVector<Node> children;
    QVector<double> value; // current, lowest, highest; empty when the node has no value
};

Node ToNode(const QJsonObject& object)
{
    Node node{object["name"].toString(),
              object["role"].toString(),
              object["description"].toString(),
              object["text"].toString(),
              {},
              {},
              {},
              {}};
    for (const QJsonValue& state : object["states"].toArray())
        node.states << state.toString();
    for (const QJsonValue& label : object["labelledBy"].toArray())
        node.labelledBy << label.toString();
    for (const QJsonValue& part : object["value"].toArray())
        node.value << part.toDouble();
    for (const QJsonValue& child : object["children"].toArray())
        node.children.push_back(ToNode(child.toObject()));
    return node;
}

// The window of this process with that accessible name, as the client reads it; the event loop runs
// meanwhile, so that the program answers the client's questions.
Node ReadWindow(const QString& title)
{
    QProcess client;
    QEventLoop loop;
    QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&client, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    client.start(QStringLiteral(JK_SYSTEM_PYTHON),
                 {QStringLiteral(JK_ATSPI_TREE), QString::number(QCoreApplication::applicationPid()), title});
    loop.exec();
    if (client.state() != QProcess::NotRunning)
    {
        client.kill();
        client.waitForFinished();
    }
    const QByteArray out = client.readAllStandardOutput();
    if (client.exitCode() != 0 || out.isEmpty())
        qWarning("atspi client: %s", client.readAllStandardError().constData());
    return ToNode(QJsonDocument::fromJson(out).object());
}

void Flatten(const Node& node, QVector<const Node*>& all)
{
    all.push_back(&node);
    for (const Node& child : node.children)
        Flatten(child, all);
}

// The one node with that name and role; fails the test when there is none or several.
const Node* Find(const Node& root, const QString& name, const QString& role = QString())
{
    QVector<const Node*> all;
    Flatten(root, all);
    const Node* found = nullptr;
    int count = 0;
    for (const Node* node : all)
        if (node->name == name && (role.isEmpty() || node->role == role))
        {
            found = node;
            ++count;
        }
    if (count != 1)
    {
        QStringList names;
        for (const Node* node : all)
            names << node->role + QStringLiteral(" '") + node->name + QLatin1Char('\'');
        qWarning("%d nodes named '%s' (%s) among: %s", count, qPrintable(name), qPrintable(role),
                 qPrintable(names.join(QStringLiteral(", "))));
        return nullptr;
    }
    return found;
}

// The open colour popup (it has no meta-object of its own to find it by).
CColorPopup* OpenPopup()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* popup = dynamic_cast<CColorPopup*>(widget); popup && popup->isVisible())
            return popup;
    return nullptr;
}

std::unique_ptr<CSettingsPage> OpenSettings(const QString& title)
{
    auto page = std::make_unique<CSettingsPage>();
    page->m_strFontName = L"Jukelet Fixture Sans";
    page->m_nFontSize = 12;
    page->m_clrBackground = RGB(0xFF, 0xFF, 0xFF);              // "White"
    page->m_clrText = RGB(0x12, 0x34, 0x56);                    // no name: #123456
    page->m_clrBorder = RGB(0x00, 0x00, 0x00);                  // "Black"
    page->m_clrSeekTrack = RGB(0xFE, 0x00, 0xFE);               // "Fuchsia"
    page->m_clrSeekThumb = RGB(0xFF, 0x00, 0xFF);               // "Magenta"
    page->m_clrSeekThumbHover = RGB(0x46, 0xAA, 0xFF);          // no name
    page->m_clrPlaylistText = RGB(0xC9, 0xC9, 0xC9);            // no name
    page->m_clrPlaylistTextHover = RGB(0xFF, 0xD7, 0x00);       // "Gold"
    page->m_clrPlaylistBackground = RGB(0x29, 0x29, 0x29);      // no name
    page->m_clrPlaylistBackgroundHover = RGB(0x00, 0xFF, 0xFF); // "Cyan"
    page->m_nBackgroundAlpha = 222;
    page->m_nBorderWidth = 1;
    page->m_nBorderRadius = 10;
    page->m_nPaddingLeft = 11;
    page->m_nPaddingTop = 12;
    page->m_nPaddingRight = 13;
    page->m_nPaddingBottom = 14;
    page->m_nSeekSpacing = 15;
    page->m_nPlaylistPaddingLeft = 4;
    page->m_nPlaylistPaddingTop = 5;
    page->m_nPlaylistPaddingRight = 6;
    page->m_nPlaylistPaddingBottom = 7;
    page->Create();
    page->setWindowTitle(title);
    page->show();
    return page;
}
} // namespace

class AccessibilityTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { jktest::Module(); }

    void settingsFieldsAreNamedAfterTheirLabelsAndGroups()
    {
        auto page = OpenSettings(QStringLiteral("Settings under test"));
        const Node window = ReadWindow(QStringLiteral("Settings under test"));

        // Number fields: a text field named after its label (with the group where the label
        // repeats), labelled by it, holding the value, the arrows' range in the description.
        struct Number
        {
            const char* name;
            const char* label;
            const char* value;
            const char* range;
        };
        const Number numbers[] = {
            {"Background alpha", "Background alpha:", "222", "from 0 to 255"},
            {"Border width", "Border width:", "1", "from 0 to 99"},
            {"Border radius", "Border radius:", "10", "from 0 to 999"},
            {"Padding left", "Padding left:", "11", "from 0 to 99"},
            {"Padding top", "Padding top:", "12", "from 0 to 99"},
            {"Padding right", "Padding right:", "13", "from 0 to 99"},
            {"Padding bottom", "Padding bottom:", "14", "from 0 to 99"},
            {"Seekbar spacing", "Spacing:", "15", "from 0 to 999"},
            {"Playlist padding left", "Padding left:", "4", "from 0 to 99"},
            {"Playlist padding top", "Padding top:", "5", "from 0 to 99"},
            {"Playlist padding right", "Padding right:", "6", "from 0 to 99"},
            {"Playlist padding bottom", "Padding bottom:", "7", "from 0 to 99"},
        };
        for (const Number& number : numbers)
        {
            const Node* field = Find(window, QString::fromUtf8(number.name), QStringLiteral("text"));
            QVERIFY2(field, number.name);
            QCOMPARE(field->text, QString::fromUtf8(number.value));
            QVERIFY2(field->description.contains(QString::fromUtf8(number.range)),
                     qPrintable(field->description));
            // The arrows beside it: a spin button of the same name, its value and range the arrows'.
            const Node* arrows = Find(window, QString::fromUtf8(number.name), QStringLiteral("spin button"));
            QVERIFY2(arrows, number.name);
            const int upper = QString::fromUtf8(number.range).section(QLatin1Char(' '), -1).toInt();
            QCOMPARE(arrows->value,
                     (QVector<double>{QString::fromUtf8(number.value).toDouble(), 0.0, double(upper)}));
            QVERIFY2(field->labelledBy.contains(QString::fromUtf8(number.label)),
                     qPrintable(QString::fromUtf8(number.name) + QStringLiteral(" labelled by: ") +
                                field->labelledBy.join(QStringLiteral(", "))));
        }

        // Colour buttons: the label's name, then the colour's name from the grid, else its hex.
        const char* const colours[] = {
            "Background colour: White",
            "Text colour: #123456",
            "Border colour: Black",
            "Seekbar track colour: Fuchsia",
            "Seekbar thumb colour: Magenta",
            "Seekbar thumb hover colour: #46AAFF",
            "Playlist text colour: #C9C9C9",
            "Playlist text hover colour: Gold",
            "Playlist background colour: #292929",
            "Playlist background hover colour: Cyan",
        };
        for (const char* colour : colours)
        {
            const Node* button = Find(window, QString::fromUtf8(colour), QStringLiteral("push button"));
            QVERIFY2(button, colour);
            // What it changes on the page, from its tooltip.
            QVERIFY2(button->description.contains(QLatin1String("colour")), qPrintable(button->description));
        }

        // The lists speak their selected entry as their name; their label comes from the relation.
        QVector<const Node*> all;
        Flatten(window, all);
        for (const char* label : {"Font name:", "Font size:"})
        {
            int boxes = 0;
            for (const Node* node : all)
                if (node->role == QLatin1String("combo box") &&
                    node->labelledBy.contains(QString::fromUtf8(label)))
                {
                    ++boxes;
                    QVERIFY2(!node->description.isEmpty(), label);
                }
            QVERIFY2(boxes == 1, label);
        }
        QVERIFY(Find(window, QStringLiteral("12"), QStringLiteral("combo box")));

        // A new colour is spoken at once.
        page->m_pickerText.SetColor(RGB(0xFF, 0xFF, 0xF0));
        const Node again = ReadWindow(QStringLiteral("Settings under test"));
        QVERIFY(Find(again, QStringLiteral("Text colour: Ivory"), QStringLiteral("push button")));
    }

    void tracksPageNamesItsListAndButtons()
    {
        auto page = std::make_unique<CJukeletDlg>();
        page->m_arrTracks.Add(L"a.mp3|A|a.jpg|");
        page->m_arrTracks.Add(L"b.mp3|B||");
        page->Create();
        page->setWindowTitle(QStringLiteral("Tracks under test"));
        page->show();
        const Node window = ReadWindow(QStringLiteral("Tracks under test"));
        QVector<const Node*> all;
        Flatten(window, all);
        const Node* list = nullptr;
        for (const Node* node : all)
            if (node->name == QLatin1String("Tracks"))
                list = node;
        QVERIFY(list);
        // Read as a table with its column headers.
        QVERIFY2(list->role == QLatin1String("tree") || list->role.contains(QLatin1String("table")),
                 qPrintable(list->role));
        QStringList headers;
        for (const Node& child : list->children)
            if (child.role.endsWith(QLatin1String("column header")))
                headers << child.name;
        QCOMPARE(headers, (QStringList{"Filename", "Title", "Image"}));
        // Row 0 is selected on opening, row 1 is not.
        QStringList selected;
        for (const Node& child : list->children)
            if (child.role.endsWith(QLatin1String("cell")) &&
                child.states.contains(QLatin1String("selected")))
                selected << child.name;
        QCOMPARE(selected, (QStringList{"a.mp3", "A", "a.jpg"}));
        for (const char* button : {"Add...", "Edit...", "Remove", "Remove All", "Move Up", "Move Down"})
            QVERIFY2(Find(window, QString::fromUtf8(button), QStringLiteral("push button")), button);
    }

    void trackDialogFieldsAndTheTwoBrowseButtons()
    {
        Node window;
        WhenModal<CTrackDlg>(
            [&](CTrackDlg* dialog)
            {
                window = ReadWindow(dialog->windowTitle());
                dialog->reject();
            },
            120000);
        CTrackDlg dialog;
        dialog.m_strFile = L"/music/a.mp3";
        dialog.m_strTitle = L"A title";
        dialog.m_strImage = L"/music/a.jpg";
        dialog.DoModal();
        QVERIFY(!ModalTimedOut());
        struct Field
        {
            const char* name;
            const char* label;
            const char* text;
        };
        for (const Field& field :
             {Field{"Filename", "Filename:", "/music/a.mp3"}, Field{"Image", "Image:", "/music/a.jpg"},
              Field{"Title", "Title:", "A title"}})
        {
            const Node* edit = Find(window, QString::fromUtf8(field.name), QStringLiteral("text"));
            QVERIFY2(edit, field.name);
            QCOMPARE(edit->text, QString::fromUtf8(field.text));
            QVERIFY2(edit->labelledBy.contains(QString::fromUtf8(field.label)), field.name);
        }
        QVERIFY(Find(window, QStringLiteral("Browse for the audio file"), QStringLiteral("push button")));
        QVERIFY(Find(window, QStringLiteral("Browse for the image"), QStringLiteral("push button")));
        QVERIFY(Find(window, QStringLiteral("OK"), QStringLiteral("push button")));
        QVERIFY(Find(window, QStringLiteral("Cancel"), QStringLiteral("push button")));
    }

    void thePopupListsItsColoursAndTheFocusFollowsTheArrows()
    {
        auto page = OpenSettings(QStringLiteral("Settings with a popup"));
        // The pointer away from where the popup opens, so that only the keys move its focus.
        page->move(40, 40);
        QCursor::setPos(1270, 1010);
        QAbstractButton* button = page->m_pickerBackground.GetButton(); // White: row 9, column 0
        button->click();
        CColorPopup* popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = OpenPopup()) != nullptr, 10000);

        Node list = ReadWindow(QStringLiteral("Colours"));
        QCOMPARE(list.role, QStringLiteral("list"));
        QCOMPARE(list.children.size(), 141);
        // A few cells by place, as the grid's table lists them, and the box last.
        const QPair<int, const char*> cells[] = {
            {0, "Black"},    {1, "Midnight Blue"}, {12, "Deep Pink"}, {14, "Dark Slate Gray"},
            {40, "Fuchsia"}, {54, "Magenta"},      {126, "White"},    {139, "Sea Shell"}};
        for (const auto& [index, name] : cells)
        {
            QCOMPARE(list.children[index].name, QString::fromUtf8(name));
            QCOMPARE(list.children[index].role, QStringLiteral("list item"));
        }
        QCOMPARE(list.children[140].name, QStringLiteral("More Colors..."));
        QCOMPARE(list.children[140].role, QStringLiteral("push button"));
        auto focusedNames = [](const Node& l)
        {
            QStringList names;
            for (const Node& cell : l.children)
                if (cell.states.contains(QLatin1String("focused")))
                    names << cell.name;
            return names;
        };
        auto selectedNames = [](const Node& l)
        {
            QStringList names;
            for (const Node& cell : l.children)
                if (cell.states.contains(QLatin1String("selected")))
                    names << cell.name;
            return names;
        };
        // Opened on White: it is the current and the selected cell.
        QCOMPARE(focusedNames(list), QStringList{"White"});
        QCOMPARE(selectedNames(list), QStringList{"White"});
        QVERIFY(list.children[3].states.contains(QLatin1String("selectable")));

        // Down from the last row goes to the More Colors box, Down again to cell 0, Right to cell 1.
        const QPair<Qt::Key, const char*> moves[] = {
            {Qt::Key_Down, "More Colors..."}, {Qt::Key_Down, "Black"}, {Qt::Key_Right, "Midnight Blue"}};
        for (const auto& [key, name] : moves)
        {
            // Keys pass through the bus (a screen reader may take them) and arrive a moment later.
            const int before = popup->GetHover();
            QTest::keyClick(popup, key);
            QTRY_VERIFY_WITH_TIMEOUT(popup->GetHover() != before, 10000);
            list = ReadWindow(QStringLiteral("Colours"));
            QCOMPARE(focusedNames(list), QStringList{QString::fromUtf8(name)});
            // The colour the popup opened with stays the selected one.
            QCOMPARE(selectedNames(list), QStringList{"White"});
        }
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!page->m_pickerBackground.IsDropped(), 10000);
    }

    // Each arrow move is announced: the screen reader is told which cell now has the focus.
    void arrowMovesInThePopupAreAnnounced()
    {
        auto page = OpenSettings(QStringLiteral("Settings announcing"));
        page->move(40, 40);
        QCursor::setPos(1270, 1010);
        page->m_pickerBorder.GetButton()->click(); // Black, cell 0
        CColorPopup* popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = OpenPopup()) != nullptr, 10000);

        QProcess listener;
        QStringList lines;
        QObject::connect(&listener, &QProcess::readyReadStandardOutput, &listener,
                         [&]
                         {
                             while (listener.canReadLine())
                                 lines << QString::fromUtf8(listener.readLine()).trimmed();
                         });
        listener.start(QStringLiteral(JK_SYSTEM_PYTHON),
                       {QStringLiteral(JK_ATSPI_FOCUS_EVENTS),
                        QString::number(QCoreApplication::applicationPid()), QStringLiteral("120")});
        QTRY_VERIFY_WITH_TIMEOUT(lines.contains(QLatin1String("ready")), 60000);
        // The program learns of the new listener through the bus a moment later: move until the
        // first announcement arrives, then check that each move announces the cell moved to.
        auto announced = [&](int entry)
        {
            if (entry == -2)
                return lines.contains(QStringLiteral("More Colors...\tpush button"));
            if (entry < 0 || entry >= kNamedColorCount)
                return false;
            return lines.contains(QString::fromWCharArray(g_namedColors[entry].name) +
                                  QStringLiteral("\tlist item"));
        };
        // Keys pass through the bus (a screen reader may take them) and arrive a moment later.
        auto press = [&](Qt::Key key)
        {
            const int before = popup->GetHover();
            QTest::keyClick(popup, key);
            QTRY_VERIFY_WITH_TIMEOUT(popup->GetHover() != before, 10000);
        };
        bool flowing = false;
        for (int attempt = 0; attempt < 60 && !flowing; ++attempt)
        {
            press(Qt::Key_Right);
            for (int wait = 0; wait < 20 && !announced(popup->GetHover()); ++wait)
                QTest::qWait(50);
            flowing = announced(popup->GetHover());
        }
        QVERIFY2(flowing, qPrintable(lines.join(QStringLiteral(" / "))));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
        {
            lines.clear();
            press(key);
            const int hover = popup->GetHover();
            QTRY_VERIFY2_WITH_TIMEOUT(
                announced(hover),
                qPrintable(QStringLiteral("hover %1: ").arg(hover) + lines.join(QStringLiteral(" / "))),
                10000);
        }
        listener.kill();
        listener.waitForFinished();
        // The key, held by the bus on its way, arrives before the test ends.
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!page->m_pickerBorder.IsDropped(), 10000);
    }
};

QTEST_MAIN(AccessibilityTests)
#include "AccessibilityTests.moc"
