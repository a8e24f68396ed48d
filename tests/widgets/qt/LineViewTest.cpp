// The edit box's laid-out view on its own, with no widget: where the view stands for texts
// laid out whole and in slices, how the caret, points and characters map onto the line, the
// paragraph's direction, the alignment of a text that fits and a composition at the caret.

#include "platform/widgets/qt/LineView.h"

#include "platform/widgets/qt/Composition.h"
#include "platform/widgets/qt/EditBuffer.h"
#include "tests/widgets/qt/TestStrings.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::qt;
using quendal::test::Q;

namespace {

class LineViewTest : public ::testing::Test {
protected:
    LineViewTest() {
        geometry_.font.setPixelSize(13);
        geometry_.line = QRect(4, 3, 190, 16);
    }

    // The text with the caret at a position, and the view following it there.
    void Hold(const QString& text, qsizetype cursor) {
        buffer_.SetText(text);
        MoveTo(cursor);
    }

    void MoveTo(qsizetype cursor) {
        buffer_.MoveCursor(cursor, false);
        view_.Follow(geometry_);
    }

    void Compose(const QString& text, int cursor) {
        const QInputMethodEvent event(text, {{QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
        composition_.Take(event);
        view_.Follow(geometry_);
    }

    [[nodiscard]] QRect Caret() const { return view_.CaretRect(geometry_); }

    [[nodiscard]] bool InLine(const QRect& box) const {
        return box.left() >= geometry_.line.left() && box.right() <= geometry_.line.right() + 1;
    }

    LineGeometry geometry_;
    EditBuffer buffer_;
    Composition composition_;
    LineView view_{buffer_, composition_};
};

struct LengthCase {
    const char* name;
    qsizetype length;
    char16_t character;
};

constexpr LengthCase LengthCases[] = {
    {"fits", 10, u'm'},
    {"laid out whole", 200, u'm'},
    {"just past whole", LineView::WholeLayoutLength + 1, u'm'},
    {"a million digits in slices", 1'000'000, u'7'},
    {"a million zero-width spaces", 1'000'000, u'\u200B'},
};

// Walking the caret to the end, the start and the middle keeps it on the line, and a click on
// the caret lands where it stands.
TEST_F(LineViewTest, TheViewFollowsTheCaretWhateverTheLength) {
    for (const LengthCase& row : LengthCases) {
        SCOPED_TRACE(row.name);
        const QString text(row.length, QChar(row.character));
        Hold(text, row.length);
        EXPECT_TRUE(InLine(Caret())) << Caret().x();
        // Text past the most a slice holds counts as wider than the line, even of no width.
        EXPECT_EQ(view_.FirstVisible(geometry_) == 0, row.length == 10);
        MoveTo(0);
        EXPECT_EQ(view_.FirstVisible(geometry_), 0);
        EXPECT_EQ(Caret().x(), geometry_.line.x());
        const qsizetype middle = row.length / 2;
        MoveTo(middle);
        EXPECT_TRUE(InLine(Caret())) << Caret().x();
        if (row.character != u'\u200B') { // no width: every position is at the same x
            EXPECT_EQ(view_.PositionAt(geometry_, Caret().center()), middle);
        }
    }
}

// A query answers for the geometry it is given and leaves the view where the last Follow put
// it: a narrower line moves the answers, the old width brings the old ones back.
TEST_F(LineViewTest, QueriesDoNotMoveTheView) {
    for (const qsizetype length : {qsizetype{200}, qsizetype{20'000}}) {
        SCOPED_TRACE(length);
        Hold(QString(length, u'm'), length / 2);
        const qsizetype first = view_.FirstVisible(geometry_);
        const QRect caret = Caret();
        LineGeometry narrow = geometry_;
        narrow.line.setWidth(geometry_.line.width() / 3);
        EXPECT_NE(view_.CaretRect(narrow), caret);
        EXPECT_GT(view_.FirstVisible(narrow), first);
        EXPECT_EQ(view_.FirstVisible(geometry_), first);
        EXPECT_EQ(Caret(), caret);
    }
}

// Each character's box before the caret lies on the line where a click finds it, in both
// directions and in slices (a caret moved on stands at the right edge).
TEST_F(LineViewTest, CharacterBoxesAndPointsAgree) {
    const QString arabic = Q(u"\u0645\u0631\u062D\u0628\u0627 ");
    struct Case {
        const char* name;
        QString text;
        qsizetype cursor;
    };
    const Case cases[] = {
        {"latin, whole", QStringLiteral("12 345.6 78"), 10},
        {"arabic, whole", arabic.repeated(3), 10},
        {"latin in slices", QStringLiteral("12 345.6 78 ").repeated(2000), 12'000},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Hold(row.text, row.cursor);
        for (qsizetype position = row.cursor - 10; position < row.cursor; ++position) {
            const QRect box = view_.CharacterRect(geometry_, position);
            ASSERT_FALSE(box.isEmpty()) << position;
            EXPECT_TRUE(InLine(box)) << position;
            const QPoint inside(box.center().x(), box.center().y());
            const qsizetype found = view_.PositionAt(geometry_, inside);
            EXPECT_TRUE(found == position || found == position + 1) << position << ": " << found;
        }
    }
}

// The paragraph's direction: the keys', else the text's first strong character's.
TEST_F(LineViewTest, TheDirectionIsTheKeysElseTheTexts) {
    struct Case {
        const char* name;
        QString text;
        Qt::LayoutDirection keys;
        Qt::LayoutDirection expected;
    };
    const QString arabic = Q(u"12 \u0645\u0631");
    const Case cases[] = {
        {"digits then latin", QStringLiteral("12 ab"), Qt::LayoutDirectionAuto, Qt::LeftToRight},
        {"digits then arabic", arabic, Qt::LayoutDirectionAuto, Qt::RightToLeft},
        {"long arabic", arabic.repeated(5000), Qt::LayoutDirectionAuto, Qt::RightToLeft},
        {"arabic, keys set left to right", arabic, Qt::LeftToRight, Qt::LeftToRight},
        {"latin, keys set right to left", QStringLiteral("ab"), Qt::RightToLeft, Qt::RightToLeft},
    };
    for (const Case& row : cases) {
        view_.SetDirection(row.keys);
        Hold(row.text, 0);
        EXPECT_EQ(view_.TextDirection(), row.expected) << row.name;
    }
    // A text laid out whole runs in its direction: its start shows at the right.
    view_.SetDirection(Qt::LayoutDirectionAuto);
    Hold(arabic, 0);
    EXPECT_GT(view_.CharacterRect(geometry_, 3).x(), view_.CharacterRect(geometry_, 4).x());
    const int start = Caret().x();
    MoveTo(arabic.size());
    EXPECT_GT(start, Caret().x());
}

// A text that fits sits where the box aligns it; one that does not starts at the left edge.
TEST_F(LineViewTest, AFittingTextSitsWhereItIsAligned) {
    Hold(QStringLiteral("12345"), 0);
    const auto startFor = [this](Qt::Alignment alignment) {
        geometry_.alignment = alignment;
        return Caret().x();
    };
    const int left = startFor(Qt::AlignLeft);
    const int centre = startFor(Qt::AlignHCenter);
    const int right = startFor(Qt::AlignRight);
    EXPECT_EQ(left, geometry_.line.x());
    EXPECT_GT(centre, left);
    EXPECT_GT(right, centre);
    EXPECT_NEAR(centre - left, right - centre, 1);
    Hold(QString(200, u'm'), 0);
    EXPECT_EQ(startFor(Qt::AlignRight), geometry_.line.x());
}

// The composition is laid out at the caret: the caret stands at the input method's cursor in
// it, a point in it is an offset into it, and at the end of a full line it scrolls into view.
TEST_F(LineViewTest, ACompositionShowsAtTheCaret) {
    Hold(QStringLiteral("12"), 2);
    const QRect before = Caret();
    Compose(QStringLiteral("abc"), 1);
    const QRect inside = Caret();
    EXPECT_GT(inside.x(), before.x());
    EXPECT_EQ(view_.CompositionOffsetAt(geometry_, inside.center()), 1);
    EXPECT_EQ(view_.CompositionOffsetAt(geometry_, {geometry_.line.x(), inside.center().y()}), -1);
    Compose(QStringLiteral("abc"), 3);
    EXPECT_GT(Caret().x(), inside.x());

    for (const qsizetype length : {qsizetype{60}, qsizetype{20'000}}) {
        SCOPED_TRACE(length);
        composition_.Clear();
        Hold(QString(length, u'8'), length);
        for (const QString& composed : {QStringLiteral("abcd"), Q(u"\u304B\u304B\u304B\u304B")}) {
            Compose(composed, 4);
            EXPECT_TRUE(InLine(Caret())) << Caret().x() << " " << composed.toStdString();
        }
    }
}

} // namespace
