/*
 * Runs the screen that writes a service invoice, stores it and sends it to the city. The draft
 * lives in m_cab (header), m_itens (lines), m_cliente and m_pedido; handlers change these,
 * AtualizarTotaisNFSe recalculates, and the mostrar methods copy the result to the widgets.
 * FormShow starts an empty draft, Edit1Exit fills it from an order, and btnconsultarClick replaces
 * it with a stored invoice and sets m_notaMostrada. btnConcluirClick stores a draft, while
 * btnenvClick works on the stored invoice shown, so an invoice has to be concluded and consulted
 * before it can be sent. While m_preenchendo is true the code itself is filling widgets, and the
 * edit handlers that test it do nothing.
 */
#include "fiscal/nfse/forms/Tf_nfserv.h"
#include "fiscal/nfse/forms/OrdemDeFabricacaoNaTela.h"
#include "fiscal/nfse/forms/NFSeDaEmpresa.h"
#include "fiscal/nfse/forms/RetornoDaPrefeitura.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/forms/BoletosNaTela.h"
#include "core/shell/forms/ReciboPreenchido.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "fiscal/nfse/emissao/ConfiguracaoDaNFSe.h"
#include "fiscal/nfse/emissao/EnvioDaNotaDeServico.h"
#include "fiscal/nfse/emissao/ImpressaoDaNotaDeServico.h"
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>
#include <future>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// The columns of the line grid; quantity and price are typed.
enum Coluna { cItem, cCnae, cDescricao, cUnd, cQtde, cPreco, cTotal, cPerDesc, cLiquido, cAliqIss, cColunas };

// Two decimals for display. Calculations stay on the Currency values held in m_cab and m_itens, so
// rounding here does not reach the totals.
QString dinheiro(Currency v) { return v.toString(2); }

// An empty or unreadable field counts as zero. A caller that must tell a typing error from a zero
// has to parse the text itself first, as DescontoExit does.
Currency lido(const QLineEdit *e)
{
    return Currency::parse(e->text().trimmed()).value_or(Currency());
}

const char *const naturezas[] = {
    "no1     - Tributação no município",
    "no2     - Tributação fora do município",
    "no3     - Isenção",
    "no4     - Imune",
    "no5     - Exigibilidade susp. por decisão judicial",
    "no6     - Exigibilidade susp. por proced. adm.",
    "no59   - Simples Nacional (Dentro Estado)",
    "no69   - Simples Nacional (Fora Estado)",
    "no52   - Tributacao No Municipio Sem Retenção de ISS",
    "no511 - Prestação de serviço no município - iss mensal sem retenção na fonte",
    "no512 - Prestação de serviço no município - iss mensal com retenção na fonte",
    "no515 - Prestação de serviço iss distribuido por rateio com retenção na fonte",
    "no521 - Construção civil - no município - iss mensal sem retenção na fonte",
    "no522 - Construção civil - no município - iss mensal com retenção na fonte",
    "no539 - Prestacao de serviço - recolhimento antecipado",
    "no549 - Prestacao de serviço - isento ou imune - nao tributavel",
    "no611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte",
    "no612 - Prestação de serviço em outro município - iss mensal com retenção na fonte",
    "no613 - Prestação de serviço em outro município - iss mensal devido no local da prestação",
    "no615 - Prestação de serviço em outro município - devido em outro município - sem retenção na fonte",
    "no621 - Construção civil - outro município - iss mensal sem retenção na fonte",
    "no622 - Construção civil - em outro município - iss mensal com retenção na fonte",
    "no711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte",
    "no712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte",
    "no911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção",
    "no912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"};

// The price cell being typed, with its ellipsis at the right.
class EditorDoPreco final : public QLineEdit
{
public:
    // The button is a child of the line edit, so it lives and dies with the editor the grid
    // creates for one edit.
    explicit EditorDoPreco(QWidget *parent) : QLineEdit(parent), reticencias(new QToolButton(this))
    {
        setObjectName(u"DBGrid1Preco"_s);
        reticencias->setObjectName(u"DBGrid1Reticencias"_s);
        reticencias->setText(u"..."_s);
        reticencias->setToolTip(u"Desconto geral nos itens"_s);
        reticencias->setCursor(Qt::ArrowCursor);
        // Clicking the button leaves the keyboard focus in the price text.
        reticencias->setFocusPolicy(Qt::NoFocus);
    }
    QToolButton *const reticencias;

protected:
    // Keeps the button flush with the right edge and at least as wide as it is high. In an editor
    // 100 wide and 24 high with a hint of 20, the button takes 24 and starts at 76. The right text
    // margin has the same width, so the digits typed do not run beneath it.
    void resizeEvent(QResizeEvent *e) override
    {
        QLineEdit::resizeEvent(e);
        const int largura = std::max(height(), reticencias->sizeHint().width());
        reticencias->setGeometry(width() - largura, 0, largura, height());
        setTextMargins(0, 0, largura, 0);
    }
};

// The price column's editor: the ellipsis ends the cell's edit, keeping what
// was typed, and then runs `aoClicar` (the general discount) once the
// editor is gone.
class PrecoComReticencias final : public QStyledItemDelegate
{
public:
    // The delegate belongs to the parent given here; the callback is kept for as long as the
    // delegate lives.
    PrecoComReticencias(std::function<void()> aoClicar, QObject *parent)
        : QStyledItemDelegate(parent), m_aoClicar(std::move(aoClicar))
    {
    }
    // Called by the view for each edit of a price cell. Loading the cell's text into the editor
    // and writing it back are left to QStyledItemDelegate, which works here because the editor is
    // a QLineEdit.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new EditorDoPreco(parent);
        // createEditor is const, but commitData and closeEditor are non-const signals of this same
        // object.
        auto *eu = const_cast<PrecoComReticencias *>(this);
        // The order matters: commitData puts the typed price in the model, whose itemChanged
        // reaches itemEditado, so the discount starts from the new price. Only then is the editor
        // closed. The zero timer lets the event loop finish with the editor before the callback
        // opens its dialog, and having the delegate as context drops the call if the grid is
        // destroyed meanwhile.
        connect(editor->reticencias, &QToolButton::clicked, eu, [eu, editor] {
            emit eu->commitData(editor);
            emit eu->closeEditor(editor, QAbstractItemDelegate::NoHint);
            QTimer::singleShot(0, eu, eu->m_aoClicar);
        });
        return editor;
    }

private:
    std::function<void()> m_aoClicar;
};

} // namespace

