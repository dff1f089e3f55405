// The picture board window, driven through its native window as a player drives it.
#include "core/OpeningArrangements.h"
#include "core/ScriptedRandom.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/WebPage.h"

#include <QDesktopServices>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using slide::picture::slotCorner;

// Plays the picture board with mouse and key events sent to its native window, then compares tile
// positions in the layout. Most tests open their own form with a scripted arrangement, and cleanup
// drops it afterwards. The last test instead uses the forms that StartUp creates and runs the real
// event loop. Page openings are caught in a list, so they can be counted without a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Repeated addresses are kept, so the size is the number of openings.
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl& url) { opened << url; }
};

class TForm2Test : public QObject {
    Q_OBJECT

private:
    // The form gets this by reference. Members are destroyed in reverse order, so it is declared
    // first to outlast the form.
    std::unique_ptr<ScriptedRandom> random;
    std::unique_ptr<TForm2> form;

    // Arrangement 1: slot 12 holds tile 6, slot 15 tile 8, slot 1 tile 13.
    void openWith(int lselect)
    {
        random = std::make_unique<ScriptedRandom>(std::deque<int>{lselect});
        form = std::make_unique<TForm2>(*random);
        form->FormCreate();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The offset is in the tile's own pixels, by default the middle of its 100-pixel square. The
    // result is in window coordinates, which include the menu bar, and follows the tile's current
    // place.
    QPoint onTile(int tile, QPoint offset = {50, 50}) const
    {
        return form->Image(tile)->mapTo(form.get(), offset);
    }

    void click(QPoint at)
    {
        // A pause longer than the double-click time keeps separate clicks separate.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    }

    // Tile n is at index n - 1, so comparing two lists shows whether any tile moved.
    QList<QPoint> tilePositions() const
    {
        QList<QPoint> positions;
        for (int tile = 1; tile <= 15; ++tile)
            positions << form->Image(tile)->pos();
        return positions;
    }

private slots:
    void initTestCase()
    {
        StartUp::prepareApplication();
        StyleManager::trySetStyle(QStringLiteral("Cyan Night"), false);
    }

    // Runs after every test. The last one leaves the pointer null, and resetting it then does
    // nothing.
    void cleanup() { form.reset(); }

    void dealsTheChosenArrangementOntoTheControls()
    {
        for (int lselect = 0; lselect < 3; ++lselect) {
            openWith(lselect);
            QCOMPARE(form->arrangement(), lselect);
            const auto& dealtSlots = slide::arrangementSlots(lselect);
            for (int tile = 1; tile <= 15; ++tile) {
                // The table is indexed by tile and gives its slot: in arrangement 1, index 5 is
                // tile 6 and holds 12.
                const slide::Corner corner = slotCorner(dealtSlots[tile - 1]);
                QCOMPARE(form->Image(tile)->pos(), QPoint(corner.left, corner.top));
                QCOMPARE(form->Image(tile)->size(), QSize(100, 100));
            }
        }
    }

    void aClickSlidesATileNextToTheBlank()
    {
        openWith(1);
        click(onTile(6));
        QCOMPARE(form->Image(6)->pos(), QPoint(304, 303));
        // The blank is now where the tile came from, so a second click brings it back up from 303
        // to 203.
        click(onTile(6));
        QCOMPARE(form->Image(6)->pos(), QPoint(304, 203));
    }

    void aDoubleClickMovesOnce()
    {
        openWith(1);
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, onTile(8), QApplication::doubleClickInterval() + 50);
        // Tile 8 starts left of the blank. If the double-click counted as two clicks, the tile
        // would slide back to slot 15.
        QCOMPARE(form->Image(8)->pos(), QPoint(304, 303));
    }

    void theTwoPixelStripCountsAsTheTile()
    {
        openWith(1);
        // The picture covers pixels 0 to 97 of the tile, so (99, 99) lies in the strip beyond it.
        click(onTile(8, {99, 99}));
        QCOMPARE(form->Image(8)->pos(), QPoint(304, 303));
    }

    void clicksOnTheBlankOrABlockedTileChangeNothing()
    {
        openWith(1);
        const QList<QPoint> before = tilePositions();
        // The blank's corner is (304, 303), so this is its middle, 50 pixels in each way.
        click(form->client()->mapTo(form.get(), QPoint(354, 353)));
        click(onTile(13));
        QCOMPARE(tilePositions(), before);
    }

    void theClientAreaIsFixed()
    {
        openWith(0);
        // The last column ends at 304 + 100 = 404, and the button at 405 + 36 = 441.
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
        // Without an active window there is no focus widget, and the next check would fail.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        for (int tile = 1; tile <= 15; ++tile)
            QCOMPARE(form->Image(tile)->focusPolicy(), Qt::NoFocus);

        UrlCatcher catcher;
        // The handler is called by name, so openUrl has to remain a slot taking a QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "openUrl");
        const QList<QPoint> before = tilePositions();
        // Keys are sent to the window, not to the button, so they reach it only through the focus.
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(catcher.opened.size(), 1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(catcher.opened.size(), 2);
        click(form->Button1->mapTo(form.get(), QPoint(200, 18)));
        QCOMPARE(catcher.opened.size(), 3);
        // The redirection holds for the whole process until it is removed here.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        for (const QUrl& url : catcher.opened) {
            QCOMPARE(url, WebPage::address());
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            QCOMPARE(url.path(), QStringLiteral("/town/"));
        }
        QCOMPARE(tilePositions(), before);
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
        // The timer fires only once exec is running, so the close happens inside the loop it has
        // to end.
        QTimer::singleShot(0, [] { Form2->N2->trigger(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // only if closing failed
        const int result = QCoreApplication::exec();
        QCOMPARE(result, 0);
        QVERIFY(!Form2->isVisible());
        // Comes last, because the check above still reads Form2.
        StartUp::destroyForms();
    }
};

QTEST_MAIN(TForm2Test)
#include "TForm2Test.moc"
