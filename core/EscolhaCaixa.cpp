/*
 * Lets a form pick a cash-register number through the TFormVerCaixa window. It also builds the
 * "from/to" pair of number fields with a picker button beside each, and reads a field as an
 * integer with an error message.
 */
#include "core/EscolhaCaixa.h"

#include "core/Formularios.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QString EscolheCaixa(QWidget *pai)
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormVerCaixa"), pai, QVariantMap(), &volta);
    // Only the first five characters of the returned "caixa" value are kept.
    const QString numero = volta.value(QStringLiteral("caixa")).toString().left(5);
    int n = 0;
    // Text that does not read as an integer, such as a cancelled choice, gives "0".
    return LeInteiro(numero, n) ? numero : QStringLiteral("0");
}

QHBoxLayout *FaixaCaixas(QWidget *pai, QLineEdit *&de, QToolButton *&escolheDe, QLineEdit *&ate,
                         QToolButton *&escolheAte)
{
    // Both fields start at "0"; each button writes the chosen number into its own field.
    const auto campo = [pai](const char *nome, const char *botao, QToolButton *&b) {
        auto *e = Campos::Campo(pai, nome);
        e->setText(QStringLiteral("0"));
        b = new QToolButton(pai);
        b->setObjectName(QLatin1String(botao));
        b->setText(QStringLiteral("..."));
        QObject::connect(b, &QToolButton::clicked, e, [e, pai] { e->setText(EscolheCaixa(pai)); });
        return e;
    };
    de = campo("Edit1", "SpeedButton1", escolheDe);
    ate = campo("Edit2", "SpeedButton2", escolheAte);
    // The returned row is not yet in any layout; the caller places it.
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Caixa de numeros "), pai));
    faixa->addWidget(de);
    faixa->addWidget(escolheDe);
    faixa->addWidget(ate);
    faixa->addWidget(escolheAte);
    return faixa;
}

bool LeNumeroCaixa(const QLineEdit *campo, int &numero, QWidget *pai)
{
    if (LeInteiro(campo->text(), numero))
        return true;
    // On failure the text is quoted as typed and false is returned.
    Mensagens::Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(campo->text()), QString(), pai);
    return false;
}
