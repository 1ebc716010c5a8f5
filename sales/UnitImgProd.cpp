/*
 * Stores and edits the logo shown on the sale screen. ArquivoLogo names the stored file.
 * TamanhoLogo works out the size it is stored at. GravaLogo stores a chosen file through
 * GravaImagemNova and falls back to copying the raw bytes when the file is no picture. The form
 * shows the current logo, stores a newly chosen file at once, and only closes on Confirmar/Sair.
 */
#include "sales/UnitImgProd.h"

#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

QString ArquivoLogo() { return Pastas::Mapeia(Pastas::Imagens() + QStringLiteral("/vendas.jpg")); }

// Half to even, as the screen's rounding always did (2,5 is 2).
static int arredonda(double v) { return int(std::nearbyint(v)); }

QSize TamanhoLogo(const QSize &original)
{
    const double W = original.width(), H = original.height();
    // For example, 900x300 gives 3 and 3, so b is 3 and the width is 300, which makes 300x100. For
    // 250x250, 0.83 rounds to 1 and 2.5 rounds to 2, so b is 2 and the result is 125x100. For
    // 100x100, 0.33 rounds to 0, so the size is invalid.
    if (arredonda(W / 300) == 0 || arredonda(H / 100) == 0)
        return {};
    const int b = arredonda(H / 100);
    const int largura = arredonda(W / b);
    // A very tall, narrow picture can still round to zero width: 150x100000 gives b 1000 and a
    // width of 0.15, so the size is invalid.
    if (largura <= 0)
        return {};
    return {largura, 100};
}

bool GravaLogo(const QString &origem, QString *erro)
{
    const QString destino = ArquivoLogo();
    // A picture that cannot be resized is kept as it came.
    const ImagemNova nova = GravaImagemNova(origem, destino, TamanhoLogo, true);
    // Success is judged only by a non-null stored image.
    if (!nova.imagem.isNull())
        return true;
    // The file could not be read as a picture, so its raw bytes are copied instead.
    if (!nova.lida) {
        // A file that is no picture is kept as it came too; the old logo is replaced only
        // once the new file has been read. One that cannot be read says why.
        QByteArray bruto;
        QString motivo;
        if (Configuracao::LeArquivo(origem, bruto, Configuracao::LimiteImagem, &motivo)) {
            // An empty file is refused, so the current logo is never replaced by nothing.
            if (!bruto.isEmpty())
                return Configuracao::GravaArquivo(destino, bruto, erro);
            motivo = QStringLiteral("O arquivo ") + origem + QStringLiteral(" está vazio.");
        }
        if (erro)
            *erro = QStringLiteral("Não foi possível ler a imagem escolhida.\n") + motivo;
        return false;
    }
    // The file was read as a picture but not stored; the reason from GravaImagemNova is used, or a
    // generic one naming the destination.
    if (erro)
        *erro = nova.erro.isEmpty() ? QStringLiteral("Não foi possível gravar ") + destino : nova.erro;
    return false;
}

TFormImgProd::TFormImgProd(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormImgProd"));
    setWindowTitle(QStringLiteral(".: Logo da empresa em vendas :."));

    auto *nota1 = new QLabel(QStringLiteral("Edite a sua logo de forma que fique mais ou menos no formato 3x1"), this);
    auto *nota2 = new QLabel(QStringLiteral("selecione no seu computador a imagem a ser utilizada em venda"), this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(300, 100);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    BitBtn1 = new QPushButton(QStringLiteral("BitBtn1"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar/Sair"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addStretch(1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addWidget(nota1);
    l->addWidget(nota2);
    l->addWidget(Image1, 1);
    l->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormImgProd::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormImgProd::BitBtn2Click);

    // When the stored logo is missing or unreadable, the frame stays empty.
    const QPixmap atual = QPixmap::fromImage(Configuracao::LeImagem(ArquivoLogo()));
    if (!atual.isNull())
        Image1->setPixmap(atual);
}

void TFormImgProd::BitBtn1Click()
{
    const QString escolhido = Mensagens::PedeArquivoAbrir(
        QString(), QStringLiteral("Imagem JPEG (*.jpg);;Imagem JPEG (*.jpeg);;Imagem bitmap (*.bmp)"), this);
    // A cancelled dialog changes neither the preview nor the stored logo.
    if (escolhido.isEmpty())
        return;
    // The preview changes before storing and stays even if storing fails; a file that is no
    // picture gives a null pixmap, which blanks the frame.
    const QPixmap p = QPixmap::fromImage(Configuracao::LeImagem(escolhido));
    Image1->setPixmap(p);
    QString erro;
    if (!GravaLogo(escolhido, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormImgProd::BitBtn2Click() { accept(); }
