#pragma once

// How many TCP connections this process holds open to `port` on this machine: what a connection
// that was released without being closed leaves behind.
int OpenConnectionsTo(unsigned port);
