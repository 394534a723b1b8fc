/*
 * Shows the cash book of one day, filtered by company, carrier and user, and starts the work done
 * on its entries. filtro() turns the calendar and the boxes into a FiltroDoCaixa, Atualizar reads
 * it through m_livro into m_visao, and the grid, balances and buttons are filled from there. Grid
 * row n is m_visao.linhas[n], so the methods that act on a row take its nrlan from that list.
 * Entries are changed through m_livro or in other dialogs, after which the book is read again. The
 * boxes are filled on the first show, not in the constructor.
 */
#include "finance/forms/TF_NovoCaixa.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TF_FluxoCx.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// First entry of the carrier and user boxes. filtro() goes by its position, not its text: index 0
// means no filter, so it must be added before the others.
const QString Todos = u"< Todos >"_s;

// The grid's columns, each with the name the order list knows.
struct ColunaDaGrade
{
    // Converted as UTF-8, because a title may hold accents; ordem is converted as Latin-1 and has
    // to stay plain ASCII.
    const char *titulo;
    const char *ordem;
};
// A header click uses the column number as an index into this table, and Atualizar lists its cells
// in the same order. A column added, moved or removed here must change there too.
constexpr ColunaDaGrade Colunas[] = {{"Emp", "cdemp"},      {"Documento", "numdoc"}, {"Historico", "histo"},
                                     {"Valor", "valor"},    {"Tipo", "tipo"},        {"DC", "status"},
                                     {"Portador", "portador"}, {"Conta", "deconta"}, {"Usuário", "codusu"}};

} // namespace

// The book reads through a session of its own, opened with the same connection data as the main
// one on the first call and then kept for later ones.
Session &TF_NovoCaixa::ConexaoConsulta()
{
    if (!m_conexao) {
        m_conexao = std::make_unique<Session>(m_contexto.DM().Conexao().info());
        m_conexao->open();
    }
    return *m_conexao;
}

