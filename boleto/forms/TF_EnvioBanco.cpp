/*
 * Turns a carrier's open titles into a bank remittance file and looks after the batches already
 * made. The first page searches titles into m_titulos, the second searches batches into m_lotes,
 * and row r of either grid stands for entry r of its list, so changes go into the list first and
 * the grid is redrawn from it. showEvent sets the period, the stores and the carriers; Pesquisar
 * then needs a carrier, and Gerar sends the marks through a preview and TF_ConfEnvioBanc before
 * the file is generated. Two smaller dialogs look up one title and open the boleto screen for a
 * customer. Errors raised by the data calls are caught in the handlers and shown there.
 */
#include "boleto/forms/TF_EnvioBanco.h"

#include "boleto/forms/CelulaDaGrade.h"
#include "boleto/engine/Boleto.h"
#include "boleto/forms/TF_Boletos.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::boleto::forms {

namespace {

// Column positions of the title grid. The order must match both the headings given to DBGrid1 and
// the list of texts in mostrarTitulos, which are paired by position alone; Colunas comes last so
// that it equals the number of columns, 14. A new column has to go into all three at the same
// place.
enum Coluna { cST, cPt, cCodigo, cNome, cTitulo, cSq, cEmissao, cVencto, cValor, cCnpj, cNosso, cDig, cEmp, cRem, Colunas };

// Builds an empty grid whose column count comes from the headings, so ten headings give ten
// columns. Rows are selected whole, yet the current cell still has its own column, which
// CopiarParaBaixo relies on to know what to copy.
QTableWidget *grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    return g;
}

QDateEdit *caixaDeData(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(u"dd/MM/yyyy"_s);
    d->setCalendarPopup(true);
    return d;
}

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field would
// then press one of them. Turning that off leaves Enter free to move between fields.
QPushButton *botao(QWidget *dono, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *marca(QWidget *dono, const char *nome, const QString &texto, bool ligado)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(ligado);
    return c;
}

} // namespace

