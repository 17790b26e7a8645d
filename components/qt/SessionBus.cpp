#include "SessionBus.h"

#include <dbus/dbus.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// A bus that answers at all does so in a few milliseconds.
constexpr std::chrono::milliseconds kAnswerTime = 1s;

// Whether a bus at `address` takes a connection and then gives no answer to the greeting every
// client sends first within kAnswerTime. A bus that refuses the connection, or ends it, fails Qt's
// own connection at once, so it does not count as silent.
bool silent(const char* address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address, &error);
    if (!connection) {
        dbus_error_free(&error);
        return false;
    }
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    DBusPendingCall* reply = nullptr;
    bool connected =
        hello &&
        dbus_connection_send_with_reply(connection, hello, &reply, int(kAnswerTime.count())) &&
        reply;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    while (connected && !dbus_pending_call_get_completed(reply)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) {
            break;
        }
        connected = dbus_connection_read_write_dispatch(connection, int(left.count()));
    }
    const bool answered = !connected || dbus_pending_call_get_completed(reply);
    if (reply) {
        dbus_pending_call_cancel(reply);
        dbus_pending_call_unref(reply);
    }
    if (hello) {
        dbus_message_unref(hello);
    }
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return !answered;
}

}  // namespace

void hideASilentSessionBus(const std::string& program) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address || !silent(address)) {
        return;
    }
    std::fprintf(stderr,
                 "%s: the session bus gives no answer, so screen readers will not find the "
                 "window\n",
                 program.c_str());
    // An address of no known kind makes every connection to the session bus fail at once, Qt's
    // among them.
    setenv("DBUS_SESSION_BUS_ADDRESS", "silent:", 1);
}
