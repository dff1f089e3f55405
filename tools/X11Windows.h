// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// What the tools, benchmarks and tests read of an X server's windows: a window's title as window
// managers and taskbars read it (_NET_WM_NAME), and the top-level windows on the screen.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

inline std::string windowName(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data) {
        name.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return name;
}

// The root window's children that are viewable and larger than minSide both ways, bottom first.
inline std::vector<Window> viewableTopLevels(Display* display, int minSide)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> shown;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && attributes.width > minSide && attributes.height > minSide)
            shown.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return shown;
}
