/*
 * Lists the customers with titles to collect under a filter, then shows the titles and settlements
 * of the selected one so they can be marked, changed, printed or settled. BitBtn1Click stores the
 * filter in m_filtro and the customers in m_clientes; MostrarDetalhes later reads the titles with
 * that stored filter. Grid rows index these lists directly, so rows and lists have to change
 * together. Marks are kept apart, as autocod values in m_marcas, and feed the collection letter,
 * the base-date panel and the interest and costs dialogs.
 */
#include "finance/forms/Tf_ConsResuCobranca.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/Tf_alterarJurosPorTitulo.h"
#include "finance/receivables/CartasDeCobranca.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_LigaCli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Settling a title is the receivables settlement's right, however it is reached.
const QString DireitoDeBaixar = u"BaixaContasaReceber1"_s;

// The customer grid's columns.
enum ColunaDoResumo { RCodigo, RNome, RFone, RCelular, RQtde, RTotal, RBloqueio };
// The title grid's columns.
enum ColunaDoTitulo {
    // The values are column positions counted from 0, so TNota is 5. They must match the nineteen
    // titles given to DBGrid2 and the nineteen texts built in mostrarLinhaDoTitulo; a column added
    // in one place has to be added in all three.
    TEmp, TTitulo, TSeq, TEmissao, TValor, TNota, TVencto, TDataBase, TDias, TJurPerc, TJuros, TMulPerc, TMulta,
    TCustas, TPago, TDesconto, TTotal, TBco, TVendedor
};

QString dia(const QDate &d, const QString &formato = u"dd/MM/yy"_s)
{
    // A missing date becomes an empty cell. The short year is the default, and the base-date panel
    // passes its own format with four digits.
    return d.isValid() ? d.toString(formato) : QString();
}

