// The entry points of libFuzzer: lodestone_fuzz --target=NAME CORPUS [its own options]

#include <fmt/core.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/targets.h"

namespace {
// Never destroyed: the fuzzer ends the process from wherever it is.
lodestone::FuzzTarget* target = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  constexpr std::string_view kOption = "--target=";
  const std::string_view first = *argc > 2 ? (*argv)[1] : "";
  if (first.starts_with(kOption)) {
    target = lodestone::FuzzTarget::Named(first.substr(kOption.size())).release();
  }
  if (!target) {
    fmt::print(stderr, "usage: lodestone_fuzz --target=checkpoint|preferences|scene CORPUS\n");
    std::exit(EXIT_FAILURE);
  }
  const std::filesystem::path corpus = (*argv)[2];
  if (std::filesystem::is_regular_file(corpus)) return 0;  // One input, to reproduce a fault.
  std::filesystem::create_directories(corpus);
  int number = 0;
  for (const std::string& seed : target->Seeds()) {
    std::ofstream(corpus / fmt::format("seed-{}", number++), std::ios::binary) << seed;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Feed({reinterpret_cast<const char*>(data), size});
  return 0;
}
