// The literal sieve against a plain search for every literal, in every form this processor runs. The input is
// a count of literals, each literal (a length, then its bytes), then the text, which is scanned from a copy of
// exactly its size so that a read past either end is seen by the address sanitizer.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/search/literal_sieve.h"
#include "fuzz_input.h"
#include "search/sieve_occurrences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  std::vector<std::string> literals(1 + in.byte() % 24);
  for (std::string& literal : literals) {
    const uint8_t* bytes = nullptr;
    const size_t length = in.take(1 + in.byte() % 12, &bytes);
    literal.assign(reinterpret_cast<const char*>(bytes), length);
  }
  const auto sieve = search::LiteralSieve::make(literals);
  FUZZ_CHECK(sieve != nullptr || literals.back().empty());  // the input ran out before the last literal
  if (sieve == nullptr) return 0;
  const std::string text(reinterpret_cast<const char*>(in.rest()), in.remaining());
  const auto expected = sieve_check::plain_occurrences(literals, text);
  const std::unique_ptr<uint8_t[]> exact(new uint8_t[text.size()]);
  std::memcpy(exact.get(), text.data(), text.size());
  for (uint32_t form = 0; form < search::LiteralSieve::forms(); ++form) {
    bool in_order = false;
    FUZZ_CHECK(sieve_check::sieve_occurrences(*sieve, form, exact.get(), text.size(), &in_order) == expected);
    FUZZ_CHECK(in_order);
  }
  return 0;
}
