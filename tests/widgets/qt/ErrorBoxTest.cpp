// The real error box on Qt's offscreen platform: what it shows of a message
// of any length, that it fits on the screen, and what Ctrl+C copies.

#include "app/resources/IconSizes.h"
#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Application.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <string>

using namespace quendal;

namespace {

// What the test saw of the box while it was up.
struct SeenBox {
    QString shown;
    QRect frame;
    QRect screen;
    bool labelShowsAll = false;
    bool paragraphsLeftToRight = false;
    qreal firstCharacterX = -1; ///< where the first line's first character starts in the label
    QString copied;
    QList<int> iconSizes; ///< the sizes of the box's window icon's images
};

// How the label laid its text out: the direction of every paragraph and the place of the
// first character, read from the document the label draws.
void ReadLayout(const QLabel& label, SeenBox& seen) {
    const auto* document = label.findChild<QTextDocument*>();
    if (document == nullptr) {
        return;
    }
    seen.paragraphsLeftToRight = true;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        seen.paragraphsLeftToRight =
            seen.paragraphsLeftToRight && block.textDirection() == Qt::LeftToRight;
    }
    const QTextLayout* layout = document->firstBlock().layout();
    if (layout != nullptr && layout->lineCount() > 0) {
        seen.firstCharacterX = layout->lineAt(0).cursorToX(0) + layout->position().x();
    }
}

// Shows the box for the text, reads it, presses Ctrl+C in it and dismisses it with OK.
SeenBox ShowAndRead(const std::u16string& text, const std::string& icon = {}) {
    SeenBox seen;
    QGuiApplication::clipboard()->clear();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        seen.shown = box->text();
        seen.frame = box->frameGeometry();
        for (const QSize size : box->windowIcon().availableSizes()) {
            seen.iconSizes.push_back(size.width());
        }
        seen.screen = box->screen()->availableGeometry();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            // A label that wraps its text needs the height for its width; one
            // that does not needs its whole text's size.
            const QSize needs = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                                  : label->sizeHint();
            seen.labelShowsAll =
                label->width() >= needs.width() && label->height() >= needs.height();
            ReadLayout(*label, seen);
        }
        QTest::keyClick(box->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        seen.copied = QGuiApplication::clipboard()->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    ShowErrorBoxModal({u"Quendal", text, nullptr, icon});
    return seen;
}

QString Copied(const QString& message) {
    const QString rule = QStringLiteral("---------------------------\n");
    return rule + QStringLiteral("Quendal\n") + rule + message + u'\n' + rule +
           QStringLiteral("OK   \n") + rule;
}

QString WithoutLineFeeds(QString text) {
    return text.remove(u'\n');
}

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatFitsAndCopiesTheWholeMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole");
        const auto convertError = [](const QString& text) {
            return QString::fromStdU16String(
                       FormatMessage(MessageText(MessageId::InvalidFloat), text.toStdU16String())) +
                   u'.';
        };
        QTest::newRow("short") << QStringLiteral("0 による浮動小数点数除算.") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("own line feeds") << QStringLiteral("first\nsecond") << true;
        QTest::newRow("long sentence")
            << convertError(QStringLiteral("8 beats ").repeated(30)) << true;
        QTest::newRow("one long word") << convertError(QString(300, u'9')) << true;
        QTest::newRow("a million digits") << convertError(QString(1000000, u'9')) << false;
        QTest::newRow("a million spaces and pairs")
            << convertError(QStringLiteral(" \U0001F600").repeated(500000)) << false;
    }

    void showsWhatFitsAndCopiesTheWholeMessage() {
        QFETCH(QString, message);
        QFETCH(bool, whole);
        const SeenBox seen = ShowAndRead(message.toStdU16String());

        QVERIFY2(seen.screen.contains(seen.frame), "the box lies within the screen");
        QVERIFY2(seen.labelShowsAll, "every line of the text is shown in full");
        if (whole) {
            QCOMPARE(WithoutLineFeeds(seen.shown), WithoutLineFeeds(message));
            QVERIFY(!seen.shown.contains(u'…'));
        } else {
            QVERIFY(seen.shown.size() < 100000);
            QVERIFY(seen.shown.contains(u'…'));
            QVERIFY(seen.shown.startsWith(message.left(10)));
            QVERIFY(seen.shown.endsWith(QStringLiteral("ません.")));
            QVERIFY(!seen.shown.at(seen.shown.indexOf(u'…') - 1).isHighSurrogate());
            QVERIFY(!seen.shown.at(seen.shown.indexOf(u'…') + 1).isLowSurrogate());
        }
        QCOMPARE(seen.copied, Copied(message));
    }

    // A message quoting a right-to-left text reads from the left all the same, its text as
    // it was: the quote first, the full stop last.
    void laysOutEveryMessageLeftToRight_data() {
        QTest::addColumn<QString>("beats");
        QTest::newRow("Hebrew letters and a digit") << QStringLiteral("שלום8");
        QTest::newRow("Arabic letters") << QStringLiteral("ثمانية");
        QTest::newRow("a right-to-left mark first") << QStringLiteral("\u200F8");
        QTest::newRow("Hebrew on a line of its own") << QStringLiteral("8\nשלום");
        QTest::newRow("left to right") << QStringLiteral("eight");
    }

    void laysOutEveryMessageLeftToRight() {
        QFETCH(QString, beats);
        const QString message = QString::fromStdU16String(FormatMessage(
                                    MessageText(MessageId::InvalidFloat), beats.toStdU16String())) +
                                u'.';
        const SeenBox seen = ShowAndRead(message.toStdU16String());

        QCOMPARE(seen.shown, message);
        QVERIFY2(seen.paragraphsLeftToRight, "every paragraph is laid out left to right");
        QVERIFY2(seen.firstCharacterX >= 0 && seen.firstCharacterX < 1,
                 "the first line starts at the label's left edge");
        QCOMPARE(seen.copied, Copied(message));
    }

    // The box carries the icon the application names, every image of it; none unnamed.
    void showsTheApplicationsIcon() {
        QList<int> mainIcon(resources::kMainIconSizes.begin(), resources::kMainIconSizes.end());
        std::sort(mainIcon.begin(), mainIcon.end());
        QList<int> shown = ShowAndRead(u"0 による浮動小数点数除算.", "mainicon").iconSizes;
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, mainIcon);
        QVERIFY(ShowAndRead(u"0 による浮動小数点数除算.").iconSizes.isEmpty());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
