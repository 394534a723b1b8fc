/*
 * Lets payroll staff turn worked days and overtime into accounts payable and later write those
 * accounts off. The run dialog loads a company's employees, takes their days in the grid or
 * through the days-and-hours dialog, and then generates the accounts. The write-off dialog
 * searches the accounts, shows them in detail and summed up, and settles the list it is showing.
 * Both build their code boxes with the shared layout and lookup helpers here, while the database
 * work goes to FolhaDePagamento and BaixaDaFolha, whose Error exceptions the handlers turn into
 * messages.
 */
#include "registers/forms/TelasDaFolha.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "registers/forms/Controles.h"
#include "core/db/ValoresSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// The user code is trimmed and upper-cased, so " ana " and "ANA" reach FolhaDePagamento as the
// same user.
QString Usuario(shell::IContextoDoMenu &c)
{
    return c.UsuarioAtual().CDUSU().trimmed().toUpper();
}

namespace {

QTableWidget *Grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    return GradeDoCadastro(dono, nome, titulos);
}

// Row i must already exist, so callers set the row count first. The table takes ownership of the
// new items and deletes those they replace. Setting an item also emits itemChanged, which matters
// for a grid that listens to it.
void Linha(QTableWidget *g, int i, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
}

} // namespace

// The returned layout is already installed on the dialog and owned by it; callers only add to it.
QVBoxLayout *AbrirDialogoDaFolha(QDialog *dialogo, const char *nome, const QString &titulo)
{
    dialogo->setObjectName(QString::fromLatin1(nome));
    dialogo->setWindowTitle(titulo);
    return new QVBoxLayout(dialogo);
}

// `teclas` is a reference to the caller's member, which is filled here before any box is built.
// CampoComConsulta uses that pointer at once, so this call has to come first in a constructor.
QVBoxLayout *AbrirDialogoDaFolha(QDialog *dialogo, const char *nome, const QString &titulo, TeclasDoCadastro *&teclas)
{
    teclas = new TeclasDoCadastro(dialogo);
    return AbrirDialogoDaFolha(dialogo, nome, titulo);
}

QHBoxLayout *BarraADireita(QBoxLayout *raiz)
{
    // The stretch goes in before any button, which pushes whatever is added later to the right
    // edge.
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    raiz->addLayout(barra);
    return barra;
}

void LinhasRotuladas(QGridLayout *grade, QWidget *dono, const QList<QPair<QString, QWidget *>> &campos, int inicio,
                     int colunas)
{
    for (int i = 0; i < campos.size(); ++i) {
        // Each pair takes two grid columns, label then field. With inicio 1 and colunas 2, the
        // item i = 3 lands in row 1 + 3 / 2 = 2, its label in column (3 % 2) * 2 = 2 and its field
        // in column 3. colunas must be at least 1, as it is a divisor.
        const int linha = inicio + i / colunas, coluna = (i % colunas) * 2;
        grade->addWidget(new QLabel(campos.at(i).first, dono), linha, coluna);
        grade->addWidget(campos.at(i).second, linha, coluna + 1);
    }
}

// A code box, its F2 button and the name beside them, in one row of `grade`.
CampoDeCodigo CampoComConsulta(QWidget *dono, QGridLayout *grade, int linha, const QString &rotulo, const char *nome,
                    TeclasDoCadastro *teclas, std::function<void()> consulta)
{
    // `dono` may be a group box inside the dialog: the key rules are attached to dono->window(),
    // so they still belong to the dialog. `grade` needs columns 0 to 3 of the row free.
    CampoDeCodigo c;
    c.codigo = CaixaDoCadastro(dono, nome, 10);
    c.pesquisar = new QPushButton(u"F2"_s, dono);
    // The object names derive from the box's own: "dbEmpPg" gives "dbEmpPgF2" for the button and
    // "dbEmpPgNome" for the label.
    c.pesquisar->setObjectName(QString::fromLatin1(nome) + u"F2"_s);
    // Buttons in a QDialog are auto-default, so without this Enter in a box could click F2 and
    // open a lookup.
    c.pesquisar->setAutoDefault(false);
    c.nome = new QLabel(dono);
    c.nome->setObjectName(QString::fromLatin1(nome) + u"Nome"_s);
    grade->addWidget(new QLabel(rotulo, dono), linha, 0);
    grade->addWidget(c.codigo, linha, 1);
    grade->addWidget(c.pesquisar, linha, 2);
    grade->addWidget(c.nome, linha, 3);
    // Enter moves on past the F2 button, which Tab still stops at.
    ui::TeclasDaTela::de(dono->window())
        .enterAvanca({c.codigo})
        .enterPassa({c.pesquisar})
        .somenteDigitos(c.codigo, u"\rInforme somente números!"_s);
    // The same callback serves the key in the box and the click on the button, so both ways run
    // one lookup. It is stored and runs later, which is why callers may capture a member that is
    // assigned only when this function returns.
    teclas->SoF2(c.codigo, consulta);
    QObject::connect(c.pesquisar, &QPushButton::clicked, dono, consulta);
    return c;
}

