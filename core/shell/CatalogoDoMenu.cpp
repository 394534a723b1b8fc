/*
 * Builds the main menu's catalogue once and answers questions about it by name, parent, caption or
 * screen class. The lookups return pointers into that one static list, which is constant after it
 * is built, so callers may keep them but must not free them. The tool bar and its collection faces
 * are separate tables that refer to menu entries by name, so renaming an entry means changing
 * those tables too. RegistrarCatalogoDoMenu copies part of the catalogue to the database.
 */
#include "core/shell/CatalogoDoMenu.h"

#include "core/db/Session.h"
#include "core/util/TextFold.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

using M = ModoDeAbertura;
// The macro in montar pastes its mode argument as written, so these short names let an entry give
// its mode without the enum's name.
constexpr M Nenhum = M::Nenhum;
constexpr M Modal = M::Modal;
constexpr M ModalLivre = M::ModalLivre;
constexpr M Janela = M::Janela;
constexpr M Aba = M::Aba;
constexpr M Especial = M::Especial;

QList<ItemDoMenu> montar()
{
    QList<ItemDoMenu> itens;
    // "Raiz" stands for no parent and becomes the empty string, which is what topo() tests and
    // what FilhosDoMenu matches for the top-level menus.
    const auto pai = [](const char *nome) { return qstrcmp(nome, "Raiz") == 0 ? QString() : QString::fromLatin1(nome); };
// Each entry of the included list expands to one append, so the order of the entries is the menu
// order. Parent and name are turned into text from bare tokens and must be written without quotes;
// caption, hint, screen and tab are UTF-8 strings. The values fill ItemDoMenu by position, so a
// new field in the struct must be matched here.
#define VX_MENU(p, nome, caption, tag, hint, tela, modo, aba, oculto)                                                  \
    itens.append(ItemDoMenu{pai(#p), QStringLiteral(#nome),                                                            \
                            QString::fromUtf8(caption), tag, QString::fromUtf8(hint), QString::fromUtf8(tela), modo,   \
                            QString::fromUtf8(aba), oculto});
#include "core/shell/CatalogoDoMenu.inc"
#undef VX_MENU
    return itens;
}

} // namespace

const QList<ItemDoMenu> &CatalogoDoMenu()
{
    // Built on the first call and kept until the program ends; the pointers given out by the
    // lookups depend on the list staying unchanged.
    static const QList<ItemDoMenu> itens = montar();
    return itens;
}