namespace {

// The bearer of an order's titles as the customer block shows it:
// "Portador: " and the bank's name, the customer's own bank, else the fee
// bank of the order's payment type; empty without either.
QString PortadorDoPedido(Session &session, int portcli, int cdtpg)
{
    // The customer's own bank wins, and the payment type is asked only when there is none. With
    // portcli 0 and a payment type whose FORTAXA is 7, the bank searched for is 7; a missing value
    // converts to 0 and ends in an empty caption.
    int banco = portcli;
    if (banco <= 0 && cdtpg > 0)
        banco = session.scalar(u"SELECT FORTAXA FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toInt();
    if (banco <= 0)
        return {};
    // The bank's code is text ("001", "1"): it is compared as the number it writes.
    QSqlQuery q = session.exec(u"SELECT CDBAN, DEBAN FROM T_BCO"_s);
    // The comparison is made here and not in the query, because "007" and "7" must both match 7. A
    // code that is not a number converts to 0 and cannot match, since banco is positive at this
    // point.
    while (q.next())
        if (q.value(0).toString().trimmed().toInt() == banco)
            return u"Portador: "_s + q.value(1).toString().trimmed();
    return {};
}

// Who receives the titles of an invoice: the taker's agreement holder when
// it has one, else the taker.
int ClienteCobrado(Session &session, int cdcli, int empcli)
{
    // CONV holds the holder's customer code. For customer 10 with CONV 25 the result is 25; with
    // CONV empty, zero or no such customer it is 10.
    const int conveniado =
        session.scalar(u"SELECT CONV FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, empcli}).toInt();
    return conveniado > 0 ? conveniado : cdcli;
}

} // namespace

// montar has to come before FormShow, which writes to the widgets and reads the lists from the
// database. A database error in those lists is shown from inside this constructor, and the screen
// still opens.
Tf_nfserv::Tf_nfserv(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_ssl(std::make_unique<dfe::TDFeSSL>()),
      m_nfse(std::make_unique<TVIVoNFSeX>(*m_ssl)), m_danfse(std::make_unique<TVIVoNFSeXDANFSeRL>())
{
    setObjectName(u"f_nfserv"_s);
    setWindowTitle(u"Emissão de Nota Fiscal de Serviços Eletrônica"_s);
    ui::controles::pintarFundo(this, contexto.EstiloAtual().BackgroundColor);
    montar();
    FormShow();
}

// findChildren searches recursively, so the line edit inside the editable cbnota is disconnected
// along with the fields made directly by this screen.
Tf_nfserv::~Tf_nfserv()
{
    // A field losing the focus while the screen is destroyed would run this
    // screen's exit handlers on a half-destroyed object.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        disconnect(e, nullptr, this, nullptr);
}

Session &Tf_nfserv::sessao() { return m_contexto.DM().Conexao(); }

int Tf_nfserv::empresa() const { return m_contexto.EmpresaAtual().CDEMP(); }

// Built again on each call from the current company, so a calculation never works with rates kept
// from an earlier one.
AliquotasDaNotaDeServico Tf_nfserv::aliquotas() const
{
    const TT_EMP &e = m_contexto.EmpresaAtual();
    return AliquotasDaNotaDeServico({e.ALIQISS(), e.PISCOFINS(), e.REGFISC(), Currency()});
}

// Hands RetemISS the customer's own flag when a customer is loaded, and no value at all otherwise,
// together with the flag in the header. Because it reads m_cliente, the customer must be in place
// before lines are loaded or reposted.
bool Tf_nfserv::retemIss() const
{
    return RetemISS(m_cliente ? std::optional<QString>(m_cliente->retIss ? u"S"_s : u"N"_s) : std::nullopt,
                    m_cab.retIss, false);
}

// Builds the widgets, lays them out and connects the signals, in that order. It loads no data and
// runs once, from the constructor; emptying and filling is FormShow's work, so "Novo" can reuse
// the same widgets.
void Tf_nfserv::montar()
{
    // linha appends each field as it makes it, so the sequence of linha calls below is the order
    // in which Enter moves. Moving a call changes the keyboard path even if the layout stays the
    // same. The lists are added at the end, after all these fields.
    QList<QWidget *> comEnter;
    // Every field made here sends its events through eventFilter, which picks out by pointer the
    // few it cares about. The object name repeats the member's name, so the widget can be found by
    // name.
    auto linha = [this, &comEnter](const char *nome, bool leitura = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        e->installEventFilter(this);
        comEnter << e;
        return e;
    };
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    paginas = new QTabWidget(this);
    auto *nota = new QWidget;
    nota->setObjectName(u"nota"_s);
    auto *msn = new QWidget;
    msn->setObjectName(u"msn"_s);
    paginas->addTab(nota, u"Nota Fiscal de Serviços"_s);
    paginas->addTab(msn, u"Respostas da Prefeitura"_s);

    Edit1 = linha("Edit1");
    auto mascara = [](QLineEdit *e, const QString &m) {
        e->setInputMask(m);
        return e;
    };
    // The mask's separators stay in the text even when nothing is typed, so a blank date or hour
    // does not read as an empty string. btnConcluirClick allows for this.
    DBEdit3 = mascara(linha("DBEdit3"), u"99/99/9999"_s);
    cbnota = new QComboBox(this);
    cbnota->setObjectName(u"cbnota"_s);
    cbnota->setEditable(true);
    btnconsultar = new QPushButton(u"Consultar"_s, this);
    btnconsultar->setObjectName(u"btnconsultar"_s);
    CBNatOp = new QComboBox(this);
    CBNatOp->setObjectName(u"CBNatOp"_s);
    // The captions hold accented letters, so they are decoded as UTF-8; the object names are plain
    // ASCII and go through Latin-1.
    for (const char *n : naturezas)
        CBNatOp->addItem(QString::fromUtf8(n));
    DBEdit4 = linha("DBEdit4");
    DBEdit5 = mascara(linha("DBEdit5"), u"99/99/9999"_s);
    DBEdit6 = mascara(linha("DBEdit6"), u"99:99:99"_s);
    stcli = rotulo("stcli");
    stcgc = rotulo("stcgc");
    stie = rotulo("stie");
    stend = rotulo("stend");
    stbai = rotulo("stbai");
    stcid = rotulo("stcid");
    stUF = rotulo("stUF");
    lbtotalped = rotulo("lbtotalped");
    Label15 = rotulo("Label15");
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    cbtiponfe = new QComboBox(this);
    cbtiponfe->setObjectName(u"cbtiponfe"_s);
    // The position is the emission type the component is configured with
    // (normal to FS-DA); the first character is stored with the invoice.
    cbtiponfe->addItems(
        {u"1 - Normal - emissão normal;"_s,
         u"2 - Contingência FS emissão em contingência com impressão do DANFE em Formulário de Segurança;"_s,
         u"3 - Contingência SCAN emissão em contingência no Sistema de Contingência do Ambiente Nacional SCAN"_s,
         u"4 - Contingência DPEC - emissão em contingência com envio da Declaração Prévia de Emissão em "
         "Contingência DPEC"_s,
         u"5 - Contingência FS-DA - emissão em contingência com impressão do DANFE em Formulário de Segurança para "
         "Impressão de Documento Auxiliar"_s});
    cbfinalidade = new QComboBox(this);
    cbfinalidade->setObjectName(u"cbfinalidade"_s);
    cbfinalidade->addItems({u"1 - Sim"_s, u"2 - Não"_s});
    cbfinalidade->setCurrentIndex(1);

    m_modelo = new QStandardItemModel(0, cColunas, this);
    // The captions follow the order of the Coluna enumeration, as do the texts in mostrarItens. A
    // new column has to be added in the same position in all three.
    m_modelo->setHorizontalHeaderLabels({u"Código"_s, u"CNAE"_s, u"Descrição"_s, u"UND"_s, u"QTDE"_s, u"Preço"_s,
                                         u"Total"_s, u"Desc.%"_s, u"Valor"_s, u"AliqIss"_s});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_modelo);
    // A view does not take ownership of a delegate; giving DBGrid1 as parent is what destroys it
    // with the grid.
    DBGrid1->setItemDelegateForColumn(cPreco, new PrecoComReticencias([this] { DBGrid1EditButtonClick(); }, DBGrid1));
    DBGrid1->installEventFilter(this);
    // Several lines stay in sight however much the fields around take.
    DBGrid1->setMinimumHeight(140);
    // The model reports both what the user types and what mostrarItens writes. Without the flag,
    // filling the grid would call itemEditado, which recalculates and fills the grid again.
    connect(m_modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) {
        if (!m_preenchendo)
            itemEditado(i->row(), i->column(), i->text());
    });
    SpeedButton6 = new QPushButton(u"+"_s, this);
    SpeedButton6->setObjectName(u"SpeedButton6"_s);
    SpeedButton6->setToolTip(u"Incluir Item"_s);
    SpeedButton7 = new QPushButton(u"-"_s, this);
    SpeedButton7->setObjectName(u"SpeedButton7"_s);
    SpeedButton7->setToolTip(u"Excluir item CTRL+Del"_s);
    // The price cell's ellipsis, also in sight without editing the cell.
    DBGrid1EditButton = new QPushButton(u"Preço..."_s, this);
    DBGrid1EditButton->setObjectName(u"DBGrid1EditButton"_s);
    DBGrid1EditButton->setToolTip(u"Desconto geral nos itens"_s);
    SpeedButton9 = new QPushButton(u"Parcelas"_s, this);
    SpeedButton9->setObjectName(u"SpeedButton9"_s);
    SpeedButton9->setToolTip(u"Previsão das Parcelas da Nota"_s);

    DBEdit32 = linha("DBEdit32");
    DBEdit33 = linha("DBEdit33");
    DBEdit36 = linha("DBEdit36");
    // Made in the order Enter goes through them.
    DBEdit35 = linha("DBEdit35");
    DBEdit1 = linha("DBEdit1");
    DBEdit7 = linha("DBEdit7");
    DBEdit2 = linha("DBEdit2");
    // Read-only fields show calculated values or data of a stored invoice, yet they still go
    // through the event filter, which is how F2 and the loss of focus on them are noticed.
    DBEdit21 = linha("DBEdit21", true);
    // Typed only through F2.
    DBEdit23 = linha("DBEdit23", true);
    DBEdit24 = linha("DBEdit24", true);
    DBEdit25 = linha("DBEdit25", true);
    DBEdit30 = linha("DBEdit30", true);
    DBEdit8 = linha("DBEdit8", true);
    DBEdit9 = linha("DBEdit9", true);
    DBEdit10 = linha("DBEdit10", true);
    DBEdit11 = linha("DBEdit11", true);
    DBEdit28 = linha("DBEdit28");
    DBEdit29 = linha("DBEdit29");
    edIDNota = linha("edIDNota", true);
    edNroProtocolo = linha("edNroProtocolo", true);
    edNroRecibo = linha("edNroRecibo", true);

    BitBtn1 = new QPushButton(u"Novo"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    btnConcluir = new QPushButton(u"Concluir"_s, this);
    btnConcluir->setObjectName(u"btnConcluir"_s);
    btnenv = new QPushButton(u"Enviar Para Prefeitura"_s, this);
    btnenv->setObjectName(u"btnenv"_s);
    // Stays off until btnconsultarClick loads an invoice that was not sent yet.
    btnenv->setEnabled(false);
    BitBtn3 = new QPushButton(u"Fechar"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);

    // The header in few rows, each a caption and its field side by side, so
    // the whole invoice fits a 1366×768 display.
    auto *topo = new QVBoxLayout;
    // The number beside each widget is its stretch factor: with 0 it keeps its natural width, and
    // the others share the remaining width in proportion, so a field with 2 grows twice as much as
    // one with 1.
    auto linhaDoTopo = [this, topo](std::initializer_list<std::pair<QWidget *, int>> campos) {
        auto *l = new QHBoxLayout;
        for (const auto &[w, peso] : campos)
            l->addWidget(w, peso);
        topo->addLayout(l);
    };
    auto legenda = [this](const QString &texto) { return new QLabel(texto, this); };
    Label51 = rotulo("Label51");
    Label51->setText(u"Nota Fiscal"_s);
    SpeedButton2 = new QPushButton(u"F3"_s, this);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setToolTip(u"Pesquisar cliente"_s);
    SpeedButton5 = new QPushButton(u"?"_s, this);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    linhaDoTopo({{legenda(u"Pedido"_s), 0}, {Edit1, 2}, {legenda(u"Emissão"_s), 0}, {DBEdit3, 1}, {Label51, 0},
                 {cbnota, 1}, {btnconsultar, 0}});
    linhaDoTopo({{legenda(u"Natureza da Operação:"_s), 0}, {CBNatOp, 1}});
    linhaDoTopo({{legenda(u"Código"_s), 0}, {DBEdit4, 1}, {SpeedButton2, 0}, {legenda(u"O.S."_s), 0}, {DBEdit2, 1},
                 {SpeedButton5, 0}});
    linhaDoTopo({{legenda(u"Cliente"_s), 0}, {stcli, 3}, {legenda(u"CNPJ/CPF"_s), 0}, {stcgc, 1},
                 {legenda(u"IE/RG"_s), 0}, {stie, 1}});
    // An empty label would shrink to nothing and the row would shift once a customer is shown; the
    // width of three wide letters is reserved for the state.
    stUF->setMinimumWidth(stUF->fontMetrics().horizontalAdvance(u"WWW"_s));
    linhaDoTopo({{legenda(u"Endereço"_s), 0}, {stend, 3}, {legenda(u"Bairro"_s), 0}, {stbai, 1},
                 {legenda(u"Cidade"_s), 0}, {stcid, 1}, {legenda(u"UF"_s), 0}, {stUF, 0}});
    linhaDoTopo({{legenda(u"Saída"_s), 0}, {DBEdit5, 1}, {legenda(u"Hora"_s), 0}, {DBEdit6, 1},
                 {legenda(u"Faturar em"_s), 0}, {DBLookupComboBox2, 3}});
    linhaDoTopo({{legenda(u"Total Pedido:"_s), 0}, {lbtotalped, 1}, {Label15, 2}});
    // Each discount's amount beside its percentage, the three on one row.
    auto *descontos = new QHBoxLayout;
    const std::pair<QString, QLineEdit *> pares[] = {
        {u"INCONDICIONAL"_s, DBEdit32}, {u"%"_s, DBEdit33}, {u"CONDICIONAL"_s, DBEdit36},
        {u"%"_s, DBEdit35},             {u"OUTROS"_s, DBEdit1}, {u"%"_s, DBEdit7}};
    for (const auto &[texto, campo] : pares) {
        descontos->addWidget(new QLabel(texto, this));
        descontos->addWidget(campo, 1);
    }
    auto *valores = new QGridLayout;
    const std::pair<QString, QLineEdit *> campos[] = {
        {u"Total Serviços"_s, DBEdit21}, {u"Total NF"_s, DBEdit23},
        {u"Base Cálculo"_s, DBEdit24},  {u"Valor ISS"_s, DBEdit25},    {u"PIS"_s, DBEdit30},
        {u"COFINS"_s, DBEdit8},         {u"IR"_s, DBEdit9},            {u"INSS"_s, DBEdit10},
        {u"CSLL"_s, DBEdit11},          {u"Obs1"_s, DBEdit28},         {u"Obs2"_s, DBEdit29},
        {u"ID da Nota"_s, edIDNota},    {u"Nº do Protocolo"_s, edNroProtocolo}, {u"Nº do Recibo"_s, edNroRecibo}};
    // Three caption and field pairs per row, in six grid columns. The pair with index 4, PIS,
    // falls in row 4 / 3 = 1, with its caption in column (4 % 3) * 2 = 2 and its field in column
    // 3.
    int i = 0;
    for (const auto &[texto, campo] : campos) {
        valores->addWidget(new QLabel(texto, this), i / 3, (i % 3) * 2);
        valores->addWidget(campo, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    cbpor = new QComboBox(this);
    cbpor->setObjectName(u"cbpor"_s);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    auto *fiscal = new QGridLayout;
    const std::pair<QString, QComboBox *> listas[] = {{u"Empresa Cad:"_s, cbempcad},
                                                      {u"Banco ou Portador"_s, cbpor},
                                                      {u"Tipo de NFe"_s, cbtiponfe},
                                                      {u"Incentivador Cultural:"_s, cbfinalidade}};
    // The same scheme with two pairs per row: index 3 goes to row 1, with the caption in column 2
    // and the list in column 3.
    int j = 0;
    for (const auto &[texto, lista] : listas) {
        fiscal->addWidget(new QLabel(texto, this), j / 2, (j % 2) * 2);
        fiscal->addWidget(lista, j / 2, (j % 2) * 2 + 1);
        ++j;
    }
    // Columns 1 and 3 hold the lists. They take the spare width, and the captions keep their own.
    fiscal->setColumnStretch(1, 1);
    fiscal->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(SpeedButton6);
    botoes->addWidget(SpeedButton7);
    botoes->addWidget(DBGrid1EditButton);
    botoes->addWidget(SpeedButton9);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnenv);
    botoes->addWidget(BitBtn3);
    auto *layoutNota = new QVBoxLayout(nota);
    auto *titulo = new QLabel(u"NOTA FISCAL DE SERVIÇOS"_s, this);
    titulo->setObjectName(u"Label2"_s);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    titulo->setFont(fonte);
    layoutNota->addWidget(titulo, 0, Qt::AlignHCenter);
    layoutNota->addLayout(topo);
    layoutNota->addWidget(DBGrid1, 1);
    layoutNota->addLayout(descontos);
    layoutNota->addLayout(valores);
    layoutNota->addLayout(fiscal);
    layoutNota->addLayout(botoes);

    // The answer pages are read-only: they are filled by the send and can be selected and copied,
    // but not edited.
    auto memo = [this](const char *nome) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setReadOnly(true);
        return m;
    };
    memoLog = memo("memoLog");
    memoXmlEnvio = memo("memoXmlEnvio");
    memoXmlRetorno = memo("memoXmlRetorno");
    memoXmlNotas = memo("memoXmlNotas");
    pgRespostas = new QTabWidget(this);
    pgRespostas->setObjectName(u"pgRespostas"_s);
    pgRespostas->addTab(memoLog, u"Log"_s);
    pgRespostas->addTab(memoXmlEnvio, u"XML de Envio"_s);
    pgRespostas->addTab(memoXmlRetorno, u"XML de Retorno"_s);
    pgRespostas->addTab(memoXmlNotas, u"XML das Notas"_s);
    (new QVBoxLayout(msn))->addWidget(pgRespostas);
    (new QVBoxLayout(this))->addWidget(paginas);
    resize(1035, 584);

    // Enter moves on from the fields and from the lists (a list dropped
    // down keeps it for the choice); the grid, the memos and the buttons keep
    // its ordinary meaning.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->installEventFilter(this);
        comEnter << c;
    }
    // Called after both groups are in comEnter, since the list is handed over as it stands at this
    // moment.
    ui::TeclasDaTela::de(this).enterAvanca(comEnter);
    connect(btnconsultar, &QPushButton::clicked, this, &Tf_nfserv::btnconsultarClick);
    // cbnota has an inner line edit only because it was made editable above; on a plain list
    // lineEdit() is null. Both leaving the field and pressing Enter end up in cbnotaExit.
    connect(cbnota->lineEdit(), &QLineEdit::editingFinished, this, &Tf_nfserv::cbnotaExit);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tf_nfserv::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &Tf_nfserv::SpeedButton7Click);
    // "Novo" and the first opening share one path, so whatever a new invoice must forget has to be
    // reset in FormShow.
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_nfserv::FormShow);
    connect(btnConcluir, &QPushButton::clicked, this, &Tf_nfserv::btnConcluirClick);
    connect(btnenv, &QPushButton::clicked, this, &Tf_nfserv::btnenvClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    connect(Edit1, &QLineEdit::editingFinished, this, &Tf_nfserv::Edit1Exit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &Tf_nfserv::DBEdit4Exit);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_nfserv::SpeedButton2Click);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &Tf_nfserv::DBEdit2Exit);
    connect(SpeedButton5, &QPushButton::clicked, this, &Tf_nfserv::SpeedButton5Click);
    // The six fields share one slot, which finds out through sender() which of them was left.
    // Called directly, with no sender, DescontoExit would only recalculate.
    for (QLineEdit *e : {DBEdit32, DBEdit33, DBEdit36, DBEdit35, DBEdit1, DBEdit7})
        connect(e, &QLineEdit::editingFinished, this, &Tf_nfserv::DescontoExit);
    connect(DBGrid1EditButton, &QPushButton::clicked, this, &Tf_nfserv::DBGrid1EditButtonClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &Tf_nfserv::SpeedButton9Click);
}

