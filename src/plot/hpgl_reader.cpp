/*
 * Walks an HPGL text once from front to back and collects the strokes and labels it draws. Step
 * reads a two-letter mnemonic and looks it up first among the instructions with a syntax of their
 * own, then among those that take a list of numbers. The handlers share the pen, position, line
 * type, character size, direction and P1/P2, and each stroke or label copies what it needs when it
 * begins. A stroke stays open over successive pen-down moves until a handler calls EndStroke. Each
 * Step moves the read index on, so the loop ends on any input.
 */
#include "plot/hpgl_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvar {
namespace {

// As a power of two this is exact in a float, and lround of it still fits a 32-bit long.
constexpr double CoordinateLimit = 1 << 30;  // the plotter's own number range
constexpr float SizeLimit = 100000;           // a character larger than the page is a mistake
constexpr char Etx = '\x03';
constexpr float UnitsPerCm = 400;
constexpr HpglPoint DefaultP1{0, 0};
constexpr HpglPoint DefaultP2{11040, 7721};
constexpr float DefaultWidthCm = 0.187f, DefaultHeightCm = 0.269f;
constexpr float DefaultRelativeWidth = 0.75f, DefaultRelativeHeight = 1.5f;  // percent of P2 - P1
constexpr float DefaultPatternPercent = 4;
constexpr float CharacterAdvance = 1.5f;  // widths from one character to the next
constexpr float LineAdvance = 2.0f;       // heights from one label line to the next

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsParameterChar(char c) { return IsDigit(c) || c == '.' || c == '+' || c == '-' || IsSeparator(c); }

// A number as the plotter takes it: a sign, digits, at most one point. Anything else is none.
std::optional<double> ParseNumber(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  // from_chars accepts a minus itself, so a second sign has to be refused here.
  if (token.empty() || token[0] == '+' || token[0] == '-') return std::nullopt;
  double value = 0;
  const char* end = token.data() + token.size();
  auto [stop, ec] = std::from_chars(token.data(), end, value, std::chars_format::fixed);
  // The whole token has to be used up: "1.2.3" stops at the second point and gives no number.
  if (stop != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Out of range can mean too large or too small. Only zeros before the point mean a tiny
    // fraction, taken as 0; any other digit there means a huge number, taken as the limit.
    const std::string_view whole = token.substr(0, token.find('.'));
    value = whole.find_first_not_of('0') == std::string_view::npos ? 0 : CoordinateLimit;
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  value = std::min(value, CoordinateLimit);
  return negative ? -value : value;
}

// The numbers of a parameter list; a sign also starts a new number ("10-20" is 10 and -20).
std::vector<double> Numbers(std::string_view list) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (i < list.size()) {
    if (IsSeparator(list[i])) {
      ++i;
      continue;
    }
    // The first character is taken whatever it is: a sign belongs to the number it starts, and the
    // outer loop is sure to advance.
    const std::size_t start = i++;
    while (i < list.size() && (IsDigit(list[i]) || list[i] == '.')) ++i;
    if (std::optional<double> n = ParseNumber(list.substr(start, i - start))) numbers.push_back(*n);
  }
  return numbers;
}

float Coordinate(double v) { return static_cast<float>(std::clamp(v, -CoordinateLimit, CoordinateLimit)); }
// A negative size counts by its magnitude.
float Size(double v) { return static_cast<float>(std::min(std::fabs(v), double{SizeLimit})); }

class Reader {
 public:
  // Running the IN handler gives a stream without IN its default character size, which the member
  // initialisers leave at 0.
  explicit Reader(std::string_view text) : text_(text) { Initialise({}); }

  HpglPlot Read() {
    while (i_ < text_.size()) Step();
    return std::move(plot_);
  }

 private:
  using Numeric = void (Reader::*)(const std::vector<double>&);
  using Textual = void (Reader::*)();
  struct NumericInstruction {
    std::string_view mnemonic;
    Numeric run;
  };
  struct TextualInstruction {
    std::string_view mnemonic;
    Textual run;
  };

  void Step() {
    const char c = text_[i_];
    if (c == '\x1b') return SkipDeviceControl();
    // An instruction needs two adjacent letters; anything else is passed over one character at a
    // time until a pair turns up.
    if (!IsLetter(c) || i_ + 1 >= text_.size() || !IsLetter(text_[i_ + 1])) {
      ++i_;
      return;
    }
    const char mnemonic[2] = {Upper(c), Upper(text_[i_ + 1])};
    const std::string_view name(mnemonic, 2);
    i_ += 2;
    // These have to be tried before Parameters runs, which would swallow the leading digits and
    // blanks of a label such as "LB12 mm".
    for (const TextualInstruction& t : TextualSet)
      if (t.mnemonic == name) return (this->*t.run)();
    const std::vector<double> parameters = Parameters();
    for (const NumericInstruction& n : NumericSet)
      if (n.mnemonic == name) return (this->*n.run)(parameters);
  }

