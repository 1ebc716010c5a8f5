/*
 * Holds a run of consecutive rows in m_linhas. m_temInicio and m_temFim tell whether the run
 * reaches the dataset's first and last rows. Reads start either from an ID held in the run
 * (through posiciona) or from one end, and extend the run a page at a time through percorre.
 * m_lendo is raised during reads, so cursor moves made by the model itself start no further read.
 */
#include "core/GradePaginada.h"

#include "core/DataSet.h"
#include "platform/Campos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

void GradePaginada::defineCampos(const QStringList &campos)
{
    beginResetModel();
    m_campos = campos;
    m_titulos = campos;
    m_id = -1;
    // The match is case-insensitive, and the last ID field found wins. Each row's ID at m_id is
    // what carrega and abreEm use to find a row again.
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            m_id = i;
    m_linhas.clear();
    endResetModel();
}

void GradePaginada::defineTitulos(const QStringList &titulos)
{
    // A list of the wrong length is ignored, so every column keeps a header.
    if (titulos.size() != m_campos.size())
        return;
    m_titulos = titulos;
    emit headerDataChanged(Qt::Horizontal, 0, int(m_titulos.size()) - 1);
}

int GradePaginada::procura(const QString &campo, const QVariant &valor) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (this->valor(i, campo) == valor)
            return i;
    return -1;
}

void GradePaginada::limpa()
{
    beginResetModel();
    m_linhas.clear();
    m_ds = nullptr;
    m_temInicio = m_temFim = true;
    endResetModel();
}

// The run starts again at one end of the dataset.
bool GradePaginada::abreNaPonta(bool fim)
{
    TDataSet &ds = *m_ds;
    QList<QVariantList> pagina;
    bool ok = fim ? ds.Last() : ds.First();
    // ponta starts true, so an empty dataset or a failed move marks this end as reached.
    bool ponta = true;
    if (ok && !ds.IsEmpty()) {
        pagina << leLinha();
        ok = percorre(!fim, pagina, ponta);
    }
    beginResetModel();
    m_linhas.clear();
    // Read from the end, rows come last-first, so they are prepended to keep dataset order. For
    // example, reading 100, 99, 98 gives the run 98, 99, 100.
    if (fim) {
        for (const QVariantList &l : std::as_const(pagina))
            m_linhas.prepend(l);
        m_temFim = true;
        m_temInicio = ponta || !ok;
    } else {
        m_linhas = pagina;
        m_temInicio = true;
        m_temFim = ponta || !ok;
    }
    endResetModel();
    return ok;
}

bool GradePaginada::abre(TDataSet &ds, QString *erro)
{
    m_ds = &ds;
    bool ok = ds.Active() || ds.Open();
    if (ok)
        ok = abreNaPonta(false);
    if (!ok) {
        if (erro)
            *erro = ds.LastError();
        // limpa forgets the dataset, so it is set again for later calls.
        limpa();
        m_ds = &ds;
    }
    return ok;
}

bool GradePaginada::abreEm(TDataSet &ds, const QString &campo, const QVariant &valor, QString *erro)
{
    m_ds = &ds;
    bool ok = ds.Active() || ds.Open();
    bool achou = false;
    if (ok) {
        const Lido lido = ds.Localiza(campo, valor);
        achou = lido == Lido::Achou;
        ok = lido != Lido::Falhou;
    }
    if (ok && !achou)
        return abre(ds, erro);
    QList<QVariantList> acima, abaixo;
    bool inicio = true, fim = true;
    QVariantList linha;
    if (ok) {
        linha = leLinha();
        const QVariant id = linha.at(m_id);
        // The run is built outward from the found row: a page upward, back to that row by its ID,
        // then a page downward. Any failing step empties the grid.
        ok = percorre(false, acima, inicio) && posiciona(id) && percorre(true, abaixo, fim);
    }
    if (!ok) {
        if (erro)
            *erro = ds.LastError();
        limpa();
        m_ds = &ds;
        return false;
    }
    beginResetModel();
    m_linhas.clear();
    for (const QVariantList &l : std::as_const(acima))
        m_linhas.prepend(l);
    // The rows above were read upward, hence prepended. atual is then the found row's index.
    const int atual = int(m_linhas.size());
    m_linhas << linha << abaixo;
    m_temInicio = inicio;
    m_temFim = fim;
    endResetModel();
    if (m_grade) {
        int coluna = 0;
        // The cursor takes the first column not hidden, so it never lands on the hidden ID.
        while (coluna + 1 < columnCount() && m_grade->isColumnHidden(coluna))
            ++coluna;
        m_lendo = true;   // the rows around it are held already
        m_grade->setCurrentIndex(index(atual, coluna));
        m_lendo = false;
        m_grade->scrollTo(index(atual, coluna), QAbstractItemView::PositionAtCenter);
    }
    return true;
}

