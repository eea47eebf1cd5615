// A desktop session manager of the smallest kind, for the window's tests:
// it prints the address to give a program as SESSION_MANAGER and takes one
// program in. A line "logout" on standard input ends the session as a
// logout does: it asks the program to save everything (SaveYourself,
// shutting down); a line "die", once the program has said it saved, tells
// it to die. It says "registered", "saved" and "gone" on standard output as
// they happen.
//   session_end
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shared between the SM callbacks, which receive it as their data pointer, and main's poll loop.
// It holds one client and its ICE connection. saved is set by SaveYourselfDone and gates Die, and
// gone ends the loop.
struct Session {
  SmsConn client = nullptr;
  IceConn connection = nullptr;
  bool saved = false;
  bool gone = false;
};

void Say(const char* what) {
  // The flush lets a reader on a pipe see each line as soon as it happens.
  std::printf("%s\n", what);
  std::fflush(stdout);
}

// Programs on this machine only.
Bool ThisMachine(char* host) {
  // Used for host-based authentication: only local/ and unix/ transports are let in, and a null
  // host is refused.
  return host && (std::strncmp(host, "local/", 6) == 0 || std::strncmp(host, "unix/", 5) == 0);
}

Status RegisterClient(SmsConn client, SmPointer, char*) {
  // Always hands out a freshly generated ID, whatever previous ID the client offered. The
  // generated string is freed after the reply.
  char* id = SmsGenerateClientID(client);
  const Status status = SmsRegisterClientReply(client, id);
  std::free(id);
  Say("registered");
  return status;
}

// Interaction is granted at once, and phase 2 is granted at once too.
void InteractRequest(SmsConn client, SmPointer, int) { SmsInteract(client); }
void InteractDone(SmsConn, SmPointer, Bool) {}
// Saves that the client asks for itself are ignored.
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void Phase2Request(SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); }

// main sends Die only after this has set saved.
void SaveYourselfDone(SmsConn, SmPointer data, Bool) {
  static_cast<Session*>(data)->saved = true;
  Say("saved");
}

// Setting gone here makes the main loop exit and print "gone".
void CloseConnection(SmsConn client, SmPointer data, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  SmsCleanUp(client);
  static_cast<Session*>(data)->gone = true;
}

// Properties the client sets are freed without being kept, so GetProperties always returns an
// empty list.
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int k = 0; k < count; ++k) SmFreeProperty(properties[k]);
  std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int k = 0; k < count; ++k) std::free(names[k]);
  std::free(names);
}

void GetProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }

// A later client would overwrite session->client, since only one is tracked. Every callback gets
// the session as its data, and the mask enables all of them.
Status NewClient(SmsConn client, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  auto* session = static_cast<Session*>(data);
  session->client = client;
  std::memset(callbacks, 0, sizeof *callbacks);
  callbacks->register_client = {RegisterClient, data};
  callbacks->interact_request = {InteractRequest, data};
  callbacks->interact_done = {InteractDone, data};
  callbacks->save_yourself_request = {SaveYourselfRequest, data};
  callbacks->save_yourself_phase2_request = {Phase2Request, data};
  callbacks->save_yourself_done = {SaveYourselfDone, data};
  callbacks->close_connection = {CloseConnection, data};
  callbacks->set_properties = {SetProperties, data};
  callbacks->delete_properties = {DeleteProperties, data};
  callbacks->get_properties = {GetProperties, data};
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
          SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
          SmsGetPropertiesProcMask;
  // A nonzero return accepts the client.
  return 1;
}

}  // namespace

int main() {
  Session session;
  char error[256] = {};
  // The error buffer receives SMlib's reason on failure.
  if (!SmsInitialize("zerelda-tests", "1", NewClient, &session, ThisMachine, sizeof error, error)) {
    std::fprintf(stderr, "session_end: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listening = nullptr;
  // Fails when no transport could be opened at all.
  if (!IceListenForConnections(&count, &listening, sizeof error, error) || count == 0) {
    std::fprintf(stderr, "session_end: %s\n", error);
    return 1;
  }
  for (int k = 0; k < count; ++k) IceSetHostBasedAuthProc(listening[k], ThisMachine);
  // This list is the value a program needs as SESSION_MANAGER. It is the first line printed.
  char* address = IceComposeNetworkIdList(count, listening);
  Say(address);
  std::free(address);

  std::string typed;
  while (!session.gone) {
    // fds[0] is standard input, fds[1..count] are the listeners, and the last entry is the client
    // connection once one exists. The list is rebuilt every round because the connection can
    // appear.
    std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}};
    for (int k = 0; k < count; ++k) fds.push_back({IceGetListenConnectionNumber(listening[k]), POLLIN, 0});
    if (session.connection) fds.push_back({IceConnectionNumber(session.connection), POLLIN, 0});
    // Waits indefinitely. A failed or interrupted poll just retries.
    if (::poll(fds.data(), fds.size(), -1) <= 0) continue;
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[64];
      const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      // End of input or a read error ends the program with status 1.
      if (got <= 0) return 1;
      // Input accumulates, so a command split across reads still matches. The buffer is cleared
      // only on a match, so a "die" typed before the save finishes is acted on at a later read.
      typed.append(buffer, static_cast<std::size_t>(got));
      if (typed.find("logout\n") != std::string::npos && session.client) {
        typed.clear();
        // A shutdown save of both kinds with no interaction, not fast.
        SmsSaveYourself(session.client, SmSaveBoth, True, SmInteractStyleNone, False);
      }
      if (typed.find("die\n") != std::string::npos && session.saved) {
        typed.clear();
        SmsDie(session.client);
      }
    }
    for (int k = 0; k < count; ++k) {
      // Only one connection is ever accepted. Once it exists, ready listeners are left alone.
      if (!(fds[1 + k].revents & POLLIN) || session.connection) continue;
      IceAcceptStatus accepted;
      session.connection = IceAcceptConnection(listening[k], &accepted);
      if (!session.connection) continue;
      // Processes messages until the ICE handshake is accepted or rejected.
      while (IceConnectionStatus(session.connection) == IceConnectPending) {
        IceProcessMessages(session.connection, nullptr, nullptr);
      }
    }
    if (session.connection && (fds.back().revents & (POLLIN | POLLHUP)) &&
        fds.back().fd == IceConnectionNumber(session.connection)) {
      // An I/O error, such as the client closing its end, also ends the session.
      if (IceProcessMessages(session.connection, nullptr, nullptr) == IceProcessMessagesIOError) {
        IceCloseConnection(session.connection);
        session.gone = true;
      }
    }
  }
  Say("gone");
  return 0;
}
