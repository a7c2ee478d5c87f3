#pragma once

// From here on SIGTERM (as a logout sends) and SIGHUP (a closed terminal) end the event
// loop without a question, so that the program ends the normal way: the window goes and
// takes its emulators and their temporary files with it. Once, after the application
// object exists.
void quitOnTerminationSignals();
