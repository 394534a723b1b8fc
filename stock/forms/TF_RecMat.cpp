/*
 * Runs the goods-receipt window, where a supplier's invoice is typed, or taken from a purchase
 * order, a stored note, another store's transfer or an imported XML, then priced line by line,
 * split into instalments and concluded. The whole note lives in m_nota: lerCabecalho copies the
 * edits into it and mostrarCabecalho writes it back, so a step that computes on the header reads
 * first and shows last. Leaving a header field goes through aoSairDoCampo, which picks a routine
 * by the field's object name and then recalculates the lines. Edits in the item grids come back
 * from the model through LancarLinha. The model is given the line list once, so code that changes
 * the list calls recarregar afterwards.
 */
#include "stock/forms/TF_RecMat.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "stock/forms/CamposDoEstoque.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/SystemInfo.h"
#include "stock/forms/ModeloDosItens.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/purchasing/ConsultasDoRecebimento.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <variant>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

using Membro = std::variant<QString CabecalhoDaNota::*, int CabecalhoDaNota::*, Currency CabecalhoDaNota::*,
                            QDate CabecalhoDaNota::*>;

// A header field: its column (the edit's object name), caption, the note's
// member it edits, its page and where Enter goes ("@corpo": the items page,
// "@grade": the item grid, "@cif": the freight radio buttons).
struct CampoDoCabecalho
{
    // Read as Latin-1 and used as a lookup key: campo() and campoDoCabecalho both take the first
    // match, so two rows with one name would leave the second field unreachable.
    const char *nome;
    // Read as UTF-8, unlike the name, because captions carry accents.
    const char *rotulo;
    // The type held here selects the parsing in lerCabecalho and the formatting in
    // mostrarCabecalho. Whatever is not int, QString or QDate falls into their Currency branch, so
    // a member of a new type needs a branch in both.
    Membro membro;
    // 0 builds the edit in paginaCabecalho and 1 in paginaCorpo. Another value would build no
    // edit, while declararTeclas takes the edit of each row without testing it.
    int pagina;
    // An object name or one of the "@" marks, resolved by proximoCampo when Enter leaves the
    // field.
    const char *proximo;
    // Marks a calculated field. lerCabecalho skips it, so the text on show does not replace the
    // value worked out by the totals.
    bool somenteLeitura = false;
};

// The order of the rows is the order of the layout, three fields to a grid row, while the order of
// entry is in the last name of each row and may differ: "totnf" is drawn after "despesas", yet
// Enter on "despesas" goes to "Dtche". "Dtche", "obscmp" and "baseCalc" each open a new block in
// paginaCabecalho, so a row moved past one of them changes group.
const CampoDoCabecalho Campos[] = {
    {"NrReq", "Pedido Compra", &CabecalhoDaNota::pedcmp, 0, "nrNFC"},
    {"nrNFC", "Nº da Nota Fiscal", &CabecalhoDaNota::nrNFC, 0, "modelo"},
    {"modelo", "Modelo", &CabecalhoDaNota::modelo, 0, "serie"},
    {"serie", "Série", &CabecalhoDaNota::serie, 0, "prvFat"},
    {"prvFat", "Emissão", &CabecalhoDaNota::prvFat, 0, "CodFor"},
    {"CodFor", "Fornecedor", &CabecalhoDaNota::CodFor, 0, "CFOP"},
    {"CFOP", "C.F.O.P", &CabecalhoDaNota::CFOP, 0, "empfat"},
    {"empfat", "Faturar Para", &CabecalhoDaNota::empfat, 0, "totpro"},
    {"totpro", "Total Produtos Sem Subs.Trib.", &CabecalhoDaNota::totpro, 0, "vICMSDeson"},
    {"vICMSDeson", "Desc ICMS R$", &CabecalhoDaNota::vICMSDeson, 0, "piscofins"},
    {"piscofins", "Desc. PIS COFINS%", &CabecalhoDaNota::piscofins, 0, "substrib"},
    {"substrib", "Valor Subst Trib", &CabecalhoDaNota::substrib, 0, "TotalProSub"},
    {"TotalProSub", "Total Produtos Com Subs.Trib.", &CabecalhoDaNota::TotalProSub, 0, "vlIPI"},
    {"vlIPI", "Vlr. IPI", &CabecalhoDaNota::vlIPI, 0, "vlDesc"},
    {"vlDesc", "Desc.Comercial", &CabecalhoDaNota::vlDesc, 0, "despesas"},
    {"despesas", "Despesas NF", &CabecalhoDaNota::despesas, 0, "Dtche"},
    {"totnf", "Total NF", &CabecalhoDaNota::totnf, 0, "Dtche", true},
    {"Dtche", "Chegada", &CabecalhoDaNota::Dtche, 0, "credfre"},
    {"credfre", "Cred Frete%", &CabecalhoDaNota::credfre, 0, "confre"},
    {"confre", "CT-e", &CabecalhoDaNota::confre, 0, "ModCte"},
    {"ModCte", "Mod. CT-e", &CabecalhoDaNota::ModCte, 0, "SerCte"},
    {"SerCte", "Ser. CT-e", &CabecalhoDaNota::SerCte, 0, "SubSerCte"},
    {"SubSerCte", "Sub. Ser. CT-e", &CabecalhoDaNota::SubSerCte, 0, "CodTrs"},
    {"CodTrs", "Transportadora", &CabecalhoDaNota::CodTrs, 0, "DtEmiCte"},
    {"DtEmiCte", "Emissão do CT-e", &CabecalhoDaNota::DtEmiCte, 0, "vlFre"},
    {"vlFre", "Valor Frete", &CabecalhoDaNota::vlFre, 0, "@cif"},
    {"pesobr", "Peso Total Kg", &CabecalhoDaNota::pesobr, 0, "CFOPTrs"},
    {"vlAva", "Custo por KG", &CabecalhoDaNota::vlAva, 0, "CFOPTrs", true},
    {"CFOPTrs", "CFOP CT-e", &CabecalhoDaNota::CFOPTrs, 0, "empent"},
    {"empent", "Depósito Entregue", &CabecalhoDaNota::empent, 0, "IDCTe"},
    {"IDCTe", "Chave CT-e", &CabecalhoDaNota::IDCTe, 0, "obscmp"},
    {"obscmp", "Observações", &CabecalhoDaNota::obscmp, 0, "obs2"},
    {"obs2", "", &CabecalhoDaNota::obs2, 0, "Idnfe"},
    {"Idnfe", "Chave NFE:", &CabecalhoDaNota::Idnfe, 0, "baseCalc"},
    {"baseCalc", "Base Calc", &CabecalhoDaNota::baseCalc, 0, "BCOutras"},
    {"BCOutras", "Vlr Outras", &CabecalhoDaNota::BCOutras, 0, "@corpo"},
    {"credicms", "Cred ICMS R$", &CabecalhoDaNota::credicms, 1, "suframa"},
    {"suframa", "Suframa%", &CabecalhoDaNota::suframa, 1, "icmsNtf"},
    {"icmsNtf", "ICMS Notificação%", &CabecalhoDaNota::icmsNtf, 1, "impRenda"},
    {"impRenda", "Trib.Federais%", &CabecalhoDaNota::impRenda, 1, "Percfrete"},
    {"Percfrete", "Frete%", &CabecalhoDaNota::Percfrete, 1, "custoop"},
    {"custoop", "Custo Operacional%", &CabecalhoDaNota::custoop, 1, "AdicDesc"},
    {"AdicDesc", "Mínimo%", &CabecalhoDaNota::AdicDesc, 1, "contSocial"},
    {"contSocial", "Outros Impostos%", &CabecalhoDaNota::contSocial, 1, "despesas2"},
    {"despesas2", "Despesas 2", &CabecalhoDaNota::despesas2, 1, "@grade"},
};

// Gives null for a name that is not a header field, such as "edConta"; aoSairDoCampo and
// proximoCampo use that to tell the header from the other pages' fields.
const CampoDoCabecalho *campoDoCabecalho(const QString &nome)
{
    for (const CampoDoCabecalho &c : Campos)
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

// Tells the money and percentage fields, which declararTeclas gives the decimal key handling, from
// texts, codes and dates.
bool ehValor(const CampoDoCabecalho &c)
{
    return std::holds_alternative<Currency CabecalhoDaNota::*>(c.membro);
}

// The fields whose exit runs the totals routine.
const QStringList CamposDosTotais{u"totpro"_s,  u"vlDesc"_s,  u"vICMSDeson"_s, u"piscofins"_s, u"substrib"_s,
                                  u"despesas"_s, u"TotalProSub"_s, u"vlIPI"_s, u"vlFre"_s,     u"pesobr"_s,
                                  u"credfre"_s,  u"suframa"_s, u"despesas2"_s,  u"custoop"_s,   u"credicms"_s};

const QString DataVazia = u"  /  /    "_s;
const QString CaracterIncorreto = u"Caracter informado incorreto!"_s;
const QString LegendaDoAviso = u"Aviso"_s;

// Strict day/month/year: a half-filled mask or a 30 February gives an invalid QDate, which callers
// test with isValid or store as no date.
QDate lerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
}

// Accepts three forms of an untouched date: the mask with its blanks, the two slashes that
// QLineEdit::text() leaves of a 99/99/9999 mask once the blanks are dropped, and nothing at all. A
// blank date is thus told apart from a wrong one, which earns a warning.
bool dataEmBranco(const QString &texto)
{
    return texto == DataVazia || texto.trimmed() == u"//" || texto.trimmed().isEmpty();
}

} // namespace

namespace {
// A product the register does not hold.
const QString SemCadastro = u"Item não cadastrado!"_s;
const QString SemQuantidade = u"Informar a quantidade!"_s;
// A product listed twice.
QString JaNaLista(const LinhaDaNota &l)
{
    return u"Este item de Código: %1-%2 já encontra-se na lista."_s.arg(l.cditem).arg(l.deitem);
}
} // namespace

// The order of construction matters: the model exists before montarTela, because the items page
// hands it to both grids, and the first blank note comes last, because PrepararNovaNota writes to
// labels, grids and edits of several pages.
TF_RecMat::TF_RecMat(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_RecMat"_s);
    setWindowTitle(u"Recebimento de Materiais"_s);
    // The model works on m_nota.linhas itself, so m_nota may be assigned a new value but the list
    // has to stay this same object for the life of the model.
    m_itens = new ModeloDosItens(
        m_nota.linhas,
        [this](int linha, bool modoPreco, Currency vendaAntes) {
            // Kept for LancarLinha, which runs next and needs the sale price from before the edit
            // to tell whether the edit changed it.
            m_vendaAntes = vendaAntes;
            LancarLinha(linha, modoPreco);
        },
        this);
    montarTela();
    // The theme: its background, the title strip in its secondary colour
    // and the shared title style on every grid.
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);
    PrepararNovaNota();
}

TF_RecMat::~TF_RecMat()
{
    // The fields are destroyed after the note; a field that loses the focus
    // then must not run its exit on it.
    for (QObject *filho : findChildren<QObject *>()) {
        // Both ways into the exits are cut: the filter, which runs an exit on PageUp and PageDown,
        // and the signals, among them editingFinished on losing the focus.
        filho->removeEventFilter(this);
        disconnect(filho, nullptr, this, nullptr);
    }
    // The menu's goods-receipt entry and tool button come back on.
    m_contexto.HabilitarItem(shell::ItemDoRecebimento.toString(), true);
    m_contexto.HabilitarItem(u"btRecNF"_s, true);
}

// Searches the whole window, whatever the page, and gives null when the name belongs to another
// kind of widget, such as the combo "cbpor". Callers use the null to recognise widgets that have
// no exit routine.
QLineEdit *TF_RecMat::campo(const QString &nome) const
{
    return findChild<QLineEdit *>(nome);
}

// Wraps an edit in a row with its lookup buttons, if its name calls for them. The edit's object
// name must be set before the call: the buttons' names, the lookup and the choice of buttons all
// come from it.
QHBoxLayout *TF_RecMat::comBotoes(QLineEdit *e, QWidget *dono)
{
    // A name added here also needs a branch in consultar, which does nothing for names it does not
    // know.
    static const QStringList comF2{u"CodFor"_s, u"CFOP"_s, u"empfat"_s, u"CodTrs"_s, u"CFOPTrs"_s,
                                   u"empent"_s, u"edConta"_s, u"edForEnt"_s};
    auto *caixa = new QHBoxLayout;
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(1);
    caixa->addWidget(e, 1);
    const QString nome = e->objectName();
    // The small buttons are for the mouse: the focus stays in the fields,
    // so that Enter keeps its order.
    const auto botao = [&](const QString &objeto, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, dono);
        b->setObjectName(objeto);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        // The text's width plus 12 pixels. The height of the F2 buttons waits for showEvent, which
        // takes it from the edit beside them.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(texto) + 12);
        caixa->addWidget(b);
        return b;
    };
    if (comF2.contains(nome)) {
        QPushButton *f2 = botao(u"btF2"_s + nome, u"F2"_s, u"Pesquisar"_s);
        // Remembered as a pair so that showEvent can size the button to this very edit.
        m_botoesF2 << std::pair{f2, e};
        connect(f2, &QPushButton::clicked, this, [this, nome] { consultar(nome); });
    }
    if (nome == u"CodFor" || nome == u"CodTrs") {
        QPushButton *cad = botao(u"btCad"_s + nome, u"..."_s, u"Cadastro de Fornecedores"_s);
        connect(cad, &QPushButton::clicked, this, [this] { abrirTela(u"TF_CadFor"_s, u"Fornecedores"_s); });
    }
    return caixa;
}

