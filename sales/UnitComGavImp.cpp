/*
 * All three functions share one output kept for the whole program: AbrePorta replaces it after
 * checking DestinoPermitido, EscrevePorta sends lines only while it is open, and FechaPorta
 * reports a failed close.
 */
#include "sales/UnitComGavImp.h"

#include "core/UnitBiblioteca.h"
#include "platform/Mensagens.h"
#include "platform/Portas.h"

static const QString ErroImpressao = QStringLiteral("    Erro ao tentar imprimir     ");

static Portas::Saida &porta()
{
    static Portas::Saida s;
    return s;
}

bool AbrePorta(const QString &dispositivo)
{
    // Closed first, so a refused or failed open leaves nothing open and later writes send nothing.
    porta().fecha();
    QString motivo;
    if (!DestinoPermitido(dispositivo, &motivo)) {
        Mensagens::Erro(motivo);
        return false;
    }
    if (!porta().abre(dispositivo, Portas::Saida::Modo::Existente)) {
        Mensagens::Erro(porta().recusada() ? porta().erro() : ErroImpressao + QLatin1Char('\n') + porta().erro());
        return false;
    }
    return true;
}

void EscrevePorta(const QString &linha)
{
    if (!porta().aberta())
        return;
    if (!porta().escreve(Portas::Codifica(linha) + "\r\n")) {
        // Told once: the rest of this printout would fail the same way.
        porta().fecha();
        Mensagens::Erro(ErroImpressao);
    }
}

void FechaPorta()
{
    if (!porta().fecha())
        Mensagens::Erro(ErroImpressao);
}