// Shows the figures of the prepared batch for confirmation. They are copied into read-only fields
// once, here; the caller reads back just the processing date and the protest days, so changing the
// batch itself means preparing it again.
TF_ConfEnvioBanc::TF_ConfEnvioBanc(const PreviaDaRemessa &previa, const QDate &hoje, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_ConfEnvioBanc"_s);
    setWindowTitle(u"Confirmar Envio de Cobrança "_s);
    auto leitura = [this](const char *nome, const QString &texto) {
        auto *e = new QLineEdit(texto, this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    // Padded with zeros to five digits, so batch 42 shows as 00042; a longer number is shown
    // whole, since rightJustified does not cut unless asked to.
    lote = leitura("lote", QString::number(previa.lote).rightJustified(5, u'0'));
    qtd = leitura("qtd", NumeroExibido(Currency::fromInt(previa.quantidade), 0));
    valor = leitura("valor", DinheiroExibido(previa.valor));
    // The real file the bank's rules name, not a made-up preview.
    ed_Arquivo = leitura("ed_Arquivo", previa.arquivo);
    // Holds the plain number without padding and stays out of the layout, hidden. The number the
    // operator sees is the separate "numero" field below, padded to eight digits: 42 becomes
    // 00000042.
    ed_numero = leitura("ed_numero", QString::number(previa.numero));
    ed_numero->setVisible(false);
    datapro = caixaDeData(this, "datapro");
    datapro->setDate(hoje);
    dias = new QSpinBox(this);
    dias->setObjectName(u"dias"_s);
    dias->setRange(0, 99);
    // A starting value that stands until the opener sets its own, as Gerar does before showing the
    // dialog. The range above also limits what is set from code: 120 would become 99.
    dias->setValue(5);
    OK = botao(this, "OK", u"OK"_s);
    Cancela = botao(this, "Cancela", u"Cancela"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Nº do Lote........................:"_s, lote);
    f->addRow(u"Remessa Nº......................:"_s, leitura("numero", QString::number(previa.numero).rightJustified(8, u'0')));
    f->addRow(u"Data Processamento........:"_s, datapro);
    f->addRow(u"Qtde Títulos.....................:"_s, qtd);
    f->addRow(u"Valor Lote.........................:"_s, valor);
    f->addRow(u"Dias para Protesto............:"_s, dias);
    f->addRow(u"Arquivo Remessa"_s, ed_Arquivo);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(OK);
    b->addWidget(Cancela);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    // These two connections decide the result of exec(): Gerar goes on with Accepted and gives up
    // on any other ending, closing the window included.
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancela, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes from the date to the protest days, the file and "OK", as
    // they are laid out: only the OK button confirms the batch.
    setTabOrder(dias, ed_Arquivo);
    setTabOrder(ed_Arquivo, OK);
    ui::TeclasDaTela::de(this).enterAvanca({datapro, dias, ed_Arquivo});
}

// Looks up a title by its number, or by its bank number when porNossoNumero is true. The whole
// search runs in the constructor, so the dialog is already filled, or already shows its message,
// by the time anyone displays it.
Tf_pesquisaTitulo::Tf_pesquisaTitulo(shell::IContextoDoMenu &contexto, const QString &numero, bool porNossoNumero,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"f_pesquisaTitulo"_s);
    setWindowTitle(u"Pesquisa Título"_s);
    titulo = new QLineEdit(numero, this);
    titulo->setObjectName(u"titulo"_s);
    titulo->setReadOnly(true);
    lbMsg = new QLabel(this);
    lbMsg->setObjectName(u"lbMsg"_s);
    greclot = grade(this, "greclot", {u"Rem Nº"_s, u"Banco"_s, u"Nome do Banco"_s, u"Envio"_s, u"Qtde Titulos"_s,
                                      u"Valor Remessa"_s, u"Abertos"_s, u"Vlr Abertos"_s, u"Status"_s});
    gtits = grade(this, "gtits", {u"Título"_s, u"Seq"_s, u"Código"_s, u"Nome do Cliente"_s, u"Vencto"_s, u"Valor"_s,
                                  u"Nosso Num"_s, u"Dg"_s, u"Env"_s, u"Rem Nº"_s});
    for (QTableWidget *g : {greclot, gtits})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Fechar = botao(this, "Fechar", u"Fechar"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(lbMsg);
    l->addWidget(greclot);
    l->addWidget(gtits);
    l->addWidget(Fechar, 0, Qt::AlignRight);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    try {
        Session &s = contexto.DM().Conexao();
        const QList<TituloDaRemessa> t = TitulosPorNumero(s, numero, porNossoNumero);
        const bool achou = !t.isEmpty();
        // The message and the two grids exclude each other: either the title was found and both
        // grids show, or only the label does. If the query throws, this point is not reached and
        // the error message takes the place of the label.
        lbMsg->setVisible(!achou);
        greclot->setVisible(achou);
        gtits->setVisible(achou);
        if (!achou) {
            lbMsg->setText(u"Título de Número "_s + numero + u" Não Encontrado."_s);
            return;
        }
        gtits->setRowCount(int(t.size()));
        for (int r = 0; r < t.size(); ++r) {
            // Paired by position with the headings of gtits above; the two lists must keep the
            // same order and length.
            const QStringList textos{QString::number(t[r].nrtit), QString::number(t[r].seqtit), QString::number(t[r].codcli),
                                     t[r].decli, DiaLongo(t[r].ventit), DinheiroExibido(t[r].valtit), t[r].linha.nossonum,
                                     t[r].digitonum, t[r].emtbor, QString::number(t[r].codlote)};
            for (int c = 0; c < textos.size(); ++c)
                gtits->setItem(r, c, celula(textos[c]));
        }
        // The upper grid follows the batch of the first title found. When the number matches
        // titles from several batches, the others are told apart by the last column of the lower
        // grid. The empty result has already returned, so there is a first entry to read.
        const QList<LoteDaRemessa> lote = LotePorCodigo(s, t.first().codlote);
        greclot->setRowCount(int(lote.size()));
        for (int r = 0; r < lote.size(); ++r) {
            const LoteDaRemessa &x = lote[r];
            const QStringList textos{QString::number(x.codlote), QString::number(x.cdban), x.deban, DiaLongo(x.datpross),
                                     QString::number(x.qtdtit), DinheiroExibido(x.vallot), QString::number(x.abertos),
                                     DinheiroExibido(x.valorAbertos), x.status};
            for (int c = 0; c < textos.size(); ++c)
                greclot->setItem(r, c, celula(textos[c]));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Lists customers by name and opens the boleto screen for the chosen one. The opener must set
// portador before showing it, because the button passes that value on unchanged.
TF_CartaCorBoletos::TF_CartaCorBoletos(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_CartaCorBoletos"_s);
    setWindowTitle(u"Carta de Correcao Boletos"_s);
    DBGrid1 = grade(this, "DBGrid1", {u"Nome do Cliente"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn14 = botao(this, "BitBtn14", u"Boletos"_s, u"Históricos de Cobrança"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(DBGrid1);
    l->addWidget(BitBtn14, 0, Qt::AlignRight);
    connect(BitBtn14, &QPushButton::clicked, this, &TF_CartaCorBoletos::BitBtn14Click);
}

// Builds an opening of type "C" with the carrier and the customer of the current row. The code is
// taken from the item's UserRole data, not from the visible name, so whoever adds a row must store
// it there. With no current row cdcli is left as it was constructed.
void TF_CartaCorBoletos::BitBtn14Click()
{
    shell::BoletosDaNota b;
    b.tipo = u"C"_s;
    b.portador = portador;
    const int r = DBGrid1->currentRow();
    if (r >= 0 && DBGrid1->item(r, 0))
        b.cdcli = DBGrid1->item(r, 0)->data(Qt::UserRole).toString();
    // A local object is enough because EmitirBoletos shows the screen modally and returns once it
    // is closed.
    TF_Boletos tela(m_contexto, this);
    tela.EmitirBoletos(b);
}

// Creates the two pages, lays them out and connects the signals, without touching the database;
// the stores and carriers are loaded in showEvent. The connections come last, so setting the
// initial state of the widgets above triggers no search.
TF_EnvioBanco::TF_EnvioBanco(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_EnvioBanco"_s);
    setWindowTitle(u"Gerar Arquivo para Envio de Cobrança"_s);
    paginas = new QTabWidget(this);
    paginas->setObjectName(u"paginas"_s);
    paginas->setTabPosition(QTabWidget::South);

    auto *titulos = new QWidget(paginas);
    bco = new QComboBox(titulos);
    bco->setObjectName(u"bco"_s);
    cbcnpj = new QComboBox(titulos);
    cbcnpj->setObjectName(u"cbcnpj"_s);
    ini = caixaDeData(titulos, "ini");
    fin = caixaDeData(titulos, "fin");
    chkPorVenc = marca(titulos, "chkPorVenc", QString(), false);
    chkPorVenc->setToolTip(u"O período é o do vencimento"_s);
    mse = marca(titulos, "mse", u"Já Gerados"_s, false);
    vcep = marca(titulos, "vcep", u"CEP Inválidos"_s, false);
    CheckBox1 = marca(titulos, "CheckBox1", u"Vencto>Amanhã"_s, true);
    chknfe = marca(titulos, "chknfe", u"Com NFE"_s, true);
    btnPesquisar = botao(titulos, "btnPesquisar", u"Pesquisar"_s);
    SpeedButton1 = botao(titulos, "SpeedButton1", u"Marcar Tudo"_s, u"F4 - Marcar Tudo"_s);
    SpeedButton2 = botao(titulos, "SpeedButton2", u"Desmarcar Tudo"_s, u"F5 - Desmarcar Tudo"_s);
    SpeedButton3 = botao(titulos, "SpeedButton3", u"Marcar/Desm (F8)"_s, u"F8 - Marca/Des"_s);
    BitBtn7 = botao(titulos, "BitBtn7", u"Pesquisar Tit"_s, u"Localizar Nº do Título"_s);
    BitBtn2 = botao(titulos, "BitBtn2", u"Gerar"_s);
    SpeedButton6 = botao(titulos, "SpeedButton6", u"Carta"_s, u"Carta de Correção Boletos"_s);
    SpeedButton5 = botao(titulos, "SpeedButton5", u"Listagem"_s, u"F6 - Imprimir borderô"_s);
    DBGrid1 = grade(titulos, "DBGrid1",
                    {u" "_s, u"Pt?"_s, u"Código"_s, u"Nome do Cliente"_s, u"Título"_s, u"Sq"_s, u"Emissão"_s, u"Vencto"_s,
                     u"Valor"_s, u"CNPJ - CPF"_s, u"Nosso Núm."_s, u"Dig"_s, u"Emp"_s, u"Rem Nº"_s});
    // Editing is enabled for the grid as a whole, but celulaEditada stores changes of the cPt
    // column alone.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    auto *filtros = new QFormLayout;
    filtros->addRow(u"Banco"_s, bco);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini);
    periodo->addWidget(new QLabel(u"à"_s, titulos));
    periodo->addWidget(fin);
    periodo->addWidget(chkPorVenc);
    filtros->addRow(u"Emissão de"_s, periodo);
    filtros->addRow(u"CNPJ Lojas"_s, cbcnpj);
    auto *opcoes = new QHBoxLayout;
    // The list type is spelled out because check boxes and a push button have different pointer
    // types, and a plain braced list would give the loop nothing to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{mse, vcep, CheckBox1, chknfe, btnPesquisar})
        opcoes->addWidget(w);
    filtros->addRow(opcoes);
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, BitBtn7, SpeedButton6})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(BitBtn2);
    auto *lt = new QVBoxLayout(titulos);
    lt->addLayout(filtros);
    lt->addWidget(DBGrid1, 1);
    lt->addLayout(acoes);
    paginas->addTab(titulos, u"Títulos"_s);

    auto *remessas = new QWidget(paginas);
    ini2 = caixaDeData(remessas, "ini2");
    fin2 = caixaDeData(remessas, "fin2");
    Edit1 = new QLineEdit(remessas);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(remessas);
    Edit2->setObjectName(u"Edit2"_s);
    btnLotes = botao(remessas, "btnLotes", u"Pesquisar"_s);
    btnCancelarRem = botao(remessas, "btnCancelarRem", u"Cancelar Rem"_s);
    edtTitulo = new QLineEdit(remessas);
    edtTitulo->setObjectName(u"edtTitulo"_s);
    ednossonum = new QLineEdit(remessas);
    ednossonum->setObjectName(u"ednossonum"_s);
    btnTitulo = botao(remessas, "btnTitulo", u"Pesquisar"_s);
    btnEspelho = botao(remessas, "btnEspelho", u"Espelho Rem"_s);
    DBGrid2 = grade(remessas, "DBGrid2",
                    {u"Rem Nº"_s, u"Banco"_s, u"Nome do Banco"_s, u"Conta"_s, u"Agência"_s, u"Carteira"_s, u"Envio"_s,
                     u"Emis Inicial"_s, u"Emis Final"_s, u"Dias Prot"_s, u"Valor Remessa"_s, u"Qtde Titulos"_s,
                     u"Abertos"_s, u"Vlr Abertos"_s, u"Recebido"_s, u"Usuário"_s});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3 = grade(remessas, "DBGrid3",
                    {u"Código"_s, u"Nome do Cliente"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Valor Titulo"_s,
                     u"Vencto"_s, u"Nosso Num"_s, u"Dg"_s});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *fl = new QHBoxLayout;
    fl->addWidget(new QLabel(u"Envio de"_s, remessas));
    fl->addWidget(ini2);
    fl->addWidget(fin2);
    fl->addWidget(new QLabel(u"Banco"_s, remessas));
    fl->addWidget(Edit1);
    fl->addWidget(new QLabel(u"Remessa"_s, remessas));
    fl->addWidget(Edit2);
    fl->addWidget(btnLotes);
    auto *lr = new QVBoxLayout(remessas);
    lr->addLayout(fl);
    lr->addWidget(DBGrid2, 1);
    lr->addWidget(DBGrid3, 1);
    auto *br = new QHBoxLayout;
    br->addWidget(new QLabel(u"Título"_s, remessas));
    br->addWidget(edtTitulo);
    br->addWidget(new QLabel(u"Nossonumero:"_s, remessas));
    br->addWidget(ednossonum);
    br->addWidget(btnTitulo);
    br->addStretch();
    br->addWidget(btnEspelho);
    br->addWidget(btnCancelarRem);
    lr->addLayout(br);
    paginas->addTab(remessas, u"Remessas"_s);

    auto *l = new QVBoxLayout(this);
    l->addWidget(paginas);
    resize(1100, 640);
    // Tab and Enter follow the filters as they are laid out: the carrier,
    // the period and its mark, then the store.
    for (auto [antes, depois] : {std::pair<QWidget *, QWidget *>{bco, ini}, {ini, fin}, {fin, chkPorVenc},
                                 {chkPorVenc, cbcnpj}, {cbcnpj, mse}})
        setTabOrder(antes, depois);
    ui::TeclasDaTela::de(this)
        .enterAvanca({bco, ini, fin, cbcnpj, ini2, fin2, Edit1, Edit2, edtTitulo, ednossonum})
        .somenteDigitos(edtTitulo)
        .somenteDigitos(ednossonum);

    connect(btnPesquisar, &QPushButton::clicked, this, &TF_EnvioBanco::Pesquisar);
    // This mark repeats the search at once, while the others wait for the search button. clicked
    // is used rather than toggled, so a change made from code does not start a query.
    connect(chknfe, &QCheckBox::clicked, this, &TF_EnvioBanco::Pesquisar);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { MarcarTudo(true); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { MarcarTudo(false); });
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_EnvioBanco::MarcarAtual);
    // F2 on the grid clicks this same button, so both ways in share the prompt. Cancelling skips
    // the search but still reaches the line that returns the focus.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString n = QInputDialog::getText(this, u"Pesquisar"_s, u"Nº Título:"_s, QLineEdit::Normal, {}, &ok);
        if (ok)
            PesquisarTitulo(n);
        // F2 and F7 work only while the grid has the focus, so it is given back after the prompt
        // and the operator can go on with the keyboard.
        DBGrid1->setFocus();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TF_EnvioBanco::Gerar);
    connect(btnLotes, &QPushButton::clicked, this, &TF_EnvioBanco::PesquisarLotes);
    connect(btnCancelarRem, &QPushButton::clicked, this, &TF_EnvioBanco::CancelarRemessa);
    connect(btnTitulo, &QPushButton::clicked, this, &TF_EnvioBanco::PesquisarTituloDoLote);
    connect(SpeedButton6, &QPushButton::clicked, this, &TF_EnvioBanco::AbrirCartaDeCorrecao);
    connect(SpeedButton5, &QPushButton::clicked, this, &TF_EnvioBanco::Listagem);
    connect(btnEspelho, &QPushButton::clicked, this, &TF_EnvioBanco::EspelhoRemessa);
    // cellChanged also fires when the program fills the grid, not just when the operator types;
    // celulaEditada tells the two apart by m_preenchendo.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TF_EnvioBanco::celulaEditada);
    // The lower grid follows the current batch through this signal. It is also emitted when just
    // the column changes, so moving sideways in a row reads the titles again.
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { mostrarLote(); });
    // A new period asks for the carrier again.
    for (QDateEdit *d : {ini, fin})
        connect(d, &QDateEdit::dateChanged, this, [this] { bco->clear(); });
    // Each time the batch page is entered it takes over the period of the title page, replacing
    // dates typed there before.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            ini2->setDate(ini->date());
            fin2->setDate(fin->date());
        }
    });
}

