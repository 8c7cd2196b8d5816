#pragma once
// Reading a subcommand's input: a file whole, or standard input for "-".
#include <string>

// Reads every byte of `name` ("-": standard input) into `bytes`. On failure
// writes one line to standard error -- zelto-convert: Unable to open file
// "NAME": reason -- and returns false.
bool ReadInput(const std::string& name, std::string& bytes);

// Writes `bytes` to standard output; on failure reports it on standard error
// and returns false.
bool WriteOutput(const std::string& bytes);
