// The room window's designer form: the tree it builds, its sizes, layouts,
// splitters, texts and style sheets, and the images it names.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "ui_VLivePanel.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "WebEngineTestMain.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMetaMethod>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Declarations = QList<QPair<QString, QString>>;

// One rule of a parsed sheet, kept close to the source text: the order of selectors and
// declarations is preserved and repeated properties are not folded. repeatedPanelRules relies on
// this when it compares whole declaration lists; folding is left to mergedSheet.
struct CssRule
{
    // Split at commas, so "#a, #b { ... }" gives two entries sharing one declaration list. An
    // empty entry is possible and means a stray comma.
    QStringList selectors;
    Declarations declarations;
};

// Trims both ends and turns each inner run of spaces, tabs and newlines into one space. Sheet text
// and expected text both pass through it, so indentation in the form's sheet does not affect the
// rule comparisons.
QString squeezed(const QString& text)
{
    return text.simplified();
}

// "a: b; c: d" -> [(a, b), (c, d)], whitespace collapsed.
Declarations parseDeclarations(const QString& body)
{
    // The split knows nothing of quotes or parentheses, so no value may contain a semicolon of its
    // own.
    Declarations out;
    for (const QString& part : body.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first colon separates name from value. "border-image: url(:/panel_min.png)"
        // becomes "border-image" and "url(:/panel_min.png)"; splitting at every colon would tear
        // the resource path apart.
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            // SkipEmptyParts drops only zero-length pieces, so the line break between the last
            // semicolon and the closing brace still arrives here and has to be ignored. Other text
            // without a colon is kept with an empty value, which panelSheetParses then reports.
            if (!part.trimmed().isEmpty())
                out.append({ squeezed(part), QString() });
            continue;
        }
        out.append({ squeezed(part.left(colon)), squeezed(part.mid(colon + 1)) });
    }
    return out;
}

// A style sheet as its rules, in order; a stray text outside braces is kept
// as a rule without declarations so the caller sees it.
QList<CssRule> parseSheet(QString sheet)
{
    // Comments go first, since a brace, comma or semicolon inside one would upset the splitting
    // below. The match is non-greedy: a greedy one would delete everything from the first
    // comment's start to the last comment's end. The parameter is taken by value because it is
    // edited here.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QList<CssRule> rules;
    int pos = 0;
    // Each round consumes one "selectors { body }" block starting at pos. Braces are not matched
    // in depth, so the body ends at the first closing brace; that is enough for style sheets,
    // which have no nested blocks here.
    while (true) {
        const int open = sheet.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const int close = sheet.indexOf(QLatin1Char('}'), open);
        // Without a closing brace pos stays in front of the unfinished rule. For "A { x: 1 } B {
        // y" the loop yields rule A and stops, and the tail "B { y" is added below as a rule
        // without declarations.
        if (close < 0)
            break;
        CssRule rule;
        // Empty parts are kept on purpose of the check in panelSheetParses: "#a, , #b" gives an
        // empty middle selector, which fails there instead of vanishing.
        for (const QString& selector : sheet.mid(pos, open - pos).split(QLatin1Char(',')))
            rule.selectors << squeezed(selector);
        rule.declarations = parseDeclarations(sheet.mid(open + 1, close - open - 1));
        rules << rule;
        pos = close + 1;
    }
    // Blank space after the last rule is normal and adds nothing; any other remainder becomes a
    // rule that panelSheetParses rejects.
    if (!sheet.mid(pos).trimmed().isEmpty())
        rules << CssRule { { squeezed(sheet.mid(pos)) }, {} };
    return rules;
}

// selector -> property -> value, later rules winning.
QHash<QString, QHash<QString, QString>> mergedSheet(const QList<CssRule>& rules)
{
    // Keys are the exact selector texts, with letter case kept and no CSS specificity applied.
    // Merging goes property by property: the two #widget_liveList rules give three and three
    // declarations, share background-color, and so end as five entries with the second rule's
    // colour. Shorthands are not expanded, so "border" and "border-width" would stay separate
    // entries. A rule without declarations leaves no key.
    QHash<QString, QHash<QString, QString>> merged;
    for (const CssRule& rule : rules) {
        for (const QString& selector : rule.selectors) {
            for (const auto& declaration : rule.declarations)
                merged[selector][declaration.first] = declaration.second;
        }
    }
    return merged;
}

QStringList resourceUrls(const QString& sheet)
{
    QStringList urls;
    // Matches only paths that begin with ":/", with or without double quotes, and captures the
    // path alone. Relative or file URLs are passed over.
    const QRegularExpression url(QStringLiteral("url\\(\\s*\"?(:/[^)\"]*)\"?\\s*\\)"));
    auto it = url.globalMatch(sheet);
    // For an unquoted path the capture runs up to the closing parenthesis, so spaces before it are
    // caught too and must be trimmed before the path is used for a file lookup.
    while (it.hasNext())
        urls << it.next().captured(1).trimmed();
    return urls;
}

// The space is the separator, so an entry cannot contain one. Selectors with a descendant part, as
// in the "badge hover" row of panelRules_data, need a hand-built list instead.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Compared character for character with the widgets' sheets in widgetStyleSheets, so tabs, blank
// lines and the space after "border: none;" all count. Its three-part rgba border colour is the
// source of the message that setupIsQuiet lets pass.
const char* const kComboStyle
    = "QWidget {\n\tfont-family: 微软雅黑;\n\tfont-size: 12px;\n\tcolor:#FFFFFF;\n"
      "\tbackground-color: rgba(60, 66, 77, 50%);\n\tborder-style:solid;\n\tborder-color: rgba(60, 66, 77);\n"
      "\tborder-width: 0.5 0.5 0.5 0.5;\n\tpadding-left: 2px;\n}\nQComboBox::drop-down\n{\n\tborder: none; \n}\n\n"
      "QComboBox::down-arrow\n{\n\twidth:14px;\n\theight:14px;\n\tborder-image:url(:/ic_gengduo.png);\n}";
// Used twice, by splitters and by widgetStyleSheets_data, and compared as raw text in both.
const char* const kHandleStyle = "QSplitter::handle { background-color: #192336 }";

// Classes of Qt itself that the form uses; every other class is promoted.
const QSet<QString> kQtClasses
    = { QStringLiteral("QWidget"),   QStringLiteral("QLabel"),         QStringLiteral("QPushButton"),
        QStringLiteral("QSplitter"), QStringLiteral("QStackedWidget"), QStringLiteral("QFrame"),
        QStringLiteral("QCheckBox"), QStringLiteral("QComboBox"),      QStringLiteral("QSpinBox") };

} // namespace

// One form is built in initTestCase and shared by the tests, which QTest runs in the order the
// slots are declared. Most data tags are object names from the form and serve as the lookup key
// through currentDataTag, so renaming a widget, layout or spacer means renaming its rows. Some
// tests overwrite texts or tool tips and count on retranslateUi to put them back, so both a new
// test's place in the list and what it leaves behind matter.
class TstLivePanelForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void counts();
    void window();
    void setupIsQuiet();
    void tree_data();
    void tree();
    void itemAlignment_data();
    void itemAlignment();
    void sizes_data();
    void sizes();
    void sizePolicies_data();
    void sizePolicies();
    void cursors();
    void layouts_data();
    void layouts();
    void spacers_data();
    void spacers();
    void splitters_data();
    void splitters();
    void widgetProperties();
    void icons_data();
    void icons();
    void texts_data();
    void texts();
    void otherTextsEmpty();
    void toolTipsOnlyWhereNamed();
    void widgetStyleSheets_data();
    void widgetStyleSheets();
    void panelSheetParses();
    void panelRules_data();
    void panelRules();
    void repeatedPanelRules_data();
    void repeatedPanelRules();
    void namedImagesExist();
    void noAutoConnectedSlots();

private:
    void walkWidget(QWidget* widget, QLayout* holder);
    void walkLayout(QLayout* layout);
    // Gives null for a name the walk did not find, so callers check the result before using it.
    QWidget* widget(const QString& name) const { return m_widgets.value(name); }
    QString holderName(QWidget* w) const;

    // Owns the whole form through Qt's parent-child deletion. It is a plain QWidget, not a
    // VLivePanel, so the tests see what setupUi builds without any of the window's own code
    // running.
    std::unique_ptr<QWidget> m_host;
    // Holds raw pointers into the tree under m_host; they are valid from setupUi until
    // cleanupTestCase.
    Ui_VLivePanel m_ui;
    QStringList m_setupLog;

    // The form's own layouts and spacers, by their names in the form.
    QHash<QString, QLayout*> m_formLayouts;
    // Filled from the form's members, independently of the walk, so that counts can check the two
    // against each other.
    QHash<QString, QSpacerItem*> m_formSpacers;

    // What a walk of the form finds: widgets by name (each with the layout
    // holding it), the layouts and spacers it passes.
    QHash<QString, QWidget*> m_widgets;
    // Names met more than once. m_widgets can keep just one widget per name, so a clash would
    // otherwise go unseen.
    QStringList m_duplicateNames;
    // The layout that directly holds each widget, or null for a page of a splitter or stack. It is
    // keyed by pointer, so it stays correct even when two widgets share a name.
    QHash<QWidget*, QLayout*> m_holders;
    // A list rather than a set, so an item visited twice shows up as a difference in size in
    // counts.
    QList<QLayout*> m_walkedLayouts;
    QList<QSpacerItem*> m_walkedSpacers;
    // A QSpacerItem is not a QObject and has no parent to ask, so the walk has to record which
    // layout it came from.
    QHash<QSpacerItem*, QLayout*> m_spacerHolders;
};

