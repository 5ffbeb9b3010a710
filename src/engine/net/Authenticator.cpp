#include "engine/net/Authenticator.h"

#include "engine/net/ClientWorld.h"
#include "engine/net/ServerSession.h"

namespace Galeborne::Net {

void Authenticator::AdmitConnection(Connection& connection) {
    if (const auto server = ServerSession::Current) server->Admit(connection);
}

void Authenticator::RefusedConnection(const Connection& connection) {
    if (const auto server = ServerSession::Current) server->Refused(connection);
}

void Authenticator::AdmitClient() {
    if (const auto client = ClientWorld::Current) client->Admit();
}

void Authenticator::RefuseClient() {
    if (Manager* manager = Manager::Instance()) manager->StopClient();
}

}
