#include "core/EscolhaCaixa.h"

#include "core/Formularios.h"
#include "platform/Formato.h"

QString EscolheCaixa(QWidget *pai)
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormVerCaixa"), pai, QVariantMap(), &volta);
    const QString numero = volta.value(QStringLiteral("caixa")).toString().left(5);
    int n = 0;
    return LeInteiro(numero, n) ? numero : QStringLiteral("0");
}