// Builds and polishes the form, registers its named layouts and spacers, then walks the tree. A
// failed check here makes QTest skip the test functions, which could not work with half-filled
// maps.
void TstLivePanelForm::initTestCase()
{
    VLiveMgr::install();
    QCOMPARE(cv::resourcesAnchor(), 1); // the icons are embedded resources
    m_host = std::make_unique<QWidget>();
    {
        // The capture lives only for this block, so the log holds messages from building and
        // polishing and none from the tests that follow.
        CvLogCapture log;
        m_ui.setupUi(m_host.get());
        // Widgets are normally polished when first shown, and style sheets are resolved then. The
        // form is never shown here, so without this step a broken sheet would stay silent and
        // setupIsQuiet would prove little.
        m_host->ensurePolished();
        const QList<QWidget*> all = m_host->findChildren<QWidget*>();
        // findChildren is recursive and also returns widgets that promoted classes create for
        // themselves, so messages about those land in the log too.
        for (QWidget* child : all)
            child->ensurePolished();
        m_setupLog = log.takeLines();
    }

// The macro makes the key from the member's own name, so key and pointer cannot drift apart and a
// misspelt name does not compile. A layout added to the form needs a line here: walkWidget enters
// only widget layouts registered in this map, and the total in counts must grow with it.
#define CV_FORM_LAYOUT(n) m_formLayouts.insert(QStringLiteral(#n), m_ui.n)
    CV_FORM_LAYOUT(verticalLayout);
    CV_FORM_LAYOUT(horizontalLayout_4);
    CV_FORM_LAYOUT(horizontalLayout_3);
    CV_FORM_LAYOUT(horizontalLayout);
    CV_FORM_LAYOUT(verticalLayout_5);
    CV_FORM_LAYOUT(verticalLayout_3);
    CV_FORM_LAYOUT(verticalLayout_10);
    CV_FORM_LAYOUT(horizontalLayout_7);
    CV_FORM_LAYOUT(horizontalLayout_14);
    CV_FORM_LAYOUT(horizontalLayout_8);
    CV_FORM_LAYOUT(horizontalLayout_9);
    CV_FORM_LAYOUT(verticalLayout_2);
    CV_FORM_LAYOUT(horizontalLayout_11);
    CV_FORM_LAYOUT(horizontalLayout_6);
    CV_FORM_LAYOUT(verticalLayout_6);
    CV_FORM_LAYOUT(verticalLayout_7);
    CV_FORM_LAYOUT(verticalLayout_4);
    CV_FORM_LAYOUT(verticalLayout_9);
    CV_FORM_LAYOUT(horizontalLayout_5);
    CV_FORM_LAYOUT(verticalLayout_11);
    CV_FORM_LAYOUT(verticalLayout_banner);
    CV_FORM_LAYOUT(verticalLayout_8);
    CV_FORM_LAYOUT(horizontalLayout_2);
#undef CV_FORM_LAYOUT

// Same scheme for the spacers. Here the key is the sole link to a name, because a spacer carries
// no object name at run time.
#define CV_FORM_SPACER(n) m_formSpacers.insert(QStringLiteral(#n), m_ui.n)
    CV_FORM_SPACER(horizontalSpacer);
    CV_FORM_SPACER(horizontalSpacer_2);
    CV_FORM_SPACER(horizontalSpacer_3);
    CV_FORM_SPACER(horizontalSpacer_4);
    CV_FORM_SPACER(horizontalSpacer_5);
    CV_FORM_SPACER(horizontalSpacer_6);
    CV_FORM_SPACER(horizontalSpacer_7);
    CV_FORM_SPACER(horizontalSpacer_8);
    CV_FORM_SPACER(horizontalSpacer_9);
    CV_FORM_SPACER(horizontalSpacer_10);
    CV_FORM_SPACER(horizontalSpacer_11);
    CV_FORM_SPACER(horizontalSpacer_12);
    CV_FORM_SPACER(horizontalSpacer_13);
    CV_FORM_SPACER(horizontalSpacer_14);
    CV_FORM_SPACER(horizontalSpacer_15);
    CV_FORM_SPACER(horizontalSpacer_16);
    CV_FORM_SPACER(horizontalSpacer_17);
    CV_FORM_SPACER(horizontalSpacer_18);
    CV_FORM_SPACER(horizontalSpacer_19);
    CV_FORM_SPACER(horizontalSpacer_20);
    CV_FORM_SPACER(verticalSpacer);
    CV_FORM_SPACER(verticalSpacer_2);
    CV_FORM_SPACER(verticalSpacer_3);
    CV_FORM_SPACER(verticalSpacer_4);
#undef CV_FORM_SPACER

    // The walk has to come after the registrations above. With m_formLayouts still empty,
    // walkWidget would enter no widget's layout and the tree would end just below the window.
    QVERIFY(m_host->layout());
    walkLayout(m_host->layout());
}

// Destroys the form at a fixed point instead of leaving it to the test object's destructor. The
// pointers in m_ui and in the maps dangle from here on.
void TstLivePanelForm::cleanupTestCase()
{
    m_host.reset();
}

// Children of splitters and stacks, and layouts the form itself set; the
// inner layouts of promoted widgets are theirs, not the form's.
void TstLivePanelForm::walkWidget(QWidget* w, QLayout* holder)
{
    // Has to be tested before the insert, which replaces an existing entry: on a clash the later
    // widget wins in m_widgets and the name is noted here.
    if (m_widgets.contains(w->objectName()))
        m_duplicateNames << w->objectName();
    m_widgets.insert(w->objectName(), w);
    m_holders.insert(w, holder);
    // Splitters and stacks manage their children themselves, so those children get no holder
    // layout. The stack case must also come before the layout case, because a QStackedWidget has
    // an internal layout of its own.
    if (auto* splitter = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < splitter->count(); ++i)
            walkWidget(splitter->widget(i), nullptr);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            walkWidget(stack->widget(i), nullptr);
    } else if (w->layout()
               && std::find(m_formLayouts.cbegin(), m_formLayouts.cend(), w->layout()) != m_formLayouts.cend()) {
        // Reached when the widget's layout is one the form registered, whatever the widget's
        // class. widget_title is promoted and still entered, since horizontalLayout_4 belongs to
        // the form, while a layout that a promoted class built for itself is not in the map and
        // its contents stay out of the counts.
        walkLayout(w->layout());
    }
}

// Depth-first, and mutually recursive with walkWidget. A layout item is exactly one of widget,
// nested layout or spacer, and each kind is recorded or followed accordingly.
void TstLivePanelForm::walkLayout(QLayout* layout)
{
    m_walkedLayouts << layout;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            // Passes the innermost layout as the holder. For pushButton_vip that is
            // horizontalLayout_3, although the button's parent widget is widget_title, which owns
            // the outer horizontalLayout_4.
            walkWidget(w, layout);
        } else if (QLayout* sub = item->layout()) {
            walkLayout(sub);
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            m_walkedSpacers << spacer;
            m_spacerHolders.insert(spacer, layout);
        }
    }
}

// Empty both for a splitter or stack page and for a widget the walk never met; the first case
// matches the empty holder column in tree_data.
QString TstLivePanelForm::holderName(QWidget* w) const
{
    QLayout* holder = m_holders.value(w);
    return holder ? holder->objectName() : QString();
}

// Checks that the walk and the registered names describe the same form, so that the data-driven
// tests below can trust the maps.
void TstLivePanelForm::counts()
{
    QVERIFY2(m_duplicateNames.isEmpty(), qPrintable(m_duplicateNames.join(QLatin1Char(' '))));
    // Nameless widgets would all share the empty key and hide one another, and no data row could
    // address them.
    QVERIFY(!m_widgets.contains(QString()));
    // Equals the number of rows in tree_data, so each widget found has its position checked there.
    // Adding a widget means changing both.
    QCOMPARE(m_widgets.size(), 74);

    QCOMPARE(m_walkedLayouts.size(), 23);
    const QSet<QLayout*> walkedLayouts(m_walkedLayouts.cbegin(), m_walkedLayouts.cend());
    // No layout was visited twice. With the total of 23 and the loop below finding each registered
    // layout, the walk has met exactly the form's layouts and no others.
    QCOMPARE(walkedLayouts.size(), m_walkedLayouts.size());
    for (auto it = m_formLayouts.cbegin(); it != m_formLayouts.cend(); ++it) {
        QVERIFY2(walkedLayouts.contains(it.value()), qPrintable(it.key()));
        // tree, layouts and spacers identify layouts by object name, so that name has to agree
        // with the member's name.
        QCOMPARE(it.value()->objectName(), it.key());
    }

    QCOMPARE(m_walkedSpacers.size(), 24);
    const QSet<QSpacerItem*> walkedSpacers(m_walkedSpacers.cbegin(), m_walkedSpacers.cend());
    QCOMPARE(walkedSpacers.size(), m_walkedSpacers.size());
    for (auto it = m_formSpacers.cbegin(); it != m_formSpacers.cend(); ++it)
        QVERIFY2(walkedSpacers.contains(it.value()), qPrintable(it.key()));

    int splitters = 0;
    int promoted = 0;
    QSet<QString> promotedClasses;
    for (QWidget* w : qAsConst(m_widgets)) {
        // The meta-object names the nearest class that declares Q_OBJECT. A promoted class without
        // that macro would report its Qt base here and be counted as plain.
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        if (qobject_cast<QSplitter*>(w))
            ++splitters;
        if (!kQtClasses.contains(cls)) {
            ++promoted;
            promotedClasses.insert(cls);
        }
    }
    QCOMPARE(splitters, 3);
    // Twenty widgets share fifteen classes: QMyButton appears three times, and VUserMicListWidget,
    // vWebLobby and vComboBox twice each, which accounts for the five extra.
    QCOMPARE(promoted, 20);
    QCOMPARE(promotedClasses.size(), 15);
}