// The lookup of `tabela` by `coluna`: the code chosen and its name into the
// field; false when nothing was chosen. Bank numbers are text (`textual`).
bool EscolherCodigo(shell::IContextoDoMenu &contexto, CampoDeCodigo &campo, const QString &tabela, const QString &coluna,
              const QString &titulo, const QString &retorno, bool textual)
{
    // An empty code means nothing was chosen; the field then keeps its former code and name.
    const QString codigo = ConsultarCodigoNaTabela(contexto, tabela, {coluna}, {titulo}, retorno);
    if (codigo.isEmpty())
        return false;
    // The code is set before its name is read. If reading the name fails, the message is shown but
    // the choice stands and the result is still true.
    campo.codigo->setText(codigo);
    try {
        // The key's type follows the column: with `textual` the code "001" is searched as that
        // text, while as a number it would become 1 and lose its zeros. A name that is not found
        // leaves the label blank.
        campo.nome->setText(registers::ListasDosCadastros(contexto.DM().Conexao())
                                .NomeNaTabela(tabela, coluna, retorno, textual ? QVariant(codigo) : QVariant(codigo.toInt()))
                                .value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    campo.codigo->setFocus();
    return true;
}

// Blank or non-numeric text yields 0, so callers test for > 0 to know that a code was given; "012"
// yields 12.
int CampoDeCodigo::valor() const
{
    return codigo->text().trimmed().toInt();
}

// ------------------------------------------------------ days and overtime

Tf_HoraExtraFuncionario::Tf_HoraExtraFuncionario(shell::IContextoDoMenu &contexto, FuncionarioDaFolha funcionario,
                                                 int cdemp, QDate vencimento, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_funcionario(std::move(funcionario)), m_cdemp(cdemp)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_HoraExtraFuncionario", u"Cadastro Dias e Horas Extras Trabalhados"_s);
    auto *topo = new QGridLayout;
    lbFuncionario = new QLabel(m_funcionario.decli, this);
    lbFuncionario->setObjectName(u"lbFuncionario"_s);
    cbDias = new QComboBox(this);
    cbDias->setObjectName(u"cbDias"_s);
    // The prompt takes index 0, so from here on the index of an entry equals its number of days.
    // The constructor's preselection and btGerarClick both rely on that.
    cbDias->addItem(u"Selecionar Dias Trabalhados"_s);
    // The list is as long as the month of the due date, so a 30-day month offers 1 to 30.
    for (int d = 1; d <= vencimento.daysInMonth(); ++d)
        cbDias->addItem(QString::number(d));
    // Stored days that do not fit the month fall back to the prompt. In a 30-day month the box has
    // 31 entries, so a stored 31 fails 31 < 31 and the user must choose again.
    cbDias->setCurrentIndex(m_funcionario.dias > 0 && m_funcionario.dias < cbDias->count() ? m_funcionario.dias : 0);
    LinhasRotuladas(topo, this, {{u"Funcionário"_s, lbFuncionario}, {u"Dias Trabalhados"_s, cbDias}}, 0, 1);
    raiz->addLayout(topo);
    auto *grupo = new QGroupBox(u"Hora Extra"_s, this);
    auto *g = new QVBoxLayout(grupo);
    grdHoras = new QTableWidget(0, 2, grupo);
    grdHoras->setObjectName(u"grdHoras"_s);
    grdHoras->setHorizontalHeaderLabels({u"Alíquota"_s, u"Total Horas Trabalhadas"_s});
    grdHoras->horizontalHeader()->setStretchLastSection(true);
    g->addWidget(grdHoras);
    raiz->addWidget(grupo, 1);
    // A "." typed in the hours is their decimal comma: "1.5" is an hour and a half.
    ui::TeclasDaTela::de(this).colunasDecimais(grdHoras, {1});
    btGerar = BotaoDaBarra(this, new QHBoxLayout, "btGerar", u"&Gerar"_s);
    raiz->addWidget(btGerar);
    connect(btGerar, &QPushButton::clicked, this, &Tf_HoraExtraFuncionario::btGerarClick);
    try {
        // The rates come from the database and their order is kept: row i of the grid is
        // m_horas[i], here and in btGerarClick. On failure the list stays empty and the dialog
        // opens without rows.
        m_horas = FolhaDePagamento(contexto.DM().Conexao(), Usuario(contexto)).HorasExtras(m_cdemp, m_funcionario.cdcli);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    grdHoras->setRowCount(int(m_horas.size()));
    for (int i = 0; i < m_horas.size(); ++i) {
        // Numbers are written in the Brazilian format, 1.5 as "1,50", and btGerarClick reads the
        // hours back with the same locale. The rate cell is read-only because its text is never
        // read back.
        auto *aliquota = new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_horas.at(i).aliquota, 'f', 2));
        aliquota->setFlags(aliquota->flags() & ~Qt::ItemIsEditable);
        grdHoras->setItem(i, 0, aliquota);
        grdHoras->setItem(i, 1, new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                         .toString(m_horas.at(i).horas, 'f', 2)));
    }
    resize(460, 360);
}

