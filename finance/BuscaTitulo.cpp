#include "finance/BuscaTitulo.h"

#include "core/Formularios.h"
#include "core/Sessao.h"
#include "platform/Mensagens.h"

#include <QLineEdit>
#include <QToolButton>

QToolButton *BotaoBuscaTitulo(QWidget *pai, const char *nome, QLineEdit *campo)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusDup")));
    QObject::connect(b, &QToolButton::clicked, pai, [pai, campo] {
        if (Formularios::Executa(QStringLiteral("TFormBusDup"), pai) < 0)
            return;
        campo->setText(Sessao.DuplicataRetorno);
        campo->setFocus();
    });
    return b;
}

bool CadastraTituloNovo(QWidget *pai, QLineEdit *numero, std::initializer_list<QLineEdit *> limpar, QWidget *proximo)
{
    if (Mensagens::Confirma(QStringLiteral("Dupolicata nao Localizada, Cadastra?"), QStringLiteral("Aviso"), pai,
                            Mensagens::Padrao::Nao)) {
        for (QLineEdit *e : limpar)
            e->clear();
        proximo->setFocus();
        return true;
    }
    numero->clear();
    numero->setFocus();
    return false;
}