// Builds the four pages, then the bar below them, and joins the signals last.
void TF_RecMat::montarTela()
{
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setToolTip(u"PageUP / PageDown - Para navegar entre páginas..."_s);
    // The order of these calls fixes the page numbers used elsewhere: 0 the header, 1 the items, 2
    // the payables, 3 the entries. PageControl1Change, aplicarDireitos and proximoCampo rely on
    // them; the import page is added after them, so it does not shift them.
    PageControl1->addTab(paginaCabecalho(), u"Cabeçalho da Nota"_s);
    PageControl1->addTab(paginaCorpo(), u"Corpo da Nota"_s);
    PageControl1->addTab(paginaFinanceiro(), u"Financeiro"_s);
    PageControl1->addTab(paginaEntradas(), u"Entradas"_s);
    raiz->addWidget(PageControl1, 1);
    // Connected after the pages are in: adding the first tab already changes the current page, and
    // PageControl1Change would then run on a window half built.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PageControl1Change(p); });

    auto *barra = new QHBoxLayout;
    const auto botao = [this, barra](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    botao(SpeedButton10, "SpeedButton10", u"Limpar"_s);
    botao(btImportarXml, "btImportarXml", u"Importar XML"_s);
    barra->addWidget(new QLabel(u"Cadastro da Empresa:"_s, this));
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    // The filter reads the list of companies again when the box takes the focus.
    cbempcad->installEventFilter(this);
    barra->addWidget(cbempcad);
    ChkDataSld = new QCheckBox(u"Atualizar Data e Saldo de Entrada"_s, this);
    ChkDataSld->setObjectName(u"ChkDataSld"_s);
    ChkDataSld->setChecked(true);
    chkNaoConsiderarDescontos = new QCheckBox(u"Não Considerar Descontos"_s, this);
    chkNaoConsiderarDescontos->setObjectName(u"chkNaoConsiderarDescontos"_s);
    chkPriorizaDesc = new QCheckBox(this);
    chkPriorizaDesc->setObjectName(u"chkPriorizaDesc"_s);
    chkPriorizaDesc->setToolTip(u"Priorizar descrição na importação do XML"_s);
    barra->addWidget(ChkDataSld);
    barra->addWidget(chkNaoConsiderarDescontos);
    barra->addWidget(chkPriorizaDesc);
    barra->addStretch();
    botao(BitBtn1, "BitBtn1", u"Concluir"_s);
    botao(BitBtn2, "BitBtn2", u"Fechar"_s);
    raiz->addLayout(barra);

    connect(SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        close();
    });
    connect(btImportarXml, &QPushButton::clicked, this, [this] { btnImportXMLClick(); });
    // The box is one of the options read by opcoesDoCalculo, so the lines already entered are
    // figured again at once.
    connect(chkNaoConsiderarDescontos, &QCheckBox::toggled, this, [this] { recalcularLinhas(); });
    // Comes after all the pages and the bar, since it takes widgets from each page, down to cbST
    // on the last one.
    declararTeclas();
}

void TF_RecMat::declararTeclas()
{
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    // Enter leaves a field through its exit, then goes where the note's
    // order of entry says, which is not the order of the layout; an exit
    // that put the focus somewhere else (an order first, a field to
    // correct) keeps it there.
    QList<QWidget *> comEnter;
    // The read-only "totnf" and "vlAva" are included too: they can hold the focus, and Enter on
    // them must still lead on along the chain.
    for (const CampoDoCabecalho &c : Campos)
        comEnter << campo(QString::fromLatin1(c.nome));
    comEnter << rbCIF << rbFOB << edTotalDaNota << parcelas << intervalo << pvenc << edConta << cbpor << edForEnt
             << edDe << edAte << edNF << edConhecimento << cbST;
    // Radio buttons, spin boxes and combos have no exit here, so campo() gives null and Enter just
    // moves on. For a line edit the exit is run first and the focus looked at afterwards, in that
    // order, because the exit itself may move it: a supplier that demands an order sends the focus
    // to "NrReq", and Enter must not pull it away to "CFOP".
    for (QWidget *w : comEnter)
        teclas.enterFaz(w, [this, w] {
            const QString nome = w->objectName();
            if (!campo(nome) || (aoSairDoCampo(nome) && QApplication::focusWidget() == w))
                proximoCampo(nome);
            return false;
        });
    // Enter on an entry opens the stored note in the header page.
    teclas.enterFaz(DBGrid3, [this] {
        carregarEntradaSelecionada();
        return false;
    });
    for (const CampoDoCabecalho &c : Campos)
        if (ehValor(c))
            teclas.decimal(campo(QString::fromLatin1(c.nome)), CaracterIncorreto, {}, LegendaDoAviso);
    teclas.decimal(edTotalDaNota, CaracterIncorreto, {}, LegendaDoAviso);
    // The note's number takes the comma too, and keeps a wrong character
    // after the warning (below).
    teclas.decimal(campo(u"nrNFC"_s));
    teclas.somenteDigitos(edConta, u"\rInforme somente números!"_s);
    // Takes the numeric ones among the lower grid's columns, so that a column the model declares
    // numeric gets the decimal keys without being named here.
    QList<int> numericas;
    for (int c : ModeloDosItens::colunasDeBaixo())
        if (ModeloDosItens::numerica(c))
            numericas << c;
    // Column 3 of the instalments is "Valor", the one its itemChanged handler parses as a
    // Currency.
    teclas.colunasDecimais(DBGrid1, numericas).colunasDecimais(gridPagar, {3});
}

// Builds the header page from the rows of Campos with page 0. The edits are found again by object
// name, not through members, so the table is the one place where a field is declared.
QWidget *TF_RecMat::paginaCabecalho()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    QFrame *titulo = ui::controles::faixa(pagina, "Panel1", m_contexto.EstiloAtual().SecondaryColor);
    auto *noTitulo = new QHBoxLayout(titulo);
    noTitulo->setContentsMargins(4, 2, 4, 2);
    noTitulo->addWidget(new QLabel(u"Recebimento de Notas Fiscais de Fornecedores"_s, titulo));
    v->addWidget(titulo);
    // Three blocks: the invoice, its freight from "Chegada" on, the notes
    // from the first line of observations on, the fiscal-book values of
    // the note in a group of their own.
    auto *nota = new QGroupBox(pagina), *frete = new QGroupBox(pagina), *obs = new QGroupBox(pagina);
    nota->setObjectName(u"gbNota"_s);
    frete->setObjectName(u"gbFrete"_s);
    obs->setObjectName(u"gbObservacoes"_s);
    auto *sintegra = new QGroupBox(u"Informações Sintegra"_s, obs);
    sintegra->setObjectName(u"gbSintegra"_s);
    for (QGroupBox *g : {nota, frete, obs})
        v->addWidget(g);
    auto *vNota = new QVBoxLayout(nota), *vFrete = new QVBoxLayout(frete), *vObs = new QVBoxLayout(obs);
    auto *gNota = new QGridLayout, *gFrete = new QGridLayout, *gObs = new QGridLayout,
         *gSintegra = new QGridLayout(sintegra);
    vNota->addLayout(gNota);
    vFrete->addLayout(gFrete);
    vObs->addLayout(gObs);
    vObs->addWidget(sintegra);
    QGridLayout *grade = gNota;
    QWidget *bloco = nota;
    // Position inside the current block, not inside the table; it starts again at 0 with each
    // block.
    int i = 0;
    for (const CampoDoCabecalho &c : Campos) {
        if (c.pagina != 0)
            continue;
        const QLatin1String nomeDoCampo(c.nome);
        // These three names open the freight, the observations and the fiscal-book groups. From
        // here on the rows go to the new group's grid until the next of them.
        if (nomeDoCampo == "Dtche" || nomeDoCampo == "obscmp" || nomeDoCampo == "baseCalc") {
            grade = nomeDoCampo == "Dtche" ? gFrete : nomeDoCampo == "obscmp" ? gObs : gSintegra;
            bloco = nomeDoCampo == "Dtche" ? frete : nomeDoCampo == "obscmp" ? obs : sintegra;
            i = 0;
        }
        auto *e = new QLineEdit(bloco);
        e->setObjectName(QString::fromLatin1(c.nome));
        e->setReadOnly(c.somenteLeitura);
        if (QLatin1String(c.nome) == "vlFre")
            e->setToolTip(u"Valor acrescido no custo quando FOB"_s);
        if (std::holds_alternative<QDate CabecalhoDaNota::*>(c.membro))
            e->setInputMask(u"99/99/9999"_s);
        // Besides the keys, the filter catches the focus entering a field.
        e->installEventFilter(this);
        // Enter runs the same routine through declararTeclas; m_ultimaSaida keeps the two from
        // doing the work twice.
        connect(e, &QLineEdit::editingFinished, this, [this, nome = e->objectName()] { aoSairDoCampo(nome); });
        // Three fields to a row and three grid columns to a field: caption, edit with its buttons,
        // and description or extra button. The fifth field of a block, i = 4, lands on row 1,
        // column 3, with its edit in 4 and its description in 5.
        const int linha = i / 3, col = (i % 3) * 3;
        const QString nome = QString::fromLatin1(c.nome);
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), bloco), linha, col);
        grade->addLayout(comBotoes(e, bloco), linha, col + 1);
        // The label that will show the name behind a code; it stays null for fields that have
        // none, and those leave the third column free.
        QLabel *ao = nullptr;
        if (nome == u"CodFor")
            ao = stfor = new QLabel(bloco);
        else if (nome == u"CFOP")
            ao = st_cfop = new QLabel(bloco);
        else if (nome == u"empfat")
            ao = stempfat = new QLabel(bloco);
        else if (nome == u"empent")
            ao = stempent = new QLabel(bloco);
        else if (nome == u"CodTrs")
            ao = sttrs = new QLabel(bloco);
        if (ao) {
            ao->setObjectName(u"st"_s + nome);
            // The CFOP has a button to its register as well as a description, so the two share the
            // third column.
            if (nome == u"CFOP") {
                auto *caixa = new QHBoxLayout;
                SpeedButton12 = new QPushButton(u"..."_s, bloco);
                SpeedButton12->setObjectName(u"SpeedButton12"_s);
                SpeedButton12->setToolTip(u"Código Fiscais de Operações"_s);
                SpeedButton12->setAutoDefault(false);
                connect(SpeedButton12, &QPushButton::clicked, this,
                        [this] { abrirTela(u"TF_CadCFOP"_s, u"Código Fiscais de Operações"_s); });
                caixa->addWidget(SpeedButton12);
                caixa->addWidget(ao, 1);
                grade->addLayout(caixa, linha, col + 2);
            } else {
                grade->addWidget(ao, linha, col + 2);
            }
        }
        if (nome == u"NrReq") {
            btPedidosDeCompra = new QPushButton(u"Pedidos de Compra"_s, bloco);
            btPedidosDeCompra->setObjectName(u"btPedidosDeCompra"_s);
            btPedidosDeCompra->setAutoDefault(false);
            connect(btPedidosDeCompra, &QPushButton::clicked, this, [this] { PedidosDeCompra(); });
            grade->addWidget(btPedidosDeCompra, linha, col + 2);
        }
        ++i;
    }
    auto *linha = new QHBoxLayout;
    stIcms = new QLabel(nota);
    stIcms->setObjectName(u"stIcms"_s);
    linha->addWidget(new QLabel(u"ICMS"_s, nota));
    linha->addWidget(stIcms);
    chkPreRecebimento = new QCheckBox(u"Pré-Recebimento"_s, nota);
    chkPreRecebimento->setObjectName(u"chkPreRecebimento"_s);
    linha->addWidget(chkPreRecebimento);
    linha->addStretch();
    vNota->addLayout(linha);
    auto *tipoDoFrete = new QHBoxLayout;
    rbCIF = new QRadioButton(u"CIF"_s, frete);
    rbCIF->setObjectName(u"rbCIF"_s);
    rbFOB = new QRadioButton(u"FOB"_s, frete);
    rbFOB->setObjectName(u"rbFOB"_s);
    // Checked before the handler below is connected: that handler ends in mostrarCabecalho, which
    // writes to fields of pages that do not exist yet.
    rbCIF->setChecked(true);
    for (QRadioButton *r : {rbCIF, rbFOB}) {
        r->installEventFilter(this);
        // Only the button chosen runs the totals, and the header shows what
        // they give ("Frete%" is read back from its field). The one switched
        // off stays silent, so that a new note is never read back from the
        // fields of the one just cleared.
        connect(r, &QRadioButton::toggled, this, [this](bool escolhido) {
            if (!escolhido)
                return;
            // The header is read first because lerCabecalho is also what copies the chosen button
            // into the note's fob flag, which must be up to date before the totals run.
            lerCabecalho();
            DBEdit9Exit();
            mostrarCabecalho();
        });
        tipoDoFrete->addWidget(r);
    }
    tipoDoFrete->addStretch();
    vFrete->addLayout(tipoDoFrete);
    v->addStretch();
    return pagina;
}

