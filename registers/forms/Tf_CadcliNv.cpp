/*
 * Lists customers by the filters of its panel, in a grid that reads page by page, and starts the
 * actions on them. filtro() turns the panel into a FiltroDeClientes and carregar hands it to
 * m_modelo and shows the totals. The model remembers the filter it was read with, and reloads, the
 * listing and the spreadsheet use that one, not the panel as it stands now. A row added in the
 * grid is pending until gravarLinhaNova writes it, so the actions on the list call that first and
 * stop if it fails. List queries run on a ListaDeClientes made for each use.
 */
#include "registers/forms/Tf_CadcliNv.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/SystemInfo.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/customers/ListagemDeClientes.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ModeloDaListaDeClientes.h"
#include "registers/forms/TFRMEquipamento.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/Tf_consFone.h"
#include "core/ui/FormHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The height of the screen the list was drawn for.
constexpr int AlturaDeProjeto = 600;

QString contagem(qint64 n)
{
    return Currency::fromInt(n).toString(0, true);
}

// The lookup of a code box, or of a batch change, over one register:
// its description and its code.
shell::PedidoDeConsulta pedidoDe(const QString &tabela, const QString &descricao, const QString &codigo)
{
    shell::PedidoDeConsulta p;
    p.tabela = tabela;
    // Fields and titles pair up by position. The code is also the field returned, which is why
    // callers can read the result's valor as a code.
    p.campos = {descricao, codigo};
    p.titulos = {u"Descrição"_s, u"Código"_s};
    p.campoRetorno = codigo;
    // Only the banks that keep an account bear titles.
    if (tabela == u"t_bco"_s)
        p.filtros << shell::FiltroDaConsulta{u"conta"_s, shell::FiltroDaConsulta::Operador::Diferente, u""_s};
    return p;
}

// A customer's value as the spreadsheet takes it: the codes as numbers,
// the limit as money, the registration date as a date, the texts trimmed.
QVariant valorDaPlanilha(const QString &coluna, const QVariant &v)
{
    // Must come before the conversions: toInt would turn a missing code into 0, while this leaves
    // the cell empty.
    if (v.isNull())
        return {};
    if (coluna == u"lmtcredcli"_s)
        return QVariant::fromValue(Currency::fromVariant(v));
    if (coluna == u"datacadcli"_s) {
        // A value that does not convert to a date and time is tried again on its first ten
        // characters, the length of yyyy-MM-dd. If that fails too, the result is an invalid date.
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.date()) : QVariant(QDate::fromString(v.toString().left(10), Qt::ISODate));
    }
    if (coluna == u"cdcli"_s || coluna == u"codvencli"_s || coluna == u"portcli"_s || coluna == u"segcli"_s
        || coluna == u"Dias"_s)
        return v.toInt();
    return v.toString().trimmed();
}

// The grid's cells: letters typed become capitals, as the register keeps
// its names and addresses, except in the e-mail, which the register keeps
// as typed (an address may tell case apart).
class DelegadoDaGrade final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The cast gives null for an editor that is not a line edit, and such an editor is
        // returned as the base class made it.
        auto *caixa = qobject_cast<QLineEdit *>(editor);
        if (caixa && ModeloDaListaDeClientes::ColunasDaGrade().value(indice.column()) != u"emailcli"_s)
            EmMaiusculas(caixa);
        return editor;
    }
};

} // namespace

