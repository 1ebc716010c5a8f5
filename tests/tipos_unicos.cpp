// The check that no two files define a class, struct, union or enum of the same
// qualified name outside an anonymous namespace: two such definitions link silently,
// and one layout wins for the inline code both libraries carry.
//   tipos_unicos <source tree> <folder>...
// Each program's own file (a test, a benchmark, a main) is compared with the libraries
// and the test support, not with the other programs. Exits 1 and lists the names defined twice.
#include "Fontes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Fontes::limpa;
using Fontes::palavras;

namespace {

bool identificador(const std::string &p)
{
    return !p.empty() && (std::isalpha(static_cast<unsigned char>(p[0])) || p[0] == '_');
}

struct Escopo {
    enum Tipo { Nomeado, Anonimo, Transparente, Outro } tipo;   // Transparente: extern "C" { }
    std::string nome;
};

// The qualified names of the types the file defines at namespace scope, outside any
// anonymous namespace.
std::set<std::string> tiposDefinidos(const std::string &texto)
{
    const std::vector<std::string> p = palavras(limpa(texto));
    std::set<std::string> tipos;
    std::vector<Escopo> pilha;
    auto noEscopoDeNomes = [&] {
        return std::all_of(pilha.begin(), pilha.end(), [](const Escopo &e) { return e.tipo != Escopo::Outro; });
    };
    auto anonimo = [&] {
        return std::any_of(pilha.begin(), pilha.end(), [](const Escopo &e) { return e.tipo == Escopo::Anonimo; });
    };
    auto qualificado = [&](const std::string &nome) {
        std::string q;
        for (const Escopo &e : pilha)
            if (e.tipo == Escopo::Nomeado)
                q += e.nome + "::";
        return q + nome;
    };
    std::vector<Escopo> pendentes;   // what the next "{" opens
    for (size_t i = 0; i < p.size(); ++i) {
        const std::string &w = p[i];
        if (w == "{") {
            if (!pendentes.empty()) {
                for (const Escopo &e : pendentes)
                    pilha.push_back(e);
                pendentes.clear();
            } else {
                pilha.push_back({Escopo::Outro, {}});
            }
            continue;
        }
        if (w == "}") {
            if (!pilha.empty())
                pilha.pop_back();
            continue;
        }
        if (w == ";")
            pendentes.clear();
        if (!noEscopoDeNomes() || !pendentes.empty())
            continue;
        if (w == "extern" && i + 2 < p.size() && p[i + 1] == "\"\"" && p[i + 2] == "{") {
            pendentes.push_back({Escopo::Transparente, {}});
            ++i;
            continue;
        }
        if (w == "namespace") {
            size_t j = i + 1;
            std::vector<std::string> nomes;
            while (j < p.size() && (identificador(p[j]) || p[j] == "::")) {
                if (p[j] != "::" && p[j] != "inline")
                    nomes.push_back(p[j]);
                ++j;
            }
            if (j < p.size() && p[j] == "{") {
                std::string junto;   // namespace A::B { opens both at one brace
                for (const std::string &n : nomes)
                    junto += (junto.empty() ? "" : "::") + n;
                pendentes.push_back(nomes.empty() ? Escopo{Escopo::Anonimo, {}} : Escopo{Escopo::Nomeado, junto});
                i = j - 1;
            }
            continue;
        }
        if (w == "struct" || w == "class" || w == "union" || w == "enum") {
            size_t j = i + 1;
            if (w == "enum" && j < p.size() && (p[j] == "class" || p[j] == "struct"))
                ++j;
            // Attributes and export macros before the name.
            while (j + 1 < p.size() && p[j] == "[" && p[j + 1] == "[") {
                while (j < p.size() && p[j] != "]")
                    ++j;
                j += 2;
            }
            std::string nome;
            while (j < p.size() && identificador(p[j]) && p[j] != "final") {
                nome = p[j];
                ++j;
            }
            if (nome.empty())
                continue;
            if (j < p.size() && p[j] == "final")
                ++j;
            bool define = false;
            if (j < p.size() && p[j] == "{") {
                define = true;
            } else if (j < p.size() && p[j] == ":") {   // bases or an enum's type, then "{"
                size_t k = j;
                while (k < p.size() && p[k] != "{" && p[k] != ";" && p[k] != "(" && p[k] != ")")
                    ++k;
                define = k < p.size() && p[k] == "{";
                if (define)
                    j = k;
            }
            if (!define)
                continue;
            if (!anonimo())
                tipos.insert(qualificado(nome));
            pendentes.push_back({Escopo::Outro, {}});
            i = j - 1;
        }
    }
    return tipos;
}

// A file that is a program of its own: a test, a benchmark, a main.
bool programaDeTeste(const fs::path &p)
{
    const std::string n = p.filename().string();
    for (const char *prefixo : {"tst_", "bench_", "main"})
        if (n.rfind(prefixo, 0) == 0)
            return true;
    return n == "gera_loja.cpp" || n == "terminal.cpp";
}

}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: tipos_unicos <fontes> <pasta>...\n");
        return 2;
    }
    const fs::path raiz = argv[1];
    std::map<std::string, std::vector<std::string>> comuns;   // libraries and support
    std::map<std::string, std::vector<std::string>> deTeste;  // each test program's own
    for (int a = 2; a < argc; ++a) {
        const fs::path pasta = raiz / argv[a];
        if (!fs::is_directory(pasta))
            continue;
        for (const auto &e : fs::recursive_directory_iterator(pasta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream b;
            b << f.rdbuf();
            const std::string rel = fs::relative(e.path(), raiz).string();
            for (const std::string &t : tiposDefinidos(b.str()))
                (programaDeTeste(e.path()) ? deTeste : comuns)[t].push_back(rel);
        }
    }
    int falhas = 0;
    for (auto &[tipo, arquivos] : comuns) {
        std::sort(arquivos.begin(), arquivos.end());
        auto extra = deTeste.find(tipo);
        if (arquivos.size() > 1 || extra != deTeste.end()) {
            std::string lista;
            for (const std::string &a : arquivos)
                lista += " " + a;
            if (extra != deTeste.end())
                for (const std::string &a : extra->second)
                    lista += " " + a;
            std::printf("%s definido em:%s\n", tipo.c_str(), lista.c_str());
            ++falhas;
        }
    }
    if (falhas) {
        std::printf("%d tipo(s) definidos mais de uma vez\n", falhas);
        return 1;
    }
    std::printf("Cada tipo definido uma vez\n");
    return 0;
}
