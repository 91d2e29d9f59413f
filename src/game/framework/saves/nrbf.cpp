/*
 * Holds the parts of the format that do not depend on a struct's type: string lengths,
 * bounds-checked reads, the preamble and the loop over records. Bad input throws `Malformed`,
 * which `Reader::Decode` turns into an empty result.
 */
#include "game/framework/saves/nrbf.h"

namespace lodestone::nrbf {
namespace {

// A string's length is written seven bits at a time, lowest first, in at most five bytes.
constexpr int kLengthBitsPerByte = 7;
constexpr int kMaxLengthBytes = 5;
constexpr uint8_t kMoreLength = 0x80;

/// No record is shorter than its type, its id and one more id or length.
constexpr size_t kMinRecordSize = 9;

}  // namespace

void Output::PutOne(std::string_view text) {
  size_t length = text.size();
  // A length of 300 gives 0xAC (its low seven bits, 44, plus the marker 0x80) and then 0x02.
  for (; length >= kMoreLength; length >>= kLengthBitsPerByte) {
    PutOne(static_cast<uint8_t>(length | kMoreLength));
  }
  PutOne(static_cast<uint8_t>(length));
  bytes += text;
}

std::string_view Input::TakeBytes(size_t count) {
  Require(count <= rest_.size());
  const std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return taken;
}

std::string_view Input::TakeString() {
  uint64_t length = 0;
  for (int i = 0; i < kMaxLengthBytes; ++i) {
    const uint64_t byte = Take<uint8_t>();
    length |= (byte % kMoreLength) << (i * kLengthBitsPerByte);
    if (byte < kMoreLength) return TakeBytes(length);
  }
  throw Malformed();
}

Output Preamble(std::string_view library) {
  constexpr int32_t kNoHeaders = -1, kMajorVersion = 1, kMinorVersion = 0;
  return Output()
      .Put(Record::kHeader, kRootId, kNoHeaders, kMajorVersion, kMinorVersion)
      .Put(Record::kLibrary, kLibraryId, library);
}

void Reader::ReadRecords() {
  while (!awaited_.empty()) {
    const auto record = in_.Take<Record>();
    // Taking the entry out first means that an id is read once at most, while its callback can add
    // further ids. An id that nobody awaits is refused.
    const auto target = awaited_.extract(in_.Take<int32_t>());
    Input::Require(!target.empty());
    target.mapped()(record);
  }
  in_.Expect(Record::kEnd);
  Input::Require(in_.remaining() == 0);
}

int32_t Reader::TakeNewId() {
  const auto id = in_.Take<int32_t>();
  Input::Require(id > lastId_);
  return lastId_ = id;
}

size_t Reader::TakeCount(bool ofRecords) {
  const auto count = in_.Take<int32_t>();
  Input::Require(count >= 0);
  const size_t elementSize = ofRecords ? kMinRecordSize : 1;
  // Room is also reserved for records already awaited. With 100 bytes left and two awaited, nine
  // more records fit: 81 + 18 = 99.
  Input::Require(static_cast<size_t>(count) * elementSize + awaited_.size() * kMinRecordSize <=
                 in_.remaining());
  return static_cast<size_t>(count);
}

}  // namespace lodestone::nrbf