// Checks the days and each row of hours before anything is written. A refused value or a failed
// write leaves the dialog open for correction; acceptance tells the caller to reload its grid.
void Tf_HoraExtraFuncionario::btGerarClick()
{
    if (cbDias->currentIndex() <= 0) {
        MensagemOK(u"Selecione os Dias Trabalhados"_s);
        cbDias->setFocus();
        return;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < m_horas.size(); ++i) {
        const QString texto = grdHoras->item(i, 1) ? grdHoras->item(i, 1)->text().trimmed() : QString();
        bool ok = texto.isEmpty();
        const double horas = texto.isEmpty() ? 0 : br.toDouble(texto, &ok);
        if (!ok || horas < 0) {
            MensagemOK(u"\"%1\" não é um total de horas válido."_s.arg(texto));
            grdHoras->setCurrentCell(i, 1);
            return;
        }
        // Rows above a refused one have already been copied by then, which does no harm to the
        // next attempt, as it reads the grid again from the first row.
        m_horas[i].horas = horas;
    }
    try {
        FolhaDePagamento(m_contexto.DM().Conexao(), Usuario(m_contexto))
            .GravarDiasEHoras(m_cdemp, m_funcionario.cdcli, cbDias->currentIndex(), m_horas);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

// ------------------------------------------------------------- the run

Tf_lancamentoContaPagarFuncionario::Tf_lancamentoContaPagarFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_lancamentoContaPagarFuncionario",
                                     u"Cadastro de Lançamento Conta A Pagar Funcionário"_s, m_teclas);
    auto *campos = new QGridLayout;
    empresa = CampoComConsulta(this, campos, 0, u"Empresa Funcionário(s)"_s, "dbcdemp", m_teclas, [this] { sbPesquisarEmpFuncClick(); });
    empresaPagadora = CampoComConsulta(this, campos, 1, u"Empresa Responsável Pelo Pagamento"_s, "dbEmpPg", m_teclas,
                            [this] { sbPesquisarEmpPagFuncClick(); });
    banco = CampoComConsulta(this, campos, 2, u"Conta Banco"_s, "dbCdBanco", m_teclas, [this] { sbPesquisarBancoClick(); });
    raiz->addLayout(campos);
    auto *grupo = new QGroupBox(u"Funcionário(s)"_s, this);
    auto *g = new QVBoxLayout(grupo);
    DBGrid1 = Grade(grupo, "DBGrid1", {u"Matricula"_s, u"Funcionário"_s, u"DT"_s});
    // "DT" is typed over; a double-click still opens the days and overtime.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Filling the grid by code would fire this signal too, so carregarFuncionarios and
    // diasDigitados block the grid's signals while they write.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &Tf_lancamentoContaPagarFuncionario::diasDigitados);
    g->addWidget(DBGrid1);
    raiz->addWidget(grupo, 1);
    ckProximoMes = new QCheckBox(u"Gerar Conta Para o Próximo Mês"_s, this);
    ckProximoMes->setObjectName(u"ckProximoMes"_s);
    // The box starts ticked. It moves the due date that calcularVencimento returns, and with it
    // the number of days the grid accepts.
    ckProximoMes->setChecked(true);
    raiz->addWidget(ckProximoMes);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    raiz->addWidget(ProgressBar1);
    auto *barra = BarraADireita(raiz);
    btGerar = BotaoDaBarra(this, barra, "btGerar", u"&Gerar"_s);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"&Fechar"_s);
    connect(btGerar, &QPushButton::clicked, this, &Tf_lancamentoContaPagarFuncionario::btGerarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    resize(640, 480);
}

