/*
 * Builds an RTF byte stream from a font table and a list of paragraphs added in order. gera writes
 * the header, then the font table, then each paragraph or page break, passing every text through
 * Escapa.
 */
#include "platform/Rtf.h"

#include "platform/Configuracao.h"
#include "platform/Portas.h"

#include <QFileInfo>
#include <QDir>

namespace Rtf {

int Documento::fonte(const QString &nome, bool fixa, const QString &alternativa)
{
    // Fonts are found by name only, so adding a name again returns its first index and ignores the
    // new fixa and alternativa.
    for (int i = 0; i < m_fontes.size(); ++i)
        if (m_fontes.at(i).nome == nome)
            return i;
    m_fontes.append({nome, fixa, alternativa});
    return int(m_fontes.size()) - 1;
}

void Documento::paragrafo(const QList<Trecho> &trechos, Alinhamento alinhamento)
{
    m_paragrafos.append({trechos, alinhamento});
}

void Documento::paragrafo(const QString &texto, int fonte, double pontos, bool negrito)
{
    Trecho t;
    t.texto = texto;
    t.fonte = fonte;
    t.pontos = pontos;
    t.negrito = negrito;
    paragrafo(QList<Trecho>{t});
}

void Documento::linhas(const QStringList &linhas, int fonte, double pontos)
{
    for (const QString &l : linhas)
        paragrafo(l, fonte, pontos);
}

// A page break is an empty paragraph marked novaPagina, which gera writes as \page with no \par.
void Documento::quebraPagina() { m_paragrafos.append({{}, Alinhamento::Esquerda, true}); }

QByteArray Escapa(const QString &texto)
{
    QByteArray out;
    const QList<uint> codigos = texto.toUcs4();
    for (uint c : codigos) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else {
            const QString um = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
            const QByteArray b = c <= 0xFFFF ? Portas::Codifica(um) : QByteArray("?");
            if (c < 0x20 || b != "?") {
                out += "\\'" + QByteArray::number(c < 0x20 ? c : uchar(b.at(0)), 16).rightJustified(2, '0');
            } else {
                // Unicode escape with "?" for readers that do not know it; \u takes a signed 16-bit value.
                const QString utf16 = um;
                for (QChar u : utf16)
                    out += "\\u" + QByteArray::number(qint16(u.unicode())) + '?';
            }
        }
    }
    return out;
}

QByteArray Documento::gera() const
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    QList<Fonte> fontes = m_fontes;
    // With no font added, Times New Roman becomes font 0, so \deff0 and the font index of every
    // run name a font that exists.
    if (fontes.isEmpty())
        fontes.append({QStringLiteral("Times New Roman"), false, QString()});
    for (int i = 0; i < fontes.size(); ++i) {
        const Fonte &f = fontes.at(i);
        r += "{\\f" + QByteArray::number(i) + (f.fixa ? "\\fmodern\\fprq1" : "\\fnil\\fprq2") + "\\fcharset0 ";
        r += Escapa(f.nome);
        if (!f.alternativa.isEmpty() && f.alternativa != f.nome)
            r += "{\\*\\falt " + Escapa(f.alternativa) + '}';
        r += ";}";
    }
    r += "}\r\n\\viewkind4\r\n";
    for (const Paragrafo &p : m_paragrafos) {
        if (p.novaPagina) {
            r += "\\page\r\n";
            continue;
        }
        r += "\\pard\\plain";
        if (p.alinhamento == Alinhamento::Centro)
            r += "\\qc";
        else if (p.alinhamento == Alinhamento::Direita)
            r += "\\qr";
        for (const Trecho &t : p.trechos) {
            // The run's font index is clamped into the table, so an index past the end takes the
            // last font.
            r += "\\f" + QByteArray::number(qBound(0, t.fonte, int(fontes.size()) - 1));
            // \fs is in half-points: 10 points gives \fs20 and 8 points gives \fs16.
            r += "\\fs" + QByteArray::number(qRound(t.pontos * 2));
            r += t.negrito ? "\\b" : "\\b0";
            r += t.italico ? "\\i" : "\\i0";
            // The blank ends the control word; every blank after it belongs to the text.
            r += ' ' + Escapa(t.texto);
        }
        r += "\\par\r\n";
    }
    r += "}\r\n";
    return r;
}

bool Documento::grava(const QString &caminho, QString *erro) const
{
    return Configuracao::GravaArquivo(caminho, gera(), erro);
}

}