// Handles the keys and focus changes for which the widgets offer no signal. A key that was acted
// on returns true and goes no further; focus events are only observed and still reach the widget,
// because swallowing them would leave its cursor and selection in the wrong state.
bool Tf_nfserv::eventFilter(QObject *watched, QEvent *event)
{
    // The company list is read from the database when the field is entered, not when the screen
    // opens; until then it holds just the current company.
    if (watched == cbempcad && event->type() == QEvent::FocusIn)
        cbempcadEnter();
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == DBGrid1 && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            SpeedButton7Click();
            return true;
        }
        if (watched == DBGrid1 && k->key() == Qt::Key_F1) {
            AbrirTextoDoItem();
            return true;
        }
        if (watched == DBEdit4 && k->key() == Qt::Key_F3) {
            SpeedButton2Click();
            return true;
        }
    }
    // F2 acts on release, unlike the other keys. The field is read-only, so the value is typed in
    // the dialog that DBEdit23KeyUp opens.
    if (watched == DBEdit23 && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        DBEdit23KeyUp();
        return true;
    }
    // The order field left empty, typed in or only passed through: an
    // invoice without order, whose payment condition the user chooses.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && !m_preenchendo && Edit1->text().trimmed().isEmpty())
        DBLookupComboBox2->setEnabled(true);
    // Leaving the invoice total or the ISS base recalculates the totals,
    // which puts a total typed with F2 back to the one of the lines.
    if ((watched == DBEdit23 || watched == DBEdit24) && event->type() == QEvent::FocusOut && !m_preenchendo)
        AtualizarTotaisNFSe();
    return QWidget::eventFilter(watched, event);
}

