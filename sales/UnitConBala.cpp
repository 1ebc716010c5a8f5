/*
 * Edits the scale's serial settings in combo boxes and saves them as fourteen lines in the file
 * ArquivoBalanca names. LinhasBalanca turns the choices into lines holding each item's text, then
 * each index, then the port name and its place in the port list. FormShow, called once from the
 * constructor, reads back only the indices and the typed port name. Confirming writes the lines
 * and closes with accept; a failed write keeps the form open.
 */
#include "sales/UnitConBala.h"

#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Formato.h"
#include "sales/BalancaVenda.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStringList LinhasBalanca(const EscolhaBalanca &e)
{
    // QStringList::value returns an empty string for an index outside the list, so a model left at
    // -1 writes an empty text line rather than failing.
    const auto texto = [](const QStringList &lista, int i) { return lista.value(i); };
    // indexOf gives -1 for a port name the list lacks; such a name is saved as its text with "-1",
    // and FormShow then restores it from the text line.
    const int porta = int(ListasBalanca::Portas().indexOf(e.porta));
    return {texto(ListasBalanca::Modelos(), e.modelo), texto(ListasBalanca::Bauds(), e.baud),
            texto(ListasBalanca::DataBits(), e.dados), texto(ListasBalanca::Paridades(), e.paridade),
            texto(ListasBalanca::StopBits(), e.parada), texto(ListasBalanca::Handshakes(), e.handshake),
            QString::number(e.modelo), QString::number(e.baud), QString::number(e.dados),
            QString::number(e.paridade), QString::number(e.parada), QString::number(e.handshake),
            e.porta, QString::number(porta)};
}

static QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    return c;
}

TFormConBala::TFormConBala(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormConBala"));
    setWindowTitle(QStringLiteral(".: Configuração da Balança:."));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    cbxModelo = lista(this, "cbxModelo", ListasBalanca::Modelos());
    cbxBaudRate = lista(this, "cbxBaudRate", ListasBalanca::Bauds());
    cbxDataBits = lista(this, "cbxDataBits", ListasBalanca::DataBits());
    cbxParity = lista(this, "cbxParity", ListasBalanca::Paridades());
    cbxStopBits = lista(this, "cbxStopBits", ListasBalanca::StopBits());
    cbxHandShaking = lista(this, "cbxHandShaking", ListasBalanca::Handshakes());
    cbxPorta = lista(this, "cbxPorta", ListasBalanca::Portas());
    cbxPorta->setEditable(true);
    cbxPorta->setInsertPolicy(QComboBox::NoInsert);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar e Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Modelo"), cbxModelo);
    campos->addRow(QStringLiteral("Porta"), cbxPorta);
    campos->addRow(QStringLiteral("Velocidade"), cbxBaudRate);
    campos->addRow(QStringLiteral("Bits de Dados"), cbxDataBits);
    campos->addRow(QStringLiteral("Paridade"), cbxParity);
    campos->addRow(QStringLiteral("Bits de Parada"), cbxStopBits);
    campos->addRow(QStringLiteral("Controle de Fluxo"), cbxHandShaking);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormConBala::BitBtn1Click);
    FormShow();
}

void TFormConBala::FormShow()
{
    // Defaults come first, so with no file, or an entry that is not a number, each box keeps them.
    cbxModelo->setCurrentIndex(-1);
    cbxBaudRate->setCurrentIndex(6);
    cbxDataBits->setCurrentIndex(3);
    cbxParity->setCurrentIndex(0);
    cbxStopBits->setCurrentIndex(0);
    cbxHandShaking->setCurrentIndex(0);
    cbxPorta->setCurrentIndex(0);
    bool existe = false;
    const QStringList l = Configuracao::LeLinhas(ArquivoBalanca(), &existe);
    if (!existe)
        return;
    // Only the index entries are read back: 6 for the model through 11 for handshaking, and 13 for
    // the port; the text entries 0 to 5 are not consulted.
    const QList<QPair<QComboBox *, int>> posicoes{{cbxModelo, 6}, {cbxBaudRate, 7}, {cbxDataBits, 8},
                                                  {cbxParity, 9}, {cbxStopBits, 10}, {cbxHandShaking, 11},
                                                  {cbxPorta, 13}};
    for (const auto &[combo, linha] : posicoes) {
        int n = 0;
        if (!LeInteiro(l.value(linha), n))
            continue;
        // An index past the list's end is skipped and the default stays; -1 matters only for the
        // model, meaning none chosen, and for the port, meaning the name held in entry 12.
        if (n >= 0 && n < combo->count())
            combo->setCurrentIndex(n);
        else if (n == -1 && combo == cbxModelo)
            combo->setCurrentIndex(-1);
        else if (n == -1 && combo == cbxPorta)
            cbxPorta->setEditText(l.value(12));   // a name typed that is not in the list
    }
}

void TFormConBala::BitBtn1Click()
{
    // The current indices are stored as they stand, so a model with nothing chosen saves -1.
    EscolhaBalanca e;
    e.modelo = cbxModelo->currentIndex();
    e.baud = cbxBaudRate->currentIndex();
    e.dados = cbxDataBits->currentIndex();
    e.paridade = cbxParity->currentIndex();
    e.parada = cbxStopBits->currentIndex();
    e.handshake = cbxHandShaking->currentIndex();
    e.porta = cbxPorta->currentText();
    // Settings that cannot be written are said so, and the form stays open to try again.
    QString erro;
    if (!Configuracao::GravaLinhas(ArquivoBalanca(), LinhasBalanca(e), &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