// Builds the items page: the rates of page 1, then two grids over one model, the upper and the
// lower half of each line's columns.
QWidget *TF_RecMat::paginaCorpo()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    auto *taxas = new QHBoxLayout;
    for (const CampoDoCabecalho &c : Campos) {
        if (c.pagina != 1)
            continue;
        auto *e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(c.nome));
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, nome = e->objectName()] { aoSairDoCampo(nome); });
        taxas->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pagina));
        taxas->addWidget(e);
    }
    v->addLayout(taxas);

    // Each grid hides the columns of the other. What is shown of a line is decided by the model's
    // two column lists, so a new column must be in one of them or it appears in both grids.
    auto *divisao = new QSplitter(Qt::Vertical, pagina);
    DBGrid2 = new QTableView(divisao);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    DBGrid2->setModel(m_itens);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1 = new QTableView(divisao);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_itens);
    // One selection for the two grids, so that the current line is the same above and below. It
    // has to come after setModel, which gives a view a new selection of its own.
    DBGrid1->setSelectionModel(DBGrid2->selectionModel());
    for (int c : ModeloDosItens::colunasDeCima())
        DBGrid1->setColumnHidden(c, true);
    for (int c : ModeloDosItens::colunasDeBaixo()) {
        DBGrid1->setColumnHidden(c, ModeloDosItens::oculta(c));
        DBGrid2->setColumnHidden(c, true);
    }
    DBGrid1->installEventFilter(this);
    DBGrid2->installEventFilter(this);
    v->addWidget(divisao, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [pagina, botoes](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(btMenos, "SpeedButton7", u"-"_s);
    botao(btMais, "btMais", u"+"_s);
    botao(btSaldo, "btSaldo", u"Saldo por empresas/depósitos"_s);
    botao(btCadPro, "btCadPro", u"Cadastro de Produtos"_s);
    botao(btF7, "Button1", u"F7"_s);
    botao(btBarras, "Button2", u"||||||"_s);
    // Removes the current line if it holds a product; a line whose cditem is not above 0 is left
    // where it is. The count is shown again either way.
    connect(btMenos, &QPushButton::clicked, this, [this] {
        const int linha = DBGrid1->currentIndex().row();
        if (linha >= 0 && linha < m_nota.linhas.size() && m_nota.linhas.at(linha).cditem > 0) {
            m_nota.linhas.removeAt(linha);
            m_itens->recarregar();
        }
        mostrarContagem();
    });
    connect(btMais, &QPushButton::clicked, this, [this] { AdicionarProduto(); });
    connect(btF7, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btCadPro, &QPushButton::clicked, this, [this] { abrirTela(u"Tf_CadPro"_s, u"Cadastro de Produtos"_s); });
    // The stock per company of the current line's product.
    connect(btSaldo, &QPushButton::clicked, this, [this] {
        // The row is tested against the list before use, since without a current cell it is -1.
        const int linha = DBGrid1->currentIndex().row();
        if (linha < 0 || linha >= m_nota.linhas.size() || m_nota.linhas.at(linha).cditem <= 0)
            return;
        TF_PropItens saldos(m_contexto, this);
        // The line's own empitem is passed when it has one; a line without it is looked up with 1.
        const int empitem = m_nota.linhas.at(linha).empitem;
        saldos.Execute(m_nota.linhas.at(linha).cditem, empitem > 0 ? empitem : 1);
    });
    // The small window closes on Enter in its field, and closing it otherwise adds nothing. The
    // typed text is read after exec() returns, while the dialog and its field still exist.
    connect(btBarras, &QPushButton::clicked, this, [this] {
        QDialog d(this);
        d.setWindowTitle(u"Código de Barras"_s);
        auto *l = new QVBoxLayout(&d);
        l->addWidget(new QLabel(u"Informe aqui o código de barras: "_s, &d));
        auto *e = new QLineEdit(&d);
        e->setObjectName(u"codigoDeBarras"_s);
        l->addWidget(e);
        connect(e, &QLineEdit::returnPressed, &d, &QDialog::accept);
        if (d.exec() == QDialog::Accepted)
            Button2Click(e->text());
    });

    auto *caixas = new QHBoxLayout;
    const auto caixa = [pagina, caixas](QCheckBox *&c, const char *nome, const QString &texto) {
        c = new QCheckBox(texto, pagina);
        c->setObjectName(QString::fromLatin1(nome));
        caixas->addWidget(c);
    };
    caixa(custo, "custo", u"Compra e Custo"_s);
    caixa(venda, "venda", u"Venda"_s);
    caixa(margem, "margem", u"Margem Lucro"_s);
    caixa(precoatac, "precoatac", u"Preço de atacado"_s);
    caixa(margematac, "margematac", u"Margem Atacado"_s);
    caixa(chkMatUsoEConsumo, "chkMatUsoEConsumo", u"Mat. Uso e Cons."_s);
    auto *lr = new QGroupBox(u"L.R."_s, pagina);
    auto *lrl = new QHBoxLayout(lr);
    rbtcusto = new QRadioButton(u"Custo"_s, lr);
    rbtcusto->setObjectName(u"rbtcusto"_s);
    rbtminimo = new QRadioButton(u"Minimo"_s, lr);
    rbtminimo->setObjectName(u"rbtminimo"_s);
    rbtminimo->setChecked(true);
    lrl->addWidget(rbtcusto);
    lrl->addWidget(rbtminimo);
    // The two buttons exclude each other, so this one toggles whichever is chosen and a single
    // connection covers both directions. The choice reaches the calculation through
    // opcoesDoCalculo.
    connect(rbtcusto, &QRadioButton::toggled, this, [this] { DBEdit29Exit(); });
    caixas->addWidget(lr);
    v->addLayout(caixas);
    botoes->addStretch();
    v->addLayout(botoes);

    auto *totais = new QHBoxLayout;
    // The products' total according to the header, written by mostrarCabecalho; Edit3 beside it is
    // the sum of the lines, written by mostrarContagem. Seen together they show whether the items
    // typed so far match the invoice.
    Edit2 = new QLineEdit(u"0,00"_s, pagina);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setReadOnly(true);
    Edit3 = new QLineEdit(u"0,00"_s, pagina);
    Edit3->setObjectName(u"Edit3"_s);
    Edit3->setReadOnly(true);
    lbitens = new QLabel(pagina);
    lbitens->setObjectName(u"lbitens"_s);
    lbMedias = new QLabel(pagina);
    lbMedias->setObjectName(u"lbMedias"_s);
    totais->addWidget(new QLabel(u"Total dos Produtos"_s, pagina));
    totais->addWidget(Edit2);
    totais->addWidget(new QLabel(u"Valor Total dos Itens"_s, pagina));
    totais->addWidget(Edit3);
    totais->addWidget(lbMedias);
    totais->addWidget(new QLabel(u"Itens:"_s, pagina));
    totais->addWidget(lbitens);
    v->addLayout(totais);
    // Listens to the selection shared by the grids, so moving in either of them updates the
    // averages. It has to follow the sharing above, or it would be tied to a selection no longer
    // in use.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.row() < 0 || i.row() >= m_nota.linhas.size())
            return;
        const LinhaDaNota &l = m_nota.linhas.at(i.row());
        lbMedias->setText(u"Custo Liq. Médio: %1  Custo Liq. + Frete Médio: %2  Custo Final Médio: %3"_s.arg(
            FormatarValor(l.newcustlqmd), FormatarValor(l.newcustlqfrmd), FormatarValor(l.newcustomd)));
    });
    return pagina;
}

// Builds the payables page: the instalment plan, the instalments it gives, which can be edited in
// place, and the supplier's titles already stored.
QWidget *TF_RecMat::paginaFinanceiro()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    auto *dup = new QGroupBox(u"Duplicata"_s, pagina);
    auto *f = new QFormLayout(dup);
    edTotalDaNota = new QLineEdit(dup);
    edTotalDaNota->setObjectName(u"edTotalDaNota"_s);
    edTotalDaNota->setReadOnly(true);
    parcelas = new QSpinBox(dup);
    parcelas->setObjectName(u"parcelas"_s);
    // The minimum of 1 also protects BitBtn4Click, which divides the note's total by this value. A
    // stored note with more than 64 instalments shows 64 here, though its list keeps them all.
    parcelas->setRange(1, 64);
    intervalo = new QSpinBox(dup);
    intervalo->setObjectName(u"intervalo"_s);
    intervalo->setRange(0, 64);
    pvenc = new QLineEdit(dup);
    pvenc->setObjectName(u"pvenc"_s);
    pvenc->setInputMask(u"99/99/9999"_s);
    edConta = new QLineEdit(dup);
    edConta->setObjectName(u"edConta"_s);
    cbpor = new QComboBox(dup);
    cbpor->setObjectName(u"cbpor"_s);
    BitBtn4 = new QPushButton(u"OK"_s, dup);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn4->setAutoDefault(false);
    f->addRow(u"Total da Nota"_s, edTotalDaNota);
    f->addRow(u"Nº de Parcelas"_s, parcelas);
    f->addRow(u"Intervalo de dias"_s, intervalo);
    f->addRow(u"Primeiro Vencimento"_s, pvenc);
    f->addRow(u"Conta"_s, comBotoes(edConta, dup));
    // comBotoes names its button "btF2" plus the edit's name; the member is found by that name, so
    // it depends on the edit being called "edConta".
    SpeedButton14 = dup->findChild<QPushButton *>(u"btF2edConta"_s);
    f->addRow(u"Banco / Portador:"_s, cbpor);
    f->addRow(BitBtn4);
    v->addWidget(dup);
    for (QWidget *w : std::initializer_list<QWidget *>{edTotalDaNota, parcelas, intervalo, pvenc, edConta, cbpor})
        w->installEventFilter(this);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // This date is not a header field, so aoSairDoCampo does not validate it and the check is made
    // here. A blank one passes.
    connect(pvenc, &QLineEdit::editingFinished, this, [this] {
        if (!dataEmBranco(pvenc->text()) && !lerData(pvenc->text()).isValid()) {
            MensagemOK(u"Data inválida"_s);
            pvenc->setFocus();
        }
    });
    auto *novo = new QHBoxLayout;
    novo->addWidget(new QLabel(u"NOVO PARCELAMENTO"_s, pagina), 1);
    SpeedButton5 = new QPushButton(u"-"_s, pagina);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    SpeedButton5->setAutoDefault(false);
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    novo->addWidget(SpeedButton5);
    v->addLayout(novo);
    gridPagar = new QTableWidget(0, 6, pagina);
    gridPagar->setObjectName(u"gridPagar"_s);
    gridPagar->setHorizontalHeaderLabels(
        {u"Duplicata"_s, u"Seq"_s, u"Nota Fiscal"_s, u"Valor"_s, u"Vencimento"_s, u"Observações"_s});
    v->addWidget(gridPagar, 1);
    // A row of the grid is the instalment of the same index in m_nota.parcelas, and an edited cell
    // goes straight into it. mostrarParcelas silences the grid while filling it, so this handler
    // sees the user's edits.
    connect(gridPagar, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        const int r = it->row();
        if (r < 0 || r >= m_nota.parcelas.size())
            return;
        ParcelaDaNota &p = m_nota.parcelas[r];
        const QString t = it->text().trimmed();
        switch (it->column()) {
        case 0: p.cdtit = t; break;
        case 1: p.seqtit = t; break;
        case 2: p.numnf = t; break;
        // A value that cannot be parsed brings a warning and the instalment keeps the value it
        // had; the due date below follows the same rule.
        case 3:
            if (const auto c = Currency::parse(t))
                p.valtit = *c;
            else
                MensagemOK(u"Valor inválido"_s);
            break;
        case 4:
            if (const QDate d = lerData(t); d.isValid())
                p.ventit = d;
            else
                MensagemOK(u"Data inválida"_s);
            break;
        // The observations are cut to 60 characters in the instalment.
        default: p.obstit = t.left(60); break;
        }
    });
    v->addWidget(new QLabel(u"VENCIMENTOS DO DIA"_s, pagina));
    gridJatit = new QTableWidget(0, 8, pagina);
    gridJatit->setObjectName(u"gridJatit"_s);
    gridJatit->setHorizontalHeaderLabels({u"Duplicata"_s, u"Parcela"_s, u"Nota"_s, u"Valor"_s, u"Vencimento"_s,
                                          u"Chegada"_s, u"Usuário"_s, u"ST"_s});
    v->addWidget(gridJatit, 1);
    // Unlike the instalments above, these rows are titles already stored: an edit to the
    // instalment, the invoice number or the arrival date is written to the database at once,
    // without waiting for "Concluir".
    connect(gridJatit, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        const int c = it->column();
        if (c != 1 && c != 2 && c != 5)
            return;
        // The first cell carries the title's autocod in its user data, put there by
        // mostrarTitulos. A row that still lacks one of the cells read below is passed over.
        QTableWidgetItem *chave = gridJatit->item(it->row(), 0);
        if (!chave || !gridJatit->item(it->row(), 1) || !gridJatit->item(it->row(), 2) || !gridJatit->item(it->row(), 5))
            return;
        try {
            AtualizarTituloExistente(m_contexto.DM().Conexao(), chave->data(Qt::UserRole).toInt(),
                                     cbempcad->currentText().toInt(), gridJatit->item(it->row(), 2)->text().trimmed(),
                                     gridJatit->item(it->row(), 1)->text().trimmed(),
                                     lerData(gridJatit->item(it->row(), 5)->text()));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    Ckpag = new QCheckBox(u"Desconsiderar estes títulos"_s, pagina);
    Ckpag->setObjectName(u"Ckpag"_s);
    v->addWidget(Ckpag);
    return pagina;
}

// Builds the page that lists the stored entries, with the filters read by ExecutarLista.
QWidget *TF_RecMat::paginaEntradas()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    auto *filtros = new QHBoxLayout;
    // Passing through comBotoes gives a lookup button to the supplier's field, the one of these
    // that is in its list.
    const auto edit = [pagina, filtros, this](QLineEdit *&e, const char *nome, const QString &rotulo, bool data) {
        e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        if (data)
            e->setInputMask(u"99/99/9999"_s);
        e->installEventFilter(this);
        filtros->addWidget(new QLabel(rotulo, pagina));
        filtros->addLayout(comBotoes(e, pagina));
    };
    edit(edForEnt, "edForEnt", u"Fornecedor"_s, false);
    edit(edDe, "edDe", u"Chegada de"_s, true);
    edit(edAte, "edAte", u"à"_s, true);
    edit(edNF, "edNF", u"NF"_s, false);
    edit(edConhecimento, "edConhecimento", u"Conhecimento"_s, false);
    cbST = new QComboBox(pagina);
    cbST->setObjectName(u"cbST"_s);
    // The first choice is two blanks, which ExecutarLista trims to an empty filter.
    cbST->addItems({u"  "_s, u"NF"_s, u"PR"_s});
    cbST->installEventFilter(this);
    filtros->addWidget(new QLabel(u"ST"_s, pagina));
    filtros->addWidget(cbST);
    btListar = new QPushButton(u"OK"_s, pagina);
    btListar->setObjectName(u"btListar"_s);
    btListar->setAutoDefault(false);
    filtros->addWidget(btListar);
    v->addLayout(filtros);
    auto *ordem = new QGroupBox(u"Ordem"_s, pagina);
    auto *ol = new QHBoxLayout(ordem);
    rbOrdemEmissao = new QRadioButton(u"Emissão"_s, ordem);
    rbOrdemCliente = new QRadioButton(u"Cliente"_s, ordem);
    rbOrdemNota = new QRadioButton(u"Nota"_s, ordem);
    rbOrdemEmissao->setChecked(true);
    for (QRadioButton *r : {rbOrdemEmissao, rbOrdemCliente, rbOrdemNota}) {
        ol->addWidget(r);
        // On clicked rather than toggled: changing the order toggles two buttons and would run the
        // query twice.
        connect(r, &QRadioButton::clicked, this, [this] { ExecutarLista(); });
    }
    v->addWidget(ordem);
    DBGrid3 = new QTableWidget(0, 12, pagina);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setHorizontalHeaderLabels({u"Dep"_s, u"Pedido"_s, u"Nota"_s, u"Fornecedor"_s, u"Emissão"_s, u"Total"_s,
                                        u"Conhecimento"_s, u"Chegada"_s, u"Observação"_s, u"Registro"_s,
                                        u"Usuário"_s, u"Registro"_s});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->setToolTip(u"Tecle uma letra, para buscar por nome..."_s);
    DBGrid3->installEventFilter(this);
    v->addWidget(DBGrid3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(u"Nota"_s, pagina));
    botoes->addWidget(new QLabel(u"Pré-Receb"_s, pagina));
    btItens = new QPushButton(u"Itens"_s, pagina);
    btItens->setObjectName(u"btItens"_s);
    btItens->setToolTip(u"Ver itens da nota"_s);
    btExcluir = new QPushButton(u"Excluir"_s, pagina);
    btExcluir->setObjectName(u"btExcluir"_s);
    btExcluir->setEnabled(false);
    // Both wait for a note chosen in the list.
    btItens->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(btItens);
    botoes->addWidget(btExcluir);
    v->addLayout(botoes);
    connect(btListar, &QPushButton::clicked, this, [this] { ExecutarLista(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { excluirEntrada(); });
    connect(btItens, &QPushButton::clicked, this, [this] {
        const int r = DBGrid3->currentRow();
        if (r < 0 || r >= m_entradas.size())
            return;
        // The item screen is created by its registered name, so it may be absent; the null then
        // becomes a message instead of a window.
        QWidget *tela = m_contexto.Telas().criar(u"Tf_ItensNFC"_s, m_contexto, this);
        if (!tela) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Itens da Nota Fiscal de Entrada"_s));
            return;
        }
        const EntradaListada &e = m_entradas.at(r);
        // The screen takes its note through these properties, which therefore must be set before
        // exec().
        tela->setProperty("cod", e.nrreq);
        tela->setProperty("emprec", e.cdemp);
        tela->setProperty("nota", e.nrnfc.trimmed() + u" - "_s + e.defor.trimmed());
        tela->setProperty("lbtotal", u"R$ "_s + DinheiroExibido(e.totnf));
        if (auto *d = qobject_cast<QDialog *>(tela))
            d->exec();
        delete tela;
    });
    // Deleting is offered for status "A", the pre-received notes, and excluirEntrada tests the
    // same status again.
    connect(DBGrid3, &QTableWidget::currentCellChanged, this, [this](int r) {
        btItens->setEnabled(r >= 0 && r < m_entradas.size());
        btExcluir->setEnabled(r >= 0 && r < m_entradas.size() && m_entradas.at(r).stareq == u"A");
    });
    // Looking for an invoice or a freight document by its number drops the other filters: the
    // supplier, the period and the other number are cleared, so that a forgotten date does not
    // hide the note sought. An empty field leaves them alone.
    for (QLineEdit *e : {edNF, edConhecimento})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty())
                return;
            edForEnt->clear();
            edDe->clear();
            edAte->clear();
            (e == edNF ? edConhecimento : edNF)->clear();
            btListar->setFocus();
        });
    return pagina;
}

