/*
 * Builds the expense receipt: a Letter report with one 420-high detail band holding the title, the
 * company lines read from the first EMPRESA row, the system date, four empty captions that the
 * caller fills, and a signature line labelled "Gerência".
 */
#include "sales/UnitRecQui.h"

#include "core/Leitura.h"
#include "core/Login.h"

TFormRecQui::TFormRecQui()
{
    QString empresa, endereco, cidade, estado, cnpj;
    // Without a login, or with no EMPRESA row, the five values stay empty and their labels print
    // with blanks.
    if (Logon) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA"));
        if (q.exec() && q.next()) {
            empresa = q.value(0).toString();
            endereco = q.value(1).toString();
            cidade = q.value(2).toString();
            estado = q.value(3).toString();
            cnpj = q.value(4).toString();
        }
    }

    QuickRep1.titulo = QStringLiteral("COMPROVANTE DE DESPESAS");
    QuickRep1.definePapel(Relatorio::Carta);
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 420);
    QFont grande = QuickRep1.fonte;
    grande.setPointSize(14);
    grande.setBold(true);
    Rotulo *t = b->rotulo(200, 0, QStringLiteral("COMPROVANTE DE DESPESAS"));
    t->fonte = grande;

    const QStringList rotulos = {QStringLiteral("EMPRESA"), QStringLiteral("ENDEREÇO"), QStringLiteral("CIDADE"),
                                 QStringLiteral("ESTADO"), QStringLiteral("CNPJ")};
    const QStringList valores = {empresa, endereco, cidade, estado, cnpj};
    // The five label and value rows sit 22 apart starting at y 50: 50, 72, 94, 116 and 138.
    for (int i = 0; i < rotulos.size(); ++i) {
        b->rotulo(10, 50 + i * 22, rotulos[i]);
        b->rotulo(110, 50 + i * 22, valores[i].trimmed());
    }
    b->dadosSistema(560, 50, DadosSistema::Data);

    b->rotulo(10, 180, QStringLiteral("Caixa"));
    QRLabelCaixa = b->rotulo(110, 180);
    b->rotulo(10, 204, QStringLiteral("Data"));
    QRLabelData = b->rotulo(110, 204);
    b->rotulo(10, 228, QStringLiteral("Historico"));
    QRLabelHistorico = b->rotulo(110, 228);
    b->rotulo(10, 252, QStringLiteral("Valor"));
    QRLabelValor = b->rotulo(110, 252);

    // The signature rule is 250 wide from x 400 at y 360, with "Gerência" just below it.
    b->linhaHorizontal(400, 360, 250);
    b->rotulo(490, 366, QStringLiteral("Gerência"));
}
