/*
 * Adds the skip-taskbar state to a tool window's _NET_WM_STATE property on X11, through the XCB
 * connection Qt holds. It interns the two atoms and reads the states already set. It then writes
 * the list back with the new state appended, and writes nothing when the state is already there.
 */
#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace vb {

void keepOutOfTaskbar(QWidget* w) {
    // Any other window type, or a platform other than xcb, returns at once.
    if (w->windowType() != Qt::Tool || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    auto atom = [c](const char* name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
        // A missing reply yields XCB_ATOM_NONE, which makes the caller stop.
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    const xcb_atom_t state = atom("_NET_WM_STATE"), skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    const auto window = static_cast<xcb_window_t>(w->winId());
    // Qt adds its own states to the ones the window holds when it maps it.
    std::vector<xcb_atom_t> states;
    // Asks for at most 64 32-bit items of type ATOM.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The value length is in bytes, so dividing by 4 gives the number of atoms.
            states.assign(held, held + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    // Already requested: nothing is written.
    if (std::find(states.begin(), states.end(), skip) != states.end()) return;
    states.push_back(skip);
    // Replace mode writes the whole list, so the states read above stay beside the new one.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

}  // namespace vb