// Empties the draft and the screen and leaves them ready for a new invoice. It runs at opening, on
// "Novo", after a conclusion and when an order cannot be read, so it must work from any earlier
// state. The draft is reset first and the widgets afterwards, with the edit handlers held off by
// m_preenchendo.
void Tf_nfserv::FormShow()
{
    m_cab = CabecalhoDaNotaDeServico();
    m_cab.cdemp = empresa();
    m_cab.serie = QString::number(m_contexto.EmpresaAtual().SERNFSV());
    m_cab.modelo = QString::number(m_contexto.EmpresaAtual().MODNFSV());
    // The shop's day and time, as the service invoice states its moments,
    // whatever zone this machine runs in.
    const QDateTime naLoja = dfe::FusoHorario::NaUF(m_contexto.EmpresaAtual().ESTEMP(), m_contexto.Relogio().now());
    // The shop's wall clock is rebuilt as a plain date and time, without its zone. If it is 10:30
    // at the shop, the invoice says 10:30 even on a machine whose clock shows 11:30.
    m_cab.emis = m_cab.dtsai = QDateTime(naLoja.date(), naLoja.time());
    m_itens.clear();
    m_pedido.reset();
    m_cliente.reset();
    m_entrega = {};
    m_suframa.clear();
    m_preenchendo = true;
    for (QLineEdit *e : {Edit1, DBEdit2, DBEdit4, DBEdit32, DBEdit33, DBEdit36, DBEdit35, DBEdit1, DBEdit7, DBEdit28,
                         DBEdit29, edIDNota,
                         edNroProtocolo, edNroRecibo})
        e->clear();
    for (QLabel *l : {stcli, stcgc, stie, stend, stbai, stcid, stUF, lbtotalped, Label15})
        l->clear();
    cbnota->clear();
    // The selector comes into sight when an order has stored invoices.
    for (QWidget *w : std::initializer_list<QWidget *>{Label51, cbnota, btnconsultar})
        w->setVisible(false);
    Edit1->setEnabled(true);
    btnConcluir->setEnabled(true);
    btnenv->setEnabled(false);
    // Zero means that no stored invoice is on the screen. tomarCliente, cbnotaExit,
    // AbrirTextoDoItem and btnenvClick all decide by this value.
    m_notaMostrada = 0;
    DBLookupComboBox2->clear();
    // The blank entry with data 0 must stay first: a condition that is not in the list falls back
    // to index 0, and so shows as not chosen instead of as some other condition.
    DBLookupComboBox2->addItem(QString(), 0);
    // The condition an order brings is changed only with the right to.
    DBLookupComboBox2->setEnabled(m_contexto.Direitos().administrador()
                                  || m_contexto.Direitos().possui(u"NFeAltDtFat"));
    cbempcad->clear();
    cbempcad->addItem(QString::number(empresa()), empresa());
    // A new invoice is a normal emission without cultural incentive.
    cbfinalidade->setCurrentIndex(1);
    cbtiponfe->setCurrentIndex(0);
    cbpor->clear();
    cbpor->addItem(QString());
    // A failure to read the banks or the payment conditions is reported, but the reset goes on;
    // otherwise the screen would be left half emptied with m_preenchendo still set.
    try {
        cbpor->addItems(BancosDaNota(sessao()));
        QSqlQuery q = sessao().exec(u"SELECT CDFPG, DEFPG FROM T_FPGTO ORDER BY DEFPG"_s);
        while (q.next())
            DBLookupComboBox2->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The flag has to be off before the methods below: mostrarDatas puts back the value it finds,
    // so it would keep a true one.
    m_preenchendo = false;
    mostrarDatas();
    mostrarItens();
    AtualizarTotaisNFSe();
    // A new invoice begins at its issue date.
    DBEdit3->setFocus();
}

void Tf_nfserv::mostrarCliente(const ClienteDaNota &c)
{
    stcli->setText(c.decli);
    stcgc->setText(c.cnpjCpf);
    stie->setText(c.InscricaoMostrada());
    stend->setText(c.endcli);
    stbai->setText(c.baicli);
    stcid->setText(c.cidcli);
    stUF->setText(c.estcli);
}

// Takes the order field in one of three ways: empty means an invoice without order, a text
// NotaProcurada recognizes opens that stored invoice, and anything else is read as an order. An
// error while reading the order shows its message and starts over with FormShow, so no half-loaded
// order stays behind.
void Tf_nfserv::Edit1Exit()
{
    const QString t = Edit1->text().trimmed();
    if (m_preenchendo)
        return;
    // An invoice without order takes its payment condition from the user.
    if (t.isEmpty()) {
        DBLookupComboBox2->setEnabled(true);
        return;
    }
    if (const auto nf = NotaProcurada(t)) {
        cbnota->setEditText(QString::number(*nf));
        btnconsultarClick();
        return;
    }
    try {
        // A user held to the orders the cash desk settled invoices only those.
        const bool somenteEfetivados = m_contexto.Direitos().possuiPelaLinha(u"notafiscalsadaautorizadopelocaixa1"_s);
        const PedidoDaNota p =
            LerPedidoDaNota(sessao(), t, empresa(), somenteEfetivados, m_contexto.EmpresaAtual().ESTEMP());
        // Earlier invoices of the same order do not stop the loading. They are announced and
        // listed in cbnota, and a list with entries is what makes the selector appear further
        // down.
        const QList<NotaDoPedido> anteriores = NotasDoPedido(sessao(), p.nrven, p.cdemp);
        if (!anteriores.isEmpty()) {
            MensagemOK(AvisoDeNotasDoPedido(anteriores));
            cbnota->clear();
            for (const NotaDoPedido &n : anteriores)
                cbnota->addItem(QString::number(n.numero));
        }
        // Set before tomarCliente, which reads the order's company from here to look up the
        // delivery address.
        m_pedido = p;
        // The nature of the operation is the customer's CFOP, else 5102 or
        // 6102 by the customer's state.
        m_cab.natOp = p.cfop.toInt();
        if (const QString aviso = AvisoAoVendedor(p.msnVend); !aviso.isEmpty())
            MensagemOK(aviso);
        m_cab.cdcli = p.cdcli;
        m_cab.cdfpg = p.cdfpg;
        m_cab.obsnota = p.obsven;
        m_cab.obsnota2 = u"ORDEM COMP: "_s + p.nrpedcli;
        m_cab.descInc = DescontoDoPedido(p);
        ClienteDaNota c = LerClienteDaNota(sessao(), p.cdcli, p.empcli);
        VerificarClienteIncentivado(sessao(), c, empresa());
        // The order of these three steps matters. Lines left from before are dropped so that
        // tomarCliente does not repost them for the new customer; the customer is then taken; and
        // only then are the order's lines loaded, because retemIss() in that call already looks at
        // the new customer.
        m_itens.clear();
        tomarCliente(c);
        m_itens = CarregarItensDoPedido(sessao(), t, p.cdemp, aliquotas(), retemIss());
    } catch (const Error &e) {
        MensagemOK(e.message());
        FormShow();
        return;
    }
    // Setting the texts below must not be taken for typing by the exit handlers.
    m_preenchendo = true;
    DBEdit4->setText(QString::number(m_cab.cdcli));
    DBEdit32->setText(dinheiro(m_cab.descInc));
    DBEdit28->setText(m_cab.obsnota);
    DBEdit29->setText(m_cab.obsnota2);
    // findData gives -1 for a condition that is not in the list; the blank entry at index 0 is
    // shown then.
    DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(m_cab.cdfpg)));
    m_preenchendo = false;
    mostrarCliente(*m_cliente);
    // This caption adds up the net values of the lines as the order brought them. It is not
    // refreshed when lines or discounts change later, so it keeps showing the order's own total
    // beside the invoice's.
    Currency total;
    for (const ItemDaNotaDeServico &i : m_itens)
        total += i.vlrLiq;
    lbtotalped->setText(u"R$: "_s + dinheiro(total));
    // The bearer is only a caption: if reading it fails, the error is shown and the loaded order
    // stays.
    try {
        Label15->setText(PortadorDoPedido(sessao(), m_cliente->portcli, m_pedido->cdtpg));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // With earlier invoices to choose from, the order number is locked and the selector shown.
    // "Novo" unlocks it through FormShow.
    if (cbnota->count() > 0) {
        Edit1->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Label51, cbnota, btnconsultar})
            w->setVisible(true);
    }
    mostrarItens();
    AtualizarTotaisNFSe();
}

// Reads the typed customer, checks it and puts it on the invoice. Reading and checking come before
// tomarCliente, so a code that does not exist leaves the former customer in the draft and the
// focus back on the field.
void Tf_nfserv::DBEdit4Exit()
{
    if (m_preenchendo || DBEdit4->text().trimmed().isEmpty())
        return;
    bool ok = false;
    const int codigo = DBEdit4->text().trimmed().toInt(&ok);
    if (!ok) {
        MensagemOK(u"Código de cliente inválido: informe só números."_s);
        DBEdit4->setFocus();
        return;
    }
    try {
        // With an order, the customer is searched in the company the order gives for it; without
        // one, in the current company.
        ClienteDaNota c = LerClienteDaNota(sessao(), codigo, m_pedido ? m_pedido->empcli : empresa());
        VerificarClienteIncentivado(sessao(), c, empresa());
        tomarCliente(c);
    } catch (const Error &e) {
        MensagemOK(e.message());
        DBEdit4->setFocus();
        return;
    }
    // Another customer may change the ISS withholding, so the totals are worked out again.
    AtualizarTotaisNFSe();
}

