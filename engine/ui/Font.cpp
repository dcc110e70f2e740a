/*
 * Measures text with stb_truetype so it can be laid out without being drawn. Loading runs from
 * FindGameFont through FromFile to the constructor, which checks the data, parses it into a Face
 * and fills a table of Latin advances. After that the Face is only read, so copies of a Font share
 * it. LineWidth decodes the text, lets Displayed replace what cannot be drawn and sums the
 * advances, which are kept for size 1 and multiplied by the size asked for.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace engine {

namespace {

constexpr const char* kGameFontFile = "DejaVuSans-Bold.ttf";
// Where distributions install DejaVu; Debian's fonts-dejavu-core uses the first.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
};

// Reads the array as pairs of first and last codepoint, so kGlyphRanges must keep an even length;
// a single character is listed twice.
bool InGlyphRanges(char32_t codepoint) {
    for (std::size_t i = 0; i < Font::kGlyphRanges.size(); i += 2) {
        if (codepoint >= Font::kGlyphRanges[i] && codepoint <= Font::kGlyphRanges[i + 1]) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The parsed font. info keeps a pointer into the bytes of data, so data must not be changed or
// reallocated once stbtt_InitFont has run.
struct Font::Face {
    std::string name;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scalePerSize = 0.0f;  // font units to pixels at size 1
    int ascent = 0;
    int descent = 0;
    std::array<float, 256> latinAdvances{};  // at size 1

    float AdvanceOf(char32_t codepoint) const {
        int advance = 0;
        int leftBearing = 0;
        // A codepoint the font lacks gets the advance of glyph 0, which is why Advance goes
        // through Displayed first.
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advance, &leftBearing);
        return static_cast<float>(advance) * scalePerSize;
    }
};

std::filesystem::path Font::FindGameFont() {
    std::string looked;
    for (const char* folder : kFontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / kGameFontFile;
        std::error_code error;
        // With the error_code overload, a missing or unreadable folder just counts as no match and
        // the search goes on instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw FontError(std::string("the game font ") + kGameFontFile + " was not found (looked for " +
                    looked + "); install the fonts-dejavu-core package");
}

Font Font::LoadGameFont() {
    return FromFile(FindGameFont());
}

Font Font::FromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FontError("cannot read the font file " + path.string());
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    return Font(std::move(data), path.filename().string());
}

Font::Font(std::vector<unsigned char> data, std::string name) {
    auto face = std::make_shared<Face>();
    face->name = std::move(name);
    face->data = std::move(data);
    // stb_truetype is not told how long the data is, so anything shorter than the 12-byte header
    // of a font file is turned down before it is read.
    const int offset =
        face->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        throw FontError(face->name + " is not a TrueType font");
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &lineGap);
    // Descent is negative below the baseline, so the difference is the line height, and the scale
    // on the next line divides by it. An ascent of 1900 and a descent of -500 give 2400 units, so
    // 1/2400 pixel per unit at size 1.
    if (face->ascent - face->descent <= 0) throw FontError(face->name + " has no line height");
    face->scalePerSize = stbtt_ScaleForPixelHeight(&face->info, 1.0f);
    // Must follow scalePerSize, which AdvanceOf multiplies by. Codepoints from 256 up are looked
    // up in the font on each call.
    for (char32_t c = 0; c < face->latinAdvances.size(); ++c)
        face->latinAdvances[c] = face->AdvanceOf(c);
    face_ = std::move(face);
}

const std::string& Font::name() const {
    return face_->name;
}
const std::vector<unsigned char>& Font::data() const {
    return face_->data;
}

float Font::Ascent(float size) const {
    return static_cast<float>(face_->ascent) * face_->scalePerSize * size;
}

char32_t Font::Displayed(char32_t codepoint) const {
    // Both tests are needed: a glyph the font has but the ranges leave out is not drawn, and index
    // 0 means the font has no glyph.
    if (InGlyphRanges(codepoint) &&
        stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0) {
        return codepoint;
    }
    return kReplacement;
}

float Font::Advance(char32_t codepoint, float size) const {
    // The width must be that of the character shown, not the one asked for. U+FFFD lies past the
    // table, so it takes the AdvanceOf branch.
    const char32_t shown = Displayed(codepoint);
    const float unit =
        shown < face_->latinAdvances.size() ? face_->latinAdvances[shown] : face_->AdvanceOf(shown);
    return unit * size;
}

// Adds plain advances without kerning. A line break is outside the glyph ranges and would add the
// width of U+FFFD, so text has to be split into lines first.
float Font::LineWidth(std::string_view utf8, float size) const {
    float width = 0.0f;
    for (char32_t codepoint : Decode(utf8))
        width += Advance(codepoint, size);
    return width;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string out;
    // Each codepoint uses at least one byte, so the byte count is an upper bound.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence's length, its first bits and its smallest value.
        int extra = 0;
        char32_t codepoint = lead;
        char32_t smallest = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            codepoint = lead & 0x07;
            smallest = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            codepoint = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            extra = 1;
            codepoint = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0x80) {
            // A continuation byte with no lead, or a byte from 0xF8 up, is replaced on its own and
            // decoding resumes at the next byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++next) {
            // The byte that breaks a sequence is not consumed, since it may start the next
            // character: E2 82 41 yields U+FFFD and then "A".
            if (next >= utf8.size() || (static_cast<unsigned char>(utf8[next]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29
            // is 0xE9.
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(utf8[next]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (valid && (codepoint < smallest || codepoint > 0x10FFFF ||
                      (codepoint >= 0xD800 && codepoint <= 0xDFFF))) {
            // C0 80, for instance, decodes to 0, below the 0x80 a two-byte sequence must reach,
            // and both bytes become one U+FFFD.
            valid = false;
        }
        out.push_back(valid ? codepoint : kReplacement);
        i = valid ? next : std::max(next, i + 1);
    }
    return out;
}

}  // namespace engine
