// The font-name list: which faces it takes from the enumeration, in what order, once; the list
// operations the Settings page uses; and the real fontconfig.
#include "ControlsTestSupport.h"

#include "platform/FontEnum.h"
#include "platform/Window.h"
#include "platform/qt/WindowHandle.h"
#include "ui/FontComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace
{
std::vector<FONT_FACE_REPORT> Scripted()
{
    return {
        {L"Zeta Sans", TRUETYPE_FONTTYPE, ANSI_CHARSET},
        {L"Alpha Symbol", TRUETYPE_FONTTYPE, SYMBOL_CHARSET},
        {L"Raster Fixed", RASTER_FONTTYPE, ANSI_CHARSET},
        {L"Device Outline", TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, ANSI_CHARSET},
        {L"@Vertical Gothic", TRUETYPE_FONTTYPE, ANSI_CHARSET},
        {L"alpha sans", TRUETYPE_FONTTYPE, ANSI_CHARSET},
        {L"Type One Outline", 0, ANSI_CHARSET},
        {L"Raster Symbol", RASTER_FONTTYPE, SYMBOL_CHARSET},
        {L"Beta", TRUETYPE_FONTTYPE, ANSI_CHARSET},
        {L"Greek Face", TRUETYPE_FONTTYPE, 161 /* Greek */},
        {L"Han Sans", TRUETYPE_FONTTYPE, GB2312_CHARSET},
    };
}

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A fontconfig setup of the fixture fonts alone, with alias rules written as the system's
// metric-compatible aliases are (a web name that accepts its compatible face with the same
// binding, and the face that defaults to the web name), and a generic family that only prefers
// the face. Returns the configuration file's path.
QString WriteFixtureConfig(const QTemporaryDir& dir)
{
    auto alias = [](const char* web, const char* face)
    {
        return QStringLiteral(
                   "  <alias "
                   "binding=\"same\"><family>%1</family><accept><family>%2</family></accept></alias>\n"
                   "  <alias "
                   "binding=\"same\"><family>%2</family><default><family>%1</family></default></alias>\n")
            .arg(QLatin1String(web), QLatin1String(face));
    };
    QString text =
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n  <cachedir>%1</cachedir>\n  <dir>%2</dir>\n")
            .arg(dir.filePath(QStringLiteral("cache")), QStringLiteral(JK_FONT_FIXTURES));
    text += alias("Jukelet Web Sans", "Jukelet Fixture Sans");
    text += alias("Jukelet Web Symbol", "Jukelet Fixture Symbol");
    text += alias("Jukelet Web Serif", "Jukelet Fixture Serif"); // a face that is not installed
    text += QStringLiteral("  <alias><family>Jukelet Fixture Sans</family><default><family>Jukelet "
                           "Generic</family></default></alias>\n"
                           "  <alias><family>Jukelet Generic</family><prefer><family>Jukelet Fixture "
                           "Sans</family></prefer></alias>\n"
                           "</fontconfig>\n");
    QString path = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// A family as fontconfig and the list name it: Qt adds the foundry ("C059 [UKWN]") when several
// foundries give a family of one name.
QString WithoutFoundry(QString family)
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    return family.remove(foundry);
}

// Qt's families under the names fontconfig gives them, each with Qt's own names for it.
QMultiMap<QString, QString> QtFamilies()
{
    QMultiMap<QString, QString> families;
    for (const QString& family : QFontDatabase::families())
        families.insert(WithoutFoundry(family), family);
    return families;
}

int CountingCallback(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto* seen = reinterpret_cast<QStringList*>(data);
    seen->push_back(QString::fromWCharArray(font->lfFaceName));
    return seen->size() < 3 ? 1 : 0;
}
} // namespace

class FontComboBoxTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_page;

    QComboBox* PlaceCombo(int id, bool sorted)
    {
        auto* combo = new QComboBox(m_page.get());
        combo->setProperty(kControlIdProperty, id);
        if (sorted)
            combo->setProperty(kSortedProperty, true);
        return combo;
    }

