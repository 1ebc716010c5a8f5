/*
 * Builds the fields, form rows, Enter order and function keys that the receivable and payable
 * title registers share, and runs their common steps on leaving the number and code fields. The
 * constructor makes the number, code, name and date fields and the two search buttons. CriaValores
 * must then make value, interest, Edit6, type and bank before EncadeiaEnter or LimpaTitulo run,
 * since both use those fields. SaiDoNumero sets m_novo, SaiDoCodigo acts only while it is set, and
 * IniciaBaixa clears it; each register supplies Localiza and NomeDoCodigo.
 */
#include "finance/FormularioTitulo.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "finance/BuscaTitulo.h"
#include "finance/Titulos.h"
#include "platform/Calculadora.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

FormularioTitulo::FormularioTitulo(QWidget *parent, int larguraNome) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Arquivo de Duplicatas"));
    Edit1 = Campos::Campo(this, "Edit1", 15);
    Edit2 = Campos::Campo(this, "Edit2", 9);
    Edit3 = Campos::Campo(this, "Edit3", larguraNome);
    MaskEdit1 = Campos::Campo(this, "MaskEdit1", 8);
    MaskEdit2 = Campos::Campo(this, "MaskEdit2", 8);
    MaskEdit3 = Campos::Campo(this, "MaskEdit3", 8);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("F9/"));
    SpeedButton2 = Campos::Busca(this, "SpeedButton2", QStringLiteral("..."));
    Campos::Maiusculas(Edit1);
    Campos::Maiusculas(Edit3);
    for (QLineEdit *e : {MaskEdit1, MaskEdit2, MaskEdit3}) {
        Campos::Data(e);
        Campos::BrancoLimpa(e);
    }
}

// Both branches make the same five fields; tipoAntes only decides whether type and bank are made
// before or after value, interest and Edit6.
void FormularioTitulo::CriaValores(int larguraObs, bool tipoAntes)
{
    if (tipoAntes) {
        Edit7 = Campos::Campo(this, "Edit7", 9);
        Edit8 = Campos::Campo(this, "Edit8", 10);
    }
    Edit4 = Campos::Campo(this, "Edit4");
    Edit5 = Campos::Campo(this, "Edit5");
    Edit6 = Campos::Campo(this, "Edit6", larguraObs);
    if (!tipoAntes) {
        Edit7 = Campos::Campo(this, "Edit7", 9);
        Edit8 = Campos::Campo(this, "Edit8", 10);
    }
    Convencoes::VirgulaDecimal(Edit4);
    Convencoes::VirgulaDecimal(Edit5);
}

void FormularioTitulo::MontaTopo(QFormLayout *form, const QString &rotuloNome)
{
    auto *dup = new QHBoxLayout;
    dup->addWidget(Edit1);
    dup->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("Duplicata"), dup);
    auto *cod = new QHBoxLayout;
    cod->addWidget(Edit2);
    cod->addWidget(SpeedButton2);
    form->addRow(QStringLiteral("Codigo"), cod);
    form->addRow(rotuloNome, Edit3);
    form->addRow(QStringLiteral("Emissao"), MaskEdit1);
    form->addRow(QStringLiteral("Vencimento"), MaskEdit2);
}

// Edit7 and Edit8 are only made in CriaValores, so that has to run before this. MaskEdit3 gets no
// link here.
void FormularioTitulo::EncadeiaEnter(QWidget *depoisVencimento, QPushButton *confirmar)
{
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, MaskEdit2);
    Convencoes::EnterAvanca(MaskEdit2, depoisVencimento);
    Convencoes::EnterAvanca(Edit7, Edit8);
    Convencoes::EnterAvanca(Edit8, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit6);
    Convencoes::EnterAvanca(Edit6, confirmar);
}

void FormularioTitulo::LigaTeclas(QPushButton *baixar, QPushButton *confirmar)
{
    // The lambda keeps the two buttons, so one handler serves each register with its own settle
    // and confirm buttons.
    InstalaTeclas([this, baixar, confirmar](QKeyEvent *e) { return Teclas(e, baixar, confirmar); });
}

