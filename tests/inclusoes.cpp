// The check that every source includes what it uses of the precompiled headers: a class,
// macro or standard facility the precompiled header brings must come to the file
// through its own includes too (its headers, ours or the system's, followed all the
// way), or the file builds only with the precompiled header.
//   inclusoes <source tree> [-I <system include folder>]... [-Q <our include folder>]...
//             [-p <precompiled header>]... <folder>...
// A Qt class stands for its own header (<QFoo> and the file it forwards to); a macro
// for the headers that define it; std::function, std::optional and the algorithms for
// <functional>, <optional> and <algorithm>. A class the file declares ahead (class
// QFoo;), or a header names only behind a pointer or a reference with a declaration
// ahead in a header it includes, needs no header. Conditions around includes are not read: a
// header counts as included when any branch includes it. Exits 1 and lists what
// each file takes from the precompiled header alone.
#include "Fontes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Inclusao {
    std::string nome;
    bool angular = false;   // <...>
    bool seguinte = false;  // include_next
};

struct Cabecalho {
    std::vector<Inclusao> inclusoes;
    std::vector<int> alvos;   // resolved, filled on first use
    std::set<std::string> declarados;   // classes declared ahead (class QFoo;)
    bool resolvido = false;
    fs::path pasta;
    int raizSistema = -1;     // index of the system folder it was found in
};

