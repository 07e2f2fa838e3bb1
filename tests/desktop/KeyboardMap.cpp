/*
 * Reads the server's whole keyboard map once into a local copy and settles each keysym against
 * that copy. A keysym found on any level of a key changes nothing; otherwise the highest wholly
 * empty key takes it. Each change goes to both the copy and the server, so the map is not fetched
 * again between keysyms.
 */
#include "tests/desktop/KeyboardMap.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace desktop {

bool MapKeysyms(const QString& display, const QList<quint32>& keysyms)
{
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that too must be released with
    // xcb_disconnect.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(c, xcb_disconnect);
    if (xcb_connection_has_error(c))
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void*)> reply(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr),
        std::free);
    if (!reply || reply->keysyms_per_keycode == 0)
        return false;
    const int per = reply->keysyms_per_keycode;
    const xcb_keysym_t* given = xcb_get_keyboard_mapping_keysyms(reply.get());
    // One flat row of per entries for each key, counted from min_keycode: with per 7, key 2 has
    // entries 14 to 20.
    std::vector<xcb_keysym_t> map(given, given + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    const auto holds = [&](int key, xcb_keysym_t sym) {
        for (int level = 0; level < per; ++level)
            if (map[size_t(key * per + level)] == sym)
                return true;
        return false;
    };
    for (const quint32 sym : keysyms) {
        bool mapped = false;
        for (int key = 0; key < count && !mapped; ++key)
            mapped = holds(key, sym);
        // The highest keys are the ones a keyboard leaves empty.
        for (int key = count - 1; key >= 0 && !mapped; --key) {
            bool empty = true;
            for (int level = 0; level < per; ++level)
                empty = empty && map[size_t(key * per + level)] == 0;
            if (!empty)
                continue;
            // Marks the key as taken, so the next keysym goes to another key and a repeated one is
            // found by holds.
            for (int level = 0; level < per; ++level)
                map[size_t(key * per + level)] = sym;
            xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(first + key), uint8_t(per), &map[size_t(key * per)]);
            mapped = true;
        }
        if (!mapped)
            return false;
    }
    // A round trip: the server has taken every change before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return !xcb_connection_has_error(c);
}

} // namespace desktop
