// The clipboard as another X11 program holds it, under a real X server
// (scripts/check-windows.sh runs these under Xvfb; elsewhere they are
// skipped): its text is read on the window's worker, by the menu and by
// Ctrl+V alike, and what is not text never becomes the message.
#include "form1_testing.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <atomic>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace talvirance {
namespace {

// Another program on the clipboard: a connection of its own that owns it and answers every
// request with its content, as `type`, whatever was asked; TARGETS lists that type alone.
class OtherProgram {
public:
    OtherProgram(const char* type, std::string content)
        : content_(std::move(content)) {
        c_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        clipboard_ = atom("CLIPBOARD");
        targets_ = atom("TARGETS");
        type_ = atom(type);
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        server_ = std::thread([this] { serve(); });
        // Qt learns of the new owner through its own connection.
        QTest::qWait(100);
    }
    ~OtherProgram() {
        stop_ = true;
        server_.join();
        xcb_disconnect(c_);
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply->atom;
        std::free(reply);
        return found;
    }
    void serve() {
        while (!stop_) {
            pollfd descriptor{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&descriptor, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                std::free(event);
            }
        }
    }
    void answer(const xcb_selection_request_event_t& request) {
        if (request.target == targets_) {
            const xcb_atom_t list[] = {targets_, type_};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                XCB_ATOM_ATOM, 32, 2, list);
        } else {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                type_, 8, static_cast<uint32_t>(content_.size()), content_.data());
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(c_);
    }

    std::string content_;
    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_atom_t clipboard_, targets_, type_;
    std::atomic<bool> stop_ = false;
    std::thread server_;
};

class OtherProgramsClipboard : public testing::Form1Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (scripts/check-windows.sh)";
        window.show();
        txtCode->setFocus();
    }
    bool settled() {
        const QDeadlineTimer deadline(5000);
        while (window.working() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return !window.working();
    }
};

// The transfer may take a second per hundred megabytes: the window waits for it on its
// worker, whichever way the paste came.
TEST_F(OtherProgramsClipboard, TextIsReadOnTheWorkerByTheMenuAndByCtrlV) {
    const OtherProgram other("UTF8_STRING", "Salut\nles amis");
    item("MnuColler")->trigger();
    EXPECT_TRUE(window.working());
    ASSERT_TRUE(settled());
    EXPECT_EQ(window.MessACoder(), QStringLiteral("Salut\r\nles amis"));

    txtCode->moveCursor(QTextCursor::End);
    QTest::keyClick(txtCode, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(window.working());
    EXPECT_EQ(window.MessACoder(), QStringLiteral("Salut\r\nles amis"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(window.MessACoder(), QStringLiteral("Salut\r\nles amisSalut\r\nles amis"));
}

// A program that holds a picture answers a request for text with the picture.
TEST_F(OtherProgramsClipboard, APictureNeverBecomesTheMessage) {
    const OtherProgram other("image/png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    enterMessage(QStringLiteral("SOS"));
    QTest::keyClick(txtCode, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(settled());
    EXPECT_EQ(window.MessACoder(), QStringLiteral("SOS"));
    item("MnuColler")->trigger();
    ASSERT_TRUE(settled());
    EXPECT_EQ(window.MessACoder(), QString());
}

} // namespace
} // namespace talvirance
