// The main window as built: window settings and every control against the
// layout at 96 pixels per inch, and the scaling of the whole layout.

#include "MainForm/MainForm.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Layout.h"

#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QtTest>

using namespace quendal;

namespace {

enum class Kind { Label, Button, Edit, GroupBox };

struct Expected {
    const char* name;
    Kind kind;
    const char* parent; // nullptr: the window
    QRect bounds;
    const char16_t* text;
    int fontPx; // 0: the window font
    bool bold;
    QColor fontColor;
    Qt::Alignment alignment;
    bool visibleAfterCreate;
    int tabOrder;
    bool tabStop;
};

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
constexpr auto Left = Qt::AlignLeft;
constexpr auto Right = Qt::AlignRight;
constexpr auto Centre = Qt::AlignHCenter;

// The window's controls in creation order, as they must appear at text height 13.
// clang-format off
const Expected Layout[] = {
    {"Label1", Kind::Label, nullptr, {118, 17, 113, 20}, u"", 16, false, Black, Left, false, -1, false},
    {"Label2", Kind::Label, nullptr, {118, 47, 113, 20}, u"", 16, false, Black, Left, false, -1, false},
    {"Label3", Kind::Label, nullptr, {118, 77, 113, 20}, u"", 16, false, Black, Right, false, -1, false},
    {"Label4", Kind::Label, nullptr, {18, 17, 69, 19}, u"Start time", 16, false, Black, Left, true, -1, false},
    {"Label5", Kind::Label, nullptr, {18, 47, 63, 19}, u"End time", 16, false, Black, Left, true, -1, false},
    {"Label6", Kind::Label, nullptr, {18, 77, 95, 19}, u"Elapsed time ", 16, false, Black, Left, true, -1, false},
    {"Label8", Kind::Label, nullptr, {258, 17, 30, 19}, u"Beat", 16, false, Black, Left, true, -1, false},
    {"Label9", Kind::Label, nullptr, {440, 17, 38, 19}, u"times", 16, false, Black, Left, true, -1, false},
    {"Label12", Kind::Label, nullptr, {225, 140, 99, 19}, u"Input Beat !", 16, true, Red, Left, false, -1, false},
    {"Label13", Kind::Label, nullptr, {24, 104, 173, 19}, u"[ESC]  Start and Stop", 16, true, Blue, Left, true, -1, false},
    {"bStart", Kind::Button, nullptr, {19, 136, 81, 33}, u"Start", 0, false, Black, Centre, true, 0, true},
    {"bStop", Kind::Button, nullptr, {106, 136, 73, 33}, u"Stop", 0, false, Black, Centre, true, 1, true},
    {"bEnd", Kind::Button, nullptr, {450, 136, 73, 33}, u"End", 0, false, Black, Centre, true, 2, true},
    {"Edit1", Kind::Edit, nullptr, {360, 17, 57, 27}, u"", 16, false, Black, Right, true, 3, true},
    {"bCalc", Kind::Button, nullptr, {370, 136, 65, 33}, u"Calc", 0, false, Black, Centre, true, 4, true},
    {"GroupBox1", Kind::GroupBox, nullptr, {258, 52, 273, 59}, u"", 0, false, Black, Left, true, 5, false},
    {"Label7", Kind::Label, "GroupBox1", {15, 23, 66, 19}, u"Beat Rate", 16, false, Black, Left, true, -1, false},
    {"Label10", Kind::Label, "GroupBox1", {95, 23, 75, 25}, u"", 16, true, Black, Right, true, -1, false},
    {"Label11", Kind::Label, "GroupBox1", {180, 23, 84, 19}, u"times / Min.", 16, false, Black, Left, true, -1, false},
};
// clang-format on

std::u16string TextOf(TControl& control) {
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        return label->Caption();
    }
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        return button->Caption();
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        return edit->Text();
    }
    return dynamic_cast<TGroupBox&>(control).Caption();
}

bool IsKind(TControl& control, Kind kind) {
    switch (kind) {
    case Kind::Label:
        return dynamic_cast<TLabel*>(&control) != nullptr;
    case Kind::Button:
        return dynamic_cast<TButton*>(&control) != nullptr;
    case Kind::Edit:
        return dynamic_cast<TEdit*>(&control) != nullptr;
    case Kind::GroupBox:
        return dynamic_cast<TGroupBox*>(&control) != nullptr;
    }
    return false;
}

Qt::Alignment HorizontalAlignmentOf(TControl& control) {
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        return label->alignment() & Qt::AlignHorizontal_Mask;
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        return edit->alignment() & Qt::AlignHorizontal_Mask;
    }
    return Qt::AlignHCenter; // push buttons always centre their text
}

