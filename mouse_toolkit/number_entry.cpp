// The number entry field: one real number edited in a row of red character
// cells, with an optional yellow comment box beside or below the field.
//
// An entry pass draws the cells with the white underline cursor on cell 1
// and the comment box, then takes one key per poll until Enter, Ctrl+N or a
// click. The cells are joined without their blanks and converted; text that
// does not convert is blanked from the offending position and the next pass
// begins, so only a number ever leaves the field. Key codes are the byte read
// or, after a 0, the scan code in the same code space: K, M and S act like
// Left, Right and Del, and Alt+B (scan code 48) types the digit 0. A comma
// types the decimal point.
//
// The same cells and keys also take a text that is no number, a date, and
// give it back as typed; there Escape leaves the field.
#include "mouse_toolkit/number_entry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/pc_keys.h"

namespace {

constexpr int kMaxCells = 20;
constexpr std::size_t kCommentLength = 28;
// ZAHLAUSGABE takes the decimals as 8 bits.
constexpr int kMaxDecimals = 255;

using keys::kBackspace;
using keys::kCtrlN;
using keys::kDel;
using keys::kEnter;
using keys::kEscape;
using keys::kLeft;
using keys::kNeutral;
using keys::kRight;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_typable(std::uint8_t code) {
  return code == ' ' || code == '+' || code == '-' || code == '.' || (code >= '0' && code <= '9') ||
         code == 'E' || code == 'e';
}

// A German keyboard's keypad gives a comma for the decimal point; it types
// the point.
std::uint8_t as_typed(std::uint8_t code) {
  return code == ',' ? '.' : code;
}

// The comment box's rectangle and the screen under it, kept in TEXTEINP_
// from its drawing to its restoring; released also when the program ends
// while the field waits.
class CommentBox {
 public:
  CommentBox(int xpos, int ypos, int cells) {
    bx_ = xpos + 8 * cells + 30;
    by_ = ypos - 3;
    if (bx_ + 240 >= 640) {
      bx_ = xpos - 60;
      by_ = ypos + 13;
    }
  }
  ~CommentBox() { release(); }
  CommentBox(const CommentBox&) = delete;
  CommentBox& operator=(const CommentBox&) = delete;

  void draw(const std::string& comment) {
    TEXTEINSIZE_ = ImageSize(bx_, by_, bx_ + 240, by_ + 16);
    TEXTEINP_ = std::make_unique<std::uint8_t[]>(TEXTEINSIZE_);
    GetImage(bx_, by_, bx_ + 240, by_ + 16, TEXTEINP_.get());
    BLOCK(bx_, by_, bx_ + 240, by_ + 16, 0);
    RECHTECK(bx_, by_, bx_ + 240, by_ + 16, LightGreen);
    AKCOLORALT = AKCOLOR;
    SETAKCOLOR(Yellow);
    BLOCK(bx_ + 2, by_ + 2, bx_ + 236, by_ + 14, AKCOLOR);
    TEXTINVERSE(bx_ + 5, by_ + 3, comment);
    SETAKCOLOR(AKCOLORALT);
  }

  void restore() {
    if (!TEXTEINP_) return;
    PutImage(bx_, by_, TEXTEINP_.get(), CopyPut);
    release();
  }

 private:
  static void release() {
    TEXTEINP_.reset();
    TEXTEINSIZE_ = 0;
  }

  int bx_;
  int by_;
};

// The cells 1..count of the field at (x, y); a blank stands for an empty cell.
class Cells {
 public:
  Cells(int x, int y, int count, const std::string& start) : x_(x), y_(y), count_(count) {
    text_.assign(count, ' ');
    std::copy_n(start.begin(), std::min<std::size_t>(start.size(), count), text_.begin());
  }

  int count() const { return count_; }
  char at(int k) const { return text_[k - 1]; }
  void set(int k, char c) { text_[k - 1] = c; }
  void blank_from(int k) {
    for (int i = std::max(k, 1); i <= count_; ++i) set(i, ' ');
  }

  // A red cell with its character in white, underlined when it holds the
  // cursor; leaves AKCOLOR at White.
  void draw(int k, bool cursor) const {
    const int x = x_ + 8 * (k - 1);
    SETAKCOLOR(static_cast<std::uint8_t>(EINGABEFARBE));
    BLOCK(x, y_, x + 7, y_ + 10, static_cast<std::uint8_t>(EINGABEFARBE));
    SETAKCOLOR(White);
    OutTextXY(x, y_ + 2, std::string(1, at(k)));
    if (cursor) Line(x, y_ + 10, x + 7, y_ + 10);
  }

  // The characters in order, without blanks.
  std::string joined() const {
    std::string s;
    for (char c : text_)
      if (c != ' ') s += c;
    return s;
  }

