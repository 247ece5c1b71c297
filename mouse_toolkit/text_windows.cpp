// Text windows: a framed page of lines over the screen, the wait for a
// confirming click or key, and the screen put back. The buffer under the
// window belongs to the call, so a window may open while a menu holds the
// menu buffer.
#include "mouse_toolkit/text_windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/pc_keys.h"

namespace {

// Draws pages of text over the screen on a grid of 8 by 12 pixels a character and holds them until
// the user confirms. Both windows save the covered rectangle before they draw and put it back as
// their last step. The fixed window leaves the waiting to INTERAKTION or TASTE. The scrolling one
// polls for itself: each Input gives a new first line, and the page is drawn again only when that
// line has changed.
constexpr int kLastRow = 479;
constexpr int kLastLine = 16;
// Any non-zero argument makes BLOCK fill with AKCOLOR.
constexpr std::uint8_t kFill = 7;
// The footer's own columns at its end: the lines shown, then the buttons,
// three characters each, a triangle pointing up or down on the dark.
constexpr int kFooterOwn = 16;
constexpr int kButtonWidth = 3;
constexpr int kTriangleRows = 5;

// Sets no colours, so Bar and Line use those current at the call. Pointing up, the rows grow from
// 1 to 9 pixels wide (half 0 to 4); pointing down, they shrink.
void draw_button(const R_INTE& box, bool up) {
  Bar(box.X1, box.Y1, box.X2, box.Y2);
  const int centre = (box.X1 + box.X2) / 2;
  const int top = box.Y1 + 3;
  for (int i = 0; i < kTriangleRows; ++i) {
    const int half = up ? i : kTriangleRows - 1 - i;
    Line(centre - half, top + i, centre + half, top + i);
  }
}

// The screen under a window, put back when it closes.
class Saved {
 public:
  // Must run before the window is drawn. The top left corner is enough for restore, because
  // GetImage stores the width and height with the pixels.
  Saved(int x0, int y0, int x1, int y1) : x0_(x0), y0_(y0) {
    buffer_ = std::make_unique<std::uint8_t[]>(ImageSize(x0, y0, x1, y1));
    GetImage(x0, y0, x1, y1, buffer_.get());
  }
  void restore() const { PutImage(x0_, y0_, buffer_.get(), CopyPut); }

 private:
  int x0_;
  int y0_;
  std::unique_ptr<std::uint8_t[]> buffer_;
};

// The frame and the light page inside it.
void draw_page(int x0, int y0, int x1, int y1) {
  // The page starts two pixels in, so a line of the first BLOCK stays visible between the frame
  // and the page.
  BLOCK(x0, y0, x1, y1, 0);
  RECHTECK(x0, y0, x1, y1, Yellow);
  BLOCK(x0 + 2, y0 + 2, x1 - 2, y1 - 2, kFill);
}

// A key code as the menus read it, or a click, or neither.
struct Input {
  std::uint8_t code = keys::kNeutral;
  bool click = false;
};

// The flag is cleared before the read, so that an older click does not count, and after it, so
// that this click is not seen twice.
Input poll_input() {
  Input in;
  if (MOUSE_INSTALLED) {
    MOUSE_CLICKED = false;
    READMOUSE();
    in.click = MOUSE_CLICKED;
    MOUSE_CLICKED = false;
  }
  if (KeyPressed()) {
    in.code = static_cast<std::uint8_t>(ReadKey());
    // The scan code has to be fetched here, or the next poll would take it for a key of its own.
    if (in.code == 0) in.code = static_cast<std::uint8_t>(ReadKey());
  }
  return in;
}

bool clicked_in(const R_INTE& box) {
  return CLICK_MOUSEX >= box.X1 && CLICK_MOUSEX <= box.X2 && CLICK_MOUSEY >= box.Y1 &&
         CLICK_MOUSEY <= box.Y2;
}

}  // namespace

// ANZAHL is the index of the last line, not a count: 3 shows ZEILE[0] to ZEILE[3]. The width comes
// from ZEILE[1], so 40 characters there put the right edge at XPOS + 328.
void MTEXTFENSTER(int XPOS, int YPOS, int ANZAHL, ARTEINGABESTRING ZEILE) {
  ANZAHL = std::clamp(ANZAHL, 0, kLastLine);
  const int L = static_cast<int>(std::min(ZEILE[1].size(), kString80));
  const int x1 = XPOS + 8 * L + 8;
  const int y1 = std::min(YPOS + 12 * ANZAHL + 16, kLastRow);

  const std::uint32_t size = ImageSize(XPOS, YPOS, x1, y1);
  const std::unique_ptr<std::uint8_t[]> saved = std::make_unique<std::uint8_t[]>(size);
  GetImage(XPOS, YPOS, x1, y1, saved.get());

  BLOCK(XPOS, YPOS, x1, y1, 0);
  RECHTECK(XPOS, YPOS, x1, y1, Yellow);
  BLOCK(XPOS + 2, YPOS + 2, x1 - 2, y1 - 2, kFill);
  for (int i = 0; i <= ANZAHL; ++i) TEXTINVERSE(XPOS + 2, YPOS + 2 + 12 * i, ZEILE[i]);

  if (MOUSE_INSTALLED) {
    while (!INTERAKTION()) {
    }
  } else {
    TASTE();
  }
  // The confirming key is not passed on.
  CH_ = 0;

  PutImage(XPOS, YPOS, saved.get(), CopyPut);
}