std::string le(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

// The directive lines, continuations joined, comments left in.
std::vector<std::string> diretivas(const std::string &t)
{
    std::vector<std::string> r;
    size_t i = 0;
    while (i < t.size()) {
        size_t fim = t.find('\n', i);
        if (fim == std::string::npos)
            fim = t.size();
        size_t j = i;
        while (j < fim && (t[j] == ' ' || t[j] == '\t'))
            ++j;
        if (j < fim && t[j] == '#') {
            std::string linha;
            size_t k = j + 1;
            while (true) {
                size_t f = t.find('\n', k);
                if (f == std::string::npos)
                    f = t.size();
                const bool continua = f > k && t[f - 1] == '\\';
                linha += t.substr(k, f - k - (continua ? 1 : 0));
                k = f + 1;
                if (!continua || k >= t.size())
                    break;
            }
            r.push_back(linha);
            fim = std::min(t.size(), k - 1);
        }
        i = fim + 1;
    }
    return r;
}

std::string semEspacos(const std::string &s, size_t de = 0)
{
    while (de < s.size() && (s[de] == ' ' || s[de] == '\t'))
        ++de;
    return s.substr(de);
}

bool comeca(const std::string &s, const char *p) { return s.rfind(p, 0) == 0; }

// The Qt classes the text declares ahead: "class QFoo;" or "struct QFoo;".
std::set<std::string> declaracoes(const std::string &t)
{
    std::set<std::string> r;
    for (const char *palavra : {"class Q", "struct Q"}) {
        const size_t n = std::char_traits<char>::length(palavra) - 1;
        for (size_t i = t.find(palavra); i != std::string::npos; i = t.find(palavra, i + 1)) {
            if (i > 0 && (std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))
                continue;
            size_t f = i + n;
            while (f < t.size() && (std::isalnum(static_cast<unsigned char>(t[f])) || t[f] == '_'))
                ++f;
            size_t g = f;
            while (g < t.size() && (t[g] == ' ' || t[g] == '\t'))
                ++g;
            if (g < t.size() && t[g] == ';')
                r.insert(t.substr(i + n, f - i - n));
        }
    }
    return r;
}

bool identificadorQt(const std::string &w)
{
    return w.size() > 1 && (w[0] == 'Q' || w[0] == 'q') && (std::isupper(static_cast<unsigned char>(w[1])) || w[1] == '_');
}

class Arvore {
public:
    std::vector<fs::path> sistema;   // searched for <...>, and for "..." after ours
    std::vector<fs::path> nossas;    // searched for "..." after the file's own folder

    // The file's index, its directives read once.
    int abre(const fs::path &p, int raizSistema)
    {
        const std::string chave = p.lexically_normal().string();
        auto it = m_indice.find(chave);
        if (it != m_indice.end())
            return it->second;
        const int n = int(m_arquivos.size());
        m_indice.emplace(chave, n);
        m_caminhos.push_back(chave);
        Cabecalho c;
        c.pasta = p.parent_path();
        c.raizSistema = raizSistema;
        const std::string texto = le(p);
        c.declarados = declaracoes(texto);
        for (const std::string &d : diretivas(texto)) {
            const std::string s = semEspacos(d);
            Inclusao inc;
            std::string resto;
            if (comeca(s, "include_next")) {
                inc.seguinte = true;
                resto = semEspacos(s, 12);
            } else if (comeca(s, "include")) {
                resto = semEspacos(s, 7);
            } else {
                if (comeca(s, "define") && raizSistema >= 0) {
                    const std::string nome = semEspacos(s, 6);
                    size_t f = 0;
                    while (f < nome.size() && (std::isalnum(static_cast<unsigned char>(nome[f])) || nome[f] == '_'))
                        ++f;
                    if (identificadorQt(nome.substr(0, f)))
                        m_macros[nome.substr(0, f)].insert(n);
                }
                continue;
            }
            if (resto.empty() || (resto[0] != '<' && resto[0] != '"'))
                continue;
            const char fecha = resto[0] == '<' ? '>' : '"';
            const size_t f = resto.find(fecha, 1);
            if (f == std::string::npos)
                continue;
            inc.angular = resto[0] == '<';
            inc.nome = resto.substr(1, f - 1);
            c.inclusoes.push_back(inc);
        }
        m_arquivos.push_back(std::move(c));
        return n;
    }

    // The files a file includes directly.
    const std::vector<int> &alvos(int n)
    {
        if (!m_arquivos[n].resolvido) {
            std::vector<int> r;
            const std::vector<Inclusao> inclusoes = m_arquivos[n].inclusoes;
            const fs::path pasta = m_arquivos[n].pasta;
            const int raiz = m_arquivos[n].raizSistema;
            for (const Inclusao &inc : inclusoes) {
                const int a = procura(inc, pasta, raiz);
                if (a >= 0)
                    r.push_back(a);
            }
            m_arquivos[n].alvos = std::move(r);
            m_arquivos[n].resolvido = true;
        }
        return m_arquivos[n].alvos;
    }

    // Every file reached from n through its includes, n among them.
    std::vector<bool> fecho(int n)
    {
        std::vector<bool> visto(m_arquivos.size() + 4096, false);
        std::vector<int> fila{n};
        visto[n] = true;
        while (!fila.empty()) {
            const int a = fila.back();
            fila.pop_back();
            for (int b : alvos(a)) {
                if (size_t(b) >= visto.size())
                    visto.resize(m_arquivos.size() + 4096, false);
                if (!visto[b]) {
                    visto[b] = true;
                    fila.push_back(b);
                }
            }
        }
        visto.resize(m_arquivos.size(), false);
        return visto;
    }

    // A system header by the name an angle include gives it; -1 when none.
    int sistemaPorNome(const std::string &nome) { return procura({nome, true, false}, {}, -1); }

    const std::set<int> *macro(const std::string &nome) const
    {
        auto it = m_macros.find(nome);
        return it == m_macros.end() ? nullptr : &it->second;
    }
    const std::string &caminho(int n) const { return m_caminhos[n]; }
    bool declara(int n, const std::string &classe) const { return m_arquivos[n].declarados.count(classe) > 0; }
    size_t tamanho() const { return m_arquivos.size(); }

private:
    int procura(const Inclusao &inc, const fs::path &pasta, int raiz)
    {
        std::error_code e;
        if (!inc.angular && !inc.seguinte && !pasta.empty() && fs::is_regular_file(pasta / inc.nome, e))
            return abre(pasta / inc.nome, raiz);
        if (!inc.angular && raiz < 0)
            for (const fs::path &d : nossas)
                if (fs::is_regular_file(d / inc.nome, e))
                    return abre(d / inc.nome, -1);
        for (size_t i = inc.seguinte ? size_t(raiz + 1) : 0; i < sistema.size(); ++i)
            if (fs::is_regular_file(sistema[i] / inc.nome, e))
                return abre(sistema[i] / inc.nome, int(i));
        return -1;
    }

    std::vector<Cabecalho> m_arquivos;
    std::vector<std::string> m_caminhos;
    std::unordered_map<std::string, int> m_indice;
    std::map<std::string, std::set<int>> m_macros;
};

// The algorithms of <algorithm> a file may name through std:: or std::ranges::.
const std::set<std::string> &Algoritmos()
{
    static const std::set<std::string> a{
        "all_of", "any_of", "none_of", "for_each", "find", "find_if", "find_if_not", "find_end", "find_first_of",
        "adjacent_find", "count", "count_if", "mismatch", "equal", "search", "search_n", "copy_if", "copy_n",
        "transform", "generate", "generate_n", "remove", "remove_if", "remove_copy", "remove_copy_if", "replace",
        "replace_if", "unique", "unique_copy", "reverse", "reverse_copy", "rotate", "shuffle", "sample", "partition",
        "stable_partition", "is_partitioned", "sort", "stable_sort", "partial_sort", "is_sorted", "nth_element",
        "lower_bound", "upper_bound", "equal_range", "binary_search", "merge", "inplace_merge", "includes",
        "set_difference", "set_intersection", "set_union", "set_symmetric_difference", "min", "max", "minmax",
        "min_element", "max_element", "minmax_element", "clamp", "lexicographical_compare", "next_permutation",
        "prev_permutation", "fill_n"};
    return a;
}

}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: inclusoes <fontes> [-I pasta]... [-Q pasta]... [-p cabecalho]... <pasta>...\n");
        return 2;
    }
    const fs::path raiz = argv[1];
    Arvore arvore;
    arvore.nossas.push_back(raiz);
    std::vector<std::string> pch, pastas;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        if ((arg == "-I" || arg == "-Q" || arg == "-p") && a + 1 < argc) {
            std::string v = argv[++a];
            if (arg == "-p") {
                if (v.size() > 1 && v.front() == '<' && v.back() == '>')
                    v = v.substr(1, v.size() - 2);
                pch.push_back(v);
            } else if (arg == "-Q") {
                arvore.nossas.push_back(v);
            } else {
                arvore.sistema.push_back(v);
                // Qt's own folder: its modules' folders are searched as well.
                std::error_code e;
                if (fs::is_directory(fs::path(v) / "QtCore", e))
                    for (const auto &m : fs::directory_iterator(v, e))
                        if (m.is_directory() && comeca(m.path().filename().string(), "Qt"))
                            arvore.sistema.push_back(m.path());
            }
        } else {
            pastas.push_back(arg);
        }
    }

    // What the precompiled headers bring.
    std::vector<bool> doPch;
    for (const std::string &h : pch) {
        const int n = arvore.sistemaPorNome(h);
        if (n < 0) {
            std::fprintf(stderr, "cabecalho pre-compilado nao encontrado: <%s>\n", h.c_str());
            return 2;
        }
        const std::vector<bool> f = arvore.fecho(n);
        doPch.resize(std::max(doPch.size(), f.size()), false);
        for (size_t i = 0; i < f.size(); ++i)
            if (f[i])
                doPch[i] = true;
    }
    const auto noPch = [&](int n) { return n >= 0 && size_t(n) < doPch.size() && doPch[n]; };

    // A name the check knows: the headers that give it, and the one to include.
    struct Nome {
        std::vector<int> cabecalhos;
        std::string sugestao;
        bool doPch = false;
    };
    std::map<std::string, Nome> nomes;
    const auto nome = [&](const std::string &w, bool padrao) -> const Nome & {
        auto it = nomes.find(w);
        if (it != nomes.end())
            return it->second;
        Nome r;
        if (padrao) {
            const std::string h = w == "function" ? "functional" : w == "optional" || w == "nullopt" || w == "make_optional"
                                                                    ? "optional" : Algoritmos().count(w) ? "algorithm" : "";
            const int n = h.empty() ? -1 : arvore.sistemaPorNome(h);
            if (n >= 0) {
                r.cabecalhos.push_back(n);
                r.sugestao = "<" + h + ">";
            }
        } else if (std::isupper(static_cast<unsigned char>(w[1]))) {
            // A class: its forwarding header and the file that header includes. The
            // lists of variants are QVariant's, whatever header Qt forwards them to.
            const bool variantes = w == "QVariantList" || w == "QVariantMap" || w == "QVariantHash";
            const int n = arvore.sistemaPorNome(variantes ? "QVariant" : w);
            if (n >= 0) {
                r.cabecalhos.push_back(n);
                for (int a : arvore.alvos(n))
                    r.cabecalhos.push_back(a);
                r.sugestao = variantes ? "<QVariant>" : "<" + w + ">";
            }
        }
        if (r.cabecalhos.empty())
            if (const std::set<int> *m = arvore.macro(w)) {
                r.cabecalhos.assign(m->begin(), m->end());
                r.sugestao = "o cabecalho que a define";
            }
        for (int c : r.cabecalhos)
            r.doPch = r.doPch || noPch(c);
        return nomes.emplace(w, r).first->second;
    };

    int falhas = 0, arquivos = 0;
    std::vector<fs::path> fontes;
    for (const std::string &p : pastas) {
        const fs::path pasta = raiz / p;
        std::error_code e;
        if (!fs::is_directory(pasta, e))
            continue;
        for (const auto &a : fs::recursive_directory_iterator(pasta)) {
            const std::string ext = a.path().extension().string();
            if (a.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                fontes.push_back(a.path());
        }
    }
    std::sort(fontes.begin(), fontes.end());
    for (const fs::path &arq : fontes) {
        ++arquivos;
        const int n = arvore.abre(arq, -1);
        const std::vector<bool> fecho = arvore.fecho(n);
        const auto tem = [&](const Nome &x) {
            return std::any_of(x.cabecalhos.begin(), x.cabecalhos.end(),
                               [&](int c) { return size_t(c) < fecho.size() && fecho[c]; });
        };
        const std::vector<std::string> p = Fontes::palavras(Fontes::limpa(le(arq)));
        // A class the file declares ahead itself, or a header only points to (QFoo *,
        // QFoo &) with a declaration ahead in a header it includes, needs no header. A
        // unit is not trusted so: what it points to it mostly calls too.
        std::set<std::string> usados;   // named otherwise: as a value, a base, a template argument, with ::
        for (size_t i = 0; i < p.size(); ++i) {
            if (!identificadorQt(p[i]))
                continue;
            const std::string antes = i > 0 ? p[i - 1] : std::string(), depois = i + 1 < p.size() ? p[i + 1] : std::string();
            if ((antes == "class" || antes == "struct") && depois == ";")
                continue;   // the declaration itself
            const bool aponta = depois == "*" || depois == "&";
            // A cast to a pointer and a child found by its class need the class whole.
            const bool molde = antes == "<" && i > 1
                               && (p[i - 2] == "qobject_cast" || p[i - 2] == "findChild" || p[i - 2] == "findChildren"
                                   || p[i - 2] == "dynamic_cast" || p[i - 2] == "static_cast");
            if (!aponta || antes == "new" || molde)
                usados.insert(p[i]);
        }
        const bool cabecalho = arq.extension() == ".h";
        const auto declarado = [&](const std::string &classe) {
            if (arvore.declara(n, classe))
                return true;   // the file's own declaration ahead is taken at its word
            if (!cabecalho || usados.count(classe))
                return false;
            for (size_t c = 0; c < fecho.size(); ++c)
                if (fecho[c] && arvore.declara(int(c), classe))
                    return true;
            return false;
        };
        std::set<std::string> faltam;
        for (size_t i = 0; i < p.size(); ++i) {
            const std::string &w = p[i];
            bool padrao = false;
            std::string chave = w;
            if (w == "std" && i + 2 < p.size() && p[i + 1] == "::") {
                size_t j = i + 2;
                if (p[j] == "ranges" && j + 2 < p.size() && p[j + 1] == "::")
                    j += 2;
                chave = p[j];
                padrao = true;
            } else if (w == "lastError" && i > 0 && (p[i - 1] == "." || p[i - 1] == "->") && i + 1 < p.size()
                       && p[i + 1] == "(") {
                // The call hands back a QSqlError by value: the class is needed whole,
                // though the file never names it.
                chave = "QSqlError";
                if (declarado(chave) && !usados.count(chave) && !cabecalho)
                    continue;
            } else if (!identificadorQt(w) || (i > 0 && p[i - 1] == "::") || declarado(w)) {
                continue;
            }
            const Nome &x = nome(chave, padrao);
            if (x.doPch && !tem(x))
                faltam.insert((padrao ? "std::" : "") + chave + " (" + x.sugestao + ")");
        }
        for (const std::string &f : faltam) {
            std::printf("%s: %s vem so do cabecalho pre-compilado\n", fs::relative(arq, raiz).string().c_str(), f.c_str());
            ++falhas;
        }
    }
    if (falhas) {
        std::printf("%d uso(s) sem a inclusao propria, em %d arquivos lidos\n", falhas, arquivos);
        return 1;
    }
    std::printf("Cada um dos %d arquivos inclui o que usa\n", arquivos);
    return 0;
}