// The order of the steps matters. Controls come before the signals that use them, then the rights
// and the editing rules of the grid, then the dates and zones, and the first load at the end,
// because it reads the filters and writes the total labels. m_tipo holds the first two characters
// of TIPOEMP and is set before the body, since captions, the contract legend and abrirCadastro
// depend on it.
Tf_CadcliNv::Tf_CadcliNv(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto), m_tipo(contexto.EmpresaAtual().field(u"TIPOEMP").toString().left(2))
{
    setObjectName(u"f_CadcliNv"_s);
    setWindowTitle(u".:: Cadastro de Clientes"_s);
    // The theme: the form on its background colour, framed by the outer
    // panel in the secondary colour.
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *moldura = new QVBoxLayout(this);
    moldura->setContentsMargins(0, 0, 0, 0);
    pnlExterno = ui::controles::faixa(this, "pnlExterno", estilo.SecondaryColor);
    moldura->addWidget(pnlExterno);
    auto *dentro = new QVBoxLayout(pnlExterno);
    dentro->setContentsMargins(4, 4, 4, 4);
    QFrame *pnlInterno = ui::controles::faixa(pnlExterno, "pnlInterno", estilo.BackgroundColor);
    dentro->addWidget(pnlInterno);
    auto *raiz = new QVBoxLayout(pnlInterno);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    // Shared with caixa by reference, so the order of the calls is the layout: four label and box
    // pairs to a row, with edtCodigo to edtVende on row 0.
    int linha = 0, coluna = 0;
    QList<QWidget *> filtrosComEnter;
    auto *teclas = new TeclasDoCadastro(this);
    auto caixa = [&](const char *nome, const QString &legenda, QPushButton **consulta = nullptr,
                     shell::PedidoDeConsulta pedido = {}) {
        // The filter installed on the box serves eventFilter, which reacts when certain code boxes
        // lose the focus.
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        filtrosComEnter << e;
        filtros->addWidget(new QLabel(legenda, this), linha, coluna);
        if (consulta) {
            // The button beside the box and F2 in it: the code chosen goes
            // into the box, which takes the focus back.
            auto *b = new QPushButton(u"..."_s, this);
            // Cuts the first three letters from the box's name: "edtVende" gives
            // "btConsultaVende".
            b->setObjectName(u"btConsulta"_s + QString::fromLatin1(nome).mid(3));
            b->setAutoDefault(false);
            // Without focus of its own, the button stays out of the Tab order and the path goes
            // from box to box.
            b->setFocusPolicy(Qt::NoFocus);
            // The box and the request are captured by value, because the parameters of caixa are
            // gone by the time the button or F2 is used. A cancelled lookup leaves the text as it
            // was and just returns the focus.
            const auto consultar = [this, e, pedido] {
                const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(pedido);
                if (r.escolhido())
                    e->setText(r.valor.trimmed());
                e->setFocus();
            };
            connect(b, &QPushButton::clicked, this, consultar);
            teclas->SoF2(e, consultar);
            auto *h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(e);
            h->addWidget(b);
            filtros->addLayout(h, linha, coluna + 1);
            *consulta = b;
        } else {
            filtros->addWidget(e, linha, coluna + 1);
        }
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    edtCodigo = caixa("edtCodigo", u"Código"_s);
    EdtNome = caixa("EdtNome", u"Nome"_s);
    EmMaiusculas(EdtNome);
    edtcnpj = caixa("edtcnpj", u"CPF/CNPJ"_s);
    edtVende = caixa("edtVende", u"Vend"_s, &btConsultaVende, pedidoDe(u"t_vende"_s, u"deven"_s, u"cdven"_s));
    edtGrupo = caixa("edtGrupo", u"Grupo"_s, &btConsultaGrupo, pedidoDe(u"t_gruc"_s, u"grc_nom"_s, u"grc_cod"_s));
    edtPortador =
        caixa("edtPortador", u"Portador"_s, &btConsultaPortador, pedidoDe(u"t_bco"_s, u"deban"_s, u"cdban"_s));
    edtCidade = caixa("edtCidade", u"Cidade"_s);
    cbZona = new QComboBox(this);
    cbZona->setObjectName(u"cbZona"_s);
    filtros->addWidget(new QLabel(u"Zona"_s, this), linha, coluna);
    filtros->addWidget(cbZona, linha, coluna + 1);
    // Moves past the zone, placed by hand, without starting a new row. The column is then 8, so
    // edtBairro stands as a fifth pair on this row, and caixa goes to the next row after it.
    coluna += 2;
    edtBairro = caixa("edtBairro", u"Bairro"_s);
    edtEndereco = caixa("edtEndereco", u"Endereço"_s);
    ini = caixa("ini", u"De"_s);
    fin = caixa("fin", u"Até"_s);
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999;_"_s);
    edtResp = caixa("edtResp", u"Responsável:"_s, &btConsultaResp, pedidoDe(u"t_cli"_s, u"decli"_s, u"cdcli"_s));
    // Enter moves along the filters, from the responsible on to "Consultar"
    // (made below); the codes and the document take digits only.
    filtrosComEnter.removeOne(edtResp);
    // edtResp was taken out of the list first, because its Enter has an action of its own and must
    // not also be bound to the plain advance.
    ui::TeclasDaTela::de(this)
        .enterAvanca(filtrosComEnter)
        .enterAvanca({cbZona})
        .enterFaz(edtResp,
                  [this] {
                      // The button does not exist yet while this is being set up; it is reached
                      // through this when Enter is pressed, and by then it has been made.
                      BitBtn1->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .somenteDigitos(edtCodigo)
        .somenteDigitos(edtcnpj)
        .somenteDigitos(edtResp);
    rbContas = new QCheckBox(u"A Receber"_s, this);
    rbContas->setObjectName(u"rbContas"_s);
    filtros->addWidget(rbContas, ++linha, 0);

    auto *tipos = new QHBoxLayout;
    raiz->addLayout(tipos);
    auto radio = [&](const char *nome, const QString &legenda) {
        auto *r = new QRadioButton(legenda, this);
        r->setObjectName(QString::fromLatin1(nome));
        r->installEventFilter(this);
        tipos->addWidget(r);
        return r;
    };
    // The company type changes only the captions of the first three date kinds. tipoDeData returns
    // Opcao1 to Opcao3 for them in the three cases, and the query gets m_tipo to tell them apart.
    const bool assistencia = m_tipo == u"04"_s, academia = m_tipo == u"08"_s;
    rbOpcao1 = radio("rbOpcao1", assistencia ? u"Troca de Filtro"_s : academia ? u"Renovação"_s : u"Pedidos"_s);
    rbOpcao2 = radio("rbOpcao2", assistencia ? u"Higienização"_s : academia ? u"Avaliação"_s : u"Orçamentos"_s);
    rbOpcao3 = radio("rbOpcao3", assistencia ? u"Troca"_s : academia ? u"Uniforme"_s : u"Notas"_s);
    rbDTCadastro = radio("rbDTCadastro", u"Cadastro"_s);
    rbDTAlteracao = radio("rbDTAlteracao", u"Alteração"_s);
    rbaniversario = radio("rbaniversario", u"Aniversário"_s);
    // The six radio buttons share a parent, so Qt keeps just one of them checked. This gives the
    // first load a date kind.
    rbOpcao1->setChecked(true);
    tipos->addStretch();
    // The actions on a row of their own: beside the date kinds they made
    // the list wider than a 1366-pixel screen, "Sair" out of sight.
    auto *acoes = new QHBoxLayout;
    raiz->addLayout(acoes);
    auto acao = [&](const char *nome, const QString &legenda) { return BotaoDaBarra(this, acoes, nome, legenda); };
    BitBtn1 = acao("BitBtn1", u"Consultar"_s);
    btNovo = acao("btNovo", u"Incluir"_s);
    btAlterar = acao("btAlterar", u"Alterar"_s);
    BitBtn2 = acao("BitBtn2", u"Excluir"_s);
    gbTrocarEmLote = new QGroupBox(u"Trocar em Lote"_s, this);
    gbTrocarEmLote->setObjectName(u"gbTrocarEmLote"_s);
    auto *lote = new QHBoxLayout(gbTrocarEmLote);
    lote->setContentsMargins(4, 0, 4, 2);
    tipos->addWidget(gbTrocarEmLote);
    btVendedor = BotaoDaBarra(gbTrocarEmLote, lote, "btVendedor", u"Vendedor"_s);
    btPortador = BotaoDaBarra(gbTrocarEmLote, lote, "btPortador", u"Portador"_s);
    btGrupo = BotaoDaBarra(gbTrocarEmLote, lote, "btGrupo", u"Grupo"_s);
    SpeedButton4 = acao("SpeedButton4", u"Ligações"_s);
    btListagem = acao("btListagem", u"Listagem"_s);
    btPlanilha = acao("btPlanilha", u"Planilha"_s);
    btSair = acao("btSair", u"Sair"_s);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_modelo = new ModeloDaListaDeClientes(TamanhoDaPagina, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The theme's titles first: they set the grid's own style, which the
    // selected row's colours then join.
    AplicaEstiloNasGrades(this);
    DBGrid1->setStyleSheet(DBGrid1->styleSheet()
                           + u" QTableView::item:selected { background: rgb(201, 215, 242); color: black; }"_s);
    raiz->addWidget(DBGrid1, 1);

    auto *baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    // With recarrega the box loads the list as soon as it is clicked. Those without it (cep, PF
    // and pj) count only from the next query on.
    auto marca = [&](const char *nome, const QString &legenda, bool recarrega) {
        auto *c = new QCheckBox(legenda, this);
        c->setObjectName(QString::fromLatin1(nome));
        baixo->addWidget(c);
        if (recarrega)
            connect(c, &QCheckBox::clicked, this, &Tf_CadcliNv::BitBtn1Click);
        return c;
    };
    CheckBox1 = marca("CheckBox1", u"Ativos"_s, true);
    CheckBox1->setChecked(true);
    CheckBox2 = marca("CheckBox2", u"Inativos"_s, true);
    ChckLimite = marca("ChckLimite", u"Com Limite"_s, true);
    ChckSemLimite = marca("ChckSemLimite", u"Sem Limite"_s, true);
    cep = marca("cep", u"CEP Inválido"_s, false);
    PF = marca("PF", u"PF"_s, false);
    PF->setToolTip(u"Somente Pessoa Física"_s);
    pj = marca("pj", u"PJ"_s, false);
    pj->setToolTip(u"Somente Pessoa Jurídica"_s);
    // PF and pj turn each other off but may both be off, which a pair of radio buttons would not
    // allow. clicked comes only from the user, so setChecked here does not bounce back.
    connect(PF, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            pj->setChecked(false);
    });
    connect(pj, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            PF->setChecked(false);
    });
    chkAniversario = marca("chkAniversario", u"Aniversariantes"_s, true);

    auto *totais = new QHBoxLayout;
    raiz->addLayout(totais);
    auto *gbTotais = new QGroupBox(u"Totais"_s, this);
    gbTotais->setObjectName(u"gbTotais"_s);
    auto *dosTotais = new QHBoxLayout(gbTotais);
    totais->addWidget(gbTotais);
    auto rotulo = [&](const char *nome, QHBoxLayout *onde) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        onde->addWidget(l);
        return l;
    };
    lbAtivos = rotulo("lbAtivos", dosTotais);
    lbInativos = rotulo("lbInativos", dosTotais);
    lbClientes = rotulo("lbClientes", dosTotais);
    dosTotais->addWidget(new QLabel(u"Limite:"_s, gbTotais));
    lbLimite = rotulo("lbLimite", dosTotais);
    lbLigacoes = rotulo("lbLigacoes", totais);
    lbUltimaLigacao = rotulo("lbUltimaLigacao", totais);
    auto botaoDaFaixa = [&](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setToolTip(dica);
        totais->addWidget(b);
        return b;
    };
    btPrimeiro = botaoDaFaixa("btPrimeiro", u"|<"_s, u"Primeiro"_s);
    btAnterior = botaoDaFaixa("btAnterior", u"<"_s, u"Anterior"_s);
    btProximo = botaoDaFaixa("btProximo", u">"_s, u"Próximo"_s);
    btUltimo = botaoDaFaixa("btUltimo", u">|"_s, u"Último"_s);
    btF3 = botaoDaFaixa("btF3", u"F3"_s, u"Consulta por telefone"_s);
    // These four rely on irParaLinha to limit the row. With no current row, row() is -1:
    // "Anterior" asks for qMax(0, -2), which is 0, and "Próximo" for -1 + 1, also 0. The -1 sent
    // by "Último" asks for the end of the list.
    connect(btPrimeiro, &QPushButton::clicked, this, [this] { irParaLinha(0); });
    connect(btAnterior, &QPushButton::clicked, this,
            [this] { irParaLinha(qMax(0, DBGrid1->currentIndex().row() - 1)); });
    connect(btProximo, &QPushButton::clicked, this, [this] { irParaLinha(DBGrid1->currentIndex().row() + 1); });
    connect(btUltimo, &QPushButton::clicked, this, [this] { irParaLinha(-1); });
    connect(btF3, &QPushButton::clicked, this, &Tf_CadcliNv::ConsultarPorTelefone);

    pnlContratos = new QWidget(this);
    pnlContratos->setObjectName(u"pnlContratos"_s);
    auto *legenda = new QHBoxLayout(pnlContratos);
    // Each group's box beside a swatch of the colour its rows are drawn in.
    auto cor = [&](const char *nome, int grupo) {
        // The number passed as grupo chooses the colour in the model, so box, swatch and rows
        // agree as long as the numbers 0 to 4 keep their meaning there. The captions are written
        // by carregar together with the counts.
        const QColor corDoGrupo = ModeloDaListaDeClientes::CorDoGrupo(grupo);
        QFrame *amostra = ui::controles::faixa(pnlContratos, "", corDoGrupo);
        amostra->setObjectName(u"shp"_s + QString::fromLatin1(nome).mid(3));
        amostra->setFixedSize(14, 14);
        legenda->addWidget(amostra);
        auto *c = new QCheckBox(pnlContratos);
        c->setObjectName(QString::fromLatin1(nome));
        c->setStyleSheet(u"QCheckBox { color: %1; }"_s.arg(corDoGrupo.name()));
        connect(c, &QCheckBox::clicked, this, &Tf_CadcliNv::BitBtn1Click);
        legenda->addWidget(c);
        return c;
    };
    chkVerde = cor("chkVerde", 0);
    chkVermelho = cor("chkVermelho", 1);
    chkCinza = cor("chkCinza", 2);
    chkPreto = cor("chkPreto", 3);
    chkAzul = cor("chkAzul", 4);
    raiz->addWidget(pnlContratos);
    // Only hidden, not left out: carregar writes to these boxes for each company type, so they
    // have to exist.
    pnlContratos->setVisible(academia);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_CadcliNv::BitBtn1Click);
    connect(btNovo, &QPushButton::clicked, this, &Tf_CadcliNv::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &Tf_CadcliNv::btAlterarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tf_CadcliNv::btAlterarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_CadcliNv::BitBtn2Click);
    connect(btVendedor, &QPushButton::clicked, this, [this] { TrocarEmLote(ListaDeClientes::Lote::Vendedor); });
    connect(btPortador, &QPushButton::clicked, this, [this] { TrocarEmLote(ListaDeClientes::Lote::Portador); });
    connect(btGrupo, &QPushButton::clicked, this, [this] { TrocarEmLote(ListaDeClientes::Lote::Grupo); });
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_CadcliNv::SpeedButton4Click);
    connect(btListagem, &QPushButton::clicked, this, &Tf_CadcliNv::btListagemClick);
    connect(btPlanilha, &QPushButton::clicked, this, &Tf_CadcliNv::btPlanilhaClick);
    // Closed, the list takes its tab of the main window along (or, opened as
    // a window, goes as the opener asked).
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);
    // Kept as a replaceable function. btListagemClick calls it with the path of the listing and
    // reads false as a failure to open it; left empty, nothing is opened.
    AbrirArquivo = [](const QString &arquivo) { return ExecutaArquivo(arquivo); };
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // Limits F3 to the moments when the focus is inside this screen, so it does not answer for
    // other parts of the main window.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, &Tf_CadcliNv::ConsultarPorTelefone);
    DBGrid1->installEventFilter(this);
    // The rights of the main menu's items.
    btNovo->setEnabled(m_contexto.ItemHabilitado(u"ClientesIncluir1"_s));
    // The state of a button is also the permission. btAlterarClick and adicionarLinha test
    // btAlterar and btNovo because the grid reaches them without a click, so disabling either
    // button for another reason also closes the double click or the Insert key.
    btAlterar->setEnabled(m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s)
                          || m_contexto.ItemHabilitado(u"ClientesAlterarDadosSimples1"_s));
    btVendedor->setEnabled(m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s));
    btPortador->setEnabled(m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s));
    BitBtn2->setEnabled(m_contexto.ItemHabilitado(u"ClientesExcluir1"_s));
    // In-grid editing: F2, a click on the current cell (a double click
    // opens the register) or a key typed on it, which starts its text.
    DBGrid1->setItemDelegate(new DelegadoDaGrade(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::AnyKeyPressed);
    // The credit limit typed in its cell takes "." as its comma, as every
    // amount does ("2.5" is two and a half, not 25).
    ui::TeclasDaTela::de(this).colunasDecimais(
        DBGrid1, {int(ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"lmtcredcli"_s))});
    if (!m_contexto.Direitos().administrador() && !m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s))
        m_modelo->setSomenteLeitura({u"emailcli"_s, u"Pendente"_s, u"celcli"_s, u"decli"_s, u"dddcli"_s,
                                     u"cnpj_cpfcli"_s, u"fonecli"_s});
    m_modelo->AoRecusar = [](const QString &motivo) { MensagemOK(motivo); };
    m_modelo->AoFalhar = [](const QString &motivo) { MostraMensagem(u"Error :"_s + motivo); };
    btListagem->setEnabled(m_contexto.ItemHabilitado(u"ClientesImprimir1"_s));
    btPlanilha->setEnabled(m_contexto.ItemHabilitado(u"ClientesExportarparaoExcel1"_s));
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tf_CadcliNv::DBGrid1TitleClick);
    // The selection model is the one created by setModel above. Giving the grid another model
    // would bring another selection model, and this connection would be lost.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // A row added in the grid is written when it is left.
                const int nova = m_modelo->LinhaNova();
                // Suppose the new row is 4 and the user moves to 7: anterior is 4, so the row is
                // written. If that fails, the grid goes back to 4 and the signal comes again with
                // anterior 7, which does not match nova, so there is no second attempt.
                if (nova >= 0 && anterior.isValid() && anterior.row() == nova && atual.row() != nova
                    && !gravarLinhaNova()) {
                    DBGrid1->setCurrentIndex(m_modelo->index(m_modelo->LinhaNova(), anterior.column()));
                    return;
                }
                linhaAtualMudou();
            });

    const QDate hoje = m_contexto.Relogio().now().date();
    // 365.05 days back, as whole days: 366.
    ini->setText((assistencia ? hoje : hoje.addDays(-366)).toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));

    // The -1 is the data that filtro() passes on as the zone when none is chosen.
    cbZona->addItem(u"<Todas>"_s, -1);
    // The code is padded only in the text: zone 7 reads "007 - " and its description, while the
    // item's data keeps the plain 7 for the filter.
    for (const CodigoEDescricao &z : ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).Zonas())
        cbZona->addItem(u"%1 - %2"_s.arg(z.codigo, 3, 10, QChar(u'0')).arg(z.descricao), z.codigo);

    if (const QScreen *tela = screen())
        AjustaFormATela(tela->size());
    // Marks the order column in the model before the first load, which takes the same m_ordem
    // through filtro().
    m_modelo->setColunaDeOrdem(m_ordem);
    BitBtn1Click();
    // Comes after the load because carregar ends by giving the focus to the grid.
    edtCodigo->setFocus();
}