// Runs in two parts: sizes that are set again on each showing, and the opening proper, which fills
// the lists, applies the rights and starts a blank note.
void TF_RecMat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each small button as tall as its field and 2 pixels more, 3 for the
    // account and the entries' supplier; the order's button as tall as
    // "Pedido Compra", the emission date as tall as "Série". A line edit
    // keeps the height of its size hint, shown or not.
    for (const auto &[botao, e] : m_botoesF2)
        botao->setFixedHeight(e->sizeHint().height() + (e == edConta || e == edForEnt ? 3 : 2));
    btPedidosDeCompra->setFixedHeight(campo(u"NrReq"_s)->sizeHint().height());
    campo(u"prvFat"_s)->setFixedHeight(campo(u"serie"_s)->sizeHint().height());
    // The heights above only size the buttons to their fields, on every
    // show; the rest starts a new invoice and runs on the opening only.
    if (!ui::AberturaDaJanela(event))
        return;
    m_importandoxml = false;
    Session &s = m_contexto.DM().Conexao();
    try {
        const TT_EMP &emp = m_contexto.EmpresaAtual();
        // Read from the company's row, not the copy taken at login: ticking
        // "Receber NFE por XML" in the company register counts at once.
        const bool xml = ConsultasDoRecebimento(s).RecebeNotaPorXml(emp.CDEMP());
        btImportarXml->setEnabled(xml);
        chkPriorizaDesc->setVisible(xml);
        CodigosDasEmpresas(s, cbempcad);
        cbpor->clear();
        // The first choice is blank and stands for no bank chosen.
        cbpor->addItem(QString());
        ListasDoEstoque listas(s);
        // The code is padded to four digits, so bank 7 reads "0007-" and its name. DBEdit4Exit,
        // BitBtn4Click and opcoesDaConclusao take the first four characters back as the code, so
        // this format must change together with them.
        for (const CodigoEDescricao &b : listas.BancosAtivos())
            cbpor->addItem(u"%1-%2"_s.arg(b.codigo, 4, 10, QChar(u'0')).arg(b.descricao.trimmed()));
        // The wholesale boxes and columns are for companies whose flag is "S"; for the others they
        // are hidden, not removed, so the column numbers stay the same.
        const bool atacadista = listas.AtacadistaDaEmpresa(emp.CDEMP()) == u"S";
        precoatac->setVisible(atacadista);
        margematac->setVisible(atacadista);
        for (const char *c : {"margematac", "precoatac", "calclucroatac"})
            DBGrid1->setColumnHidden(ModeloDosItens::coluna(QString::fromLatin1(c)), !atacadista);
        DBGrid2->setColumnHidden(ModeloDosItens::coluna(u"MinimoAnt"_s), !atacadista);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Follows the fallible reading above, outside its try: the rights are applied even when a list
    // could not be loaded.
    aplicarDireitos();
    PrepararNovaNota();
    campo(u"NrReq"_s)->setFocus();
}

// Sets the boxes from the user's rights. The blocks run from general to particular and the later
// ones win: "custo", ticked by its right at the start, is cleared again by the second block and
// then locked by pre-receipt mode. PrepararNovaNota does not touch these boxes, so they carry over
// from one note to the next.
void TF_RecMat::aplicarDireitos()
{
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    const bool custoEVenda = d.possui(u"RecMatCustoVenda");
    custo->setEnabled(custoEVenda);
    custo->setChecked(custoEVenda);
    venda->setEnabled(custoEVenda);
    margem->setEnabled(custoEVenda);
    Ckpag->setEnabled(d.possui(u"RecMatConPag"));
    // The right that starts with the price boxes cleared is looked at for users who are not
    // administrators; an administrator gets them cleared in any case.
    const bool desmarcadas = !d.administrador() && d.possui(u"RecebimentodeMercadoriasAtualizaodePreosdesmarcadas1");
    if (d.administrador() || desmarcadas)
        for (QCheckBox *c : {custo, venda, margem, precoatac, margematac})
            c->setChecked(false);
    // Users who may pre-receive but not receive work in pre-receipt mode.
    const bool preRecebimento = !d.possui(shell::ItemDoRecebimento) && d.possui(shell::DireitoDoPreRecebimento);
    // In this mode the user can neither leave pre-receipt nor ask for price or cost updates.
    if (preRecebimento) {
        chkPreRecebimento->setChecked(true);
        chkPreRecebimento->setEnabled(false);
        custo->setChecked(false);
        for (QCheckBox *c : {custo, venda, margem, Ckpag})
            c->setEnabled(false);
    }
    // Page 2 is the payables; hidden, it is stepped over by mudarPagina.
    PageControl1->setTabVisible(2, !preRecebimento);
}

// Puts the window back to a blank note. It is used by "Limpar", on opening, after a conclusion and
// before a note is loaded from elsewhere, so state that belongs to one note has to be reset here.
void TF_RecMat::PrepararNovaNota()
{
    m_nota = NotaDeEntrada();
    // Forgets the last field left. Otherwise the same order number typed again in the new note
    // would be taken for a repeated exit and not run.
    m_ultimaSaida = {};
    // Without this reset the next ordinary invoice would be concluded as the transfer received
    // before it.
    m_transferida = false;
    m_transfAutocod = m_transfEmpresa = 0;
    m_fornecedor = FornecedorDaNota();
    m_importandoxml = false;
    // Blocking this one button is enough: its handler would read the old fields into the note just
    // cleared, while the one of rbFOB, switched off, returns at once.
    const QSignalBlocker bloqueio(rbCIF);
    rbCIF->setChecked(true);
    m_itens->recarregar();
    gridPagar->setRowCount(0);
    gridJatit->setRowCount(0);
    for (QLabel *l : {stfor, st_cfop, stempfat, stempent, sttrs, stIcms})
        l->clear();
    // The edits must show the blank header before the page changes below: coming from another
    // page, PageControl1Change reads the edits into the note, and old texts would fill it again.
    mostrarCabecalho();
    mostrarContagem();
    PageControl1->setCurrentIndex(0);
    campo(u"NrReq"_s)->setFocus();
}

void TF_RecMat::SpeedButton10Click()
{
    PrepararNovaNota();
}

void TF_RecMat::PedidosDeCompra()
{
    TF_PedsComp lista(m_contexto, nullptr, this);
    lista.ModoRecebimento(this);
    lista.exec();
}

// Starts from a blank note because DBEdit8Exit ignores an order number once the note has a
// supplier.
void TF_RecMat::ReceberPedidoDeCompra(int nrreq, int cdemp)
{
    PrepararNovaNota();
    if (QLineEdit *e = campo(u"NrReq"_s))
        e->setText(QString::number(nrreq));
    lerCabecalho();
    // As if typed, but in the chosen order's own company: the list shows the
    // orders of every company.
    m_nota.cabecalho.pedcmp = nrreq;
    // Records "NrReq" as already left with this text. The focus moving on would otherwise run its
    // exit again, this time with the company of the box instead of the order's.
    m_ultimaSaida = {u"NrReq"_s, QString::number(nrreq)};
    DBEdit8Exit(cdemp);
    proximoCampo(u"NrReq"_s);
}

// Copies each editable field of both pages into the note's header. Texts that cannot be read do
// not stop it: they become 0, an empty amount or no date, so checks on wrong input belong to the
// exits that run before or to the conclusion.
void TF_RecMat::lerCabecalho()
{
    CabecalhoDaNota &h = m_nota.cabecalho;
    for (const CampoDoCabecalho &c : Campos) {
        const QLineEdit *e = campo(QString::fromLatin1(c.nome));
        // The calculated fields keep the value in the header, since the user cannot have changed
        // them.
        if (!e || c.somenteLeitura)
            continue;
        const QString t = e->text();
        std::visit(
            [&h, &t](auto membro) {
                auto &v = h.*membro;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    v = t.trimmed().toInt();
                else if constexpr (std::is_same_v<T, QString>)
                    v = t.trimmed();
                else if constexpr (std::is_same_v<T, QDate>)
                    v = dataEmBranco(t) ? QDate() : lerData(t);
                else
                    v = Currency::parse(t.trimmed()).value_or(Currency());
            },
            c.membro);
    }
    // The freight type has no edit of its own; it comes from the radio buttons.
    h.fob = rbFOB->isChecked();
}

// Writes the header to the edits, the counterpart of lerCabecalho. What is shown here is what the
// next reading takes back, so a value set in m_nota and not shown would be overwritten by the old
// text.
void TF_RecMat::mostrarCabecalho()
{
    const CabecalhoDaNota &h = m_nota.cabecalho;
    for (const CampoDoCabecalho &c : Campos) {
        QLineEdit *e = campo(QString::fromLatin1(c.nome));
        if (!e)
            continue;
        const QString t = std::visit(
            [&h](auto membro) -> QString {
                const auto &v = h.*membro;
                using T = std::decay_t<decltype(v)>;
                // A code of 0 is shown as nothing, and nothing is read back as 0.
                if constexpr (std::is_same_v<T, int>)
                    return v == 0 ? QString() : QString::number(v);
                else if constexpr (std::is_same_v<T, QString>)
                    return v;
                else if constexpr (std::is_same_v<T, QDate>)
                    return v.isValid() ? v.toString(u"dd/MM/yyyy"_s) : QString();
                else
                    return FormatarValor(v);
            },
            c.membro);
        // A date box keeps its empty mask; any other field shows blanks as
        // the nothing they hold.
        const bool data = std::holds_alternative<QDate CabecalhoDaNota::*>(c.membro);
        // Text that has not changed is not set again, which leaves the cursor and the selection in
        // the field as they are. An empty date whose mask is already blank counts as unchanged.
        if (e->text() != t && !(t.isEmpty() && data && dataEmBranco(e->text())))
            e->setText(t);
    }
    // Both buttons are silenced: choosing one by code would run their handler, which reads the
    // fields and comes back to this method.
    const QSignalBlocker b1(rbCIF), b2(rbFOB);
    (h.fob ? rbFOB : rbCIF)->setChecked(true);
    edTotalDaNota->setText(FormatarValor(h.totnf));
    // The invoice's products without and with tax substitution together.
    Edit2->setText((h.totpro + h.TotalProSub).toString(2));
}

