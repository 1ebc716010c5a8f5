/*
 * Builds the single table that drives the main window and decides whether a row can run. Small
 * builders fill ItemPrincipal values by kind (menu, separator, item, action, button, command), and
 * com applies a lambda to set fields that no builder takes. monta lists every row in display
 * order. The window keeps its widgets for each row at the same index and looks the row up by that
 * index when it fires, so a row's position in the list is its identity. ItensPrincipal builds the
 * list once and returns that same instance on every later call.
 */
#include "app/MenuPrincipal.h"

#include "core/Formularios.h"

const QString RecusaAcesso = QStringLiteral("         Acesso não autorizado          ");
const QString RecusaUsuario = QStringLiteral("     Usuario não autorizado      ");
const QString RecusaAcessoMenu = QStringLiteral("       Acesso não autorizado         ");
const QString RecusaCaixa = QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |");

namespace {

// A submenu header. Level 0 goes on the menu bar; a higher level nests under the nearest preceding
// menu one level up. The caption is read as UTF-8, so accented captions pass through as written,
// and & marks the keyboard accelerator.
ItemPrincipal menu(int nivel, const char *texto)
{
    ItemPrincipal i{TipoItem::Menu};
    i.nivel = nivel;
    i.texto = QString::fromUtf8(texto);
    return i;
}

// A separator carries only its level and is placed in the menu of level nivel - 1, so sep(1)
// splits a top-level menu.
ItemPrincipal sep(int nivel)
{
    ItemPrincipal i{TipoItem::Separador};
    i.nivel = nivel;
    return i;
}

// The general row, which every builder except menu and sep starts from. bit is read only by the
// Bit and RespostaBit gates. recusa is shown on refusal, either by the gate or, for ReLogin, after
// the new login.
ItemPrincipal item(int nivel, const char *texto, const char *classe, Portao portao = Portao::Nenhum, int bit = 0,
                   const QString &recusa = QString())
{
    ItemPrincipal i{TipoItem::Item};
    i.nivel = nivel;
    i.texto = QString::fromUtf8(texto);
    i.classe = QString::fromUtf8(classe);
    i.portao = portao;
    i.bit = bit;
    i.recusa = recusa;
    return i;
}

// A menu row that runs a built-in action instead of a form. With an empty classe, ItemDisponivel
// always accepts the row. FaturarOS is given TFormFatura, so that row is disabled when the sale
// screen is not registered.
ItemPrincipal acao(int nivel, const char *texto, Acao a, const char *classe = "")
{
    ItemPrincipal i = item(nivel, texto, classe);
    i.acao = a;
    return i;
}

// A shortcut button laid over the central picture. It is built as an item and then retyped, so
// tipo must be set after item(). x and y are pixel positions inside the picture area, 136 apart in
// the table below (8, 144, 280...).
ItemPrincipal botao(const char *nome, const char *texto, int x, int y, const char *classe,
                    Portao portao = Portao::Nenhum, int bit = 0, const QString &recusa = QString())
{
    ItemPrincipal i = item(0, texto, classe, portao, bit, recusa);
    i.tipo = TipoItem::Botao;
    i.nome = QString::fromUtf8(nome);
    i.posicao = QPoint(x, y);
    return i;
}

// A row with no caption and no place in the menu or the buttons. nome becomes the object name of a
// window action that nothing in the layout shows.
ItemPrincipal comando(const char *nome, const char *classe, Portao portao = Portao::Nenhum,
                      const QString &recusa = QString())
{
    ItemPrincipal i = item(0, "", classe, portao, 0, recusa);
    i.tipo = TipoItem::Comando;
    i.nome = QString::fromUtf8(nome);
    return i;
}

// Takes the row by value, lets ajuste change it and returns the changed copy. This lets one table
// entry set fields such as reabreCaixa or acao that the builders do not take.
template <typename F>
ItemPrincipal com(ItemPrincipal i, F ajuste)
{
    ajuste(i);
    return i;
}

// The window relies on this order: each submenu must come before its rows, and a row's index is
// how its action or button finds it again. The same form may appear in several rows
// (TFormProdCliente, TFormMovEstKit, TFormFatura), each with its own gate. For example, Cadastro
// de Produtos refuses with RecusaAcesso in the menu but with RecusaUsuario on its button.
QList<ItemPrincipal> monta()
{
    using P = Portao;
    // Shared by the cash-register closing report row and the button that prints the cash movement,
    // so both reload the ledger and titles before TFormFecha opens.
    const auto caixa = [](ItemPrincipal &i) { i.reabreCaixa = true; };
    return {
        menu(0, "&1-Vendas"),
        item(1, "&A-Venda ", "TFormFatura"),
        item(1, "&B-Despesas Diarias", "TFormDesp"),
        sep(1),
        item(1, "&C-Abrir/Fechar Movimento do Caixa", "TFormAbrFec", P::RespostaMaster, 0, RecusaUsuario),
        sep(1),
        item(1, "&D-Cancelar Venda", "TFormCancel", P::RespostaMaster, 0, RecusaUsuario),
        item(1, "&X-Excluir Mov de Caixa", "TFormExcMovCai", P::RespostaBit, 1, RecusaUsuario),
        item(1, "&E-Altera Lançamento", "TFormAltLan"),
        sep(1),
        acao(1, "&G-Sair do Programa", Acao::Sair),

        menu(0, "&2-Ord de Serviço"),
        item(1, "&A-Ordem de Serviço", "TFormOrdServ"),
        item(1, "&B-Listagem dos Serviços", "TFormRelServ"),
        item(1, "&C-Cadastro dos Servicos", "TFormCadServ"),
        item(1, "&D-Imprimir Ord servico", "TFormImpServ"),
        item(1, "&E-Configura Ord de Serviço", "TFormCfgOrdem"),
        item(1, "&F-Mensagem da Ordem de Serviço", "TFormMensGar"),
        acao(1, "&G-Faturar Ord de  Serviço", Acao::FaturarOS, "TFormFatura"),

        menu(0, "&3-Relatórios_a"),
        sep(1),
        menu(1, "&A-Relatorios de Caixa"),
        com(item(2, "&G-Fechamento do Caixa", "TFormFecha", P::RespostaBit, 2, RecusaUsuario), caixa),
        item(2, "&H-Faturamento por Periodo", "TFormFecMes", P::Master, 0, RecusaUsuario),
        item(2, "&I-Relatório mercadorias devolvidas", "TFormRelMDev"),
        item(2, "&J-Relatório de Despesas", "TFormRelDesp"),
        item(2, "&L-Produtos &Vendidos no Caixa", "TFormProVen"),
        item(2, "&M-Venda do Dia", "TFormVenDia", P::Master, 0, RecusaUsuario),
        item(2, "&N-Tabela de Venda", "TFormVenda"),
        menu(1, "&B-Relatórios Gerenciais"),
        item(2, "&G-Relatório de saida (mais vendidos)", "TFormRelSaiABC"),
        item(2, "&H-Apura Resultado", "TFormApura", P::Master, 0, RecusaUsuario),
        item(2, "&I-Comissão Vendedor", "TFormComissao", P::Master, 0, RecusaUsuario),
        item(2, "&J-Relatório de Produto por data de validade", "TFormDatValid"),
        item(2, "&L-Aniversariante do dia", "TFormAniv"),
        item(2, "&M-Listagem de Sangrias/Reforço", "TFormListSang"),
        item(2, "&N-Listagem de Valores Abertura do Caixa", "TFormListAber"),
        item(2, "&O-Atendimento Vendedor p/Caixa", "TFormAten"),
        menu(1, "&C-Emissão de Etiquetas"),
        item(2, "&G-Etiquetas Mala Direta", "TFormMalaDir"),
        item(2, "&H-Etiqueta Cod de Barra ", "TFormEtiqueta"),
        item(2, "&J-Etiqueta (Imp ARGOX padrao windows)", "TFormEtiqueta2"),
        item(2, "&L-Listagem de Produtos por Clientes", "TFormProdCliente"),
        sep(1),
        item(1, "&D-Relação de Clientes", "TFormRelCli"),
        item(1, "&E-Relação de Fornecedores", "TFormRelFor"),
        item(1, "&F-Exporta arquivos para o Excel", "TFormExpExcel"),
        item(1, "&X-Relação de Produtos por Clientes", "TFormProdCliente"),

        menu(0, "&4-Funcionarios"),
        item(1, "&A-Cadastro de Funcionarios", "TFormVendedor"),
        item(1, "&B-Controle de Vales (Deb/Cre)", "TFormDebCreFunc", P::RespostaBit, 8, RecusaAcessoMenu),
        item(1, "&C-Ficha Movimento Func", "TFormValeFic"),

        menu(0, "&5-Cadastros"),
        item(1, "&A-Cadastro da Empresa", "TFormEmpresa"),
        item(1, "&B-Cadastro de Clientes", "TFormCliente"),
        item(1, "&C-Cadastro de Produtos", "TFormProd", P::Bit, 8, RecusaAcesso),
        item(1, "&D-Cadastro de Fornecedores", "TFormForne"),
        item(1, "&F-Grupo/Familia", "TFormTipos"),
        item(1, "&X-Formas de Pagamentos", "TFormFPaga"),
        item(1, "&T-Titulo da tabela", "TFormTitTab"),
        sep(1),
        item(1, "&H-Manutenção de Senhas", "TFormManSen", P::RespostaMaster, 0, RecusaAcessoMenu),
        sep(1),
        item(1, "Composição (Kits)", "TFormKit"),
        item(1, "Baixar Estoque c/composição", "TFormMovEstKit", P::Bit, 64, RecusaAcesso),

        menu(0, "&6-Estoque"),
        item(1, "&A-Imprimir Estoque", "TFormImpRap"),
        item(1, "&M-Balancete Mensal", "TFormBalMen", P::Bit, 64, RecusaAcesso),
        item(1, "&B-Balancete p/fornecedor", "TFormEstFor"),
        menu(1, "&X-Memoria do estoque"),
        item(2, "&A-Fechar balanço mensal e gravar", "TFormMenGera"),
        item(2, "&B-Imprimir Balanço Gravado", "TFormMenImp"),
        item(1, "&C-Listagem Geral dos Produtos", "TFormListGeral"),
        item(1, "&D-Movimenta Estoque (Entradas/Saidas)", "TFormMovEst", P::Bit, 64, RecusaAcesso),
        item(1, "&E-Ficha de Movimento (produto)", "TFormFicMov", P::Bit, 64, RecusaAcesso),
        item(1, "&F-Relatorio Estoque Minimo", "TFormEstMin", P::Bit, 64, RecusaAcesso),
        item(1, "&G-Inventario", "TFormInve"),
        item(1, "&H-Relatório de saida por Grupo/Familia", "TFormBalCen"),
        sep(1),
        item(1, "&I-Relatorio de Entrada", "TFormEntrada", P::Bit, 64, RecusaAcesso),
        item(1, "&J-Relatorio de Saida", "TFormRelSai", P::Bit, 64, RecusaAcesso),
        sep(1),
        item(1, "&X-Baixar Kits no Esroque", "TFormMovEstKit", P::Bit, 64, RecusaAcesso),
        item(1, "&Z-Controle de Compras / Pedido", "TFormCompras"),

        menu(0, "&7-C. Pagar"),
        item(1, "&A-Titulos", "TFormCadDupX", P::Bit, 32, RecusaAcesso),
        item(1, "&C-Localiza nomes no campo OBS", "TFormLocObsPag"),
        sep(1),
        item(1, "&D-Titulos Baixados", "TFormRelBaixaX", P::Bit, 32, RecusaAcesso),
        item(1, "&E-Titulos Emitidos", "TFormRelEmiX", P::Bit, 32, RecusaAcesso),
        item(1, "&F-Titulos por Periodo", "TFormRelPeriodoX", P::Bit, 32, RecusaAcesso),
        item(1, "&G-Titulos p/fornecedor", "TFormRelPorCliX", P::Bit, 32, RecusaAcesso),

        menu(0, "&8-C. Receber"),
        item(1, "&A-Duplicatas (Cads,baixa,excl) (uma a uma)", "TFormCadDup", P::Bit, 16, RecusaAcesso),
        item(1, "&B-Baixar varios titulos ao mesmo tempo", "TFormCR", P::Bit, 16, RecusaAcesso),
        item(1, "&C-Controle de Cheques/Clientes", "TFormContChe"),
        sep(1),
        item(1, "&D-Gerar Nota Promissória", "TFormNotaProm"),
        item(1, "&F-Carne de Cobrança", "TFormCarne"),
        item(1, "&G-Relatorio para Cobrança", "TFormRelCob"),
        sep(1),
        item(1, "&H-Listagem de Dup baixadas", "TFormRelBaixa", P::Bit, 16, RecusaAcesso),
        item(1, "&L-Listagem de Dup emitidas", "TFormRelEmi", P::Bit, 16, RecusaAcesso),
        item(1, "&I-Listagem de Dup por periodo", "TFormRelPeriodo", P::Bit, 16, RecusaAcesso),
        item(1, "&J-Listagem de Dup por clientes", "TFormRelPorCli", P::Bit, 16, RecusaAcesso),
        item(1, "&M-Listagem de Dup c/calculo de juros", "TFormRelPeriodo2", P::Bit, 16, RecusaAcesso),

        menu(0, "&9-Setup"),
        acao(1, "&X-Altera Imagem Central do Sistema", Acao::ImagemCentral),
        acao(1, "&B-About Quintor", Acao::Sobre),
        item(1, "&C-Atualiza Preços (Custo/Vendas)", "TFormAtuPreco"),
        item(1, "&H-Libera espaços (excuir caixas ou inicializar os arquivos)", "TFormLimpa", P::RespostaMaster, 0,
             RecusaUsuario),
        sep(1),
        acao(1, "&I-Copia de Segurança (Backup)", Acao::Backup),
        acao(1, "&J-Copia de Segurança (Restore)", Acao::Backup),
        sep(1),
        // The address stored here receives the database login at every later start.
        item(1, "&M-Configura Rede (IP Servidor)", "TFormSetupRede", P::RespostaMaster, 0, RecusaUsuario),

        menu(0, "&0-Sair"),
        acao(1, "&A-Sair do Programa", Acao::Sair),

        com(botao("AdvGlowButton1", "Modulo de Vendas não fiscal ", 8, 16, "TFormFatura"),
            [](ItemPrincipal &i) { i.reabreConexoes = true; }),
        botao("AdvGlowButton2", "Abrir Movimento do Caixa", 144, 16, "TFormAbrFec", P::RespostaBit, 1, RecusaUsuario),
        botao("AdvGlowButton9", "Controle de Despesas", 280, 16, "TFormDesp", P::CaixaAberto, 0, RecusaCaixa),
        botao("AdvGlowButton3", "Cadastro de Produtos", 416, 16, "TFormProd", P::Bit, 8, RecusaUsuario),
        botao("AdvGlowButton4", "Cadastro de Clientes", 552, 16, "TFormCliente"),
        com(botao("AdvGlowButton6", "Sair do Sistema", 688, 16, ""), [](ItemPrincipal &i) { i.acao = Acao::Sair; }),
        botao("AdvGlowButton7", "Movimenta Estoque", 8, 152, "TFormMovEst", P::Bit, 64, RecusaAcesso),
        botao("AdvGlowButton8", "Devolução", 144, 152, "TFormDevolucao", P::RespostaMaster, 0, RecusaUsuario),
        com(botao("AdvGlowButton5", "Imprimir Movimento do Caixa", 280, 152, "TFormFecha", P::RespostaBit, 2,
                  RecusaUsuario),
            caixa),
        com(botao("AdvGlowButton10", "Configura Terminal na Rede", 8, 288, "", P::RespostaMaster, 0, RecusaUsuario),
            [](ItemPrincipal &i) {
                // The terminal button runs ConfiguraTerminal rather than a form, once a master has
                // answered.
                i.acao = Acao::Terminal;
                // The only row that sets zeraPermissoes; Libera passes it on to the master
                // re-authentication.
                i.zeraPermissoes = true;
            }),

        comando("ConfiguraodaImpressora1Click", "TFormSetupImp"),
        comando("CodigosdeBaixa1Click", "TFormTipBaixa"),
        comando("ConfiguraoPortaComunicao1Click", "TFormPorta"),
        comando("AjudaManual1Click", "TFormAjuda"),
        comando("AjudaManual2Click", "TFormAjuda"),
        comando("L1Click", "TFormKit"),
        comando("ZEtiquetaCoddeBarraSimples1Click", "TFormEtiqsimples"),
        comando("PorData1Click", "TFormSintegraBema"),
        comando("FComandosSQLavanado1Click", "TFormSql", P::RespostaMaster, RecusaUsuario),
        comando("ConfiguraodaImpressoraFiscal1Click", "TFormConFiscal", P::RespostaMaster, RecusaUsuario),
        com(comando("Alteraarquivo1Click", "TFormAltEstoque", P::Nenhum, RecusaUsuario),
            [](ItemPrincipal &i) { i.acao = Acao::ReLogin; }),
        // The supplier movement card waits on a flag that nothing sets: it always refuses.
        comando("Fichademovimento1Click", "TFormFicMovX", P::Fechado, RecusaAcesso),
    };
}

}

const QList<ItemPrincipal> &ItensPrincipal()
{
    // Built on the first call and kept for the program's life. C++ runs this initialisation once
    // even with concurrent callers, and every later call returns the same list, so the indexes the
    // window stores stay valid.
    static const QList<ItemPrincipal> itens = monta();
    return itens;
}

bool ItemDisponivel(const ItemPrincipal &item)
{
    // Menus and separators have no form of their own and are never disabled.
    if (item.tipo == TipoItem::Menu || item.tipo == TipoItem::Separador)
        return true;
    // An empty classe marks a built-in action, which is always available; any other row runs only
    // if its form class has been registered.
    return item.classe.isEmpty() || Formularios::Registrado(item.classe);
}