 private:
  int x_;
  int y_;
  int count_;
  std::string text_;
};

// One key code: the byte read, a click as Enter, after a 0 the scan code.
std::uint8_t poll_key_code() {
  MOUSE_CLICKED = false;
  std::uint8_t code = kNeutral;
  READMOUSE();
  if (KeyPressed()) code = static_cast<std::uint8_t>(ReadKey());
  if (MOUSE_CLICKED) code = kEnter;
  if (code == 0) code = static_cast<std::uint8_t>(ReadKey());
  return code;
}

// Applies one key code to the cells with the cursor on k; redraws only the
// cells it changes.
void apply_key(Cells& cells, int& k, std::uint8_t code) {
  const int last = cells.count();
  if (is_typable(code)) {
    cells.blank_from(k);
    cells.set(k, static_cast<char>(code));
    for (int i = k + 1; i <= last; ++i) cells.draw(i, false);
    if (k < last) {
      cells.draw(k, false);
      ++k;
    }
    cells.draw(k, true);
    return;
  }
  switch (code) {
    case kLeft:
      if (k > 1) {
        cells.draw(k, false);
        --k;
        cells.draw(k, true);
      }
      break;
    case kRight:
      if (k < last) {
        cells.draw(k, false);
        ++k;
        cells.draw(k, true);
      }
      break;
    case kDel:
      cells.set(k, ' ');
      cells.draw(k, true);
      break;
    case kBackspace:
      if (k > 1) {
        cells.set(k, ' ');
        cells.draw(k, false);
        --k;
        cells.draw(k, true);
      }
      break;
    default:
      break;
  }
}

void draw_with_cursor_first(const Cells& cells) {
  SetColor(AKCOLOR);
  for (int i = 1; i <= cells.count(); ++i) cells.draw(i, false);
  cells.draw(1, true);
}

// Takes keys, the cursor starting on cell 1, until Enter, Ctrl+N or a click
// (a click arrives as Enter): true; or until Escape where `escape_leaves`:
// false. `at_first_key`, where given, is called once, as the first key or
// click arrives.
bool edit(Cells& cells, bool escape_leaves, void (*at_first_key)() = nullptr) {
  int k = 1;
  for (;;) {
    const std::uint8_t code = as_typed(poll_key_code());
    if (code != kNeutral && at_first_key != nullptr) {
      at_first_key();
      at_first_key = nullptr;
    }
    if (code == kEnter || code == kCtrlN) return true;
    if (code == kEscape && escape_leaves) return false;
    apply_key(cells, k, code);
  }
}

}  // namespace

int convert_decimal(std::string_view text, REAL& value) {
  value = 0;
  const std::size_t n = text.size();
  // Positions are 1-based; a text that stops where more is needed fails
  // just past its end.
  const auto fail_at = [](std::size_t i) { return static_cast<int>(i) + 1; };
  std::size_t i = 0;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < n; ++i) {
    if (is_digit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return fail_at(i);
  std::size_t exponent_at = n;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    exponent_at = i++;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == n || !is_digit(text[i])) return fail_at(i);
    while (i < n && is_digit(text[i])) ++i;
  }
  if (i != n) return fail_at(i);

  // The text is a plain decimal number here; strtod reads it in the "C"
  // locale, which the program never changes.
  const std::string number(text.substr(0, n));
  errno = 0;
  const REAL parsed = std::strtod(number.c_str(), nullptr);
  // A number beyond the range of REAL fails at its exponent.
  if (errno == ERANGE || !std::isfinite(parsed)) return fail_at(exponent_at);
  value = parsed;
  return 0;
}

REAL MZAHLTEXTEINGABE(int XPOS, int YPOS, REAL X, int AS, int NS, std::string COMM) {
  AS = std::clamp(AS, 1, kMaxCells);
  NS = std::clamp(NS, 0, kMaxDecimals);
  Cells cells(XPOS, YPOS, AS, format_fixed(X, AS, NS));
  if (MOUSE_INSTALLED) HIDEMOUSE();
  const std::string comment = COMM.substr(0, kCommentLength);
  const bool with_comment = !comment.empty();
  CommentBox box(XPOS, YPOS, AS);

  int error_at = 0;
  do {
    draw_with_cursor_first(cells);
    if (with_comment) box.draw(comment);
    edit(cells, false);
    error_at = convert_decimal(cells.joined(), X);
    if (error_at != 0) {
      cells.blank_from(error_at);
      box.restore();
    }
  } while (error_at != 0);

  ZAHLAUSGABE(XPOS, YPOS, X, static_cast<std::uint8_t>(AS), static_cast<std::uint8_t>(NS));
  box.restore();
  MOUSE_CLICKED = false;
  if (MOUSE_INSTALLED) SHOWMOUSE();
  return X;
}

REAL MZAHLEINGABE(int XPOS, int YPOS, REAL X, int AS, int NS) {
  return MZAHLTEXTEINGABE(XPOS, YPOS, X, AS, NS, "");
}

std::optional<std::string> text_field_entry(int x, int y, std::string_view start, int cells,
                                            void (*at_first_key)()) {
  cells = std::clamp(cells, 1, kMaxCells);
  Cells field(x, y, cells, std::string(start));
  if (MOUSE_INSTALLED) HIDEMOUSE();
  draw_with_cursor_first(field);
  std::optional<std::string> text;
  if (edit(field, true, at_first_key)) {
    text = field.joined();
    // As the number field shows its value: on the background.
    Bar(x, y, x + 8 * cells, y + 10);
    OutTextXY(x, y + 2, *text);
  }
  MOUSE_CLICKED = false;
  if (MOUSE_INSTALLED) SHOWMOUSE();
  return text;
}
