/*
 * Shows the twelve Sintegra fields as a form built from CamposSintegra and fills it from
 * Sintegra.INI in the data folder. It writes the values back through GravaSintegra, one value per
 * line, in the same order.
 */
#include "core/UnitSintegraBema.h"

#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// These captions double as the form's row labels and set the line order of the file; they are read
// as UTF-8 so the accented ones show correctly.
const char *const CamposSintegra[12] = {"Mes",    "Ano", "Razão Social", "Endereco", "Niumero",  "Complemento",
                                        "Bairro", "Cidade", "Cep",       "Telefone", "Fax",      "Contato"};

static QString arquivoSintegra() { return Pastas::ArquivoDados(QStringLiteral("Sintegra.INI")); }

bool GravaSintegra(const QStringList &valores, QString *erro)
{
    return Configuracao::GravaLinhas(arquivoSintegra(), valores, erro);
}

TFormSintegraBema::TFormSintegraBema(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSintegraBema"));
    setWindowTitle(QStringLiteral(".: Sintegra Bematech :."));
    auto *campos = new QFormLayout;
    for (int i = 0; i < 12; ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        campos->addRow(QString::fromUtf8(CamposSintegra[i]), Edit[i]);
        // Enter in each field moves to the next one; the first field has no predecessor and the
        // last has no successor.
        if (i > 0)
            Convencoes::EnterAvanca(Edit[i - 1], Edit[i]);
    }
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Gerar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSintegraBema::BitBtn1Click);
    // Gerar only rejects the dialog; it writes nothing.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);
    resize(440, height());

    bool existe = false;
    const QStringList linhas = Configuracao::LeLinhas(arquivoSintegra(), &existe);
    // Missing lines read as empty text, so a short file fills the first fields and leaves the rest
    // blank.
    if (existe)
        for (int i = 0; i < 12; ++i)
            Edit[i]->setText(linhas.value(i));
}

void TFormSintegraBema::BitBtn1Click()
{
    QStringList valores;
    for (QLineEdit *e : Edit)
        valores << e->text();
    // On a failed write the form stays open with the typed values, so the operator can retry.
    if (QString erro; !GravaSintegra(valores, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