// Scales in two steps. The first takes the form from its design height to the screen's; the second
// adds a correction for certain sizes. At 1280 by 800 it scales from 600 to 800 and then runs
// EscalaFormulario1420 with 1280. At 1920 by 1080 only the first step applies, and a height of 0
// or less leaves the form alone.
void Tf_CadcliNv::AjustaFormATela(QSize tela)
{
    if (tela.height() <= 0)
        return;
    if (tela.height() != AlturaDeProjeto)
        EscalaFormulario(this, AlturaDeProjeto, tela.height());
    if (tela == QSize(1280, 800))
        EscalaFormulario1420(this, tela.width());
    else if (tela == QSize(1024, 768))
        EscalaFormulario1024(this, tela.width());
    else if (tela.width() == 1440)
        EscalaFormulario1600(this, tela.width());
}

Tf_CadcliNv::~Tf_CadcliNv() = default;

// Opcao1 is the result when none of the other five is checked, so rbOpcao1 itself is not tested.
TipoDeData Tf_CadcliNv::tipoDeData() const
{
    if (rbOpcao2->isChecked())
        return TipoDeData::Opcao2;
    if (rbOpcao3->isChecked())
        return TipoDeData::Opcao3;
    if (rbDTCadastro->isChecked())
        return TipoDeData::Cadastro;
    if (rbDTAlteracao->isChecked())
        return TipoDeData::Alteracao;
    if (rbaniversario->isChecked())
        return TipoDeData::Aniversario;
    return TipoDeData::Opcao1;
}

