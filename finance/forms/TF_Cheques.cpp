/*
 * Lists received cheques by filter, colours them by status, and lets the user alter, cancel, print
 * or write a letter about them. BitBtn7Click runs the query and keeps its result in m_lista; the
 * grid's rows match that list by index, and the other buttons work from it without reading the
 * cheques again. Moving through the grid calls linhaAtual, which sets the note and the cancel
 * button for the current row. Altering opens a second dialog on a single cheque, which checks and
 * writes its own fields. A successful cancellation runs the query again.
 */
#include "finance/forms/TF_Cheques.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "core/util/VendrixHome.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatorioDeCheques.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The legend labels built in TF_Cheques use the same blue, red and gray, so a colour changed here
// has to change there too. "S" and "C" share the gray, and a status not listed, an empty one
// included, is black like "Aberto".
QColor corDoStatus(const QString &status)
{
    if (status == u"D"_s)
        return Qt::red;
    if (status == u"Q"_s)
        return Qt::blue;
    if (status == u"S"_s || status == u"C"_s)
        return Qt::gray;
    return Qt::black;
}

} // namespace

TF_AltCheques::TF_AltCheques(shell::IContextoDoMenu &contexto, const ChequeRecebido &cheque, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_cheque(cheque)
{
    setObjectName(u"TF_AltCheques"_s);
    setWindowTitle(u"Alteração de Cheques"_s);
    auto *f = new QFormLayout;
    // Creates the box, fills it and adds its row in one go, so the order of the calls below is the
    // order of the form.
    auto caixa = [this, f](const char *nome, const QString &rotulo, const QString &valor, int tamanho) {
        QLineEdit *e = Caixa(this, nome, tamanho);
        e->setText(valor);
        f->addRow(rotulo, e);
        return e;
    };
    // Built outside the helper because its row holds the search button as well as the box.
    DBEdit1 = Caixa(this, "DBEdit1", 9);
    DBEdit1->setText(QString::number(cheque.cdcli));
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(DBEdit1);
    cliente->addWidget(SpeedButton1);
    f->addRow(u"Nosso Cliente"_s, cliente);
    DBEdit2 = caixa("DBEdit2", u"Emissão"_s, cheque.emissao.toString(u"dd/MM/yyyy"_s), 10);
    DBEdit4 = caixa("DBEdit4", u"Nr. Cheque"_s, cheque.nrcheque, 20);
    DBEdit5 = caixa("DBEdit5", u"Banco"_s, cheque.banco, 20);
    DBEdit6 = caixa("DBEdit6", u"Agencia"_s, cheque.agencia, 20);
    DBEdit3 = caixa("DBEdit3", u"DDD + Fones"_s, cheque.ddd, 20);
    DBEdit7 = caixa("DBEdit7", QString(), cheque.fone, 20);
    DBEdit8 = caixa("DBEdit8", u"Conta"_s, cheque.conta, 20);
    DBEdit9 = caixa("DBEdit9", u"Valor"_s, cheque.valor.toString(2), 0);
    DBEdit10 = caixa("DBEdit10", u"Vencto"_s, cheque.vencto.toString(u"dd/MM/yyyy"_s), 10);
    DBEdit11 = caixa("DBEdit11", u"Valor Compra"_s, cheque.vlcompra.toString(2), 0);
    DBEdit12 = caixa("DBEdit12", u"Valor Recebido"_s, cheque.pgconta.toString(2), 0);
    DBEdit13 = caixa("DBEdit13", u"CNPJ/CPF"_s, cheque.cgccpf, 20);
    DBEdit14 = caixa("DBEdit14", u"Observações"_s, cheque.obs, 500);
    DBEdit15 = caixa("DBEdit15", u"Cliente do Cheque"_s, cheque.nomecli, 100);
    DBEdit16 = caixa("DBEdit16", u"Pedidos"_s, cheque.nrven, 60);
    const auto pesquisar = [this] {
        try {
            // A search closed without a choice returns an empty code, and the customer already in
            // the box stays.
            if (const QString c = PesquisarCliente(m_contexto); !c.isEmpty())
                DBEdit1->setText(c);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        DBEdit1->setFocus();
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    // F2 searches for the customer from whichever box has the focus. The loop finds the boxes that
    // exist at this moment, so a box created after it would not get the key.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        F2Pesquisa(e, pesquisar);
    Salvar = Botao(this, "Salvar", u"Salvar"_s);
    Cancela = Botao(this, "Cancela", u"Cancela"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Salvar);
    b->addWidget(Cancela);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    connect(Salvar, &QPushButton::clicked, this, &TF_AltCheques::SalvarClick);
    connect(Cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] {
        try {
            // Text that is no number is looked up as 0. The message comes first and the focus then
            // returns to the box, ready for another code.
            if (!ListasDaFinanca(m_contexto.DM().Conexao()).ClienteExiste(DBEdit1->text().trimmed().toInt())) {
                MensagemOK(u"Código Incorreto!"_s);
                DBEdit1->setFocus();
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    TeclasDosCamposDoCheque(this, SpeedButton1, {DBEdit9, DBEdit11, DBEdit12});
}

// Writes the boxes back into the cheque after a confirmation. Any answer but 1 leaves the dialog
// open with what was typed.
void TF_AltCheques::SalvarClick()
{
    if (MensagemSimNao(u"Confirma Alteração?"_s) != 1)
        return;
    try {
        // The work is done on a copy that starts from the cheque received, so fields without a
        // box, such as autocod and status, go through unchanged. If a later box throws, m_cheque
        // is still as it was.
        ChequeRecebido c = m_cheque;
        // A reader that returns no value gives 0 here, a null date for the date boxes and a zero
        // amount for the money boxes.
        c.cdcli = LerInteiro(DBEdit1->text(), u"Nosso Cliente"_s).value_or(0);
        c.emissao = LerData(DBEdit2->text(), u"Emissão"_s).value_or(QDate());
        c.nrcheque = DBEdit4->text();
        c.banco = DBEdit5->text();
        c.agencia = DBEdit6->text();
        c.ddd = DBEdit3->text();
        c.fone = DBEdit7->text();
        c.conta = DBEdit8->text();
        c.valor = LerDinheiro(DBEdit9->text(), u"Valor"_s).value_or(Currency());
        c.vencto = LerData(DBEdit10->text(), u"Vencto"_s).value_or(QDate());
        c.vlcompra = LerDinheiro(DBEdit11->text(), u"Valor Compra"_s).value_or(Currency());
        c.pgconta = LerDinheiro(DBEdit12->text(), u"Valor Recebido"_s).value_or(Currency());
        c.cgccpf = DBEdit13->text();
        c.obs = DBEdit14->text();
        c.nomecli = DBEdit15->text();
        c.nrven = DBEdit16->text();
        AlterarCheque(m_contexto.DM().Conexao(), c);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only after AlterarCheque returned without an error; a failure leaves the dialog open
    // for correction.
    accept();
}

TF_Cheques::TF_Cheques(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_Cheques"_s);
    setWindowTitle(u"Controle de Cheques Recebidos"_s);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    cbpor = new QComboBox(this);
    cbpor->setObjectName(u"cbpor"_s);
    st = new QComboBox(this);
    st->setObjectName(u"st"_s);
    // BitBtn7Click uses the first letter of the chosen entry as the status: "Aberto" gives "A",
    // "Quitados" "Q", "Devolvidos" "D" and "Substituído" "S". Rewording an entry can therefore
    // change the filter. The first entry has to stay first, since index 0 means no status filter.
    st->addItems({u"< Todos >"_s, u"Aberto"_s, u"Quitados"_s, u"Devolvidos"_s, u"Substituído"_s});
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    vct = new QRadioButton(u"Por Vencimento"_s, this);
    ems = new QRadioButton(u"Emissão"_s, this);
    baixa = new QRadioButton(u"Baixa"_s, this);
    vct->setChecked(true);
    Edit1 = Caixa(this, "Edit1", 9);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    nomecli = Caixa(this, "nomecli", 100);
    nrche = Caixa(this, "nrche", 20);
    Jur = Caixa(this, "Jur");
    Jur->setText(u"0,00"_s);
    Pedido = Caixa(this, "Pedido", 60);
    // The order buttons have a parent of their own. As siblings of vct, ems and baixa they would
    // form one exclusive set with them, and choosing an order would clear the choice of date.
    auto *ordem = new QWidget(this);
    auto *ordemLayout = new QHBoxLayout(ordem);
    rgEmissao = new QRadioButton(u"Emissão"_s, ordem);
    rgVencto = new QRadioButton(u"Vencto"_s, ordem);
    rgCliente = new QRadioButton(u"Cliente"_s, ordem);
    rgVencto->setChecked(true);
    for (QRadioButton *r : {rgEmissao, rgVencto, rgCliente})
        ordemLayout->addWidget(r);
    CheckBox1 = new QCheckBox(u"Não mostrar cancelados"_s, this);
    // The 24 titles stand in the same order as the 24 texts BitBtn7Click builds for a row. A
    // column added or moved here needs the same change there, or the values appear under the wrong
    // title.
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Emp"_s, u"Emissão"_s, u"Nr. Cheque"_s, u"Pedidos"_s, u"Valor "_s, u"Vencto"_s, u"Recebido "_s,
                     u"Baixa"_s, u"ST"_s, u"Valor Compra"_s, u"Nosso Cliente"_s, u"Cliente do Cheque"_s,
                     u"CNPJ - CPF Cheque"_s, u"DDD"_s, u"Fones"_s, u"Banco"_s, u"Agencia"_s, u"Conta"_s, u"Obs"_s,
                     u"Usuário"_s, u"Portador"_s, u"Dias"_s, u"Juros"_s, u"Total"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    qtd = rotulo("qtd");
    princ = rotulo("princ");
    pago = rotulo("pago");
    total = rotulo("total");
    lbobs = rotulo("lbobs");
    lbobs->setStyleSheet(u"color: red"_s);
    auto legenda = [this](const char *nome, const QString &texto, const QString &cor) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        if (!cor.isEmpty())
            l->setStyleSheet(u"color: %1"_s.arg(cor));
        return l;
    };
    lbAberto = legenda("lbAberto", u"Aberto"_s, QString());
    lbQuitado = legenda("lbQuitado", u"Quitado"_s, QColor(Qt::blue).name());
    lbDevolvido = legenda("lbDevolvido", u"Devolvido"_s, QColor(Qt::red).name());
    lbSubstituido = legenda("lbSubstituido", u"Substituído"_s, QColor(Qt::gray).name());
    lbSubstituido->setToolTip(u"Não gera valores nas totalizações"_s);
    BitBtn7 = Botao(this, "BitBtn7", u"Consultar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Alterar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Cancelar"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Imprimir"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Email"_s);
    BitBtn6 = Botao(this, "BitBtn6", u"Fechar"_s);

    auto *g = new QGridLayout;
    int i = 0;
    // Lays out three label and field pairs to a row, in six columns. The fifth pair has i = 4,
    // which gives row 1, label in column 2 and field in column 3.
    auto par = [&](const QString &r, QWidget *w) {
        g->addWidget(new QLabel(r, this), i / 3, (i % 3) * 2);
        g->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    };
    par(u"Empresa"_s, cbemp);
    par(u"de"_s, ini);
    par(u"até"_s, fin);
    par(QString(), vct);
    par(QString(), ems);
    par(QString(), baixa);
    auto *nosso = new QWidget(this);
    auto *nossoLayout = new QHBoxLayout(nosso);
    nossoLayout->setContentsMargins(0, 0, 0, 0);
    nossoLayout->addWidget(Edit1);
    nossoLayout->addWidget(SpeedButton1);
    par(u"Nss Cliente"_s, nosso);
    par(u"Cliente Chq"_s, nomecli);
    par(u"Cheque Nº"_s, nrche);
    par(u"Portador"_s, cbpor);
    par(u"Status"_s, st);
    par(u"Calcular Juros Diário de %"_s, Jur);
    par(u"Pedido:"_s, Pedido);
    par(u"Ordenar por"_s, ordem);
    par(QString(), CheckBox1);
    auto *totais = new QHBoxLayout;
    for (auto [t, l] : {std::pair{u"Qtde Cheques"_s, qtd}, {u"Valor Principal"_s, princ}, {u"Valor Pago"_s, pago},
                        {u"Total em Cheques"_s, total}}) {
        totais->addWidget(new QLabel(t, this));
        totais->addWidget(l);
    }
    auto *b = new QHBoxLayout;
    b->addWidget(lbobs);
    b->addStretch();
    for (QPushButton *x : {BitBtn7, BitBtn3, BitBtn2, BitBtn1, BitBtn4, BitBtn6})
        b->addWidget(x);
    auto *opcoes = new QGroupBox(u"Opções de Consulta"_s, this);
    opcoes->setLayout(g);
    auto *l = new QVBoxLayout(this);
    l->addWidget(opcoes);
    l->addWidget(DBGrid1);
    auto *cores = new QHBoxLayout;
    for (QLabel *x : {lbAberto, lbQuitado, lbDevolvido, lbSubstituido})
        cores->addWidget(x);
    cores->addStretch();
    l->addLayout(cores);
    l->addLayout(totais);
    l->addLayout(b);

    connect(BitBtn7, &QPushButton::clicked, this, &TF_Cheques::BitBtn7Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Cheques::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Cheques::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_Cheques::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Cheques::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking or unticking this box queries at once, while the other filters wait for "Consultar".
    connect(CheckBox1, &QCheckBox::toggled, this, &TF_Cheques::BitBtn7Click);
    // The signal also comes while the grid is being refilled, so linhaAtual checks the row against
    // m_lista and does not rely on the grid alone.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    // Our customer by name: F2 in the box or the button beside it.
    const auto pesquisar = [this] {
        try {
            shell::PedidoDeConsulta p;
            p.campos = {u"decli"_s, u"cdcli"_s};
            p.titulos = {u"Cliente"_s, u"Código"_s};
            p.tabela = u"t_cli"_s;
            p.campoRetorno = u"cdcli"_s;
            if (const QString c = m_contexto.Dialogos().Consultar(p).valor.trimmed(); !c.isEmpty())
                Edit1->setText(c);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        Edit1->setFocus();
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    F2Pesquisa(Edit1, pesquisar);
    // The filters in the order they are laid out, which Enter and Tab follow;
    // the interest rate takes a point as its comma.
    for (auto [nome, w] : {std::pair<const char *, QWidget *>{"vct", vct}, {"ems", ems}, {"baixa", baixa},
                           {"rgEmissao", rgEmissao}, {"rgVencto", rgVencto}, {"rgCliente", rgCliente},
                           {"CheckBox1", CheckBox1}})
        w->setObjectName(QString::fromLatin1(nome));
    // One list drives both Tab and Enter, so the two cannot drift apart; a new filter goes in at
    // its place on the screen.
    const QList<QWidget *> filtros{cbemp, ini,   fin, vct, ems,    baixa,     Edit1,    nomecli,   nrche,
                                   cbpor, st,    Jur, Pedido, rgEmissao, rgVencto, rgCliente, CheckBox1};
    for (qsizetype i = 0; i + 1 < filtros.size(); ++i)
        setTabOrder(filtros[i], filtros[i + 1]);
    ui::TeclasDaTela::de(this).enterAvanca(filtros).decimal(Jur);
    // The cancel and alter buttons reach their dialogs through these two callables, so another
    // function can be assigned without touching the handlers.
    perguntar = PerguntaPadrao(this);
    executarAlteracao = [](TF_AltCheques &d) { return d.exec(); };
}

void TF_Cheques::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_preparado)
        return;
    // Set before the lists are read, so dates and lists are filled once and showing the window
    // again keeps the filters in use.
    m_preparado = true;
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    try {
        Session &s = m_contexto.DM().Conexao();
        cbemp->clear();
        // The blank entry carries 0, and that 0 goes into the filter as the company when nothing
        // else is chosen.
        cbemp->addItem(QString(), 0);
        const ListasDaFinanca listas(s);
        // The code is padded to three digits for display, 7 as "007", while the number itself is
        // kept as the item's data for the filter.
        for (int cdemp : listas.Empresas())
            cbemp->addItem(u"%1"_s.arg(cdemp, 3, 10, QLatin1Char('0')), cdemp);
        cbpor->clear();
        // "All" is marked with -1 because 0 is accepted as a real code: BitBtn7Click sets the
        // filter's port from 0 upwards.
        cbpor->addItem(u"< Todos >"_s, -1);
        for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Todos, OrdemDaLista::PorCodigo))
            cbpor->addItem(u"%1 - %2"_s.arg(b.codigo.toInt(), 3, 10, QLatin1Char('0')).arg(b.texto), b.codigo.toInt());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // findData() returns -1 when the current company is not in the list, for instance after a
    // failed read, and max() then selects the blank entry.
    cbemp->setCurrentIndex(std::max(0, cbemp->findData(m_contexto.EmpresaAtual().CDEMP())));
    BitBtn3->setEnabled(m_contexto.ItemHabilitado(u"ChequesRecebidosIncluso1"_s));
    linhaAtual();
}

// Reads the filters, queries and refills grid and totals. Everything that can throw an Error up to
// the query comes before the screen is touched, so after a failure the earlier list, its rows and
// its totals still agree.
void TF_Cheques::BitBtn7Click()
{
    try {
        FiltroDosCheques f;
        f.cdemp = cbemp->currentData().toInt();
        if (cbpor->currentData().toInt() >= 0)
            f.port = cbpor->currentData().toInt();
        f.cdcli = LerInteiro(Edit1->text(), u"Nss Cliente"_s);
        f.nomecli = nomecli->text();
        f.pedido = Pedido->text();
        // Due date is the fallback of the choice, which is why vct itself is not tested; rgVencto
        // is handled the same way in the order below.
        f.data = ems->isChecked()     ? FiltroDosCheques::Data::Emissao
                 : baixa->isChecked() ? FiltroDosCheques::Data::Baixa
                                      : FiltroDosCheques::Data::Vencimento;
        f.ini = LerData(ini->text(), u"de"_s);
        f.fin = LerData(fin->text(), u"até"_s);
        f.nrcheque = nrche->text();
        if (st->currentIndex() > 0)
            f.status = st->currentText().left(1);
        f.semCancelados = CheckBox1->isChecked();
        f.ordem = rgEmissao->isChecked()   ? FiltroDosCheques::Ordem::Emissao
                  : rgCliente->isChecked() ? FiltroDosCheques::Ordem::Cliente
                                           : FiltroDosCheques::Ordem::Vencimento;
        const std::optional<Currency> taxa = LerDinheiro(Jur->text(), u"Calcular Juros Diário de %"_s);
        // Replaced before the grid changes, because the refill can already trigger linhaAtual,
        // which looks the row up in this list.
        m_lista = ConsultarCheques(m_contexto.DM().Conexao(), f, taxa, m_contexto.Relogio().now().date());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(int(m_lista.linhas.size()));
    // Row r of the grid is entry r of m_lista, and the button handlers rely on it when they use
    // currentRow() as an index. Sorting the grid on its own would make them act on a different
    // cheque.
    for (int r = 0; r < m_lista.linhas.size(); ++r) {
        const LinhaDoCheque &l = m_lista.linhas[r];
        const ChequeRecebido &c = l.cheque;
        const QStringList t{QString::number(c.cdemp), DiaCurto(c.emissao), c.nrcheque, c.nrven, c.valor.toString(2),
                            DiaCurto(c.vencto), c.pgconta.toString(2), DiaCurto(c.dtbaixa.date()), c.status, c.vlcompra.toString(2),
                            c.decli, l.nome, c.cgccpf, c.ddd, c.fone, c.banco, c.agencia, c.conta, c.obs, c.codusu,
                            c.portador, QString::number(l.dias), l.juros.toString(2), l.total.toString(2)};
        for (int col = 0; col < t.size(); ++col) {
            auto *i = Celula(t[col]);
            i->setForeground(corDoStatus(c.status));
            // The grid takes ownership of the item and deletes the one it replaces, so repeated
            // queries do not pile up cells.
            DBGrid1->setItem(r, col, i);
        }
    }
    qtd->setText(NumeroExibido(Currency::fromInt(m_lista.quantidade), 0));
    princ->setText(m_lista.principal.toString(2));
    pago->setText(m_lista.pago.toString(2));
    total->setText(m_lista.total.toString(2));
    if (!m_lista.linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Called directly because no signal comes when the current cell was already 0,0, although the
    // cheque behind it may be another. With an empty result it clears the note and disables the
    // cancel button.
    linhaAtual();
}

void TF_Cheques::linhaAtual()
{
    const int r = DBGrid1->currentRow();
    // currentRow() is -1 when no cell is current; the upper limit covers a grid row that m_lista
    // does not have.
    const bool ha = r >= 0 && r < m_lista.linhas.size();
    const QString status = ha ? m_lista.linhas[r].cheque.status : QString();
    lbobs->setText(ha ? m_lista.linhas[r].cheque.obs : QString());
    // Cancelling needs a row, the permission and a status other than "C" or "S". A "Q" cheque
    // leaves the button enabled, and BitBtn2Click then tells the user why it is refused.
    BitBtn2->setEnabled(ha && m_contexto.ItemHabilitado(u"ChequesRecebidosExcluir1"_s) && status != u"C"_s
                        && status != u"S"_s);
}

// Cancels the current cheque in three steps: the release, the reason, then the write. Stopping at
// either of the first two leaves the cheque as it was.
void TF_Cheques::BitBtn2Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista.linhas.size())
        return;
    // A copy, so the cheque stays the same through the dialogs that follow, whatever happens to
    // m_lista while they are open.
    const ChequeRecebido c = m_lista.linhas[r].cheque;
    if (c.status == u"Q"_s) {
        MensagemOK(u"Este cheque ja foi quitado, por isso não pode ser cancelado!"_s);
        return;
    }
    try {
        shell::PedidoDeLiberacao p;
        p.modo = 1;
        p.titulo = u"Cancelar Cheque"_s;
        p.grupoInformado = u"Numero"_s;
        p.textoInformado = c.nrcheque;
        if (!m_contexto.Dialogos().LiberaDesconto(p).ok)
            return;
        const auto motivo = perguntar(u"Motivo de Cancelamento"_s, u"Informe aqui:"_s, QString());
        // A missing answer ends the operation here, before anything is written.
        if (!motivo) {
            MensagemOK(u"\nOperação abortada pelo usuário!"_s);
            DBGrid1->setFocus();
            return;
        }
        // The company and user passed along are those of the current session, not the cheque's own
        // cdemp and codusu.
        CancelarCheque(m_contexto.DM().Conexao(), c.autocod, *motivo,
                       {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                        m_contexto.Relogio().now()});
    } catch (const Error &e) {
        MensagemOK(e.message());
        DBGrid1->setFocus();
        return;
    }
    // Queries again with the filters as they stand, so colour, status and totals follow the
    // cancellation.
    BitBtn7Click();
}

void TF_Cheques::BitBtn3Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista.linhas.size())
        return;
    // The dialog lives on the stack although it has a parent: it is destroyed at the end of this
    // scope and takes itself off the parent's children, so it is not deleted twice.
    TF_AltCheques d(m_contexto, m_lista.linhas[r].cheque, this);
    executarAlteracao(d);
}

// Writes the letter for the whole list to cheques.html and opens it with DialogService; no message
// is sent from here.
void TF_Cheques::BitBtn4Click()
{
    try {
        DadosDaCarta d;
        d.juros = Jur->text();
        // Without phone data for the company the three fields keep their initial values and the
        // letter is still written.
        if (const std::optional<TelefonesDaEmpresa> t = ListasDaFinanca(m_contexto.DM().Conexao()).Telefones(m_contexto.EmpresaAtual().CDEMP())) {
            d.ddd = t->ddd;
            d.fax = t->fax;
            d.fone = t->fone;
        }
        d.empresa = m_contexto.Sessao().empresa;
        // The name comes from the current row alone; with no current row it keeps its initial
        // value.
        if (const int r = DBGrid1->currentRow(); r >= 0 && r < m_lista.linhas.size())
            d.att = m_lista.linhas[r].cheque.nomecli;
        QSaveFile arquivo(VendrixHome::file(u"cheques.html"_s));
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
        // leaves an earlier cheques.html intact. Each of the three steps can fail, and any failure
        // becomes an Error before the file is opened for the user.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(CartaDeCobranca(m_lista, d).toUtf8()) < 0
            || !arquivo.commit())
            throw Error(u"Não foi possível gravar \"cheques.html\": %1"_s.arg(arquivo.errorString()));
        DialogService::current().openExternally(VendrixHome::file(u"cheques.html"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Prints the result of the last query without running it again; when that result is empty, or no
// query was made yet, nothing is opened.
void TF_Cheques::BitBtn1Click()
{
    if (m_lista.linhas.isEmpty())
        return;
    try {
        CabecalhoDosCheques c;
        c.empresa = u"Empresa: "_s + cbemp->currentText();
        c.periodo = u"Período de: "_s + ini->text() + u" à "_s + fin->text();
        c.portador = u"Portador: "_s + cbpor->currentText();
        c.emissao = m_contexto.Relogio().now();
        c.produto = m_contexto.NomeDoSistema();
        AbrirRelatorioPdf(MontarRelatorioDeCheques(m_lista, c)->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
