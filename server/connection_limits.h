#pragma once
// How much of the cloud server one connection, and one address, may hold.
#include <string>

namespace tevra::server {

struct ConnectionLimits {
    int workers = 0;              // 0: one per core, at least 8
    int per_address = 32;         // connections one address may hold open, waiting included
    int workers_per_address = 0;  // 0: half the workers, so other addresses always find one
    double head_seconds = 10;     // the request line and headers must be in within this
    double request_seconds = 40;  // then the body, and later the reply, within this
    double io_seconds = 10;       // the longest wait for any one read or write
    // A connection still sending must average this many bytes a second since it was accepted,
    // once it is older than `rate_grace_seconds`; slower ones are dropped.
    double min_rate = 500;
    double rate_grace_seconds = 3;
    // Connections still sending their requests, all addresses together; a new one beyond this
    // drops the slowest.
    int max_sending = 4096;
    // A reverse proxy in front: its connections carry many clients, so they are not held to
    // one address's share, and its X-Forwarded-For names the client. Empty: none.
    std::string trusted_proxy;
};

}  // namespace tevra::server
