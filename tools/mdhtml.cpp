// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the README into the HTML manual installed with the game. It knows the little Markdown
// the README uses: headings, paragraphs, fenced code, tables, lists, `code` and **bold**.
// Usage: mdhtml <README.md> <manual.html> <title>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Works in a single pass over the input, so the ampersands of the entities it adds are not escaped
// again: a<b becomes a&lt;b.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Inline marks: `code` first, so that a star inside code stays a star.
std::string Inline(const std::string& text)
{
    std::string out;
    bool bold = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '`') {
            // A backtick with no partner further on falls through and is printed as an ordinary
            // character.
            const std::size_t end = text.find('`', i + 1);
            if (end != std::string::npos) {
                out += "<code>" + Escape(text.substr(i + 1, end - i - 1)) + "</code>";
                i = end;
                continue;
            }
        }
        // The same two stars open and close, so the flag decides which tag is due; the extra step
        // of i skips the second star.
        if (text.compare(i, 2, "**") == 0) {
            out += bold ? "</strong>" : "<strong>";
            bold = !bold;
            ++i;
            continue;
        }
        out += Escape(std::string(1, text[i]));
    }
    // Closes a bold run the text left open, so that it cannot spread into the rest of the page.
    if (bold)
        out += "</strong>";
    return out;
}

std::string Trim(const std::string& s)
{
    // A string of blanks alone has no first character to keep, and npos must not reach substr,
    // which would throw.
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The cells of a table row "| a | b |"; a bar inside `code` belongs to the cell.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::string cell;
    bool code = false;
    // Dropping the leading bar avoids an empty first cell. The row must start with a bar after
    // trimming, as the caller's loop checks. "| a | b |" leaves " a | b |", whose two bars then
    // close the cells "a" and "b".
    const std::string inner = Trim(row).substr(1);
    for (char c : inner) {
        if (c == '`')
            code = !code;
        if (c == '|' && !code) {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // Keeps a last cell that has no closing bar, while the nothing after a closing bar adds no
    // cell.
    if (!Trim(cell).empty())
        cells.push_back(Trim(cell));
    return cells;
}

bool IsRule(const std::string& row)
{
    return Trim(row).find_first_not_of("|-: ") == std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <README.md> <manual.html> <title>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mdhtml: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(argv[3])
         << "</title>\n<style>\nbody { font-family: sans-serif; max-width: 48em; margin: 2em auto; padding: 0 1em; "
            "line-height: 1.45; }\ntable { border-collapse: collapse; }\nth, td { border: 1px solid #aaa; padding: "
            "0.2em 0.6em; text-align: left; vertical-align: top; }\npre { background: #eee; padding: 0.6em; }\n"
            "</style>\n</head>\n<body>\n";
    std::string paragraph;
    // Each block calls this before writing its own tags, so that the paragraph gathered above it
    // comes out first.
    auto flush = [&] {
        if (!paragraph.empty())
            html << "<p>" << Inline(paragraph) << "</p>\n";
        paragraph.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string text = Trim(line);
        if (text.rfind("```", 0) == 0) {
            flush();
            html << "<pre><code>";
            // Code lines are escaped but not trimmed, which keeps their indentation. The loop
            // stops on the closing fence, and the outer loop's step then passes it; without a
            // closing fence the code runs to the end of the input.
            for (++i; i < lines.size() && Trim(lines[i]).rfind("```", 0) != 0; ++i)
                html << Escape(lines[i]) << "\n";
            html << "</code></pre>\n";
        } else if (text.rfind('#', 0) == 0) {
            flush();
            std::size_t level = text.find_first_not_of('#');
            const std::string title = Trim(text.substr(level));
            // HTML stops at h6. The limit comes after the title is cut, since seven marks cut at
            // six would leave a # in the title.
            level = level > 6 ? 6 : level;
            html << "<h" << level << ">" << Inline(title) << "</h" << level << ">\n";
        } else if (text.rfind('|', 0) == 0) {
            flush();
            html << "<table>\n";
            // Looked up before the loop moves i: a rule under the first row makes that row the
            // header.
            bool head = i + 1 < lines.size() && IsRule(lines[i + 1]);
            for (; i < lines.size() && Trim(lines[i]).rfind('|', 0) == 0; ++i) {
                if (IsRule(lines[i]))
                    continue;
                const char* tag = head ? "th" : "td";
                html << "<tr>";
                for (const std::string& cell : Cells(lines[i]))
                    html << "<" << tag << ">" << Inline(cell) << "</" << tag << ">";
                html << "</tr>\n";
                head = false;
            }
            // The inner loop has stopped on the first line after the table; stepping back lets the
            // outer loop's increment land on that line instead of skipping it.
            --i;
            html << "</table>\n";
        } else if (text.rfind("- ", 0) == 0) {
            flush();
            html << "<ul>\n";
            // The dash is looked for after trimming, so an indented item joins the same flat list.
            for (; i < lines.size() && Trim(lines[i]).rfind("- ", 0) == 0; ++i) {
                std::string item = Trim(lines[i]).substr(2);
                // An item goes on over the indented lines below it.
                while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0 && !Trim(lines[i + 1]).empty() &&
                       Trim(lines[i + 1]).rfind("- ", 0) != 0)
                    item.append(1, ' ').append(Trim(lines[++i]));
                html << "<li>" << Inline(item) << "</li>\n";
            }
            --i;
            html << "</ul>\n";
        } else if (text.empty()) {
            flush();
        } else {
            // Wrapped source lines become one paragraph, with a space where each line break was.
            if (!paragraph.empty())
                paragraph += ' ';
            paragraph += text;
        }
    }
    // Input that ends without a blank line still has its last paragraph waiting here.
    flush();
    html << "</body>\n</html>\n";

    std::ofstream out(argv[2], std::ios::binary);
    out << html.str();
    // Closing first pushes out the buffered data, so that a failed write shows in the check below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "mdhtml: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
