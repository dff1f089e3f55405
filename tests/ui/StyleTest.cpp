// "Cyan Night": lookup by name, its colours and its error box.
#include "ModalBoxWatcher.h"
#include "ui/CyanNightStyle.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"

#include <QPushButton>
#include <QtTest>

// Looks up the application style through StyleManager and judges its look by counting pixels in
// grabbed widget images. Qt Test runs the private slots in the order they are declared, all in one
// process, and a style once set stays set. The unknown-name test expects an empty active name, so
// it has to stay ahead of the tests that set the style.
class StyleTest : public QObject {
    Q_OBJECT

private:
    // The tolerance applies to each channel separately and is inclusive: against black with 60,
    // (60, 60, 60) counts and (61, 0, 0) does not.
    static int countPixels(const QImage& image, const QColor& colour, int tolerance)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                    && std::abs(c.blue() - colour.blue()) <= tolerance;
            }
        return count;
    }

    // Dark blue: the navy face with the style's shading.
    static int countNavyish(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The palette's highlight (50, 60, 115) counts, since 115 exceeds both 80 and 80.
                // The window grey (227, 229, 234) does not, as 234 is below 257.
                count += c.blue() > c.red() + 30 && c.blue() > c.green() + 20 && c.red() < 120;
            }
        return count;
    }

private slots:
    void initTestCase() { StartUp::prepareApplication(); }

    void anUnknownNameShowsTheErrorBoxAndKeepsTheDefaultLook()
    {
        // The watch starts first, because a modal box holds up the call that opens it until
        // something closes it.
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
        // The name comes back in its registered spelling, not the caller's.
        QCOMPARE(StyleManager::activeStyleName(), QStringLiteral("Cyan Night"));
        const QPalette palette = QApplication::palette();
        QCOMPARE(palette.color(QPalette::Window), QColor(227, 229, 234));
        QCOMPARE(palette.color(QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(palette.color(QPalette::Highlight), QColor(50, 60, 115));
        QCOMPARE(palette.color(QPalette::HighlightedText), QColor(Qt::white));
    }

    void aFocusedButtonTurnsNavyWithWhiteText()
    {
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
        // A widget has keyboard focus only while its window is active, so activation comes before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());

        const QImage idleLook = idle->grab().toImage();
        const QImage focusedLook = focused->grab().toImage();
        QCOMPARE(countNavyish(idleLook), 0);
        QVERIFY(countPixels(idleLook, Qt::black, 60) > 10);
        // More than 2160 pixels must be navy, half of the 120 by 36 button, so a navy border alone
        // would not pass.
        QVERIFY(countNavyish(focusedLook) > 120 * 36 / 2);
        QVERIFY(countPixels(focusedLook, Qt::white, 40) > 10);
    }
};

QTEST_MAIN(StyleTest)
#include "StyleTest.moc"
