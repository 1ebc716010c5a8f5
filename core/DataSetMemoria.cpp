// Datasets in memory (the sale's lines): their columns, every row kept with a
// sequence number, the window rebuilt through the filter and the order.
#include "core/DataSetInterno.h"

#include <algorithm>

using namespace DataSetInterno;

void TDataSet::AddField(const QString &nome, TFieldType tipo, int tamanho)
{
    Close();
    d->modo = Privado::Memoria;
    d->colunas.append({nome, tipo, tamanho});
}

bool TDataSet::CreateDataSet()
{
    m_erro.clear();
    limpa();
    d->modo = Privado::Memoria;
    montaCampos();
    d->colId = -1;
    chaveMemoria();
    d->inteiro = true;
    d->estado = dsBrowse;
    d->conexao.clear();
    refazMemoria(-1);
    d->atual = d->linhas.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->linhas.isEmpty();
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

void TDataSet::EmptyDataSet()
{
    if (d->modo != Privado::Memoria) return;
    if (!Active()) { CreateDataSet(); return; }
    Cancel();
    d->todas.clear();
    refazMemoria(-1);
    d->atual = -1;
    d->bof = d->eof = true;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
}

// Memory datasets: the window is every row through the filter, in order.
void TDataSet::refazMemoria(qint64 seqAtual)
{
    const int nc = int(d->colunas.size());
    QVector<Linha> v;
    for (const Linha &l : d->todas) {
        bool passa = true;
        if (m_filtrado) {
            for (const auto &c : m_filtro.Condicoes()) {
                const int i = coluna(c.coluna);
                if (i < 0) continue;
                const QVariant &x = l.at(i);
                const TFieldType t = d->colunas[i].tipo;
                bool ok = true;
                QVariant y = c.op == TFilterOp::StartsWith || c.op == TFilterOp::Contains ? c.valor : converte(c.valor, t, &ok);
                switch (c.op) {
                case TFilterOp::IsNull: passa = x.isNull(); break;
                case TFilterOp::NotNull: passa = !x.isNull(); break;
                case TFilterOp::StartsWith:
                    passa = !x.isNull() && x.toString().startsWith(y.toString(), c.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
                    break;
                case TFilterOp::Contains:
                    passa = !x.isNull() && x.toString().contains(y.toString(), c.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
                    break;
                default: {
                    if (!ok || x.isNull() || y.isNull()) { passa = false; break; }
                    const int r = compara(x, y, t, c.semCaixa);
                    switch (c.op) {
                    case TFilterOp::Equal: passa = r == 0; break;
                    case TFilterOp::NotEqual: passa = r != 0; break;
                    case TFilterOp::Less: passa = r < 0; break;
                    case TFilterOp::LessEqual: passa = r <= 0; break;
                    case TFilterOp::Greater: passa = r > 0; break;
                    case TFilterOp::GreaterEqual: passa = r >= 0; break;
                    default: break;
                    }
                }
                }
                if (!passa) break;
            }
        }
        if (passa) v.append(l);
    }
    std::stable_sort(v.begin(), v.end(), [&](const Linha &a, const Linha &b) {
        for (int i : d->colsChave) {
            const int r = compara(a.at(i), b.at(i), d->colunas[i].tipo);
            if (r != 0) return r < 0;
        }
        return a.at(nc).toLongLong() < b.at(nc).toLongLong();
    });
    d->linhas = v;
    d->inicio = d->fim = true;
    d->contagem = -1;
    d->atual = -1;
    if (seqAtual >= 0)
        for (int i = 0; i < d->linhas.size(); ++i)
            if (d->linhas[i].at(nc).toLongLong() == seqAtual) d->atual = i;
}

// Post on a memory dataset: the row kept (a new one under the next sequence number),
// the window rebuilt only when the new row does not simply go last.
bool TDataSet::postaMemoria(bool inserindo)
{
    const int nc = int(d->colunas.size());
    qint64 seq;
    if (inserindo) {
        seq = d->proximaSeq++;
        d->buffer[nc] = seq;
        d->todas.append(d->buffer);
    } else {
        seq = d->buffer.at(nc).toLongLong();
        for (Linha &l : d->todas)
            if (l.at(nc).toLongLong() == seq) l = d->buffer;
    }
    d->estado = dsBrowse;
    d->buffer.clear();
    m_modificado = false;
    const int antes = d->atual;
    // Unfiltered, a new row whose order key is not below the last row's is the last
    // one (its sequence is the highest, so ties go after): no re-sort (the sale's
    // lines, entered one by one in the order of their numbers).
    const auto vemPorUltimo = [&](const Linha &nova) {
        if (d->linhas.isEmpty())
            return true;
        const Linha &ultima = d->linhas.last();
        for (int i : d->colsChave) {
            const int r = compara(nova.at(i), ultima.at(i), d->colunas[i].tipo);
            if (r != 0)
                return r > 0;
        }
        return true;
    };
    if (inserindo && !m_filtrado && d->inicio && d->fim && vemPorUltimo(d->todas.last())) {
        d->linhas.append(d->todas.last());
        d->contagem = -1;
        d->atual = int(d->linhas.size()) - 1;
    } else {
        refazMemoria(seq);
    }
    if (d->atual < 0) d->atual = std::min(antes, int(d->linhas.size()) - 1);
    d->bof = d->eof = false;
    if (d->linhas.isEmpty()) d->bof = d->eof = true;
    ++d->versao;
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

void TDataSet::excluiDaMemoria(const Linha &linha)
{
    const int nc = int(d->colunas.size());
    const qint64 seq = linha.at(nc).toLongLong();
    for (int i = 0; i < d->todas.size(); ++i)
        if (d->todas[i].at(nc).toLongLong() == seq) { d->todas.remove(i); break; }
}

// The key of a memory dataset: the order's columns alone (rows of equal keys keep
// their sequence).
void TDataSet::chaveMemoria()
{
    d->chave.clear();
    d->colsChave.clear();
    for (const QString &c : m_ordem) {
        const int i = coluna(c);
        if (i >= 0) { d->chave << d->colunas[i].nome; d->colsChave << i; }
    }
}
