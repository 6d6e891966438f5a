// Build-time tool: turns an 8 x 8 PSF console font into the glyph table of the graphics surface,
// one glyph per code page 437 character, found through the font's Unicode table.
//
// Usage: psf_glyph_table <font.psf> <output.cpp>   (the font uncompressed, PSF1 or PSF2)

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::array<std::uint8_t, 8>;

struct Font {
  std::vector<Glyph> glyphs;
  std::map<char32_t, std::size_t> glyphOf;  // first glyph the Unicode table gives a code point
};

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("truncated header");
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void ReadGlyphs(const Bytes& b, std::size_t at, std::size_t count, Font& font) {
  if (at + count * 8 > b.size()) throw std::runtime_error("truncated glyph data");
  font.glyphs.resize(count);
  for (std::size_t g = 0; g < count; ++g)
    for (std::size_t r = 0; r < 8; ++r) font.glyphs[g][r] = b[at + g * 8 + r];
}

void Map(Font& font, char32_t cp, std::size_t glyph) { font.glyphOf.emplace(cp, glyph); }

// PSF1: 16-bit little-endian code points per glyph, 0xFFFE starts the multi-character sequences
// (ignored), 0xFFFF ends the glyph's entry.
void ReadPsf1Table(const Bytes& b, std::size_t at, Font& font) {
  for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
    bool inSequences = false;
    for (;;) {
      if (at + 2 > b.size()) throw std::runtime_error("truncated Unicode table");
      char32_t u = b[at] | b[at + 1] << 8;
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequences = true;
      else if (!inSequences) Map(font, u, g);
    }
  }
}

// The length of a UTF-8 sequence from its lead byte; 0 for a byte that cannot lead.
int Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// PSF2: UTF-8 code points per glyph, 0xFE starts the sequences (ignored), 0xFF ends the entry.
void ReadPsf2Table(const Bytes& b, std::size_t at, Font& font) {
  static constexpr std::uint8_t leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
    bool inSequences = false;
    for (;;) {
      if (at >= b.size()) throw std::runtime_error("truncated Unicode table");
      std::uint8_t lead = b[at];
      if (lead == 0xFF) { ++at; break; }
      if (lead == 0xFE) { inSequences = true; ++at; continue; }
      int n = Utf8Length(lead);
      if (n == 0 || at + n > b.size()) throw std::runtime_error("bad UTF-8 in Unicode table");
      char32_t u = lead & leadMask[n];
      for (int k = 1; k < n; ++k) u = u << 6 | (b[at + k] & 0x3F);
      at += n;
      if (!inSequences) Map(font, u, g);
    }
  }
}

Font ReadPsf(const Bytes& b) {
  Font font;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    std::uint8_t mode = b[2], charSize = b[3];
    if (charSize != 8) throw std::runtime_error("PSF1 font is not 8 pixels high");
    if (!(mode & 0x06)) throw std::runtime_error("PSF1 font has no Unicode table");
    ReadGlyphs(b, 4, (mode & 0x01) ? 512 : 256, font);
    ReadPsf1Table(b, 4 + font.glyphs.size() * 8, font);
  } else if (Le32(b, 0) == 0x864AB572) {
    std::uint32_t headerSize = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
    std::uint32_t charSize = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
    if (height != 8 || width > 8 || charSize != 8)
      throw std::runtime_error("PSF2 font is not 8 x 8");
    if (!(flags & 0x01)) throw std::runtime_error("PSF2 font has no Unicode table");
    ReadGlyphs(b, headerSize, count, font);
    ReadPsf2Table(b, headerSize + std::size_t{count} * 8, font);
  } else {
    throw std::runtime_error("not a PSF font");
  }
  return font;
}

// Writes the table. A character the font lacks gets a blank glyph, and NUL is always blank.
std::string TableSource(const Font& font, const std::string& fontName) {
  std::ostringstream out, missing;
  out << "// Generated at build time from " << fontName << " by psf_glyph_table; do not edit.\n"
      << "#include \"platform/font8x8_table.h\"\n\nnamespace tolvar {\n\n"
      << "const std::array<std::array<std::uint8_t, 8>, 256> font8x8Table{{\n";
  for (int c = 0; c < 256; ++c) {
    char32_t u = tolvar::Cp437ToUnicode(static_cast<unsigned char>(c));
    auto found = font.glyphOf.find(u);
    Glyph glyph{};
    if (u != 0 && found != font.glyphOf.end()) glyph = font.glyphs[found->second];
    else if (u != 0) missing << ' ' << std::hex << c;
    out << "    {{";
    for (int r = 0; r < 8; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", glyph[r]);
      out << hex << (r < 7 ? ", " : "");
    }
    char note[32];
    std::snprintf(note, sizeof note, "}},  // 0x%02X U+%04X\n", c, static_cast<unsigned>(u));
    out << note;
  }
  out << "}};\n\n";
  if (!missing.str().empty()) out << "// Not in the font, left blank (hex):" << missing.str() << "\n\n";
  out << "}  // namespace tolvar\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_glyph_table <font.psf> <output.cpp>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the font file");
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string source = TableSource(ReadPsf(bytes), argv[1]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out) throw std::runtime_error("cannot write the output file");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "psf_glyph_table: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
