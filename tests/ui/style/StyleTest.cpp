// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// "Cyan Night": lookup by name, its colours and its error box.
#include "ui/forms/ModalBoxWatcher.h"
#include "ui/forms/WindowTestKit.h"
#include "ui/style/CyanNightStyle.h"
#include "ui/startup/StartUp.h"
#include "ui/style/StyleManager.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

using namespace WindowTestKit;

// Checks that the style manager finds "Cyan Night" by name, reports an unknown name in an error
// box, and that buttons come out in the right colours. Real widgets are grabbed for the focus
// case, while a table of states is painted straight onto an image; both are judged by counting
// pixels. The active style is shared by the whole process and Qt Test runs the slots in the order
// they are declared, so the unknown-name test has to stay ahead of those that set a style.
class StyleTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so what it gathers over the run can be checked once in
    // cleanupTestCase.
    UnexpectedBoxGuard boxGuard;

private slots:
    // Applies no style here, because the first test expects the active style name to be empty.
    void initTestCase() { StartUp::prepareApplication(); }
    void cleanupTestCase()
    {
        QVERIFY2(boxGuard.closedBoxes().isEmpty(), qPrintable(boxGuard.closedBoxes().join(QLatin1Char('\n'))));
    }

    void anUnknownNameShowsTheErrorBoxAndKeepsTheDefaultLook()
    {
        // Set up before the call, since a modal box holds trySetStyle until it is closed; the
        // results are read afterwards.
        const auto box = watchForModalBox();
        QVERIFY(!StyleManager::trySetStyle(QStringLiteral("Cyan Knight"), true));
        QVERIFY(box->seen);
        QCOMPARE(box->title, QStringLiteral("エラー"));
        QCOMPARE(box->text, QStringLiteral("スタイル 'Cyan Knight' が見つかりません"));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttons, QStringList{QStringLiteral("閉じる(&C)")});
        QVERIFY(StyleManager::activeStyleName().isEmpty());

        QVERIFY(!StyleManager::trySetStyle(QStringLiteral("Nope"), false)); // no box, no hang
    }

    void theStyleIsFoundWithoutRegardToCase()
    {
        QCOMPARE(StyleManager::styleNames(), QStringList{QStringLiteral("Cyan Night")});
        QVERIFY(StyleManager::trySetStyle(QStringLiteral("cYAN nIGHT"), true));
        // The name comes back in its listed spelling, not in the one asked for.
        QCOMPARE(StyleManager::activeStyleName(), QStringLiteral("Cyan Night"));
        const QPalette palette = QApplication::palette();
        QCOMPARE(palette.color(QPalette::Window), QColor(227, 229, 234));
        QCOMPARE(palette.color(QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(palette.color(QPalette::Highlight), QColor(50, 60, 115));
        QCOMPARE(palette.color(QPalette::HighlightedText), QColor(Qt::white));
    }

    void aFocusedButtonTurnsNavyWithWhiteText()
    {
        // Set again here so that this test also works when run by itself.
        QVERIFY(StyleManager::trySetStyle(QStringLiteral("Cyan Night"), false));
        QWidget window;
        auto* idle = new QPushButton(QStringLiteral("MMMM"), &window);
        auto* focused = new QPushButton(QStringLiteral("MMMM"), &window);
        QFont large = QApplication::font();
        large.setPixelSize(24);
        window.setFont(large);
        idle->setGeometry(100, 100, 120, 36); // away from the pointer, which rests at the origin
        focused->setGeometry(100, 140, 120, 36);
        window.show();
        // A widget has keyboard focus only in an active window, so activation comes before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());

        const QImage idleLook = idle->grab().toImage();
        const QImage focusedLook = focused->grab().toImage();
        QCOMPARE(countNavyish(idleLook), 0);
        // Within 60 of black, navy (50, 60, 115) is not counted, because its blue is too high.
        QVERIFY(countPixels(idleLook, Qt::black, 60) > 10);
        // More than half the face: over 2160 of 4320 pixels, which leaves room for the text and
        // edges.
        QVERIFY(countNavyish(focusedLook) > 120 * 36 / 2);
        QVERIFY(countPixels(focusedLook, Qt::white, 40) > 10);
    }

    // The button as the style draws it in each state: navy with white text when hot, pressed or
    // focused; the light face with black text when idle, and grey text when disabled.
    void theButtonIsDrawnForEachState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("navy");
        QTest::addColumn<QColor>("text");
        const int enabled = QStyle::State_Enabled;
        QTest::newRow("idle") << enabled << false << QColor(Qt::black);
        QTest::newRow("hot") << (enabled | QStyle::State_MouseOver) << true << QColor(Qt::white);
        QTest::newRow("pressed") << (enabled | QStyle::State_Sunken) << true << QColor(Qt::white);
        QTest::newRow("focused") << (enabled | QStyle::State_HasFocus) << true << QColor(Qt::white);
        // Hot but not enabled: disabled wins and the face stays light. The cast matches the int
        // column, as the bare flag has an enum type.
        QTest::newRow("disabled under the pointer") << int(QStyle::State_MouseOver) << false << QColor(140, 143, 150);
    }

    void theButtonIsDrawnForEachState()
    {
        QFETCH(int, state);
        QFETCH(bool, navy);
        QFETCH(QColor, text);
        // Drawn without a widget, so each row sets its state bits exactly, whatever the pointer,
        // focus or active style.
        CyanNightStyle style;
        QFont large = QApplication::font();
        large.setPixelSize(24);
        QImage look(160, 36, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which would make the counts meaningless.
        look.fill(kWindowColour);
        QPainter painter(&look);
        painter.setFont(large);
        QStyleOptionButton option;
        option.rect = look.rect();
        option.state = QStyle::State(state);
        option.text = QStringLiteral("MMMM");
        option.palette = style.standardPalette();
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled); // as a disabled widget hands it over
        // No widget fills in the option, so its metrics are matched by hand to the painter's font.
        option.fontMetrics = QFontMetrics(large);
        style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
        painter.end();

        if (navy)
            QVERIFY(countNavyish(look) > look.width() * look.height() / 2);
        else
            QCOMPARE(countNavyish(look), 0);
        QVERIFY2(countPixels(look, text, 40) > 20, qPrintable(QStringLiteral("%1 text pixels").arg(countPixels(look, text, 40))));
    }
};

QTEST_MAIN(StyleTest)
#include "StyleTest.moc"
