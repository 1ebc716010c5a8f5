#pragma once
// The session: who is working, with which rights, at which terminal, for which
// company, and what the last lookup dialog handed back. One record for the whole
// run, read and written directly by the forms; never stored. Texts start empty and
// numbers at 0.
#include <QString>

struct TSessao {
    // Operator and rights.
    QString NomeOperador;        // as stored in QUINTOR
    QString OperadorMaster;      // "S" master, "N" normal, "B" may not close a sale
    int Permissoes = 0;          // rights mask in force (test with TemAcesso)
    QString AcessoLiberado;      // "S" when the last re-authentication was a master's

    // Terminal.
    QString Terminal;            // two digits ("01" when not configured)
    double NumTerminal = 0;      // Terminal as a number; the TERMINAL column of every row

    // Company identity (the EMPRESA row).
    QString NomeEmpresa;
    QString EnderecoEmpresa;
    QString CidadeEmpresa;
    QString EstadoEmpresa;
    QString CnpjEmpresa;
    QString IEstadualEmpresa;

    // Values handed back by dialogs; each caller reads them right after its dialog.
    QString CodRetorno;          // lookup dialogs, price composition, product register
    QString ProdutoLocalizado;   // product lookup, stock movement card
    QString DuplicataRetorno;    // receivable and payable title searches
    QString PagamentoOrcamento;  // payment terms of the last quote billed
    QString VendedorVenda;       // salesperson of the sale being closed

    // Settings kept for their own forms; they drive no output.
    int ModeloImpFiscal = 0;
    QString PortaSerial;
    QString VelocidadeSerial;
    QString ParidadeSerial;
    QString BitsDadosSerial;
    QString BitsParadaSerial;
    QString LeitorSerial;
    QString PortaImpPrincipal;
    QString TipoImpPrincipal;

    // Cash drawer: port and "S"/"N" use flag.
    QString PortaGaveta;
    QString UsaGaveta;
};

extern TSessao Sessao;

// The sale screen's state, shared with the closing forms while the screen is open.
struct TTelaVenda {
    int NumCaixa = 0;            // this terminal's open cash session (CONTCAIXA.CAIXA); 0 closed
    int LinhaPedido = 0;         // last line number given in the open sale
    int ContadorVendas = 0;      // sales counter (Contador.INI line 0); shown and stored nowhere
    int OrcamentoFaturado = 0;   // the quote billed into the open sale; deleted with its recording; 0 none
    QString VendedorOrcamento;   // salesperson of the quote just billed, for the screen to take; then emptied
    QString Bemanao0;            // bemanao.INI lines 0 and 1, read and kept; nothing uses them
    QString Bemanao1;
};

extern TTelaVenda TelaVenda;

// Back to the start-of-run values (tests).
void ReiniciaSessao();
