// Test-only writer of .air files: entries of record number, size and data, little-endian.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class AirFileWriter {
 public:
  using Bytes = std::vector<uint8_t>;

  static void PutInt32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  static void PutDouble(Bytes& b, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }

  // A raw entry; `size` is written as given (a test may lie about it).
  AirFileWriter& Entry(int32_t number, int32_t size, const Bytes& data) {
    PutInt32(bytes_, number);
    PutInt32(bytes_, size);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  AirFileWriter& Record(int32_t number, const Bytes& data) {
    return Entry(number, static_cast<int32_t>(data.size()), data);
  }
  // A count-and-points table.
  AirFileWriter& Table(int32_t number, const std::vector<std::pair<double, double>>& points) {
    Bytes d;
    PutInt32(d, static_cast<int32_t>(points.size()));
    for (const auto& p : points) {
      PutDouble(d, p.first);
      PutDouble(d, p.second);
    }
    return Record(number, d);
  }
  // A two-dimensional table: rows of 14 doubles, cell (i, j) = 10 i + j.
  AirFileWriter& Table2D(int32_t number, int32_t rows, int32_t columns) {
    Bytes d;
    PutInt32(d, rows);
    PutInt32(d, columns);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < 14; ++j) PutDouble(d, 10.0 * i + j);
    return Record(number, d);
  }
  AirFileWriter& Raw(const Bytes& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }

  Bytes Take() { return std::move(bytes_); }
  std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  Bytes bytes_;
};
