/*
 * Passes everything on to the peer's `Link`, which alone decides whether the connection is open;
 * no frame is queued here.
 */
#include "engine/net/Connection.h"

#include "engine/net/Link.h"

namespace Galeborne::Net {

Connection::Connection(int id, std::shared_ptr<Link> link) : id(id), link(std::move(link)) {}

std::string Connection::RemoteAddress() const {
    return link->Peer().Host();
}

bool Connection::IsOpen() const {
    return link->IsOpen();
}

void Connection::Disconnect() {
    link->Close();
}

void Connection::SendFrame(Bytes frame) {
    link->SendReliable(frame);
}

}
