// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// "Cyan Night": light grey-blue windows and menus, dark navy highlights, black text that turns
// white on a hot, pressed, focused or selected button or menu item.
#pragma once

#include "core/Look.h"

#include <QColor>
#include <QProxyStyle>

class CyanNightStyle : public QProxyStyle {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Cyan Night");
    static inline const QColor kWindow{slide::look::kWindow.red, slide::look::kWindow.green, slide::look::kWindow.blue};
    static inline const QColor kNavy{slide::look::kNavy.red, slide::look::kNavy.green, slide::look::kNavy.blue};

    CyanNightStyle();

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    void drawLitButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawMenuBarItem(const QStyleOption* option, QPainter* painter) const;
    void drawMenuItem(const QStyleOption* option, QPainter* painter) const;
};