void TstLivePanelForm::window()
{
    QCOMPARE(m_host->objectName(), QStringLiteral("VLivePanel"));
    QCOMPARE(m_host->size(), QSize(1295, 908));
    // Only the width has a lower bound; a minimum height of 0 means none was set.
    QCOMPARE(m_host->minimumSize(), QSize(1295, 0));
    QCOMPARE(m_host->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(m_host->windowTitle(), QStringLiteral("直播"));
    // The attribute tells a font set on this widget from one it merely resolved from the
    // application, so the checks below cannot pass by accident of the platform's default.
    QVERIFY(m_host->testAttribute(Qt::WA_SetFont));
    QCOMPARE(m_host->font().family(), QStringLiteral("微软雅黑"));
    // 75 is bold on Qt 5's weight scale of 0 to 99; Qt 6 uses a different scale.
    QCOMPARE(m_host->font().weight(), 75);
    QVERIFY(m_host->font().bold());
    QCOMPARE(m_host->layout(), m_ui.verticalLayout);
}

// Building and polishing the form neither loses a layout nor trips over the
// style sheets.
void TstLivePanelForm::setupIsQuiet()
{
    // Only lines with one of the words below count as complaints. Other messages logged while the
    // promoted widgets are built do not fail the test.
    QStringList complaints;
    for (const QString& line : qAsConst(m_setupLog)) {
        // The combo style names its border colour as a three-part rgba, which
        // Qt reads as opaque and mentions.
        if (line.contains(QLatin1String("no alpha given: 'rgba 60, 66, 77'")))
            continue;
        // Qt warns with the word "layout" when a widget that already has a layout is given a
        // second one, and with "parse" and "stylesheet" when a sheet is unreadable. The spelling
        // varies between messages, hence the overlapping patterns and the case-insensitive match.
        if (line.contains(QLatin1String("layout"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("parse"), Qt::CaseInsensitive))
            complaints << line;
    }
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
}

// One row per widget of the form. Positions count all items of a layout, so gaps in the numbers
// are spacers or nested layouts: in horizontalLayout_4 label_liveRoomName is 0, horizontalSpacer 1
// and label_cuteIcon 2, and horizontalLayout_3 comes last at 10. Inserting an item shifts the
// later rows here and in spacers_data and layouts_data.
void TstLivePanelForm::tree_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("holder"); // layout holding it; empty inside a splitter or stack
    QTest::addColumn<int>("position"); // index in that layout, splitter or stack

    const auto row = [](const char* name, const char* cls, const char* parent, const char* holder, int position) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent) << QString::fromLatin1(holder)
                            << position;
    };
    row("widget_title", "VTitleFollower", "VLivePanel", "verticalLayout", 0);
    row("label_liveRoomName", "QLabel", "widget_title", "horizontalLayout_4", 0);
    row("label_cuteIcon", "QLabel", "widget_title", "horizontalLayout_4", 2);
    row("label_liveRoomId", "QLabel", "widget_title", "horizontalLayout_4", 4);
    row("label_location_ico", "QLabel", "widget_title", "horizontalLayout_4", 6);
    row("label_location", "QLabel", "widget_title", "horizontalLayout_4", 7);
    row("label_help", "QLabel", "widget_title", "horizontalLayout_4", 9);
    // These buttons sit in the nested horizontalLayout_3. A nested layout is no widget, so the
    // parent stays widget_title while the index starts again at 0.
    row("pushButton_vip", "QPushButton", "widget_title", "horizontalLayout_3", 0);
    row("pushButton_service", "QPushButton", "widget_title", "horizontalLayout_3", 1);
    row("pushButton_min", "QPushButton", "widget_title", "horizontalLayout_3", 2);
    row("pushButton_max", "QPushButton", "widget_title", "horizontalLayout_3", 3);
    row("pushButton_close", "QPushButton", "widget_title", "horizontalLayout_3", 4);

    row("widget_main", "QWidget", "VLivePanel", "verticalLayout", 1);
    row("splitter_3", "QSplitter", "widget_main", "horizontalLayout", 0);
    row("widget_left", "QWidget", "splitter_3", "", 0);
    row("splitter", "QSplitter", "widget_left", "verticalLayout_5", 0);
    row("widget_liveMasterInfo", "QWidget", "splitter", "", 0);
    row("widget_2", "QWidget", "widget_liveMasterInfo", "verticalLayout_3", 0);
    row("label_liveMasterLogo", "QLabel", "widget_2", "verticalLayout_10", 0);
    row("widget_level", "VCharmLevel", "widget_liveMasterInfo", "horizontalLayout_7", 1);
    row("widget_pkLevel", "VPkLevel", "widget_liveMasterInfo", "horizontalLayout_7", 3);
    row("widget_liveGrade", "QWidget", "widget_liveMasterInfo", "horizontalLayout_7", 5);
    row("label_nobility", "QLabel", "widget_liveMasterInfo", "horizontalLayout_7", 7);
    row("label_guard", "QLabel", "widget_liveMasterInfo", "horizontalLayout_7", 9);
    row("label_fans", "QLabel", "widget_liveMasterInfo", "horizontalLayout_14", 1);
    row("widget_headLine", "vHeadLineBanner", "widget_liveMasterInfo", "horizontalLayout_14", 3);
    row("label_fire", "QLabel", "widget_liveMasterInfo", "horizontalLayout_9", 0);
    row("label_todayPop", "QLabel", "widget_liveMasterInfo", "horizontalLayout_9", 1);
    // The splitter's and the stack's pages leave the holder empty, and their position is the page
    // index in that container.
    row("stackedWidget_liveList", "QStackedWidget", "splitter", "", 1);
    row("widget_liveList", "QWidget", "stackedWidget_liveList", "", 0);
    row("widget_liveListTitle", "QWidget", "widget_liveList", "verticalLayout_2", 0);
    row("label_liveListIcon", "QLabel", "widget_liveListTitle", "horizontalLayout_6", 0);
    row("label_liveList", "QLabel", "widget_liveListTitle", "horizontalLayout_6", 1);
    row("label_liveListCount", "QLabel", "widget_liveListTitle", "horizontalLayout_6", 2);
    row("pushButton_setMic", "QPushButton", "widget_liveListTitle", "horizontalLayout_6", 4);
    row("pushButton_unionLiveButton", "QPushButton", "widget_liveListTitle", "horizontalLayout_6", 5);
    row("pushButton_addAnchor", "QPushButton", "widget_liveListTitle", "horizontalLayout_6", 6);
    row("widget_liveOrderList", "VWidgetListView", "widget_liveList", "verticalLayout_2", 1);
    row("widget_micList_2nd", "VUserMicListWidget", "stackedWidget_liveList", "", 1);
    row("widget_onLines", "vNewUserList", "splitter", "", 2);

    row("widget_mid", "QWidget", "splitter_3", "", 1);
    row("widget_cameraContainer", "QWidget", "widget_mid", "verticalLayout_7", 0);
    row("widget_camera", "VideoRender", "widget_cameraContainer", "verticalLayout_4", 0);
    row("widget_publicShowArea", "QWidget", "widget_mid", "verticalLayout_7", 1);
    row("frame_public", "QFrame", "widget_publicShowArea", "verticalLayout_9", 0);
    row("web_public", "vWebLobby", "frame_public", "verticalLayout_11", 0);
    row("widget_banner", "QWidget", "frame_public", "horizontalLayout_5", 1);
    row("widgetSmallBanner", "BannerWindow", "widget_banner", "verticalLayout_banner", 1);
    row("webLargeBanner", "vWebLobby", "widget_banner", "verticalLayout_banner", 2);
    row("widget_bar", "vGiftBar", "widget_publicShowArea", "verticalLayout_9", 1);

    row("widget_rightArea", "QWidget", "splitter_3", "", 2);
    row("splitter_2", "QSplitter", "widget_rightArea", "verticalLayout_8", 0);
    row("widget_micList", "VUserMicListWidget", "splitter_2", "", 0);
    row("widget_liveRoomChat", "VChatList", "splitter_2", "", 1);

    row("widget_bottomBar", "QWidget", "VLivePanel", "verticalLayout", 2);
    row("pushButton_system", "QMyButton", "widget_bottomBar", "horizontalLayout_2", 0);
    row("label_system", "QLabel", "widget_bottomBar", "horizontalLayout_2", 1);
    row("comboBoxSpeak", "vComboBox", "widget_bottomBar", "horizontalLayout_2", 3);
    row("pushButton_microPhone", "QMyButton", "widget_bottomBar", "horizontalLayout_2", 4);
    row("label_microPhone", "QLabel", "widget_bottomBar", "horizontalLayout_2", 5);
    row("comboBoxMic", "vComboBox", "widget_bottomBar", "horizontalLayout_2", 7);
    row("pushButton_soundCatch", "QMyButton", "widget_bottomBar", "horizontalLayout_2", 8);
    row("label_soundCatch", "QLabel", "widget_bottomBar", "horizontalLayout_2", 9);
    row("checkBoxAEC", "QCheckBox", "widget_bottomBar", "horizontalLayout_2", 10);
    row("checkBoxANS", "QCheckBox", "widget_bottomBar", "horizontalLayout_2", 11);
    row("checkBoxAGC", "QCheckBox", "widget_bottomBar", "horizontalLayout_2", 12);
    row("comboBoxResolution", "QComboBox", "widget_bottomBar", "horizontalLayout_2", 14);
    row("labelFPS", "QLabel", "widget_bottomBar", "horizontalLayout_2", 15);
    row("spinBoxFPS", "QSpinBox", "widget_bottomBar", "horizontalLayout_2", 16);
    row("labelBitrate", "QLabel", "widget_bottomBar", "horizontalLayout_2", 17);
    row("spinBoxBitrate", "QSpinBox", "widget_bottomBar", "horizontalLayout_2", 18);
    row("widget_info", "vInfoBar", "widget_bottomBar", "horizontalLayout_2", 20);
    row("pushButton_roomOptions", "QPushButton", "widget_bottomBar", "horizontalLayout_2", 21);
    row("label_setRedPoint", "QLabel", "widget_bottomBar", "horizontalLayout_2", 22);
}

