#pragma once
// Data files that the application module reads as they are (it says so
// through AppReadsFileAsIs): binary meshes, formats where "#" and blank
// lines mean something. They skip the cleaning, and may be as large as the
// computer's memory, since a module's data take about as much memory as
// such a file's bytes.
#include <cstdint>
#include <string>

// The larger of the cleaned files' limit and the physical memory.
std::uint64_t MaxUnalteredDataFileBytes();

// Up to size of the file's first bytes; empty when the path is no regular
// file or cannot be read (the cleaning then refuses it with its reason).
// A FIFO or a device in the file's place never blocks.
std::string DataFileStart(const std::string& path, std::size_t size);

// Raises the AppError of a path that is no regular file, is empty or is
// larger than MaxUnalteredDataFileBytes().
void CheckUnalteredDataFile(const std::string& path);
