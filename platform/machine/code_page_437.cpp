/*
 * Converts text between UTF-8 and code page 437 through one constant table, indexed by the byte
 * minus 128; numbers below 128 are the same on both sides. Incoming UTF-8 is read by decode one
 * sequence at a time, and outgoing UTF-8 is built by append_utf8. No conversion of a string fails:
 * what is malformed or has no byte becomes '?' or U+FFFD, and reading goes on.
 */
#include "platform/interface/code_page_437.h"

#include <array>

namespace {

// Code points of the bytes 128..255.
constexpr std::array<char32_t, 128> kUpperHalf = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes yield
// U+FFFD one byte at a time.
char32_t decode(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // The lead byte's top bits give the length; a stray continuation byte, or 0xF8 and above, gives
  // 0.
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload: C3 A9 starts as 3, then (3 << 6) | 0x29 makes 0xE9, é.
  char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a good character right after a broken sequence is still
      // read.
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

int cp437_from_code_point(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // The table is in byte order, not code point order, hence the linear search: é at index 2 gives
  // 130.
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == cp) return static_cast<int>(128 + i);
  return -1;
}

std::string cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // U+FFFD has no entry in the table, so each malformed byte also ends as '?'.
    int byte = cp437_from_code_point(decode(utf8, i));
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = decode(text, i);
    // The decoder lets through what well-formed UTF-8 excludes: longer
    // forms than needed, surrogates and code points beyond U+10FFFF.
    std::string character;
    append_utf8(character, cp);
    // Encoding again gives the shortest form, so a longer one shows by its size: C0 80 decodes to
    // 0, which takes one byte, not two. A malformed byte lands here too (one byte read, three
    // written), while a genuine U+FFFD passes.
    if (character.size() != i - at || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      i = at + 1;
      character.clear();
      append_utf8(character, U'\uFFFD');
    }
    out += character;
  }
  return out;
}

std::string utf8_from_cp437(unsigned char byte) {
  std::string out;
  append_utf8(out, byte < 128 ? char32_t{byte} : kUpperHalf[byte - 128]);
  return out;
}
