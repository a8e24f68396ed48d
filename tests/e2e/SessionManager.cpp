// A desktop session manager for one client, enough of XSMP (libSM over ICE)
// for the end-to-end test of the program's session handling.
//
// It listens on a local ICE socket and prints its address as the first line
// of standard output ("SESSION_MANAGER=..."), accepts one client, registers it
// ("registered"), and then does what standard input asks, a line at a time:
//   logout   asks the client to save itself for a shutdown, and once it is done, to die
//            ("saved" when the client answered, "closed" when its connection ended)
// A manager that is killed or crashes is the test's business: it kills this one.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

IceConn client = nullptr;
SmsConn session = nullptr;
bool ended = false;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Bool AllowLocalHost(char* /*hostName*/) {
    return True; // only the test's own processes reach the socket
}

Status RegisterClient(SmsConn connection, SmPointer /*data*/, char* /*previousId*/) {
    char* id = SmsGenerateClientID(connection);
    const Status registered = SmsRegisterClientReply(connection, id);
    std::free(id);
    Say("registered");
    return registered;
}

void SaveYourselfDone(SmsConn connection, SmPointer /*data*/, Bool /*success*/) {
    Say("saved");
    SmsDie(connection);
}

void SetProperties(SmsConn /*connection*/, SmPointer /*data*/, int count, SmProp** properties) {
    for (int index = 0; index < count; ++index) {
        SmFreeProperty(properties[index]);
    }
    std::free(properties);
}

void DeleteProperties(SmsConn /*connection*/, SmPointer /*data*/, int count, char** names) {
    for (int index = 0; index < count; ++index) {
        std::free(names[index]);
    }
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer /*data*/) {
    SmsReturnProperties(connection, 0, nullptr);
}

void CloseConnection(SmsConn connection, SmPointer /*data*/, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
    session = nullptr;
    Say("closed");
    ended = true;
}

void InteractRequest(SmsConn /*connection*/, SmPointer /*data*/, int /*dialogType*/) {}
void InteractDone(SmsConn /*connection*/, SmPointer /*data*/, Bool /*cancel*/) {}
void SaveYourselfRequest(SmsConn /*connection*/, SmPointer /*data*/, int /*saveType*/,
                         Bool /*shutdown*/, int /*interactStyle*/, Bool /*fast*/, Bool /*global*/) {
}
void SaveYourselfPhase2Request(SmsConn /*connection*/, SmPointer /*data*/) {}

Status NewClient(SmsConn connection, SmPointer /*data*/, unsigned long* mask,
                 SmsCallbacks* callbacks, char** /*failure*/) {
    session = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = &RegisterClient;
    callbacks->interact_request.callback = &InteractRequest;
    callbacks->interact_done.callback = &InteractDone;
    callbacks->save_yourself_request.callback = &SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = &SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = &SaveYourselfDone;
    callbacks->close_connection.callback = &CloseConnection;
    callbacks->set_properties.callback = &SetProperties;
    callbacks->delete_properties.callback = &DeleteProperties;
    callbacks->get_properties.callback = &GetProperties;
    return 1;
}

// Accepts the one client: the ICE connection, then its XSMP protocol set-up.
void Accept(IceListenObj listener) {
    IceAcceptStatus accepted = IceAcceptFailure;
    client = IceAcceptConnection(listener, &accepted);
    if (client == nullptr) {
        Say("accept failed");
        std::exit(1);
    }
    while (IceConnectionStatus(client) == IceConnectPending) {
        if (IceProcessMessages(client, nullptr, nullptr) == IceProcessMessagesIOError) {
            Say("set-up failed");
            std::exit(1);
        }
    }
}

void Obey(const std::string& command) {
    if (command == "logout" && session != nullptr) {
        SmsSaveYourself(session, SmSaveLocal, True, SmInteractStyleNone, False);
    }
}

} // namespace

int main() {
    // A client gone without closing its connection is an end like any other here.
    IceSetIOErrorHandler([](IceConn /*connection*/) {});
    char failure[256] = {};
    if (SmsInitialize("quendal-test", "1.0", &NewClient, nullptr, &AllowLocalHost, sizeof failure,
                      failure) == 0) {
        std::fprintf(stderr, "SmsInitialize: %s\n", failure);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (IceListenForConnections(&count, &listeners, sizeof failure, failure) == 0) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", failure);
        return 1;
    }
    // Local sockets only: the client is on this machine.
    std::vector<IceListenObj> local;
    for (int index = 0; index < count; ++index) {
        IceSetHostBasedAuthProc(listeners[index], &AllowLocalHost);
        char* id = IceGetListenConnectionString(listeners[index]);
        if (std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0) {
            local.push_back(listeners[index]);
        }
        std::free(id);
    }
    char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    std::printf("SESSION_MANAGER=%s\n", address);
    std::fflush(stdout);
    std::free(address);

    std::string command;
    while (!ended) {
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        if (client == nullptr) {
            for (IceListenObj listener : local) {
                watched.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
            }
        } else {
            watched.push_back({IceConnectionNumber(client), POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) {
            return 1;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            char character = 0;
            if (read(STDIN_FILENO, &character, 1) <= 0) {
                return 0; // the test is gone
            }
            if (character == '\n') {
                Obey(command);
                command.clear();
            } else {
                command.push_back(character);
            }
        }
        for (std::size_t index = 1; index < watched.size(); ++index) {
            if ((watched[index].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            if (client == nullptr) {
                Accept(local[index - 1]);
            } else if (IceProcessMessages(client, nullptr, nullptr) == IceProcessMessagesIOError) {
                Say("closed");
                return 0;
            }
        }
    }
    return 0;
}