const ItemDoMenu *ItemDoMenuPorNome(QStringView nome)
{
    for (const ItemDoMenu &i : CatalogoDoMenu())
        if (nome.compare(i.nome, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

namespace {

QString legendaComparavel(QStringView caption)
{
    // "&Clientes " and "CLIENTES" both become "clientes". The table's keys and the searched
    // caption go through this same function, or they would not meet.
    return caption.toString().remove(u'&').trimmed().toCaseFolded();
}

} // namespace

const ItemDoMenu *DireitoPelaLegenda(QStringView caption)
{
    // Built once from the constant catalogue; a caption two rights share
    // maps to null.
    static const QHash<QString, const ItemDoMenu *> porLegenda = [] {
        QHash<QString, const ItemDoMenu *> h;
        for (const ItemDoMenu &i : CatalogoDoMenu()) {
            // Other tags are skipped before the duplicate test, so an entry that is no right
            // cannot make a right's caption ambiguous.
            if (i.tag != 2)
                continue;
            const QString chave = legendaComparavel(i.caption);
            const auto it = h.constFind(chave);
            // The null stays in the table as a mark for a shared caption. A third entry finds the
            // key and writes null again; if the second had removed the key, the third would pass
            // for a single right.
            h.insert(chave, it == h.constEnd() ? &i : nullptr);
        }
        return h;
    }();
    // An unknown caption and a shared one both give null, so the caller cannot tell them apart.
    return porLegenda.value(legendaComparavel(caption), nullptr);
}

bool DesabilitadoNoProjeto(const ItemDoMenu &item)
{
    static const QStringList nomes{u"CaixaRecebimento1"_s, u"EncerrarCaixa1"_s, u"EmissodeCarteiras1"_s,
                                   u"VisualizarFaturamento1"_s};
    // These are entry names, not captions, compared without case as in ItemDoMenuPorNome.
    return nomes.contains(item.nome, Qt::CaseInsensitive);
}

QList<const ItemDoMenu *> FilhosDoMenu(QStringView pai)
{
    QList<const ItemDoMenu *> filhos;
    // An empty parent matches the top-level menus. The comparison minds case, unlike the search by
    // name, and submenus' own children are not followed.
    for (const ItemDoMenu &i : CatalogoDoMenu())
        if (pai == i.pai)
            filhos.append(&i);
    return filhos;
}

namespace {

// Screens that an entry's handler opens although the entry names another
// class or none; the main form's handlers and tool bar keep these pairs.
struct DonoDeTela
{
    // Compared with case, so the class must be spelled exactly as the caller passes it.
    const char *classe;
    // An entry name resolved at each lookup; a name the catalogue does not have adds no owner.
    const char *item;
};
// Several classes may share an entry, as the three of "Clientes1" do, and a class may be given
// several rows, each adding its entry as an owner.
constexpr DonoDeTela DonosPorHandler[] = {
    {"Tf_cadcli", "Clientes1"},
    {"TFr_Incli", "Clientes1"},
    {"Tf_CadcliNv", "Clientes1"},
    {"TForm_Vendas", "Vendas1"},
    {"TF_VendasOtica", "Vendas1"},
    {"TF_Coleta", "AgrupamentodeVendas1"},
    {"TF_AgruparVendas", "AgrupamentodeVendas1"},
    {"TF_PDV", "CupomFiscalEletrnicoPDV1"},
    {"TF_EncerraCX", "EncerrarCaixa1"},
    {"Tf_IncPagar", "InclusodeContasaPagar1"},
    {"TF_RelBco", "RelatriodeBancosePortadores1"},
    {"TFrmRelPlanoContas", "PlanodeContas2"},
    // The tool bar's "Balancete" window, shown with the balance sheet's right.
    {"Tf_analisefinanc", "ContasaPagarReceber1"},
    // The supplier XML import is a way into goods receipt.
    {"TF_ImpXmlNFEnt", "N5"},
    // The optical order query's "Cancelar Ped" cancels as "Pré-venda cancelar" does.
    {"Tf_CancelVendasOtica", "CancelamentodeVendas1"},
};

// The receipt is filled in and printed by the settlements, the counter and
// the invoices as a step of their own; its entry is the blank receipt.
constexpr const char *TelasDeServico[] = {"Tf_Recibo"};

} // namespace

QList<const ItemDoMenu *> DonosDaTela(QStringView classe)
{
    QList<const ItemDoMenu *> donos;
    // Entries that open no screen have an empty class, so without this return an empty argument
    // would match all of them.
    if (classe.isEmpty())
        return donos;
    // Tested before the catalogue, so a service screen has no owners even when an entry names its
    // class.
    for (const char *servico : TelasDeServico)
        if (classe == QLatin1StringView(servico))
            return donos;
    for (const ItemDoMenu &i : CatalogoDoMenu())
        if (classe == i.tela)
            donos.append(&i);
    // Adds the handler pairs after the entries that name the class themselves; the contains test
    // keeps an entry found both ways from appearing twice.
    for (const DonoDeTela &d : DonosPorHandler)
        if (classe == QLatin1StringView(d.classe))
            if (const ItemDoMenu *i = ItemDoMenuPorNome(QString::fromLatin1(d.item)); i && !donos.contains(i))
                donos.append(i);
    return donos;
}

void RegistrarCatalogoDoMenu(Session &session)
{
    Transaction tx(session);
    session.command(u"DELETE FROM T_MENUSYS WHERE MODULO = 'Vyq'"_s);
    // Separators share the caption "-" and are left out by it. The tag test keeps the rights
    // entries of tag 2 out of this table.
    for (const ItemDoMenu &item : CatalogoDoMenu())
        if (item.tag == 0 && item.caption != u"-")
            session.command(u"INSERT INTO T_MENUSYS (CDROT, DEROT, MODULO) VALUES (?, ?, 'Vyq')"_s,
                            {item.nome.toLower(), item.hint.toLower()});
    tx.commit();
}

const QList<BotaoDaBarra> &BotoesDaBarra()
{
    // Fields are filled by position, so an empty {} skips one: BtFatLote skips the screen to reach
    // its collection item, and BtFatura skips both to reach its tab page. BtBalancete has no menu
    // item and names its screen instead; gerergr and a4 have neither.
    static const QList<BotaoDaBarra> botoes{
        {QStringLiteral("BtCadCli"), QStringLiteral("Cadastro de Clientes"), QStringLiteral("Clientes1")},
        {QStringLiteral("btCadPro"), QStringLiteral("Cadastro de Produtos"), QStringLiteral("Itens1")},
        {QStringLiteral("btNFs"), QStringLiteral("Emissão de Nota Fiscal"), QStringLiteral("EmissodeNotaFiscalEletrnicaNFe1")},
        {QStringLiteral("BtVendas"), QStringLiteral("Vendas"), QStringLiteral("Vendas1")},
        {QStringLiteral("BtFatLote"), QStringLiteral("Agrupar Vendas"), QStringLiteral("AgrupamentodeVendas1"), {},
         QStringLiteral("ColetaNova1")},
        {QStringLiteral("btPDV"), QStringLiteral("Cupom Fiscal Eletrônico - PDV"), QStringLiteral("CupomFiscalEletrnicoPDV1")},
        {QStringLiteral("btRecNF"), QStringLiteral("Recebimento Nota Fiscal"), QStringLiteral("N5")},
        {QStringLiteral("gerergr"), QStringLiteral("Consultar Estoque"), {}},
        {QStringLiteral("BtCheques"), QStringLiteral("Cheques Recebidos"), QStringLiteral("Cheques1"), {},
         QStringLiteral("LanamentodeCaixa1")},
        {QStringLiteral("BtCtaPag"), QStringLiteral("Contas a Pagar"), QStringLiteral("InclusodeContasaPagar1"), {},
         QStringLiteral("ConsultarRelatriosdaColeta1")},
        {QStringLiteral("btCtaRec"), QStringLiteral("Contas a Receber"), QStringLiteral("InclusoContasaReceber1"), {},
         QStringLiteral("ConsultarRelatriosdaColeta1")},
        {QStringLiteral("btGeralped"), QStringLiteral("Consultar Pedidos"), QStringLiteral("FaturamentoPorvenda1")},
        {QStringLiteral("BtFatura"), QStringLiteral("Faturamento e Ranking de Vendas"), QStringLiteral("FaturamentoGeral1"), {},
         {}, QStringLiteral("Faturamento")},
        {QStringLiteral("BtBalancete"), QStringLiteral("Balancete"), {}, QStringLiteral("Tf_analisefinanc")},
        {QStringLiteral("BtnSAC"), QStringLiteral("SAC e Agendamentos"), QStringLiteral("AgendamentosdeClientes1")},
        {QStringLiteral("ToolButton1"), QStringLiteral("Mapa de Entregas"), QStringLiteral("RelatriodoMapadeEntregas1")},
        {QStringLiteral("BtEntPend"), QStringLiteral("Itens em pendência de entregas"), QStringLiteral("ItensnoEntregues1")},
        {QStringLiteral("BtReqLoja"), QStringLiteral("Requisição entre Lojas / Depósitos"), QStringLiteral("RequisioesentreLojas1")},
        {QStringLiteral("btRecImp"), QStringLiteral("Recuperar última impressão"), QStringLiteral("RecuperarltimaImpresso1")},
        {QStringLiteral("bvb"), QStringLiteral("Trocar de Usuário"), QStringLiteral("Mudardeoperador1")},
        {QStringLiteral("btAgenda"), QStringLiteral("Agenda"), QStringLiteral("MeusContatos1")},
        {QStringLiteral("btTrocaSenha"), QStringLiteral("Trocar de Senha"), QStringLiteral("Alterarminhasenha1")},
        {QStringLiteral("a4"), QStringLiteral("Fechar"), {}},
    };
    return botoes;
}

const BotaoDaBarra *BotaoDaBarraPorNome(QStringView nome)
{
    // Case matters here, unlike in ItemDoMenuPorNome, and the names mix "Bt" and "bt", so they
    // must be passed exactly.
    for (const BotaoDaBarra &b : BotoesDaBarra())
        if (b.nome == nome)
            return &b;
    return nullptr;
}

// Joined to BotoesDaBarra by the button's name. While "LanamentodeCaixa1" is visible, BtCtaPag
// shows "Relatório de Caixa" with picture 36; otherwise "Contas a Pagar" with picture 4. The item
// here sets the face alone and can differ from the button's itemDaColeta, as it does for BtCtaPag.
const QList<FacesDoBotao> &FacesDaColeta()
{
    // A collecting company's buttons lead to its collections, its cash and
    // its stock reports and its payment orders.
    static const QList<FacesDoBotao> faces{
        {u"BtFatLote"_s, u"ColetaNova1"_s, {u"Nova Coleta"_s, 38}, {u"Agrupar vendas"_s, 16}},
        {u"BtCtaPag"_s, u"LanamentodeCaixa1"_s, {u"Relatório de Caixa"_s, 36}, {u"Contas a Pagar"_s, 4}},
        {u"btCtaRec"_s, u"LanamentodeCaixa1"_s, {u"Relatório de Estoque"_s, 37}, {u"Contas a Receber"_s, 21}},
        {u"BtCheques"_s, u"LanamentodeCaixa1"_s, {u"Ordem de Pagamento"_s, 35}, {u"Cheques Recebidos"_s, 22}},
    };
    return faces;
}

const Setting &CnpjDosContratosAtivos()
{
    static const Setting s{.group = u"Menu"_s, .key = u"CnpjDosContratosAtivos"_s,
                           .label = u"CNPJ da empresa que vê os Contratos Ativos do Mês"_s, .maximum = 18,
                           .environment = "VENDRIX_CNPJ_CONTRATOS"};
    return s;
}

bool MostraContratosAtivos(const QString &cnpjDaEmpresa)
{
    // Both sides are reduced to digits, so a CNPJ matches whether or not either one is punctuated.
    const QString configurado = TextFold::digitsOnly(CnpjDosContratosAtivos().text());
    // The length test is what makes an empty setting match nobody: without it, a company with no
    // CNPJ would compare empty with empty and see the contracts.
    return configurado.size() == 14 && TextFold::digitsOnly(cnpjDaEmpresa) == configurado;
}

} // namespace vx::shell
