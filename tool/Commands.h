#pragma once

#include "CommandLine.h"

// Runs a checked command line; returns the exit status.
int runCommand(const Options &options);

void printOut(const QString &text);
void printError(const QString &text);