void TstLivePanelForm::tree()
{
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QString, holder);
    QFETCH(int, position);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    // Guards the dereference on the next line; a widget outside the tree would have no parent.
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(holderName(w), holder);
    // Which container is asked depends on the recorded holder, not on the parent's type, since a
    // widget in a layout also has a parent. indexOf looks only at direct items, so the holder has
    // to be the innermost layout.
    if (QLayout* layout = m_holders.value(w))
        QCOMPARE(layout->indexOf(w), position);
    else if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget()))
        QCOMPARE(splitter->indexOf(w), position);
    else if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
        QCOMPARE(stack->indexOf(w), position);
    else
        QFAIL("neither in a layout nor in a splitter or stack");
}

// An alignment of 0 means the widget fills its cell. The two zero rows check neighbours of aligned
// widgets: label_liveMasterLogo lies inside the aligned widget_2, and pushButton_roomOptions
// stands just before label_setRedPoint in horizontalLayout_2.
void TstLivePanelForm::itemAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("widget_2") << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("widgetSmallBanner") << int(Qt::AlignHCenter);
    QTest::newRow("webLargeBanner") << int(Qt::AlignHCenter);
    QTest::newRow("label_setRedPoint") << int(Qt::AlignTop);
    QTest::newRow("label_liveMasterLogo") << 0;
    QTest::newRow("pushButton_roomOptions") << 0;
}

void TstLivePanelForm::itemAlignment()
{
    QFETCH(int, alignment);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QLayout* layout = m_holders.value(w);
    QVERIFY(layout);
    // Alignment belongs to the layout item and not to the widget, so it can only be read through
    // the layout that holds the widget.
    QCOMPARE(int(layout->itemAt(layout->indexOf(w))->alignment()), alignment);
}

// A minimum of 0 and a maximum of QWIDGETSIZE_MAX are Qt's values for "no limit"; a row may bound
// one direction and leave the other free, as widget_title does with its height of 45.
void TstLivePanelForm::sizes_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    const int M = QWIDGETSIZE_MAX;
    // Equal minimum and maximum make a fixed size.
    const auto fixed = [](const char* name, int w, int h) { QTest::newRow(name) << QSize(w, h) << QSize(w, h); };
    QTest::newRow("widget_title") << QSize(0, 45) << QSize(M, 45);
    fixed("label_cuteIcon", 16, 16);
    for (const char* name :
         { "pushButton_vip", "pushButton_service", "pushButton_min", "pushButton_max", "pushButton_close" })
        fixed(name, 24, 24);
    // 300 leaves room for the children's minimum of 288 plus verticalLayout_5's side margins: 288
    // + 9 + 2 = 299. Raising a child's minimum or a margin means raising this too.
    QTest::newRow("widget_left") << QSize(300, 0) << QSize(464, M);
    QTest::newRow("widget_liveMasterInfo") << QSize(288, 144) << QSize(M, 144);
    fixed("widget_2", 80, 80);
    fixed("label_liveMasterLogo", 60, 60);
    fixed("widget_level", 68, 22);
    fixed("widget_pkLevel", 64, 22);
    fixed("widget_liveGrade", 23, 22);
    fixed("label_nobility", 22, 22);
    fixed("label_guard", 24, 24);
    fixed("label_fans", 28, 22);
    QTest::newRow("widget_headLine") << QSize(79, 20) << QSize(94, 20);
    fixed("label_fire", 24, 24);
    QTest::newRow("label_todayPop") << QSize(0, 20) << QSize(M, 20);
    QTest::newRow("widget_liveList") << QSize(288, 158) << QSize(M, M);
    QTest::newRow("widget_liveListTitle") << QSize(288, 0) << QSize(M, M);
    fixed("label_liveListIcon", 14, 14);
    fixed("pushButton_setMic", 40, 18);
    fixed("pushButton_unionLiveButton", 65, 18);
    fixed("pushButton_addAnchor", 65, 18);
    QTest::newRow("widget_micList_2nd") << QSize(288, 158) << QSize(M, M);
    QTest::newRow("widget_onLines") << QSize(288, 170) << QSize(M, M);
    // The columns' minimum widths with two splitter handles of 5 add up to 300 + 600 + 282 + 10 =
    // 1192, which fits the window's minimum width of 1295.
    QTest::newRow("widget_mid") << QSize(600, 0) << QSize(M, M);
    QTest::newRow("widget_cameraContainer") << QSize(400, 0) << QSize(M, M);
    QTest::newRow("widget_camera") << QSize(0, 300) << QSize(M, M);
    // The height is fixed at 340. widget_bar takes 60 of it, leaving 280 for frame_public, which
    // must hold web_public's minimum of 256 and the 10 of verticalSpacer_3.
    QTest::newRow("widget_publicShowArea") << QSize(400, 340) << QSize(M, 340);
    QTest::newRow("web_public") << QSize(0, 256) << QSize(M, M);
    QTest::newRow("widget_banner") << QSize(130, 220) << QSize(130, M);
    fixed("widgetSmallBanner", 87, 45);
    fixed("webLargeBanner", 120, 162);
    QTest::newRow("widget_bar") << QSize(0, 60) << QSize(M, 60);
    // 282 covers the children's minimum of 260 plus verticalLayout_8's side margins of 2 and 9,
    // together 271.
    QTest::newRow("widget_rightArea") << QSize(282, 0) << QSize(430, M);
    QTest::newRow("widget_micList") << QSize(260, 164) << QSize(M, 474);
    QTest::newRow("widget_liveRoomChat") << QSize(260, 640) << QSize(M, M);
    QTest::newRow("widget_bottomBar") << QSize(150, 45) << QSize(M, 45);
    fixed("pushButton_system", 25, 25);
    fixed("label_system", 30, 25);
    QTest::newRow("comboBoxSpeak") << QSize(100, 25) << QSize(300, 25);
    fixed("pushButton_microPhone", 25, 25);
    fixed("label_microPhone", 42, 25);
    QTest::newRow("comboBoxMic") << QSize(100, 25) << QSize(320, 25);
    fixed("pushButton_soundCatch", 25, 25);
    fixed("label_soundCatch", 54, 25);
    QTest::newRow("comboBoxResolution") << QSize(100, 0) << QSize(M, M);
    fixed("label_setRedPoint", 6, 6);
}

void TstLivePanelForm::sizes()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QCOMPARE(w->minimumSize(), minimum);
    QCOMPARE(w->maximumSize(), maximum);
}

void TstLivePanelForm::sizePolicies_data()
{
    QTest::addColumn<QSizePolicy::Policy>("horizontal");
    QTest::addColumn<QSizePolicy::Policy>("vertical");
    QTest::addColumn<int>("horizontalStretch");
    QTest::addColumn<int>("verticalStretch");
    const auto P = QSizePolicy::Preferred;
    const auto E = QSizePolicy::Expanding;
    // In splitter_3 the columns carry horizontal stretches of 1, 5 and 1, so the middle column is
    // favoured when width is shared out, within the limits given in sizes_data.
    QTest::newRow("widget_left") << E << P << 1 << 0;
    QTest::newRow("widget_liveMasterInfo") << E << P << 0 << 0;
    QTest::newRow("widget_liveOrderList") << P << E << 0 << 0;
    QTest::newRow("widget_onLines") << P << E << 0 << 3;
    QTest::newRow("widget_mid") << E << P << 5 << 0;
    QTest::newRow("widget_rightArea") << E << P << 1 << 0;
    // Inside splitter_2 the chat list has three times the stretch of the microphone list, whose
    // height is also capped at 474.
    QTest::newRow("widget_micList") << P << E << 0 << 1;
    QTest::newRow("widget_liveRoomChat") << P << E << 0 << 3;
}

void TstLivePanelForm::sizePolicies()
{
    QFETCH(QSizePolicy::Policy, horizontal);
    QFETCH(QSizePolicy::Policy, vertical);
    QFETCH(int, horizontalStretch);
    QFETCH(int, verticalStretch);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    // The parts are compared one by one, so a failure names the part that differs, and other flags
    // stored in a policy, such as height-for-width, are left out of the test.
    const QSizePolicy policy = w->sizePolicy();
    QCOMPARE(policy.horizontalPolicy(), horizontal);
    QCOMPARE(policy.verticalPolicy(), vertical);
    QCOMPARE(policy.horizontalStretch(), horizontalStretch);
    QCOMPARE(policy.verticalStretch(), verticalStretch);
}

