#include "x11clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#ifdef TALVIRANCE_X11_CLIPBOARD
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <xcb/xcb.h>
#endif

namespace talvirance {

#ifdef TALVIRANCE_X11_CLIPBOARD
namespace {

// How long the holder may take to answer each request.
constexpr int answerMs = 2000;

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// xcb allocates replies and events with malloc, so they are released with free(); a null pointer
// is fine.
template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

// The 0 asks the server to create the atom if it does not exist yet.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event of `type` (without the sent-event bit), or null once the holder is silent
// for answerMs.
std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> waitFor(xcb_connection_t* connection,
                                                                   uint8_t type) {
    for (;;) {
        // The queue is drained before polling, since xcb may have read events off the socket while
        // fetching a reply. Other types are dropped, including the property notice of the holder's
        // first write, which would otherwise pass for a new piece.
        while (auto event = owned(xcb_poll_for_event(connection)))
            if ((event->response_type & 0x7f) == type)
                return event;
        // A closed socket makes poll() return at once, so without this test the loop would spin.
        if (xcb_connection_has_error(connection))
            return owned<xcb_generic_event_t>(nullptr);
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The wait restarts each round: answerMs limits a silence, not the whole transfer.
        if (poll(&descriptor, 1, answerMs) <= 0)
            return owned<xcb_generic_event_t>(nullptr);
    }
}

// Takes the property's whole value off the window, deleting it, which tells an INCR holder
// to send the next piece.
std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>
takeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    // The length counts 4-byte units, hence the division. The server deletes the property only
    // when the read reaches its end, so a shorter limit could stall an INCR transfer.
    return owned(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 1, window, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                               nullptr));
}

void append(std::string& text, xcb_get_property_reply_t* reply) {
    text.append(static_cast<const char*>(xcb_get_property_value(reply)),
                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
}

} // namespace

// When this program owns the clipboard, a blocking read on the GUI thread would keep Qt from
// answering the request.
bool clipboardIsAnotherX11Program() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !QGuiApplication::clipboard()->ownsClipboard();
}

std::optional<QString> readX11ClipboardText() {
    Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t incr = atom(c, "INCR");
    const xcb_atom_t property = atom(c, "TALVIRANCE_COLLER");
    xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const auto notified = waitFor(c, XCB_SELECTION_NOTIFY);
    if (!notified)
        return std::nullopt;
    // Refused: no holder, or one that offers no UTF-8 text (older programs offer only
    // STRING); Qt's reading tries the other formats.
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE)
        return std::nullopt;
    auto reply = takeProperty(c, window, property);
    xcb_flush(c);
    if (!reply)
        return std::nullopt;
    std::string text;
    // An owner may answer with what it holds, a picture, whatever was asked for: only what
    // comes as UTF-8 text is taken for text.
    if (reply->type != incr) {
        if (reply->type != utf8)
            return std::nullopt;
        append(text, reply.get());
        return QString::fromStdString(text);
    }
    // Large texts come in pieces, each put on the property once the last was taken off.
    for (;;) {
        const auto changed = waitFor(c, XCB_PROPERTY_NOTIFY);
        if (!changed)
            return std::nullopt;
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(changed.get());
        if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        reply = takeProperty(c, window, property);
        xcb_flush(c);
        if (!reply)
            return std::nullopt;
        if (xcb_get_property_value_length(reply.get()) == 0)
            return QString::fromStdString(text);
        if (reply->type != utf8)
            return std::nullopt;
        append(text, reply.get());
    }
}

#else

bool clipboardIsAnotherX11Program() {
    return false;
}

std::optional<QString> readX11ClipboardText() {
    return std::nullopt;
}

#endif

} // namespace talvirance