  std::vector<double> Parameters() {
    const std::size_t start = i_;
    while (i_ < text_.size() && IsParameterChar(text_[i_])) ++i_;
    std::vector<double> numbers = Numbers(text_.substr(start, i_ - start));
    // The semicolon is optional, since the next letter ends the list too: "PU0,0PD10,10;" is two
    // instructions.
    if (i_ < text_.size() && text_[i_] == ';') ++i_;
    return numbers;
  }

  // -- state ----------------------------------------------------------------------------------

  void Defaults(const std::vector<double>&) {
    // DF leaves the pen, its position and P1/P2 alone; IN resets the last two on top of this, but
    // keeps the selected pen.
    EndStroke();
    relative_ = false;
    lineType_.reset();
    patternPercent_ = DefaultPatternPercent;
    width_ = DefaultWidthCm * UnitsPerCm;
    height_ = DefaultHeightCm * UnitsPerCm;
    run_ = 1;
    rise_ = 0;
    terminator_ = Etx;
  }

  void Initialise(const std::vector<double>& none) {
    Defaults(none);
    p1_ = DefaultP1;
    p2_ = DefaultP2;
    down_ = false;
    at_ = carriage_ = {0, 0};
  }

  void InputP1P2(const std::vector<double>& v) {
    if (v.empty()) {
      p1_ = DefaultP1;
      p2_ = DefaultP2;
    } else if (v.size() >= 4) {
      p1_ = {Coordinate(v[0]), Coordinate(v[1])};
      p2_ = {Coordinate(v[2]), Coordinate(v[3])};
    } else if (v.size() >= 2) {  // P2 keeps its place relative to P1
      const HpglPoint p1{Coordinate(v[0]), Coordinate(v[1])};
      // From the defaults, "IP100,200" moves P1 to (100,200) and P2 by the same step to
      // (11140,7921). A third number is ignored, and a single one changes nothing.
      p2_ = {Coordinate(double{p2_.x} + p1.x - p1_.x), Coordinate(double{p2_.y} + p1.y - p1_.y)};
      p1_ = p1;
    }
  }

  void SelectPen(const std::vector<double>& v) {
    EndStroke();
    // SP without a number, or with a negative one, puts the pen away.
    pen_ = v.empty() ? 0 : static_cast<int>(std::clamp(std::lround(v[0]), 0L, 255L));
  }

  void LineType(const std::vector<double>& v) {
    EndStroke();
    if (v.empty()) {
      lineType_.reset();
      return;
    }
    const long type = std::lround(v[0]);
    // An unknown type leaves the current one in force.
    if (type < -8 || type > 8) return;
    lineType_ = static_cast<int>(type);
    // The length outlives the instruction: "LT2;" after "LT1,8;" still repeats every 8 percent.
    if (v.size() >= 2 && v[1] > 0) patternPercent_ = static_cast<float>(std::min(v[1], 100.0));
  }

  float PatternLength() const {
    double diagonal = std::hypot(double{p2_.x} - p1_.x, double{p2_.y} - p1_.y);
    // When P1 and P2 coincide there is no diagonal to measure, so the default one serves: 4
    // percent of it is about 539 units.
    if (!(diagonal > 0)) diagonal = std::hypot(double{DefaultP2.x}, double{DefaultP2.y});
    return static_cast<float>(patternPercent_ / 100.0 * diagonal);
  }

  void AbsoluteSize(const std::vector<double>& v) {
    const bool given = v.size() >= 2;
    width_ = given ? Size(v[0] * UnitsPerCm) : DefaultWidthCm * UnitsPerCm;
    height_ = given ? Size(v[1] * UnitsPerCm) : DefaultHeightCm * UnitsPerCm;
  }

  void RelativeSize(const std::vector<double>& v) {
    const bool given = v.size() >= 2;
    // Worked out from P1 and P2 as they are now; a later IP does not resize. With the defaults the
    // width is 0.75 percent of 11040, or 82.8 units.
    width_ = Size((given ? v[0] : DefaultRelativeWidth) / 100 * (double{p2_.x} - p1_.x));
    height_ = Size((given ? v[1] : DefaultRelativeHeight) / 100 * (double{p2_.y} - p1_.y));
  }

