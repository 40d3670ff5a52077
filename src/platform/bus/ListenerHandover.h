#pragma once

namespace z3::bus {

// The host-action listener's hand-over between `z3ctl listen` and the
// program: one listener per user.
//
// `z3ctl listen` owns org.zerrat.Z3.Listener on the session bus while it
// listens (claimListenerName); the program, finding the listener lock held,
// asks that owner to stop (askListenerToStop) with the signal listen stops
// on, then takes the lock once it is free. Without a session bus neither
// happens and the lock alone decides, as before.

// Owns the name for as long as the process runs; false without a bus or
// when another process owns it.
bool claimListenerName();

// Sends SIGTERM to the process that owns the listener's name, when there
// is one. True when it was asked.
bool askListenerToStop();

} // namespace z3::bus