// Pointing hand where named, the arrow on the volume label, nothing set
// elsewhere on the plain widgets of the form.
void TstLivePanelForm::cursors()
{
    QHash<QString, Qt::CursorShape> expected;
    for (const QString& name :
         words("pushButton_vip pushButton_service pushButton_min pushButton_max pushButton_close widget_pkLevel "
               "label_nobility label_guard label_fans label_fire label_todayPop pushButton_setMic "
               "pushButton_unionLiveButton pushButton_addAnchor pushButton_system comboBoxSpeak comboBoxMic "
               "checkBoxAEC checkBoxANS checkBoxAGC pushButton_roomOptions"))
        expected.insert(name, Qt::PointingHandCursor);
    expected.insert(QStringLiteral("label_system"), Qt::ArrowCursor);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QWidget* w = widget(it.key());
        QVERIFY2(w, qPrintable(it.key()));
        // cursor() falls back to the parent's cursor when none is set, so the shape alone proves
        // nothing. For label_system the attribute is what separates a chosen arrow from the
        // default one.
        QVERIFY2(w->testAttribute(Qt::WA_SetCursor), qPrintable(it.key()));
        QCOMPARE(w->cursor().shape(), it.value());
    }
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        // Promoted classes may set a cursor in their own constructors, so the absence of one is
        // demanded only from plain Qt classes. A promoted widget such as widget_pkLevel is checked
        // when it is named in the list above, and otherwise not at all.
        const bool plain = kQtClasses.contains(QString::fromLatin1(it.value()->metaObject()->className()));
        if (plain && !expected.contains(it.key()))
            QVERIFY2(!it.value()->testAttribute(Qt::WA_SetCursor), qPrintable(it.key()));
    }
}

void TstLivePanelForm::layouts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("ownerWidget");
    QTest::addColumn<QString>("parentLayout"); // empty for a layout set on a widget
    QTest::addColumn<int>("position"); // index in the parent layout
    // Order is left, top, right, bottom, the same as in the list built from contentsMargins in
    // layouts.
    QTest::addColumn<QList<int>>("margins"); // -1: left to the default
    QTest::addColumn<int>("spacing");

    const auto row = [](const char* name, const char* cls, const char* owner, const char* parent, int position,
                        QList<int> margins, int spacing) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(owner) << QString::fromLatin1(parent)
                            << position << margins << spacing;
    };
    const QList<int> none { 0, 0, 0, 0 };
    // Not the same as zeros: for a layout set on a widget, -1 stands for the style's metric, while
    // for a nested layout it resolves to 0.
    const QList<int> deflt { -1, -1, -1, -1 };
    row("verticalLayout", "QVBoxLayout", "VLivePanel", "", -1, none, 0);
    row("horizontalLayout_4", "QHBoxLayout", "widget_title", "", -1, { 15, 0, 0, 0 }, 0);
    // Mixes set and unset margins. The layout is nested, so { 15, -1, 15, -1 } is expected as 15,
    // 0, 15, 0.
    row("horizontalLayout_3", "QHBoxLayout", "widget_title", "horizontalLayout_4", 10, { 15, -1, 15, -1 }, 10);
    row("horizontalLayout", "QHBoxLayout", "widget_main", "", -1, none, 0);
    row("verticalLayout_5", "QVBoxLayout", "widget_left", "", -1, { 9, 0, 2, 9 }, 0);
    row("verticalLayout_3", "QVBoxLayout", "widget_liveMasterInfo", "", -1, { 0, 0, 0, 10 }, 0);
    row("verticalLayout_10", "QVBoxLayout", "widget_2", "", -1, { 3, 3, 3, 3 }, 0);
    row("horizontalLayout_7", "QHBoxLayout", "widget_liveMasterInfo", "verticalLayout_3", 2, deflt, 0);
    row("horizontalLayout_14", "QHBoxLayout", "widget_liveMasterInfo", "verticalLayout_3", 4, deflt, 0);
    // This layout holds no widget, spacer or layout of the form, yet it takes up position 5 in its
    // parent, which is why horizontalLayout_9 is at 7.
    row("horizontalLayout_8", "QHBoxLayout", "widget_liveMasterInfo", "horizontalLayout_14", 5, deflt, 0);
    row("horizontalLayout_9", "QHBoxLayout", "widget_liveMasterInfo", "horizontalLayout_14", 7, deflt, 1);
    row("verticalLayout_2", "QVBoxLayout", "widget_liveList", "", -1, none, 0);
    // Set on a widget, so left, top and right are read from the style at run time and only the
    // bottom margin is the fixed 9.
    row("horizontalLayout_11", "QHBoxLayout", "widget_liveListTitle", "", -1, { -1, -1, -1, 9 }, 0);
    row("horizontalLayout_6", "QHBoxLayout", "widget_liveListTitle", "horizontalLayout_11", 0, deflt, 6);
    // widget_onLines is promoted, but this layout is the form's own. No widget or spacer of the
    // form lies in it.
    row("verticalLayout_6", "QVBoxLayout", "widget_onLines", "", -1, none, 0);
    row("verticalLayout_7", "QVBoxLayout", "widget_mid", "", -1, { 0, 0, 0, 9 }, 6);
    row("verticalLayout_4", "QVBoxLayout", "widget_cameraContainer", "", -1, none, 0);
    row("verticalLayout_9", "QVBoxLayout", "widget_publicShowArea", "", -1, none, 0);
    row("horizontalLayout_5", "QHBoxLayout", "frame_public", "", -1, none, 0);
    row("verticalLayout_11", "QVBoxLayout", "frame_public", "horizontalLayout_5", 0, deflt, 0);
    row("verticalLayout_banner", "QVBoxLayout", "widget_banner", "", -1, none, 0);
    row("verticalLayout_8", "QVBoxLayout", "widget_rightArea", "", -1, { 2, 0, 9, 9 }, 0);
    row("horizontalLayout_2", "QHBoxLayout", "widget_bottomBar", "", -1, { 16, -1, -1, -1 }, 4);
}

void TstLivePanelForm::layouts()
{
    QFETCH(QString, className);
    QFETCH(QString, ownerWidget);
    QFETCH(QString, parentLayout);
    QFETCH(int, position);
    QFETCH(QList<int>, margins);
    QFETCH(int, spacing);
    QLayout* layout = m_formLayouts.value(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(layout);
    QCOMPARE(QString::fromLatin1(layout->metaObject()->className()), className);
    // parentWidget climbs through enclosing layouts, so for a nested layout it gives the widget
    // that owns the outermost one.
    QVERIFY(layout->parentWidget());
    QCOMPARE(layout->parentWidget()->objectName(), ownerWidget);
    QCOMPARE(layout->spacing(), spacing);

    // The QObject parent of a nested layout is the outer layout, while that of a widget's own
    // layout is the widget. The cast therefore gives null exactly for the outermost layouts, and
    // the checks below branch on that.
    auto* parent = qobject_cast<QLayout*>(layout->parent());
    QCOMPARE(parent ? parent->objectName() : QString(), parentLayout);
    if (parent)
        QCOMPARE(parent->indexOf(layout), position);
    else
        QCOMPARE(layout->parentWidget()->layout(), layout);

    // A margin the form leaves alone is the style's for a widget's layout
    // and none for a nested one.
    const QStyle::PixelMetric metrics[4] = { QStyle::PM_LayoutLeftMargin, QStyle::PM_LayoutTopMargin,
                                             QStyle::PM_LayoutRightMargin, QStyle::PM_LayoutBottomMargin };
    QList<int> expected;
    for (int i = 0; i < 4; ++i) {
        // A negative entry is replaced by the default. Asking the style at run time keeps the rows
        // independent of the platform style under which the test runs.
        int value = margins.at(i);
        if (value < 0)
            value = parent ? 0
                           : layout->parentWidget()->style()->pixelMetric(metrics[i], nullptr, layout->parentWidget());
        expected << value;
    }
    const QMargins actual = layout->contentsMargins();
    QCOMPARE((QList<int> { actual.left(), actual.top(), actual.right(), actual.bottom() }), expected);
}

// Sizes are the spacers' hints. For a Fixed direction the hint is the exact gap; for Expanding it
// is only the preferred size, and for MinimumExpanding the least.
void TstLivePanelForm::spacers_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSizePolicy::Policy>("horizontal");
    QTest::addColumn<QSizePolicy::Policy>("vertical");
    const auto F = QSizePolicy::Fixed;
    const auto M = QSizePolicy::Minimum;
    const auto E = QSizePolicy::Expanding;
    const auto ME = QSizePolicy::MinimumExpanding;
    const auto row = [](const char* name, const char* holder, int position, QSize size, QSizePolicy::Policy h,
                        QSizePolicy::Policy v) {
        QTest::newRow(name) << QString::fromLatin1(holder) << position << size << h << v;
    };
    row("horizontalSpacer", "horizontalLayout_4", 1, { 8, 20 }, F, M);
    row("horizontalSpacer_2", "horizontalLayout_4", 3, { 4, 20 }, F, M);
    row("horizontalSpacer_3", "horizontalLayout_4", 5, { 8, 20 }, F, M);
    row("horizontalSpacer_4", "horizontalLayout_4", 8, { 40, 20 }, E, M);
    // A fixed height of 0 adds no gap between widget_2 and horizontalLayout_7, but the item still
    // occupies position 1 and shifts the ones after it.
    row("verticalSpacer", "verticalLayout_3", 1, { 17, 0 }, M, F);
    // In horizontalLayout_7 and horizontalLayout_14 the spacers take the even positions, and
    // widgets or nested layouts the odd ones listed in tree_data and layouts_data.
    row("horizontalSpacer_5", "horizontalLayout_7", 0, { 16, 20 }, ME, M);
    row("horizontalSpacer_6", "horizontalLayout_7", 2, { 8, 20 }, F, M);
    row("horizontalSpacer_7", "horizontalLayout_7", 4, { 8, 20 }, F, M);
    row("horizontalSpacer_8", "horizontalLayout_7", 6, { 8, 20 }, ME, M);
    row("horizontalSpacer_9", "horizontalLayout_7", 8, { 16, 20 }, E, M);
    row("horizontalSpacer_10", "horizontalLayout_7", 10, { 25, 20 }, E, M);
    row("verticalSpacer_2", "verticalLayout_3", 3, { 12, 10 }, M, F);
    row("horizontalSpacer_11", "horizontalLayout_14", 0, { 16, 20 }, ME, M);
    row("horizontalSpacer_12", "horizontalLayout_14", 2, { 8, 20 }, E, M);
    row("horizontalSpacer_13", "horizontalLayout_14", 4, { 16, 20 }, F, M);
    row("horizontalSpacer_14", "horizontalLayout_14", 6, { 16, 20 }, F, M);
    row("horizontalSpacer_15", "horizontalLayout_14", 8, { 8, 20 }, ME, M);
    row("horizontalSpacer_16", "horizontalLayout_6", 3, { 13, 20 }, E, M);
    row("verticalSpacer_3", "verticalLayout_11", 1, { 127, 10 }, M, F);
    row("verticalSpacer_4", "verticalLayout_banner", 0, { 20, 40 }, M, E);
    row("horizontalSpacer_17", "horizontalLayout_2", 2, { 5, 5 }, F, M);
    row("horizontalSpacer_18", "horizontalLayout_2", 6, { 5, 5 }, F, M);
    row("horizontalSpacer_19", "horizontalLayout_2", 13, { 20, 20 }, F, M);
    row("horizontalSpacer_20", "horizontalLayout_2", 19, { 40, 20 }, E, M);
}

