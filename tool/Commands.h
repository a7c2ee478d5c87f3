#pragma once

#include "CommandLine.h"

// Runs a checked command line; returns the exit status.
int runCommand(const Options &options);

// Whether all of `text` reached the standard output; when it did not, the reason is printed.
bool printOut(const QString &text);
// One line on the standard error, with what could steer a terminal escaped.
void printError(const QString &text);
