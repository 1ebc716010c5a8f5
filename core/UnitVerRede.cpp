/*
 * Reads the network settings at start-up and publishes them in the globals ServidorIP and
 * TipoEstacao for the rest of the run. The constructor calls FormCreate, which resets both
 * globals, reads the file, keeps its lines in the hidden text box and parses them through
 * LeSetupRede. A single-shot timer started afterwards accepts the dialog as soon as the event loop
 * runs, so exec() returns almost at once with the values already set.
 */
#include "core/UnitVerRede.h"

#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

QString ServidorIP;
QString TipoEstacao = QStringLiteral("0");

SetupRede LeSetupRede(const QStringList &linhas)
{
    SetupRede r;
    const QString l0 = linhas.value(0);
    if (!l0.trimmed().isEmpty())
        r.ServidorIP = l0;
    r.TipoEstacao = linhas.value(1).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // An address shorter than six signs once trimmed counts as no server; e.g. "1.2.3" has five
    // signs and is cleared.
    if (r.ServidorIP.trimmed().size() < 6)
        r.ServidorIP.clear();
    return r;
}

TFormVerRede::TFormVerRede(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mercavo"));
    auto *layout = new QVBoxLayout(this);
    auto *logo = new QLabel(this);
    const QString arq = Pastas::Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"));
    const QPixmap figura = QPixmap::fromImage(Configuracao::LeImagem(arq));
    if (!figura.isNull())
        logo->setPixmap(figura.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        logo->setText(QStringLiteral("Mercavo"));
    layout->addWidget(logo);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFormVerRede::Timer1Timer);
    setWindowState(Qt::WindowMinimized);
    FormCreate();
    Timer1->start();
}

void TFormVerRede::FormCreate()
{
    Memo1->clear();
    // Both globals are reset before the read, so a missing file leaves "0" and an empty address
    // rather than values from an earlier read.
    TipoEstacao = QStringLiteral("0");
    ServidorIP.clear();
    bool existe = false;
    const QStringList linhas =
        Configuracao::LeLinhas(Pastas::Mapeia(QStringLiteral("c:\\quintor\\fkesa\\SetupRede.Ini")), &existe);
    if (existe) {
        Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
        const SetupRede r = LeSetupRede(linhas);
        ServidorIP = r.ServidorIP;
        TipoEstacao = r.TipoEstacao;
    }
}

void TFormVerRede::Timer1Timer()
{
    accept();
}
