/*
 * Shows every message box, text prompt and file dialog in one of two ways. When a responder is
 * set, the box is described in a Caixa and handed to it; no window opens. Otherwise a Qt dialog is
 * built and run modally over the given owner, or over the active window. Plain boxes first pass
 * their text through the translator, when one is set; it may split off detail text shown only on
 * request. The responder and the translator are kept in function-local statics until replaced.
 */
#include "platform/Mensagens.h"
#include "platform/TradutorMensagens.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Mensagens {

// Built on first use, so it exists whatever order the files are initialised in; it stays empty
// until DefineRespondedor.
static Respondedor &respondedor()
{
    static Respondedor r;
    return r;
}

void DefineRespondedor(Respondedor r) { respondedor() = std::move(r); }

static Tradutor &tradutor()
{
    static Tradutor t;
    return t;
}

void DefineTradutor(Tradutor t) { tradutor() = std::move(t); }
// An empty std::function converts to false, so this tells whether tests took over the boxes.
bool TemRespondedor() { return bool(respondedor()); }

static QString tituloOu(const QString &t)
{
    // An empty title falls back to the application's name.
    return t.isEmpty() ? QApplication::applicationName() : t;
}

static int responde(const Caixa &c, QString &texto)
{
    // Call only after TemRespondedor: calling an empty std::function throws
    // std::bad_function_call.
    return respondedor()(c, texto);
}

// A box without an owner is centred on the active window.
static QWidget *dono(QWidget *pai) { return pai ? pai : QApplication::activeWindow(); }

static void simples(Tipo tipo, const QString &dado, const QString &titulo, QWidget *pai)
{
    QString detalhes;
    // The translator returns the text to show and fills detalhes through the reference.
    const QString texto = tradutor() ? tradutor()(dado, detalhes) : dado;
    if (TemRespondedor()) {
        QString t;
        Caixa c{tipo, tituloOu(titulo), texto, {QStringLiteral("OK")}};
        c.detalhes = detalhes;
        // The answer is ignored: the box has only its OK button.
        responde(c, t);
        return;
    }
    QMessageBox::Icon icone = tipo == Tipo::Erro ? QMessageBox::Critical
                            : tipo == Tipo::Aviso ? QMessageBox::Warning
                                                  : QMessageBox::Information;
    QMessageBox box(icone, tituloOu(titulo), texto, QMessageBox::Ok, dono(pai));
    // Behind the toolkit's "Mostrar detalhes" (its Portuguese translation, Traducoes).
    if (!detalhes.isEmpty())
        box.setDetailedText(detalhes);
    box.exec();
}

void Informa(const QString &texto, const QString &titulo, QWidget *pai) { simples(Tipo::Informacao, texto, titulo, pai); }
void Aviso(const QString &texto, const QString &titulo, QWidget *pai) { simples(Tipo::Aviso, texto, titulo, pai); }
void Erro(const QString &texto, const QString &titulo, QWidget *pai) { simples(Tipo::Erro, texto, titulo, pai); }

bool Confirma(const QString &texto, const QString &titulo, QWidget *pai, Padrao padrao)
{
    if (TemRespondedor()) {
        QString t;
        Caixa c{Tipo::Confirmacao, tituloOu(titulo), texto, {QStringLiteral("Sim"), QStringLiteral("Não")}};
        // Index 1 is "Não" in the button list.
        c.padrao = padrao == Padrao::Nao ? 1 : 0;
        // true only when the responder returns 1.
        return responde(c, t) == 1;
    }
    QMessageBox box(QMessageBox::Question, tituloOu(titulo), texto, QMessageBox::Yes | QMessageBox::No, dono(pai));
    // The ampersands make Alt+S and Alt+N press the buttons.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(padrao == Padrao::Nao ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

int Pergunta(const QString &texto, const QStringList &botoes, const QString &titulo, QWidget *pai)
{
    if (TemRespondedor()) {
        QString t;
        return responde({Tipo::Pergunta, tituloOu(titulo), texto, botoes}, t);
    }
    // Buttons are added in the order given, so an index in lista is the caller's index.
    QMessageBox box(QMessageBox::Question, tituloOu(titulo), texto, QMessageBox::NoButton, dono(pai));
    QList<QAbstractButton *> lista;
    for (const QString &b : botoes)
        lista << box.addButton(b, QMessageBox::ActionRole);
    box.exec();
    // When no button of the list was clicked, indexOf gives -1.
    return int(lista.indexOf(box.clickedButton()));
}

bool PedeTexto(const QString &titulo, const QString &rotulo, QString &valor, bool senha, QWidget *pai)
{
    if (TemRespondedor()) {
        // t starts as the current value, so the responder sees it and may keep it.
        QString t = valor;
        const int r = responde({Tipo::Entrada, tituloOu(titulo), rotulo, {}}, t);
        // valor changes only on accept.
        if (r == 1)
            valor = t;
        return r == 1;
    }
    bool ok = false;
    const QString v = QInputDialog::getText(dono(pai), tituloOu(titulo), rotulo,
                                            senha ? QLineEdit::Password : QLineEdit::Normal, valor, &ok);
    if (ok)
        valor = v;
    return ok;
}

namespace {

// The kinds of the file list in Portuguese: a folder, or a file of its extension.
class TiposDeArquivo : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Pasta");
        // "nota.txt" reads as "Arquivo TXT"; a name without extension as "Arquivo".
        const QString extensao = info.suffix().toUpper();
        return extensao.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(extensao);
    }
};

// The file list with the dates as the shop reads them ("16/12/26 14:05"), not in the
// system's English.
class ListaDeArquivos : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        // Column 3 of QFileSystemModel is the modification date, shown like "16/12/26 14:05".
        if (papel == Qt::DisplayRole && indice.column() == 3)
            if (auto *m = qobject_cast<QFileSystemModel *>(sourceModel()))
                return m->lastModified(mapToSource(indice)).toString(QStringLiteral("dd/MM/yy HH:mm"));
        return QIdentityProxyModel::data(indice, papel);
    }
};

}

static QString arquivo(bool salvar, const QString &titulo, const QString &filtro, QWidget *pai)
{
    if (TemRespondedor()) {
        QString t;
        // For tests the filter is sent as the box text; the responder fills in the path, the same
        // way for opening and saving.
        const int r = responde({Tipo::Entrada, tituloOu(titulo), filtro, {}}, t);
        return r == 1 ? t : QString();
    }
    // The toolkit's own dialog, its texts translated (platform/Traducoes) and the kinds
    // and dates of the list made Portuguese here.
    QFileDialog d(dono(pai), tituloOu(titulo), QString(), filtro);
    // The icon provider and proxy model below apply only to the toolkit's own dialog, not a native
    // one.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name; opening requires an existing file.
    d.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    TiposDeArquivo tipos;
    d.setIconProvider(&tipos);
    // The proxy is a child of the dialog and is deleted with it.
    d.setProxyModel(new ListaDeArquivos(&d));
    // Cancelling, or accepting with nothing selected, returns an empty string.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

QString PedeArquivoAbrir(const QString &titulo, const QString &filtro, QWidget *pai) { return arquivo(false, titulo, filtro, pai); }
QString PedeArquivoSalvar(const QString &titulo, const QString &filtro, QWidget *pai) { return arquivo(true, titulo, filtro, pai); }

}