// Prepares the screen when it opens. Show events that AberturaDaJanela turns down leave the dates,
// lists and page as the operator had them.
void TF_EnvioBanco::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    const QDate hoje = m_contexto.Relogio().today();
    {
        // Signals are held while the period is set, since dateChanged is connected to a handler
        // that clears the carrier list. The block ends the hold before the rest runs. The period
        // covers the last thirty days: on 31 March it starts on 1 March.
        const QSignalBlocker a(ini), b(fin);
        ini->setDate(hoje.addDays(-30));
        fin->setDate(hoje);
    }
    cbcnpj->clear();
    try {
        // Fills the store list in company order and selects the current company's entry, which at
        // that moment is the last one added, hence count() - 1. If no company matches, the combo
        // stays on its first entry.
        QSqlQuery q = m_contexto.DM().Conexao().exec(u"SELECT CNPJEMP, CDEMP FROM T_EMP ORDER BY CDEMP"_s);
        while (q.next()) {
            cbcnpj->addItem(q.value(0).toString());
            if (q.value(1).toInt() == m_contexto.EmpresaAtual().CDEMP())
                cbcnpj->setCurrentIndex(cbcnpj->count() - 1);
        }
    } catch (const Error &err) {
        MensagemDoErro(err);
    }
    // Has to come after the dates are set, because the carriers are looked up for that period. It
    // runs even when the store query failed.
    EncherPortadores();
    paginas->setCurrentIndex(0);
}

