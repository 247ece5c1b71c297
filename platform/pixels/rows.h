// A set of the screen's rows: which rows of a picture changed. The device
// marks the rows it draws on, and each step from the page to the host's
// pixels (the afterglow, the composed frame, the painter) takes in, compares
// and copies only those.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/interface/screen.h"

namespace vpc {

class Rows {
 public:
  static Rows all() {
    Rows rows;
    rows.add(0, kScreenHeight - 1);
    return rows;
  }

  void add(int y) {
    if (y >= 0 && y < kScreenHeight) words_[y >> 6] |= std::uint64_t{1} << (y & 63);
  }
  // Rows `first` to `last`, both included, as far as they are on the screen.
  void add(int first, int last) {
    if (first < 0) first = 0;
    if (last >= kScreenHeight) last = kScreenHeight - 1;
    for (int y = first; y <= last; ++y) words_[y >> 6] |= std::uint64_t{1} << (y & 63);
  }
  void remove(int y) {
    if (y >= 0 && y < kScreenHeight) words_[y >> 6] &= ~(std::uint64_t{1} << (y & 63));
  }
  bool contains(int y) const {
    return y >= 0 && y < kScreenHeight && (words_[y >> 6] >> (y & 63) & 1) != 0;
  }
  bool empty() const {
    for (std::uint64_t w : words_)
      if (w != 0) return false;
    return true;
  }
  int count() const {
    int n = 0;
    for (std::uint64_t w : words_) n += std::popcount(w);
    return n;
  }
  void clear() { words_ = {}; }

  Rows& operator|=(const Rows& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
    return *this;
  }
  friend Rows operator|(Rows a, const Rows& b) { return a |= b; }
  bool operator==(const Rows&) const = default;

  // Calls `f(y)` for each row, top to bottom.
  template <typename F>
  void for_each(F f) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      for (std::uint64_t w = words_[i]; w != 0; w &= w - 1)
        f(static_cast<int>(i * 64) + std::countr_zero(w));
  }
  // Calls `f(first, end)` for each run of neighbouring rows [first, end),
  // top to bottom.
  template <typename F>
  void for_each_span(F f) const {
    int first = -1;
    int end = -1;
    for_each([&](int y) {
      if (y != end) {
        if (first >= 0) f(first, end);
        first = y;
      }
      end = y + 1;
    });
    if (first >= 0) f(first, end);
  }

  // The band [first, end) from the first row to the last; empty (first ==
  // end) when there are none.
  struct Band {
    int first = 0;
    int end = 0;
  };
  Band band() const {
    Band band;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i] == 0) continue;
      const int top = static_cast<int>(i * 64) + std::countr_zero(words_[i]);
      if (band.first == band.end) band.first = top;
      band.end = static_cast<int>(i * 64) + 64 - std::countl_zero(words_[i]);
    }
    return band;
  }

 private:
  std::array<std::uint64_t, (kScreenHeight + 63) / 64> words_{};
};

}  // namespace vpc
