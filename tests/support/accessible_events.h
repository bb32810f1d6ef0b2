// The accessibility events that widgets send, recorded in order where a screen reader would
// receive them. Qt sends none until a platform asks for them: the log turns the platform's
// accessibility on as a screen reader's request does, which only Qt's private API offers.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

namespace testsupport {

struct AccessibleEvent {
    QAccessible::Event type;
    QObject* object;
    int child;
};

// Records while it lives; one at a time.
class AccessibleEventLog {
public:
    AccessibleEventLog() {
        events().clear();
        previous_ = QAccessible::installUpdateHandler(&record);
        platform()->setActive(true);
    }
    ~AccessibleEventLog() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    // The events recorded since the last call, of one type or of any.
    std::vector<AccessibleEvent> take(QAccessible::Event type = QAccessible::InvalidEvent) {
        std::vector<AccessibleEvent> taken;
        for (const AccessibleEvent& e : events())
            if (type == QAccessible::InvalidEvent || e.type == type)
                taken.push_back(e);
        events().clear();
        return taken;
    }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static std::vector<AccessibleEvent>& events() {
        static std::vector<AccessibleEvent> recorded;
        return recorded;
    }
    static void record(QAccessibleEvent* event) {
        events().push_back({event->type(), event->object(), event->child()});
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace testsupport