// Reads the panel as it stands at this moment and changes nothing on the screen. The texts are
// passed on as typed, without trimming.
FiltroDeClientes Tf_CadcliNv::filtro() const
{
    FiltroDeClientes f;
    f.codigo = edtCodigo->text();
    f.nome = EdtNome->text();
    f.cnpj = edtcnpj->text();
    f.vendedor = edtVende->text();
    f.grupo = edtGrupo->text();
    f.portador = edtPortador->text();
    f.cidade = edtCidade->text();
    f.bairro = edtBairro->text();
    f.endereco = edtEndereco->text();
    f.responsavel = edtResp->text();
    f.zona = cbZona->currentData().toInt();
    for (const auto &[caixa, data, nome] : {std::tuple{ini, &f.ini, u"data inicial"_s},
                                            std::tuple{fin, &f.fin, u"data final"_s}}) {
        // A date that cannot be read does not stop the filter: the message travels in
        // erroDoPeriodo with the rest of it. If both dates fail, the message of the final date
        // replaces the first. An empty box gives an invalid QDate, which stands for no limit
        // typed.
        try {
            *data = DataDaCaixa(caixa, nome).value_or(QDate());
        } catch (const Error &e) {
            f.erroDoPeriodo = e.message();
        }
    }
    f.aReceber = rbContas->isChecked();
    f.ativos = CheckBox1->isChecked();
    f.inativos = CheckBox2->isChecked();
    f.comLimite = ChckLimite->isChecked();
    f.semLimite = ChckSemLimite->isChecked();
    f.cepInvalido = cep->isChecked();
    f.pf = PF->isChecked();
    f.pj = pj->isChecked();
    f.aniversariantes = chkAniversario->isChecked();
    f.tipoData = tipoDeData();
    f.ordem = m_ordem;
    return f;
}

// The common way to load from the panel, used by the button, the check boxes, the grid titles and
// the return from the register.
void Tf_CadcliNv::BitBtn1Click()
{
    if (!gravarLinhaNova())
        return;
    // Active and inactive together are sent as neither. setChecked does not emit clicked, so
    // clearing the boxes here does not start another load.
    if (CheckBox1->isChecked() && CheckBox2->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    }
    carregar(filtro());
}