  void SetDirection(double run, double rise) {
    // A zero vector has no direction and could not be normalised; the old direction stays.
    if (run == 0 && rise == 0) return;
    const double length = std::hypot(run, rise);
    run_ = static_cast<float>(run / length);
    rise_ = static_cast<float>(rise / length);
  }

  void AbsoluteDirection(const std::vector<double>& v) {
    if (v.size() >= 2) SetDirection(v[0], v[1]);
    else if (v.empty()) SetDirection(1, 0);
  }

  void RelativeDirection(const std::vector<double>& v) {
    // The numbers are shares of the P1-P2 extents, so "DR1,1" runs along the diagonal rather than
    // at 45 degrees.
    if (v.size() >= 2) SetDirection(v[0] * (double{p2_.x} - p1_.x), v[1] * (double{p2_.y} - p1_.y));
    else if (v.empty()) SetDirection(1, 0);
  }

  // -- pen moves ------------------------------------------------------------------------------

  void PenUp(const std::vector<double>& v) {
    down_ = false;
    EndStroke();
    Points(v);
  }
  void PenDown(const std::vector<double>& v) {
    // PD without points only lowers the pen; the stroke begins with the next move.
    down_ = true;
    Points(v);
  }
  void Absolute(const std::vector<double>& v) {
    relative_ = false;
    Points(v);
  }
  void Relative(const std::vector<double>& v) {
    relative_ = true;
    Points(v);
  }

  void Points(const std::vector<double>& v) {
    // Coordinates go in pairs, and an odd number left at the end is dropped.
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
      // GoTo updates at_ after each pair, so relative pairs add up: "PR10,0,0,10" from the origin
      // visits (10,0) and then (10,10).
      const double x = relative_ ? at_.x + v[k] : v[k];
      const double y = relative_ ? at_.y + v[k + 1] : v[k + 1];
      GoTo({Coordinate(x), Coordinate(y)});
    }
  }

  void GoTo(HpglPoint p) {
    if (down_ && pen_ > 0) {
      // A new stroke starts with the point the pen stands on, so together with the push below it
      // has at least two. Pattern length and line type are fixed here for the whole stroke.
      if (!open_) plot_.strokes.push_back({pen_, lineType_, PatternLength(), {at_}});
      open_ = true;
      plot_.strokes.back().points.push_back(p);
    }
    // The position follows even when nothing is drawn, and a carriage return now leads back to
    // this point.
    at_ = carriage_ = p;
  }

  void EndStroke() { open_ = false; }

  // -- labels ---------------------------------------------------------------------------------

  // Moves the label position by character cells along the text direction and lines across it.
  void MoveText(double cells, double lines) {
    const double across = cells * CharacterAdvance * width_, down = lines * LineAdvance * height_;
    // Down is a quarter turn clockwise from the text direction: for (1, 0) it lowers y, for text
    // running upward it raises x.
    at_ = {Coordinate(at_.x + across * run_ + down * rise_), Coordinate(at_.y + across * rise_ - down * run_)};
  }

  void LineFeed() {
    const HpglPoint before = at_;
    MoveText(0, 1);
    // The carriage shifts by the same step, so a later carriage return goes to the start of the
    // new line, not the old one.
    carriage_ = {Coordinate(double{carriage_.x} + at_.x - before.x), Coordinate(double{carriage_.y} + at_.y - before.y)};
  }

  void CharacterPlot(const std::vector<double>& v) {
    EndStroke();
    if (v.size() >= 2) {
      // CP counts lines upward while MoveText counts them downward, hence the minus.
      MoveText(v[0], -v[1]);
    } else if (v.empty()) {
      // Without numbers CP acts as a carriage return and line feed.
      at_ = carriage_;
      LineFeed();
    }
  }

  void Label() {
    EndStroke();
    std::size_t stop = text_.find(terminator_, i_);
    // A label whose terminator never comes takes the rest of the stream.
    if (stop == std::string_view::npos) stop = text_.size();
    const std::string_view text = text_.substr(i_, stop - i_);
    i_ = std::min(stop + 1, text_.size());
    HpglLabel line = StartLine();
    for (char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      // Bytes from 0x80 up are kept as text, and each moves one cell.
      if (byte >= 0x20 && byte != 0x7f) {
        line.text += c;
        MoveText(1, 0);
        continue;
      }
      if (c != '\r' && c != '\n' && c != '\b') continue;  // other controls print nothing
      // The piece has to be stored before the control character moves the position; StartLine then
      // records the new one for the next piece.
      EndLine(line);
      if (c == '\r') at_ = carriage_;
      if (c == '\n') LineFeed();
      if (c == '\b') MoveText(-1, 0);
      line = StartLine();
    }
    EndLine(line);
  }