void TstLivePanelForm::spacers()
{
    QFETCH(QString, holder);
    QFETCH(int, position);
    QFETCH(QSize, size);
    QFETCH(QSizePolicy::Policy, horizontal);
    QFETCH(QSizePolicy::Policy, vertical);
    QSpacerItem* spacer = m_formSpacers.value(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(spacer);
    // Null when the walk did not pass the spacer, meaning it was created but never placed in a
    // layout of the form.
    QLayout* layout = m_spacerHolders.value(spacer);
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), holder);
    // itemAt returns a QLayoutItem pointer and QCOMPARE wants both sides of one type, hence the
    // cast. A position past the end gives null and fails the comparison.
    QCOMPARE(layout->itemAt(position), static_cast<QLayoutItem*>(spacer));
    QCOMPARE(spacer->sizeHint(), size);
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), horizontal);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), vertical);
}

// Children are listed in splitter order, left to right or top to bottom.
void TstLivePanelForm::splitters_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("splitter_3") << Qt::Horizontal << words("widget_left widget_mid widget_rightArea");
    QTest::newRow("splitter") << Qt::Vertical << words("widget_liveMasterInfo stackedWidget_liveList widget_onLines");
    QTest::newRow("splitter_2") << Qt::Vertical << words("widget_micList widget_liveRoomChat");
}

void TstLivePanelForm::splitters()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QStringList, children);
    auto* splitter = qobject_cast<QSplitter*>(widget(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), orientation);
    QCOMPARE(splitter->handleWidth(), 5);
    // With collapsing off, dragging a handle stops at a child's minimum size, so the limits in
    // sizes_data hold for the user as well.
    QVERIFY(!splitter->childrenCollapsible());
    QCOMPARE(splitter->styleSheet(), QString::fromUtf8(kHandleStyle));
    QStringList actual;
    for (int i = 0; i < splitter->count(); ++i)
        actual << splitter->widget(i)->objectName();
    QCOMPARE(actual, children);
    // Only the horizontal splitter, the one with the web views in its middle column, is held to
    // live resizing; the vertical ones are not checked.
    if (splitter == m_ui.splitter_3)
        QVERIFY(splitter->opaqueResize());
}

void TstLivePanelForm::widgetProperties()
{
    QCOMPARE(m_ui.stackedWidget_liveList->count(), 2);
    QCOMPARE(m_ui.stackedWidget_liveList->currentIndex(), 0);
    // Page 0 is the live list and page 1 widget_micList_2nd; the form has to start on the first.
    // The cast gives QCOMPARE two equal types.
    QCOMPARE(m_ui.stackedWidget_liveList->currentWidget(), static_cast<QWidget*>(m_ui.widget_liveList));
    QCOMPARE(m_ui.label_cuteIcon->alignment(), Qt::AlignCenter);
    QCOMPARE(m_ui.frame_public->lineWidth(), 0);
    QCOMPARE(m_ui.comboBoxResolution->minimumContentsLength(), 8);
    QCOMPARE(m_ui.spinBoxBitrate->singleStep(), 100);
    QCOMPARE(m_ui.spinBoxFPS->singleStep(), 1);

    // Two title buttons carry the family themselves; the union button keeps the window's font.
    for (QWidget* w :
         { static_cast<QWidget*>(m_ui.pushButton_setMic), static_cast<QWidget*>(m_ui.pushButton_addAnchor) }) {
        // font() also returns inherited values, and the window uses the same family, so only the
        // attribute shows that the button has a font of its own.
        QVERIFY2(w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
        QCOMPARE(w->font().family(), QStringLiteral("微软雅黑"));
    }
    QVERIFY(!m_ui.pushButton_unionLiveButton->testAttribute(Qt::WA_SetFont));
    QVERIFY(!m_ui.pushButton_setMic->isFlat());

    // This reads the label's pixmap, which otherTextsEmpty destroys by giving every blank label a
    // text. The test therefore has to be declared before that one.
    const QPixmap pin = m_ui.label_location_ico->pixmap(Qt::ReturnByValue);
    QVERIFY(!pin.isNull());
    const QImage location(QStringLiteral(":/ico_location.png"));
    QVERIFY(!location.isNull());
    // QImage equality also depends on the pixel format, and a pixmap may come back in another
    // format than the file was loaded in, so both sides are converted first.
    QCOMPARE(pin.toImage().convertToFormat(QImage::Format_ARGB32), location.convertToFormat(QImage::Format_ARGB32));
}

void TstLivePanelForm::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("flat");
    QTest::newRow("pushButton_system") << QStringLiteral(":/sound.png") << QSize(25, 25) << true;
    QTest::newRow("pushButton_microPhone") << QStringLiteral(":/microphone_closed.png") << QSize(25, 25) << true;
    QTest::newRow("pushButton_soundCatch") << QStringLiteral(":/soundCatch_Closed.png") << QSize(25, 25) << true;
    QTest::newRow("pushButton_roomOptions") << QStringLiteral(":/live_ic_setting.png") << QSize(24, 24) << false;
}