void Tf_CadcliNv::carregar(const FiltroDeClientes &f)
{
    TDM &dm = m_contexto.DM();
    dm.ExibirStatusProcessamento(u"Consulta de clientes"_s, u"Carregando os dados da consulta... aguarde"_s);
    // Hides the status window on each way out, including the return after an error.
    const auto ocultar = qScopeGuard([&dm] { dm.OcultarStatusProcessamento(); });
    try {
        m_modelo->Carregar(novaLista(), f);
        dm.ExibirStatusProcessamento(u"Consulta de clientes"_s, u"Calculando os totalizadores da tela..."_s);
        // Totals are asked for over the whole filter, not over the rows read, so they need a query
        // of their own and a second ListaDeClientes. The labels change only once that query has
        // succeeded.
        const TotaisDaLista t = novaLista()->Totais(f);
        lbAtivos->setText(u"Ativos: "_s + contagem(t.ativos));
        lbInativos->setText(u"Inativos: "_s + contagem(t.inativos));
        // The customer count is the sum of the two before it: 120 active and 30 inactive give 150.
        lbClientes->setText(u"Clientes: "_s + contagem(t.ativos + t.inativos));
        lbLimite->setText(t.limite.toString(2, true));
        chkVerde->setText(contagem(t.aVencer) + u" A vencer"_s);
        chkVermelho->setText(contagem(t.vencidos) + u" Vencido(s)"_s);
        chkCinza->setText(contagem(t.desistentes) + u" Desistente(s)"_s);
        chkPreto->setText(contagem(t.emDias) + u" Em dias"_s);
        chkAzul->setText(contagem(t.renovados) + u" Renovado(s)"_s);
    } catch (const Error &e) {
        MostraMensagem(u"Error :"_s + e.message());
        return;
    }
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    // Called directly as well, because an empty list, or a current row that is still row 0, may
    // bring no currentRowChanged, and the calls line would go on showing the earlier customer.
    linhaAtualMudou();
    DBGrid1->setFocus();
}

// Repeats the last list query, whatever the panel says now. It does nothing when the model holds
// no list filter, as with a customer shown alone by his phone.
void Tf_CadcliNv::recarregarLista()
{
    // Held as a local copy, since carregar goes on using the filter after the model has been
    // loaded again.
    if (const std::optional<FiltroDeClientes> listado = m_modelo->FiltroDaLista())
        carregar(*listado);
}

void Tf_CadcliNv::DBGrid1TitleClick(int coluna)
{
    const QStringList &colunas = ModeloDaListaDeClientes::ColunasDaGrade();
    if (coluna < 0 || coluna >= colunas.size())
        return;
    // Kept in the member so that later queries stay in this order too. The load that follows reads
    // the panel, so filters typed since the last query take effect with the click on the title.
    m_ordem = colunas.at(coluna);
    m_modelo->setColunaDeOrdem(m_ordem);
    BitBtn1Click();
}

// Runs one query for each change of row, and shows an empty state when there is no current row or
// no row at all.
void Tf_CadcliNv::linhaAtualMudou()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || m_modelo->rowCount() == 0) {
        lbLigacoes->setText(u"Ligações: 0"_s);
        lbUltimaLigacao->clear();
        return;
    }
    const DetalheDoCliente d = novaLista()->Detalhe(m_modelo->valor(linha, u"cdcli"_s).toInt(), m_modelo->valor(linha, u"cdemp"_s).toInt());
    lbLigacoes->setText(u"Ligações: %1"_s.arg(d.QtdContato));
    // The three texts go in with a single arg call, so a "%2" that happened to be inside the first
    // one would not be taken for a place to fill.
    lbUltimaLigacao->setText(u"Última Ligação: %1 operador: %2 Agendado Para: %3"_s.arg(d.data, d.operador, d.retorno));
}