// Puts a customer on the invoice and brings along what depends on it: withholding, the lines' tax
// treatment, Suframa, the nature of the operation and, without an order, the payment condition. It
// does not recalculate the totals; DBEdit4Exit and Edit1Exit do that after it returns. Database
// errors pass through to them.
void Tf_nfserv::tomarCliente(const ClienteDaNota &c)
{
    if (const QString aviso = AvisoDeSuframa(c.suframa); !aviso.isEmpty())
        MensagemOK(aviso);
    const QString pedido = Edit1->text().trimmed();
    // The delivery address belongs to an order. An empty field has none, and a text that looks up
    // an invoice is not an order number.
    if (!pedido.isEmpty() && !NotaProcurada(pedido))
        m_entrega = LerEnderecoDeEntrega(sessao(), pedido, m_pedido ? m_pedido->cdemp : empresa(), c);
    // A stored invoice keeps its own codes and nature; a new one takes the
    // customer's.
    const bool notaGuardada = m_notaMostrada != 0;
    // The changes are made on a copy, which replaces m_itens at the end. If one of the steps
    // throws, the lines are not left partly changed.
    std::vector<ItemDaNotaDeServico> itens = m_itens;
    const QString ufEmitente = m_contexto.EmpresaAtual().ESTEMP();
    m_cliente = c;
    m_cab.cdcli = c.cdcli;
    m_cab.retIss = c.retIss ? u"S"_s : u"N"_s;
    // A customer of another state has the existing lines reposted: with the company in SP, a
    // customer in RJ triggers it and one in "sp " does not, since blanks and case are ignored.
    // m_cliente and m_cab.retIss are already the new ones here, so retemIss() answers for the new
    // customer.
    if (c.estcli.trimmed().compare(ufEmitente.trimmed(), Qt::CaseInsensitive) != 0 && !itens.empty())
        RepostarItens(itens, aliquotas(), retemIss());
    m_suframa = SuframaDaNota(c, ufEmitente);
    if (!notaGuardada) {
        m_cab.natOp = CfopDoCliente(c.cfopcli, c.estcli, ufEmitente).toInt();
        AplicarIncentivoAosItens(sessao(), itens, c.incentiv, aliquotas(), retemIss());
    }
    m_itens = std::move(itens);
    // Without a sale the invoice is paid at sight until the user picks another condition.
    if (pedido.isEmpty()) {
        // When no condition at sight is found, the header and the list keep what they had.
        if (const int aVista = CondicaoAVista(sessao()); aVista > 0) {
            m_cab.cdfpg = aVista;
            const QSignalBlocker calado(DBLookupComboBox2);
            DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(aVista)));
        }
    }
    mostrarCliente(c);
}

// Recalculates the pair of the discount field that was left and then the invoice totals. The field
// is identified by sender(), so a new discount needs both its connection in montar and its row in
// the table below.
void Tf_nfserv::DescontoExit()
{
    if (m_preenchendo)
        return;
    // Each discount is an amount and its percentage of the services total;
    // the field left gives the other, unrounded.
    // A field passed through without typing keeps both values as they are.
    const auto *s = qobject_cast<const QLineEdit *>(sender());
    if (s && !s->isModified())
        return;
    // The percentages are held as whole percent values, 15 for 15%, hence the factor of 100 in
    // both directions.
    const Currency cem = Currency::fromInt(100);
    // v and p are references into m_cab, so assigning to them in the loop writes the header
    // directly.
    const struct
    {
        QLineEdit *valor, *percentual;
        Currency &v, &p;
    } descontos[] = {{DBEdit32, DBEdit33, m_cab.descInc, m_cab.pDescInc},
                     {DBEdit36, DBEdit35, m_cab.descCond, m_cab.pDescCon},
                     {DBEdit1, DBEdit7, m_cab.outDesc, m_cab.pOutDesc}};
    // An emptied field means no discount. A text that is no number, or a negative one, is refused,
    // and mostrarTotais puts the last accepted values back in the fields.
    if (s) {
        const QString t = s->text().trimmed();
        const auto v = t.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(t);
        if (!v || v->isNegative()) {
            MensagemOK(u"Valor inválido: \"%1\". Informe um número não negativo."_s.arg(s->text()));
            mostrarTotais();
            return;
        }
    }
    for (const auto &d : descontos) {
        // With services of 200.00, typing an amount of 30 gives 30 * 100 / 200 = 15%; typing 15%
        // gives 15 * 200 / 100 = 30. With no services yet the counterpart becomes zero, which also
        // avoids the division by zero.
        if (s == d.valor) {
            d.v = lido(d.valor);
            d.p = m_cab.vlServ > Currency() ? d.v * cem / m_cab.vlServ : Currency();
        } else if (s == d.percentual) {
            d.p = lido(d.percentual);
            d.v = m_cab.vlServ > Currency() ? d.p * m_cab.vlServ / cem : Currency();
        }
    }
    AtualizarTotaisNFSe();
}

// Takes a value typed in the grid into the line it belongs to. Row numbers of the grid and
// positions in m_itens are the same, because mostrarItens writes the lines in order; the grid must
// not be sorted or filtered on its own.
void Tf_nfserv::itemEditado(int linha, int coluna, const QString &texto)
{
    if (linha < 0 || linha >= int(m_itens.size()))
        return;
    const auto valor = Currency::parse(texto.trimmed());
    ItemDaNotaDeServico &i = m_itens[std::size_t(linha)];
    // m_itens was not touched yet, so filling the grid again brings back the value the cell had.
    if (!valor || valor->isNegative()) {
        MensagemOK(u"Valor inválido: \"%1\". Informe um número não negativo."_s.arg(texto));
        mostrarItens();
        return;
    }
    // Just quantity and price are taken from the grid; the other columns come from the product or
    // from the calculation.
    switch (coluna) {
    case cQtde: i.qtde = *valor; break;
    case cPreco: i.preco = *valor; break;
    default: return;
    }
    // A line left without quantity or price goes away.
    if (ItemSemValor(i))
        m_itens.erase(m_itens.begin() + linha);
    AtualizarTotaisNFSe();
}

