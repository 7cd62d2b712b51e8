// The filling of the host API's launcher table (session/dialoglaunchers.h) with this edition's
// dialogs' launchers. The library fills it when it is loaded, before the host's first call; the
// table then holds each launcher this edition has. Runs on the host's thread.
#pragma once

namespace launchertable {

// Puts this edition's launchers into their rows; calling it again changes nothing.
void Fill();

}  // namespace launchertable
