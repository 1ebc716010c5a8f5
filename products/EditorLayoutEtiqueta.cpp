/*
 * Builds one caption and box per legend, in grid rows, with boxes named Edit1 to EditN. Boxes,
 * file lines and defaults are matched by index. Carrega fills the boxes through LeEditorEtiqueta,
 * Confirmar writes them through GravaEditorEtiqueta and then accepts, and Restaurar copies
 * m_padroes back into the boxes without writing.
 */
#include "products/EditorLayoutEtiqueta.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "products/Etiquetas.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EditorLayoutEtiqueta::EditorLayoutEtiqueta(const QString &titulo, const QString &arquivo, const QStringList &legendas,
                                           const QStringList &padroes, QWidget *parent)
    : Formulario(parent), m_arquivo(arquivo), m_padroes(padroes)
{
    setWindowTitle(titulo);
    auto *grade = new QGridLayout;
    for (int i = 0; i < legendas.size(); ++i) {
        auto *l = new QLabel(legendas.at(i), this);
        // Names count from 1: the box of legend 0 is "Edit1".
        QLineEdit *e = Campos::Campo(this, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData());
        grade->addWidget(l, i, 0);
        grade->addWidget(e, i, 1);
        m_legendas << l;
        m_caixas << e;
    }
    Confirmar = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    Retornar = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));
    Restaurar = Campos::Botao(this, "BitBtn3", QStringLiteral("Restaurar Padrão"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Confirmar);
    botoes->addWidget(Retornar);
    botoes->addWidget(Restaurar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addWidget(new QLabel(QStringLiteral("Coordenadas informadas em Pixels"), this));
    v->addWidget(new QLabel(QStringLiteral("Somente informar numeros inteiros"), this));
    v->addLayout(botoes);
    Convencoes::EnterAvancaTodos(this);
    connect(Confirmar, &QPushButton::clicked, this, &EditorLayoutEtiqueta::ConfirmarClick);
    // Closes with reject and writes nothing.
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Restaurar, &QPushButton::clicked, this, &EditorLayoutEtiqueta::RestaurarClick);
}

void EditorLayoutEtiqueta::Carrega()
{
    bool curto = false;
    const QStringList textos = LeEditorEtiqueta(m_arquivo, m_padroes, &curto);
    for (int i = 0; i < m_caixas.size(); ++i)
        m_caixas[i]->setText(textos.value(i));
    // The boxes are already filled when the short file is reported.
    if (curto)
        Mensagens::Erro(QStringLiteral("Leitura além do fim do arquivo %1").arg(QFileInfo(m_arquivo).fileName()),
                        QString(), this);
}

void EditorLayoutEtiqueta::ConfirmarClick()
{
    QStringList textos;
    for (QLineEdit *e : m_caixas)
        textos << e->text();
    QString erro;
    // On failure the dialog stays open with the boxes as typed, so nothing entered is lost.
    if (!GravaEditorEtiqueta(m_arquivo, textos, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}

void EditorLayoutEtiqueta::RestaurarClick()
{
    for (int i = 0; i < m_caixas.size(); ++i)
        m_caixas[i]->setText(m_padroes.value(i));
}