  HpglLabel StartLine() const { return {pen_, at_, {}, width_, height_, run_, rise_}; }
  void EndLine(HpglLabel& line) {
    // With pen 0 the text is dropped here, though the position has already moved past it.
    if (!line.text.empty() && pen_ > 0) plot_.labels.push_back(std::move(line));
  }

  void Terminator() {
    // Set first, so that "DT;" and the characters refused below go back to ETX.
    terminator_ = Etx;
    if (i_ >= text_.size()) return;
    const char c = text_[i_];
    if (c == ';') {
      ++i_;
      return;
    }
    // These cannot be terminators and are left unread for Step, which has to see an ESC to skip
    // its sequence.
    if (c == '\0' || c == '\n' || c == '\x1b') return;
    terminator_ = c;
    ++i_;
    Parameters();  // the mode that may follow
  }

  void SkipText() {
    // Text ends at the DT terminator, not at ";", so letters inside it are not run as
    // instructions.
    const std::size_t stop = text_.find(terminator_, i_);
    i_ = stop == std::string_view::npos ? text_.size() : stop + 1;
  }

  void SkipCharacter() {
    // One symbol may follow, even a letter, and must not be read as the start of a mnemonic.
    if (i_ < text_.size() && text_[i_] != ';') ++i_;
    if (i_ < text_.size() && text_[i_] == ';') ++i_;
  }

  // Encoded polylines are not drawn; their data never holds ";".
  void SkipEncoded() {
    const std::size_t stop = text_.find(';', i_);
    i_ = stop == std::string_view::npos ? text_.size() : stop + 1;
  }

  // Device control sequences (ESC . letter, then numbers, ";" and ":") set up the plotter's
  // line and handshake; they draw nothing.
  void SkipDeviceControl() {
    ++i_;
    // Steps over the point and the letter after it, so that the letter cannot pair up with a
    // following one as a mnemonic.
    if (i_ < text_.size() && text_[i_] == '.') i_ = std::min(i_ + 2, text_.size());
    while (i_ < text_.size() && (IsParameterChar(text_[i_]) || text_[i_] == ';' || text_[i_] == ':')) ++i_;
  }

  std::string_view text_;
  std::size_t i_ = 0;
  HpglPlot plot_;
  int pen_ = 1;
  bool down_ = false;
  bool relative_ = false;
  bool open_ = false;  // the last stroke is still being drawn
  HpglPoint at_{0, 0};
  HpglPoint carriage_{0, 0};  // where a carriage return in a label goes back to
  std::optional<int> lineType_;
  float patternPercent_ = DefaultPatternPercent;
  HpglPoint p1_ = DefaultP1, p2_ = DefaultP2;
  float width_ = 0, height_ = 0;
  float run_ = 1, rise_ = 0;
  char terminator_ = Etx;

  // The instructions that draw or set how drawing looks; any other is read past with its numbers.
  static constexpr NumericInstruction NumericSet[] = {
      {"IN", &Reader::Initialise}, {"DF", &Reader::Defaults},  {"IP", &Reader::InputP1P2},
      {"SP", &Reader::SelectPen},  {"PU", &Reader::PenUp},     {"PD", &Reader::PenDown},
      {"PA", &Reader::Absolute},   {"PR", &Reader::Relative},  {"LT", &Reader::LineType},
      {"SI", &Reader::AbsoluteSize}, {"SR", &Reader::RelativeSize}, {"DI", &Reader::AbsoluteDirection},
      {"DR", &Reader::RelativeDirection}, {"CP", &Reader::CharacterPlot},
  };
  // Those whose parameters are not numbers.
  static constexpr TextualInstruction TextualSet[] = {
      {"LB", &Reader::Label}, {"DT", &Reader::Terminator}, {"BL", &Reader::SkipText},
      {"WD", &Reader::SkipText}, {"SM", &Reader::SkipCharacter}, {"PE", &Reader::SkipEncoded},
  };
};

}  // namespace

// The plot owns its points and strings, so `text` only has to last for this call.
HpglPlot ReadHpgl(std::string_view text) { return Reader(text).Read(); }

}  // namespace tolvar