// Lets the user choose a service product and adds it as a line. The customer in place at this
// moment decides the withholding used for the new line.
void Tf_nfserv::SpeedButton6Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_itens"_s;
    p.campos = {u"deitem"_s, u"undven"_s, u"codcst"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Und"_s, u"CST"_s, u"Código"_s};
    p.campoRetorno = u"cditem"_s;
    // Only active products registered as services.
    p.filtros = {{u"ativosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s},
                 {u"servicosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    bool ok = false;
    const int cditem = r.valor.trimmed().toInt(&ok);
    try {
        // A returned code that is not a number is passed on as 0. A database error leaves the
        // lines as they were, since the line is added only after this call succeeds.
        ItemDaNotaDeServico novo = ItemDeServicoDoProduto(sessao(), ok ? cditem : 0, 0, empresa(),
                                                          m_pedido && m_pedido->transf, aliquotas(), retemIss());
        // A line without price would be taken away once posted: the user is
        // told why it does not appear.
        if (ItemSemValor(novo)) {
            MensagemOK(u"O item de serviço %1 não tem preço no cadastro e não foi incluído."_s.arg(novo.cditem));
            return;
        }
        m_itens.push_back(std::move(novo));
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    AtualizarTotaisNFSe();
    // The grid was rebuilt by the recalculation, so the cell can be selected only now. After a
    // third line is added, this is row 2, at the quantity, the first value the user is likely to
    // change.
    DBGrid1->setCurrentIndex(m_modelo->index(int(m_itens.size()) - 1, cQtde));
}

void Tf_nfserv::SpeedButton7Click()
{
    if (m_itens.empty()) {
        MensagemOK(u"Lista de items da nota está vazia!"_s);
        return;
    }
    // Without a selected cell the row is -1 and nothing is removed.
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= int(m_itens.size()))
        return;
    m_itens.erase(m_itens.begin() + linha);
    AtualizarTotaisNFSe();
}

// Lowers the price of every line by one percentage, asked in a dialog that proposes the
// unconditional discount the header already has: 30 on services of 200 proposes 15. Nothing
// records the percentage applied, so a second use works on prices already lowered: 10% twice takes
// 100.00 to 90.00 and then to 81.00.
void Tf_nfserv::DBGrid1EditButtonClick()
{
    const Currency cem = Currency::fromInt(100);
    const QString inicial = m_cab.descInc > Currency() && m_cab.vlServ > Currency()
                                ? NumeroExibido(m_cab.descInc / m_cab.vlServ * cem, 4, 2)
                                : u"0,00"_s;
    bool ok = false;
    const QString texto = QInputDialog::getText(this, u"Desconto geral nos itens"_s, u"Percentual"_s,
                                                QLineEdit::Normal, inicial, &ok);
    if (!ok)
        return;
    // Not a number: no line is touched.
    const auto p = Currency::parse(texto.trimmed());
    if (!p) {
        MensagemOK(u"Percentual inválido: "_s + texto);
        return;
    }
    // Above 100% every price would turn negative.
    if (*p > cem) {
        MensagemOK(u"Percentual inválido: %1. O desconto geral não pode passar de 100%."_s.arg(texto.trimmed()));
        return;
    }
    // The prices themselves come down; the header's discount stays. A line
    // left without price goes away as when it is typed so.
    const Currency fator = Currency::fromInt(1) - *p / cem;
    // erase returns the position after the removed line, so the iterator advances by itself in
    // that case; adding one there as well would skip a line.
    for (auto i = m_itens.begin(); i != m_itens.end();) {
        i->preco = fator * i->preco;
        i = ItemSemValor(*i) ? m_itens.erase(i) : i + 1;
    }
    AtualizarTotaisNFSe();
    if (!m_itens.empty())
        DBGrid1->setCurrentIndex(m_modelo->index(0, cPreco));
}

// Replaces the invoice total by a typed one. Only m_cab.catotalNota changes: taxes, base and lines
// stay, and AtualizarTotaisNFSe is deliberately not called here because it would calculate the
// total again.
void Tf_nfserv::DBEdit23KeyUp()
{
    bool ok = false;
    const QString resposta = QInputDialog::getText(this, u"Informe o Valor da nota"_s, u"Nota Fiscal de Saida"_s,
                                                   QLineEdit::Normal, SemZerosNoFim(m_cab.catotalNota.toString(4, false)),
                                                   &ok)
                                 .trimmed();
    if (!ok || resposta.isEmpty())
        return;
    // A text that is no number leaves the total as it was.
    if (const auto v = Currency::parse(TiraPontuacao(resposta)))
        m_cab.catotalNota = *v;
    const QSignalBlocker calado(DBEdit23);
    DBEdit23->setText(dinheiro(m_cab.catotalNota));
}

// Opens a receipt filled from what is on the screen. The name and the document number come from
// the labels, so they are blank until a customer is shown, and the seller is blank without an
// order.
void Tf_nfserv::SpeedButton9Click()
{
    shell::DadosDoNovoRecibo d;
    d.decli = stcli->text();
    d.ref1 = u"REF PAGAMENTO PEDIDO NR. "_s + Edit1->text();
    d.ref2 = u"VENDEDOR: "_s + (m_pedido ? m_pedido->deven.trimmed() : QString());
    d.cnpjcpf = stcgc->text();
    d.valor = m_cab.catotalNota;
    shell::MostrarReciboPreenchido(m_contexto, this, d);
}

// The one way to bring the amounts up to date after a change to the lines, the customer or a
// discount. The namespace must be written out in the call: inside this class the bare name finds
// this member, which takes no arguments.
void Tf_nfserv::AtualizarTotaisNFSe()
{
    nfse::AtualizarTotaisNFSe(m_cab, m_itens, aliquotas(), retemIss());
    mostrarItens();
    mostrarTotais();
}

// Rewrites the whole grid from m_itens. It ends by clearing m_preenchendo instead of restoring it,
// so a caller that is still filling fields has to set the flag again afterwards.
void Tf_nfserv::mostrarItens()
{
    m_preenchendo = true;
    m_modelo->setRowCount(int(m_itens.size()));
    for (int r = 0; r < int(m_itens.size()); ++r) {
        const ItemDaNotaDeServico &i = m_itens[std::size_t(r)];
        const QString textos[cColunas] = {QString::number(i.cditem),
                                          i.codserv,
                                          i.deitem,
                                          i.und,
                                          NumeroExibido(i.qtde, 4),
                                          dinheiro(i.preco),
                                          dinheiro(i.totpro),
                                          NumeroExibido(i.perdesc, 4, 2),
                                          dinheiro(i.vlrLiq),
                                          NumeroExibido(i.aliqIss, 4, 2)};
        // Lines of immediate delivery stand out.
        const bool destaque = i.imedSN.trimmed() == u"S";
        // Fresh items replace the old ones, which the model deletes. A pointer to an item must
        // therefore not be kept across a call to this method.
        for (int c = 0; c < cColunas; ++c) {
            auto *item = new QStandardItem(textos[c]);
            item->setEditable(c == cQtde || c == cPreco);
            if (destaque) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_modelo->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

void Tf_nfserv::mostrarDatas()
{
    // The former value of the flag is put back at the end, so this method can also be called in
    // the middle of a larger filling.
    const bool preenchendo = std::exchange(m_preenchendo, true);
    DBEdit3->setText(m_cab.emis.date().toString(u"dd/MM/yyyy"_s));
    DBEdit5->setText(m_cab.dtsai.date().toString(u"dd/MM/yyyy"_s));
    DBEdit6->setText(m_cab.hrsai);
    m_preenchendo = preenchendo;
}

// Shows the header's amounts without calculating, which lets a stored invoice appear with the
// figures it was stored with. Like mostrarItens, it leaves m_preenchendo false.
void Tf_nfserv::mostrarTotais()
{
    m_preenchendo = true;
    DBEdit21->setText(dinheiro(m_cab.vlServ));
    DBEdit23->setText(dinheiro(m_cab.catotalNota));
    DBEdit24->setText(dinheiro(m_cab.base));
    DBEdit25->setText(dinheiro(m_cab.vlrIss));
    DBEdit30->setText(dinheiro(m_cab.pis));
    DBEdit8->setText(dinheiro(m_cab.cof));
    DBEdit9->setText(dinheiro(m_cab.ir));
    DBEdit10->setText(dinheiro(m_cab.inss));
    DBEdit11->setText(dinheiro(m_cab.csll));
    const std::pair<QLineEdit *, QString> descontos[] = {
        {DBEdit32, dinheiro(m_cab.descInc)},           {DBEdit33, NumeroExibido(m_cab.pDescInc, 4, 2)},
        {DBEdit36, dinheiro(m_cab.descCond)},          {DBEdit35, NumeroExibido(m_cab.pDescCon, 4, 2)},
        {DBEdit1, dinheiro(m_cab.outDesc)},            {DBEdit7, NumeroExibido(m_cab.pOutDesc, 4, 2)}};
    // setText also clears the modified mark of a QLineEdit, and DescontoExit relies on that: after
    // this, merely passing through a discount field does not count as typing.
    for (const auto &[campo, texto] : descontos)
        campo->setText(texto);
    m_preenchendo = false;
}

void Tf_nfserv::cbnotaExit()
{
    // Leaving the selector shows the invoice it names, once.
    bool ok = false;
    const int numero = cbnota->currentText().trimmed().toInt(&ok);
    // With 1234 on the screen, leaving the selector at 1234 does nothing, so the query is not
    // repeated. A text that is no number goes on to btnconsultarClick, which tells the user.
    if (m_preenchendo || cbnota->currentText().trimmed().isEmpty() || (ok && numero == m_notaMostrada))
        return;
    btnconsultarClick();
}

// Loads a stored invoice in place of the draft. The button calls it, and so do cbnotaExit and
// Edit1Exit, the latter after writing the number into the selector, hidden or not.
void Tf_nfserv::btnconsultarClick()
{
    if (cbnota->currentText().trimmed().isEmpty())
        return;
    bool ok = false;
    const int numero = cbnota->currentText().trimmed().toInt(&ok);
    if (!ok) {
        MensagemOK(u"Informe o número da nota fiscal de serviços."_s);
        return;
    }
    try {
        const auto n = ProcurarNota(sessao(), numero, empresa());
        if (!n) {
            MensagemOK(u"Nota fiscal de serviços %1 não encontrada."_s.arg(numero));
            return;
        }
        // With an order on the screen only that order's invoices are shown
        // and sent; "NF" and a number in the order field looks any invoice up.
        const bool buscaPorNota = Edit1->text().trimmed().startsWith(u"nf", Qt::CaseInsensitive);
        // With order 500 on the screen, an invoice of order 501 is refused, and so is one of
        // another company's order 500. The send button goes off and the identifiers are emptied,
        // so they cannot be taken for those of the number just typed.
        if (m_pedido && !buscaPorNota && (n->nrven != m_pedido->nrven || n->empven != m_pedido->cdemp)) {
            btnenv->setEnabled(false);
            for (QLineEdit *e : {edIDNota, edNroProtocolo, edNroRecibo})
                e->clear();
            MensagemOK(u"A nota fiscal de serviços %1 não é do pedido %2."_s.arg(numero).arg(m_pedido->nrven));
            return;
        }
        m_cab = n->cab;
        m_itens = n->itens;
        // From here on the screen counts as showing a stored invoice: its codes and nature survive
        // a change of customer, item texts are written to the database, and btnenvClick knows what
        // to send.
        m_notaMostrada = n->cab.numnf;
        btnenv->setEnabled(n->naoEnviada);
        edIDNota->setText(n->idNota);
        edNroProtocolo->setText(n->nrProtocolo);
        edNroRecibo->setText(n->nrRecibo);
        // An invoice stored without the customer's company, 0, has its customer searched in the
        // current one.
        m_cliente = LerClienteDaNota(sessao(), m_cab.cdcli, n->empcli ? n->empcli : empresa());
        mostrarCliente(*m_cliente);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // A stored invoice is shown, not concluded again.
    btnConcluir->setEnabled(false);
    // The stored amounts are shown as they are. AtualizarTotaisNFSe is not called, since it would
    // replace them with figures calculated from today's rates.
    mostrarDatas();
    mostrarItens();
    mostrarTotais();
}

// Stores the draft as an issued invoice. The steps go from cheap to final: confirmation,
// authorization, dates, the checks on the header and lines, the question about an earlier invoice,
// and the last confirmation. Until ConcluirNotaDeServico a refusal stores nothing and leaves the
// draft on the screen to be corrected.
void Tf_nfserv::btnConcluirClick()
{
    if (MensagemSimNao(u"Confirma a emissão da nota fiscal?"_s) != 1)
        return;
    const bool semPedido = Edit1->text().trimmed().isEmpty();
    // An invoice without order needs one of three things: an administrator, the menu item that
    // permits it, or a supervisor's release given in the dialog.
    if (semPedido && !m_contexto.Direitos().administrador()
        && !m_contexto.ItemHabilitado(u"NfeAutorizaNotaFiscalSemPedido1"_s)) {
        shell::PedidoDeLiberacao pedido;
        pedido.modo = 4;
        pedido.titulo = u"Emissão só liberada com senha:"_s;
        pedido.esconderInformado = true;
        if (!m_contexto.Dialogos().LiberaDesconto(pedido).ok) {
            MensagemOK(u"A emissão deste tipo de Nota deve ser autorizada!"_s);
            return;
        }
    }
    // The dates and the exit time as typed; a day that does not exist is
    // refused here, before the invoice is checked or stored.
    try {
        const std::optional<QDate> emissao = DataDaCaixa(DBEdit3, u"Emissão"_s);
        const std::optional<QDate> saida = DataDaCaixa(DBEdit5, u"Saída"_s);
        if (!emissao || !saida) {
            MensagemOK(!emissao ? u"Informe a data de emissão."_s : u"Informe a data de saída."_s);
            (!emissao ? DBEdit3 : DBEdit5)->setFocus();
            return;
        }
        // A blank hour still reads as the mask's colons, "::", so they are removed before testing
        // for emptiness. The exit time is optional: blank is stored as an empty text, while a time
        // such as 25:00:00 is refused.
        const QString hora = QString(DBEdit6->text()).remove(u':').trimmed().isEmpty() ? QString() : DBEdit6->text();
        if (!hora.isEmpty() && !QTime::fromString(hora, u"HH:mm:ss"_s).isValid()) {
            MensagemOK(u"Hora de saída inválida: \"%1\"."_s.arg(hora));
            DBEdit6->setFocus();
            return;
        }
        // The fields hold only the day. The time set by FormShow is kept, so a draft begun on the
        // 10th at 14:20 and redated to the 9th becomes the 9th at 14:20.
        m_cab.emis = QDateTime(*emissao, m_cab.emis.time());
        m_cab.dtsai = QDateTime(*saida, m_cab.dtsai.time());
        m_cab.hrsai = hora;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_cab.cdfpg = DBLookupComboBox2->currentData().toInt();
    m_cab.obsnota = DBEdit28->text();
    m_cab.obsnota2 = DBEdit29->text();
    // The leading digit of the caption is what is stored: "3 - ..." gives 3, although its position
    // in the list is 2. Captions added to either list must begin with a single digit.
    m_cab.tiponfe = cbtiponfe->currentText().left(1).toInt();
    m_cab.finalidadenfe = cbfinalidade->currentText().left(1).toInt();
    // The refusal says which field is at fault, and the focus goes there; anything not named below
    // is taken to concern the lines.
    try {
        VerificarConclusao(m_cab, m_itens);
    } catch (const ConclusaoRecusada &e) {
        MensagemOK(e.message());
        switch (e.campo()) {
        case CampoDaRecusa::Cliente: DBEdit4->setFocus(); break;
        case CampoDaRecusa::CondicaoDePagamento: DBLookupComboBox2->setFocus(); break;
        default: DBGrid1->setFocus(); break;
        }
        return;
    }
    PedidoDeConclusao p;
    p.pedido = Edit1->text();
    p.cdemp = empresa();
    // The company issuing the invoice and the company of the sale are kept apart because they may
    // differ; 0 stands for an invoice without order.
    p.empven = m_pedido ? m_pedido->cdemp : 0;
    try {
        // A sale the city already invoiced is invoiced again only on purpose.
        if (const QString pergunta = PerguntaDePedidoJaFaturado(sessao(), p); !pergunta.isEmpty()) {
            if (MensagemSimNao(pergunta) != 1)
                return;
            p.outraNotaConfirmada = true;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Deseja Concluir esta N.F?"_s) != 1)
        return;
    p.empcli = m_cliente ? m_cliente->cdemp : 0;
    p.usuario = m_contexto.Sessao().usuario;
    p.computador = NomeDoComputador();
    p.efetivaPedNaNF = m_contexto.ConfigAtual().EFETIVAPEDNANF().trimmed() == u"S";
    // Filled inside the try and opened after it, so the bank slips appear only when the conclusion
    // succeeded.
    std::optional<shell::BoletosDaNota> boletos;
    try {
        const NotaDeServicoConcluida r = ConcluirNotaDeServico(sessao(), m_cab, m_itens, p, m_contexto.Relogio());
        MensagemOK(u"Nota Fiscal de Serviços Emitida : "_s + QString::number(r.numero));
        // The payment type comes from the order; without an order, or with one that has none, the
        // configured CODDIN is used.
        const int cdtpg = m_pedido && m_pedido->cdtpg > 0 ? m_pedido->cdtpg : m_contexto.ConfigAtual().CODDIN();
        if (OferecerBoletos(sessao(), empresa(), m_cab.cdfpg, cdtpg)) {
            shell::BoletosDaNota b;
            b.total = m_cab.vlnf;
            b.lbtotal = u"Valor Total da Venda R$: "_s + m_cab.vlnf.toString(2);
            b.tipo = u"N"_s;
            // With an order the titles are identified by the order's number and company, otherwise
            // by the new invoice's number.
            b.codtit = m_pedido ? QString::number(m_pedido->nrven) : QString::number(r.numero);
            b.empven = m_pedido ? QString::number(m_pedido->cdemp) : u"1"_s;
            b.codemp = QString::number(empresa());
            b.empcli = QString::number(p.empcli);
            b.cdcli = QString::number(ClienteCobrado(sessao(), m_cab.cdcli, p.empcli ? p.empcli : empresa()));
            b.codnf = r.autocod;
            boletos = b;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (boletos)
        shell::AbrirBoletosDaNota(m_contexto, this, *boletos);
    // Clearing the draft keeps the invoice just stored from being concluded a second time. The
    // bank slips come first because the data above was gathered from this draft.
    FormShow();
}


void Tf_nfserv::registrar(const QString &linha)
{
    memoLog->appendPlainText(linha);
}

QString Tf_nfserv::ibgeDaEmpresa()
{
    return IbgeDaEmpresa(sessao(), m_contexto.EmpresaAtual());
}

EmpresaDaNFSe Tf_nfserv::empresaDaNota()
{
    const TT_EMP &e = m_contexto.EmpresaAtual();
    EmpresaDaNFSe d;
    d.cnpj = e.CNPJEMP();
    d.inscMun = e.INSCMUN();
    d.razao = e.DEEMP();
    d.fantasia = e.FANTEMP();
    d.endereco = e.ENDEMP();
    d.numero = e.NUMEMP();
    d.bairro = e.BAIEMP();
    d.estado = e.ESTEMP();
    d.cep = e.CEPEMP();
    d.fone = e.FONEMP();
    d.email = e.EMAILEMP();
    d.regFisc = e.REGFISC();
    d.regEspTr = e.REGESPTR();
    d.ibge = ibgeDaEmpresa();
    return d;
}

// The issued invoice's PDF is written first, so the DANFSe is kept even
// when the printer or the preview fails; either failure is shown on "msn".
void Tf_nfserv::imprimir(const ResultadoDoEnvio &r)
{
    // A batch the city is still working on has no issued invoice, so there is nothing to print
    // yet.
    if (!r.resposta.emitida())
        return;
    // Errors end here on purpose. Let through, they would reach btnenvClick's handler, which would
    // report the send as failed and enable the button again for an invoice the city has already
    // issued.
    try {
        m_ultimoPdf = GerarPDFDaNotaEnviada(*m_nfse, *m_danfse, r);
        registrar(u"DANFSe gravado em "_s + m_ultimoPdf);
        m_danfse->ImprimirDANFSe(&m_nfse->NotasFiscais().Items(0).NFSe());
    } catch (const std::exception &erro) {
        registrar(u"DANFSe não impresso: "_s + QString::fromUtf8(erro.what()));
    }
}

void Tf_nfserv::cbempcadEnter()
{
    // The code shown stays chosen: entering the list does not change the company.
    const QString atual = cbempcad->currentText();
    try {
        // The codes are read before the list is emptied, so a database error leaves the list as it
        // was.
        const QList<int> codigos = CodigosDasEmpresas(sessao());
        cbempcad->clear();
        for (int c : codigos)
            cbempcad->addItem(QString::number(c), c);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // When the code shown before is no longer among the companies, the first one is selected.
    const int i = cbempcad->findText(atual);
    cbempcad->setCurrentIndex(i >= 0 ? i : 0);
}

// Takes the typed order of manufacture and, when PesquisarOrdemInexistente answers yes, opens the
// search. The existence check is passed as a function, so the database access happens inside that
// call.
void Tf_nfserv::DBEdit2Exit()
{
    const QString texto = DBEdit2->text();
    if (m_preenchendo || texto.trimmed().isEmpty() || texto == u"    /    "_s)
        return;
    m_cab.numOS = texto.trimmed();
    if (PesquisarOrdemInexistente([this] { return OrdemDeFabricacaoExiste(sessao(), m_cab.numOS); }))
        SpeedButton5Click();
}

void Tf_nfserv::SpeedButton5Click()
{
    // Closing the search without choosing keeps the number already in the header, even one that
    // was not found.
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(ConsultaDeOrdensDeFabricacao());
    if (r.escolhido()) {
        m_cab.numOS = r.valor.trimmed();
        const QSignalBlocker calado(DBEdit2);
        DBEdit2->setText(m_cab.numOS);
    }
    DBEdit2->setFocus();
}

// Searches for a customer by the columns shown and loads the one chosen. Setting the text does not
// emit editingFinished, hence the direct call to the exit handler below.
void Tf_nfserv::SpeedButton2Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_cli"_s;
    p.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s};
    p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s};
    p.campoRetorno = u"cdcli"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        DBEdit4->setText(r.valor.trimmed());
        // Leaving the field reads the customer chosen, as typing its code does.
        DBEdit4Exit();
    }
    DBEdit4->setFocus();
}

// Edits the additional text of the selected line. The dialog reports back through aoSalvar, which
// stays valid because exec() does not return before the dialog closes.
void Tf_nfserv::AbrirTextoDoItem()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || std::size_t(atual.row()) >= m_itens.size())
        return;
    const std::size_t linha = std::size_t(atual.row());
    const ItemDaNotaDeServico &it = m_itens[linha];
    Tf_DescItemNfe dialogo(it.cditem, empresa(), it.seq, m_notaMostrada, this);
    dialogo.setTag(1);
    // The two stored parts are shown as one text: "Troca" and "de filtro" become "Troca de
    // filtro". The outer trim removes the joining blank when one part is empty.
    dialogo.Preparar((it.infoAdic.trimmed() + u' ' + it.infoAdic2.trimmed()).trimmed(), it.deitem);
    dialogo.aoSalvar = [this, linha](const QString &novo) {
        const DescricaoAdicional partes = PartesDaDescricao(novo);
        // The database comes first and the line in memory after it. If the write fails, the line
        // keeps its old text and the false returned leaves the dialog open with what was typed.
        try {
            // A stored invoice keeps the text in its line's row too.
            if (m_notaMostrada != 0 && m_itens[linha].seq > 0)
                GravarDescricaoDoItem(sessao(), m_itens[linha].cditem, empresa(), m_itens[linha].seq, m_notaMostrada,
                                      novo);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        m_itens[linha].infoAdic = partes.infoAdic;
        m_itens[linha].infoAdic2 = partes.infoAdic2;
        return true;
    };
    dialogo.exec();
}

// Sends the stored invoice on the screen to the city and shows the answer. The document is read
// from the database by its number, not taken from the fields. Configuration, assembly and storing
// run on the screen's thread, and only the exchange itself runs on a worker. Any exception ends in
// falhar.
void Tf_nfserv::btnenvClick()
{
    if (m_notaMostrada == 0) {
        MensagemOK(u"Consulte a nota fiscal de serviços a enviar."_s);
        return;
    }
    // A copy, because the local event loop below keeps the screen alive and m_notaMostrada may
    // change before the answer arrives.
    const int numero = m_notaMostrada;
    btnenv->setEnabled(false);
    // The answers page holds the last send only.
    for (QPlainTextEdit *m : {memoLog, memoXmlEnvio, memoXmlRetorno, memoXmlNotas})
        m->clear();
    // The common end of an unsuccessful send: the message goes to the log, the answers page comes
    // forward and the button is enabled for another attempt. After a successful send the button
    // stays off.
    auto falhar = [this](const QString &mensagem) {
        registrar(mensagem);
        paginas->setCurrentIndex(1);
        MensagemOK(mensagem);
        btnenv->setEnabled(true);
    };
    try {
        const TT_EMP &e = m_contexto.EmpresaAtual();
        TomadorDaIncidencia tomador;
        if (m_cliente)
            tomador = {true, m_cliente->cidcli, m_cliente->estcli};
        // Checked before anything is configured or built; a message returned here ends the attempt
        // without contacting the city.
        if (const auto portal = VerificarFluxoDoPortal(sessao(), empresa(), m_cliente ? m_cliente->ibge : QString(),
                                                       tomador)) {
            falhar(*portal);
            return;
        }
        // Comes before the provider is asked for its features and before the document is built,
        // since both use what is set here. The position in cbtiponfe is passed, not the digit
        // stored with the invoice.
        const ImpressaoDaNFSe impressao = ConfigurarNFSeDaEmpresa(*m_nfse, *m_ssl, sessao(), e, m_contexto.ConfigAtual(),
                                                                  ProxyDosCamposFiscais(m_contexto.CamposFiscais()),
                                                                  cbtiponfe->currentIndex());
        AplicarImpressaoDaNFSe(*m_nfse, *m_danfse, impressao);

        DadosDaMontagem dados = LerDadosDaMontagem(sessao(), empresa(), numero, empresaDaNota());
        dados.provedor = impressao.provedor;
        if (const TVIVoNFSeXProvider *provedor = m_nfse->Provider())
            dados.variosServicos = provedor->ConfigGeral().Particularidades.PermiteMaisDeUmServico;
        dados.producao = impressao.producao;
        dados.aliquotaPis = aliquotas().AliquotaPIS();
        dados.aliquotaCofins = aliquotas().AliquotaCOFINS();
        dados.versaoPadraoNacional = VersaoPadraoNacional(e.LAYOUTNFSV(), e.PATHDOPROVEDOR(), e.VERSAONFSV());
        dados.agora = m_contexto.Relogio().now();
        const TNFSe documento = MontarNFSe(dados);

        // Without a folder of its own the company's notes go to the program's home.
        const QString pasta =
            e.CAMINHONFS().trimmed().isEmpty() ? VendrixHome::file(u"NFSe"_s) : e.CAMINHONFS().trimmed();
        EnvioDaNotaDeServico envio(sessao(), *m_nfse, pasta, m_contexto.Relogio());
        const EnvioDaNotaDeServico::Preparado preparado = envio.Preparar(empresa(), numero);
        registrar(u"Enviando a nota fiscal de serviços %1 à prefeitura..."_s.arg(numero));
        // The exchange runs on a worker; the screen keeps answering and the
        // button stays off until the city answered.
        auto futuro = std::async(std::launch::async, [&] { return envio.Transmitir(preparado, documento); });
        // A local loop instead of a plain wait on the future, which would freeze the window. The
        // worker uses envio, preparado and documento by reference; they outlive it because futuro
        // is declared after them, and the destructor of a future from std::async waits for its
        // task.
        QEventLoop espera;
        QTimer relogio;
        relogio.setInterval(20);
        connect(&relogio, &QTimer::timeout, &espera, [&] {
            // A wait of zero only asks whether the answer is there. The timer first ticks inside
            // exec(), so even an answer that is ready at once is noticed by the next tick, about
            // 20 ms later.
            if (futuro.valid() && futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                espera.quit();
        });
        relogio.start();
        espera.exec();
        // The timer goes before the answer is taken: ticking on through the
        // DANFSe's preview it would ask a future already taken and throw
        // inside that window's loop.
        relogio.stop();
        // get() throws again here whatever the worker threw, which takes it to the handler at the
        // end. Guardar then runs on this thread, after the worker has finished.
        const ResultadoDoEnvio r = envio.Guardar(preparado, futuro.get());
        // An answer kept from an earlier attempt was applied, so there is no new exchange whose
        // messages and XML could be shown.
        if (preparado.resolvida) {
            registrar(u"Resposta guardada da prefeitura aplicada à nota fiscal de serviços %1."_s.arg(numero));
        } else {
            // The exchange that answered: the send, or the query of an RPS
            // whose earlier answer was lost.
            const TWebServices &ws = m_nfse->WebService();
            // The cast gives both branches the same base type, which the conditional needs; the
            // reference then points at the component's own object, with no copy.
            const TNFSeWebserviceResponse &resposta =
                r.consultadaPorRps ? static_cast<const TNFSeWebserviceResponse &>(ws.ConsultaNFSeporRps) : ws.Emite;
            const QString operacao = r.consultadaPorRps ? MetodoToStr(TMetodo::tmConsultarNFSePorRps)
                                                        : ModoEnvioToStr(ws.Emite.ModoEnvio);
            // The notes the answer is about: the ones sent, or the one the
            // query found for this invoice's RPS.
            QList<NotaDoRetorno> notas;
            if (r.consultadaPorRps) {
                notas << NotaDoRetorno{r.resposta.numero, r.resposta.codigoVerificacao,
                                       documento.Prestador.RazaoSocial, documento.Tomador.RazaoSocial, r.resposta.xml};
            } else {
                for (int i = 0; i < m_nfse->NotasFiscais().Count(); ++i) {
                    const TNotaFiscal &nota = m_nfse->NotasFiscais().Items(i);
                    const TNFSe &n = nota.NFSe();
                    const QString pasta = m_nfse->Configuracoes().Arquivos().GetPathNFSe();
                    // The file named in the answer belongs to the first note. Any other note uses
                    // the name the component gave it, inside the notes folder, or an empty path
                    // when it has none.
                    const QString arquivo = i == 0 && !r.resposta.xml.isEmpty() ? r.resposta.xml
                                            : nota.NomeArq.isEmpty()            ? QString()
                                                                                : QDir(pasta).filePath(nota.NomeArq);
                    notas << NotaDoRetorno{n.Numero, n.CodigoVerificacao, n.Prestador.RazaoSocial,
                                           n.Tomador.RazaoSocial, arquivo};
                }
            }
            for (const QString &linha : LinhasDoRetorno(operacao, resposta, notas))
                registrar(linha);
            memoXmlEnvio->setPlainText(resposta.ArquivoEnvio);
            memoXmlRetorno->setPlainText(resposta.ArquivoRetorno);
            // The notes as they were saved, else as the component holds them.
            QStringList xmls;
            // Files that cannot be opened are passed over in silence; the page shows those that
            // can.
            for (const NotaDoRetorno &n : notas) {
                QFile f(n.arquivo);
                if (!n.arquivo.isEmpty() && f.open(QIODevice::ReadOnly))
                    xmls << QString::fromUtf8(f.readAll());
            }
            // The component's own XML is used only when no file could be read. After a query by
            // RPS it is not used, and the page may then stay empty.
            if (xmls.isEmpty() && !r.consultadaPorRps)
                for (int i = 0; i < m_nfse->NotasFiscais().Count(); ++i)
                    xmls << m_nfse->NotasFiscais().Items(i).XmlNfse();
            memoXmlNotas->setPlainText(xmls.join(u"\n\n"_s));
            pgRespostas->setCurrentIndex(0);
        }
        // What the city gave is shown (and was stored) even when it issued
        // nothing yet: the protocol of a batch it is still working on.
        edIDNota->setText(r.resposta.id);
        edNroProtocolo->setText(r.resposta.protocolo);
        edNroRecibo->setText(r.resposta.recibo);
        // Not issued but recorded is no failure: it is a batch the city is still processing. The
        // method goes on, imprimir finds nothing issued and returns, and the button stays off so
        // that the batch is not sent again.
        if (!r.resposta.emitida() && !r.gravada) {
            falhar(u"A prefeitura não emitiu a nota fiscal de serviços %1."_s.arg(numero));
            return;
        }
        imprimir(r);
        // Issued by the city but not written to the invoice's record: the user is told, and the
        // button stays off because the kept answer, not a new send, completes the invoice.
        if (r.pendente)
            MensagemOK(u"A prefeitura emitiu a nota %1, mas a gravação falhou. A resposta foi guardada e será aplicada "
                       "ao consultar a nota."_s.arg(r.resposta.numero));
    } catch (const std::exception &erro) {
        falhar(QString::fromUtf8(erro.what()));
    }
}

} // namespace vx::nfse