// A daily rate shows two decimals, and its third when it has one: 0,33
// and 0,125 each as typed.
QString taxaAoDia(Currency taxa)
{
    // Three decimals are written and at most one closing zero is dropped: 0,330 becomes 0,33,
    // 0,125 stays, and 1,000 becomes 1,00. Since just one zero goes, two decimals remain.
    QString t = taxa.toString(3, false);
    if (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

// The lookups of the head, of a customer or of the company: the name and
// documents first, then the code and where they are, under the same
// titles; the code chosen, or empty.
QString ConsultarCodigo(shell::IContextoDoMenu &contexto, const QString &tabela, const QStringList &campos)
{
    shell::PedidoDeConsulta p;
    p.campos = campos;
    p.titulos = {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s};
    p.tabela = tabela;
    // The code has to be the fourth field of the list, both to be returned here and to stand under
    // "Código" in the titles. The two callers pass cdcli and cdemp in that place.
    p.campoRetorno = campos.at(3);
    return contexto.Dialogos().Consultar(p).valor.trimmed();
}

} // namespace

// Builds the head and the two tabs, fills the combos, and connects the signals last, so the setup
// does not set off the handlers. No consultation runs here: the customer list stays empty until
// the user asks for one.
Tf_ConsResuCobranca::Tf_ConsResuCobranca(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_ConsResuCobranca"_s);
    setWindowTitle(u"Consulta Resumida de Cobrança"_s);

    Edit1 = Caixa(this, "Edit1", 9);
    lbCliente = Rotulo(this, "lbCliente");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    Edit2 = Caixa(this, "Edit2", 9);
    lbEmpresa = Rotulo(this, "lbEmpresa");
    SpeedButton5 = Botao(this, "SpeedButton5", u"F2"_s);
    cbban = Combo(this, "cbban");
    BitBtn1 = Botao(this, "BitBtn1", u"Ok"_s);
    QHBoxLayout *periodo = PeriodoDeHoje(this, contexto, ini, fin);
    // These two texts are the period printed on the customer list. Taking them here gives a list
    // printed before the first consultation a period too; BitBtn1Click replaces them afterwards.
    m_iniConsultado = ini->text();
    m_finConsultado = fin->text();

    auto *cab = new QFormLayout;
    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(Edit1);
    linhaCliente->addWidget(SpeedButton1);
    linhaCliente->addWidget(lbCliente, 1);
    cab->addRow(u"Cliente"_s, linhaCliente);
    cab->addRow(u"Período de"_s, periodo);
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(Edit2);
    linhaEmpresa->addWidget(SpeedButton5);
    linhaEmpresa->addWidget(lbEmpresa, 1);
    cab->addRow(u"Empresa"_s, linhaEmpresa);
    auto *linhaPortador = new QHBoxLayout;
    linhaPortador->addWidget(cbban, 1);
    linhaPortador->addWidget(BitBtn1);
    cab->addRow(u"Portador"_s, linhaPortador);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);

    // "Resumo por Cliente".
    tabResumo = new QWidget(PageControl1);
    DBGrid1 = Grade(tabResumo, "DBGrid1",
                    {u"Código"_s, u"Nome"_s, u"Fone"_s, u"Celular"_s, u"Qtde Doc"_s, u"Total"_s, u"Bloqueio"_s});
    // The cells are read only; the block code is changed through the combo box that mostrarResumo
    // places in each row.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbNClientes = Rotulo(tabResumo, "lbNClientes");
    lbQtdeTitulos = Rotulo(tabResumo, "lbQtdeTitulos");
    lbTotalPrincipal = Rotulo(tabResumo, "lbTotalPrincipal");
    lbEmail = Rotulo(tabResumo, "lbEmail");
    cbcid = Combo(tabResumo, "cbcid");
    cbempcad = Combo(tabResumo, "cbempcad");
    rbCliente = new QRadioButton(u"Cliente"_s, tabResumo);
    rbCidadeBairro = new QRadioButton(u"Cidade/Bairro"_s, tabResumo);
    rbTotal = new QRadioButton(u"Total"_s, tabResumo);
    rbCliente->setChecked(true);
    chkFantasia = new QCheckBox(u"Por Nome Fantasia"_s, tabResumo);
    chkEntregues = new QCheckBox(u"Mostrar Somente Entregues"_s, tabResumo);
    btLigacoes = Botao(tabResumo, "btLigacoes", u"Ligações"_s);
    btRemover = Botao(tabResumo, "btRemover", u"-"_s);
    BitBtn7 = Botao(tabResumo, "BitBtn7", u"Imprimir"_s);
    BitBtn7->setToolTip(u"Listagem"_s);
    BitBtn9 = Botao(tabResumo, "BitBtn9", u"Cobrar Tudo"_s);
    BitBtn9->setToolTip(u"Imprimir carta de cobrança pra todos da lista"_s);
    btFechar = Botao(tabResumo, "btFechar", u"Fechar"_s);
    {
        auto *l = new QVBoxLayout(tabResumo);
        l->addWidget(DBGrid1, 1);
        auto *contas = new QHBoxLayout;
        for (auto [rotulo, valor] : {std::pair{u"Nº Clientes"_s, lbNClientes}, std::pair{u"Qtde Títulos"_s, lbQtdeTitulos},
                                     std::pair{u"Total Principal"_s, lbTotalPrincipal}}) {
            contas->addWidget(new QLabel(rotulo, tabResumo));
            contas->addWidget(valor);
        }
        contas->addStretch();
        contas->addWidget(new QLabel(u"Email: "_s, tabResumo));
        contas->addWidget(lbEmail, 1);
        l->addLayout(contas);
        auto *filtros = new QHBoxLayout;
        filtros->addWidget(new QLabel(u"Cidade"_s, tabResumo));
        filtros->addWidget(cbcid, 1);
        filtros->addWidget(new QLabel(u"Empresa Cad:"_s, tabResumo));
        filtros->addWidget(cbempcad);
        auto *ordem = new QGroupBox(u"Ordenar"_s, tabResumo);
        auto *ol = new QHBoxLayout(ordem);
        ol->addWidget(rbCliente);
        ol->addWidget(rbCidadeBairro);
        ol->addWidget(rbTotal);
        filtros->addWidget(ordem);
        filtros->addWidget(chkFantasia);
        filtros->addWidget(chkEntregues);
        l->addLayout(filtros);
        auto *botoes = new QHBoxLayout;
        botoes->addWidget(btLigacoes);
        botoes->addWidget(btRemover);
        botoes->addStretch();
        botoes->addWidget(BitBtn7);
        botoes->addWidget(BitBtn9);
        botoes->addWidget(btFechar);
        l->addLayout(botoes);
    }
    PageControl1->addTab(tabResumo, u"Resumo por Cliente"_s);

    // "Detalhes do Cliente".
    tabDetalhes = new QWidget(PageControl1);
    lbCodigo = Rotulo(tabDetalhes, "lbCodigo");
    lbNome = Rotulo(tabDetalhes, "lbNome");
    lbFone = Rotulo(tabDetalhes, "lbFone");
    DBGrid2 = Grade(tabDetalhes, "DBGrid2",
                    {u"Emp"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Valor"_s, u"Nota"_s, u"Vencto"_s, u"Data Base"_s,
                     u"Dias"_s, u"Jur%"_s, u"Juros"_s, u"Mul%"_s, u"Multa"_s, u"Custas"_s, u"Valor Pago"_s,
                     u"Desconto"_s, u"Total"_s, u"BCO"_s, u"Vendedor"_s});
    // Typing, the edit key or a double click can open an editor, but mostrarLinhaDoTitulo asks for
    // an editable cell only in "Mul%" and "Custas". What is typed there is stored by
    // celulaDoTituloMudou.
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid3 = Grade(tabDetalhes, "DBGrid3",
                    {u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Vencimento"_s, u"Valor Tit"_s, u"Baixa"_s, u"Dias"_s,
                     u"Valor Baixa"_s, u"Pagamento"_s, u"Conta"_s, u"Usuário"_s, u"Vendedor"_s});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbPrincipal = Rotulo(tabDetalhes, "lbPrincipal");
    lbJuros = Rotulo(tabDetalhes, "lbJuros");
    lbMultas = Rotulo(tabDetalhes, "lbMultas");
    lbPorConta = Rotulo(tabDetalhes, "lbPorConta");
    lbSaldo = Rotulo(tabDetalhes, "lbSaldo");
    lbPagamentos = Rotulo(tabDetalhes, "lbPagamentos");
    SpeedButton2 = Botao(tabDetalhes, "SpeedButton2", u"%"_s);
    SpeedButton2->setToolTip(u"Alterar percentual de juros para todos"_s);
    btAltCustas = Botao(tabDetalhes, "btAltCustas", u"Custas"_s);
    btAltCustas->setToolTip(u"Alterar Custas"_s);
    BitBtn6 = Botao(tabDetalhes, "BitBtn6", u"Data Base"_s);
    BitBtn4 = Botao(tabDetalhes, "BitBtn4", u"Imprimir"_s);
    BitBtn11 = Botao(tabDetalhes, "BitBtn11", u"Imprimir Cobrança"_s);
    BitBtn5 = Botao(tabDetalhes, "BitBtn5", u"eMail"_s);
    btBaixar = Botao(tabDetalhes, "btBaixar", u"Baixar"_s);
    btLigacoes2 = Botao(tabDetalhes, "btLigacoes2", u"Ligações"_s);
    btFechar2 = Botao(tabDetalhes, "btFechar2", u"Fechar"_s);

    pnlDataBase = new QGroupBox(u"Data Base"_s, tabDetalhes);
    pnlDataBase->setObjectName(u"pnlDataBase"_s);
    sgDadosTitulos = Grade(pnlDataBase, "sgDadosTitulos", {QString(), u"Titulo"_s, u"Emissão"_s, u"Vencimento"_s,
                                                           u"Data Base"_s});
    sgDadosTitulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    data = new QDateEdit(pnlDataBase);
    data->setObjectName(u"data"_s);
    data->setCalendarPopup(true);
    data->setDisplayFormat(u"dd/MM/yyyy"_s);
    cbAplicar = new QCheckBox(u"Aplicar Data Nos Títulos"_s, pnlDataBase);
    BitBtn8 = Botao(pnlDataBase, "BitBtn8", u"+"_s);
    BitBtn8->setToolTip(u"Gerar Data Base"_s);
    BitBtn10 = Botao(pnlDataBase, "BitBtn10", u"Sair"_s);
    {
        auto *pl = new QVBoxLayout(pnlDataBase);
        pl->addWidget(sgDadosTitulos);
        auto *pb = new QHBoxLayout;
        pb->addWidget(new QLabel(u"Data Base"_s, pnlDataBase));
        pb->addWidget(data);
        pb->addWidget(cbAplicar);
        pb->addWidget(BitBtn8);
        pb->addWidget(BitBtn10);
        pl->addLayout(pb);
    }
    // The panel stays hidden until AbrirDataBase has titles to put in it.
    pnlDataBase->hide();
    {
        auto *l = new QVBoxLayout(tabDetalhes);
        auto *quem = new QHBoxLayout;
        quem->addWidget(lbCodigo);
        quem->addWidget(lbNome, 1);
        quem->addWidget(lbFone);
        l->addLayout(quem);
        l->addWidget(DBGrid2, 2);
        auto *totais = new QHBoxLayout;
        for (auto [rotulo, valor] : {std::pair{u"Principal"_s, lbPrincipal}, std::pair{u"Juros"_s, lbJuros},
                                     std::pair{u"Multas"_s, lbMultas}, std::pair{u"Por Conta"_s, lbPorConta},
                                     std::pair{u"Saldo"_s, lbSaldo}}) {
            totais->addWidget(new QLabel(rotulo, tabDetalhes));
            totais->addWidget(valor);
        }
        totais->addStretch();
        totais->addWidget(new QLabel(u"* marcados para baixa (ESPAÇO)"_s, tabDetalhes));
        l->addLayout(totais);
        l->addWidget(pnlDataBase);
        auto *pag = new QHBoxLayout;
        pag->addWidget(new QLabel(u"Pagamentos -->"_s, tabDetalhes));
        pag->addWidget(lbPagamentos);
        pag->addStretch();
        l->addLayout(pag);
        l->addWidget(DBGrid3, 1);
        auto *botoes = new QHBoxLayout;
        for (QPushButton *b : {SpeedButton2, btAltCustas, BitBtn6, BitBtn4, BitBtn11, BitBtn5, btBaixar, btLigacoes2})
            botoes->addWidget(b);
        botoes->addStretch();
        botoes->addWidget(btFechar2);
        l->addLayout(botoes);
    }
    PageControl1->addTab(tabDetalhes, u"Detalhes do Cliente"_s);

    auto *l = new QVBoxLayout(this);
    l->addLayout(cab);
    l->addWidget(PageControl1, 1);
    // The theme's background behind the whole desk, and the common grid style.
    CoresDoTema(this, m_contexto);
    // The period is made after the company: Tab, as Enter, goes from the
    // customer to the period and on to the company, as the boxes stand.
    setTabOrder(SpeedButton1, ini);
    setTabOrder(ini, fin);
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, ini, fin, Edit2})
        .enterPassa({SpeedButton1, SpeedButton5})
        .somenteDigitos(Edit1, u"\rInforme somente números!"_s);

    // The lists of the head.
    try {
        Session &s = m_contexto.DM().Conexao();
        // This entry must stay at index 0, because filtro() takes an index above 0 as a chosen
        // carrier. It carries no code of its own.
        cbban->addItem(u"< Todos >"_s);
        QSet<int> vistos;
        for (const ItemDaLista &b : ListasDaFinanca(s).BancosDistintos()) {
            // A carrier whose code is not a whole number is left out, and so is a repeated one.
            // Codes "7" and "007" both read as 7, so the first met gives the entry "00007 - ..."
            // and the second is skipped.
            bool ok = false;
            const int codigo = b.codigo.toString().toInt(&ok);
            if (!ok || vistos.contains(codigo))
                continue;
            vistos.insert(codigo);
            cbban->addItem(u"%1 - %2"_s.arg(codigo, 5, 10, QChar(u'0')).arg(b.texto), codigo);
        }
        registers::PreencherEmpresas(cbempcad, s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    encherCidades();
    // The cities depend on the period typed in the head, so the list is read again when the user
    // opens it.
    EncherAoAbrir(cbcid, [this] { encherCidades(); });
    data->setDate(m_contexto.Relogio().today());
    // This only sets the state of the button. Baixar asks for the same right again before it opens
    // the settlement form.
    btBaixar->setEnabled(m_contexto.Direitos().possui(DireitoDeBaixar));

    // Keys and lookups.
    for (QLineEdit *e : {Edit1, ini, fin})
        F2Pesquisa(e, [this] { SpeedButton1->click(); });
    F2Pesquisa(Edit2, [this] { SpeedButton5->click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString codigo = ConsultarCodigo(
            m_contexto, u"t_cli"_s,
            {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s});
        // An empty code means nothing was chosen, and the box keeps what it had. The label is
        // refreshed by hand below because setText does not emit editingFinished.
        if (!codigo.isEmpty()) {
            Edit1->setText(codigo);
            Edit1->setFocus();
        }
        atualizarRotulo(Edit1, lbCliente, u"Todos"_s);
    });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        const QString codigo = ConsultarCodigo(
            m_contexto, u"t_emp"_s,
            {u"deemp"_s, u"cnpjemp"_s, u"ieemp"_s, u"cdemp"_s, u"endemp"_s, u"baiemp"_s, u"cidemp"_s});
        if (!codigo.isEmpty())
            Edit2->setText(codigo);
        atualizarRotulo(Edit2, lbEmpresa, u"Todas"_s);
    });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        atualizarRotulo(Edit1, lbCliente, u"Todos"_s);
    });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        atualizarRotulo(Edit2, lbEmpresa, u"Todas"_s);
    });

    // What reruns the consultation.
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsResuCobranca::BitBtn1Click);
    // QComboBox emits activated only when the user picks an entry, so refilling the cities from
    // code does not rerun the consultation.
    connect(cbcid, &QComboBox::activated, this, &Tf_ConsResuCobranca::BitBtn1Click);
    // With clicked, picking another order runs the consultation once. The toggled signal would
    // also come from the radio button being switched off and run it twice.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chkFantasia, chkEntregues, rbCliente,
                                                                       rbCidadeBairro, rbTotal})
        connect(b, &QAbstractButton::clicked, this, &Tf_ConsResuCobranca::BitBtn1Click);

    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { clienteAtualMudou(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int coluna) {
        if (coluna != RBloqueio)
            AbrirCadastro();
    });
    // Both grids pass their key presses through eventFilter before handling them themselves.
    DBGrid1->installEventFilter(this);
    DBGrid2->installEventFilter(this);
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid2, {TMulPerc, TCustas});
    // cellChanged is also emitted when code sets an item. The methods that fill DBGrid2 therefore
    // block its signals; otherwise drawing a row would be handled as if the user had typed in it.
    connect(DBGrid2, &QTableWidget::cellChanged, this, &Tf_ConsResuCobranca::celulaDoTituloMudou);
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { AlternaTituloEmNegrito(DBGrid2, coluna); });
    // A double click marks the title, except on the two editable columns, where it has to open the
    // editor instead.
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (coluna != TMulPerc && coluna != TCustas)
            Marcar(linha);
    });
    // The titles are read afresh each time the detail tab is entered and dropped when it is left.
    // The marks are not cleared on leaving, so they survive a look at the summary; on return,
    // manterMarcasDosTitulos keeps those that belong to the customer then selected.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) == tabDetalhes)
            MostrarDetalhes();
        else {
            m_titulos.clear();
            m_baixas.clear();
            mostrarTitulos();
        }
    });
    connect(btRemover, &QPushButton::clicked, this, &Tf_ConsResuCobranca::RemoverCliente);
    connect(btLigacoes, &QPushButton::clicked, this, &Tf_ConsResuCobranca::AbrirLigacoes);
    connect(btLigacoes2, &QPushButton::clicked, this, &Tf_ConsResuCobranca::AbrirLigacoes);
    connect(BitBtn7, &QPushButton::clicked, this, &Tf_ConsResuCobranca::ImprimirLista);
    connect(BitBtn9, &QPushButton::clicked, this, &Tf_ConsResuCobranca::CobrarTudo);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_ConsResuCobranca::AlterarJuros);
    connect(btAltCustas, &QPushButton::clicked, this, &Tf_ConsResuCobranca::AlterarCustas);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_ConsResuCobranca::AbrirDataBase);
    connect(BitBtn8, &QPushButton::clicked, this, &Tf_ConsResuCobranca::GravarDataBaseClick);
    connect(BitBtn10, &QPushButton::clicked, pnlDataBase, &QWidget::hide);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsResuCobranca::ImprimirExtrato);
    connect(BitBtn11, &QPushButton::clicked, this, &Tf_ConsResuCobranca::ImprimirCobranca);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_ConsResuCobranca::EnviarPorEmail);
    connect(btBaixar, &QPushButton::clicked, this, &Tf_ConsResuCobranca::Baixar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFechar2, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_ConsResuCobranca::~Tf_ConsResuCobranca()
{
    // The child boxes are still alive here, since QWidget deletes its children after this body has
    // run.
    DesligarCaixas(this);
}

// An empty box shows the given text for "all", and a code that is not a number leaves the label
// blank. The label is cleared before the lookup, so a failing query does not leave the previous
// name beside a new code. The code goes through an int first, so "0012" is looked up as 12.
void Tf_ConsResuCobranca::atualizarRotulo(QLineEdit *caixa, QLabel *rotulo, const QString &vazio)
{
    const QString codigo = caixa->text().trimmed();
    if (codigo.isEmpty()) {
        rotulo->setText(vazio);
        return;
    }
    bool ok = false;
    const int n = codigo.toInt(&ok);
    rotulo->clear();
    if (!ok)
        return;
    try {
        // Edit1 holds a customer of the chosen company, Edit2 a company.
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        rotulo->setText(caixa == Edit1
                            ? listas.NomeDoCliente(QString::number(n), cbempcad->currentText().trimmed().toInt())
                                  .value_or(QString())
                            : listas.RazaoDaEmpresa(n));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Both dates are read and the query is run before the combo is cleared, which is what lets an
// error leave the old entries in place.
void Tf_ConsResuCobranca::encherCidades()
{
    try {
        const QString escolhida = cbcid->currentText();
        const QStringList cidades = CidadesEmCobranca(m_contexto.DM().Conexao(), LerData(ini->text(), u"Período de"_s),
                                                      LerData(fin->text(), u"até"_s));
        const QSignalBlocker b(cbcid);
        cbcid->clear();
        cbcid->addItem(QString());
        cbcid->addItems(cidades);
        // The city chosen before is found again by its text. If the new period no longer has it,
        // findText gives -1 and max turns that into 0, the blank entry.
        cbcid->setCurrentIndex(std::max(0, int(cbcid->findText(escolhida))));
    } catch (const Error &) {
        // A date being typed: the list stays as it was until it reads.
    }
}

// Reads the head and the summary options into one filter. An Error from a field that cannot be
// read is not caught here; BitBtn1Click handles it.
FiltroDaCobranca Tf_ConsResuCobranca::filtro() const
{
    FiltroDaCobranca f;
    f.cliente = Edit1->text().trimmed();
    f.empresaDoCadastro = cbempcad->currentText().trimmed().toInt();
    f.ini = LerData(ini->text(), u"Período de"_s);
    f.fin = LerData(fin->text(), u"até"_s);
    f.empresa = LerInteiro(Edit2->text().trimmed(), u"Empresa"_s);
    // An empty optional stands for all carriers, which keeps that choice distinct from a carrier
    // whose code is 0.
    f.portador = cbban->currentIndex() > 0 ? std::optional<int>(cbban->currentData().toInt()) : std::nullopt;
    EscolherCidadeDaCobranca(f, cbcid->currentText());
    f.somenteEntregues = chkEntregues->isChecked();
    f.porNomeFantasia = chkFantasia->isChecked();
    f.ordem = rbTotal->isChecked()          ? FiltroDaCobranca::Ordem::Total
              : rbCidadeBairro->isChecked() ? FiltroDaCobranca::Ordem::CidadeBairro
                                            : FiltroDaCobranca::Ordem::Cliente;
    return f;
}

void Tf_ConsResuCobranca::BitBtn1Click()
{
    // Marks and lists are emptied before anything is read, so a failure cannot leave old titles
    // marked under a new filter.
    m_marcas.limpar();
    m_clientes.clear();
    m_titulos.clear();
    m_baixas.clear();
    try {
        // The filter is kept in the object because MostrarDetalhes and CobrarTudo use it later to
        // read titles; these must match the customers listed, even if the fields have been edited
        // since.
        m_filtro = filtro();
        // The texts are stored after filtro() has read both dates, so a date that does not parse
        // is not kept as the period of the list.
        m_iniConsultado = ini->text();
        m_finConsultado = fin->text();
        m_clientes = ResumoDeCobranca(m_contexto.DM().Conexao(), m_filtro);
    } catch (const Error &e) {
        // The list stays empty until a consultation reads: the detail tab,
        // in view or not, keeps nothing of the customer shown before.
        mostrarResumo();
        MostrarDetalhes();
        MensagemDoErro(e);
        return;
    }
    mostrarResumo();
    // If the detail tab was in front, this change runs the tab handler, which redraws the title
    // grids from the lists emptied above.
    PageControl1->setCurrentWidget(tabResumo);
    DBGrid1->setFocus();
}

void Tf_ConsResuCobranca::mostrarResumo()
{
    // While the grid is being refilled its rows and m_clientes do not match, so clienteAtualMudou
    // ignores the cell changes until the flag is lowered.
    m_mostrando = true;
    // Going through zero rows discards the old items together with their combo boxes.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_clientes.size()));
    // The blank entry with code 0 comes first. A customer whose code is not in the list also shows
    // it, since findData gives -1 and max turns that into 0. If the query for the codes fails, the
    // blank entry is the only one offered.
    QList<std::pair<int, QString>> bloqueios{{0, QString()}};
    try {
        for (const ItemDaLista &b : ListasDaFinanca(m_contexto.DM().Conexao()).Bloqueios())
            bloqueios << std::pair{b.codigo.toInt(), b.texto};
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    for (int r = 0; r < m_clientes.size(); ++r) {
        const ClienteEmCobranca &c = m_clientes[r];
        DBGrid1->setItem(r, RCodigo, Celula(u"%1"_s.arg(c.cdcli, 6, 10, QChar(u'0'))));
        DBGrid1->setItem(r, RNome, Celula(c.decli));
        DBGrid1->setItem(r, RFone, Celula(c.fonecli));
        DBGrid1->setItem(r, RCelular, Celula(c.celcli));
        DBGrid1->setItem(r, RQtde, Celula(QString::number(c.qtdeTit)));
        DBGrid1->setItem(r, RTotal, Celula(DinheiroExibido(c.saldo)));
        auto *cb = new QComboBox(DBGrid1);
        for (const auto &[codigo, texto] : bloqueios)
            cb->addItem(texto, codigo);
        cb->setCurrentIndex(std::max(0, int(cb->findData(c.codbloq))));
        // The handler looks for its own box instead of keeping r, because a stored row number goes
        // stale: once row 2 is removed, the box created in row 5 sits in row 4.
        connect(cb, &QComboBox::activated, this, [this, cb] {
            // The row the box sits in now ("-" takes rows out above it).
            for (int linha = 0; linha < DBGrid1->rowCount(); ++linha)
                if (DBGrid1->cellWidget(linha, RBloqueio) == cb) {
                    bloqueioEscolhido(linha, cb->currentData().toInt());
                    // A code that could not be stored is not shown as his.
                    if (linha < m_clientes.size())
                        cb->setCurrentIndex(std::max(0, int(cb->findData(m_clientes[linha].codbloq))));
                }
        });
        DBGrid1->setCellWidget(r, RBloqueio, cb);
    }
    // The flag is lowered before a row is selected, so the selection is noticed. The call at the
    // end is needed for an empty list, where no cell becomes current and the old e-mail address
    // would stay on the label.
    m_mostrando = false;
    mostrarTotaisDoResumo();
    if (!m_clientes.isEmpty())
        DBGrid1->setCurrentCell(0, RNome);
    clienteAtualMudou();
}

void Tf_ConsResuCobranca::mostrarTotaisDoResumo()
{
    const TotaisDoResumo t = TotalizarResumo(m_clientes);
    lbNClientes->setText(QString::number(t.clientes));
    lbQtdeTitulos->setText(QString::number(t.titulos));
    lbTotalPrincipal->setText(DinheiroExibido(t.principal));
}

// Gives the index in m_clientes of the selected row, or -1 when there is none. The upper bound
// matters while the list has been emptied and the grid still has its old rows, as happens inside
// BitBtn1Click.
int Tf_ConsResuCobranca::clienteAtual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_clientes.size() ? r : -1;
}

void Tf_ConsResuCobranca::clienteAtualMudou()
{
    if (m_mostrando)
        return;
    const int r = clienteAtual();
    lbEmail->setText(r >= 0 ? m_clientes[r].emailcli.trimmed() : QString());
}

void Tf_ConsResuCobranca::bloqueioEscolhido(int linha, int codbloq)
{
    if (linha < 0 || linha >= m_clientes.size())
        return;
    ClienteEmCobranca &c = m_clientes[linha];
    // The database is written first and the list changes only on success. After a failure
    // c.codbloq still holds the old code, which the combo's handler then selects again.
    try {
        GravarBloqueio(m_contexto.DM().Conexao(), c.cdcli, c.cdemp, codbloq);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    c.codbloq = codbloq;
}

void Tf_ConsResuCobranca::RemoverCliente()
{
    const int r = clienteAtual();
    if (r < 0)
        return;
    // Only the list loses him; the three counters follow the rows left.
    m_clientes.removeAt(r);
    {
        // The list has already lost the customer while the grid still shows his row. A change of
        // current cell caused by removeRow is therefore ignored, and clienteAtualMudou is called
        // once the two agree again.
        m_mostrando = true;
        DBGrid1->removeRow(r);
        m_mostrando = false;
    }
    mostrarTotaisDoResumo();
    clienteAtualMudou();
}

// Reads the titles and settlements of the selected customer, using m_filtro and not the fields on
// screen, so they fit the summary he was picked from. It also serves as the refresh after the
// interest and costs dialogs and after the last base date is stored, and as the clean-up after a
// failed consultation.
void Tf_ConsResuCobranca::MostrarDetalhes()
{
    const int r = clienteAtual();
    m_titulos.clear();
    m_baixas.clear();
    if (r < 0) {
        // No customer in the list: nothing of the one shown before stays,
        // his marks neither, or a letter would charge titles off the screen.
        for (QLabel *l : {lbCodigo, lbNome, lbFone, lbPorConta})
            l->clear();
        m_marcas.limpar();
        descartarDataBaseDeOutros();
        mostrarTitulos();
        return;
    }
    const ClienteEmCobranca &c = m_clientes[r];
    lbCodigo->setText(u"%1"_s.arg(c.cdcli, 6, 10, QChar(u'0')));
    lbNome->setText(c.decli);
    lbFone->setText((c.dddcli + u' ' + c.fonecli).trimmed());
    lbPorConta->setText(DinheiroExibido(c.debito));
    try {
        Session &s = m_contexto.DM().Conexao();
        // The titles go to a local variable until the settlements have been read too. If either
        // query throws, m_titulos and m_baixas are both still empty from the start of the method.
        auto titulos = TitulosEmCobranca(s, m_filtro, c.cdcli, c.cdemp, m_contexto.Relogio().today());
        m_baixas = BaixasDoCliente(s, c.cdcli, c.cdemp);
        m_titulos = std::move(titulos);
    } catch (const Error &e) {
        // Nothing read stays listed, and no title marked before stays
        // selected under this customer's name.
        m_marcas.limpar();
        descartarDataBaseDeOutros();
        mostrarTitulos();
        MensagemDoErro(e);
        return;
    }
    // Marks are pruned before the grid is drawn, because mostrarLinhaDoTitulo colours each row by
    // them.
    manterMarcasDosTitulos();
    mostrarTitulos();
    if (!m_titulos.isEmpty())
        DBGrid2->setCurrentCell(0, TTitulo);
    DBGrid2->setFocus();
}

void Tf_ConsResuCobranca::manterMarcasDosTitulos()
{
    // Marks of another customer's titles do not carry over.
    QSet<int> daqui;
    for (const TituloEmCobranca &t : std::as_const(m_titulos))
        daqui.insert(t.autocod);
    // The loop walks a copy because alternar changes the set of marks. Every id visited is marked,
    // so switching it can only remove it. A title of the same customer that is no longer listed
    // loses its mark as well.
    for (int id : QSet<int>(m_marcas.ids()))
        if (!daqui.contains(id))
            m_marcas.alternar(id);
    descartarDataBaseDeOutros();
}

void Tf_ConsResuCobranca::descartarDataBaseDeOutros()
{
    // The base-date panel works on titles the detail tab shows: one left
    // open over titles no longer listed (another customer, a new
    // consultation) would date them unseen, so it closes with its list.
    QSet<int> daqui;
    for (const TituloEmCobranca &t : std::as_const(m_titulos))
        daqui.insert(t.autocod);
    // One missing title is enough to close the panel: with 10, 11 and 12 waiting and only 10 and
    // 12 listed, 11 drops the whole queue. The return must follow the clear, since the loop is
    // walking the very list that was emptied.
    for (const TituloEmCobranca &t : std::as_const(m_titulosDaDataBase))
        if (!daqui.contains(t.autocod)) {
            m_titulosDaDataBase.clear();
            m_proximaDataBase = 0;
            sgDadosTitulos->setRowCount(0);
            pnlDataBase->hide();
            return;
        }
}

void Tf_ConsResuCobranca::mostrarTitulos()
{
    const QSignalBlocker b(DBGrid2);
    DBGrid2->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r)
        mostrarLinhaDoTitulo(r);
    mostrarTotaisDosTitulos();
    DBGrid3->setRowCount(int(m_baixas.size()));
    Currency pagamentos;
    for (int r = 0; r < m_baixas.size(); ++r) {
        const BaixaDoCliente &x = m_baixas[r];
        // These twelve texts follow the order of the titles given to DBGrid3 in the constructor.
        const QStringList c{QString::number(x.nrtit), QString::number(x.seqtit), dia(x.dtreg), dia(x.ventit),
                            DinheiroExibido(x.valtit), dia(x.dtbai), QString::number(x.dias), DinheiroExibido(x.valor), x.detpg, x.decta,
                            x.codusu, x.deven};
        for (int i = 0; i < c.size(); ++i)
            DBGrid3->setItem(r, i, Celula(c[i]));
        pagamentos += x.valor;
    }
    lbPagamentos->setText(DinheiroExibido(pagamentos));
}

void Tf_ConsResuCobranca::mostrarLinhaDoTitulo(int r)
{
    // Marcar and celulaDoTituloMudou call this method with the signals on, so it needs its own
    // blocker. Inside mostrarTitulos, which has blocked them already, this one puts back the
    // blocked state it found.
    const QSignalBlocker b(DBGrid2);
    const TituloEmCobranca &t = m_titulos[r];
    const QStringList c{QString::number(t.codemp), QString::number(t.nrtit), QString::number(t.seqtit), dia(t.dtreg),
                        DinheiroExibido(t.valtit), t.numnf, dia(t.ventit), dia(t.base), QString::number(t.dias),
                        taxaAoDia(t.jurdia), DinheiroExibido(t.devido.juros), t.mulven.toString(2, false),
                        DinheiroExibido(t.devido.multa), DinheiroExibido(t.custas), DinheiroExibido(t.pctit), DinheiroExibido(t.vldesc), DinheiroExibido(t.devido.total),
                        QString::number(t.codpor), t.deven};
    const bool marcado = m_marcas.marcado(t.autocod);
    for (int i = 0; i < c.size(); ++i) {
        // New items replace the old ones in the row, so a title whose mark was taken off returns
        // to the default colour without being reset. The second argument is true for the two
        // columns the user may edit.
        QTableWidgetItem *item = Celula(c[i], i == TMulPerc || i == TCustas);
        if (marcado)
            item->setForeground(Qt::blue);
        DBGrid2->setItem(r, i, item);
    }
}

void Tf_ConsResuCobranca::mostrarTotaisDosTitulos()
{
    const TotaisDosTitulos t = TotalizarTitulos(m_titulos);
    lbPrincipal->setText(DinheiroExibido(t.principal));
    lbJuros->setText(DinheiroExibido(t.juros));
    lbMultas->setText(DinheiroExibido(t.multas));
    lbSaldo->setText(DinheiroExibido(t.saldo));
}

// Stores an edited fine percentage or cost and then brings the title, its row and the totals up to
// date. Changes in other columns, or in a row outside the list, are ignored.
void Tf_ConsResuCobranca::celulaDoTituloMudou(int linha, int coluna)
{
    if (linha < 0 || linha >= m_titulos.size() || (coluna != TMulPerc && coluna != TCustas))
        return;
    TituloEmCobranca &t = m_titulos[linha];
    // A "." that reaches the cell other than typed (pasted, set) is the
    // decimal comma too.
    const QString texto = DBGrid2->item(linha, coluna)->text().trimmed().replace(u'.', u',');
    AlteracaoDoTitulo a;
    try {
        // When LerDinheiro returns no value, the amount counts as zero.
        const Currency valor = LerDinheiro(texto, coluna == TMulPerc ? u"Mul%"_s : u"Custas"_s).value_or(Currency());
        // Only a value that differs is put into the change. Typing 2 over 2,00 leaves both
        // optionals empty and the title as it was, and the redraw at the end writes the cell as
        // 2,00 again.
        if (coluna == TMulPerc && valor != t.mulven)
            a.mulven = valor;
        if (coluna == TCustas && valor != t.custas)
            a.custas = valor;
        GravarAlteracaoDoTitulo(m_contexto.DM().Conexao(), {t.autocod, t.codemp}, a);
    } catch (const Error &e) {
        // The title has not been touched yet, so redrawing the row replaces the rejected text with
        // the values still in force.
        mostrarLinhaDoTitulo(linha);
        MensagemDoErro(e);
        return;
    }
    // The title in memory follows the database, never the other way round: these lines are reached
    // only after the write has gone through.
    if (a.mulven)
        t.mulven = *a.mulven;
    if (a.custas)
        t.custas = *a.custas;
    // The amounts that depend on the new value have to be worked out before the row and the totals
    // are drawn from them.
    t.recalcular();
    mostrarLinhaDoTitulo(linha);
    mostrarTotaisDosTitulos();
}

void Tf_ConsResuCobranca::Marcar(int linha)
{
    if (linha < 0 || linha >= m_titulos.size())
        return;
    // Only the mark changes: nothing of the title is written.
    m_marcas.alternar(m_titulos[linha].autocod);
    mostrarLinhaDoTitulo(linha);
    // Moving down lets the user mark a run of titles by repeating the space bar; on the last row
    // the selection stays. currentColumn is -1 when no cell is current, hence the lower limit of
    // 0.
    if (linha + 1 < DBGrid2->rowCount())
        DBGrid2->setCurrentCell(linha + 1, std::max(0, DBGrid2->currentColumn()));
}

// Tells whether at least one title is marked and warns the user when none is. It gathers nothing
// itself: callers take the ids from m_marcas afterwards.
bool Tf_ConsResuCobranca::ColetarTitulosMarcados()
{
    if (m_marcas.vazia()) {
        MensagemOK(u"Selecionar Títulos!!!"_s);
        return false;
    }
    return true;
}

void Tf_ConsResuCobranca::abrirDialogoDosTitulos(const QString &classe)
{
    // With no title marked the user is told so, also over an empty list.
    if (!ColetarTitulosMarcados() || m_titulos.isEmpty())
        return;
    // The pointer deletes the dialog when the method ends; without it the dialog would live on as
    // a child of this window. The form made for classe must be Tf_alterarJurosPorTitulo or derive
    // from it, otherwise the cast below gives null and the user is told it is not available.
    std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(classe, m_contexto, this));
    auto *dialogo = qobject_cast<Tf_alterarJurosPorTitulo *>(tela.get());
    if (!dialogo) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(classe));
        return;
    }
    dialogo->setStrCodAuto(m_marcas.comoLista());
    dialogo->setLbCliente(lbNome->text());
    // The dialog is given MostrarDetalhes as a callback, so the titles here can be read again when
    // it runs it.
    dialogo->setExecProcedure([this] { MostrarDetalhes(); });
    dialogo->exec();
}

