// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Every caption and error text has glyphs in the fonts the set-up installs.
#include "core/RandomSource.h"
#include "ui/startup/StartUp.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"
#include "ui/tiles/TileAccessibility.h"
#include "ui/opener/WebPage.h"

#include <QGlyphRun>
#include <QMenuBar>
#include <QPushButton>
#include <QTextLayout>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

class CaptionGlyphTest : public QObject {
    Q_OBJECT

private:
    // Characters that no font on the machine can show, as laid out with fallback fonts.
    static QString missingGlyphs(const QString& text, const QFont& font)
    {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QString missing;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                if (glyph == 0)
                    missing += QStringLiteral("?");
        return missing.isEmpty() ? QString() : text;
    }

private slots:
    void initTestCase()
    {
        StartUp::prepareApplication();
        if (!StartUp::captionsCanShow()) {
            // Not a failure of the program's: the machine has no Japanese font to draw with.
            std::puts("caption_glyphs: skipped, no Japanese font is installed (fonts-vlgothic)");
            std::exit(77);
        }
    }

    void everyCaptionHasGlyphs()
    {
        slide::ClockSeededRandom pictureRandom;
        slide::ClockSeededRandom numberedRandom;
        StartUp::createForms(pictureRandom, numberedRandom);
        QStringList captions{Form2->windowTitle(), Form2->N1->title(), Form2->N2->text(), Form2->Button1->text(),
                             Form1->windowTitle()};
        for (QAction* item : Form1->MainMenu1->actions())
            captions << item->text();
        // The texts of the error boxes.
        captions << QStringLiteral("エラー") << QStringLiteral("スタイル 'Cyan Night' が見つかりません")
                 << QStringLiteral("閉じる(C)") << QStringLiteral("表示中のウィンドウをモーダルにできません") << WebPage::failureText()
                 << TileAccessibility::emptySlotText({4, 4}) << QStringLiteral("盤");
        StartUp::destroyForms();

        QStringList missing;
        for (const QString& caption : captions)
            if (const QString bad = missingGlyphs(caption, QApplication::font()); !bad.isEmpty())
                missing << bad;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no font has glyphs for: ") + missing.join(u" | ")));
    }
};

QTEST_MAIN(CaptionGlyphTest)
#include "CaptionGlyphTest.moc"