private slots:
    void init()
    {
        m_page = std::make_unique<QWidget>();
        SetFontFaceSource(Scripted);
    }

    void cleanup()
    {
        SetFontFaceSource(nullptr);
        m_page.reset();
    }

    // TrueType alone (no device bit), not symbol: in the list's sort order, letter case aside.
    void sortedListOfTrueTypeFaces()
    {
        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(Items(combo), (QStringList{"@Vertical Gothic", "alpha sans", "Beta", "Greek Face",
                                            "Han Sans", "Zeta Sans"}));
        QCOMPARE(fonts.GetCount(), 6);
        QCOMPARE(fonts.GetCurSel(), CB_ERR);
    }

    void unsortedListKeepsTheEnumerationOrder()
    {
        QComboBox* combo = PlaceCombo(5043, false);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassWindow(HwndOf(combo)));
        QCOMPARE(Items(combo), (QStringList{"Zeta Sans", "@Vertical Gothic", "alpha sans", "Beta",
                                            "Greek Face", "Han Sans"}));
    }

    void filledOnceWhenAttached()
    {
        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        SetFontFaceSource(
            [] {
                return std::vector<FONT_FACE_REPORT>{{L"Late Arrival", TRUETYPE_FONTTYPE, ANSI_CHARSET}};
            });
        QCOMPARE(combo->count(), 6);
        QVERIFY(!fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(combo->count(), 6);
        // A new window (the page shown again) gets a fresh list.
        QComboBox* again = PlaceCombo(5044, true);
        CFontComboBox next;
        QVERIFY(next.SubclassDlgItem(5044, m_page.get()));
        QCOMPARE(Items(again), QStringList{"Late Arrival"});
    }

    void emptyEnumeration()
    {
        SetFontFaceSource([] { return std::vector<FONT_FACE_REPORT>{}; });
        PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(fonts.GetCount(), 0);
        QCOMPARE(fonts.FindString(-1, L"Arial"), CB_ERR);
        QCOMPARE(fonts.SelectString(-1, L"Arial"), CB_ERR);
    }

    void onlyComboBoxesAreTaken()
    {
        auto* button = new QWidget(m_page.get());
        button->setProperty(kControlIdProperty, 5043);
        CFontComboBox fonts;
        QVERIFY(!fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(fonts.GetCount(), CB_ERR);
        QCOMPARE(fonts.AddString(L"x"), CB_ERR);
    }

    // The font list is a combo box: a plain one answers in the same terms, without a control too.
    void plainComboBoxAnswersAsTheFontList()
    {
        CComboBox none;
        QCOMPARE(none.GetCount(), CB_ERR);
        QCOMPARE(none.AddString(L"x"), CB_ERR);
        QCOMPARE(none.GetCurSel(), CB_ERR);
        QCOMPARE(none.SetCurSel(0), CB_ERR);
        QCOMPARE(none.FindString(-1, L"x"), CB_ERR);
        QVERIFY(none.GetLBText(0).IsEmpty());

        PlaceCombo(5042, true);
        CComboBox sizes;
        QVERIFY(sizes.SubclassDlgItem(5042, m_page.get()));
        QVERIFY(!sizes.SubclassDlgItem(5042, m_page.get()));
        for (const wchar_t* text : {L"b", L"A", L"c", L"a"})
            sizes.AddString(text);
        QCOMPARE(sizes.GetCount(), 4);
        QCOMPARE(sizes.GetCurSel(), CB_ERR);
        const wchar_t* sorted[] = {L"A", L"a", L"b", L"c"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sizes.GetLBText(i), CString(sorted[i]));
        QCOMPARE(sizes.SelectString(-1, L"B"), 2);
        QCOMPARE(sizes.GetCurSel(), 2);
    }

    void findAndSelectByPrefix_data()
    {
        QTest::addColumn<int>("startAfter");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("found");
        // List: Arial, Arial Black, Courier New, Tahoma, Verdana
        QTest::newRow("from the top") << -1 << "arial" << 0;
        QTest::newRow("after the first") << 0 << "Arial" << 1;
        QTest::newRow("wraps to the first") << 1 << "ARIAL" << 0;
        QTest::newRow("whole name") << -1 << "Courier New" << 2;
        QTest::newRow("longer than any name") << -1 << "Courier New Bold" << -1;
        QTest::newRow("not a prefix") << -1 << "New" << -1;
        QTest::newRow("empty prefix: the first after the start") << 2 << "" << 3;
        QTest::newRow("start past the end searches from the top") << 9 << "Verdana" << 4;
        QTest::newRow("after the last wraps") << 4 << "t" << 3;
    }

    void findAndSelectByPrefix()
    {
        QFETCH(int, startAfter);
        QFETCH(QString, prefix);
        QFETCH(int, found);
        SetFontFaceSource(
            []
            {
                std::vector<FONT_FACE_REPORT> faces;
                for (const wchar_t* name : {L"Verdana", L"Arial Black", L"Tahoma", L"Courier New", L"Arial"})
                    faces.push_back({name, TRUETYPE_FONTTYPE, ANSI_CHARSET});
                return faces;
            });
        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(Items(combo), (QStringList{"Arial", "Arial Black", "Courier New", "Tahoma", "Verdana"}));
        std::wstring wanted = prefix.toStdWString();
        QCOMPARE(fonts.FindString(startAfter, wanted.c_str()), found);
        fonts.SetCurSel(3);
        QCOMPARE(fonts.SelectString(startAfter, wanted.c_str()), found);
        // A failed selection leaves the selection as it was.
        QCOMPARE(fonts.GetCurSel(), found == -1 ? 3 : found);
        if (found >= 0)
            QCOMPARE(QString::fromStdWString(fonts.GetLBText(found).str()), combo->itemText(found));
    }

    void enumerationReportsAndStops()
    {
        SetFontFaceSource(
            []
            {
                return std::vector<FONT_FACE_REPORT>{{L"One", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                                                     {L"Two", RASTER_FONTTYPE, ANSI_CHARSET},
                                                     {L"Three", 0, SYMBOL_CHARSET},
                                                     {L"Four", TRUETYPE_FONTTYPE, ANSI_CHARSET}};
            });
        HDC dc = GetDC(nullptr);
        QVERIFY(dc);
        QStringList seen;
        // The callback's 0 ends the enumeration, and is what it returns.
        QCOMPARE(EnumFontsW(dc, nullptr, CountingCallback, reinterpret_cast<LPARAM>(&seen)), 0);
        QCOMPARE(seen, (QStringList{"One", "Two", "Three"}));
        seen.clear();
        QCOMPARE(EnumFontsW(dc, L"four", CountingCallback, reinterpret_cast<LPARAM>(&seen)), 1);
        QCOMPARE(seen, QStringList{"Four"});
        QCOMPARE(EnumFontsW(nullptr, nullptr, CountingCallback, reinterpret_cast<LPARAM>(&seen)), 0);
        ReleaseDC(nullptr, dc);
    }

    void faceNamesFitTheDescription()
    {
        SetFontFaceSource(
            []
            {
                return std::vector<FONT_FACE_REPORT>{
                    {L"A Very Long Family Name Of Forty Characters", TRUETYPE_FONTTYPE, ANSI_CHARSET}};
            });
        PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(fonts.GetCount(), 1);
        QCOMPARE(fonts.GetLBText(0).GetLength(), LF_FACESIZE - 1);
        QCOMPARE(QString::fromStdWString(fonts.GetLBText(0).str()),
                 QStringLiteral("A Very Long Family Name Of Fort"));
    }

    // Fixture fonts through a fontconfig setup of their own: a symbol font is known by the symbol
    // encoding of its character map (fontconfig also lists its codes as 20-7E, letters included),
    // a text font without Latin letters is a text font; a web name comes with its compatible face
    // when the aliases bind that face as strongly as the name, and not through a generic family.
    void fixtureFacesThroughTheirOwnFontconfig()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string config = WriteFixtureConfig(dir).toStdString();
        std::vector<FONT_FACE_REPORT> faces = FontconfigFaces(config.c_str());
        QMap<QString, QPair<DWORD, int>> reports;
        for (const FONT_FACE_REPORT& face : faces)
            reports.insert(QString::fromStdWString(face.faceName.str()), {face.fontType, int(face.charSet)});
        const QPair<DWORD, int> symbol{TRUETYPE_FONTTYPE, SYMBOL_CHARSET};
        const QPair<DWORD, int> western{TRUETYPE_FONTTYPE, ANSI_CHARSET};
        QCOMPARE(reports.value("Jukelet Fixture Symbol"), symbol);
        QCOMPARE(reports.value("Jukelet Fixture Sans"), western);
        QVERIFY(reports.contains("Jukelet Fixture Han"));
        QCOMPARE(reports.value("Jukelet Fixture Han").first, DWORD(TRUETYPE_FONTTYPE));
        QVERIFY(reports.value("Jukelet Fixture Han").second != SYMBOL_CHARSET);
        QCOMPARE(reports.value("Jukelet Web Sans"), western);
        QCOMPARE(reports.value("Jukelet Web Symbol"), symbol);
        QVERIFY(!reports.contains("Jukelet Web Serif"));
        QVERIFY(!reports.contains("Jukelet Generic"));
        QCOMPARE(reports.size(), 5);

        SetFontFaceSource([config] { return FontconfigFaces(config.c_str()); });
        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QCOMPARE(Items(combo),
                 (QStringList{"Jukelet Fixture Han", "Jukelet Fixture Sans", "Jukelet Web Sans"}));
    }

    // On this machine's fonts: each web name whose metric-compatible face is installed is listed
    // under its own name, once, and fontconfig (and so Qt, for the editor and the preview) draws
    // it with that face.
    void webNamesOfInstalledCompatibleFaces_data()
    {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("face");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
    }
    void webNamesOfInstalledCompatibleFaces()
    {
        QFETCH(QString, web);
        QFETCH(QString, face);
        SetFontFaceSource(nullptr);
        const QMultiMap<QString, QString> families = QtFamilies();
        if (!families.contains(face))
            QSKIP("the compatible face is not installed here");
        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QStringList listed = Items(combo);
        QCOMPARE(listed.count(web), 1);
        QVERIFY(listed.contains(face));
        if (!families.contains(web))
            QCOMPARE(WithoutFoundry(QFontInfo(QFont(web)).family()), face);
    }

    // The installed fonts: every name is one fontconfig gives a family, and what is listed is a
    // scalable face as Qt's font database (also fed by fontconfig) sees it. Families are compared
    // as fontconfig names them, without the foundry Qt adds where foundries share a name. A face
    // without Latin letters (a CJK fallback face) is listed like any other face that is no symbol
    // font, with the character set of its script.
    void realFontconfig()
    {
        SetFontFaceSource(nullptr);
        std::vector<FONT_FACE_REPORT> faces = FontconfigFaces();
        const QMultiMap<QString, QString> families = QtFamilies();
        QStringList fontconfigNames;
        QStringList outlineNames; // families with a TrueType or OpenType (CFF) file
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
        for (int i = 0; set && i < set->nfont; ++i)
        {
            FcChar8* format = nullptr;
            FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format);
            const QByteArray formatName(format ? reinterpret_cast<const char*>(format) : "");
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            {
                fontconfigNames << QString::fromUtf8(reinterpret_cast<const char*>(family));
                if (formatName == "TrueType" || formatName == "CFF")
                    outlineNames << fontconfigNames.back();
            }
        }
        FcConfigDestroy(config);
        auto known = [&](const QString& name) { return fontconfigNames.contains(name, Qt::CaseInsensitive); };
        QStringList reported;
        QMap<QString, int> charSets;
        for (const FONT_FACE_REPORT& face : faces)
        {
            QString name = QString::fromStdWString(face.faceName.str());
            QVERIFY2(!name.isEmpty() && name.size() < LF_FACESIZE, qPrintable(name));
            QVERIFY2(!name.contains(QLatin1Char('[')), qPrintable(name + ": a foundry in the name"));
            QVERIFY2(!reported.contains(name, Qt::CaseInsensitive), qPrintable(name + " twice"));
            reported << name;
            charSets.insert(name, face.charSet);
        }
        // A name that is no installed family is an alias, drawn with a family that is listed.
        for (const QString& name : reported)
            if (name.size() < LF_FACESIZE - 1 && !known(name))
            {
                QString drawn = WithoutFoundry(QFontInfo(QFont(name)).family());
                QVERIFY2(reported.contains(drawn), qPrintable(name + " is drawn with " + drawn));
            }

        QComboBox* combo = PlaceCombo(5043, true);
        CFontComboBox fonts;
        QVERIFY(fonts.SubclassDlgItem(5043, m_page.get()));
        QStringList listed = Items(combo);
        QStringList sorted = listed;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b)
                  { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(listed, sorted);
        QVERIFY2(listed.removeDuplicates() == 0, "a family listed twice");
        for (const QString& name : listed)
        {
            const QStringList qtNames = families.values(name);
            if (qtNames.isEmpty())
                continue; // an alias, or a style name of a family Qt groups under another name
            bool scalable = false;
            bool latin = false;
            for (const QString& qtName : qtNames)
            {
                scalable = scalable || QFontDatabase::isSmoothlyScalable(qtName);
                latin = latin || QFontDatabase::writingSystems(qtName).contains(QFontDatabase::Latin);
            }
            QVERIFY2(scalable, qPrintable(name));
            if (!latin)
                QVERIFY2(charSets.value(name) != ANSI_CHARSET && charSets.value(name) != SYMBOL_CHARSET,
                         qPrintable(name + ": no Latin letters, yet reported Western or symbol"));
        }
        // Families of the font sets the tests run under, where installed: TrueType faces with Latin
        // letters, URW's faces (which Qt names with their foundry when both their OpenType and their
        // Type 1 files are there; Type 1 alone is not TrueType and is not listed), and a CJK fallback
        // face without Latin letters.
        for (const char* name :
             {"DejaVu Sans", "Liberation Serif", "C059", "Nimbus Sans", "Droid Sans Fallback"})
        {
            const QString family = QLatin1String(name);
            if (outlineNames.contains(family))
                QVERIFY2(listed.contains(family), name);
            else if (known(family))
                QVERIFY2(!listed.contains(family), qPrintable(family + " has no TrueType or OpenType file"));
        }
        QVERIFY(!listed.isEmpty() || families.isEmpty());
    }

    // The fonts the system names for its windows carry the family as a face name, never with the
    // foundry Qt adds to it; the colour popup draws with that name.
    void systemFontNamesCarryNoFoundry()
    {
        QString qualified;
        for (const QString& family : QFontDatabase::families())
            if (WithoutFoundry(family) != family && QFontDatabase::isSmoothlyScalable(family))
            {
                qualified = family;
                break;
            }
        if (qualified.isEmpty())
            QSKIP("no family here comes from several foundries");
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(qualified, 9));
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        const bool filled = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        QApplication::setFont(before);
        QVERIFY(filled);
        QCOMPARE(QString::fromWCharArray(metrics.lfMessageFont.lfFaceName),
                 WithoutFoundry(qualified).left(LF_FACESIZE - 1));
    }
};

QTEST_MAIN(FontComboBoxTests)
#include "FontComboBoxTests.moc"
