#pragma once

#include "CommandLine.h"

// Runs a checked command line; returns the exit status.
int RunCommand(const Options &options);

void PrintOut(const QString &text);
void PrintError(const QString &text);
