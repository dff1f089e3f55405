// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The style is a proxy over Fusion with its own palette. Menus, menu bar items and a hot,
// pressed or focused button are painted here in flat colours, so they show exactly the
// style's window colour and navy rather than Fusion's gradients.
#include "ui/style/CyanNightStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

namespace {

// One grey for both painters: the palette gives it to the disabled text that Fusion draws, and
// textColour() to the disabled menu items drawn here, so the two match.
const QColor kDisabledText{140, 143, 150};
const QColor kMenuFrame{150, 155, 170};

// Pixels kept clear at both ends of an item's text. It only moves the text inside the rectangle it
// is given; the item's size still comes from Fusion.
constexpr int kMenuItemIndent = 12;

// Disabled is tested first, so grey wins whatever `selected` says.
QColor textColour(const QStyleOption* option, bool selected)
{
    if (!(option->state & QStyle::State_Enabled))
        return kDisabledText;
    return selected ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// The proxy takes ownership of the Fusion style, which draws whatever is not overridden here.
CyanNightStyle::CyanNightStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(kName);
}

QPalette CyanNightStyle::standardPalette() const
{
    QPalette palette(Qt::black, kWindow);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, role == QPalette::Base ? QColor(Qt::white) : kWindow);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Highlight, kNavy);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // setColor() without a group writes every group, Disabled included, so these two lines must
    // come after the loop that makes the text black.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
    return palette;
}

void CyanNightStyle::polish(QPalette& palette)
{
    // Replaces the palette outright: colours it held before are dropped, not merged.
    palette = standardPalette();
}

void CyanNightStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, kWindow);
        return;
    case PE_PanelMenu:
        painter->fillRect(option->rect, kWindow);
        // A menu panel needs its frame too, drawn over the fill; PE_FrameMenu alone draws the
        // frame and leaves the inside untouched.
        [[fallthrough]];
    case PE_FrameMenu:
        painter->save();
        painter->setPen(kMenuFrame);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height: 100 by 50 is
        // passed as 99 by 49 to cover exactly 100 by 50. Unadjusted, the right and bottom lines
        // would fall outside.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CyanNightStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Any one of these states is enough to light an enabled button.
    const State lit = State_MouseOver | State_Sunken | State_On | State_HasFocus;
    switch (element) {
    case CE_PushButton:
        if ((option->state & State_Enabled) && (option->state & lit)) {
            drawLitButton(option, painter, widget);
            return;
        }
        // A disabled or unlit button leaves the switch and is drawn by Fusion below.
        break;
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
        painter->fillRect(option->rect, kWindow);
        return;
    case CE_MenuBarItem:
        drawMenuBarItem(option, painter);
        return;
    case CE_MenuItem:
        drawMenuItem(option, painter);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CyanNightStyle::drawLitButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    painter->save();
    painter->fillRect(button->rect, kNavy);
    painter->setPen(kNavy.darker(150));
    painter->drawRect(button->rect.adjusted(0, 0, -1, -1));
    painter->restore();

    // The option is const and belongs to the caller, so the white text and the narrower rectangle
    // go into a copy.
    QStyleOptionButton label = *button;
    label.palette.setColor(QPalette::ButtonText, Qt::white);
    label.rect = subElementRect(SE_PushButtonContents, button, widget);
    // This comes back through drawControl(), where CE_PushButtonLabel has no case of its own, so
    // Fusion draws the label over the navy with the copy's palette.
    proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
}

void CyanNightStyle::drawMenuBarItem(const QStyleOption* option, QPainter* painter) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    // Selected: under the pointer, chosen from the keyboard, or with its menu open.
    const bool selected = (item->state & (State_Selected | State_Sunken)) && (item->state & State_Enabled);
    painter->fillRect(item->rect, selected ? kNavy : kWindow);
    painter->save();
    painter->setPen(textColour(item, selected));
    // TextShowMnemonic turns the "&" in the text into an underline instead of printing it.
    painter->drawText(item->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
    painter->restore();
}

void CyanNightStyle::drawMenuItem(const QStyleOption* option, QPainter* painter) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(item->rect, kWindow);
        painter->setPen(kMenuFrame);
        const int middle = item->rect.center().y();
        // right() is the last pixel inside: for an item 100 wide at 0 the line runs from 4 to 95.
        painter->drawLine(item->rect.left() + 4, middle, item->rect.right() - 4, middle);
        painter->restore();
        return;
    }
    const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
    painter->fillRect(item->rect, selected ? kNavy : kWindow);
    painter->setPen(textColour(item, selected));
    const QRect textRect = item->rect.adjusted(kMenuItemIndent, 0, -kMenuItemIndent, 0);
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // The text holds caption and shortcut parted by a tab: "Open\tCtrl+O" gives "Open" and
    // "Ctrl+O". Without a tab the shortcut is empty and only the caption is drawn.
    const QString caption = item->text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
    painter->drawText(textRect, flags | Qt::AlignLeft, caption);
    if (!shortcut.isEmpty())
        painter->drawText(textRect, flags | Qt::AlignRight, shortcut);
    painter->restore();
}