TF_NovoCaixa::TF_NovoCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_NovoCaixa"_s);
    setWindowTitle(u"Livro Caixa"_s);
    // The book gets the permitted carriers and the user code once, here, while the carrier box
    // asks portadores() again each time it is filled.
    m_livro = std::make_unique<LivroCaixaDoDia>(ConexaoConsulta(), portadores(),
                                                m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper());
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    // Editable, so a company code can be typed as well as picked; filtro() therefore has to check
    // the text.
    cbemp->setEditable(true);
    cbban = new QComboBox(this);
    cbban->setObjectName(u"cbban"_s);
    cbusu = new QComboBox(this);
    cbusu->setObjectName(u"cbusu"_s);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(u"MonthCalendar1"_s);
    MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    // Month and day names in Portuguese whatever the system's language.
    MonthCalendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QStringList titulos;
    for (const ColunaDaGrade &c : Colunas)
        titulos << QString::fromUtf8(c.titulo);
    DBGrid1 = Grade(this, "DBGrid1", titulos);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->installEventFilter(this);
    // The focus reaching this box makes eventFilter read the users again.
    cbusu->installEventFilter(this);
    // Rights and carriers may change while the book is open: the list is
    // read again each time it drops down.
    EncherAoAbrir(cbban, [this] { encherListaDePortadores(); });
    EncherAoAbrir(cbemp, [this] { encherEmpresas(); });
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight);
        return l;
    };
    sldant = rotulo("sldant");
    totcre = rotulo("totcre");
    totdeb = rotulo("totdeb");
    dia = rotulo("dia");
    sldatu = rotulo("sldatu");
    stValorDinhSaldAnt = rotulo("stValorDinhSaldAnt");
    stChequeSaldAnt = rotulo("stChequeSaldAnt");
    stDinCredito = rotulo("stDinCredito");
    stCheqCredito = rotulo("stCheqCredito");
    stDinhDebito = rotulo("stDinhDebito");
    stCheqDebito = rotulo("stCheqDebito");
    stDinhSaldoAtual = rotulo("stDinhSaldoAtual");
    stChequeSaldoAtual = rotulo("stChequeSaldoAtual");
    BitBtn1 = Botao(this, "BitBtn1", u"Novo"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Alterar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excluir"_s);
    BitBtn7 = Botao(this, "BitBtn7", u"Caixa Pedido"_s);
    BitBtn8 = Botao(this, "BitBtn8", u"Imprimir"_s);
    BitBtn9 = Botao(this, "BitBtn9", u"Resumo Dia"_s);
    BitBtn5 = Botao(this, "BitBtn5", u"Resumo Geral"_s);
    BitBtn10 = Botao(this, "BitBtn10", u"Inclusão"_s);
    BitBtn11 = Botao(this, "BitBtn11", u"Depositar"_s);
    BitBtn12 = Botao(this, "BitBtn12", u"Substituição"_s);
    BitBtn13 = Botao(this, "BitBtn13", u"Devolução"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Dup Baixadas"_s);
    btTransferir = Botao(this, "btTransferir", u"Transferir"_s);
    BitBtn14 = Botao(this, "BitBtn14", u"Fechar Mov"_s);
    BitBtn6 = Botao(this, "BitBtn6", u"Fechar"_s);

    auto *filtros = new QGridLayout;
    filtros->addWidget(new QLabel(u"Empresa"_s, this), 0, 0);
    filtros->addWidget(cbemp, 0, 1);
    filtros->addWidget(new QLabel(u"Portador"_s, this), 1, 0);
    filtros->addWidget(cbban, 1, 1);
    filtros->addWidget(new QLabel(u"Usuário"_s, this), 2, 0);
    filtros->addWidget(cbusu, 2, 1);
    auto *topo = new QHBoxLayout;
    topo->addLayout(filtros);
    topo->addWidget(MonthCalendar1);
    auto *saldos = new QGridLayout;
    int c = 0;
    for (const auto &[texto, l] : {std::pair{u"Saldo Anterior"_s, sldant}, {u"Crédito"_s, totcre},
                                  {u"Débito"_s, totdeb}, {u"Saldo do Dia"_s, dia}, {u"Saldo Atual"_s, sldatu}}) {
        saldos->addWidget(new QLabel(texto, this), 0, c);
        // The column advances only after the figure is placed, so each figure stands right under
        // its caption.
        saldos->addWidget(l, 1, c++);
    }
    auto *divisao = new QGroupBox(u"Dinheiro / Cheque"_s, this);
    auto *dl = new QGridLayout(divisao);
    c = 0;
    for (const auto &[texto, d, ch] :
         {std::tuple{u"Saldo Anterior"_s, stValorDinhSaldAnt, stChequeSaldAnt},
          {u"Crédito"_s, stDinCredito, stCheqCredito}, {u"Débito"_s, stDinhDebito, stCheqDebito},
          {u"Saldo Atual"_s, stDinhSaldoAtual, stChequeSaldoAtual}}) {
        dl->addWidget(new QLabel(texto, divisao), 0, c);
        dl->addWidget(d, 1, c);
        // Caption, cash and cheque share a column in rows 0, 1 and 2; only the last of them moves
        // c on.
        dl->addWidget(ch, 2, c++);
    }
    auto *cheques = new QGroupBox(u"Cheques"_s, this);
    auto *cl = new QHBoxLayout(cheques);
    for (QPushButton *b : {BitBtn10, BitBtn11, BitBtn12, BitBtn13})
        cl->addWidget(b);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn7, BitBtn8, BitBtn9, BitBtn5, BitBtn4, btTransferir,
                           BitBtn14, BitBtn6})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);
    l->addWidget(Label2);
    l->addLayout(saldos);
    l->addWidget(divisao);
    l->addWidget(cheques);
    l->addLayout(botoes);

    // clicked also comes for the day already marked, so clicking it reads the book again.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TF_NovoCaixa::Atualizar);
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &TF_NovoCaixa::Atualizar);
    // activated is sent for a choice by the user and not for setCurrentIndex, so filling the boxes
    // from code doesn't start a read for each change.
    connect(cbban, &QComboBox::activated, this, &TF_NovoCaixa::Atualizar);
    connect(cbusu, &QComboBox::activated, this, &TF_NovoCaixa::Atualizar);
    connect(cbemp->lineEdit(), &QLineEdit::editingFinished, this, &TF_NovoCaixa::Atualizar);
    connect(cbemp, &QComboBox::activated, this, &TF_NovoCaixa::Atualizar);
    // Emptying the grid reports row -1, which clears the text. Atualizar replaces m_visao before
    // it touches the grid, so the row is looked up in the new list.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int r) {
        Label2->setText(r >= 0 && r < m_visao.linhas.size() ? u"Historico: "_s + m_visao.linhas[r].histo : QString());
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_NovoCaixa::DBGrid1TitleClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn3Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn14Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn9Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn4Click);
    connect(btTransferir, &QPushButton::clicked, this, &TF_NovoCaixa::btTransferirClick);
    connect(BitBtn11, &QPushButton::clicked, this, &TF_NovoCaixa::BitBtn11Click);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { abrir(u"Tf_LancCx"_s, true); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { abrir(u"Tf_ConsRelFluxoCx"_s, false); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { abrir(u"Tf_IncCheq"_s, true); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { abrir(u"TF_ChequesTroca"_s, false); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { abrir(u"Tf_DevCheques"_s, false); });
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::accept);
}

TF_NovoCaixa::~TF_NovoCaixa()
{
    // Freed while shown, the dialog hides in its base destructor and the
    // company box then loses the focus: its end of editing must not reach a
    // screen already half gone.
    disconnect(cbemp->lineEdit(), nullptr, this, nullptr);
}

// Built anew at each call, so it follows the rights as they stand at that moment.
PortadoresPermitidos TF_NovoCaixa::portadores() const
{
    return PortadoresPermitidos(m_contexto.Sessao().administrador, m_contexto.Direitos().nomes());
}

void TF_NovoCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // Set before the work, so a failed first fill is told once and not tried again at the next
    // show.
    m_mostrado = true;
    try {
        // The order matters: encherUsuarios lists the users for the day, company and carrier in
        // view, so these three must be set first. The selectionChanged connection is made last, so
        // setting the day here doesn't read the book early.
        MonthCalendar1->setSelectedDate(m_contexto.Relogio().now().date());
        encherEmpresas();
        encherPortadores();
        encherUsuarios();
        // One menu item governs adding, depositing and returning cheques; the exchange button
        // follows an item of its own.
        const bool cheques = m_contexto.ItemHabilitado(u"ChequesRecebidosIncluso1"_s);
        BitBtn10->setEnabled(cheques);
        BitBtn11->setEnabled(cheques);
        BitBtn13->setEnabled(cheques);
        BitBtn12->setEnabled(m_contexto.ItemHabilitado(u"ChequesRecebidosSubstituio1"_s));
        Atualizar();
        // A day chosen with the keys (arrows, Page Up/Down) is a day chosen
        // too: the list, the figures and "Fechar Mov" follow the day the
        // calendar marks.
        connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, [this] {
            if (MonthCalendar1->selectedDate() != m_diaMostrado)
                Atualizar();
        });
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void TF_NovoCaixa::encherEmpresas()
{
    // The blank first entry means every company, and the box is left on it.
    cbemp->clear();
    cbemp->addItem(QString());
    for (int cdemp : ListasDaFinanca(ConexaoConsulta()).Empresas())
        cbemp->addItem(QString::number(cdemp));
    cbemp->setCurrentIndex(0);
}

void TF_NovoCaixa::encherListaDePortadores()
{
    cbban->clear();
    cbban->addItem(Todos);
    // The code travels as the entry's data and filtro() reads it from there, so the label can
    // change its form freely.
    for (const Portador &p : portadores().ativos(ConexaoConsulta()))
        cbban->addItem(p.rotulo(3), p.codigo());
}

void TF_NovoCaixa::encherPortadores()
{
    encherListaDePortadores();
    // A user with a carrier of their own starts on it.
    const QString proprio = m_contexto.UsuarioAtual().PORTADOR().trimmed();
    // The user's carrier is text with the code before the first hyphen: "12-Loja" gives 12. Text
    // without a number there gives 0, and no search is made.
    const int codigo = proprio.section(u'-', 0, 0).trimmed().toInt();
    const int i = codigo > 0 ? cbban->findData(codigo) : -1;
    // Index 0 is the entry for all and -1 means not found, as when the user has no right to that
    // carrier; both end on index 0.
    cbban->setCurrentIndex(i > 0 ? i : 0);
}

void TF_NovoCaixa::encherUsuarios()
{
    // The users of the day (and carrier) in view; the one chosen stays
    // chosen while the list still holds them, so the box names the filter
    // the book shows.
    const QString escolhido = cbusu->currentIndex() > 0 ? cbusu->currentText() : QString();
    const QSignalBlocker bloqueio(cbusu);
    cbusu->clear();
    cbusu->addItem(Todos);
    // The box now holds only the entry for all, so filtro() carries no user here and the list
    // isn't narrowed to the one chosen before. Filling it in another order would leave just that
    // user.
    for (const QString &u : m_livro->Usuarios(filtro()))
        cbusu->addItem(u);
    // A name no longer in the list gives -1, which qMax turns into the entry for all.
    cbusu->setCurrentIndex(escolhido.isEmpty() ? 0 : qMax(0, cbusu->findText(escolhido)));
}

FiltroDoCaixa TF_NovoCaixa::filtro() const
{
    FiltroDoCaixa f;
    f.dia = MonthCalendar1->selectedDate();
    // A company text that is no code names no company: showing, closing or
    // posting under every company in its place would be a different day.
    if (const QString empresa = cbemp->currentText().trimmed(); !empresa.isEmpty()) {
        bool ok = false;
        const int cdemp = empresa.toInt(&ok);
        if (!ok || cdemp < 0)
            throw Error(u"Empresa \"%1\" inválida: informe o código da empresa ou deixe o campo em branco."_s.arg(
                empresa));
        if (cdemp > 0)
            f.cdemp = cdemp;
    }
    // Index 0 is the entry for all and -1 an empty box; neither sets a filter.
    if (cbusu->currentIndex() > 0)
        f.codusu = cbusu->currentText();
    if (cbban->currentIndex() > 0)
        f.codpor = cbban->currentData().toInt();
    return f;
}

std::optional<FiltroDoCaixa> TF_NovoCaixa::filtroOuAviso() const
{
    // For the button handlers: the error is shown here, and an empty result tells the caller to
    // stop without a second message.
    try {
        return filtro();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
}

void TF_NovoCaixa::Atualizar()
{
    // Noted before the read, even if it then fails, so selectionChanged doesn't repeat the read
    // and its message for the same day.
    m_diaMostrado = MonthCalendar1->selectedDate();
    try {
        // The current entry is remembered by its nrlan, taken while the old m_visao still matches
        // the grid; its row number may be another after the read.
        const qint64 atual = DBGrid1->currentRow() >= 0 && DBGrid1->currentRow() < m_visao.linhas.size()
                                 ? m_visao.linhas[DBGrid1->currentRow()].nrlan
                                 : 0;
        // If filtro() or the read throws, m_visao isn't assigned and the earlier rows and figures
        // stay on screen.
        m_visao = m_livro->Ler(filtro(), m_ordem);
        DBGrid1->setRowCount(0);
        int voltar = -1;
        for (const LinhaDoCaixa &l : m_visao.linhas) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            // The cells must follow the order of Colunas, which gives the titles and the sort
            // names.
            const QStringList celulas{QString::number(l.cdemp), l.numdoc, l.histo, DinheiroExibido(l.valor), l.tipo,
                                      l.status, l.portador, l.deconta, l.codusu};
            for (int c = 0; c < celulas.size(); ++c)
                DBGrid1->setItem(r, c, Celula(celulas[c]));
            if (l.nrlan == atual)
                voltar = r;
        }
        // Back to the entry that was current, or to the first row when it is gone. An empty day
        // has no current row, so the handlers that need one return at once.
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(voltar >= 0 ? voltar : 0, 0);
        sldant->setText(DinheiroExibido(m_visao.anterior));
        totcre->setText(DinheiroExibido(m_visao.creditos));
        totdeb->setText(DinheiroExibido(m_visao.debitos));
        dia->setText(DinheiroExibido(m_visao.doDia()));
        sldatu->setText(DinheiroExibido(m_visao.atual()));
        // The cash and cheque split may be absent from a reading; a default one then takes its
        // place, so no figures of an earlier filter remain in the labels.
        const DivisaoDaCarteira d = m_visao.carteira.value_or(DivisaoDaCarteira{});
        stValorDinhSaldAnt->setText(DinheiroExibido(d.dinheiroAnterior));
        stChequeSaldAnt->setText(DinheiroExibido(d.chequeAnterior));
        stDinCredito->setText(DinheiroExibido(d.dinheiroCredito));
        stCheqCredito->setText(DinheiroExibido(d.chequeCredito));
        stDinhDebito->setText(DinheiroExibido(d.dinheiroDebito));
        stCheqDebito->setText(DinheiroExibido(d.chequeDebito));
        stDinhSaldoAtual->setText(DinheiroExibido(d.dinheiroAtual()));
        stChequeSaldoAtual->setText(DinheiroExibido(d.chequeAtual()));
        // A closed day blocks new entries for everyone but an administrator. Changing and deleting
        // need this and the user's menu item as well; on an open day without that item only "Novo"
        // is enabled.
        const bool novo = !(m_visao.fechado && !m_contexto.Sessao().administrador);
        BitBtn1->setEnabled(novo);
        const bool alterar = novo && m_contexto.ItemHabilitado(u"FluxodeCaixaAlterar1"_s);
        BitBtn2->setEnabled(alterar);
        BitBtn3->setEnabled(alterar);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_NovoCaixa::DBGrid1TitleClick(int coluna)
{
    // The order is kept in m_ordem, so later reads use it too until another title is clicked.
    if (coluna >= 0 && coluna < int(std::size(Colunas)))
        m_ordem = QString::fromLatin1(Colunas[coluna].ordem);
    Atualizar();
}

void TF_NovoCaixa::BitBtn1Click()
{
    const std::optional<FiltroDoCaixa> f = filtroOuAviso();
    if (!f)
        return;
    LancamentoNoCaixa l;
    // The new entry starts with the clock's current date, whatever day the calendar marks.
    l.datalan = m_contexto.Relogio().now().date();
    // A filter for all companies can't name one for the entry, so the logged company is used; with
    // no carrier chosen, 0 is passed.
    l.cdemp = f->cdemp.value_or(m_contexto.EmpresaAtual().CDEMP());
    l.codpor = f->codpor.value_or(0);
    TF_FluxoCx novo(m_contexto, *m_livro, 0, 0, l, this);
    novo.exec();
    Atualizar();
}

void TF_NovoCaixa::BitBtn2Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_visao.linhas.size())
        return;
    // This reference lives only until the next read replaces m_visao, so the dialog gets a copy of
    // the fields and the nrlan before it runs.
    const LinhaDoCaixa &linha = m_visao.linhas[r];
    LancamentoNoCaixa l;
    l.cdemp = linha.cdemp;
    l.datalan = linha.datalan.date();
    l.numdoc = linha.numdoc;
    l.codred = linha.codred;
    l.cdtpg = linha.cdtpg;
    l.histo = linha.histo;
    l.valor = linha.valor;
    l.status = linha.status;
    l.codpor = linha.codpor;
    l.transfSN = linha.transfSN;
    // Here the two numbers are 1 and the entry's nrlan, where BitBtn1Click passes 0 and 0 for a
    // new entry.
    TF_FluxoCx f(m_contexto, *m_livro, 1, linha.nrlan, l, this);
    f.exec();
    Atualizar();
}

void TF_NovoCaixa::BitBtn3Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_visao.linhas.size())
        return;
    if (MensagemSimNao(u"Seu log sera gravado, continua com estorno deste lancamento?"_s) != 1)
        return;
    try {
        m_livro->Excluir(m_visao.linhas[r].nrlan);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Picks the neighbour to stand on next, while m_visao still holds the deleted entry: the row
    // below or, for the last one, the row above. Of five rows, deleting row 4 leads to row 3; a
    // single row gives -1 and nothing to keep.
    const int proxima = r < m_visao.linhas.size() - 1 ? r + 1 : r - 1;
    const qint64 manter = proxima >= 0 ? m_visao.linhas[proxima].nrlan : 0;
    Atualizar();
    // Atualizar no longer finds the deleted entry and falls back to the first row, so the
    // neighbour is looked up by its nrlan and made current.
    for (int i = 0; i < m_visao.linhas.size(); ++i)
        if (m_visao.linhas[i].nrlan == manter)
            DBGrid1->setCurrentCell(i, 0);
}

