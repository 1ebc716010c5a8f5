/*
 * A dialog for the best-sellers report over a period, with two outputs: the ink-jet or laser
 * preview of TFormSaiQuiABC through Imprime, and a 40-column text printout from BitBtn1Click sent
 * with the receipt settings. Both first check the two dates in LeDatas and read the ranked rows
 * with LeMaisVendidos while the progress bar follows. The preview counts only exits with a price
 * and the text printout counts every exit. ComposListaMaisVendidos lays the rows out as text
 * lines.
 */
#include "products/UnitRelSaiABC.h"

#include "core/ConfigCupom.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/UnitSaiQuiABC.h"
#include "products/Progresso.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void ComposListaMaisVendidos(TTextoImpressao &buffer, FonteLinhas &rela, const QString &empresa,
                             const QString &endereco, const QString &cidade, const QString &estado)
{
    const QString regua(39, QLatin1Char('='));
    // Each header text is trimmed and centred in 40 columns; an empty one still adds a line.
    const auto centro = [&](const QString &t) { buffer.Adiciona(CentralizaTexto(t.trimmed(), 40)); };
    centro(empresa);
    centro(endereco);
    // With no city and no state, the two joining spaces trim away to an empty line.
    centro((cidade + QStringLiteral("  ") + estado).trimmed());
    buffer.Adiciona(regua);
    buffer.Adiciona(QStringLiteral("Codigo        Quant Nome"));
    buffer.Adiciona(regua);
    // One line per row, for example code "000123" padded to 14, a space, 12 right-aligned in 5, a
    // space: 21 columns are used, so the name keeps 19 before the cut to 40.
    for (bool ok = rela.primeiro(); ok; ok = rela.proximo())
        buffer.Adiciona((CompletaTexto(rela.valor(QStringLiteral("Codigo")).toString(), 14) + QLatin1Char(' ')
                         + FormataNumeroDireita(QStringLiteral("0"), 5, rela.valor(QStringLiteral("Quan")).toDouble())
                         + QLatin1Char(' ') + rela.valor(QStringLiteral("Nome")).toString())
                            .left(40));
    buffer.Adiciona(regua);
}

TFormRelSaiABC::TFormRelSaiABC(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatorio de Saida"), QStringLiteral("Relatório de Saida (produtos mais vendidos)"),
                       parent)
{
    setObjectName(QStringLiteral("TFormRelSaiABC"));
    Periodo1 = Periodo(QStringLiteral("Periodo "));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&M Imprimir Matricial"));
    Corpo()->addWidget(BitBtn1);
    Botoes("BitBtn2", QStringLiteral("&J Imprimir J.Tinta"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    for (QLineEdit *e : {Periodo1.inicio, Periodo1.fim})
        Campos::AoEntrar(e, [this] { BitBtn2->setEnabled(true); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelSaiABC::BitBtn1Click);
}

bool TFormRelSaiABC::LeDatas(QDate &inicio, QDate &fim)
{
    // The start is checked before the end. At the first invalid date the message names that field,
    // and focus goes back to the start field even when the end failed; the out-parameters not yet
    // reached are left unchanged.
    for (QLineEdit *campo : {Periodo1.inicio, Periodo1.fim}) {
        const QDate d = Campos::LeData(campo);
        if (!d.isValid()) {
            Mensagens::Erro(QStringLiteral("Erro em uma das datas") + MensagemDataInvalida(campo), QString(), this);
            Periodo1.inicio->setFocus(Qt::OtherFocusReason);
            return false;
        }
        (campo == Periodo1.inicio ? inicio : fim) = d;
    }
    return true;
}

void TFormRelSaiABC::Imprime()
{
    QDate inicio, fim;
    if (!Logon || !LeDatas(inicio, fim))
        return;
    // After a failed read the button stays disabled until a date field is entered again.
    BitBtn2->setEnabled(false);
    FonteLinhas rela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // true: only exits with a price are counted.
    if (!LeMaisVendidos(Logon->Conecta, inicio, fim, true, rela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormSaiQuiABC relatorio(rela, Periodo1.inicio->text() + QStringLiteral(" a ") + Periodo1.fim->text());
    relatorio.Preview(this);
    accept();
}

void TFormRelSaiABC::BitBtn1Click()
{
    QDate inicio, fim;
    if (!Logon || !LeDatas(inicio, fim))
        return;
    // From here each return path re-enables the matrix button.
    BitBtn1->setEnabled(false);
    const ConfigCupom config = ConfigCupom::Le();
    int n = 0;
    if (!LeInteiro(config.linha(15).trimmed(), n) || !LeInteiro(config.linha(10).trimmed(), n)) {
        const QString ruim = LeInteiro(config.linha(15).trimmed(), n) ? config.linha(10) : config.linha(15);
        Mensagens::Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(ruim), QString(), this);
        BitBtn1->setEnabled(true);
        return;
    }
    FonteLinhas rela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // false: every exit is counted, unlike the preview.
    if (!LeMaisVendidos(Logon->Conecta, inicio, fim, false, rela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        BitBtn1->setEnabled(true);
        return;
    }
    // impzorvi is a member kept between clicks, so it is cleared and sized with the configured
    // font before each composition.
    impzorvi.Limpa();
    impzorvi.DefineTamanho(config.Fonte());
    ComposListaMaisVendidos(impzorvi, rela, Sessao.NomeEmpresa, Sessao.EnderecoEmpresa, Sessao.CidadeEmpresa,
                            Sessao.EstadoEmpresa);
    // Unlike Imprime, the dialog stays open after the text printout.
    EnviaImpressao(impzorvi, config, Variantes::MaisVendidos, this);
    BitBtn1->setEnabled(true);
}
