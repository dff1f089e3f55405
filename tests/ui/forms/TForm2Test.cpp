// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window, driven through its native window as a player drives it.
#include "DoubleClick.h"
#include "ModalBoxWatcher.h"
#include "WindowTestKit.h"
#include "core/OpeningArrangements.h"
#include "core/ScriptedRandom.h"
#include "ui/frame/ScreenPlacement.h"
#include "ui/startup/StartUp.h"
#include "ui/style/StyleManager.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"
#include "ui/opener/WebPage.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using slide::picture::slotCorner;
using namespace WindowTestKit;

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl& url) { opened << url; }
};

class TForm2Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedRandom> random;
    std::unique_ptr<TForm2> form;
    std::unique_ptr<UnexpectedBoxGuard> boxGuard;

    // Arrangement 1: slot 12 holds tile 6, slot 15 tile 8, slot 1 tile 13.
    void openWith(int lselect)
    {
        random = std::make_unique<ScriptedRandom>(std::deque<int>{lselect});
        form = std::make_unique<TForm2>(*random);
        form->FormCreate();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QPoint onTile(int tile, QPoint offset = {50, 50}) const
    {
        return form->Image(tile)->mapTo(form.get(), offset);
    }

    void click(QPoint at)
    {
        // A pause longer than the double-click time keeps separate clicks separate.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    }

    QImage buttonLook() const { return form->Button1->grab().toImage(); }

    QList<QPoint> tilePositions() const
    {
        QList<QPoint> positions;
        for (int tile = 1; tile <= 15; ++tile)
            positions << form->Image(tile)->pos();
        return positions;
    }

private slots:
    void initTestCase() { prepareStyledApplication(); }
    void init() { boxGuard = std::make_unique<UnexpectedBoxGuard>(); }
    void cleanup()
    {
        form.reset();
        QVERIFY2(boxGuard->closedBoxes().isEmpty(), qPrintable(boxGuard->closedBoxes().join(QLatin1Char('\n'))));
    }

    void dealsTheChosenArrangementOntoTheControls()
    {
        for (int lselect = 0; lselect < 3; ++lselect) {
            openWith(lselect);
            QCOMPARE(form->arrangement(), lselect);
            const auto& dealtSlots = slide::arrangementSlots(lselect);
            for (int tile = 1; tile <= 15; ++tile) {
                const slide::Corner corner = slotCorner(dealtSlots[tile - 1]);
                QCOMPARE(form->Image(tile)->pos(), QPoint(corner.left, corner.top));
                QCOMPARE(form->Image(tile)->size(), QSize(100, 100));
            }
        }
    }

    // Told over the accessibility bus too: tile 6 starts in row 3, column 4.
    void aClickSlidesATileNextToTheBlank()
    {
        openWith(1);
        const auto description = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
        };
        QWidget* boardArea = form->Image(6)->parentWidget();
        QCOMPARE(description(form->Image(6)), QStringLiteral("3 行目、4 列目"));
        QCOMPARE(description(boardArea), QStringLiteral("空きマス: 4 行目、4 列目"));
        click(onTile(6));
        QCOMPARE(form->Image(6)->pos(), QPoint(304, 303));
        QCOMPARE(description(form->Image(6)), QStringLiteral("4 行目、4 列目"));
        QCOMPARE(description(boardArea), QStringLiteral("空きマス: 3 行目、4 列目"));
        click(onTile(6));
        QCOMPARE(form->Image(6)->pos(), QPoint(304, 203));
    }

    // The first click slides the tile away at once, so the second press of a double-click always
    // lands on the slot just left empty: no place on this board lets a counted second press move
    // a tile again. The numbered board, whose tiles move only at the next tick, is where a
    // double-click that counts twice shows; its window test checks the shared tile control.
    void aDoubleClickMovesOnce()
    {
        openWith(1);
        doubleClick(form.get(), onTile(8));
        QCOMPARE(form->Image(8)->pos(), QPoint(304, 303));
    }

    void theTwoPixelStripCountsAsTheTile()
    {
        openWith(1);
        click(onTile(8, {99, 99}));
        QCOMPARE(form->Image(8)->pos(), QPoint(304, 303));
    }

    void clicksOnTheBlankOrABlockedTileChangeNothing()
    {
        openWith(1);
        const QList<QPoint> before = tilePositions();
        click(form->client()->mapTo(form.get(), QPoint(354, 353)));
        click(onTile(13));
        QCOMPARE(tilePositions(), before);
    }

    void theClientAreaIsFixed()
    {
        openWith(0);
        QCOMPARE(form->client()->size(), QSize(404, 441));
        QCOMPARE(form->client()->pos().x(), 0);
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->windowHandle()->minimumSize(), form->windowHandle()->maximumSize()); // the hints
        QCOMPARE(form->size(), form->minimumSize());
        QCOMPARE(form->windowTitle(), QStringLiteral("スライドゲーム"));
        QCOMPARE(form->MainMenu1->actions().size(), 1);
        QCOMPARE(form->N1->title(), QStringLiteral("ファイル"));
        QCOMPARE(form->N1->actions().size(), 1);
        QCOMPARE(form->N2->text(), QStringLiteral("閉じる"));
        QCOMPARE(form->Button1->geometry(), QRect(3, 405, 400, 36));
        QCOMPARE(form->Button1->text(), QStringLiteral("お気軽にどうぞ。"));
    }

    void theButtonHasTheFocusAndOpensThePageOncePerPress()
    {
        openWith(2);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        for (int tile = 1; tile <= 15; ++tile)
            QCOMPARE(form->Image(tile)->focusPolicy(), Qt::NoFocus);

        UrlCatcher catcher;
        const UrlHandlerScope handler(QStringLiteral("http"), &catcher, "openUrl");
        const QList<QPoint> before = tilePositions();
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(catcher.opened.size(), 1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(catcher.opened.size(), 2);
        click(form->Button1->mapTo(form.get(), QPoint(200, 18)));
        QCOMPARE(catcher.opened.size(), 3);

        for (const QUrl& url : catcher.opened) {
            QCOMPARE(url, WebPage::address());
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            QCOMPARE(url.path(), QStringLiteral("/town/"));
        }
        QCOMPARE(tilePositions(), before);
    }

    // Alt alone and F10 select "ファイル" in the style's navy; Down opens its menu in the style's
    // colours; Escape closes the menu, then leaves the menu bar and gives the button its look back.
    void theMenuBarIsReachedWithAltOrF10AndLeftWithEscape()
    {
        openWith(0);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QRect fileItem = form->MainMenu1->actionGeometry(form->N1->menuAction());
        for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
            if (key == Qt::Key_Alt) {
                QTest::keyPress(form->windowHandle(), Qt::Key_Alt);
                QTest::keyRelease(form->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            } else {
                QTest::keyClick(form->windowHandle(), key);
            }
            QTRY_COMPARE(QApplication::focusWidget(), form->MainMenu1);
            QCOMPARE(form->MainMenu1->activeAction(), form->N1->menuAction());
            const QImage bar = form->MainMenu1->grab().toImage();
            QCOMPARE(bar.pixelColor(fileItem.topLeft() + QPoint(1, 1)), kNavy);
            QVERIFY(countLight(bar.copy(fileItem)) > 10);
            QCOMPARE(bar.pixelColor(fileItem.topRight() + QPoint(5, 1)), kWindowColour);
            QVERIFY(countPixels(buttonLook(), kNavy) < 100); // the button lost its focused look

            QTest::keyClick(form->windowHandle(), Qt::Key_Down);
            QTRY_VERIFY(form->N1->isVisible());
            // The open menu's title stays selected.
            QCOMPARE(form->MainMenu1->grab().toImage().pixelColor(fileItem.topLeft() + QPoint(1, 1)), kNavy);
            const QImage menu = form->N1->grab().toImage();
            const QRect closeItem = form->N1->actionGeometry(form->N2);
            QCOMPARE(form->N1->activeAction(), form->N2);
            QCOMPARE(menu.pixelColor(closeItem.topLeft() + QPoint(2, 1)), kNavy);
            QVERIFY(countLight(menu.copy(closeItem)) > 10);

            QTest::keyClick(form->N1, Qt::Key_Escape);
            QTRY_VERIFY(!form->N1->isVisible());
            QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
            QTRY_VERIFY(countPixels(buttonLook(), kNavy) > 400 * 36 / 2);
            QVERIFY(form->isVisible());
        }
    }

    // After Alt, a press on the board or the button ends the menu bar's keyboard mode: the
    // focus is the button's again, and Enter presses it rather than opening the menu.
    void aMousePressLeavesTheMenuBar_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("a tile") << QStringLiteral("tile");
        QTest::newRow("the empty slot") << QStringLiteral("blank");
        QTest::newRow("the menu bar beside its item") << QStringLiteral("bar");
    }

    void aMousePressLeavesTheMenuBar()
    {
        QFETCH(QString, where);
        openWith(1);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        UrlCatcher catcher;
        const UrlHandlerScope handler(QStringLiteral("http"), &catcher, "openUrl");
        QTest::keyPress(form->windowHandle(), Qt::Key_Alt);
        QTest::keyRelease(form->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), form->MainMenu1);
        const QPoint emptyBar(form->MainMenu1->width() - 20, form->MainMenu1->height() / 2);
        click(where == QLatin1String("tile")    ? onTile(13)
              : where == QLatin1String("blank") ? form->client()->mapTo(form.get(), QPoint(354, 353))
                                                : form->MainMenu1->mapTo(form.get(), emptyBar));
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(form->MainMenu1->activeAction(), nullptr);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QVERIFY(!form->N1->isVisible());
        QCOMPARE(catcher.opened.size(), 1);
    }

    // A menu opened with the mouse, nothing selected yet: the style's window colour, black text.
    void theDropDownMenuHasTheStyleColours()
    {
        openWith(0);
        const QRect fileItem = form->MainMenu1->actionGeometry(form->N1->menuAction());
        QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {}, fileItem.center());
        QTRY_VERIFY(form->N1->isVisible());
        form->N1->setActiveAction(nullptr);
        const QImage menu = form->N1->grab().toImage();
        QVERIFY(countPixels(menu, kWindowColour) > menu.width() * menu.height() * 3 / 4);
        QCOMPARE(countPixels(menu, Qt::white), 0);
        QVERIFY(countDark(menu) > 10);
        form->N1->close();
    }

    // The button's face: navy with white text while it has the focus or is pressed.
    void theButtonIsNavyWhenFocusedOrPressed()
    {
        openWith(0);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(countPixels(buttonLook(), kNavy) > 400 * 36 * 9 / 10);
        QVERIFY(countLight(buttonLook()) > 20);
        form->Button1->setDown(true);
        QVERIFY(countPixels(buttonLook(), kNavy) > 400 * 36 * 9 / 10);
        form->Button1->setDown(false);
        form->Button1->clearFocus();
        QCOMPARE(countPixels(buttonLook(), kNavy), 0);
        QVERIFY(countDark(buttonLook()) > 20);
    }

    // With no opener for web addresses (this test platform has none), each press shows the
    // error box with the address, once; the board stays as it was. A second press after the
    // first box was dismissed is told again.
    void aPageThatCannotBeOpenedIsReported()
    {
        openWith(1);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QList<QPoint> before = tilePositions();
        for (const char* press : {"first", "second"}) {
            const auto box = watchForModalBox();
            QTest::keyClick(form->windowHandle(), Qt::Key_Space);
            QVERIFY2(box->seen, press);
            QCOMPARE(box->title, QStringLiteral("スライドゲーム"));
            QCOMPARE(box->icon, QMessageBox::Critical);
            QVERIFY(box->text.contains(WebPage::address().toString()));
            QCOMPARE(box->text, WebPage::failureText());
        }
        QCOMPARE(tilePositions(), before);
    }

    // The key that pressed the button, still held when the error box comes up, repeats into the
    // box without dismissing it; let go and pressed again, it does.
    void aKeyHeldWhenTheBoxComesUpDoesNotDismissIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    void aKeyHeldWhenTheBoxComesUpDoesNotDismissIt()
    {
        QFETCH(int, key);
        openWith(1);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        bool stayedUp = false;
        bool closedByANewPress = false;
        bool keyboardGiven = false;
        const auto box = watchForModalBox([&](QMessageBox* shown) {
            // A box can be the active modal widget a moment before it gives its button the focus
            // (on a busy machine): the keys go where the keyboard is, once it is somewhere.
            QWidget* button = nullptr;
            keyboardGiven = QTest::qWaitFor([&] { return (button = shown->focusWidget()) != nullptr; }, 5000);
            if (!keyboardGiven)
                return;
            ulong time = 5000;
            const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
            const auto send = [&](QEvent::Type type, bool repeat, ulong timestamp) {
                QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
                event.setTimestamp(timestamp);
                QApplication::sendEvent(button, &event);
            };
            for (int repeat = 0; repeat < 5; ++repeat) // the repeat Qt recognises
                send(QEvent::KeyPress, true, ++time);
            for (int repeat = 0; repeat < 5; ++repeat) { // a release and a press at one time
                send(QEvent::KeyRelease, false, ++time);
                send(QEvent::KeyPress, false, time);
            }
            send(QEvent::KeyRelease, false, ++time); // let go
            stayedUp = shown->isVisible();
            send(QEvent::KeyPress, false, ++time);
            send(QEvent::KeyRelease, false, ++time);
            closedByANewPress = !shown->isVisible();
        });
        QTest::keyClick(form->windowHandle(), Qt::Key(key));
        QVERIFY(box->seen);
        QVERIFY2(keyboardGiven, "the box gave no button the keyboard within 5 s");
        QVERIFY(stayedUp);
        QVERIFY(closedByANewPress);
    }

    // A key held down on the button opens one page; each new press opens another.
    void aHeldKeyOpensThePageOnce()
    {
        openWith(0);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        UrlCatcher catcher;
        const UrlHandlerScope handler(QStringLiteral("http"), &catcher, "openUrl");
        int expected = 0;
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            ulong time = 1000 * (expected + 1);
            auto send = [&](QEvent::Type type, bool repeat, ulong timestamp) {
                QKeyEvent event(type, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), repeat);
                event.setTimestamp(timestamp);
                QApplication::sendEvent(form->Button1, &event);
            };
            send(QEvent::KeyPress, false, ++time);
            for (int repeat = 0; repeat < 10; ++repeat) { // the repeat Qt recognises
                send(QEvent::KeyRelease, true, ++time);
                send(QEvent::KeyPress, true, time);
            }
            for (int repeat = 0; repeat < 10; ++repeat) { // the repeat seen as a release and a press at one time
                send(QEvent::KeyRelease, false, ++time);
                send(QEvent::KeyPress, false, time);
            }
            send(QEvent::KeyRelease, false, ++time);
            QVERIFY2(catcher.opened.size() == ++expected, qPrintable(QStringLiteral("%1 pages").arg(catcher.opened.size())));
            send(QEvent::KeyPress, false, ++time); // a new press
            send(QEvent::KeyRelease, false, ++time);
            QCOMPARE(catcher.opened.size(), ++expected);
        }
    }

    void theFrameIsCentredOrPutTopLeft_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits") << QRect(0, 0, 1024, 768) << QSize(406, 480) << QPoint(309, 144);
        QTest::newRow("exactly fits") << QRect(0, 0, 640, 480) << QSize(406, 480) << QPoint(117, 0);
        QTest::newRow("panel at the top") << QRect(0, 30, 1024, 738) << QSize(406, 480) << QPoint(309, 159);
        QTest::newRow("too tall") << QRect(0, 30, 640, 450) << QSize(406, 480) << QPoint(0, 30);
        QTest::newRow("too wide") << QRect(10, 0, 400, 768) << QSize(406, 480) << QPoint(10, 0);
    }

    void theFrameIsCentredOrPutTopLeft()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(ScreenPlacement::frameTopLeft(available, frame), topLeft);
    }

    // Runs the real start-up and message loop; closing from the menu must end it, although the
    // hidden numbered board window still exists.
    void closeFromTheMenuEndsTheProgram()
    {
        slide::ClockSeededRandom pictureRandom;
        slide::ClockSeededRandom numberedRandom;
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(Form1 != nullptr);
        QVERIFY(Form2->isVisible());
        QTimer::singleShot(0, [] { Form2->N2->trigger(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // only if closing failed
        const int result = QCoreApplication::exec();
        QCOMPARE(result, 0);
        QVERIFY(!Form2->isVisible());
        StartUp::destroyForms();
    }
};

QTEST_MAIN(TForm2Test)
#include "TForm2Test.moc"