void TstLivePanelForm::icons()
{
    QFETCH(QString, path);
    QFETCH(QSize, iconSize);
    QFETCH(bool, flat);
    // The cast needs QMyButton to derive from QPushButton, since three of the four rows name one.
    auto* button = qobject_cast<QPushButton*>(widget(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(button);
    QCOMPARE(button->iconSize(), iconSize);
    QCOMPARE(button->isFlat(), flat);
    const QImage source(path);
    QVERIFY2(!source.isNull(), qPrintable(path));
    // Asked for at the picture's own size, not at iconSize, so the icon engine has no reason to
    // scale and the pixels can be compared one to one.
    const QPixmap shown = button->icon().pixmap(source.size());
    QVERIFY(!shown.isNull());
    // A pixmap holds premultiplied pixels: compared in that form, the
    // rounding of the way back does not count.
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The names here must match the withText set in otherTextsEmpty; a widget in only one of the two
// would fail or go unchecked.
void TstLivePanelForm::texts_data()
{
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* text) { QTest::newRow(name) << QString::fromUtf8(text); };
    row("label_todayPop", "豪客榜:0");
    row("label_liveList", "主播麦序");
    row("label_liveListCount", "(0)");
    row("pushButton_setMic", "控麦");
    row("pushButton_unionLiveButton", "排麦");
    row("pushButton_addAnchor", "添加主播");
    row("label_system", "音量");
    row("label_microPhone", "麦克风");
    row("label_soundCatch", "背景音乐");
    row("checkBoxAEC", "回声消除");
    row("checkBoxANS", "降噪");
    row("checkBoxAGC", "增益");
    row("labelFPS", "帧率");
    row("labelBitrate", "码率");
    row("pushButton_roomOptions", "设置");
}

void TstLivePanelForm::texts()
{
    QFETCH(QString, text);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    // Labels and buttons share no common base with a text(), so the type is tried at run time. The
    // second cast is not checked, so rows may name only labels and buttons.
    const auto read = [w]() {
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return qobject_cast<QAbstractButton*>(w)->text();
    };
    QCOMPARE(read(), text);
    // The text is spoilt through the property that both types have, and then restored. This shows
    // that retranslateUi sets the text itself, as a language change at run time requires, and not
    // just setupUi.
    w->setProperty("text", QStringLiteral("stale"));
    m_ui.retranslateUi(m_host.get());
    QCOMPARE(read(), text);
}

// retranslateUi clears every label and button that has no text of its own.
void TstLivePanelForm::otherTextsEmpty()
{
    const QSet<QString> withText = { QStringLiteral("label_todayPop"),
                                     QStringLiteral("label_liveList"),
                                     QStringLiteral("label_liveListCount"),
                                     QStringLiteral("pushButton_setMic"),
                                     QStringLiteral("pushButton_unionLiveButton"),
                                     QStringLiteral("pushButton_addAnchor"),
                                     QStringLiteral("label_system"),
                                     QStringLiteral("label_microPhone"),
                                     QStringLiteral("label_soundCatch"),
                                     QStringLiteral("checkBoxAEC"),
                                     QStringLiteral("checkBoxANS"),
                                     QStringLiteral("checkBoxAGC"),
                                     QStringLiteral("labelFPS"),
                                     QStringLiteral("labelBitrate"),
                                     QStringLiteral("pushButton_roomOptions") };
    // Collects names while spoiling the texts, so the check after retranslateUi covers exactly the
    // widgets that were changed.
    QStringList blank;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (withText.contains(it.key()))
            continue;
        if (auto* label = qobject_cast<QLabel*>(it.value())) {
            // Setting a text discards whatever a QLabel showed before, including the pixmap of
            // label_location_ico, and retranslateUi restores only texts. Later tests cannot rely
            // on that pixmap.
            label->setText(QStringLiteral("stale"));
            blank << it.key();
        } else if (auto* button = qobject_cast<QAbstractButton*>(it.value())) {
            button->setText(QStringLiteral("stale"));
            blank << it.key();
        }
    }
    // The form has 21 labels and 15 buttons, check boxes and QMyButtons included. Taking off the
    // 15 names in withText leaves 21.
    QCOMPARE(blank.size(), 21);
    m_ui.retranslateUi(m_host.get());
    for (const QString& name : qAsConst(blank)) {
        QWidget* w = widget(name);
        const QString text
            = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QAbstractButton*>(w)->text();
        QVERIFY2(text.isEmpty(), qPrintable(name));
    }
    // The title is set by retranslateUi as well and must survive the call.
    QCOMPARE(m_host->windowTitle(), QStringLiteral("直播"));
}

void TstLivePanelForm::toolTipsOnlyWhereNamed()
{
    const QHash<QString, QString> tips = {
        { QStringLiteral("pushButton_vip"), QStringLiteral("联系客服") },
        { QStringLiteral("pushButton_service"), QStringLiteral("联系客服") },
        { QStringLiteral("pushButton_min"), QStringLiteral("最小化") },
        { QStringLiteral("pushButton_max"), QStringLiteral("最大化") },
        { QStringLiteral("pushButton_close"), QStringLiteral("关闭") },
        { QStringLiteral("widget_pkLevel"), QStringLiteral("PK大乱斗") },
    };
    // Two of the tips are cleared first, one on a plain button and one on a promoted widget, so
    // the comparison shows retranslateUi writing them again.
    m_ui.pushButton_vip->setToolTip(QString());
    m_ui.widget_pkLevel->setToolTip(QString());
    m_ui.retranslateUi(m_host.get());
    // value() gives an empty string for a name not in the table, so this one loop checks both the
    // wanted tips and the absence of any other.
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        QCOMPARE(it.value()->toolTip(), tips.value(it.key()));
}

// These are the widgets' own sheets, compared as raw text without squeezing, so line breaks and
// tabs in a row are significant, including the newline that ends label_fire's.
void TstLivePanelForm::widgetStyleSheets_data()
{
    QTest::addColumn<QString>("sheet");
    const auto row = [](const char* name, const char* sheet) { QTest::newRow(name) << QString::fromUtf8(sheet); };
    row("label_location_ico", "padding-top: 16px;\npadding-bottom: 14px;");
    row("label_location", "color: rgb(255, 255, 255);\nfont-size: 12px;\npadding-top: 15px;\npadding-bottom: 14px;");
    row("pushButton_vip", "QPushButton\n{\nborder-image: url(:/Chat/FriendChat/ico_vip_service.png);\n}");
    row("pushButton_service", "QPushButton\n{\nborder-image: url(:/Chat/FriendChat/ico_kf.png);\n}");
    row("splitter_3", kHandleStyle);
    row("splitter", kHandleStyle);
    row("splitter_2", kHandleStyle);
    // Empty on purpose of the lookup: this block gets its background from the window's sheet, as
    // the "anchor block" row of panelRules_data checks.
    row("widget_liveMasterInfo", "");
    row("widget_2", "image: url(:/toxiang_bg.png);");
    row("label_nobility", "background-image: url(:/gz.png);");
    row("label_guard", "background-image: url(:/live_ic_love1.png);");
    row("label_fans", "border-image: url(:/fans/fans/icon_fs.png);");
    row("label_fire", "image: url(:/fire.png);\n");
    row("widget_liveListTitle",
        "#widget_liveListTitle{\n\tbackground-color: rgba(75, 81, 94, 35%);\n\tborder-top-left-radius: 4px;\n"
        "\tborder-top-right-radius: 4px;\n}");
    row("widget_camera", "#widget_camera\n{\n\t\n\tborder-image: url(:/cameraBackground.png);\n}");
    row("widget_publicShowArea",
        "#widget_publicShowArea\n{\n\tborder-radius:4px;\n\tbackground-color: rgba(60, 66, 77, 60%);\n}");
    row("comboBoxSpeak", kComboStyle);
    row("comboBoxMic", kComboStyle);
    row("comboBoxResolution", kComboStyle);
    row("labelFPS", "color: rgb(255, 255, 255);");
    row("labelBitrate", "color: rgb(255, 255, 255);");
}

void TstLivePanelForm::widgetStyleSheets()
{
    QFETCH(QString, sheet);
    QWidget* w = widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QCOMPARE(w->styleSheet(), sheet);
}

void TstLivePanelForm::panelSheetParses()
{
    const QList<CssRule> rules = parseSheet(m_host->styleSheet());
    // The loop below would pass on an empty list, so a lower bound makes sure that a sheet was set
    // and that the parser got through it.
    QVERIFY(rules.size() > 40);
    for (const CssRule& rule : rules) {
        const QString where = rule.selectors.join(QLatin1String(", "));
        // Catches what parseSheet could not read as a rule, such as an unclosed block or stray
        // text, as well as a block with nothing in it.
        QVERIFY2(!rule.declarations.isEmpty(), qPrintable(where));
        for (const QString& selector : rule.selectors)
            QVERIFY2(!selector.isEmpty(), qPrintable(where));
        // An empty value comes from a declaration without a colon or with nothing after it. Qt may
        // ignore such an entry quietly, so it is looked for here.
        for (const auto& declaration : rule.declarations)
            QVERIFY2(!declaration.second.isEmpty(), qPrintable(where + QLatin1String(": ") + declaration.first));
    }
}

// Each row lists selectors that must all end up with exactly the given declarations after merging.
// Only the sheet's text is tested: a selector such as #label_liveMasterName is checked although
// tree_data has no widget of that name.
void TstLivePanelForm::panelRules_data()
{
    QTest::addColumn<QStringList>("selectors");
    QTest::addColumn<QString>("declarations");
    const auto row = [](const char* tag, const char* selectors, const char* declarations) {
        QTest::newRow(tag) << words(selectors) << QString::fromUtf8(declarations);
    };
    const char* white14 = "color: #FFFFFF; font-size: 14px; font-family: \"Microsoft YaHei\"";
    row("panel", "#VLivePanel", "background-color: #192336");
    row("title", "#widget_title",
        "background-color: rgba(0, 0, 0, 0%); border-top-left-radius: 4px; border-top-right-radius: 4px");
    row("white 14px", "#label_liveRoomName #label_liveRoomId #label_liveMasterName", white14);
    // Keys keep their letter case, so #pushButton_setchannel here and #pushButton_setChannel in
    // the last row are two separate selectors with different declarations.
    row("white 14px group",
        "#label_liveList #label_liveListCount #label_onLineNum #label_onLineNumLb #label_micListLb "
        "#label_micListCount #pushButton_setchannel",
        white14);
    row("help", "#label_help", "color: #FFFFFF; font-size: 12px");
    row("live level", "#label_liveLevel", "color: #FFFFFF; font-size: 10px");
    row("fans and guard labels", "#label_fansLb #label_guard #label_todayPopLb",
        "color: rgba(255, 255, 255, 100%); font-size: 12px");
    row("bold 12px",
        "#label_todayPop #label_guardNum #label_fans #label_system #label_microPhone #label_soundCatch QCheckBox",
        "color: #FFFFFF; font-weight: bold; font-size: 12px");
    row("check indicator", "QCheckBox::indicator", "width: 25px; height: 25px");
    row("level", "#label_level", "color: #FFFFFF; font-weight: bold; font-size: 10px; font-family: \"微软雅黑\"");
    row("chat edits", "#textEdit_editMsg #textEdit_editMsg_pra #textEdit_editMsg_fre",
        "color: #FFFFFF; font-size: 16px; padding-left: 10px; background-color: rgba(60, 66, 77, 60%); "
        "border-radius: 4px");
    row("lists", "#listView_members #listWidget_liveList #scrollArea_micList",
        "border: none; font-weight: bold; font-size: 12px; background-color: transparent");
    row("mic list container", "#widget_micListCantainer", "background-color: transparent");
    row("member items", "#listView_members::item", "color: rgba(255, 255, 255, 60%); height: 30px");
    row("panels",
        "#widget_liveRoomChat #widget_FreRoomChat #widget_PraRoomChat #widget_micList #widget_micList_2nd "
        "#widget_gift #widget_onLines",
        "background-color: rgba(60, 66, 77, 60%); border-radius: 4px");
    row("bottom bar", "#widget_bottomBar",
        "background-color: rgba(60, 66, 77, 60%); border-bottom-left-radius: 4px; border-bottom-right-radius: 4px");
    row("anchor block", "#widget_liveMasterInfo", "background-color: rgb(46, 53, 67); border-radius: 4px");
    row("send buttons", "#pushButton_sendMsg #pushButton_sendMsg_Pra #pushButton_sendMsg_fre",
        "color: #FFFFFF; background-color: #3355FF; border-radius: 14px");
    row("send buttons hover", "#pushButton_sendMsg:hover #pushButton_sendMsg_Pra:hover #pushButton_sendMsg_fre:hover",
        "background-color: rgb(28, 196, 252)");
    row("send buttons disabled",
        "#pushButton_sendMsg:disabled #pushButton_sendMsg_Pra:disabled #pushButton_sendMsg_fre:disabled",
        "background-color: rgb(192, 192, 192)");
    row("list buttons", "#pushButton_setMic #pushButton_addAnchor",
        "border: 1px solid #FFFFFF; border-radius: 9px; color: #FFFFFF; font-family: \"微软雅黑\"; font-size: 11px; "
        "text-align: center; line-height: 10px");
    row("list buttons hover", "#pushButton_setMic:hover #pushButton_addAnchor:hover",
        "border-color: rgb(14, 242, 209); color: rgb(14, 242, 209)");
    row("union button", "#pushButton_unionLiveButton", "border-radius: 9px; color: #FFFFFF; background-color: #FF3AAA");
    // "font" and "font-size" are separate properties to the parser, so both are listed even though
    // they overlap in meaning.
    row("audience mic buttons",
        "#pushButton_openAudMic #pushButton_closeAudMic #pushButton_disMicAud #pushButton_timeAddAud",
        "font: bold 12px \"微软雅黑\"; border: 1px solid #FFFFFF; border-radius: 9px; color: #FFFFFF; font-size: 11px; "
        "text-align: center; line-height: 10px");
    row("member icon", "#label_memberIcon", "image: url(:/members.png)");
    row("list icon", "#label_liveListIcon", "image: url(:/liveList.png)");
    row("mic list icon", "#label_micListIcon", "image: url(:/micList.png)");
    row("min", "#pushButton_min", "border-image: url(:/panel_min.png)");
    row("max", "#pushButton_max", "border-image: url(:/panel_max.png)");
    row("close", "#pushButton_close", "border-image: url(:/panel_close.png)");
    row("min and max hover", "#pushButton_min:hover #pushButton_max:hover", "background-color: rgb(85, 162, 228)");
    row("close hover", "#pushButton_close:hover", "background-color: rgb(255, 84, 57)");
    row("open live", "#pushButton_openLiveOption",
        "color: #FFFFFF; background-color: #0078FF; border-radius: 2px; font-weight: bold; font-size: 16px; "
        "font-family: \"微软雅黑\"");
    row("open live hover", "#pushButton_openLiveOption:hover", "background-color: rgb(28, 196, 252)");
    row("close live", "#pushButton_closeLive",
        "color: rgb(14, 242, 209); border: 1px solid rgb(14, 242, 209); background-color: transparent; "
        "border-radius: 4px; font-weight: bold; font-size: 12px");
    row("close live hover", "#pushButton_closeLive:hover", "background-color: rgba(14, 242, 209, 0.2)");
    row("room options", "#pushButton_roomOptions", "color: #FFFFFF; border: none; font-weight: bold; font-size: 12px");
    row("room options hover", "#pushButton_roomOptions:hover", "color: #0EF2D1");
    row("red point", "#label_setRedPoint", "background-color: rgba(255, 52, 52, 0%); border-radius: 3px");
    // Two of these selectors contain a space for the descendant part, and words() would cut them
    // in two, so the list is written out by hand.
    QTest::newRow("badge hover") << QStringList { QStringLiteral("#widget_level #widget_main:hover"),
                                                  QStringLiteral("#widget_pkLevel #widget_main:hover"),
                                                  QStringLiteral("#pushButton_potentialUser:hover") }
                                 << QStringLiteral("background-color: rgba(255, 255, 255, 0.15); border-radius: 2px");
    // Later rules win where a name has two.
    row("live list", "#widget_liveList",
        "background-color: rgba(60, 66, 77, 60%); border-top-left-radius: 4px; border-top-right-radius: 4px; "
        "border-bottom-left-radius: 4px; border-bottom-right-radius: 4px");
    // Merged from two rules: background-color and padding come only from the first, while color,
    // border and border-radius are in both and take the second's values, so "2px groove gray" and
    // 10px do not appear.
    row("set channel", "#pushButton_setChannel",
        "color: #FFFFFF; background-color: rgba(255, 255, 255, 20%); border: 1px solid #FFFFFF; border-radius: 9px; "
        "padding: 2px 4px");
}

void TstLivePanelForm::panelRules()
{
    QFETCH(QStringList, selectors);
    QFETCH(QString, declarations);
    const auto merged = mergedSheet(parseSheet(m_host->styleSheet()));
    // The expected text goes through the same parser as the sheet, so both sides are squeezed
    // alike and the order of declarations does not matter.
    const Declarations expected = parseDeclarations(declarations);
    for (const QString& selector : selectors) {
        QVERIFY2(merged.contains(selector), qPrintable(selector));
        const QHash<QString, QString> actual = merged.value(selector);
        for (const auto& declaration : expected) {
            const QString where = selector + QLatin1String(" / ") + declaration.first;
            QVERIFY2(actual.contains(declaration.first), qPrintable(where));
            QCOMPARE(actual.value(declaration.first), declaration.second);
        }
        // The loop proves that each expected property is there; equal sizes then rule out extra
        // ones. A property added to the sheet therefore needs adding to its row.
        QCOMPARE(actual.size(), expected.size());
    }
}

// Merging hides what the earlier rule said, so the selectors defined twice are checked again rule
// by rule. The tag is the selector itself.
void TstLivePanelForm::repeatedPanelRules_data()
{
    QTest::addColumn<QStringList>("rules"); // the declarations of each rule, in order
    QTest::newRow("#widget_liveList") << QStringList {
        QStringLiteral("background-color: rgba(255, 255, 255, 20%); border-top-left-radius: 4px; "
                       "border-top-right-radius: 4px"),
        QStringLiteral("background-color: rgba(60, 66, 77, 60%); border-bottom-left-radius: 4px; "
                       "border-bottom-right-radius: 4px")
    };
    QTest::newRow("#pushButton_setChannel") << QStringList {
        QStringLiteral("color: #FFFFFF; background-color: rgba(255, 255, 255, 20%); border: 2px groove gray; "
                       "border-radius: 10px; padding: 2px 4px"),
        QStringLiteral("border: 1px solid #FFFFFF; border-radius: 9px; color: #FFFFFF")
    };
}

void TstLivePanelForm::repeatedPanelRules()
{
    QFETCH(QStringList, rules);
    const QString selector = QString::fromLatin1(QTest::currentDataTag());
    QList<Declarations> found;
    for (const CssRule& rule : parseSheet(m_host->styleSheet())) {
        // Matches the selector as a whole entry, so "#widget_liveList" does not pick up a rule for
        // "#widget_liveListTitle".
        if (rule.selectors.contains(selector))
            found << rule.declarations;
    }
    // Must come before the loop: QCOMPARE leaves the function on a mismatch, which keeps
    // found.at(i) within range. The lists are then compared in order, so swapping two declarations
    // in the sheet fails here though not in panelRules.
    QCOMPARE(found.size(), rules.size());
    for (int i = 0; i < rules.size(); ++i)
        QCOMPARE(found.at(i), parseDeclarations(rules.at(i)));
}

void TstLivePanelForm::namedImagesExist()
{
    // The window's sheet is read separately because the walk records only the widgets below the
    // window.
    QStringList urls = resourceUrls(m_host->styleSheet());
    for (QWidget* w : qAsConst(m_widgets))
        urls << resourceUrls(w->styleSheet());
    // These pictures are set as a pixmap or as icons, not through a style sheet, so the URL search
    // cannot find them.
    urls << QStringLiteral(":/ico_location.png") << QStringLiteral(":/sound.png")
         << QStringLiteral(":/microphone_closed.png") << QStringLiteral(":/soundCatch_Closed.png")
         << QStringLiteral(":/live_ic_setting.png");
    urls.removeDuplicates();
    // Guards against a search that finds next to nothing, in which case the list of missing images
    // would be empty for the wrong reason.
    QVERIFY(urls.size() >= 20);
    QStringList missing;
    for (const QString& url : qAsConst(urls)) {
        // Being listed in the resources is not enough: the file also has to decode, which fails
        // for a damaged picture or when the needed image plugin is absent.
        if (!QFile::exists(url) || QImage(url).isNull())
            missing << url;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

// setupUi ends with connectSlotsByName: the window must not carry slots
// that it would wire a second time.
void TstLivePanelForm::noAutoConnectedSlots()
{
    // connectSlotsByName looks for names of the form on_object_signal. The real window class is
    // examined through its static meta-object, so no VLivePanel has to be created.
    const QMetaObject& meta = VLivePanel::staticMetaObject;
    // Starting at methodOffset limits the check to methods that VLivePanel itself declares;
    // inherited ones from QWidget are skipped.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QByteArray name = meta.method(i).name();
        QVERIFY2(!name.startsWith("on_"), name.constData());
    }
}

// The class is defined in a .cpp file, so moc's output has to be included after it, as the next
// line does; without that the class would have no meta-object code to link against.
CV_WEBENGINE_TEST_MAIN(TstLivePanelForm)
#include "tst_livepanelform.moc"
