#pragma once

// The part of the MS-NRBF binary format that a tree of plain structs needs.
//
// A struct takes part by specialising `Schema`:
//
//   template <>
//   struct nrbf::Schema<Point> {
//     static constexpr std::string_view kName = "Point";
//     static void Members(auto& point, auto&& member) { member("X", point.x); ... }
//   };
//
// A member is a bool, an int32, a float, a string, such a struct, or a vector, array or optional
// vector of primitives or structs. Every struct and array is a record of its own that follows the
// one reference to it, so neither writing nor reading recurses. The reader is led by the C++ types:
// a stream can never choose what is built, share a record or form a cycle.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lodestone::nrbf {

template <class T>
struct Schema;

template <class T>
concept Primitive = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, float>;
template <class T>
concept Class = requires {
  Schema<T>::kName;
};
template <class T>
concept Array = std::ranges::range<T> && !std::same_as<T, std::string>;

enum class Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kClassWithMembersAndTypes = 5,
  kString = 6,
  kBinaryArray = 7,
  kReference = 9,
  kNull = 10,
  kEnd = 11,
  kLibrary = 12,
  kPrimitiveArray = 15,
};
enum class BinaryType : uint8_t { kPrimitive = 0, kString = 1, kClass = 4, kPrimitiveArray = 7 };
enum class PrimitiveType : uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };
enum class ArrayShape : uint8_t { kSingle = 0 };

inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;

template <Primitive T>
inline constexpr PrimitiveType kPrimitiveType = std::same_as<T, bool>    ? PrimitiveType::kBoolean
                                                : std::same_as<T, float> ? PrimitiveType::kSingle
                                                                         : PrimitiveType::kInt32;

static_assert(std::endian::native == std::endian::little,
              "values are copied as they lie in memory");

/// Appends values as the format spells them.
class Output {
 public:
  template <class... Values>
  Output& Put(const Values&... values) {
    (PutOne(values), ...);
    return *this;
  }

  std::string bytes;

 private:
  template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  void PutOne(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void PutOne(std::string_view text);
  void PutOne(const Output& other) { bytes += other.bytes; }
};

struct Malformed {};

/// Takes values from the front of a stream. Throws `Malformed` instead of reading past its end.
class Input {
 public:
  explicit Input(std::string_view bytes) : rest_(bytes) {}

  static void Require(bool condition) {
    if (!condition) throw Malformed();
  }
  size_t remaining() const { return rest_.size(); }
  bool At(Record record) const { return rest_.starts_with(static_cast<char>(record)); }

  template <class T>
  T Take() {
    T value;
    std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
    return value;
  }
  std::string_view TakeString();
  template <class T>
  void Expect(T value) {
    Require(Take<T>() == value);
  }
  void Expect(const Output& output) { Require(TakeBytes(output.bytes.size()) == output.bytes); }

 private:
  std::string_view TakeBytes(size_t count);

  std::string_view rest_;
};

/// The header and the one library record.
Output Preamble(std::string_view library);

template <class T>
void PutMemberType(const T&, Output& kinds, Output& details) {
  if constexpr (Primitive<T>) {
    kinds.Put(BinaryType::kPrimitive);
    details.Put(kPrimitiveType<T>);
  } else if constexpr (std::same_as<T, std::string>) {
    kinds.Put(BinaryType::kString);
  } else if constexpr (Class<T>) {
    kinds.Put(BinaryType::kClass);
    details.Put(Schema<T>::kName, kLibraryId);
  } else if constexpr (!Array<T>) {
    PutMemberType(typename T::value_type(), kinds, details);  // An optional.
  } else if constexpr (Primitive<typename T::value_type>) {
    kinds.Put(BinaryType::kPrimitiveArray);
    details.Put(kPrimitiveType<typename T::value_type>);
  } else {
    kinds.Put(BinaryType::kClass);
    details.Put(std::string(Schema<typename T::value_type>::kName).append("[]"), kLibraryId);
  }
}

/// What the first record of a class carries between its id and its values.
template <Class T>
Output Metadata() {
  Output names, kinds, details;
  int32_t count = 0;
  const T sample;
  Schema<T>::Members(sample, [&](std::string_view name, const auto& member) {
    ++count;
    names.Put(name);
    PutMemberType(member, kinds, details);
  });
  return Output().Put(Schema<T>::kName, count, names, kinds, details, kLibraryId);
}

/// What an array record carries around its length.
template <class Element>
struct ArrayLayout {
  static constexpr Record kRecord = Record::kBinaryArray;
  static Output Shape() { return Output().Put(ArrayShape::kSingle, /*rank*/ int32_t{1}); }
  static Output Type() {
    return Output().Put(BinaryType::kClass, Schema<Element>::kName, kLibraryId);
  }
};
template <Primitive Element>
struct ArrayLayout<Element> {
  static constexpr Record kRecord = Record::kPrimitiveArray;
  static Output Shape() { return {}; }
  static Output Type() { return Output().Put(kPrimitiveType<Element>); }
};

class Writer {
 public:
  template <Class T>
  static std::string Encode(const T& root, std::string_view library) {
    Writer writer;
    writer.out_ = Preamble(library);
    writer.WriteRecord(kRootId, root);
    for (; !writer.pending_.empty(); writer.pending_.pop_front()) writer.pending_.front()();
    return std::move(writer.out_.Put(Record::kEnd).bytes);
  }