bool GradePaginada::carregaAbaixo() { return carrega(true); }

bool GradePaginada::carregaAcima() { return carrega(false); }

// One page beyond the run's last row (abaixo) or its first.
bool GradePaginada::carrega(bool abaixo)
{
    // A reference, so one body updates whichever end flag this edge uses.
    bool &temPonta = abaixo ? m_temFim : m_temInicio;
    if (!m_ds || temPonta || m_lendo || m_linhas.isEmpty())
        return false;
    m_lendo = true;
    QList<QVariantList> pagina;
    bool ponta = true;
    bool ok = posiciona((abaixo ? m_linhas.last() : m_linhas.first()).at(m_id));
    if (ok)
        ok = percorre(abaixo, pagina, ponta);
    // A failed read also marks the edge as reached, so scrolling does not keep retrying it.
    temPonta = ponta || !ok;
    if (abaixo)
        insereAbaixo(pagina);
    else
        insereAcima(pagina);
    m_lendo = false;
    return ok && !pagina.isEmpty();
}

bool GradePaginada::vaiAoFim()
{
    // Holding the end already, having no dataset, or a read under way all return true with nothing
    // read.
    if (!m_ds || m_temFim || m_lendo)
        return true;
    return saltaPara(true);
}

bool GradePaginada::vaiAoInicio()
{
    if (!m_ds || m_temInicio || m_lendo)
        return true;
    return saltaPara(false);
}

// The run read again from one end; the grid's cursor stands on that end's row, in the
// column it was in, so the key that asked for it moves from there.
bool GradePaginada::saltaPara(bool fim)
{
    const int coluna = m_grade && m_grade->currentIndex().isValid() ? m_grade->currentIndex().column() : 0;
    m_lendo = true;
    const bool ok = abreNaPonta(fim);
    m_lendo = false;
    if (m_grade && !m_linhas.isEmpty())
        m_grade->setCurrentIndex(index(fim ? int(m_linhas.size()) - 1 : 0, coluna));
    return ok;
}

void GradePaginada::liga(QTableView *grade)
{
    ligaGrade(grade);
    grade->installEventFilter(this);
    // ID is there to find the rows again, never shown; the grid's columns are laid out
    // anew whenever the run is read again from an end.
    connect(this, &QAbstractItemModel::modelReset, grade, [this, grade] {
        if (m_id >= 0)
            grade->setColumnHidden(m_id, true);
    });
}

void GradePaginada::rolou(int valor, int maximo)
{
    // Within Margem of the bottom of the scroll range, a page is read below; within Margem of the
    // top, a page is read above.
    if (valor >= maximo - Margem)
        carregaAbaixo();
    else if (valor <= Margem)
        carregaAcima();
}

void GradePaginada::linhaVista(int linha)
{
    if (linha >= quantidade() - Margem)
        carregaAbaixo();
    else if (linha < Margem)
        carregaAcima();
}

bool GradePaginada::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & Qt::ControlModifier) {
            const bool fim = k->key() == Qt::Key_End, inicio = k->key() == Qt::Key_Home;
            // The jump reads the rows anew under the cursor: the edit of the row being
            // left is kept first, and when it does not keep the key does nothing.
            if (((fim && !m_temFim) || (inicio && !m_temInicio)) && !m_lendo && !Campos::DeixaLinha(m_grade))
                return true;
            if (fim)
                vaiAoFim();
            else if (inicio)
                vaiAoInicio();
        }
    }
    return QAbstractTableModel::eventFilter(o, e);
}