bool FormularioTitulo::Teclas(QKeyEvent *e, QPushButton *baixar, QPushButton *confirmar)
{
    // The key still reaches the focused control; a disabled button's key does nothing,
    // as its click would.
    switch (e->key()) {
    case Qt::Key_F2:
        AbreCalculadora(this);
        break;
    case Qt::Key_F3:
        // m_calendario stays up for the whole call to Executa, so an F3 handled during that call
        // opens no second calendar; it drops once Executa returns.
        if (m_calendario)
            break;
        m_calendario = true;
        Formularios::Executa(QStringLiteral("TFormCalender"), this);
        m_calendario = false;
        InstalaTeclas();
        break;
    case Qt::Key_F6:
        baixar->click();
        break;
    case Qt::Key_F7:
        confirmar->click();
        break;
    case Qt::Key_F8:
        reject();
        break;
    case Qt::Key_F9:
        SpeedButton1->click();
        break;
    default:
        break;
    }
    return false;
}

void FormularioTitulo::SaiDoNumero(QPushButton *retornar)
{
    // A number of only spaces counts as empty. Localiza returning true means the title was shown
    // or the read failed, and in neither case is anything registered.
    const QString numero = Edit1->text().trimmed();
    if (numero.isEmpty()) {
        retornar->setFocus();
        return;
    }
    if (Localiza(numero))
        return;
    // Only when CadastraTituloNovo returns true does the form switch to registering and drop any
    // settlement already started.
    if (CadastraTituloNovo(this, Edit1, {Edit2, Edit3, Edit4, Edit5, MaskEdit1, MaskEdit2, MaskEdit3}, Edit2)) {
        m_novo = true;
        m_baixa = false;
    }
}

void FormularioTitulo::SaiDoCodigo(const QString &semCadastro)
{
    // Outside registering, the code is not checked at all.
    if (!m_novo)
        return;
    int codigo = 0;
    QString nome;
    // The && keeps NomeDoCodigo from running when the code does not parse as an integer, so "12a"
    // goes straight to the warning, with the focus back on the code.
    if (LeInteiro(Edit2->text().trimmed(), codigo) && NomeDoCodigo(codigo, nome)) {
        Edit3->setText(nome);
        return;
    }
    Mensagens::Aviso(semCadastro, QString(), this);
    Edit2->setFocus();
}

void FormularioTitulo::TomaTipo(const QString &item)
{
    // An item shorter than three characters goes in whole; "012 - Cheque" puts "012".
    Edit7->setText(item.left(3));
    Edit7->setFocus();
}

void FormularioTitulo::LigaTipos(QWidget *lista, std::function<void(const QStringList &)> poe)
{
    // With no Logon, nothing is read and no retry is bound to the list.
    if (!Logon)
        return;
    const auto le = [this, poe] {
        QString erro;
        const QStringList itens = ItensTiposBaixa(Logon->Conecta, &erro);
        m_tiposLidos = erro.isEmpty();
        if (m_tiposLidos)
            poe(itens);
        else
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("os tipos não foram lidos")), QString(), this);
    };
    // The types are read at once; m_tiposLidos records whether that worked.
    le();
    // Each entry into the list retries only a failed read; after a success, entering does nothing.
    Campos::AoEntrar(lista, [this, le] {
        if (!m_tiposLidos)
            le();
    });
}

void FormularioTitulo::IniciaBaixa()
{
    // Clearing m_novo stops SaiDoCodigo from looking names up while settling.
    m_novo = false;
    m_baixa = true;
    MaskEdit3->setFocus();
}

void FormularioTitulo::LimpaTitulo()
{
    // Edit6 and both flags are left as they are; Edit7 and Edit8 must already exist.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, Edit7, Edit8, Edit4, Edit5})
        e->clear();
}