 private:
  template <class T>
  void WriteValue(const T& value) {
    if constexpr (Primitive<T>) {
      out_.Put(value);
    } else if constexpr (std::same_as<T, std::string>) {
      out_.Put(Record::kString, ++lastId_, value);
    } else if constexpr (Class<T> || Array<T>) {
      const int32_t id = ++lastId_;
      out_.Put(Record::kReference, id);
      pending_.push_back([this, id, &value] { WriteRecord(id, value); });
    } else if (value) {
      WriteValue(*value);
    } else {
      out_.Put(Record::kNull);
    }
  }

  template <Class T>
  void WriteRecord(int32_t id, const T& value) {
    const auto [described, isFirst] = metadataIds_.try_emplace(Schema<T>::kName, id);
    if (isFirst) {
      out_.Put(Record::kClassWithMembersAndTypes, id, Metadata<T>());
    } else {
      out_.Put(Record::kClassWithId, id, described->second);
    }
    Schema<T>::Members(value, [&](std::string_view, const auto& member) { WriteValue(member); });
  }

  template <Array T>
  void WriteRecord(int32_t id, const T& values) {
    using Layout = ArrayLayout<typename T::value_type>;
    out_.Put(Layout::kRecord, id, Layout::Shape(), static_cast<int32_t>(values.size()),
             Layout::Type());
    for (const typename T::value_type& value : values) WriteValue(value);
  }

  Output out_;
  int32_t lastId_ = kLibraryId;
  std::map<std::string_view, int32_t> metadataIds_;
  std::deque<std::function<void()>> pending_;
};

class Reader {
 public:
  /// Nothing for a stream that is damaged, holds other types or a number that is not finite.
  template <Class T>
  static std::optional<T> Decode(std::string_view bytes, std::string_view library) {
    try {
      T root;
      Reader reader(bytes);
      reader.in_.Expect(Preamble(library));
      reader.Await(kRootId, root);
      reader.ReadRecords();
      return root;
    } catch (const Malformed&) {
      return std::nullopt;
    }
  }

 private:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  void ReadRecords();
  /// Ids are new and positive because they rise.
  int32_t TakeNewId();
  /// Refuses a count that the rest of the stream cannot hold, before anything is allocated for it.
  size_t TakeCount(bool ofRecords);

  template <class T>
  void Await(int32_t id, T& target) {
    awaited_.emplace(id, [this, id, &target](Record record) { ReadRecord(record, id, target); });
  }

  template <class T>
  void ReadValue(T& value) {
    if constexpr (std::same_as<T, bool>) {
      const auto byte = in_.Take<uint8_t>();
      Input::Require(byte <= 1);
      value = byte;
    } else if constexpr (Primitive<T>) {
      value = in_.Take<T>();
      Input::Require(std::isfinite(value));
    } else if constexpr (std::same_as<T, std::string>) {
      in_.Expect(Record::kString);
      TakeNewId();
      value = in_.TakeString();
    } else if constexpr (Class<T> || Array<T>) {
      in_.Expect(Record::kReference);
      Await(TakeNewId(), value);
    } else if (in_.At(Record::kNull)) {
      in_.Expect(Record::kNull);
    } else {
      ReadValue(value.emplace());
    }
  }
  void ReadValue(std::vector<bool>::reference bit) {
    bool value = false;
    ReadValue(value);
    bit = value;
  }

  template <Class T>
  void ReadRecord(Record record, int32_t id, T& value) {
    const auto [described, isFirst] = metadataIds_.try_emplace(Schema<T>::kName, id);
    Input::Require(record == (isFirst ? Record::kClassWithMembersAndTypes : Record::kClassWithId));
    if (isFirst) {
      in_.Expect(Metadata<T>());
    } else {
      in_.Expect(described->second);
    }
    Schema<T>::Members(value, [&](std::string_view, auto& member) { ReadValue(member); });
  }

  template <Array T>
  void ReadRecord(Record record, int32_t /*id*/, T& values) {
    using Layout = ArrayLayout<typename T::value_type>;
    Input::Require(record == Layout::kRecord);
    in_.Expect(Layout::Shape());
    const size_t count = TakeCount(Class<typename T::value_type>);
    in_.Expect(Layout::Type());
    if constexpr (requires { values.resize(count); }) values.resize(count);
    Input::Require(values.size() == count);
    for (size_t i = 0; i < count; ++i) ReadValue(values[i]);
  }

  Input in_;
  int32_t lastId_ = kLibraryId;
  std::map<std::string_view, int32_t> metadataIds_;
  std::map<int32_t, std::function<void(Record)>> awaited_;
};

}  // namespace lodestone::nrbf
