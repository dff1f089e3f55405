// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The X11 window manager's word through xcb, the library under Qt's X11 platform: its events
// read through xcb's own structs, its state from the window's _NET_WM_STATE as it stands.
#include "ui/frame/X11WindowManager.h"

#include "ui/startup/WindowSystem.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace X11WindowManager {

namespace {

// Turns raw xcb events into a Report and sends the request that ends the enlarged states. The work
// goes over Qt's own xcb connection, looked up at each use and null when Qt runs on another
// platform, with atoms interned once and shared. A change of the state property leads from
// reportOf to stateOf, which waits for the server's reply. reportOf checks isAvailable first,
// because the atoms and stateOf need a live connection.
xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves them to the caller, hence free as the deleter; a
// null reply is never passed to it.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* x11, const char* name)
{
    // The 0 has the server create the atom if nobody has named it yet, so XCB_ATOM_NONE means the
    // request failed.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x11, xcb_intern_atom(x11, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms {
    xcb_atom_t state;
    xcb_atom_t fullScreen;
    xcb_atom_t maximisedVert;
    xcb_atom_t maximisedHorz;
    xcb_atom_t hidden;
};

const Atoms& atoms()
{
    // Interned on the first call only, at the cost of five waits for the server.
    static const Atoms named = [] {
        xcb_connection_t* x11 = connection();
        return Atoms{atomNamed(x11, "_NET_WM_STATE"), atomNamed(x11, "_NET_WM_STATE_FULLSCREEN"),
                     atomNamed(x11, "_NET_WM_STATE_MAXIMIZED_VERT"), atomNamed(x11, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                     atomNamed(x11, "_NET_WM_STATE_HIDDEN")};
    }();
    return named;
}

// Qt's own account of the state misses a window manager that deletes the property rather than
// emptying it (fluxbox, leaving full screen), and then misses the next request for that state.
FrameRules::State stateOf(xcb_window_t window)
{
    xcb_connection_t* x11 = connection();
    // Reads without deleting the property; the 64 counts 32-bit units, so at most 64 atoms come
    // back.
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x11, xcb_get_property(x11, 0, window, atoms().state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    // A window without the property still gets a reply, but with format 0: it counts as normal.
    if (!reply || reply->format != 32)
        return FrameRules::State::Normal;
    const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 atoms.
    const auto* end = begin + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
    const auto has = [&](xcb_atom_t atom) { return std::find(begin, end, atom) != end; };
    // Asked first, since a minimised window may keep its other states: hidden together with both
    // maximised atoms is Minimised.
    if (has(atoms().hidden))
        return FrameRules::State::Minimised;
    if (has(atoms().fullScreen))
        return FrameRules::State::FullScreen;
    // Maximised in one direction only counts as Normal.
    if (has(atoms().maximisedVert) && has(atoms().maximisedHorz))
        return FrameRules::State::Maximised;
    return FrameRules::State::Normal;
}

} // namespace

bool isAvailable()
{
    return WindowSystem::name().startsWith(QLatin1String("xcb")) && connection();
}

Report reportOf(const QByteArray& eventType, void* message, WId window)
{
    Report report;
    if (eventType != "xcb_generic_event_t" || !isAvailable())
        return report;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const auto id = static_cast<xcb_window_t>(window);
    // The top bit marks an event sent by another client: 149 & 0x7f gives 21, ReparentNotify, all
    // the same.
    switch (generic->response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY:
        report.reframed = reinterpret_cast<const xcb_reparent_notify_event_t*>(generic)->window == id;
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(generic);
        if (property->window != id)
            break;
        report.propertyChanged = true;
        // A deleted property needs no reading. Otherwise the value is the present one, perhaps
        // newer than this event.
        if (property->atom == atoms().state)
            report.state = property->state == XCB_PROPERTY_DELETE ? FrameRules::State::Normal : stateOf(id);
        break;
    }
    default:
        break;
    }
    return report;
}

void askNormal(WId window)
{
    xcb_connection_t* x11 = connection();
    if (!x11)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x11)).data;
    // One message carries up to two atoms, so both maximised directions go in a single request;
    // full screen goes alone.
    for (const auto& [first, second] : {std::pair{atoms().fullScreen, xcb_atom_t(XCB_ATOM_NONE)},
                                        std::pair{atoms().maximisedVert, atoms().maximisedHorz}}) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = static_cast<xcb_window_t>(window);
        request.type = atoms().state;
        request.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
        request.data.data32[1] = first;
        request.data.data32[2] = second;
        request.data.data32[3] = 1; // from an application
        // Sent to the root window with these masks, which is where a window manager listens.
        xcb_send_event(x11, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
    }
    // xcb buffers requests: without the flush this one could wait unsent.
    xcb_flush(x11);
}

} // namespace X11WindowManager
