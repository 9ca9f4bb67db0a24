// drophaven --record FILE: the session written down as a headless script.
#pragma once

#include <filesystem>
#include <string>

// Starts the record at path (UTF-8, absolute): writes the starting
// "data.dph" of the current directory, the game directory, into a comment
// at its top, and records every input the machine takes from now on.
// Returns -1 when recording; otherwise the exit code to end with and a
// sentence for the player in problem: 2 for a name that cannot take a
// record (one of the game's own files, here or in installed, or anything
// but a plain file), 1 when the system refuses to make the file.
//
// The record is put in place when the process ends; one that could not be
// written whole is then told with report and makes a normal end exit code 1.
int RecordSessionTo(const std::string& path, const std::filesystem::path& installed,
                    void (*report)(const char* text), std::string& problem);
