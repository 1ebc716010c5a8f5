/*
 * Shows a fixed, read-only help text on naming a printer destination: system print queues,
 * LPT/COM/USB ports with their usual devices, the dispositivos.ini port map, network printers and
 * the file fallback. Nothing is read or checked here. The dialog only displays the text and closes
 * with accept through Retornar.
 */
#include "core/UnitAjuImp.h"

#include "platform/Campos.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAjuImp::TFormAjuImp(QWidget *parent) : Formulario(parent)
{
    // The object names given here and to Memo1 and BitBtn1 let these widgets be found by name.
    setObjectName(QStringLiteral("FormAjuImp"));
    setWindowTitle(QStringLiteral("Ajuda na Configuração da Impressora"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Each list entry is one line of the text, and the empty QString entries become the blank
    // lines between sections.
    Memo1->setPlainText(QStringList{
        QStringLiteral("CONFIGURAÇÃO DA IMPRESSORA(S)"),
        QString(),
        QStringLiteral("As impressoras deste computador são as filas de impressão do sistema"),
        QStringLiteral("(CUPS). Para imprimir numa delas, informe o nome da fila exatamente como"),
        QStringLiteral("aparece na lista de impressoras do computador (comando: lpstat -p)."),
        QStringLiteral("Maiúsculas e minúsculas não fazem diferença; quando o nome informado não"),
        QStringLiteral("é de nenhuma fila, a impressão vai para a fila padrão do computador."),
        QString(),
        QStringLiteral("Impressora ligada direto numa porta (impressão de cupom em texto):"),
        QStringLiteral("  LPT1 a LPT9   portas paralelas      (normalmente /dev/lp0 a /dev/lp8)"),
        QStringLiteral("  COM1 a COM9   portas seriais        (normalmente /dev/ttyS0 a /dev/ttyS8)"),
        QStringLiteral("  USB1 a USB9   impressoras USB       (normalmente /dev/usb/lp0 a /dev/usb/lp8)"),
        QStringLiteral("A porta principal costuma ser a LPT1."),
        QString(),
        QStringLiteral("Quando a impressora estiver em outro dispositivo, indique-o no arquivo"),
        QStringLiteral("dispositivos.ini, na pasta do programa, uma linha por porta:"),
        QStringLiteral("  LPT1=/dev/usb/lp0"),
        QStringLiteral("  COM2=/dev/ttyUSB0"),
        QString(),
        QStringLiteral("Impressora de outro computador da rede: instale-a como fila de impressão"),
        QStringLiteral("deste computador (compartilhada pelo CUPS do outro computador) e informe"),
        QStringLiteral("o nome da fila."),
        QString(),
        QStringLiteral("Qualquer outro nome de porta é um arquivo: a impressão é gravada nele."),
    }.join(QLatin1Char('\n')));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Memo1);
    v->addWidget(BitBtn1, 0, Qt::AlignRight);
    // This is only a starting size; the read-only text widget scrolls whatever does not fit.
    resize(560, 400);
}