void scrolled_text_window(int XPOS, int YPOS, int page, const std::string& title,
                          const std::vector<std::string>& lines, const std::string& footer) {
  // With the title in row 0 and the footer in row page + 1, 15 lines are the most that keep the
  // footer within row 16.
  page = std::clamp(page, 1, kLastLine - 1);
  const int L = static_cast<int>(std::min(title.size(), kString80));
  const int x1 = XPOS + 8 * L + 8;
  const int y1 = std::min(YPOS + 12 * (page + 1) + 16, kLastRow);
  const int count = static_cast<int>(lines.size());
  // 41 lines in pages of 15 give 26, so the last page is full and reads "27-41/41". A list that
  // fits gives 0 and cannot scroll.
  const int last_first = std::max(0, count - page);
  const auto row_y = [YPOS](int row) { return YPOS + 2 + 12 * row; };
  const int footer_y = row_y(page + 1);
  // Counts columns back from the right end: with L = 60, up covers columns 53 to 55 and down 57 to
  // 59.
  const auto button = [&](int from_end) {
    const int x = XPOS + 2 + 8 * (L - from_end);
    return R_INTE{static_cast<std::int16_t>(x), static_cast<std::int16_t>(footer_y),
                  static_cast<std::int16_t>(x + 8 * kButtonWidth - 1),
                  static_cast<std::int16_t>(footer_y + 10)};
  };
  const R_INTE up = button(2 * kButtonWidth + 1);
  const R_INTE down = button(kButtonWidth);

  const Saved saved(XPOS, YPOS, x1, y1);
  draw_page(XPOS, YPOS, x1, y1);
  TEXTINVERSE(XPOS + 2, row_y(0), title);
  const std::string own_part = footer.substr(0, std::max(0, L - kFooterOwn));
  int first = 0;
  const auto show_page = [&] {
    for (int i = 0; i < page; ++i) {
      const int n = first + i;
      // Blank rows occur only when the list is shorter than a page, since first never exceeds
      // last_first.
      TEXTINVERSE(XPOS + 2, row_y(1 + i),
                  n < count ? lines[static_cast<std::size_t>(n)]
                            : std::string(static_cast<std::size_t>(L), ' '));
    }
    std::string shown = count == 0 ? "0/0"
                                   : std::to_string(first + 1) + "-" +
                                         std::to_string(std::min(first + page, count)) + "/" +
                                         std::to_string(count);
    const std::size_t room = kFooterOwn - 2 * kButtonWidth - 1;
    if (shown.size() < room) shown.insert(0, room - shown.size(), ' ');
    // The closing space falls on the first column of the up button, so the buttons must be drawn
    // after this text.
    TEXTINVERSE(XPOS + 2, footer_y, own_part + shown + " ");
    draw_button(up, true);
    draw_button(down, false);
  };
  show_page();
  if (MOUSE_INSTALLED) SHOWMOUSE();
  for (;;) {
    const Input in = poll_input();
    int next = first;
    if (in.click) {
      if (clicked_in(up)) {
        next = first - page;
      } else if (clicked_in(down)) {
        next = first + page;
      } else {
        break;
      }
    }
    // A key from the same poll is handled after the click: a confirming key closes the window, and
    // a movement key replaces the click's target.
    if (keys::confirms(in.code)) {
      if (!MOUSE_INSTALLED && in.code == keys::kEscape) ENDE = true;
      break;
    }
    switch (in.code) {
      case keys::kUp:
        next = first - 1;
        break;
      case keys::kDown:
        next = first + 1;
        break;
      case keys::kPgUp:
        next = first - page;
        break;
      case keys::kPgDn:
        next = first + page;
        break;
      case keys::kHome:
        next = 0;
        break;
      case keys::kEnd:
        next = last_first;
        break;
      default:
        break;
    }
    next = std::clamp(next, 0, last_first);
    if (next == first) continue;
    first = next;
    // The pointer is off during every redraw and again before the restore, so that drawing and
    // pointer do not overwrite each other.
    if (MOUSE_INSTALLED) HIDEMOUSE();
    show_page();
    if (MOUSE_INSTALLED) SHOWMOUSE();
  }
  if (MOUSE_INSTALLED) HIDEMOUSE();
  MOUSE_CLICKED = false;
  CH_ = 0;
  saved.restore();
}