std::unique_ptr<TForm1> BuildForm(std::optional<int> measuredHeight) {
    auto form = std::make_unique<TForm1>(TForm1Options{nullptr, measuredHeight});
    form->AfterConstruction();
    return form;
}

} // namespace

class MainFormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { (void)*Application; }

    void layoutFaceIsAvailable() {
        QCOMPARE(QFontInfo(MakeFont(LayoutFaceName(), 11, false)).family(), LayoutFaceName());
    }

    void windowSettings() {
        auto form = BuildForm(std::nullopt);
        QCOMPARE(form->Caption(), std::u16string(u"Quendal"));
        QCOMPARE(form->ClientWidth(), 539);
        QCOMPARE(form->ClientHeight(), 179);
        QCOMPARE(form->font().family(), LayoutFaceName());
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(TextHeight(form->font()), 13);
        QVERIFY(form->KeyPreview);
        QCOMPARE(form->Color(), TColor::clBtnFace);
        QCOMPARE(form->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Active, QPalette::Button));
        const auto flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QCOMPARE(form->minimumSize(), QSize(0, 0));
        QVERIFY(form->windowState() == Qt::WindowNoState);
    }

    void creationOrder() {
        auto form = BuildForm(std::nullopt);
        QStringList names;
        for (const TControl* control : form->Controls()) {
            names << control->Name();
        }
        QStringList expected;
        for (const Expected& row : Layout) {
            expected << QString::fromLatin1(row.name);
        }
        QCOMPARE(names, expected);
    }

    void control_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(Layout)); ++i) {
            QTest::newRow(Layout[i].name) << i;
        }
    }

    void control() {
        QFETCH(int, row);
        const Expected& want = Layout[row];
        auto form = BuildForm(std::nullopt);
        TControl* control = form->FindControl(QString::fromLatin1(want.name));
        QVERIFY(control != nullptr);
        QVERIFY(IsKind(*control, want.kind));
        const QWidget* expectedParent =
            want.parent == nullptr ? static_cast<QWidget*>(form.get())
                                   : &form->FindControl(QString::fromLatin1(want.parent))->Widget();
        QCOMPARE(control->Widget().parentWidget(), expectedParent);
        auto* label = dynamic_cast<TLabel*>(control);
        if (label != nullptr && label->AutoSize()) {
            // An auto-sized label keeps its box unless its text is wider: then it grows to the
            // right so that nothing is clipped.
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QCOMPARE(control->Widget().geometry(),
                     QRect(want.bounds.topLeft(),
                           QSize(std::max(want.bounds.width(), textWidth), want.bounds.height())));
            QVERIFY2(control->Width() - want.bounds.width() <= 3,
                     "more than a renderer's rounding");
        } else {
            QCOMPARE(control->Widget().geometry(), want.bounds);
        }
        QCOMPARE(TextOf(*control), std::u16string(want.text));
        const QFont font = control->Widget().font();
        QCOMPARE(font.family(), LayoutFaceName());
        QCOMPARE(font.pixelSize(), want.fontPx == 0 ? 11 : want.fontPx);
        QCOMPARE(font.bold(), want.bold);
        QCOMPARE(control->Widget().palette().color(QPalette::WindowText), want.fontColor);
        if (want.kind != Kind::GroupBox) { // a frame without a title has no text to align
            QCOMPARE(HorizontalAlignmentOf(*control), want.alignment);
        }
        QCOMPARE(control->Visible(), want.visibleAfterCreate);
        QCOMPARE(control->TabOrder(), want.tabOrder);
        QCOMPARE(control->TabStop(), want.tabStop);
        const bool takesFocus = control->Widget().focusPolicy() != Qt::NoFocus;
        QCOMPARE(takesFocus, want.tabStop);
    }

    void noAutoSizedTextIsClipped() {
        auto form = BuildForm(std::nullopt);
        for (TLabel* label : {form->Label4, form->Label5, form->Label6, form->Label7, form->Label8,
                              form->Label9, form->Label11, form->Label12, form->Label13}) {
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->Width(),
                     qPrintable(label->Name()));
        }
    }

    void groupBoxChildrenCountFromItsCorner() {
        auto form = BuildForm(std::nullopt);
        QCOMPARE(form->Label7->mapTo(form.get(), QPoint(0, 0)), QPoint(273, 75));
        QCOMPARE(form->Label10->mapTo(form.get(), QPoint(0, 0)), QPoint(353, 75));
        QCOMPARE(form->Label11->mapTo(form.get(), QPoint(0, 0)), QPoint(438, 75));
    }

    void labelColours() {
        auto form = BuildForm(std::nullopt);
        const QColor face = form->palette().color(QPalette::Active, QPalette::Button);
        for (TLabel* own : {form->Label1, form->Label2, form->Label3, form->Label13}) {
            QVERIFY2(!own->ParentColor() && own->autoFillBackground(), qPrintable(own->Name()));
            QCOMPARE(own->palette().color(QPalette::Window), face);
        }
        for (TLabel* inherited : {form->Label4, form->Label7, form->Label10, form->Label12}) {
            QVERIFY2(inherited->ParentColor() && !inherited->autoFillBackground(),
                     qPrintable(inherited->Name()));
        }
    }

    void labelsShowPlainSingleLineText() {
        auto form = BuildForm(std::nullopt);
        form->Label10->SetCaption(u"<b>1</b>");
        QCOMPARE(form->Label10->textFormat(), Qt::PlainText);
        QVERIFY(!form->Label10->wordWrap());
        QVERIFY(form->Label10->alignment().testFlag(Qt::AlignTop));
        QVERIFY(form->Label10->accessibleName().isEmpty());
        QCOMPARE(form->Label10->accessibleDescription(), QStringLiteral("Label10"));
    }

    void editBox() {
        auto form = BuildForm(std::nullopt);
        QCOMPARE(form->Edit1->maxLength(), std::numeric_limits<int>::max());
        QVERIFY(form->Edit1->validator() == nullptr);
        QVERIFY(form->Edit1->inputMask().isEmpty());
        QVERIFY(!form->Edit1->isReadOnly());
        QVERIFY(form->Edit1->hasFrame());
        QCOMPARE(CellHeight(form->Edit1->font()) + 8, 27);
    }

    void noDefaultOrCancelButtons() {
        auto form = BuildForm(std::nullopt);
        for (TButton* button : {form->bStart, form->bStop, form->bEnd, form->bCalc}) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void cellHeightsOfTheLayoutFace() {
        QCOMPARE(CellHeight(MakeFont(LayoutFaceName(), 11, false)), 13);
        QCOMPARE(CellHeight(MakeFont(LayoutFaceName(), 16, false)), 19);
        QCOMPARE(CellHeight(MakeFont(LayoutFaceName(), 16, true)), 19);
    }

    void scaledByMeasuredHeight() {
        auto form = BuildForm(17);
        QCOMPARE(form->ClientWidth(), 705);
        QCOMPARE(form->ClientHeight(), 234);
        QCOMPARE(form->Label1->Left(), 154);
        QCOMPARE(form->Label1->Width(), 148);
        // Right and bottom edges are rounded, not the sizes: 19+81=100 -> 131, 136+33=169 -> 221.
        QCOMPARE(form->bStart->Widget().geometry(), QRect(25, 178, 106, 43));
        QCOMPARE(form->GroupBox1->Widget().geometry(), QRect(337, 68, 357, 77));
        // Own fonts go through whole points: 12 pt -> 16 pt -> 21 px; the window font stays.
        QCOMPARE(form->Label4->font().pixelSize(), 21);
        QCOMPARE(form->bStart->font().pixelSize(), 11);
        // Auto-sized labels fit their text again; fixed boxes keep the scaled box.
        QCOMPARE(form->Label4->Height(), CellHeight(form->Label4->font()));
        QCOMPARE(
            form->Label4->Width(),
            QFontMetrics(form->Label4->font()).horizontalAdvance(QStringLiteral("Start time")));
        QCOMPARE(form->Label4->Left(), 24);
        QCOMPARE(form->Label10->Widget().geometry(), QRect(124, 30, 98, 33));
        QCOMPARE(form->Edit1->Height(), CellHeight(form->Edit1->font()) + 8);
    }

    void unscaledAtDesignHeight() {
        auto form = BuildForm(13);
        QCOMPARE(form->ClientWidth(), 539);
        QCOMPARE(form->Label1->Widget().geometry(), QRect(118, 17, 113, 20));
    }

    void controlsStayAnchoredWhenResized() {
        auto form = BuildForm(std::nullopt);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(200, 100);
        QCoreApplication::processEvents();
        QCOMPARE(form->bEnd->Widget().geometry(), QRect(450, 136, 73, 33));
        form->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(form->bEnd->Widget().geometry(), QRect(450, 136, 73, 33));
        QVERIFY(form->findChildren<QAbstractScrollArea*>().isEmpty());
    }
};

QTEST_MAIN(MainFormLayoutTest)
#include "MainFormLayoutTest.moc"
