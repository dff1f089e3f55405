// The style is a proxy over Fusion with its own palette and a navy button face when the
// button is hot, pressed or focused.
#include "ui/CyanNightStyle.h"

#include <QStyleFactory>
#include <QStyleOptionButton>

// Wraps a Fusion style, which the proxy owns, and changes only its colours. The same fixed palette
// is given out as the standard one and written over any palette handed in for polishing. Drawing
// goes through Fusion too, with altered button options where a push button is lit.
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
    // Setting a role without a group covers the disabled group as well, so these greys must follow
    // the black above or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 143, 150));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 143, 150));
    return palette;
}

void CyanNightStyle::polish(QPalette& palette)
{
    palette = standardPalette();
}

void CyanNightStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Null when the option is not a button's, hence the test before its state is read.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const State lit = State_MouseOver | State_Sunken | State_On | State_HasFocus;
    if (element == CE_PushButton && button && (button->state & State_Enabled) && (button->state & lit)) {
        // The option is const, so the colours change in a copy that lasts for this one drawing.
        QStyleOptionButton hot = *button;
        const bool pressed = button->state & (State_Sunken | State_On);
        // Held down or checked gives the darker navy, even under the mouse; hover or focus alone
        // gives the plain one.
        hot.palette.setColor(QPalette::Button, pressed ? kNavy.darker(120) : kNavy);
        hot.palette.setColor(QPalette::ButtonText, Qt::white);
        QProxyStyle::drawControl(element, &hot, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
