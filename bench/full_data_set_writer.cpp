// Saves the benchmarks' full data set (full_data_set.h) in a new directory,
// for a run of the real program on it outside the benchmarks: the recording
// of what the start runs (scripts/record-start-layout).
//   full_data_set_writer DIRECTORY
#include <cstdio>
#include <exception>
#include <filesystem>

#include "full_data_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: full_data_set_writer DIRECTORY\n", stderr);
    return 2;
  }
  try {
    // A directory that exists may hold a data set already, which the load
    // would take in.
    if (!std::filesystem::create_directory(argv[1])) {
      std::fprintf(stderr, "full_data_set_writer: %s exists\n", argv[1]);
      return 1;
    }
    bench_data::WriteFullDataSet(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "full_data_set_writer: %s\n", error.what());
    return 1;
  }
  return 0;
}
