#pragma once

// A growable byte buffer for decoded text. Unlike std::string it does not
// clear the room it grows into, so a decoder can reserve the most bytes its
// input may need, write, and keep only what it wrote.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace jet {

class TextBuffer {
 public:
  // Room for at least `n` more bytes after the current end; write there, then
  // grow(count) to keep them.
  char* room(std::size_t n) {
    if (cap_ - size_ < n) {
      std::size_t cap = cap_ ? cap_ : 256;
      while (cap - size_ < n) cap *= 2;
      auto bigger = std::make_unique_for_overwrite<char[]>(cap);
      if (size_) std::memcpy(bigger.get(), data_.get(), size_);
      data_ = std::move(bigger);
      cap_ = cap;
    }
    return data_.get() + size_;
  }
  void grow(std::size_t n) { size_ += n; }
  void append(const char* p, std::size_t n) {
    std::memcpy(room(n), p, n);
    size_ += n;
  }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }
  void clear() { size_ = 0; }
  // Keeps the first n bytes (n at most size()).
  void truncate(std::size_t n) { size_ = n; }
  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  const char* data() const { return data_.get(); }
  std::string_view view() const { return std::string_view(data_.get(), size_); }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

}  // namespace jet