void Tf_CadcliNv::btListagemClick()
{
    // A row added in the grid is written before anything acts on the list.
    if (!gravarLinhaNova())
        return;
    QString arquivo;
    // The time of issue is taken here, before the worker starts, and is copied into the report
    // from this variable.
    const QDateTime emissao = m_contexto.Relogio().now();
    try {
        // The list is read and laid out on the worker, over its own
        // connection; the screen keeps painting under the progress window.
        m_contexto.DM().LerNaConsulta(u"Listagem de clientes"_s, u"Gerando a listagem... aguarde"_s,
                                      [&, ler = leitorDaLista()](Session &consulta) {
                                          // ler was built on the screen's side when the lambda was
                                          // made, so the worker only runs the queries. arquivo and
                                          // emissao are used by reference, so LerNaConsulta must
                                          // be over before this method leaves; the path is read
                                          // right after it.
                                          arquivo = report::GravarRelatorioNaHome(
                                              ListagemDeClientes(ler(consulta), emissao));
                                      });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Failing to open is not a failure of the listing: the file is already written, and the
    // message tells where.
    if (AbrirArquivo && !AbrirArquivo(arquivo))
        MensagemOK(u"A listagem foi gravada em %1, mas não foi possível abri-la."_s.arg(arquivo));
}

void Tf_CadcliNv::ConsultarPorTelefone()
{
    if (!gravarLinhaNova())
        return;
    const int linha = DBGrid1->currentIndex().row();
    // The current customer's code goes to the dialog as its starting point, or 0 when there is no
    // current row.
    const int atual = linha >= 0 ? m_modelo->valor(linha, u"cdcli"_s).toInt() : 0;
    Tf_consFone consulta(m_contexto, this);
    const int escolhido = consulta.execute(atual);
    // Zero or less means that no customer was chosen, and the list stays as it is.
    if (escolhido <= 0)
        return;
    try {
        // Replaces the list with the chosen customer alone. Of the panel only the date kind is
        // used; the other filters do not narrow this search.
        m_modelo->MostrarCliente(novaLista(), escolhido, filtro().tipoData);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    linhaAtualMudou();
}

void Tf_CadcliNv::btPlanilhaClick()
{
    if (!gravarLinhaNova())
        return;
    // The grid's columns, in its order and under its titles, over every
    // customer it lists, not only the pages read so far.
    auto *dados = new QStandardItemModel(this);
    const QStringList &grade = ModeloDaListaDeClientes::ColunasDaGrade();
    // Two orders meet here: grade is the order of the grid's columns, colunas the order of the
    // values in each row read. The cells are found by name through indexOf, so the two lists may
    // differ. A grid column unknown to colunas gives index -1, for which value() returns a null
    // and the cell stays empty.
    const QStringList &colunas = ListaDeClientes::Colunas();
    for (int c = 0; c < grade.size(); ++c)
        dados->setHorizontalHeaderItem(c, new QStandardItem(m_modelo->headerData(c, Qt::Horizontal).toString()));
    try {
        QList<QVariantList> linhas;
        m_contexto.DM().LerNaConsulta(u"Exportação de clientes"_s, u"Carregando os dados da consulta... aguarde"_s,
                                      [&, ler = leitorDaLista()](Session &consulta) { linhas = ler(consulta); });
        for (const QVariantList &l : std::as_const(linhas)) {
            QList<QStandardItem *> linha;
            for (const QString &coluna : grade) {
                auto *celula = new QStandardItem;
                // Stored under the edit role with its own type, so numbers and dates reach the
                // export as such and not as text.
                celula->setData(valorDaPlanilha(coluna, l.value(colunas.indexOf(coluna))), Qt::EditRole);
                linha << celula;
            }
            dados->appendRow(linha);
        }
    } catch (const Error &e) {
        // The model is a child of this screen and would otherwise stay in memory until the screen
        // is closed.
        delete dados;
        MensagemDoErro(e);
        return;
    }
    // A grid of its own, never shown, that stays with the list: a
    // spreadsheet written in the background reports to it when done.
    if (!m_planilha) {
        m_planilha = new QTableView(this);
        m_planilha->setObjectName(DBGrid1->objectName());
        m_planilha->hide();
    }
    // The old model is deleted only after the view has the new one, so the view never points to a
    // deleted object. On the first export there is no old model, and deleting a null pointer does
    // nothing.
    QAbstractItemModel *anterior = m_planilha->model();
    m_planilha->setModel(dados);
    delete anterior;
    try {
        m_contexto.Dialogos().ParaExcel(*m_planilha);
    } catch (const Error &) {
        // If the first export raises an Error, the same hidden grid is handed to the Calc export.
        ExportaGradeParaCalc(m_planilha);
    }
}

// The caller owns the result. It works on the screen's own connection, so the worker must not use
// it; leitorDaLista builds its list over the worker's session instead.
std::unique_ptr<ListaDeClientes> Tf_CadcliNv::novaLista() const
{
    return fabricaDeListas()(m_contexto.DM().Conexao());
}

// Returns a recipe that takes the session as a parameter, so the screen and the worker build the
// same kind of list over different connections. The values are captured by copy and this is not
// captured.
std::function<std::unique_ptr<ListaDeClientes>(Session &)> Tf_CadcliNv::fabricaDeListas() const
{
    // What the list needs of the screen, taken now: the worker reads no widget.
    return [tipo = m_tipo, codcons = m_contexto.Sessao().codcons, hoje = m_contexto.Relogio().now().date()](Session &s) {
        return std::make_unique<ListaDeClientes>(s, tipo, codcons, hoje);
    };
}

std::function<QList<QVariantList>(Session &)> Tf_CadcliNv::leitorDaLista() const
{
    // Without a list filter the grid shows rows that no query would give back, such as a customer
    // found by phone. The rows already read are then copied, and the session goes unused.
    const std::optional<FiltroDeClientes> listado = m_modelo->FiltroDaLista();
    if (!listado)
        return [linhas = m_modelo->LinhasLidas()](Session &) { return linhas; };
    // The customers the grid holds, in its order (a customer it took out
    // stays out, as in the grid), read in slices so that a long list never
    // asks the database for more parameters than it takes.
    return [f = *listado, chaves = m_modelo->ChavesDaLista(), lerLista = fabricaDeListas()](Session &consulta) {
        auto lista = lerLista(consulta);
        constexpr qsizetype fatia = 500;
        QList<QVariantList> linhas;
        // mid() shortens the last slice by itself: 1200 keys are read as 500, 500 and 200, and no
        // keys means no query. The slices are joined in the order of the keys, which keeps the
        // order of the grid.
        for (qsizetype i = 0; i < chaves.size(); i += fatia)
            linhas << lista->Linhas(f, chaves.mid(i, fatia));
        return linhas;
    };
}

// Looks for a customer from the top and reads further pages as it goes. If he is not in the list,
// the pages have been read to the end and the current row stays where it was.
void Tf_CadcliNv::irPara(int cdcli)
{
    for (int i = 0;; ++i) {
        if (i >= m_modelo->rowCount()) {
            if (!m_modelo->canFetchMore({}))
                return;
            m_modelo->fetchMore({});
            // Stops when a fetch added no row; without this, valor would be asked for a row that
            // does not exist.
            if (i >= m_modelo->rowCount())
                return;
        }
        if (m_modelo->valor(i, u"cdcli"_s).toInt() == cdcli) {
            DBGrid1->setCurrentIndex(m_modelo->index(i, 0));
            return;
        }
    }
}

// A negative number means the last row and reads the pages that are left. Otherwise it reads just
// as many as the row needs. Asked for row 250 in a list that ends with 180 rows, it stops on row
// 179.
void Tf_CadcliNv::irParaLinha(int linha)
{
    if (linha < 0)
        while (m_modelo->canFetchMore({}))
            m_modelo->fetchMore({});
    while (linha >= m_modelo->rowCount() && m_modelo->canFetchMore({}))
        m_modelo->fetchMore({});
    const int ultima = m_modelo->rowCount() - 1;
    if (ultima < 0)
        return;
    DBGrid1->setCurrentIndex(m_modelo->index(linha < 0 || linha > ultima ? ultima : linha, 0));
    DBGrid1->setFocus();
}

// A code of 0 opens an empty register for a new customer; above 0 it opens the customer with that
// code.
void Tf_CadcliNv::abrirCadastro(int cdcli)
{
    // A gym registers students; their screen opens through the registry.
    if (m_tipo == u"08"_s) {
        QWidget *aluno = m_contexto.Telas().criar(u"TF_CadAluno"_s, m_contexto, this);
        if (!aluno) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Cadastro de Alunos"_s));
            return;
        }
        // The student's screen is known here only as a QWidget, so the code travels as a dynamic
        // property; an empty text stands for a new student.
        aluno->setProperty("codcli", cdcli > 0 ? QString::number(cdcli) : QString());
        ExecutarTelaEDescartar(aluno);
        return;
    }
    TT_CLI cliente;
    if (cdcli > 0) {
        // The register works on the whole entity, read again by its key, and not on the values of
        // the grid row, which may be out of date.
        const std::unique_ptr<TT_CLI> gravado = clienteGravado(cdcli);
        if (!gravado) {
            // An empty register in his place would be saved as a new customer.
            MensagemOK(u"Cliente não encontrado."_s);
            BitBtn1Click();
            return;
        }
        cliente = *gravado;
    }
    TT_CLI devolvido;
    try {
        devolvido = shell::CriarTela<Tf_cadcli>(m_contexto, u"Tf_cadcli", m_contexto, this)->execute(cliente);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The reload uses the panel's filters, and the customer that came back from the register may
    // not meet them. irPara then finds nothing and the grid stays on its first row.
    BitBtn1Click();
    irPara(devolvido.field(u"CDCLI").toInt());
}

// Gives null when no customer has the code, so callers must test the pointer before using it.
std::unique_ptr<TT_CLI> Tf_CadcliNv::clienteGravado(int cdcli) const
{
    std::unique_ptr<TT_CLI> cliente = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_contexto.DM().Conexao())).Find(cdcli);
    // A key not found gives an entity at its initial values.
    if (cliente->field(u"CDCLI").toInt() != cdcli)
        return nullptr;
    return cliente;
}

