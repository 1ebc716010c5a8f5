/*
 * Turns C++ source text into tokens for the suite's source checks. limpa blanks out comments,
 * literals and preprocessor lines, and palavras splits what is left into words. palavras has no
 * notion of quotes or comments, so limpa must run first.
 */
#pragma once
// The reading of our C++ sources shared by the source checks of the suite.
#include <cctype>
#include <string>
#include <vector>

namespace Fontes {

// The text with comments, string and character literals and preprocessor lines blanked.
inline std::string limpa(const std::string &t)
{
    std::string s;
    s.reserve(t.size());
    size_t i = 0;
    bool inicioLinha = true;
    while (i < t.size()) {
        const char c = t[i];
        // A '#' starts a directive only when nothing but whitespace precedes it on its line; a
        // backslash-newline carries the directive onto the next line, and the final newline is
        // left for the next pass to copy.
        if (inicioLinha && c == '#') {   // a directive, with its continuations
            while (i < t.size() && t[i] != '\n') {
                if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '\n')
                    ++i;
                ++i;
            }
            continue;
        }
        if (c == '\n') {
            s += c;
            inicioLinha = true;
            ++i;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c)))
            inicioLinha = false;
        if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            while (i < t.size() && t[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            // A block comment with no closing mark takes the rest of the text.
            const size_t f = t.find("*/", i + 2);
            i = f == std::string::npos ? t.size() : f + 2;
            s += ' ';
            continue;
        }
        if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"') {   // raw string R"x(...)x"
            const size_t abre = t.find('(', i + 2);
            if (abre != std::string::npos) {
                // For R"x(a)x" the delimiter is x and the closing mark is )x"; when no '('
                // follows, the R is copied as a plain character.
                const std::string fim = ")" + t.substr(i + 2, abre - i - 2) + "\"";
                const size_t f = t.find(fim, abre);
                i = f == std::string::npos ? t.size() : f + fim.size();
                s += " \"\" ";
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            ++i;
            // Stops at the matching quote or a line end; a backslash skips the next character so
            // an escaped quote stays inside. The literal is replaced by an empty one between
            // spaces.
            while (i < t.size() && t[i] != c && t[i] != '\n') {
                if (t[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
            s += " \"\" ";
            continue;
        }
        s += c;
        ++i;
    }
    return s;
}

// The words of a cleaned text: identifiers, "::" and single characters.
inline std::vector<std::string> palavras(const std::string &s)
{
    std::vector<std::string> r;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            size_t j = i;
            // A run of letters, digits and underscores is one word, so 0x1F stays whole while 1.5
            // gives 1, . and 5.
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            r.push_back(s.substr(i, j - i));
            i = j;
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            r.emplace_back("::");
            i += 2;
        } else {
            r.emplace_back(1, s[i]);
            ++i;
        }
    }
    return r;
}

}