// Lists the carriers for the period on screen, by issue or by due date according to chkPorVenc.
// The blank first entry stands for "none chosen", which Pesquisar and Gerar both refuse; if the
// query fails it is the only entry left.
void TF_EnvioBanco::EncherPortadores()
{
    bco->clear();
    bco->addItem(QString());
    try {
        bco->addItems(PortadoresDaRemessa(m_contexto.DM().Conexao(), ini->date(), fin->date(), chkPorVenc->isChecked()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// F2 and F7 act on the current cell and therefore ask for the focus on the title grid. While a
// cell is being edited the focus is in its editor, so neither key fires.
void TF_EnvioBanco::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && DBGrid1->hasFocus()) {
        BitBtn7->click();
        return;
    }
    if (e->key() == Qt::Key_F7 && DBGrid1->hasFocus()) {
        CopiarParaBaixo();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The marking and listing keys act on release and do not look at the focus, unlike F2 and F7. They
// call the same methods as the buttons.
void TF_EnvioBanco::keyReleaseEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        MarcarTudo(true);
        return;
    case Qt::Key_F5:
        MarcarTudo(false);
        return;
    case Qt::Key_F8:
        MarcarAtual();
        return;
    case Qt::Key_F6:
        Listagem();
        return;
    default:
        QDialog::keyReleaseEvent(e);
    }
}

// Collects the filters and replaces m_titulos with what the search returns. Marks made on the
// earlier list are lost with it, as they live in memory only.
void TF_EnvioBanco::Pesquisar()
{
    if (bco->currentText().trimmed().isEmpty()) {
        MensagemOK(u"Você deve escolher um portador para esta seleção!!!"_s);
        return;
    }
    FiltroDaRemessa f;
    f.portador = bco->currentText();
    f.ini = ini->date();
    f.fin = fin->date();
    f.porVencimento = chkPorVenc->isChecked();
    f.jaGerados = mse->isChecked();
    f.cepInvalido = vcep->isChecked();
    f.vencimentoAposAmanha = CheckBox1->isChecked();
    f.comNfe = chknfe->isChecked();
    // The day comes from the context's clock, as the opening period does, so the whole screen
    // works with one notion of today.
    f.hoje = m_contexto.Relogio().today();
    try {
        // The assignment happens only when the query returns. After an error the earlier list
        // stays in place and still agrees with the rows shown.
        m_titulos = PesquisarTitulosDaRemessa(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarTitulos();
}

// Redraws the whole grid from m_titulos. Every change to the list ends here, and row r must remain
// entry r, because the other methods use the row number as an index; sorting the grid by itself
// would break that.
void TF_EnvioBanco::mostrarTitulos()
{
    // setItem emits cellChanged. Without this flag, filling the cPt column would make
    // celulaEditada write each value back to the database and start another redraw from inside
    // this one.
    m_preenchendo = true;
    DBGrid1->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const TituloDaRemessa &t = m_titulos[r];
        // In the order of Coluna. A title that is marked and already sent shows "*" in red with
        // normal weight; one that is unmarked and not sent shows a blank in the usual colour, in
        // bold.
        const QStringList textos{t.linha.marcada ? u"*"_s : u" "_s, t.linha.protestosn, QString::number(t.codcli), t.decli,
                                 QString::number(t.nrtit), QString::number(t.seqtit), DiaLongo(t.dtreg), DiaLongo(t.ventit),
                                 DinheiroExibido(t.valtit), t.cnpjcpf, t.linha.nossonum, t.digitonum,
                                 QString::number(t.codemp), QString::number(t.codlote)};
        for (int c = 0; c < Colunas; ++c) {
            QTableWidgetItem *i = celula(textos[c], c == cPt);
            // Sent titles in red, unmarked ones in bold.
            if (t.emtbor == u"S"_s)
                i->setForeground(Qt::red);
            QFont fonte = i->font();
            fonte.setBold(!t.linha.marcada);
            i->setFont(fonte);
            DBGrid1->setItem(r, c, i);
        }
    }
    m_preenchendo = false;
}

// Marks or unmarks the whole list in memory; nothing is stored. The cursor then goes to the first
// row, except in an empty list, which has no cell to go to.
void TF_EnvioBanco::MarcarTudo(bool marcar)
{
    for (TituloDaRemessa &t : m_titulos)
        t.linha.marcada = marcar;
    mostrarTitulos();
    if (!m_titulos.isEmpty())
        DBGrid1->setCurrentCell(0, cST);
}

// Flips the mark of the current title and steps down one row, so repeated F8 walks through the
// list. On the last row it stays: with three titles, row 2 gives min(3, 2) = 2.
void TF_EnvioBanco::MarcarAtual()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_titulos.size())
        return;
    m_titulos[r].linha.marcada = !m_titulos[r].linha.marcada;
    mostrarTitulos();
    DBGrid1->setCurrentCell(std::min(r + 1, int(m_titulos.size()) - 1), cST);
}

// Copies the current cell's value to every title in the list, the rows above included. It works
// for two columns: the mark, changed in memory only, and the protest flag, which is also stored.
void TF_EnvioBanco::CopiarParaBaixo()
{
    const int r = DBGrid1->currentRow(), c = DBGrid1->currentColumn();
    if (r < 0 || r >= m_titulos.size())
        return;
    if (c == cST) {
        const bool marcada = m_titulos[r].linha.marcada;
        for (TituloDaRemessa &t : m_titulos)
            t.linha.marcada = marcada;
    } else if (c == cPt) {
        const QString valor = m_titulos[r].linha.protestosn;
        try {
            // Each title is written first and changed in the list afterwards. If one write throws,
            // the loop stops there: the titles before it show the new value, that one and the rest
            // keep their own, and the redraw below shows the list in that state.
            for (TituloDaRemessa &t : m_titulos) {
                GravarProtesto(m_contexto.DM().Conexao(), t.linha.autocod, valor);
                t.linha.protestosn = valor;
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    } else {
        // Other columns are not copied, and as nothing changed the redraw is skipped.
        return;
    }
    mostrarTitulos();
    DBGrid1->setCurrentCell(r, c);
}

// Stores a protest flag typed into the grid. The guard drops changes made by the program and
// columns other than cPt.
void TF_EnvioBanco::celulaEditada(int r, int c)
{
    if (m_preenchendo || c != cPt || r < 0 || r >= m_titulos.size())
        return;
    // Spaces are removed and letters raised before storing, so " s " is kept as "S".
    const QString valor = DBGrid1->item(r, c)->text().trimmed().toUpper();
    try {
        GravarProtesto(m_contexto.DM().Conexao(), m_titulos[r].linha.autocod, valor);
        m_titulos[r].linha.protestosn = valor;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Redraws after success and failure alike: on success the cell shows the normalised value, on
    // failure the rejected text gives way to the one still in m_titulos.
    mostrarTitulos();
}

// Moves the cursor to the first title with this number in the list already loaded; it asks the
// database nothing. If the number is not there the cursor stays put without a message. The
// comparison is between texts, so "0123" does not find title 123.
void TF_EnvioBanco::PesquisarTitulo(const QString &numero)
{
    for (int r = 0; r < m_titulos.size(); ++r)
        if (QString::number(m_titulos[r].nrtit) == numero.trimmed()) {
            DBGrid1->setCurrentCell(r, cTitulo);
            return;
        }
}

// Prepares the batch, has it confirmed, generates it and closes the screen. Both steps receive the
// same request p; the processing date and the protest days are added to it after the confirmation,
// so the preparation must not depend on them.
void TF_EnvioBanco::Gerar()
{
    if (bco->currentText().trimmed().isEmpty()) {
        bco->setFocus();
        MensagemOK(u"Escolha o banco portador da cobrança!"_s);
        return;
    }
    PedidoDeRemessa p;
    p.portador = bco->currentText();
    p.cnpjLoja = cbcnpj->currentText();
    p.ini = ini->date();
    p.fin = fin->date();
    p.jaGerados = mse->isChecked();
    p.usuario = m_contexto.UsuarioAtual().CDUSU();
    p.empresa = m_contexto.EmpresaAtual().CDEMP();
    p.multa = m_contexto.EmpresaAtual().MULAPV();
    // Every title on the list goes into the request, marked or not; the mark travels inside the
    // line itself, so leaving a title out is a matter for the functions that receive it.
    for (const TituloDaRemessa &t : m_titulos)
        p.linhas << t.linha;
    Session &s = m_contexto.DM().Conexao();
    try {
        // Used for the preview alone. The real run below gets a newly built Boleto, so whatever
        // the preview left in this one is not carried into the file.
        Boleto previo(m_contexto.Relogio());
        const PreviaDaRemessa previa = PrepararRemessa(s, previo, p, m_contexto.Relogio());
        TF_ConfEnvioBanc dialogo(previa, m_contexto.Relogio().today(), this);
        // The company's own protest days come first: a shop that protests
        // none is not given five by the dialog.
        dialogo.dias->setValue(m_contexto.EmpresaAtual().field(u"DIASPROTESTO").toInt());
        // When confirmar is set it receives the filled dialog and its answer replaces the modal
        // exec(), which lets a caller change the fields and decide without a window.
        const bool ok = confirmar ? confirmar(dialogo) : dialogo.exec() == QDialog::Accepted;
        if (!ok)
            return;
        // Reached only after a confirmation; cancelling returns before GerarRemessa and leaves the
        // screen open with its marks.
        p.processamento = dialogo.datapro->date();
        p.diasProtesto = dialogo.dias->value();
        Boleto boleto(m_contexto.Relogio());
        const RemessaGerada r = GerarRemessa(s, boleto, p, m_contexto.Relogio());
        // The number announced is the one the generation returned, not the one shown in the
        // preview.
        MensagemOK(MensagemDeSucesso(r.numero));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The screen closes on success only. An error returns earlier, so the list and its marks
    // remain for another try.
    accept();
}

// Searches batches by sending period, bank and batch number into m_lotes. The bank and the number
// are passed as typed, even when blank.
void TF_EnvioBanco::PesquisarLotes()
{
    FiltroDosLotes f;
    f.ini = ini2->date();
    f.fin = fin2->date();
    f.cdban = Edit1->text();
    f.codlote = Edit2->text();
    try {
        // The namespace is needed because this method has the same name and hides the free
        // function.
        m_lotes = boleto::PesquisarLotes(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // m_lotes is replaced before the grid is resized: removing rows can move the current cell and
    // run mostrarLote, which looks up its batch in m_lotes.
    DBGrid2->setRowCount(int(m_lotes.size()));
    for (int r = 0; r < m_lotes.size(); ++r) {
        const LoteDaRemessa &l = m_lotes[r];
        const QStringList textos{QString::number(l.codlote), QString::number(l.cdban), l.deban, l.conta, l.agencia,
                                 l.carteira, DiaLongo(l.datpross), DiaLongo(l.ini), DiaLongo(l.fin),
                                 QString::number(l.diasprot), DinheiroExibido(l.vallot), QString::number(l.qtdtit),
                                 QString::number(l.abertos), DinheiroExibido(l.valorAbertos), DinheiroExibido(l.recebido()),
                                 l.codusu};
        // Columns pair with the headings of DBGrid2 by position. Batches whose status is "C" are
        // written in red across the whole row.
        for (int c = 0; c < textos.size(); ++c) {
            QTableWidgetItem *i = celula(textos[c]);
            if (l.status == u"C"_s)
                i->setForeground(Qt::red);
            DBGrid2->setItem(r, c, i);
        }
    }
    // Clears the titles left by the earlier search, so an empty result does not leave the titles
    // of a batch that is no longer listed.
    DBGrid3->setRowCount(0);
    if (!m_lotes.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
}

// Fills the lower grid with the titles of the current batch. It is emptied first, so having no
// current row or meeting a failed query leaves it blank instead of showing another batch's titles.
void TF_EnvioBanco::mostrarLote()
{
    const int r = DBGrid2->currentRow();
    DBGrid3->setRowCount(0);
    if (r < 0 || r >= m_lotes.size())
        return;
    try {
        const QList<TituloDaRemessa> t = TitulosDoLote(m_contexto.DM().Conexao(), m_lotes[r].codlote);
        DBGrid3->setRowCount(int(t.size()));
        for (int i = 0; i < t.size(); ++i) {
            const QStringList textos{QString::number(t[i].codcli), t[i].decli, QString::number(t[i].nrtit),
                                     QString::number(t[i].seqtit), DiaLongo(t[i].dtreg), DinheiroExibido(t[i].valtit),
                                     DiaLongo(t[i].ventit), t[i].linha.nossonum, t[i].digitonum};
            for (int c = 0; c < textos.size(); ++c)
                DBGrid3->setItem(i, c, celula(textos[c]));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Cancels the current batch after a confirmation; any answer but 1 leaves it alone.
void TF_EnvioBanco::CancelarRemessa()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_lotes.size())
        return;
    if (MensagemSimNao(u"Deseja cancelar remessa e liberar os títulos pra uma próxima?"_s) != 1)
        return;
    try {
        CancelarLote(m_contexto.DM().Conexao(), m_lotes[r].codlote, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Runs after an error too, so the grid shows what the database now holds under the filters on
    // screen, not what the cancellation was meant to do.
    PesquisarLotes();
}

// Opens the lookup dialog for what was typed. The bank number wins when both fields are filled:
// with title 123 and bank number 456, it searches for 456 as a bank number.
void TF_EnvioBanco::PesquisarTituloDoLote()
{
    const QString titulo = edtTitulo->text().trimmed(), nosso = ednossonum->text().trimmed();
    if (titulo.isEmpty() && nosso.isEmpty()) {
        MensagemOK(u"Informe o Número do Título!"_s);
        edtTitulo->setFocus();
        return;
    }
    Tf_pesquisaTitulo dialogo(m_contexto, nosso.isEmpty() ? titulo : nosso, !nosso.isEmpty(), this);
    // As the dialog searches in its constructor, a caller that sets confirmarPesquisa receives it
    // with the result already in place.
    if (confirmarPesquisa)
        confirmarPesquisa(dialogo);
    else
        dialogo.exec();
}

// Opens the correction letter dialog for the chosen carrier. It is created on first use and kept
// for later ones, with this screen as its parent and so its owner.
void TF_EnvioBanco::AbrirCartaDeCorrecao()
{
    if (!m_carta)
        m_carta = new TF_CartaCorBoletos(m_contexto, this);
    const int r = DBGrid1->currentRow();
    // Set at each opening because the dialog is reused. The carrier code is the text before the
    // first hyphen: "12 - ABC" gives "12". Without a hyphen indexOf returns -1 and left(-1) keeps
    // the whole text. With no current title the carrier is passed empty.
    m_carta->portador = r >= 0 && r < m_titulos.size() ? bco->currentText().left(bco->currentText().indexOf(u'-')).trimmed()
                                                       : QString();
    if (abrirCarta)
        abrirCarta(*m_carta);
    else
        m_carta->exec();
}

// Previews the list of marked titles and narrows the screen to them. The unmarked ones leave
// m_titulos even if the preview fails, so a later Gerar no longer receives them; a new search
// loads the list again. With nothing marked, the list ends up empty.
void TF_EnvioBanco::Listagem()
{
    // Only the marked titles stay in the list (nothing is written).
    QList<TituloDaRemessa> marcados;
    for (const TituloDaRemessa &t : m_titulos)
        if (t.linha.marcada)
            marcados << t;
    m_titulos = marcados;
    mostrarTitulos();
    CabecalhoDoBordero c;
    c.banco = bco->currentText();
    c.linha2 = u"EMPRESA: "_s + m_contexto.Sessao().empresa;
    c.periodo = DiaLongo(ini->date()) + u" a "_s + DiaLongo(fin->date());
    try {
        m_contexto.Dialogos().Visualizar(Bordero(m_titulos, c)->build(), u"Borderô"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Previews the titles of the current batch with the same report as Listagem. The heading comes
// from the batch instead of the filters: batch 42 on account 1234 prints "REMESSA: 42   CONTA:
// 1234".
void TF_EnvioBanco::EspelhoRemessa()
{
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_lotes.size())
        return;
    const LoteDaRemessa &l = m_lotes[r];
    CabecalhoDoBordero c;
    c.banco = l.deban;
    c.linha2 = u"REMESSA: "_s + QString::number(l.codlote) + u"   CONTA: "_s + l.conta;
    c.periodo = DiaLongo(l.ini) + u" A "_s + DiaLongo(l.fin);
    try {
        // The titles are read again by batch code rather than taken from either grid, so the list
        // on the first page and its marks are left untouched.
        m_contexto.Dialogos().Visualizar(Bordero(TitulosDoLote(m_contexto.DM().Conexao(), l.codlote), c)->build(),
                                         u"Espelho da Remessa"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::boleto::forms