void Tf_CadcliNv::btNovoClick()
{
    abrirCadastro(0);
}

void Tf_CadcliNv::btAlterarClick()
{
    // A double click on the grid, or an Enter whose equipment register
    // failed, comes here past the button: the right is the button's.
    if (!btAlterar->isEnabled() || !gravarLinhaNova())
        return;
    // Read after the pending row is written, so the code taken from the grid is that of a stored
    // customer.
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0)
        return;
    abrirCadastro(m_modelo->valor(linha, u"cdcli"_s).toInt());
}

void Tf_CadcliNv::BitBtn2Click()
{
    if (!gravarLinhaNova())
        return;
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || !MensagemSimNao(u"Deseja Excluir Cliente?"_s))
        return;
    try {
        // Code and company go together to tell the customer apart, with the user and the
        // computer's name beside them. The row is marked inactive rather than erased.
        novaLista()->Inativar(m_modelo->valor(linha, u"cdcli"_s).toInt(), m_modelo->valor(linha, u"cdemp"_s).toInt(),
                              m_contexto.UsuarioAtual().CDUSU(), NomeDoComputador());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The list as it was read (its totals counting him among the inactive),
    // without his row: he leaves the grid also where the list shows the
    // inactive ones, until the next load.
    // Wherever he stands in it (on a page not read yet, too); the grid then
    // stands where his row was.
    const int cdcli = m_modelo->valor(linha, u"cdcli"_s).toInt(), cdemp = m_modelo->valor(linha, u"cdemp"_s).toInt();
    // The codes were taken above because the reload may put another customer on the same row. With
    // no list filter there is nothing to read again, so the row is just dropped from the grid.
    if (m_modelo->FiltroDaLista()) {
        recarregarLista();
        m_modelo->RemoverCliente(cdcli, cdemp);
        // When the last row was the one removed, the number is now past the end and irParaLinha
        // settles on the new last row: row 9 of ten becomes row 8 of nine.
        irParaLinha(linha);
    } else {
        m_modelo->RemoverLinha(linha);
    }
    linhaAtualMudou();
}

