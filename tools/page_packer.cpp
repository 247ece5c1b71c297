// Build-time generator: the browser version's one page. It puts the
// program's JavaScript and its wasm into the page's shell at the
// {{{ SCRIPT }}} mark, so that the page also runs from file:// (a USB stick,
// a file share). The wasm goes in packed (a plain LZ77, below) and as
// base64 in an element the script reads; the loader (wasm_loader.js)
// unpacks it and hands it to the program through Module.instantiateWasm.
// Packed, the page is half the size, and the browser has half as much text
// to read before the program starts.
//
// The packed form: the unpacked size, then runs of literal bytes each
// followed by a copy of earlier output until that size is reached. Every
// number is a varint (7 bits a byte, low bits first, the high bit set on
// all but the last byte): a run is the count of literals and the literals,
// then, unless the output is complete, a copy's length (at least 4) and its
// distance back (at least 1; a copy may overlap what it makes).
//
// The packer unpacks what it made and compares it before it writes.
//
// usage: page_packer SHELL.html PROGRAM.js PROGRAM.wasm LOADER.js OUTPUT.html
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMinMatch = 6;
constexpr std::size_t kMaxMatch = 1 << 16;
constexpr std::size_t kWindow = 1 << 20;
// Earlier places with the same four bytes that are tried for each match.
constexpr int kChainDepth = 96;
constexpr int kHashBits = 16;

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void put_varint(Bytes& out, std::size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

std::uint32_t hash4(const std::uint8_t* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 |
                          static_cast<std::uint32_t>(p[3]) << 24;
  return (v * 2654435761u) >> (32 - kHashBits);
}

class Packer {
 public:
  explicit Packer(const Bytes& in) : in_(in), head_(1u << kHashBits, -1), prev_(in.size(), -1) {}

  Bytes pack() {
    Bytes out;
    put_varint(out, in_.size());
    std::size_t literals_from = 0;
    std::size_t at = 0;
    while (at < in_.size()) {
      Match m = longest(at);
      // One step of lazy matching: a longer match at the next byte wins.
      if (m.length >= kMinMatch && at + 1 < in_.size()) {
        insert(at);
        const Match next = longest(at + 1);
        if (next.length > m.length + 1) {
          ++at;
          m = next;
        }
      }
      if (m.length < kMinMatch) {
        insert(at);
        ++at;
        continue;
      }
      put_varint(out, at - literals_from);
      out.insert(out.end(), in_.begin() + static_cast<std::ptrdiff_t>(literals_from),
                 in_.begin() + static_cast<std::ptrdiff_t>(at));
      put_varint(out, m.length);
      put_varint(out, m.distance);
      for (std::size_t i = 0; i < m.length; ++i) insert(at + i);
      at += m.length;
      literals_from = at;
    }
    put_varint(out, in_.size() - literals_from);
    out.insert(out.end(), in_.begin() + static_cast<std::ptrdiff_t>(literals_from), in_.end());
    return out;
  }

 private:
  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  // Each place goes into the chains once, in order.
  void insert(std::size_t at) {
    if (at + kMinMatch > in_.size() || at < inserted_) return;
    inserted_ = at + 1;
    const std::uint32_t h = hash4(&in_[at]);
    prev_[at] = head_[h];
    head_[h] = static_cast<std::ptrdiff_t>(at);
  }

  Match longest(std::size_t at) const {
    Match best;
    if (at + kMinMatch > in_.size()) return best;
    const std::size_t most = std::min(kMaxMatch, in_.size() - at);
    std::ptrdiff_t candidate = head_[hash4(&in_[at])];
    for (int depth = 0; candidate >= 0 && depth < kChainDepth;
         ++depth, candidate = prev_[static_cast<std::size_t>(candidate)]) {
      const auto from = static_cast<std::size_t>(candidate);
      if (at - from > kWindow) break;
      std::size_t length = 0;
      while (length < most && in_[from + length] == in_[at + length]) ++length;
      if (length > best.length) best = {length, at - from};
      if (length == most) break;
    }
    return best;
  }

  const Bytes& in_;
  std::vector<std::ptrdiff_t> head_;
  std::vector<std::ptrdiff_t> prev_;
  // The places below this are in the chains already.
  std::size_t inserted_ = 0;
};

bool get_varint(const Bytes& in, std::size_t& at, std::size_t& value) {
  value = 0;
  for (int shift = 0; at < in.size() && shift < 64; shift += 7) {
    const std::uint8_t b = in[at++];
    value |= static_cast<std::size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// The packed form read back, as the loader reads it; false where it is not
// well formed.
bool unpack(const Bytes& in, Bytes& out) {
  std::size_t at = 0;
  std::size_t size = 0;
  if (!get_varint(in, at, size)) return false;
  out.clear();
  out.reserve(size);
  while (out.size() < size) {
    std::size_t literals = 0;
    if (!get_varint(in, at, literals) || literals > in.size() - at) return false;
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(at),
               in.begin() + static_cast<std::ptrdiff_t>(at + literals));
    at += literals;
    if (out.size() >= size) break;
    std::size_t length = 0;
    std::size_t distance = 0;
    if (!get_varint(in, at, length) || !get_varint(in, at, distance) || distance == 0 ||
        distance > out.size())
      return false;
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
  return out.size() == size && at == in.size();
}

std::string base64(const Bytes& in) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(in[i]) << 16 |
                            (i + 1 < in.size() ? static_cast<std::uint32_t>(in[i + 1]) << 8 : 0) |
                            (i + 2 < in.size() ? in[i + 2] : 0);
    out += digits[n >> 18 & 63];
    out += digits[n >> 12 & 63];
    out += i + 1 < in.size() ? digits[n >> 6 & 63] : '=';
    out += i + 2 < in.size() ? digits[n & 63] : '=';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: page_packer SHELL.html PROGRAM.js PROGRAM.wasm LOADER.js OUTPUT.html\n";
    return 2;
  }
  std::string shell, program, wasm_text, loader;
  if (!read_file(argv[1], shell) || !read_file(argv[2], program) ||
      !read_file(argv[3], wasm_text) || !read_file(argv[4], loader)) {
    std::cerr << "page_packer: cannot read the inputs\n";
    return 1;
  }
  const std::string mark = "{{{ SCRIPT }}}";
  const std::size_t at = shell.find(mark);
  if (at == std::string::npos) {
    std::cerr << "page_packer: " << argv[1] << " has no " << mark << "\n";
    return 1;
  }
  // A script may not hold its own end tag.
  if (program.find("</script") != std::string::npos ||
      loader.find("</script") != std::string::npos) {
    std::cerr << "page_packer: a script holds </script\n";
    return 1;
  }
  const Bytes wasm(wasm_text.begin(), wasm_text.end());
  const Bytes packed = Packer(wasm).pack();
  Bytes check;
  if (!unpack(packed, check) || check != wasm) {
    std::cerr << "page_packer: the packed program does not unpack to itself\n";
    return 1;
  }
  std::ostringstream page;
  page << shell.substr(0, at) << "<script type=\"application/octet-stream\" id=\"program\">"
       << base64(packed) << "</script>\n<script>\n"
       << loader << "</script>\n<script>\n"
       << program << "</script>" << shell.substr(at + mark.size());
  std::ofstream out(argv[5], std::ios::binary);
  out << page.str();
  if (!out.flush()) {
    std::cerr << "page_packer: cannot write " << argv[5] << "\n";
    return 1;
  }
  std::cout << "page_packer: wasm " << wasm.size() << " bytes, packed " << packed.size()
            << ", page " << page.str().size() << "\n";
  return 0;
}