void Tf_ConsResuCobranca::AlterarJuros()
{
    abrirDialogoDosTitulos(u"Tf_alterarJurosPorTitulo"_s);
}

void Tf_ConsResuCobranca::AlterarCustas()
{
    abrirDialogoDosTitulos(u"Tf_alterarCustasPorTitulo"_s);
}

// Opens the base-date panel over the marked titles, read again by their ids. They form a queue in
// m_titulosDaDataBase, with m_proximaDataBase as the index of the next one to date. An empty title
// list returns silently; a list with no marks brings the warning.
void Tf_ConsResuCobranca::AbrirDataBase()
{
    if (m_titulos.isEmpty() || !ColetarTitulosMarcados())
        return;
    try {
        m_titulosDaDataBase = TitulosMarcados(m_contexto.DM().Conexao(), m_marcas.ids(), m_contexto.Relogio().today());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_proximaDataBase = 0;
    sgDadosTitulos->setRowCount(int(m_titulosDaDataBase.size()));
    for (int r = 0; r < m_titulosDaDataBase.size(); ++r) {
        const TituloEmCobranca &t = m_titulosDaDataBase[r];
        // Column 0 is left blank, which puts the base date in column 4, the cell
        // GravarDataBaseClick rewrites.
        const QStringList c{QString(), QString::number(t.nrtit), dia(t.dtreg, u"dd/MM/yyyy"_s),
                            dia(t.ventit, u"dd/MM/yyyy"_s), dia(t.base, u"dd/MM/yyyy"_s)};
        for (int i = 0; i < c.size(); ++i)
            sgDadosTitulos->setItem(r, i, Celula(c[i]));
    }
    if (!m_titulosDaDataBase.isEmpty())
        sgDadosTitulos->setCurrentCell(0, 1);
    pnlDataBase->show();
}

void Tf_ConsResuCobranca::GravarDataBaseClick()
{
    // Nothing is left to date once the index reaches the end of the queue. The check also covers a
    // queue emptied by descartarDataBaseDeOutros.
    if (m_proximaDataBase >= m_titulosDaDataBase.size())
        return;
    QList<int> ids;
    // With three titles and the box unticked, each click dates one and the index goes 0, 1, 2, 3.
    // If the box is ticked after the first click, the next one dates indexes 1 and 2 together.
    const int ate = cbAplicar->isChecked() ? int(m_titulosDaDataBase.size()) : m_proximaDataBase + 1;
    for (int i = m_proximaDataBase; i < ate; ++i)
        ids << m_titulosDaDataBase[i].autocod;
    try {
        // The index moves on only after this write, so a click that failed can be repeated for the
        // same titles.
        GravarDataBase(m_contexto.DM().Conexao(), ids, data->date());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    for (int i = m_proximaDataBase; i < ate; ++i)
        sgDadosTitulos->item(i, 4)->setText(data->date().toString(u"dd/MM/yyyy"_s));
    m_proximaDataBase = ate;
    if (m_proximaDataBase < m_titulosDaDataBase.size()) {
        sgDadosTitulos->setCurrentCell(m_proximaDataBase, 1);
        return;
    }
    // The queue is emptied before MostrarDetalhes runs, so its check for titles no longer listed
    // has nothing to compare. The titles are then read again and the grid shows the dates just
    // stored.
    m_titulosDaDataBase.clear();
    pnlDataBase->hide();
    MostrarDetalhes();
}

ClienteEmCobranca Tf_ConsResuCobranca::clienteDasLinhas() const
{
    const int r = clienteAtual();
    // With no customer selected the documents get a default, empty one, so no row outside the list
    // is read.
    return r >= 0 ? m_clientes[r] : ClienteEmCobranca();
}

// montar runs inside the try, so an Error from a query made while building the document is shown
// just like one from opening it. The result tells callers whether they may go on: ImprimirCobranca
// keeps its marks on false, and ImprimirLista its shading.
bool Tf_ConsResuCobranca::abrirPdf(const std::function<report::Document()> &montar)
{
    try {
        AbrirRelatorioPdf(montar());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// The statement takes all the titles on screen from m_titulos, marked or not, without reading them
// again.
void Tf_ConsResuCobranca::ImprimirExtrato()
{
    if (m_titulos.isEmpty())
        return;
    abrirPdf([this] {
        return ExtratoDeCobranca(EmpresaDaCobrancaDe(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP()),
                                 clienteDasLinhas(), m_titulos, m_contexto.Relogio().now(), m_contexto.NomeDoSistema());
    });
}

void Tf_ConsResuCobranca::ImprimirCobranca()
{
    // Unlike the statement, this letter charges just the marked titles, and they are read again by
    // id when it is built.
    if (!ColetarTitulosMarcados())
        return;
    // A letter that could not be made keeps the marks for the next try.
    if (!abrirPdf([this] {
            Session &s = m_contexto.DM().Conexao();
            return CartaDeCobranca(EmpresaDaCobrancaDe(s, m_contexto.EmpresaAtual().CDEMP()), clienteDasLinhas(),
                                   TitulosMarcados(s, m_marcas.ids(), m_contexto.Relogio().today()),
                                   m_contexto.Relogio().today());
        }))
        return;
    // The marks go once the letter has been opened, and the rows are redrawn so that they lose the
    // blue.
    m_marcas.limpar();
    for (int r = 0; r < m_titulos.size(); ++r)
        mostrarLinhaDoTitulo(r);
}

void Tf_ConsResuCobranca::EnviarPorEmail()
{
    const int r = clienteAtual();
    if (r < 0 || m_titulos.isEmpty())
        return;
    // The letter of the titles on screen, as a file the user attaches to
    // the message he sends.
    const ClienteEmCobranca c = m_clientes[r];
    // Customer 42 gives "Cobranca-000042.pdf". The name depends on nothing but his code, so a new
    // letter takes the place of his previous one.
    const QString nome = VendrixHome::file(u"Cobranca-%1.pdf"_s.arg(c.cdcli, 6, 10, QChar(u'0')));
    try {
        const report::Document carta =
            CartaDeCobranca(EmpresaDaCobrancaDe(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP()), c,
                            m_titulos, m_contexto.Relogio().today());
        // The earlier letter stays in place until commit() succeeds, because QSaveFile works on a
        // temporary file until then.
        QSaveFile arquivo(nome);
        if (!arquivo.open(QIODevice::WriteOnly))
            throw Error(u"Não foi possível gravar \"%1\": %2"_s.arg(nome, arquivo.errorString()));
        report::writePdf(carta, arquivo);
        if (!arquivo.commit())
            throw Error(u"Não foi possível gravar \"%1\": %2"_s.arg(nome, arquivo.errorString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Set only after the file has been saved, so a failed attempt does not change the name kept
    // here.
    m_cartaPorEmail = nome;
    MensagemOK(u"A carta de cobrança foi gravada em %1 para ser enviada por e-mail."_s.arg(nome));
}

void Tf_ConsResuCobranca::ImprimirLista()
{
    // The shading carries over from one print to the next: a list of five customers switches it
    // for the following print, a list of four leaves it.
    const bool prateada = m_zebrado;
    // The period the listed customers were read for, not dates typed since.
    const bool impressa = abrirPdf([this, prateada] {
        return ClientesEmCobranca(m_clientes, m_iniConsultado, m_finConsultado, m_contexto.Relogio().now(), prateada);
    });
    // The switch turns with every row printed (a list that could not be
    // written printed none) and is not reset between prints.
    if (impressa && m_clientes.size() % 2 != 0)
        m_zebrado = !m_zebrado;
}

void Tf_ConsResuCobranca::CobrarTudo()
{
    const int primeiro = clienteAtual();
    if (primeiro < 0)
        return;
    // All the letters form one document. An Error on a single customer ends the whole run through
    // abrirPdf, and no partial set is opened.
    abrirPdf([this, primeiro] {
        Session &s = m_contexto.DM().Conexao();
        EmpresaDaCobranca empresa = EmpresaDaCobrancaDe(s, m_contexto.EmpresaAtual().CDEMP());
        // These letters carry the picture "LOGO.bmp" of the program's folder
        // when there is one.
        if (const QString logo = VendrixHome::file(u"LOGO.bmp"_s); QFileInfo(logo).isFile()) {
            // load returns false for a picture it cannot read, and the letters then keep the logo
            // that came with the company.
            QImage figura;
            if (figura.load(logo))
                empresa.logo = figura;
        }
        // The date is taken once, so all the letters carry the same day even if midnight passes
        // during the run.
        const QDate hoje = m_contexto.Relogio().today();
        // One letter per customer from the current one to the last, each
        // charging his titles as the list does.
        report::Document todas;
        // Customers above the selected one are left out: with ten in the list and index 3
        // selected, letters are made for indexes 3 to 9. The marks play no part here.
        for (int r = primeiro; r < m_clientes.size(); ++r) {
            const ClienteEmCobranca &c = m_clientes[r];
            todas.append(CartaDeCobranca(empresa, c, TitulosEmCobranca(s, m_filtro, c.cdcli, c.cdemp, hoje), hoje));
        }
        return todas;
    });
}

void Tf_ConsResuCobranca::Baixar()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_titulos.size())
        return;
    // t refers to an element of m_titulos, so it must not be used after BitBtn1Click has emptied
    // that list at the end.
    const TituloEmCobranca &t = m_titulos[r];
    std::unique_ptr<QWidget> tela;
    try {
        // A missing right arrives as an Error and ends the method before the form is created, so
        // the check holds even if the button was enabled.
        m_contexto.Direitos().exigir(DireitoDeBaixar, u"baixar títulos a receber"_s);
        tela.reset(m_contexto.Telas().criar(u"TF_BaixaRec"_s, m_contexto, this));
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    auto *d = qobject_cast<QDialog *>(tela.get());
    if (!d) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Baixar Título - Receber"_s));
        return;
    }
    // The values are passed by property name. Qt accepts a name the form does not declare as a
    // dynamic property, without an error, so a misspelt one would go unnoticed.
    d->setProperty("autocod", t.autocod);
    d->setProperty("cdemp", t.codemp);
    d->setProperty("Database", t.base);
    d->setProperty("Tag", 5);
    d->setWindowTitle(lbNome->text());
    d->exec();
    // Settled or not, the summary is read again, so a title paid off
    // there no longer shows here as owed.
    tela.reset();
    BitBtn1Click();
}

// Opens the registration form of the selected customer, from Enter or from a double click outside
// the block column. The summary is not read again afterwards, so the row keeps its old data until
// the next consultation.
void Tf_ConsResuCobranca::AbrirCadastro()
{
    const int r = clienteAtual();
    if (r < 0)
        return;
    std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(u"Tf_cadcli"_s, m_contexto, this));
    auto *d = qobject_cast<QDialog *>(tela.get());
    if (!d) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Cadastro de Clientes"_s));
        return;
    }
    d->setProperty("cod", m_clientes[r].cdcli);
    d->setProperty("cdemp", m_clientes[r].cdemp);
    d->setProperty("Tag", 1);
    const bool principais = m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s);
    // The form gets the answer as a property, and without the right five fields are also disabled
    // from here before it is shown. They are found by object name, and a name the form does not
    // have is skipped.
    d->setProperty("alterarDadosPrincipais", principais);
    // Name, price table, code, SUFRAMA and billing street stay closed
    // without the right; with it the form's own rights rule them.
    if (!principais)
        for (const char *nome : {"DBEdit2", "DBEdit29", "DBEdit1", "DBEdit3", "DBEdit16"})
            if (auto *w = d->findChild<QWidget *>(QString::fromLatin1(nome)))
                w->setEnabled(false);
    d->exec();
}

void Tf_ConsResuCobranca::AbrirLigacoes()
{
    const int r = clienteAtual();
    if (r < 0)
        return;
    registers::TF_LigaCli ligacoes(m_contexto, this);
    // Code and company are passed together, as in the title queries, because the two identify the
    // customer.
    ligacoes.cdcli = QString::number(m_clientes[r].cdcli);
    ligacoes.empcli = QString::number(m_clientes[r].cdemp);
    ligacoes.sistema = u"COBRANÇA"_s;
    ligacoes.exec();
}

bool Tf_ConsResuCobranca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Returning true uses up the key, so Enter opens the registration form and does not go on
        // to the grid.
        if (objeto == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            AbrirCadastro();
            return true;
        }
        // While a cell is being edited, the space bar and the arrows belong to its editor, so the
        // marking and the hiding of columns are skipped.
        if (objeto == DBGrid2 && !CelulaEmEdicao(DBGrid2)) {
            const int coluna = DBGrid2->currentColumn();
            if (k->key() == Qt::Key_Space) {
                Marcar(DBGrid2->currentRow());
                return true;
            }
            // The first columns stay in view while the user moves right:
            // from "Nota" on (the sixth place once the mark, kept apart from
            // the grid, is counted) the column before it goes, from "Valor".
            if (k->key() == Qt::Key_Right && coluna >= TNota)
                DBGrid2->setColumnHidden(coluna - 1, true);
            // Left undoes the hiding one column at a time: at column 6 it shows column 5 again,
            // and at 5 it shows 4. The event is not used up, so the grid moves next; the column
            // has to be visible by then, because the grid skips hidden columns when it moves.
            if (k->key() == Qt::Key_Left && coluna >= TNota)
                DBGrid2->setColumnHidden(coluna - 1, false);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::finance::forms