void Tf_CadcliNv::TrocarEmLote(ListaDeClientes::Lote lote)
{
    if (!gravarLinhaNova())
        return;
    const QModelIndexList linhas = DBGrid1->selectionModel()->selectedRows();
    // One row alone is refused, so a batch change never happens from the mere current row, which
    // counts as a selected one.
    if (linhas.size() < 2) {
        MostraMensagem(u"Selecione mais de 01 registro..."_s);
        return;
    }
    shell::PedidoDeConsulta p;
    QString pergunta;
    // The type of batch decides only the register looked up and the wording of the question; the
    // steps after it are common to the three.
    switch (lote) {
    case ListaDeClientes::Lote::Vendedor:
        p = pedidoDe(u"t_vende"_s, u"deven"_s, u"cdven"_s);
        pergunta = u"Deseja alterar todos clientes selecionados para um determinado Vendedor?"_s;
        break;
    case ListaDeClientes::Lote::Portador:
        p = pedidoDe(u"t_bco"_s, u"deban"_s, u"cdban"_s);
        pergunta = u"Deseja alterar todos clientes selecionados para um determinado portador?"_s;
        break;
    case ListaDeClientes::Lote::Grupo:
        p = pedidoDe(u"t_gruc"_s, u"grc_nom"_s, u"grc_cod"_s);
        pergunta = u"Deseja alterar todos clientes selecionados para um determinado grupo?"_s;
        break;
    }
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    // The new value is chosen first and confirmed afterwards. Giving up at either point leaves the
    // customers untouched.
    if (!r.escolhido() || !ConfirmaSimNao(pergunta))
        return;
    // The rows are turned into code and company pairs, since the list works by key and knows
    // nothing of grid positions.
    QList<std::pair<int, int>> clientes;
    for (const QModelIndex &i : linhas)
        clientes << std::pair{m_modelo->valor(i.row(), u"cdcli"_s).toInt(), m_modelo->valor(i.row(), u"cdemp"_s).toInt()};
    try {
        novaLista()->TrocarEmLote(lote, r.valor.toInt(), clientes);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MostraMensagem(u"Concluído!"_s);
    recarregarLista();
}

// Copies the value of the current cell to the same column of the customers in the list, including
// those on pages not read yet.
void Tf_CadcliNv::PreencherColuna()
{
    if (!gravarLinhaNova())
        return;
    const QModelIndex atual = DBGrid1->currentIndex();
    // With no current cell the name is empty and goes through the same test as a column that may
    // not be filled.
    const QString coluna = atual.isValid() ? ModeloDaListaDeClientes::ColunasDaGrade().value(atual.column()) : QString();
    if (!ListaDeClientes::PodePreencher(coluna)) {
        MostraMensagem(u"Este campo não é válido!"_s);
        return;
    }
    // The customers listed, as the list was read: a filter typed in the
    // panel since then, or a customer shown alone by his phone, must not
    // reach customers the grid does not show. One customer alone already
    // holds his own value.
    const std::optional<FiltroDeClientes> listado = m_modelo->FiltroDaLista();
    if (!listado)
        return;
    // Value and code are kept before anything is reloaded: the first is what gets written, the
    // second is where the grid returns at the end.
    const QVariant valor = m_modelo->valor(atual.row(), coluna);
    const int cdcli = m_modelo->valor(atual.row(), u"cdcli"_s).toInt();
    // Those the grid holds: the rows it has read (one inactivated elsewhere
    // since among them) and the rest of the list.
    QList<ListaDeClientes::Chave> clientes;
    try {
        clientes = m_modelo->ChavesDaLista();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The question shows the text as the grid displays it, while the raw value is what goes to the
    // database.
    const QString mostrado = m_modelo->data(atual, Qt::DisplayRole).toString().trimmed();
    if (!MensagemSimNao(u"Alterar %1 clientes da consulta para %2?"_s.arg(contagem(clientes.size()), mostrado)))
        return;
    try {
        novaLista()->PreencherColuna(clientes, coluna, valor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    recarregarLista();
    irPara(cdcli);
}

// The parameter is the position where the row goes in. Only one unsaved row can exist at a time,
// so a second request is ignored until the first is written or dropped.
void Tf_CadcliNv::adicionarLinha(int linha)
{
    // A new customer: the right of "Incluir".
    if (!btNovo->isEnabled() || m_modelo->LinhaNova() >= 0)
        return;
    // Of the company of the row it is added beside, as the list carries
    // it; on an empty list, of the company logged in.
    const int aoLado = qMin(DBGrid1->currentIndex().row(), m_modelo->rowCount() - 1);
    QVariant cdemp = aoLado >= 0 ? m_modelo->valor(aoLado, u"cdemp"_s) : QVariant();
    // Covers both an empty list, where aoLado is -1, and a neighbour whose company is null.
    if (cdemp.isNull())
        cdemp = m_contexto.EmpresaAtual().field(u"CDEMP");
    const int nova = m_modelo->NovaLinha(linha, cdemp);
    if (nova < 0)
        return;
    // Stays in the column the user was in; without a current cell the column would be -1, so the
    // first one is taken.
    const int coluna = qMax(DBGrid1->currentIndex().column(), 0);
    DBGrid1->setCurrentIndex(m_modelo->index(nova, coluna));
}

// True means the caller may go on, either because nothing was pending or because the row is now
// stored. False means the row is still pending, and the caller has to stop before it reloads or
// acts on the list.
bool Tf_CadcliNv::gravarLinhaNova()
{
    if (m_modelo->LinhaNova() < 0)
        return true;
    if (!m_modelo->GravarLinhaNova(m_contexto.Relogio().now()))
        return false;
    linhaAtualMudou();
    return true;
}

void Tf_CadcliNv::SpeedButton4Click()
{
    if (!gravarLinhaNova())
        return;
    const int linha = DBGrid1->currentIndex().row();
    if (m_modelo->rowCount() == 0 || linha < 0) {
        MensagemOK(u"Para fazer o agendamento, você precisa definir um cliente!"_s);
        return;
    }
    // The dialog lives on the stack, so its fields must be filled before exec(), and it is
    // destroyed once the dialog is closed.
    TF_LigaCli log(m_contexto, this);
    log.cdcli = m_modelo->valor(linha, u"cdcli"_s).toString();
    log.empcli = m_modelo->valor(linha, u"cdemp"_s).toString();
    log.sistema = u"TELEMARKETING"_s;
    log.exec();
}

// Serves three kinds of object at once: the grid's keys, the filter boxes when they lose the
// focus, and the radio buttons. Returning true keeps the key from the grid; false lets it carry
// on.
bool Tf_CadcliNv::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_F7) {
            PreencherColuna();
            return true;
        }
        // The filter sees the key before the grid does, so L opens the calls instead of starting
        // the edit of a cell with that letter.
        if (k->key() == Qt::Key_L) {
            SpeedButton4Click();
            return true;
        }
        // A row added: Insert over the current row, or Down on the last one
        // once every page is read; Esc drops it, and on it either key writes it.
        const int linha = DBGrid1->currentIndex().row();
        const int nova = m_modelo->LinhaNova();
        // Row 49 of 50 is not the last while more pages wait, and Down then stays an ordinary
        // move. On an empty list both sides are -1, so Down adds the first row.
        const bool naUltima = linha == m_modelo->rowCount() - 1 && !m_modelo->canFetchMore({});
        // Keys with a modifier pass by, so Shift with Down still extends the selection.
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && naUltima))) {
            if (nova >= 0 && linha == nova)
                gravarLinhaNova();
            else
                adicionarLinha(k->key() == Qt::Key_Insert ? qMax(linha, 0) : m_modelo->rowCount());
            return true;
        }
        // Esc is taken only on the pending row itself; on other rows it goes on to the grid.
        if (k->key() == Qt::Key_Escape && nova >= 0 && linha == nova) {
            m_modelo->DescartarLinhaNova();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && QApplication::focusWidget() != DBGrid1)
            return false; // the Enter that ends a cell's edit, passed on by its editor
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // A row that could not be written keeps the grid where it is, and the Enter ends here.
            if (!gravarLinhaNova())
                return true;
            // The equipment register of the customer; where it is not
            // available, the customer's own register.
            const int linha = DBGrid1->currentIndex().row();
            QWidget *equipamento =
                linha >= 0 ? m_contexto.Telas().criar(u"TFRMEquipamento"_s, m_contexto, this) : nullptr;
            if (!equipamento) {
                btAlterarClick();
                return true;
            }
            // The registry may give another kind of screen under this name. Only a TFRMEquipamento
            // has the fields filled below; another kind is run as it is in the else branch.
            if (auto *registro = qobject_cast<TFRMEquipamento *>(equipamento)) {
                // Deletes the screen at the end of this block, also after an Error. A deleted
                // widget leaves its parent's list of children, so it is not deleted twice.
                const std::unique_ptr<QWidget> dono(equipamento);
                const auto texto = [&](const char *coluna) {
                    return m_modelo->valor(linha, QString::fromLatin1(coluna)).toString().trimmed();
                };
                try {
                    const int cdcli = m_modelo->valor(linha, u"cdcli"_s).toInt();
                    const std::unique_ptr<TT_CLI> cliente = clienteGravado(cdcli);
                    // The throw leads to the catch below, which falls back to the customer's
                    // register, the same way out as for an Error from the equipment screen.
                    if (!cliente)
                        throw Error(u"Cliente não encontrado."_s);
                    // The code is padded to six digits: 42 gives "000042-" followed by the name.
                    registro->lbcliente->setText(u"%1-%2"_s.arg(cdcli, 6, 10, QChar(u'0')).arg(texto("decli")));
                    registro->pnFone->setText(TFRMEquipamento::Telefone(texto("dddcli"), texto("fonecli")));
                    registro->cidcli = texto("cidcli");
                    registro->estcli = texto("estcli");
                    registro->dddcli = texto("dddcli");
                    registro->fonecli = texto("fonecli");
                    registro->CDCLI = texto("cdcli");
                    registro->empcli = texto("cdemp");
                    registro->emailcli = texto("emailcli");
                    // Opened from the list, there is no order to hand a piece to.
                    registro->btnConfirmar->setEnabled(false);
                    registro->execute(*cliente);
                } catch (const Error &) {
                    btAlterarClick();
                }
            } else {
                ExecutarTelaEDescartar(equipamento);
            }
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        // A code typed makes the period meaningless for that search.
        for (QLineEdit *e : {edtCodigo, edtcnpj, edtVende, edtGrupo, edtPortador})
            if (objeto == e && !e->text().isEmpty()) {
                // Happens as the box is left, before the query is started. The name, city,
                // district, address and responsible boxes are not in the list, so they are
                // combined with the period.
                ini->clear();
                fin->clear();
            }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    // Any key pressed on a date kind moves the focus to the start of the period. The event is not
    // consumed, so the radio button still gets the key.
    if (qobject_cast<QRadioButton *>(objeto)) {
        ini->setFocus();
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::registers
