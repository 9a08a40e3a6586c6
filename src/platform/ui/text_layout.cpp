/*
 * Breaks styled runs into lines of limited width, then places those lines in a rectangle. atomize
 * flattens the runs into one atom per code point or sprite, layoutRuns walks the atoms and
 * remembers the last place a line may end, and LineBuilder turns each chosen range of atoms back
 * into runs. alignLines is a separate step that needs the widths and heights computed by the
 * first. Atoms refer to their run by index, so the run list must stay unchanged during layout.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/utf8.h"

namespace wex {

namespace {

struct Atom {
    char32_t cp = 0;  // 0 for a sprite
    int run = 0;
    float width = 0;
    bool sprite = false;
    bool isSpace() const { return !sprite && (cp == U' ' || cp == U'\t'); }
    bool isNewline() const { return !sprite && cp == U'\n'; }
    bool isWide() const { return sprite || utf8::isWide(cp); }
};

std::vector<Atom> atomize(const std::vector<TextRun>& runs, const FontMetrics& m) {
    std::vector<Atom> atoms;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        if (run.isSprite()) {
            // A sprite is as wide as the font size of its style.
            atoms.push_back({0, static_cast<int>(r), run.style.size, true});
            continue;
        }
        for (char32_t cp : utf8::decode(run.text)) {
            // A newline has no width but stays in the list, where it forces the end of a line.
            float w = cp == U'\n' ? 0 : m.glyphWidth(cp, run.style.size, run.style.bold);
            atoms.push_back({cp, static_cast<int>(r), w, false});
        }
    }
    return atoms;
}

// May a line end after atoms[i] (and the next begin with atoms[i + 1])?
bool breakAfter(const std::vector<Atom>& a, size_t i) {
    if (i + 1 >= a.size()) return true;
    const Atom& cur = a[i];
    const Atom& next = a[i + 1];
    if (next.isSpace() || next.isNewline()) return false;  // spaces stay with the line they end
    if (!next.sprite && utf8::isNoBreakBefore(next.cp)) return false;
    // Narrow text breaks only after a space, while a wide character or a sprite allows a break on
    // either side. In "ab cd" the only break inside the text is after the space.
    return cur.isSpace() || cur.isWide() || next.isWide();
}

class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, const std::vector<Atom>& atoms, const FontMetrics& m, float spacing,
                float emptySize)
        : runs_(runs), atoms_(atoms), m_(m), spacing_(spacing), emptySize_(emptySize) {}

    // Emits atoms [from, to) as one line.
    void emit(size_t from, size_t to) {
        TextLine line;
        size_t end = to;
        while (end > from && atoms_[end - 1].isSpace()) --end;
        float x = 0, tallest = 0;
        for (size_t i = from; i < to; ++i) {
            const Atom& a = atoms_[i];
            if (a.isNewline()) continue;
            const TextRun& run = runs_[static_cast<size_t>(a.run)];
            // Height is taken before trailing spaces are skipped, so a line of nothing but spaces
            // still gets the height of its own style.
            tallest = std::max(tallest, m_.lineHeight(run.style.size));
            if (i >= end) continue;  // trailing spaces take no room
            // A run already in the line implies i > from, so reading atoms_[i - 1] is in range;
            // the emptiness test must come first. Sprites always get a run of their own.
            bool join = !line.runs.empty() && !a.sprite && !atoms_[i - 1].sprite && atoms_[i - 1].run == a.run &&
                        !atoms_[i - 1].isNewline();
            if (!join) {
                LaidOutRun out;
                out.style = run.style;
                out.spriteIndex = a.sprite ? run.spriteIndex : -1;
                out.spriteName = a.sprite ? run.spriteName : std::string();
                out.x = x;
                line.runs.push_back(std::move(out));
            }
            if (!a.sprite) utf8::append(line.runs.back().text, a.cp);
            line.runs.back().width += a.width;
            x += a.width;
        }
        // Reached when the range holds no atom but a newline, as for a blank line or empty text.
        if (tallest == 0) tallest = m_.lineHeight(emptySize_);
        line.width = x;
        line.height = tallest * spacing_;
        lines_.push_back(std::move(line));
    }

    TextBlock finish() {
        TextBlock b;
        for (auto& l : lines_) b.width = std::max(b.width, l.width), b.height += l.height;
        b.lines = std::move(lines_);
        return b;
    }

private:
    const std::vector<TextRun>& runs_;
    const std::vector<Atom>& atoms_;
    const FontMetrics& m_;
    float spacing_, emptySize_;
    std::vector<TextLine> lines_;
};

}  // namespace

std::string TextLine::text() const {
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

TextBlock layoutRuns(const std::vector<TextRun>& runs, const FontMetrics& m, float maxWidth, float lineSpacing,
                     float emptyLineSize) {
    std::vector<Atom> atoms = atomize(runs, m);
    LineBuilder out(runs, atoms, m, lineSpacing, emptyLineSize);
    bool wrap = maxWidth > 0;
    const float limit = maxWidth + 1e-3f;  // measured widths are sums of floats

    size_t start = 0;       // first atom of the current line
    size_t lastBreak = 0;   // the line may end before this atom (0: no break seen yet)
    float x = 0;            // width of [start, i) including spaces
    for (size_t i = 0; i < atoms.size(); ++i) {
        const Atom& a = atoms[i];
        if (a.isNewline()) {
            out.emit(start, i + 1);
            start = i + 1, lastBreak = 0, x = 0;
            continue;
        }
        // Spaces never trigger a wrap, and i > start leaves at least one atom on each line, so an
        // atom wider than the limit still makes progress. With a width of 50 and atoms of 10, "aaa
        // bbb" overflows at the second "b" and is cut after the space.
        if (wrap && !a.isSpace() && x + a.width > limit && i > start) {
            size_t cut = lastBreak > start ? lastBreak : i;  // no break point: cut the word here
            out.emit(start, cut);
            start = cut;
            while (start < i && atoms[start].isSpace()) ++start;
            lastBreak = 0;
            x = 0;
            // Atoms between the cut and i move to the new line, so their width and break points
            // are worked out again; in that example x restarts at 10 for the first "b".
            for (size_t k = start; k < i; ++k) {
                x += atoms[k].width;
                if (breakAfter(atoms, k)) lastBreak = k + 1;
            }
        }
        x += a.width;
        if (breakAfter(atoms, i)) lastBreak = i + 1;
    }
    // Empty text still gives one line, and a final newline opens an empty one, so "a" followed by
    // a newline has two lines.
    if (start < atoms.size() || atoms.empty() || atoms.back().isNewline()) out.emit(start, atoms.size());
    return out.finish();
}

void alignLines(TextBlock& block, Rect rect, TextAnchor anchor, bool truncate) {
    if (truncate && block.lines.size() > 1) {
        float used = 0;
        size_t keep = 0;
        for (; keep < block.lines.size(); ++keep) {
            // The first line is kept even if it is too tall. Three lines of 20 in a height of 50
            // leave two, since 40 + 20 exceeds 50; the height becomes 40, which the vertical
            // placement below relies on.
            if (keep > 0 && used + block.lines[keep].height > rect.height + 1e-3f) break;
            used += block.lines[keep].height;
        }
        block.lines.resize(keep);
        block.height = used;
    }
    // Anchors are numbered row by row, three to a row: value 5 is row 1, column 2, the right end
    // of the middle row.
    int col = static_cast<int>(anchor) % 3;
    int row = static_cast<int>(anchor) / 3;
    // y grows upwards, so lines are placed from the top down. For a rectangle of 0..100 and a
    // block of 40, top is 100, 70 or 40 for the upper, middle and lower rows.
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + (rect.height + block.height) * 0.5f;
    if (row == 2) top = rect.y + block.height;
    float y = top;
    for (auto& line : block.lines) {
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (col == 2) x = rect.x + rect.width - line.width;
        line.origin = {x, y};
        y -= line.height;
    }
}

}  // namespace wex
