// Writes a made-up memory file, or a long made-up conversation.
//
//   make_memory DIR MEGABYTES [RELATED] [SEED]   DIR/Memory.dat of about
//       MEGABYTES of statements and RELATED related-word entries
//   make_memory --conversation LINES [SEED]      LINES chat lines on stdout
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "MemoryGenerator.h"
#include "knowledge/MemoryFile.h"
#include "system/SystemPorts.h"

using namespace zerelda;

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--conversation") {
    const long lines = std::atol(argv[2]);
    MemoryGenerator generator(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 7);
    for (long k = 0; k < lines; ++k) std::cout << ToUtf8(generator.ChatLine()) << "\n";
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_memory DIR MEGABYTES [RELATED] [SEED] | --conversation LINES [SEED]\n");
    return 2;
  }
  const double megabytes = std::atof(argv[2]);
  const long related = argc > 3 ? std::atol(argv[3]) : 0;
  MemoryGenerator generator(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
  // The file holds the eight scrambled characters in two bytes each.
  const auto fileBytes = [](TextView statement) {
    std::size_t bytes = statement.size() + kSeparator.size();
    for (char32_t c : statement) bytes += TextView(U" etaoins").find(c) != TextView::npos ? 1 : 0;
    return bytes;
  };
  const auto target = static_cast<std::size_t>(megabytes * 1'000'000);
  Text text;
  for (std::size_t bytes = 0; bytes < target;) {
    const Text statement = generator.Statement();
    bytes += fileBytes(statement);
    text += statement;
    text += kSeparator;
  }
  MemoryStore memory;
  memory.SetMemoryText(std::move(text));
  memory.SetMatchWordsText(generator.MatchWordsText(static_cast<std::size_t>(related)));
  DiskFiles files(argv[1]);
  if (!WriteMemoryFile(files, nullptr, memory)) {
    std::fprintf(stderr, "make_memory: cannot write %s/Memory.dat\n", argv[1]);
    return 1;
  }
  return 0;
}