// Sees the events of the fields and grids before they do. Returning true keeps a key from its
// widget; the focus events are noted and passed on.
bool TF_RecMat::eventFilter(QObject *watched, QEvent *event)
{
    // "Frete%" as it stood when the field was entered: leaving it unchanged
    // keeps the freight value and the cost per kilo already on the note.
    if (event->type() == QEvent::FocusIn && watched->objectName() == u"Percfrete")
        if (const auto *e = qobject_cast<QLineEdit *>(watched))
            m_pFreAtual = Currency::parse(e->text().trimmed()).value_or(Currency());
    // "Cadastro da Empresa:" entered (not its own list closing, nor the
    // window coming back): the companies read again, the first one chosen.
    if (event->type() == QEvent::FocusIn && watched == cbempcad) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            try {
                CodigosDasEmpresas(m_contexto.DM().Conexao(), cbempcad);
                // With no company in the list the index is -1, nothing chosen, and ambiente()
                // falls back to the company logged in.
                cbempcad->setCurrentIndex(cbempcad->count() > 0 ? 0 : -1);
            } catch (const Error &e) {
                MensagemDoErro(e);
            }
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const QString nome = watched->objectName();
    // The field's exit runs before the page turns, so that the totals are in the header when
    // PageControl1Change reads and uses it. The key is consumed even where the widget would scroll
    // with it.
    if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            aoSairDoCampo(e->objectName());
        mudarPagina(k->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    // In both grids "-" and "+" work as the buttons under them and are not typed into a cell, so a
    // negative value cannot be started with the sign key here.
    if (watched == DBGrid1 || watched == DBGrid2) {
        if (k->text() == u"-") {
            if (btMenos->isEnabled())
                btMenos->click();
            return true;
        }
        if (k->text() == u"+") {
            if (btMais->isEnabled())
                AdicionarProduto();
            return true;
        }
        if (k->key() == Qt::Key_F7 && watched == DBGrid1) {
            Button1Click();
            return true;
        }
        // Other keys go on to the grid itself.
        return false;
    }
    if (watched == DBGrid3) {
        // Goes to the first supplier from the top whose name starts with the letter, so pressing
        // the same letter again stays on that row. A letter that matches none is consumed too.
        const QString letra = k->text();
        if (letra.size() == 1 && letra.at(0).isLetter()) {
            for (qsizetype r = 0; r < m_entradas.size(); ++r)
                if (m_entradas.at(r).defor.startsWith(letra, Qt::CaseInsensitive)) {
                    DBGrid3->setCurrentCell(int(r), 0);
                    break;
                }
            return true;
        }
        return false;
    }
    // "Conta" is looked up by its button alone.
    if (k->key() == Qt::Key_F2 && watched != edConta) {
        consultar(nome, true);
        return true;
    }
    if (nome == u"nrNFC") {
        // Backspace, Enter and the like carry no printable character and raise no warning. The key
        // is not consumed: the character goes into the field after the message.
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit() && t != u",")
            MostraMensagem(CaracterIncorreto, LegendaDoAviso);
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the focus along the order of entry. The header fields take their successor from Campos and
// the remaining widgets from the list below; a name in neither stays where it is. From "vlFre",
// for instance, "@cif" leads to the chosen radio button, then "pesobr", then "CFOPTrs".
void TF_RecMat::proximoCampo(const QString &nome)
{
    static const QList<std::pair<QString, QString>> outros{
        {u"rbCIF"_s, u"pesobr"_s},       {u"rbFOB"_s, u"pesobr"_s},          {u"edTotalDaNota"_s, u"parcelas"_s},
        {u"parcelas"_s, u"intervalo"_s}, {u"intervalo"_s, u"pvenc"_s},       {u"pvenc"_s, u"edConta"_s},
        {u"edConta"_s, u"cbpor"_s},      {u"cbpor"_s, u"BitBtn4"_s},         {u"edForEnt"_s, u"edDe"_s},
        {u"edDe"_s, u"edAte"_s},         {u"edAte"_s, u"edNF"_s},            {u"edNF"_s, u"edConhecimento"_s},
        {u"edConhecimento"_s, u"cbST"_s}, {u"cbST"_s, u"btListar"_s}};
    QString proximo;
    if (const CampoDoCabecalho *c = campoDoCabecalho(nome))
        proximo = QString::fromLatin1(c->proximo);
    for (const auto &[de, para] : outros)
        if (de == nome)
            proximo = para;
    if (proximo.isEmpty())
        return;
    if (proximo == u"@corpo") {
        // Changing the page is enough: PageControl1Change puts the focus in "credicms", the first
        // rate of the items page.
        PageControl1->setCurrentIndex(1);
        return;
    }
    if (proximo == u"@grade") {
        DBGrid1->setFocus();
        return;
    }
    // The focus goes to the button already chosen, so that passing through with Enter does not
    // change the freight type.
    if (proximo == u"@cif") {
        (rbFOB->isChecked() ? rbFOB : rbCIF)->setFocus();
        return;
    }
    if (auto *w = findChild<QWidget *>(proximo))
        w->setFocus();
}

// Steps to the next or previous visible page and wraps around. With four pages, back from 0 is (0
// - 1 + 4) % 4 = 3; the count is added because the remainder of a negative number would be
// negative. With page 2 hidden, forward from 1 gives 3. The loop ends because the header page is
// not hidden.
void TF_RecMat::mudarPagina(int delta)
{
    int p = PageControl1->currentIndex();
    do {
        p = (p + delta + PageControl1->count()) % PageControl1->count();
    } while (!PageControl1->isTabVisible(p));
    PageControl1->setCurrentIndex(p);
}

void TF_RecMat::PageControl1Change(int pagina)
{
    // While this is set, leaving "nrNFC" no longer looks for a note with the same number.
    m_paginaMudou = true;
    // Takes in whatever was typed on the page being left, before the new page uses the header.
    lerCabecalho();
    switch (pagina) {
    case 0:
        campo(u"nrNFC"_s)->setFocus();
        break;
    case 1: {
        campo(u"credicms"_s)->setFocus();
        // A supplier that is one of the group's companies: its prices are
        // the group's own and are not taken over.
        if (ConsultasDoRecebimento(m_contexto.DM().Conexao()).CnpjDeEmpresaDoGrupo(m_fornecedor.cnpj))
            for (QCheckBox *c : {custo, venda, margem, precoatac})
                c->setChecked(false);
        mostrarCabecalho();
        // The lines may have been entered under other rates, so the minimum is applied again each
        // time the page opens with items. DBEdit29Exit begins by reading the edits, hence
        // mostrarCabecalho before it.
        if (!m_nota.linhas.isEmpty())
            DBEdit29Exit();
        break;
    }
    case 2: {
        const CabecalhoDaNota &h = m_nota.cabecalho;
        edTotalDaNota->setText(FormatarValor(h.totnf));
        // The payables this note already has, so that they are not typed twice.
        try {
            // The supplier's own company is used when the note has one, otherwise the register
            // company in force.
            mostrarTitulos(ConsultasDoRecebimento(m_contexto.DM().Conexao())
                               .TitulosDaNota(h.nrNFC, h.CodFor, h.empfor > 0 ? h.empfor : ambiente().empresaCadastro));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        break;
    }
    case 3:
        PeriodoDeHoje(m_contexto, edDe, edAte);
        break;
    // The import page, when open, has a higher number and needs nothing more than the header read
    // above.
    default:
        break;
    }
}

// Gathers what the price routines need from the screen. It is built afresh for each calculation,
// so a box just changed counts at once.
OpcoesDoCalculo TF_RecMat::opcoesDoCalculo() const
{
    OpcoesDoCalculo o;
    o.naoConsiderarDescontos = chkNaoConsiderarDescontos->isChecked();
    o.lucroSobreCusto = rbtcusto->isChecked();
    // Comes from the billed company through CarregaEmpresaFaturamento, not from a field on the
    // screen.
    o.PisCofins = m_pisCofins;
    return o;
}

// Gathers the boxes and the transfer's data for ConcluirNota; BitBtn1Click also reads it to word
// its question.
OpcoesDaConclusao TF_RecMat::opcoesDaConclusao() const
{
    OpcoesDaConclusao o;
    o.preRecebimento = chkPreRecebimento->isChecked();
    o.matUsoConsumo = chkMatUsoEConsumo->isChecked();
    o.atualizarDataSaldo = ChkDataSld->isChecked();
    o.compraECusto = custo->isChecked();
    o.venda = venda->isChecked();
    o.margemLucro = margem->isChecked();
    o.precoAtacado = precoatac->isChecked();
    o.margemAtacado = margematac->isChecked();
    o.desconsiderarTitulos = Ckpag->isChecked();
    o.conta = edConta->text();
    // Set by receberTransferencia and cleared by PrepararNovaNota.
    o.transferida = m_transferida;
    o.transfAutocod = m_transfAutocod;
    o.transfEmpresa = m_transfEmpresa;
    // The padded bank code, such as "0007"; the blank choice gives an empty text.
    o.portador = cbpor->currentText().trimmed().left(4);
    return o;
}

// The session's surroundings with the company of "Cadastro da Empresa:" put in. An empty or
// unreadable choice reads as 0 and becomes the company logged in, so the result holds a chosen
// company or that one.
AmbienteDoRecebimento TF_RecMat::ambiente() const
{
    AmbienteDoRecebimento a = AmbienteDaSessao(m_contexto);
    a.empresaCadastro = cbempcad->currentText().toInt();
    if (a.empresaCadastro <= 0)
        a.empresaCadastro = a.empresaLogada;
    return a;
}

// The one way out of a line edit: it drops repeated exits, checks a date, reads the header, runs
// the field's own routine, then refreshes the lines and the header. Returns false when the focus
// should stay, which the Enter handling obeys.
bool TF_RecMat::aoSairDoCampo(const QString &nome)
{
    QLineEdit *e = campo(nome);
    if (!e)
        return true;
    // Enter runs the exit and then moves the focus, which ends the edit a
    // second time: the same field with the same text runs once.
    if (m_ultimaSaida == std::pair(nome, e->text()))
        return true;
    // A wrong date is not recorded as left, so the next attempt to leave checks it again. A blank
    // date is accepted here.
    const CampoDoCabecalho *c = campoDoCabecalho(nome);
    if (c && std::holds_alternative<QDate CabecalhoDaNota::*>(c->membro) && !dataEmBranco(e->text()) &&
        !lerData(e->text()).isValid()) {
        MensagemOK(u"Data inválida"_s);
        e->setFocus();
        return false;
    }
    // Recorded before the routine runs: its messages and changes of focus end the edit again while
    // it is still working, and that second call must find the pair already there.
    m_ultimaSaida = {nome, e->text()};
    lerCabecalho();
    // Three outcomes give false: a wrong date above, an order that fails to load and a CFOP not
    // found. The other routines report their problem and let the user go on.
    bool aceito = true;
    try {
        if (nome == u"NrReq")
            aceito = DBEdit8Exit();
        else if (nome == u"CodFor")
            DBEdit4Exit();
        else if (nome == u"nrNFC" && !m_paginaMudou && m_nota.cabecalho.CodFor > 0 &&
                 !m_nota.cabecalho.nrNFC.trimmed().isEmpty() && !m_importandoxml) {
            // A warning while the header is first typed; the conclusion
            // refuses a note already entered whatever the page history.
            const auto achada = NotaDoNumero(m_contexto.DM().Conexao(), m_nota.cabecalho,
                                             m_fornecedor.cdemp > 0 ? m_fornecedor.cdemp : ambiente().empresaCadastro);
            if (achada)
                MensagemOK(u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE PEDIDO!!!"_s);
            conferirPreRecebimento(achada);
        } else if (nome == u"CodTrs")
            DBEdit5Exit();
        else if (nome == u"CFOP")
            aceito = DBEdit7Exit();
        else if (nome == u"empfat")
            DBEdit3Exit();
        else if (nome == u"empent")
            DBEdit2Exit();
        else if (nome == u"AdicDesc")
            DBEdit29Exit();
        else if (nome == u"icmsNtf")
            DBEdit27Exit();
        else if (nome == u"Percfrete")
            DBEdit33Exit();
        else if (CamposDosTotais.contains(nome))
            DBEdit9Exit();
    } catch (const Error &erro) {
        // After a failed query the lines and the header are still refreshed below, so the screen
        // agrees with what the routine had changed up to then.
        MensagemDoErro(erro);
    }
    // Header values such as freight and rates enter the lines' cost, so all lines are figured
    // again, whichever field was left.
    recalcularLinhas();
    mostrarCabecalho();
    // The text may have been reformatted, a typed 10 coming back as 10,00. Recording the new text
    // keeps the following loss of focus from looking like another edit.
    if (QLineEdit *depois = campo(nome))
        m_ultimaSaida = {nome, depois->text()};
    // A refused order or CFOP keeps the focus in its field, Enter or not.
    return aceito;
}

// Loads a purchase order into the note. It acts while the note has no supplier: once CodFor is set
// the number is just kept, so leaving the field again does not replace what was typed. A company
// above 0 names the order's own; without it the register company is used.
bool TF_RecMat::DBEdit8Exit(int empresa)
{
    CabecalhoDaNota &h = m_nota.cabecalho;
    // A number not above 0 is no order: the field is emptied.
    if (h.pedcmp < 0)
        h.pedcmp = 0;
    if (h.pedcmp == 0 || h.CodFor > 0)
        return true;
    try {
        PedidoCarregado p = CarregarPedido(m_contexto.DM().Conexao(), h.pedcmp,
                                           empresa > 0 ? empresa : ambiente().empresaCadastro, ambiente());
        // An order that comes with a notice is not taken over: the notice is shown, the note stays
        // as it was and the focus may move on.
        if (!p.aviso.isEmpty()) {
            MensagemOK(p.aviso);
            return true;
        }
        // h is a reference to m_nota.cabecalho, so from here on it reads the order's header.
        m_nota = std::move(p.nota);
        m_itens->recarregar();
        // The exits below may open a lookup that reads the edits back, so the edits must show the
        // order first.
        mostrarCabecalho();
        // The exits come before the prices: the deposit may change the lines' prices to its
        // city's, and the supplier and the billed company set header rates that LancarPrecos uses.
        DBEdit2Exit();
        DBEdit3Exit();
        DBEdit4Exit();
        DBEdit7Exit();
        for (LinhaDaNota &l : m_nota.linhas)
            LancarPrecos(m_nota.cabecalho, l, opcoesDoCalculo(), false, l.preco);
        mostrarContagem();
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The number is withdrawn, so that a note does not go on under an order that could not be
        // loaded.
        m_nota.cabecalho.pedcmp = 0;
        mostrarCabecalho();
        campo(u"NrReq"_s)->setFocus();
        return false;
    }
    return true;
}

// Checks the supplier and brings what depends on it: its company, bank, totals and state rate. It
// then looks for a note already stored that this one would repeat and, if there is one, loads it.
// It can therefore replace the whole of m_nota, and callers should not rely on the lines they had
// before.
void TF_RecMat::DBEdit4Exit()
{
    CabecalhoDaNota &h = m_nota.cabecalho;
    if (h.CodFor <= 0)
        return;
    Session &s = m_contexto.DM().Conexao();
    // A supplier is identified by code and company; the company kept in the note comes first.
    const int empresa = h.empfor > 0 ? h.empfor : ambiente().empresaCadastro;
    const std::optional<FornecedorDaNota> f = BuscarFornecedor(s, h.CodFor, empresa);
    if (!f) {
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
            consultar(u"CodFor"_s);
        return;
    }
    // Chooses the supplier's usual bank by the four-digit code at the start of each entry. The
    // blank entry reads as 0 and cannot match, since portfor is above 0 here.
    if (f->portfor > 0)
        for (int i = 0; i < cbpor->count(); ++i)
            if (cbpor->itemText(i).left(4).toInt() == f->portfor)
                cbpor->setCurrentIndex(i);
    m_fornecedor = *f;
    // The company where the supplier was found is kept in the note, because the later searches for
    // it and its titles need both.
    h.empfor = f->cdemp;
    stfor->setText(f->defor);
    DBEdit9Exit();
    const bool semPedido = f->exigePedido && h.pedcmp <= 0;
    if (semPedido) {
        MensagemOK(u"Este fornecedor exige pedido de compra antecipado!"_s);
        // h refers to this same header and reads blank from here on: with no order and no number,
        // the searches further down find nothing and just the pre-receipt box is set.
        m_nota.cabecalho = CabecalhoDaNota();
        for (QLabel *l : {stfor, st_cfop, stempfat, sttrs, stempent})
            l->setText(u"..."_s);
        mostrarCabecalho();
        campo(u"NrReq"_s)->setFocus();
    }
    // Products are registered here only for a supplier that takes no order
    // first, also when its note was just refused for want of one.
    btCadPro->setEnabled(!f->exigePedido);
    stIcms->setText(f->icmsDoEstado.toString(2) + u"%"_s);
    // A stored note is checked as well: its supplier changed, another note
    // of that supplier may hold the same invoice (the searches leave the
    // note itself out).
    if (m_importandoxml)
        return;
    // Taken in for a purchase order: the note already begun for this order
    // and number comes back with its lines, to be concluded.
    if (h.pedcmp > 0) {
        if (h.nrNFC.isEmpty())
            return;
        // Here the search is narrowed to the order, with its number as the last argument.
        if (const auto doPedido = NotaDoNumero(s, h, f->cdemp, h.pedcmp)) {
            CarregarTela(doPedido->NrReq, doPedido->cdemp);
            // Its lines take the note's own share of tax substitution, as
            // when they were typed; without it a discounted note figured
            // the substitution of each line over the total less the discount.
            const CabecalhoDaNota &c = m_nota.cabecalho;
            // A total of zero gives a share of zero, which keeps the proportion from being taken
            // over nothing.
            const Currency percSt =
                c.TotalProSub > Currency() ? Proporcao(c.substrib, Currency::fromInt(100), c.TotalProSub) : Currency();
            for (LinhaDaNota &l : m_nota.linhas)
                l.perc_ST = percSt;
            // The loading checks the deposit and the CFOP; the note's billed
            // company (its federal taxes and operating cost) and its carrier
            // are checked as well.
            DBEdit3Exit();
            DBEdit5Exit();
        }
        // A note tied to an order ends here and does not reach the search by supplier and number
        // below.
        return;
    }
    // An invoice of this supplier already stored: the conclusion updates it
    // (a pre-received one comes back with its lines). A pre-received one is
    // announced as well: the user is about to conclude a note already
    // stored, not a new one. Without a number (none typed yet, or the header
    // just emptied for want of an order) there is nothing to find, and
    // "Pré-Recebimento" still follows the user's right.
    {
        const auto achada = h.nrNFC.isEmpty() ? std::nullopt : NotaJaLancada(s, h, f->cdemp);
        if (achada)
            MensagemOK(u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"_s);
        conferirPreRecebimento(achada);
        if (achada)
            CarregarTela(achada->NrReq, achada->cdemp);
    }
}

// A note already effective cannot go back to pre-receipt; otherwise the box
// follows the user's right (an administrator keeps what is checked).
void TF_RecMat::conferirPreRecebimento(const std::optional<NotaEncontrada> &achada)
{
    if (achada && achada->StaReq == u"E")
        chkPreRecebimento->setEnabled(false);
    else if (!m_contexto.Direitos().administrador())
        chkPreRecebimento->setChecked(m_contexto.Direitos().possui(shell::DireitoDoPreRecebimento));
}

// Carriers are looked up in the same register as suppliers. The company found is stored with the
// code, as the two together identify the carrier.
void TF_RecMat::DBEdit5Exit()
{
    CabecalhoDaNota &h = m_nota.cabecalho;
    if (h.CodTrs <= 0)
        return;
    const auto t = BuscarFornecedor(m_contexto.DM().Conexao(), h.CodTrs, ambiente().empresaCadastro);
    if (!t) {
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
            consultar(u"CodTrs"_s);
        return;
    }
    sttrs->setText(t->defor);
    h.emptrs = t->cdemp;
}

// Describes the CFOP, and for one that marks a transfer first offers the other stores' invoices.
// False means the code was not found and the field keeps the focus.
bool TF_RecMat::DBEdit7Exit()
{
    // A copy, since taking in a transfer may replace the header; the description below stays that
    // of the code the user typed.
    const QString cfop = m_nota.cabecalho.CFOP.trimmed();
    if (cfop.isEmpty())
        return true;
    ConsultasDoRecebimento consultas(m_contexto.DM().Conexao());
    if (consultas.CfopDeTransferencia(cfop))
        receberTransferencia();
    const std::optional<QString> descricao = consultas.DescricaoDoCfopDeEntrada(cfop);
    if (!descricao) {
        st_cfop->clear();
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
            consultar(u"CFOP"_s);
        // Also after a successful lookup: the code chosen there sits in the field and is checked
        // when the field is left again, which is why the result is still false.
        campo(u"CFOP"_s)->setFocus();
        return false;
    }
    st_cfop->setText(*descricao);
    return true;
}

// Takes another store's transfer invoice as the content of this receipt: choose, load, run the
// exits for the new header, then price the lines. Closing the list without choosing leaves the
// note untouched.
void TF_RecMat::receberTransferencia()
{
    // Created at the first transfer and reused afterwards.
    if (!m_notasDeOutraLoja)
        m_notasDeOutraLoja = new TF_NotasFiscaisEntrada(m_contexto, this);
    TF_NotasFiscaisEntrada &picker = *m_notasDeOutraLoja;
    // The mode is passed as a property and set before exec() on each use.
    picker.setProperty("Tag", 2);
    picker.exec();
    if (!picker.Escolhida())
        return;
    const TransferenciaListada t = *picker.Escolhida();
    try {
        // The transfer is loaded in full before AssumirTransferencia runs, so a failed reading
        // leaves the note as it was.
        AssumirTransferencia(m_nota, CarregarTransferencia(m_contexto.DM().Conexao(), t.autocod, t.cdemp, ambiente()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // A sending store not registered as a supplier leaves the receipt
    // without one: nothing of a supplier typed before stays on show.
    if (m_nota.cabecalho.CodFor <= 0) {
        m_fornecedor = FornecedorDaNota();
        stfor->clear();
    }
    // A transfer that brought no lines is not treated as one. When it is true, the conclusion gets
    // the sending invoice's key and does not ask about missing instalments.
    m_transferida = !m_nota.linhas.isEmpty();
    m_transfAutocod = t.autocod;
    m_transfEmpresa = t.cdemp;
    m_itens->recarregar();
    mostrarCabecalho();
    DBEdit4Exit();
    DBEdit3Exit();
    DBEdit2Exit();
    // Priced after the three exits, which settle the supplier, the billed company and the deposit;
    // the line's own price is passed as the one it had before.
    for (LinhaDaNota &l : m_nota.linhas)
        LancarPrecos(m_nota.cabecalho, l, opcoesDoCalculo(), false, l.preco);
    m_itens->recarregar();
    mostrarCabecalho();
    mostrarContagem();
}

void TF_RecMat::DBEdit3Exit()
{
    if (m_nota.cabecalho.empfat > 0)
        CarregaEmpresaFaturamento(QString::number(m_nota.cabecalho.empfat));
}

// Takes the billed company's rates into the header. Each time it runs, the percentages typed in
// "impRenda" and "custoop" give way to the company's.
void TF_RecMat::CarregaEmpresaFaturamento(const QString &codigo)
{
    const std::optional<EmpresaDeFaturamento> e =
        ConsultasDoRecebimento(m_contexto.DM().Conexao()).EmpresaQueFatura(codigo.toInt());
    if (!e) {
        if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
            consultar(u"empfat"_s);
        return;
    }
    stempfat->setText(e->apelido);
    m_tribFed = e->impStVen;
    m_pisCofins = e->pisCofins;
    // The field shows the two rates as one: 3 and 3,65 give 6,65. m_pisCofins is also kept apart
    // because opcoesDoCalculo passes it on its own.
    m_nota.cabecalho.impRenda = m_tribFed + m_pisCofins;
    m_nota.cabecalho.custoop = e->custoOper;
}

// Shows the deposit's name and, when the deposit is in another city than the company logged in,
// reprices the lines for that city.
void TF_RecMat::DBEdit2Exit()
{
    const int empent = m_nota.cabecalho.empent;
    if (empent <= 0) {
        stempent->clear();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    stempent->setText(ListasDoEstoque(s).ApelidoDaEmpresa(empent).value_or(QString()));
    // No repricing for an empty note, for an imported one or for one already stored: their values
    // come from the document or from the earlier entry and must stay.
    if (m_nota.linhas.isEmpty() || m_importandoxml || m_nota.cabecalho.NrReq > 0)
        return;
    // A deposit in another city takes that city's prices of each line.
    ConsultasDoRecebimento consultas(s);
    if (consultas.NomeDaCidadeDaEmpresa(empent) == consultas.NomeDaCidadeDaEmpresa(m_contexto.EmpresaAtual().CDEMP()))
        return;
    const std::optional<qint64> ibge = consultas.IbgeDaCidadeDaEmpresa(empent);
    if (!ibge) {
        MensagemOK(u"Acesse: \"Cadastros / Cidades\" e corrija o código de IBGE da cidade deste depósito!!!"_s);
        campo(u"empent"_s)->setFocus();
        return;
    }
    // Prices and balance are looked up separately: a product without prices in that city keeps its
    // own and may still take the deposit's balance.
    for (LinhaDaNota &l : m_nota.linhas) {
        if (const std::optional<PrecosNaCidade> p = consultas.PrecosDaCidade(l.cditem, l.empitem, *ibge)) {
            l.valcmp = p->valcmp;
            l.custo = p->custo;
            l.margem = p->margem;
            l.margematac = p->margematac;
            l.preco = p->preco;
            l.precomin = p->precomin;
            l.precoatac = p->precoatac;
        }
        if (const std::optional<Currency> saldo = consultas.SaldoNaEmpresa(l.cditem, l.empitem, empent))
            l.sldatual = *saldo;
    }
    recalcularLinhas();
    selecionarPrimeiraLinha();
}

void TF_RecMat::DBEdit9Exit()
{
    CalcularTotais(m_nota.cabecalho);
}

// Applies the minimum to the whole note. It is also called by the L.R. buttons and on entering the
// items page, without a field exit before it, so it reads the header itself.
void TF_RecMat::DBEdit29Exit()
{
    lerCabecalho();
    AplicarMinimo(m_nota, opcoesDoCalculo());
    m_itens->recarregar();
    mostrarCabecalho();
    mostrarContagem();
    selecionarPrimeiraLinha();
}

// Keeps the column the user was in; without a current cell it takes the product code's.
void TF_RecMat::selecionarPrimeiraLinha()
{
    // Every line was posted again from the first: the first is selected.
    if (!m_nota.linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_itens->index(0, DBGrid1->currentIndex().isValid()
                                                       ? DBGrid1->currentIndex().column()
                                                       : ModeloDosItens::coluna(u"cditem"_s)));
}

void TF_RecMat::DBEdit27Exit()
{
    AplicarNotificacao(m_nota);
}

// m_pFreAtual holds the percentage from when the field was entered, so the calculation can tell a
// change from a mere passage.
void TF_RecMat::DBEdit33Exit()
{
    AplicarPercentualDeFrete(m_nota.cabecalho, m_pFreAtual);
    // The new percentage becomes the reference, so that a second exit without entering the field
    // again sees no change.
    m_pFreAtual = m_nota.cabecalho.Percfrete;
}

// Figures the lines from the current header and options without reading the products again. It
// runs after each field exit, so it has to stay free of messages and of changes of focus.
void TF_RecMat::recalcularLinhas()
{
    const OpcoesDoCalculo o = opcoesDoCalculo();
    for (LinhaDaNota &l : m_nota.linhas)
        CalcularLinha(m_nota.cabecalho, l, o);
    m_itens->recarregar();
    mostrarContagem();
}

// Belongs after whatever adds, removes or revalues a line, since nothing else refreshes the count
// and the sum of the items.
void TF_RecMat::mostrarContagem()
{
    lbitens->setText(QString::number(m_nota.linhas.size()));
    Edit3->setText(TotalDosItens(m_nota).toString(2));
}

// Posts a line after an edit: drops an empty one, saves register changes, finds the product, fills
// and prices the line and checks for duplicates. modoPreco is for an edit that concerns prices and
// leaves the product's data alone. It may remove the line, so after the call the caller cannot
// count on the index.
void TF_RecMat::LancarLinha(int linha, bool modoPreco)
{

    if (linha < 0 || linha >= m_nota.linhas.size())
        return;
    // A reference into the list: it is no longer valid once removeAt runs, which is why the
    // removals below are not followed by any use of it.
    LinhaDaNota &l = m_nota.linhas[linha];
    // With neither a cditem above 0 nor a cditemnf there is nothing to look a product up by, and
    // the blank line goes without a message.
    if (l.cditem <= 0 && l.cditemnf.trimmed().isEmpty()) {
        m_nota.linhas.removeAt(linha);
        m_itens->recarregar();
        mostrarContagem();
        return;
    }
    // The sale price the line had before this edit: a minimum typed on a line
    // whose price the edit leaves alone is kept.
    const Currency vendaAtual = l.lancada ? m_vendaAntes : Currency();
    const AmbienteDoRecebimento a = ambiente();
    // The CST, NCM, CEST or maker's code edited on a posted line goes to the
    // product first, so that the product read below (its CST's tax flags)
    // is the one the line now names. A refusal leaves it for "Concluir".
    if (l.lancada && l.cadastroAlterado) {
        try {
            GravarCadastroDaLinha(m_contexto.DM().Conexao(), l, a);
            l.cadastroAlterado = false;
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // The product is sought by either code, in the line's own company or, failing that, in the
    // register company.
    const std::optional<LinhaDaNota> p = BuscarProduto(m_contexto.DM().Conexao(), l.cditem, l.cditemnf,
                                                       l.empitem > 0 ? l.empitem : a.empresaCadastro, a);
    if (!p) {
        MensagemOK(SemCadastro);
        // The line stays as typed, but not without a quantity: nothing gave
        // it one, since its product was not found.
        if (l.QtSol <= Currency()) {
            MensagemOK(SemQuantidade);
            m_nota.linhas.removeAt(linha);
        }
        m_itens->recarregar();
        mostrarContagem();
        return;
    }
    if (!modoPreco && !m_carregando) {
        // A posted line keeps the unit value it had before the multiplier:
        // emptied on each post, the multiplier's own result took its place
        // and the next multiplier divided it again.
        const Currency antesDoMultiplicador = l.OldCompra;
        // Filling takes the product's data into the line, and OldCompra with it, hence the copy
        // above.
        PreencherNovaLinha(m_nota.cabecalho, l, *p, m_importandoxml);
        // On the first post the current quantity and value become the base that a multiplier works
        // from; later posts must not move that base.
        if (!l.lancada) {
            l.OldQtde = l.QtSol;
            l.OldCompra = l.valcmp;
        } else {
            l.OldCompra = antesDoMultiplicador;
        }
    }
    // The last argument is the sale price to compare with. It is the price from before the edit
    // for a price edit or a line already posted, and the price just filled in from the product for
    // a new line.
    LancarPrecos(m_nota.cabecalho, l, opcoesDoCalculo(), modoPreco || m_carregando,
                 modoPreco ? m_vendaAntes : (l.lancada ? vendaAtual : l.preco));
    // A line that came without a base, such as a stored one, gets it at its first post here.
    if (l.OldQtde.isZero() && l.QtSol > Currency::fromInt(1))
        l.OldQtde = l.QtSol;
    if (l.OldCompra.isZero())
        l.OldCompra = l.valcmp;
    // Marked before the check for duplicates, which may remove this very line; l is not used after
    // that.
    l.lancada = true;
    verificarLista(linha);
}

// Keeps the first line of a product and removes the next one. With products 10, 20 and 10, posting
// the third finds row 0 as the first, removes row 2 and selects row 0. One removal is enough,
// because a single line is posted at a time.
void TF_RecMat::verificarLista(int linha)
{
    const int cditem = m_nota.linhas.at(linha).cditem;
    int primeira = -1;
    for (int i = 0; i < m_nota.linhas.size(); ++i) {
        if (m_nota.linhas.at(i).cditem != cditem)
            continue;
        if (primeira < 0) {
            primeira = i;
            continue;
        }
        // The message needs the line's code and description, so it is shown before the line leaves
        // the list.
        const LinhaDaNota &d = m_nota.linhas.at(i);
        MensagemOK(JaNaLista(d));
        m_nota.linhas.removeAt(i);
        break;
    }
    m_itens->recarregar();
    if (primeira >= 0)
        DBGrid1->setCurrentIndex(m_itens->index(primeira, ModeloDosItens::coluna(u"cditem"_s)));
    mostrarContagem();
}

// Lets the user choose a product and adds it as a new line. The list is searched first, so a
// product already there is pointed out instead of being added and removed again.
void TF_RecMat::AdicionarProduto()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"Deitem"_s, u"Undven"_s, u"mrcitem"_s, u"cditem"_s, u"cod_do_fab"_s, u"codcst"_s, u"Barcodeit"_s};
    // Titles and fields match by position.
    p.titulos = {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s, u"Código Do fabricante"_s, u"CST"_s,
                 u"Código de Barras"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    const int codigo = r.valor.toInt();
    for (int i = 0; i < m_nota.linhas.size(); ++i)
        if (m_nota.linhas.at(i).cditem == codigo) {
            MensagemOK(u"Item já lançado!"_s);
            DBGrid1->setCurrentIndex(m_itens->index(i, 0));
            return;
        }
    LinhaDaNota l;
    l.cditem = codigo;
    // The new line starts with one unit; the product's data and prices come from LancarLinha,
    // called with its index after it is in the list.
    l.QtSol = l.qtSol2 = Currency::fromInt(1);
    m_nota.linhas << l;
    m_itens->recarregar();
    mostrarContagem();
    LancarLinha(int(m_nota.linhas.size()) - 1, false);
}

// Copies the current cell's value to the same column of all lines. It is allowed for the CST and
// the numeric columns, and there only where the cell can be edited.
void TF_RecMat::Button1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    const int coluna = atual.column();
    const QString nome = ModeloDosItens::campo(coluna);
    if (!atual.isValid() || (nome != u"codcst" && !ModeloDosItens::numerica(coluna)) ||
        !(m_itens->flags(atual) & Qt::ItemIsEditable)) {
        MensagemOK(u"Este campo não é válido!"_s);
        return;
    }
    // Value and code are taken as text before the loop, which rewrites the lines they come from.
    const QString valor = m_itens->texto(atual.row(), coluna);
    const int colunaDoCodigo = ModeloDosItens::coluna(u"cditem"_s);
    const QString codigo = m_itens->texto(atual.row(), colunaDoCodigo);
    for (int i = 0; i < m_nota.linhas.size(); ++i)
        m_itens->editar(i, coluna, valor);
    // The grid goes back to the first line whose code begins with the code of
    // the line that was current, as a partial search over the column does.
    for (int i = 0; i < m_nota.linhas.size(); ++i)
        if (m_itens->texto(i, colunaDoCodigo).startsWith(codigo, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentIndex(m_itens->index(i, coluna));
            break;
        }
    mostrarContagem();
}

// Adds a product by its bar code. The product is already at hand, so the line is filled and priced
// here rather than through LancarLinha, and the steps that method does on a first post have to be
// repeated below.
void TF_RecMat::Button2Click(const QString &codigo)
{
    const std::optional<LinhaDaNota> p = BuscarPorCodigoDeBarras(m_contexto.DM().Conexao(), codigo, ambiente());
    if (!p) {
        MensagemOK(SemCadastro);
        return;
    }
    for (int i = 0; i < m_nota.linhas.size(); ++i)
        if (m_nota.linhas.at(i).cditem == p->cditem) {
            // As a second line of the product posted: it is not kept.
            MensagemOK(JaNaLista(*p));
            return;
        }
    LinhaDaNota l;
    l.QtSol = l.qtSol2 = Currency::fromInt(1);
    PreencherNovaLinha(m_nota.cabecalho, l, *p, m_importandoxml);
    // A product added by its bar code to an imported invoice has no IPI of
    // the supplier's: its own rate over its purchase price gives it.
    if (m_importandoxml)
        l.ipi = Percentual(p->valcmp - DescontoUnitario(m_nota.cabecalho, *p), l.percipi);
    l.OldQtde = l.QtSol;
    l.OldCompra = l.valcmp;
    m_nota.linhas << l;
    // Priced in its place in the list, after being added; the price passed comes from the local
    // copy and so does not change while the line is being figured.
    LancarPrecos(m_nota.cabecalho, m_nota.linhas.last(), opcoesDoCalculo(), false, l.preco);
    // Marks the line as posted, so that its next edit keeps the base quantity and value set above.
    m_nota.linhas.last().lancada = true;
    m_itens->recarregar();
    mostrarContagem();
}

namespace {

// Builds a lookup request. Fields and titles go in pairs, in the same order, and the returned
// field is one of those listed.
shell::PedidoDeConsulta pedido(QStringList campos, QStringList titulos, const QString &tabela, const QString &retorno)
{
    shell::PedidoDeConsulta p;
    p.campos = std::move(campos);
    p.titulos = std::move(titulos);
    p.tabela = tabela;
    p.campoRetorno = retorno;
    return p;
}

} // namespace

// Opens the lookup that belongs to a field and puts the chosen code in it. pelaTecla tells the F2
// key from the button, a difference that counts for the CFOP alone.
void TF_RecMat::consultar(const QString &nome, bool pelaTecla)
{
    shell::PedidoDeConsulta p;
    QLineEdit *destino = campo(nome);
    if (nome == u"empent" || nome == u"empfat") {
        p = pedido({u"Apelido"_s, u"cdemp"_s}, {u"Nome"_s, u"Código"_s}, u"t_emp"_s, u"cdemp"_s);
    } else if (nome == u"CodFor") {
        p = pedido({u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}, {u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}, u"t_for"_s, u"cdfor"_s);
    } else if (nome == u"edForEnt") {
        // The entries are looked for by a supplier told apart by its city.
        p = pedido({u"defor"_s, u"Cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
                   {u"Nome"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}, u"t_for"_s, u"cdfor"_s);
        destino = edForEnt;
    } else if (nome == u"CodTrs") {
        p = pedido({u"defor"_s, u"cdfor"_s, u"cnpj_cpffor"_s, u"Endfor"_s, u"cidfor"_s}, {u"Nome"_s, u"Código"_s, u"CNPJ"_s, u"Endereço"_s, u"Cidade"_s}, u"t_for"_s, u"cdfor"_s);
    } else if (nome == u"CFOP" && !pelaTecla) {
        // The note's CFOP by its button shows description and code; by the
        // F2 key it shows the ICMS rate as well, as the freight's CFOP does.
        p = pedido({u"decfop"_s, u"cdcfop"_s}, {u"Descrição"_s, u"Código"_s}, u"t_cfop"_s, u"cdcfop"_s);
        // Restricts the list to the CFOPs whose entsai is "E".
        p.filtros << shell::FiltroDaConsulta{u"entsai"_s, shell::FiltroDaConsulta::Operador::Igual, u"E"_s};
    } else if (nome == u"CFOP" || nome == u"CFOPTrs") {
        p = pedido({u"decfop"_s, u"icmscfop"_s, u"cdcfop"_s}, {u"Descrição"_s, u"ICMS"_s, u"Código"_s}, u"t_cfop"_s, u"cdcfop"_s);
        p.filtros << shell::FiltroDaConsulta{u"entsai"_s, shell::FiltroDaConsulta::Operador::Igual, u"E"_s};
    } else if (nome == u"edConta") {
        p = pedido({u"decta"_s, u"codred"_s}, {u"Nome"_s, u"Código"_s}, u"t_placon"_s, u"codred"_s);
        destino = edConta;
    } else {
        // A widget without a lookup: F2 pressed there does nothing.
        return;
    }
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido() && destino) {
        // Setting the text does not end the edit, so the field's exit has not run yet. It runs
        // when the user leaves the field, and the changed text keeps it from being taken as a
        // repeat.
        destino->setText(r.valor);
        destino->setFocus();
        // The account and the entries' supplier are not part of the header, so nothing is read for
        // them.
        if (destino != edConta && destino != edForEnt)
            lerCabecalho();
    }
}

// Fills the grid from the list, row by row in the same order, which the edit handler relies on.
// The signals are blocked because that handler would otherwise write each formatted cell back into
// the instalment.
void TF_RecMat::mostrarParcelas()
{
    const QSignalBlocker b(gridPagar);
    gridPagar->setRowCount(int(m_nota.parcelas.size()));
    for (int r = 0; r < m_nota.parcelas.size(); ++r) {
        const ParcelaDaNota &p = m_nota.parcelas.at(r);
        const QStringList celulas{p.cdtit, p.seqtit, p.numnf, FormatarValor(p.valtit),
                                  p.ventit.toString(u"dd/MM/yyyy"_s), p.obstit};
        for (int c = 0; c < celulas.size(); ++c)
            gridPagar->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
}

// Makes the instalments from the plan typed and shows similar titles already stored, so that a
// payable is not entered twice.
void TF_RecMat::BitBtn4Click()
{
    lerCabecalho();
    const CabecalhoDaNota &h = m_nota.cabecalho;
    try {
        // The titles are numbered after the invoice or, before it has a number, after the order.
        const QString titulo = h.nrNFC.isEmpty() ? QString::number(h.pedcmp) : h.nrNFC;
        // Replaces the earlier instalments, edits included. If the plan is refused the assignment
        // does not happen and the earlier ones remain.
        m_nota.parcelas = MontarParcelas(h.totnf, parcelas->value(), intervalo->value(), lerData(pvenc->text()), titulo,
                                         h.nrNFC, cbpor->currentText().trimmed().left(4));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarParcelas();
    // The supplier's payables of the same days, or of the same title, whose
    // value is within 10 % of an instalment.
    QList<QDate> vencimentos;
    for (const ParcelaDaNota &p : std::as_const(m_nota.parcelas))
        vencimentos << p.ventit;
    // The value compared is an equal share of the total: 900,00 in 3 instalments looks for titles
    // near 300,00. The divisor cannot be 0, since the spin box starts at 1.
    mostrarTitulos(ConsultasDoRecebimento(m_contexto.DM().Conexao())
                       .TitulosParecidos(vencimentos, h.nrNFC, h.totnf / qint64(parcelas->value()), h.CodFor,
                                         h.empfor > 0 ? h.empfor : ambiente().empresaCadastro));
}

// Removes the selected instalment. The others keep their numbers and values; the total is not
// shared out again.
void TF_RecMat::SpeedButton5Click()
{
    const int r = gridPagar->currentRow();
    if (r < 0 || r >= m_nota.parcelas.size())
        return;
    m_nota.parcelas.removeAt(r);
    mostrarParcelas();
}

// Shows stored titles, from the payables page or after "OK".
void TF_RecMat::mostrarTitulos(const QList<TituloJaLancado> &titulos)
{
    // Needed here more than elsewhere: the grid's handler writes edits to the database, and
    // filling the cells would set it off.
    const QSignalBlocker b(gridJatit);
    gridJatit->setRowCount(0);
    for (const TituloJaLancado &t : titulos) {
        const int r = gridJatit->rowCount();
        gridJatit->insertRow(r);
        const QStringList celulas{t.cdtit, t.seqtit, t.numnf, t.valtit.toString(2),
                                  t.ventit.toString(u"dd/MM/yyyy"_s), t.dtche.toString(u"dd/MM/yyyy"_s), t.ususta,
                                  t.statit};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *it = new QTableWidgetItem(celulas.at(c));
            // The three columns left editable are the same ones the handler accepts; the two tests
            // have to change together.
            if (c != 1 && c != 2 && c != 5)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            gridJatit->setItem(r, c, it);
        }
        // The key by which an edit in this row finds its title.
        gridJatit->item(r, 0)->setData(Qt::UserRole, t.autocod);
    }
}

// Concludes the note: read, verify, ask, store. The screen is cleared only after the storing
// succeeded, so an error or a refusal leaves the note ready to be corrected.
void TF_RecMat::BitBtn1Click()
{
    lerCabecalho();
    gridJatit->setRowCount(0);
    // The two flags are taken from the raw texts, because in the header a blank field and a typed
    // 0 both read as 0 and could not be told apart.
    const std::optional<FalhaDaVerificacao> falha = VerificarConclusao(
        m_nota.cabecalho, !campo(u"baseCalc"_s)->text().trimmed().isEmpty(), !campo(u"BCOutras"_s)->text().trimmed().isEmpty());
    if (falha) {
        MensagemOK(falha->mensagem);
        // The page goes first: changing it puts the focus in "nrNFC", and the field at fault then
        // takes it.
        PageControl1->setCurrentIndex(0);
        if (QLineEdit *e = campo(falha->campo))
            e->setFocus();
        return;
    }
    // Stock that enters with no payables is most often instalments forgotten:
    // the question says so, unless the user chose to leave the titles out or
    // the goods come from another store of the shop.
    const OpcoesDaConclusao opcoes = opcoesDaConclusao();
    // All four conditions must hold; a pre-receipt, for example, is confirmed with the plain
    // question.
    const bool semTitulos = m_nota.parcelas.isEmpty() && !opcoes.desconsiderarTitulos && !opcoes.preRecebimento
                            && !opcoes.transferida;
    if (MensagemSimNao(semTitulos ? u"Esta nota não tem duplicatas: ela dará entrada sem contas a pagar.\n"
                                    "Confirma entrada desta nota?"_s
                                  : u"Confirma entrada desta nota?"_s)
        != 1)
        return;
    try {
        ConcluirNota(m_contexto.DM().Conexao(), m_nota, opcoes, ambiente());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo concluído com sucesso!!!"_s);
    PrepararNovaNota();
}

// Brings a stored note to the screen. It does not clear what belongs to the previous note, so
// callers coming from elsewhere run PrepararNovaNota first.
void TF_RecMat::CarregarTela(int nrreq, int cdemp)
{
    // No stored note: nothing is loaded, the deposit shown is checked still.
    if (nrreq <= 0) {
        DBEdit2Exit();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    // While this is set, a line posted through LancarLinha keeps its stored data instead of being
    // filled from the product again. It is cleared after the try, on the way out of success and
    // failure alike.
    m_carregando = true;
    try {
        m_nota = CarregarNota(s, nrreq, cdemp);
        // Tells the calculations whether the header's values come from an imported document.
        m_nota.cabecalho.valoresDoDocumento = m_importandoxml;
        if (const auto f = BuscarFornecedor(s, m_nota.cabecalho.CodFor, m_nota.cabecalho.empfor)) {
            m_fornecedor = *f;
            stfor->setText(f->defor);
        }
        const OpcoesDoCalculo o = opcoesDoCalculo();
        // The stored prices are posted in price mode, with the line's own sale price as the one
        // before.
        for (LinhaDaNota &l : m_nota.linhas)
            LancarPrecos(m_nota.cabecalho, l, o, true, l.preco);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_carregando = false;
    // The supplier's instalments, proposed: "OK" on the payables page
    // replaces them with the plan typed there.
    mostrarParcelas();
    if (!m_nota.parcelas.isEmpty()) {
        parcelas->setValue(int(m_nota.parcelas.size()));
        pvenc->setText(m_nota.parcelas.first().ventit.toString(u"dd/MM/yyyy"_s));
    }
    m_itens->recarregar();
    mostrarCabecalho();
    DBEdit2Exit();
    // The stored note's CFOP is only described: leaving the field would
    // offer another store's transfer invoice for a CFOP that takes one over,
    // and taking it would put that invoice in place of the note being shown.
    st_cfop->clear();
    try {
        st_cfop->setText(ConsultasDoRecebimento(s)
                             .DescricaoDoCfopDeEntrada(m_nota.cabecalho.CFOP.trimmed())
                             .value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarContagem();
    // The note is looked over from its first line.
    if (!m_nota.linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_itens->index(0, ModeloDosItens::coluna(u"cditem"_s)));
    // A stored row whose product is no longer in the register is told, as a
    // line typed with that code would be.
    for (const LinhaDaNota &l : std::as_const(m_nota.linhas))
        if (l.marcas.contains(SemCadastro))
            MensagemOK(SemCadastro);
}

// Reads the filters and runs the list. An empty supplier becomes 0 and an empty date an invalid
// QDate. After an error the list is emptied, so that rows of an earlier search are not taken for
// the answer to this one.
void TF_RecMat::ExecutarLista()
{
    FiltroDasEntradas f;
    f.fornecedor = edForEnt->text().trimmed().toInt();
    f.de = lerData(edDe->text());
    f.ate = lerData(edAte->text());
    f.nf = edNF->text();
    f.conhecimento = edConhecimento->text();
    f.st = cbST->currentText().trimmed();
    f.ordem = rbOrdemCliente->isChecked() ? FiltroDasEntradas::Ordem::Cliente
              : rbOrdemNota->isChecked()  ? FiltroDasEntradas::Ordem::Nota
                                          : FiltroDasEntradas::Ordem::Emissao;
    try {
        m_entradas = ListarEntradas(m_contexto.DM().Conexao(), f, m_contexto.UsuarioAtual().CDUSU(),
                                    m_contexto.Direitos().administrador(), m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_entradas.clear();
    }
    mostrarEntradas();
    DBGrid3->setFocus();
}

// Row r of the grid is m_entradas[r], and the buttons, the letter search and Enter all use the row
// as that index. Sorting the grid by itself would break this, so the order comes from the query.
void TF_RecMat::mostrarEntradas()
{
    DBGrid3->setRowCount(int(m_entradas.size()));
    for (int r = 0; r < m_entradas.size(); ++r) {
        const EntradaListada &e = m_entradas.at(r);
        // In the order of the column titles given in paginaEntradas.
        const QStringList celulas{QString::number(e.empent),
                                  e.pedcmp ? QString::number(e.pedcmp) : QString(),
                                  e.nrnfc,
                                  e.defor,
                                  e.prvFat.date().toString(u"dd/MM/yyyy"_s),
                                  e.totnf.toString(2),
                                  e.confre,
                                  e.dtche.date().toString(u"dd/MM/yyyy"_s),
                                  e.obscmp,
                                  e.dtreq.date().toString(u"dd/MM/yyyy"_s),
                                  e.ususta,
                                  QString::number(e.nrreq)};
        // Entered notes in navy, pre-received ones in teal.
        const QColor cor = e.stareq == u"E" ? QColor(0, 0, 128) : e.stareq == u"A" ? QColor(64, 128, 128) : QColor();
        for (int c = 0; c < celulas.size(); ++c) {
            auto *it = new QTableWidgetItem(celulas.at(c));
            if (cor.isValid())
                it->setForeground(cor);
            DBGrid3->setItem(r, c, it);
        }
    }
    // "Itens" waits for a note chosen in the list.
    btItens->setEnabled(false);
    if (!m_entradas.isEmpty())
        DBGrid3->setCurrentCell(0, 0);
    // The first row may have been the current one before the list ran
    // again, and then no change of row says what it is now.
    const int r = DBGrid3->currentRow();
    btExcluir->setEnabled(r >= 0 && r < m_entradas.size() && m_entradas.at(r).stareq == u"A");
}

// Opens the selected entry. The blank note comes first, so that nothing of the one on screen, such
// as transfer data or the import mark, passes to the stored one.
void TF_RecMat::carregarEntradaSelecionada()
{
    const int r = DBGrid3->currentRow();
    if (r < 0 || r >= m_entradas.size())
        return;
    const EntradaListada e = m_entradas.at(r);
    PrepararNovaNota();
    CarregarTela(e.nrreq, e.cdemp);
}

void TF_RecMat::excluirEntrada()
{
    const int r = DBGrid3->currentRow();
    // "Excluir" is the user's answer: a pre-received note moved no stock and
    // no payable, and goes at once.
    if (r < 0 || r >= m_entradas.size() || m_entradas.at(r).stareq != u"A")
        return;
    try {
        ExcluirPreRecebida(m_contexto.DM().Conexao(), m_entradas.at(r).nrreq, m_entradas.at(r).cdemp,
                           m_contexto.Relogio());
        MensagemOK(u"Excluido com Sucesso!!!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The list is read again after a failure too, as the note may have changed since it was
    // listed.
    ExecutarLista();
}

// Opens the XML import as an extra page. One such page exists at a time: if it is already open it
// is brought to the front, after the note is cleared.
void TF_RecMat::btnImportXMLClick()
{
    // Asked when the note on screen came from an import, since going on discards it.
    if (m_importandoxml && MensagemSimNao(u"Confirma a releitura do arquivo XML?"_s) != 1)
        return;
    int aberta = -1;
    // The page is recognised by its title, which therefore must be the same text used when it is
    // added below.
    for (int p = PageControl1->count() - 1; p >= 0 && aberta < 0; --p)
        if (PageControl1->tabText(p) == u"Importar XML")
            aberta = p;
    std::unique_ptr<TF_ImpXmlNFEnt> importacao;
    if (aberta < 0) {
        // Refused before the note is cleared: nothing typed is lost.
        try {
            importacao = shell::CriarTela<TF_ImpXmlNFEnt>(m_contexto, u"TF_ImpXmlNFEnt", m_contexto, PageControl1);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    PrepararNovaNota();
    if (aberta >= 0) {
        PageControl1->setCurrentIndex(aberta);
        return;
    }
    // From here the tab widget holds the screen, and removerPagina is what deletes it.
    auto *tela = importacao.release();
    const int pagina = PageControl1->addTab(tela, u"Importar XML"_s);
    PageControl1->setCurrentIndex(pagina);
    // The page goes once the signal's handler has returned, never while the
    // import screen's own code still runs.
    const auto removerPagina = [this, tela] {
        // Taking the tab out does not delete its page, hence the deleteLater. The index is tested
        // because both signals may lead here, and the second finds the page already gone.
        const int p = PageControl1->indexOf(tela);
        if (p >= 0)
            PageControl1->removeTab(p);
        tela->deleteLater();
    };
    connect(tela, &TF_ImpXmlNFEnt::fechada, this, removerPagina, Qt::QueuedConnection);
    connect(
        tela, &TF_ImpXmlNFEnt::notaImportada, this,
        [this, removerPagina](int nrreq, int cdemp) {
            // The import page leaves first, then the note is opened in the header page.
            removerPagina();
            AbrirNotaImportada(nrreq, cdemp);
        },
        Qt::QueuedConnection);
}

// The mark is set after PrepararNovaNota, which clears it, and before CarregarTela, which hands it
// to the header. While it is set, leaving the supplier's field does not search for a stored note
// and the deposit's city does not change the prices.
void TF_RecMat::AbrirNotaImportada(int nrreq, int cdemp)
{
    PrepararNovaNota();
    m_importandoxml = true;
    CarregarTela(nrreq, cdemp);
    PageControl1->setCurrentIndex(0);
}

// Opens another screen modally. A negative tag means none is passed; 0 is a tag like any other.
void TF_RecMat::abrirTela(const QString &classe, const QString &titulo, int tag)
{
    QVariantMap p;
    if (tag >= 0)
        p.insert(u"Tag"_s, tag);
    AbrirTelaModal(m_contexto, this, classe, titulo, p);
}

} // namespace vx::stock