void TF_NovoCaixa::BitBtn14Click()
{
    const std::optional<FiltroDoCaixa> f = filtroOuAviso();
    if (!f)
        return;
    if (MensagemSimNao(u"Tem certeza que deseja fechar o movimento deste dia?"_s) != 1)
        return;
    try {
        // Closes with the filter in view, so the company, carrier and user chosen in the boxes go
        // along with the day.
        m_livro->FecharMovimento(*f);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reads the closed state again, which turns "Novo", "Alterar" and "Excluir" off for a user who
    // isn't an administrator.
    Atualizar();
}

QList<qint64> TF_NovoCaixa::selecionados() const
{
    QList<int> linhas;
    // The selection model doesn't promise the order of the grid, so the rows are sorted and the
    // numbers come out from top to bottom.
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    QList<qint64> nrlans;
    for (const int r : linhas)
        if (r < m_visao.linhas.size())
            nrlans << m_visao.linhas[r].nrlan;
    return nrlans;
}

void TF_NovoCaixa::AlterarEmLote(ColunaEmLote coluna)
{
    // The function keys go by the state of "Alterar", so a closed day or a missing right blocks
    // the batch change as well.
    if (!BitBtn2->isEnabled())
        return;
    // Taken as entry numbers before the dialogs open, so the change doesn't depend on the grid's
    // rows afterwards.
    const QList<qint64> nrlans = selecionados();
    // A single entry is refused here; it is changed through "Alterar".
    if (nrlans.size() < 2) {
        MensagemOK(u"Selecione mais de 01 registro..."_s);
        return;
    }
    shell::PedidoDeConsulta p;
    // Builds a lookup that shows description and code and returns the code, which is what the
    // update below needs.
    const auto pedido = [](const QString &descricao, const QString &codigo, const QString &tabela) {
        shell::PedidoDeConsulta r;
        r.campos = {descricao, codigo};
        r.titulos = {u"Descricao"_s, u"Codigo"_s};
        r.tabela = tabela;
        r.campoRetorno = codigo;
        return r;
    };
    QString pergunta;
    // Each column has its own table to search and its own question; a new value of ColunaEmLote
    // needs a case here, or the lookup would run with an empty request.
    switch (coluna) {
    case ColunaEmLote::Conta:
        p = pedido(u"decta"_s, u"codred"_s, u"t_placon"_s);
        pergunta = u"Deseja alterar todos os registros selecionados para a nova Conta do Plano de Contas?"_s;
        break;
    case ColunaEmLote::TipoDePagamento:
        p = pedido(u"detpg"_s, u"cdtpg"_s, u"t_tpgto"_s);
        pergunta = u"Deseja alterar todos os registros selecionados para o novo tipo de pagamento?"_s;
        break;
    case ColunaEmLote::Portador:
        p = pedido(u"deban"_s, u"cdban"_s, u"t_bco"_s);
        pergunta = u"Deseja alterar todos os registros selecionados para o novo portador?"_s;
        break;
    }
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        // A blank result means nothing was chosen. Leaving here skips the read at the end, so the
        // selection in the grid stays.
        if (r.valor.trimmed().isEmpty() || MensagemSimNao(pergunta) != 1)
            return;
        m_livro->AlterarEmLote(nrlans, coluna, r.valor.trimmed().toInt());
        MensagemOK(u"Concluido!"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Atualizar();
}

bool TF_NovoCaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    // Users depend on the day and the carrier, so the list is renewed when the box gets the focus.
    // The event isn't consumed and goes on to the base class, so the box is focused normally.
    if (objeto == cbusu && evento->type() == QEvent::FocusIn) {
        try {
            encherUsuarios();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // F5, F6 and F7 are taken from the grid even when the batch change is refused.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_F5:
            AlterarEmLote(ColunaEmLote::Conta);
            return true;
        case Qt::Key_F6:
            AlterarEmLote(ColunaEmLote::TipoDePagamento);
            return true;
        case Qt::Key_F7:
            AlterarEmLote(ColunaEmLote::Portador);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_NovoCaixa::abrir(const QString &classe, bool atualizarDepois)
{
    // Screens are made by class name from the registry, so a name that isn't registered is told to
    // the user before anything else is done.
    if (!m_contexto.Telas().existe(classe)) {
        MensagemOK(u"A tela %1 não está disponível nesta versão."_s.arg(classe));
        return;
    }
    // Read before the screen is created, so an invalid company text opens nothing.
    const std::optional<FiltroDoCaixa> f = filtroOuAviso();
    if (!f)
        return;
    QWidget *tela = m_contexto.Telas().criar(classe, m_contexto, this);
    if (!tela)
        return;
    // The filter is handed over as dynamic properties, set before the screen runs. No carrier goes
    // as 0, and no company as the logged one.
    tela->setProperty("dia", f->dia);
    tela->setProperty("codpor", f->codpor.value_or(0));
    tela->setProperty("cdemp", f->cdemp.value_or(m_contexto.EmpresaAtual().CDEMP()));
    // Stands for a screen that isn't a dialog: it isn't run, only deleted, and counts as not
    // accepted.
    int resultado = QDialog::Rejected;
    if (auto *dialogo = qobject_cast<QDialog *>(tela))
        resultado = dialogo->exec();
    // Deleted by hand after exec, since having this form as parent would otherwise keep each
    // opened screen alive until the book closes.
    delete tela;
    // An import posts under the logged company: the book shows that one next.
    if (classe == u"Tf_LancCx"_s && resultado == QDialog::Accepted) {
        // The logged company is added when the box lacks it, so that the search always finds an
        // entry. setCurrentIndex sends no activated; the read below brings the new company into
        // view.
        const QString logada = QString::number(m_contexto.EmpresaAtual().CDEMP());
        if (cbemp->findText(logada) < 0)
            cbemp->addItem(logada);
        cbemp->setCurrentIndex(cbemp->findText(logada));
    }
    if (atualizarDepois) {
        Atualizar();
        DBGrid1->setFocus();
    }
}

void TF_NovoCaixa::BitBtn9Click()
{
    const std::optional<FiltroDoCaixa> f = filtroOuAviso();
    if (!f)
        return;
    // The day's summary is for one carrier, so the entry for all is refused here. abrir reads the
    // filter again for itself.
    if (!f->codpor) {
        MensagemOK(u"Por favor escolha um portador!"_s);
        return;
    }
    abrir(u"TF_ResumoFluxoCx"_s, false);
}

void TF_NovoCaixa::BitBtn5Click()
{
    const std::optional<FiltroDoCaixa> f = filtroOuAviso();
    if (!f)
        return;
    // Opens the same class as BitBtn9Click but not through abrir, because "geral" must be set
    // before exec. No carrier has to be chosen here: none goes as 0, and the company isn't passed.
    QWidget *tela = m_contexto.Telas().existe(u"TF_ResumoFluxoCx"_s)
                        ? m_contexto.Telas().criar(u"TF_ResumoFluxoCx"_s, m_contexto, this)
                        : nullptr;
    if (!tela)
        return;
    tela->setProperty("dia", f->dia);
    tela->setProperty("codpor", f->codpor.value_or(0));
    tela->setProperty("geral", true);
    if (auto *dialogo = qobject_cast<QDialog *>(tela))
        dialogo->exec();
    delete tela;
}

void TF_NovoCaixa::BitBtn4Click()
{
    // The second argument asks for a new read once the screen closes, whether or not it was
    // accepted, as for the transfer and the deposit below.
    abrir(u"TF_ImpBxDupCx"_s, true);
}

void TF_NovoCaixa::btTransferirClick()
{
    abrir(u"Tf_transferirCarteira"_s, true);
}

void TF_NovoCaixa::BitBtn11Click()
{
    abrir(u"TF_DepCheques"_s, true);
}

} // namespace vx::finance::forms