Tf_lancamentoContaPagarFuncionario::~Tf_lancamentoContaPagarFuncionario()
{
    DesligarDoFormulario(this);
    // The code box can still be read here, since child widgets are destroyed only after this body.
    // The Error has to be caught inside, because an exception leaving a destructor ends the
    // program.
    if (empresa.valor() > 0) {
        try {
            folha().ExcluirTemporarios(empresa.valor());
        } catch (const Error &) {
            // The work rows are the user's own; the next choice of the company empties them anyway.
        }
    }
}

// Built anew on each call from the current connection and user, so the dialog keeps no payroll
// object between operations.
FolhaDePagamento Tf_lancamentoContaPagarFuncionario::folha()
{
    return FolhaDePagamento(m_contexto.DM().Conexao(), Usuario(m_contexto));
}

// Two steps with nearly the same name: FolhaDePagamento::CarregarFuncionarios prepares the
// company's employees, then the dialog's own carregarFuncionarios reads them into the grid. The
// second runs even when the first fails, so the list and m_empresaDaLista follow the company now
// in the box.
void Tf_lancamentoContaPagarFuncionario::sbPesquisarEmpFuncClick()
{
    if (!EscolherCodigo(m_contexto, empresa, u"t_emp"_s, u"deemp"_s, u"Empresa"_s, u"cdemp"_s))
        return;
    try {
        folha().CarregarFuncionarios(empresa.valor());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    carregarFuncionarios(empresa.valor());
}

void Tf_lancamentoContaPagarFuncionario::sbPesquisarEmpPagFuncClick()
{
    EscolherCodigo(m_contexto, empresaPagadora, u"t_emp"_s, u"deemp"_s, u"Empresa"_s, u"cdemp"_s);
}

void Tf_lancamentoContaPagarFuncionario::sbPesquisarBancoClick()
{
    // The last argument asks for the bank's name by text, as bank codes may start with zeros.
    EscolherCodigo(m_contexto, banco, u"t_bco"_s, u"deban"_s, u"Descrição"_s, u"cdban"_s, true);
}

// Rebuilds m_funcionarios and the grid together, keeping row i equal to m_funcionarios[i]; the
// edit and double-click handlers index the list by grid row.
void Tf_lancamentoContaPagarFuncionario::carregarFuncionarios(int cdemp)
{
    // The company is remembered apart from the box, whose text may change afterwards. Days and
    // overtime are then saved for the company whose employees are on screen.
    m_empresaDaLista = cdemp;
    try {
        m_funcionarios = folha().Funcionarios(cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After a failed read the grid is emptied, so another company's employees are not left
        // under this one.
        m_funcionarios.clear();
    }
    const QSignalBlocker quieto(DBGrid1);
    DBGrid1->setRowCount(int(m_funcionarios.size()));
    for (int i = 0; i < m_funcionarios.size(); ++i) {
        const FuncionarioDaFolha &f = m_funcionarios.at(i);
        Linha(DBGrid1, i, {f.matricula, f.decli, QString::number(f.dias)});
        // Registration and name are read-only; the days in column 2 stay editable.
        for (int c : {0, 1})
            DBGrid1->item(i, c)->setFlags(DBGrid1->item(i, c)->flags() & ~Qt::ItemIsEditable);
    }
}

// Saves the days as soon as a cell is edited. The text is replaced at the end by f.dias, so a
// refused entry returns to the last saved number and an accepted "07" becomes "7".
void Tf_lancamentoContaPagarFuncionario::diasDigitados(QTableWidgetItem *celula)
{
    const int i = celula->row();
    if (celula->column() != 2 || i < 0 || i >= m_funcionarios.size())
        return;
    FuncionarioDaFolha &f = m_funcionarios[i];
    bool ok = false;
    const int dias = celula->text().trimmed().toInt(&ok);
    try {
        // The limit is the length of the due month, not of the current one: with a due date in
        // February of a common year, 29 is refused. Zero is accepted here, though the overtime
        // dialog requires at least one day.
        const int noMes = calcularVencimento().daysInMonth();
        if (!ok || dias < 0 || dias > noMes)
            throw Error(u"Dias trabalhados: informe um número de 0 a %1."_s.arg(noMes));
        folha().GravarDiasEHoras(m_empresaDaLista, f.cdcli, dias, {});
        // Set only after the write succeeded; on an exception it keeps the former number, which is
        // then shown again.
        f.dias = dias;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Without the blocker, setText would emit itemChanged and enter this method again.
    const QSignalBlocker quieto(DBGrid1);
    celula->setText(QString::number(f.dias));
}

// Uses the clock of the context, the payment day from the configuration and the next-month box.
// btGerarClick hands the same three sources to Gerar.
QDate Tf_lancamentoContaPagarFuncionario::calcularVencimento() const
{
    return FolhaDePagamento::Vencimento(m_contexto.Relogio().now().date(),
                                        ConfiguracaoDaFolha::De(m_contexto.ConfigAtual()).diaPagamento,
                                        ckProximoMes->isChecked());
}

void Tf_lancamentoContaPagarFuncionario::DBGrid1DblClick()
{
    // currentRow is -1 when no cell is current, and the list may be empty, so both ends are
    // checked before indexing.
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_funcionarios.size())
        return;
    QDate vencimento;
    try {
        vencimento = calcularVencimento();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Tf_HoraExtraFuncionario dialogo(m_contexto, m_funcionarios.at(i), m_empresaDaLista, vencimento, this);
    // The grid is read again only after a save; cancelling leaves the rows and the selection as
    // they were.
    if (dialogo.exec() == QDialog::Accepted)
        carregarFuncionarios(m_empresaDaLista);
}

void Tf_lancamentoContaPagarFuncionario::btGerarClick()
{
    ResultadoDaFolha r;
    try {
        // The account of the bank in the box as it stands, looked up or typed,
        // so the charges never go out with another bank's account.
        // Asked after the run's own checks of the three boxes.
        BancoDaFolha conta{banco.valor(), {}};
        if (empresa.valor() > 0 && empresaPagadora.valor() > 0 && conta.cdban > 0) {
            const std::optional<QString> doBanco =
                registers::ListasDosCadastros(m_contexto.DM().Conexao()).ContaDoBanco(conta.cdban);
            // No value means that the bank is not registered, and the run stops before Gerar is
            // called.
            if (!doBanco)
                throw Error(u"Banco %1 não cadastrado."_s.arg(conta.cdban));
            conta.conta = *doBanco;
        }
        r = folha().Gerar(empresa.valor(), empresaPagadora.valor(), conta,
                          ConfiguracaoDaFolha::De(m_contexto.ConfigAtual()), m_contexto.Relogio().now().date(),
                          ckProximoMes->isChecked(), [this](int feito, int total) {
                              // A maximum of 0 would turn the bar into Qt's busy indicator, so an
                              // empty run uses 1.
                              ProgressBar1->setMaximum(qMax(1, total));
                              ProgressBar1->setValue(feito);
                          });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Each notice in semDias gets its own message before the total, so the user sees them even
    // though the run itself completed.
    for (const QString &aviso : r.semDias)
        MensagemOK(aviso);
    MensagemOK(u"Contas a pagar da folha geradas: %1."_s.arg(r.contas));
}

// --------------------------------------------------------- the write-off

Tf_baixaPagarFuncionario::Tf_baixaPagarFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_baixaPagarFuncionario", u"Cadastro de Baixa Conta Funcionário"_s, m_teclas);
    auto *topo = new QGridLayout;
    // The lambda reads `banco` when the lookup is opened, by which time the assignment on this
    // line is done.
    banco = CampoComConsulta(this, topo, 0, u"Banco"_s, "edBanco", m_teclas, [this] {
        EscolherCodigo(m_contexto, banco, u"t_bco"_s, u"deban"_s, u"Banco"_s, u"cdban"_s, true);
    });
    raiz->addLayout(topo);
    auto *pesquisa = new QGroupBox(u"Pesquisar Por"_s, this);
    auto *p = new QGridLayout(pesquisa);
    ini = CaixaDoCadastro(pesquisa, "ini", 0);
    fin = CaixaDoCadastro(pesquisa, "fin", 0);
    for (QLineEdit *e : {ini, fin}) {
        e->setInputMask(u"99/99/9999;_"_s);
        m_teclas->Avancar(e);
    }
    auto *datas = new QHBoxLayout;
    datas->addWidget(ini);
    datas->addWidget(new QLabel(u"à"_s, pesquisa));
    datas->addWidget(fin);
    p->addWidget(new QLabel(u"Vencimento:"_s, pesquisa), 0, 0);
    // The dates span the three columns that the code rows below use for box, F2 button and name.
    p->addLayout(datas, 0, 1, 1, 3);
    conta = CampoComConsulta(pesquisa, p, 1, u"Conta"_s, "edConta", m_teclas, [this] {
        EscolherCodigo(m_contexto, conta, u"t_placon"_s, u"decta"_s, u"Descrição"_s, u"codred"_s);
    });
    empresa = CampoComConsulta(pesquisa, p, 2, u"Empresa"_s, "edEmpresa", m_teclas, [this] {
        EscolherCodigo(m_contexto, empresa, u"t_emp"_s, u"deemp"_s, u"Empresa"_s, u"cdemp"_s);
    });
    funcionario = CampoComConsulta(pesquisa, p, 3, u"Funcionário"_s, "edFuncionario", m_teclas, [this] {
        EscolherCodigo(m_contexto, funcionario, u"t_cli"_s, u"decli"_s, u"Funcionário"_s, u"cdcli"_s);
    });
    btPesquisarTitulo = new QPushButton(u"OK"_s, pesquisa);
    btPesquisarTitulo->setObjectName(u"btPesquisarTitulo"_s);
    btPesquisarTitulo->setToolTip(u"Pesquisar Títulos"_s);
    btPesquisarTitulo->setAutoDefault(false);
    p->addWidget(btPesquisarTitulo, 0, 4, 4, 1);
    raiz->addWidget(pesquisa);
    paginas = new QTabWidget(this);
    grdContas = Grade(paginas, "grdContas", {u"Matrícula"_s, u"Nome Funcionário"_s, u"Conta Contabil"_s, u"Valor"_s,
                                             u"Vencimento"_s});
    grdResumo = Grade(paginas, "grdResumo", {u"Conta Contabil"_s, u"Valor"_s});
    paginas->addTab(grdContas, u"Conta à Paga dos Funcionários"_s);
    paginas->addTab(grdResumo, u"Contas Sintetizadas"_s);
    raiz->addWidget(paginas, 1);
    auto *barra = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    barra->addWidget(ProgressBar1, 1);
    bSair = BotaoDaBarra(this, barra, "bSair", u"Cancelar"_s);
    btBaixa = BotaoDaBarra(this, barra, "btBaixa", u"Baixar"_s);
    btBaixa->setToolTip(u"Baixar Títulos"_s);
    // Stays disabled until a search has found accounts, and is disabled again after a write-off.
    btBaixa->setEnabled(false);
    raiz->addLayout(barra);
    connect(btPesquisarTitulo, &QPushButton::clicked, this, &Tf_baixaPagarFuncionario::btPesquisarTituloClick);
    connect(btBaixa, &QPushButton::clicked, this, &Tf_baixaPagarFuncionario::btBaixaClick);
    connect(bSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
}

Tf_baixaPagarFuncionario::~Tf_baixaPagarFuncionario()
{
    DesligarDoFormulario(this);
}

// The bank is left alone, because btBaixaClick still reads it after the search has cleared these
// boxes.
void Tf_baixaPagarFuncionario::limparFiltros()
{
    for (CampoDeCodigo *c : {&conta, &empresa, &funcionario}) {
        c->codigo->clear();
        c->nome->clear();
    }
    ini->clear();
}

void Tf_baixaPagarFuncionario::btPesquisarTituloClick()
{
    FiltroDaBaixa f;
    // With its mask an untouched box still returns the slashes, so "//" is reduced to nothing and
    // means no date. A half-typed "12/05/" leaves "1205", fails to parse and raises the Error, as
    // does 31/02/2024.
    auto data = [](const QLineEdit *e) -> std::optional<QDate> {
        QString t = e->text();
        t.remove(u'/').remove(u' ').remove(u'_');
        if (t.isEmpty())
            return std::nullopt;
        const QDate d = QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw Error(u"\"%1\" não é uma data válida."_s.arg(e->text()));
        return d;
    };
    // Results go to local lists first, so a failed query leaves the grids and m_contas matching
    // each other.
    QList<ContaDaBaixa> contas;
    QList<ResumoDaBaixa> resumo;
    try {
        f.ini = data(ini);
        f.fin = data(fin);
        f.cdemp = empresa.valor();
        f.codred = conta.valor();
        f.cdcli = funcionario.valor();
        BaixaDaFolha b(m_contexto.DM().Conexao());
        contas = b.Listar(f);
        if (contas.isEmpty()) {
            MensagemOK(u"Não Existem Contas Registradas Para Essa Pesquisa"_s);
            return;
        }
        resumo = b.Resumo(f);
        // The first account's bank is proposed in the box. btBaixaClick passes whatever stands
        // there as the one bank for the whole list, so the user may change it first.
        banco.codigo->setText(QString::number(contas.first().cdBanco));
        banco.nome->setText(registers::ListasDosCadastros(m_contexto.DM().Conexao())
                                .NomeDoBanco(contas.first().cdBanco)
                                .value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // This copy is what gets written off. It is replaced together with the grid, so the user
    // settles the rows shown.
    m_contas = contas;
    grdContas->setRowCount(int(contas.size()));
    for (int i = 0; i < contas.size(); ++i) {
        const ContaDaBaixa &c = contas.at(i);
        Linha(grdContas, i, {c.matricula, c.decli, c.decta, c.valor.toString(2, true), c.ventit.toString(u"dd/MM/yyyy"_s)});
    }
    grdResumo->setRowCount(int(resumo.size()));
    for (int i = 0; i < resumo.size(); ++i)
        Linha(grdResumo, i, {resumo.at(i).decta, resumo.at(i).total.toString(2, true)});
    btBaixa->setEnabled(true);
    limparFiltros();
}

void Tf_baixaPagarFuncionario::btBaixaClick()
{
    if (m_contas.isEmpty())
        return;
    // Baixar reports no progress here, so the bar is filled in one step once it returns.
    ProgressBar1->setMaximum(int(m_contas.size()));
    try {
        BaixaDaFolha(m_contexto.DM().Conexao())
            .Baixar(m_contas, banco.valor(), m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now().date(),
                    m_contexto.ConfigAtual().field(u"CODDIN").toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    ProgressBar1->setValue(int(m_contas.size()));
    // Emptying the list and disabling the button keep the same accounts from being written off
    // twice. After an Error neither happens, so the user can try again.
    m_contas.clear();
    btBaixa->setEnabled(false);
    MensagemOK(u"Lançamento Realizado Com Sucesso"_s);
}

// Registers factories, not dialogs: each screen is created when its factory is called, with `dono`
// as its Qt parent. The overtime dialog is not registered, as it needs an employee, a company and
// a due date that DBGrid1DblClick supplies.
void setupPayrollScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_lancamentoContaPagarFuncionario"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_lancamentoContaPagarFuncionario(c, dono);
    });
    registry.registrar(u"Tf_baixaPagarFuncionario"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_baixaPagarFuncionario(c, dono);
    });
}

} // namespace vx::registers
