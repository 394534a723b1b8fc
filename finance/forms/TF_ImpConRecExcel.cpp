/*
 * Offers two pages: one searches members and generates the month's charge for them, the other
 * reads a sheet of members and settles their fees as paid. Both work alike: a full list (m_socios,
 * m_planilha) and a list of indices into it (m_sociosVisiveis, m_planilhaVisivel) that says which
 * rows are in view and in what order. Searching or reading fills both, filtering rebuilds only the
 * indices, and mostrarSocios or mostrarPlanilha must follow to redraw the grid. Generating and
 * importing act on the rows in view, so a filter also decides who is charged or settled.
 */
#include "finance/forms/TF_ImpConRecExcel.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "registers/customers/FormatarValorEdit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The name filters are typed in capitals; the names they seek are stored
// (or come in the sheet) in any case and with accents.
bool nomeComecaCom(const QString &nome, const QString &inicio)
{
    // Both sides are folded before comparing, and only the beginning counts: "SILVA" does not find
    // "JOSE SILVA". A blank filter lets every name through.
    return inicio.isEmpty() || TextFold::comparable(nome).startsWith(TextFold::comparable(inicio));
}

// These words fill the grid and are also compared with the choices of filtroSimNao in
// BitBtn7Click, so the two places must keep the same spelling.
QString simNao(bool v)
{
    return v ? u"SIM"_s : u"NÃO"_s;
}

// "LANÇADO" is asked only of a registered member: a row nobody is
// registered under leaves it blank.
QString lancado(const LinhaDaPlanilhaDeSocios &p)
{
    return p.cadastrado ? simNao(p.lancado) : QString();
}

// The empty first entry means no filter. It has to stay at index 0, which BtnLerExcelClick selects
// to clear a choice.
QComboBox *filtroSimNao(QWidget *dono, const char *nome)
{
    QComboBox *c = Combo(dono, nome);
    c->addItems({QString(), u"SIM"_s, u"NÃO"_s});
    return c;
}

} // namespace

TF_ImpConRecExcel::TF_ImpConRecExcel(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    // The object name lacks the leading T of the class; a search by name must use it as written
    // here.
    setObjectName(u"F_ImpConRecExcel"_s);
    setWindowTitle(u"Gerar Contas a Receber por uma planilha do excel"_s);
    PageControl1 = new QTabWidget(this);

    // ---- Gerar Contas a Receber
    auto *gerar = new QWidget(this);
    // Only the first two characters count, after trimming: "10-A" matches, "1" does not. In this
    // class the result changes nothing but the title of the page.
    const bool sindicato = contexto.EmpresaAtual().TIPOEMP().trimmed().left(2) == u"10"_s;
    lbTitulo = new QLabel(sindicato ? u"Gerar Contas a Receber dos sindicalizados"_s
                                    : u"Gerar Contas a Receber do Excel"_s,
                          gerar);
    lbTitulo->setObjectName(u"lbTitulo"_s);
    edtNomeRec = Caixa(gerar, "edtNomeRec", 60);
    MaiusculasAoDigitar(edtNomeRec);
    edtDocRec = Caixa(gerar, "edtDocRec", 18);
    edtRefREC = Caixa(gerar, "edtRefREC", 20);
    edtValorRec = Caixa(gerar, "edtValorRec", 15);
    BitBtn6 = Botao(gerar, "BitBtn6", u"Consultar"_s);
    SpeedButton1 = Botao(gerar, "SpeedButton1", u"x"_s);
    SpeedButton1->setToolTip(u"Excluir da lista"_s);
    btnLimpar = Botao(gerar, "btnLimpar", u"Limpar"_s);
    btnProcessar = Botao(gerar, "btnProcessar", u"Gerar Cobrança"_s);
    btnSair = Botao(gerar, "btnSair", u"Sair"_s);
    edtFiltCPF = Caixa(gerar, "edtFiltCPF", 18);
    edtFiltCPF->setToolTip(u"Digite com os pontos..."_s);
    edtFiltRef = Caixa(gerar, "edtFiltRef", 20);
    edtFiltNome = Caixa(gerar, "edtFiltNome", 60);
    MaiusculasAoDigitar(edtFiltNome);
    BitBtn5 = Botao(gerar, "BitBtn5", u"Filtrar"_s);
    lbtotalcli = Rotulo(gerar, "lbtotalcli");
    lbtotalrec = Rotulo(gerar, "lbtotalrec");
    lbAguarde = new QLabel(u"Aguarde o processamento"_s, gerar);
    lbAguarde->setObjectName(u"lbAguarde"_s);
    lbAguarde->hide();
    progresso = new QProgressBar(gerar);
    progresso->setObjectName(u"progresso"_s);
    progresso->hide();
    DBGrid1 = Grade(gerar, "DBGrid1", {u"NOME"_s, u"DOCUMENTO"_s, u"VALOR"_s});
    // The theme's primary colour under the fields of the search, its
    // secondary one under the totals and buttons of each page.
    const TStyles &tema = contexto.EstiloAtual();
    pnCampos = ui::controles::faixa(gerar, "pnCampos", tema.PrimaryColor);
    pnRodape = ui::controles::faixa(gerar, "pnRodape", tema.SecondaryColor);
    {
        // Adding a widget to a layout installed on a panel makes the panel its parent. The boxes
        // created on gerar thus move into the coloured strip, and a recursive findChild from the
        // form still reaches them.
        auto *f = new QGridLayout(pnCampos);
        f->addWidget(new QLabel(u"Nome:"_s, pnCampos), 0, 0);
        f->addWidget(edtNomeRec, 0, 1, 1, 3);
        f->addWidget(new QLabel(u"Documento:"_s, pnCampos), 1, 0);
        f->addWidget(edtDocRec, 1, 1);
        f->addWidget(new QLabel(u"Referência:"_s, pnCampos), 1, 2);
        f->addWidget(edtRefREC, 1, 3);
        f->addWidget(new QLabel(u"Valor da mensalidade: R$"_s, pnCampos), 2, 0);
        f->addWidget(edtValorRec, 2, 1);
        f->addWidget(BitBtn6, 2, 3);
        // Has no owner until l->addLayout below takes it, which is also why its labels are given
        // gerar as parent by hand.
        auto *filtro = new QHBoxLayout;
        for (auto [texto, w] : {std::pair<QString, QWidget *>{u"CPF"_s, edtFiltCPF}, {u"Referência"_s, edtFiltRef},
                                {u"Nome"_s, edtFiltNome}}) {
            filtro->addWidget(new QLabel(texto, gerar));
            filtro->addWidget(w);
        }
        filtro->addWidget(BitBtn5);
        filtro->addWidget(SpeedButton1);
        auto *rodape = new QHBoxLayout(pnRodape);
        rodape->addWidget(lbtotalcli);
        rodape->addWidget(lbtotalrec);
        rodape->addWidget(lbAguarde);
        rodape->addWidget(progresso);
        rodape->addStretch();
        rodape->addWidget(btnLimpar);
        rodape->addWidget(btnProcessar);
        rodape->addWidget(btnSair);
        auto *l = new QVBoxLayout(gerar);
        l->addWidget(lbTitulo);
        l->addWidget(pnCampos);
        l->addLayout(filtro);
        l->addWidget(DBGrid1, 1);
        l->addWidget(pnRodape);
    }
    PageControl1->addTab(gerar, u"Gerar Contas a Receber"_s);

    // ---- Importar Contas Recebidas
    auto *importar = new QWidget(this);
    edtCaminhoDaPasta = Caixa(importar, "edtCaminhoDaPasta", 255);
    BitBtn3 = Botao(importar, "BitBtn3", u"..."_s);
    BtnLerExcel = Botao(importar, "BtnLerExcel", u"Ler planilha"_s);
    BitBtn2 = Botao(importar, "BitBtn2", u"Importar"_s);
    BitBtn1 = Botao(importar, "BitBtn1", u"Sair"_s);
    edtFiltNomeRecb = Caixa(importar, "edtFiltNomeRecb", 60);
    MaiusculasAoDigitar(edtFiltNomeRecb);
    cbFiltCad = filtroSimNao(importar, "cbFiltCad");
    // Labelled "Ativo" on the page and compared with p.ativo in BitBtn7Click, whatever its name
    // suggests.
    cbFiltRecB = filtroSimNao(importar, "cbFiltRecB");
    cbFiltlanc = filtroSimNao(importar, "cbFiltlanc");
    BitBtn7 = Botao(importar, "BitBtn7", u"Filtrar"_s);
    lbTotaPlan = Rotulo(importar, "lbTotaPlan");
    // The order of the headings is the order in which mostrarPlanilha builds its cells; a column
    // added here needs its value there.
    DBGrid2 = Grade(importar, "DBGrid2",
                    {u"REFERÊNCIA"_s, u"NOME"_s, u"CPF"_s, u"VALOR"_s, u"CADASTRADO"_s, u"ATIVO"_s, u"LANÇADO"_s});
    {
        // A selected cell of the sheet list is navy with white text.
        QPalette cores = DBGrid2->palette();
        cores.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
        cores.setColor(QPalette::HighlightedText, Qt::white);
        DBGrid2->setPalette(cores);
    }
    pnPlanilha = ui::controles::faixa(importar, "pnPlanilha", tema.PrimaryColor);
    pnRodapePlanilha = ui::controles::faixa(importar, "pnRodapePlanilha", tema.SecondaryColor);
    {
        auto *topo = new QVBoxLayout(pnPlanilha);
        auto *arquivo = new QHBoxLayout;
        arquivo->addWidget(new QLabel(u"Planilha"_s, pnPlanilha));
        arquivo->addWidget(edtCaminhoDaPasta, 1);
        arquivo->addWidget(BitBtn3);
        arquivo->addWidget(BtnLerExcel);
        auto *filtro = new QHBoxLayout;
        for (auto [texto, w] :
             {std::pair<QString, QWidget *>{u"Nome"_s, edtFiltNomeRecb}, {u"Cadastrado"_s, cbFiltCad},
              {u"Ativo"_s, cbFiltRecB}, {u"Lançado"_s, cbFiltlanc}}) {
            filtro->addWidget(new QLabel(texto, pnPlanilha));
            filtro->addWidget(w);
        }
        filtro->addWidget(BitBtn7);
        topo->addLayout(arquivo);
        topo->addLayout(filtro);
        auto *rodape = new QHBoxLayout(pnRodapePlanilha);
        rodape->addWidget(new QLabel(u"Total de Registros da Planilha:"_s, pnRodapePlanilha));
        rodape->addWidget(lbTotaPlan);
        rodape->addStretch();
        rodape->addWidget(BitBtn2);
        rodape->addWidget(BitBtn1);
        auto *l = new QVBoxLayout(importar);
        l->addWidget(pnPlanilha);
        l->addWidget(DBGrid2, 1);
        l->addWidget(pnRodapePlanilha);
    }
    PageControl1->addTab(importar, u"Importar Contas Recebidas"_s);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PageControl1);
    // The theme's background and the common grid style.
    CoresDoTema(this, contexto);
    // The fee takes digits and the comma only, dropping any other key
    // without a word.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtNomeRec, edtDocRec, edtRefREC, edtValorRec, edtFiltCPF, edtFiltRef, edtFiltNome,
                      edtCaminhoDaPasta, edtFiltNomeRecb})
        .somenteDigitos(edtValorRec, {}, u","_s);

    // Kept in a replaceable member, so the path can come from something other than the file
    // dialog; BitBtn3Click calls whatever is set here.
    escolherArquivo = [this] { return QFileDialog::getOpenFileName(this, u"Planilha"_s); };
    // Runs on Enter and on leaving the box. Setting the text from code does not raise
    // editingFinished, so the handler does not call itself.
    connect(edtValorRec, &QLineEdit::editingFinished, this,
            [this] { edtValorRec->setText(registers::FormatarValorEdit(edtValorRec->text())); });
    connect(BitBtn6, &QPushButton::clicked, this, &TF_ImpConRecExcel::BitBtn6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ImpConRecExcel::SpeedButton1Click);
    connect(btnLimpar, &QPushButton::clicked, this, &TF_ImpConRecExcel::btnLimparClick);
    connect(btnProcessar, &QPushButton::clicked, this, &TF_ImpConRecExcel::btnProcessarClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_ImpConRecExcel::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_ImpConRecExcel::BitBtn3Click);
    connect(BtnLerExcel, &QPushButton::clicked, this, &TF_ImpConRecExcel::BtnLerExcelClick);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_ImpConRecExcel::BitBtn7Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ImpConRecExcel::BitBtn2Click);
    for (QPushButton *b : {btnSair, BitBtn1})
        connect(b, &QPushButton::clicked, this, &TF_ImpConRecExcel::sair);
    // Both lists are still empty here; the calls put the zero totals in the labels before anything
    // is searched or read.
    mostrarSocios();
    mostrarPlanilha();
    PageControl1->setCurrentIndex(0);
}

TF_ImpConRecExcel::~TF_ImpConRecExcel()
{
    // Has to run while the form is still whole. The boxes are destroyed later, in the base
    // destructor, and one that loses the focus there could still raise editingFinished towards the
    // lambda of edtValorRec.
    DesligarCaixas(this);
}

void TF_ImpConRecExcel::sair()
{
    // In the main form's tab the tab goes, and the screen with it.
    close();
}

// Gathers who is acting, for which company, and when. Generating and importing each call it at the
// moment of the click, so the time and the current settings are those of that run, not of the
// opening of the screen.
AutorDaCobranca TF_ImpConRecExcel::autor() const
{
    AutorDaCobranca a;
    a.usuario = m_contexto.UsuarioAtual().CDUSU();
    a.cdemp = m_contexto.EmpresaAtual().CDEMP();
    a.jurdia = m_contexto.EmpresaAtual().JURDIA();
    a.multa = m_contexto.EmpresaAtual().MULAPV();
    a.cdtpg = m_contexto.ConfigAtual().CODDIN();
    a.agora = m_contexto.Relogio().now();
    return a;
}

void TF_ImpConRecExcel::mostrarSocios()
{
    DBGrid1->setRowCount(int(m_sociosVisiveis.size()));
    for (int r = 0; r < m_sociosVisiveis.size(); ++r) {
        // A grid row is not an index into m_socios; it goes through m_sociosVisiveis. With indices
        // {1, 3}, row 1 shows m_socios[3].
        const SocioDaCobranca &s = m_socios[m_sociosVisiveis[r]];
        const QStringList c{s.decli, s.documento, s.valor.toString(2)};
        for (int i = 0; i < c.size(); ++i)
            DBGrid1->setItem(r, i, Celula(c[i]));
    }
    // Both totals run over the whole list, not the rows in view. Three members at 50 with one left
    // by the filter still give 3 records and a total of 150.
    Currency total;
    for (const SocioDaCobranca &s : m_socios)
        total += s.valor;
    lbtotalcli->setText(u"Registros: "_s + QString::number(m_socios.size()));
    lbtotalrec->setText(u"Valor a Receber: R$ "_s + total.toString(2));
}

void TF_ImpConRecExcel::BitBtn6Click()
{
    // Dots are removed as thousands separators before parsing, so "1.234,50" is read as "1234,50".
    // Text that does not parse, zero and negative values are all refused.
    const std::optional<Currency> valor = Currency::parse(QString(edtValorRec->text()).remove(u'.'));
    if (!valor || !(*valor > Currency())) {
        MensagemOK(u"Informe o valor da mensalidade"_s);
        edtValorRec->setFocus();
        return;
    }
    lbAguarde->show();
    // A range of 0 to 0 turns the bar into a busy indicator, as the length of the search is not
    // known.
    progresso->setRange(0, 0);
    progresso->show();
    // Asks for painting at once: the search below holds the event loop, and an ordinary update
    // would wait until it ended.
    repaint();
    try {
        // The one fee typed goes with the search for all members found. The result lands in a
        // local list first, so a search that raises an Error leaves the earlier list and its
        // totals as they were.
        const QList<SocioDaCobranca> achados = ListarSocios(
            m_contexto.DM().Conexao(), {edtNomeRec->text(), edtDocRec->text(), edtRefREC->text()}, *valor);
        // A search that finds nobody leaves nobody listed: rows of the search
        // before, under totals of 0, would still be billed by "Gerar Cobrança"
        // at the fee they were listed with.
        m_socios = achados;
        // A new list starts with all its rows in view, even when the filter boxes hold text; they
        // count again at the next "Filtrar".
        m_sociosVisiveis.clear();
        for (int i = 0; i < m_socios.size(); ++i)
            m_sociosVisiveis << i;
        mostrarSocios();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reached after success and after an Error alike, because the catch above does not return.
    lbAguarde->hide();
    progresso->hide();
}

// Starts from the whole of m_socios each time, so filters do not pile up and blank boxes bring
// everyone back. A row must meet all the filled boxes. The reference has to be equal, while name
// and CPF match by their beginning; the CPF is compared as stored, so "123.4" finds
// "123.456.789-00" and "1234" does not.
void TF_ImpConRecExcel::BitBtn5Click()
{
    const QString ref = edtFiltRef->text().trimmed(), nome = edtFiltNome->text().trimmed(),
                  cpf = edtFiltCPF->text().trimmed();
    m_sociosVisiveis.clear();
    for (int i = 0; i < m_socios.size(); ++i) {
        const SocioDaCobranca &s = m_socios[i];
        if ((ref.isEmpty() || s.referencia == ref) && nomeComecaCom(s.decli, nome) &&
            (cpf.isEmpty() || s.documento.startsWith(cpf)))
            m_sociosVisiveis << i;
    }
    mostrarSocios();
}

void TF_ImpConRecExcel::SpeedButton1Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_sociosVisiveis.size())
        return;
    // Takes the row out of the view and then out of m_socios; both must happen, or a later filter
    // would bring the member back.
    const int indice = m_sociosVisiveis.takeAt(r);
    m_socios.removeAt(indice);
    // Indices past the removed one now point one place too far. With {1, 3, 4} in view and row 1
    // removed, index 3 goes, {1, 4} is left and the 4 becomes 3.
    for (int &i : m_sociosVisiveis)
        if (i > indice)
            --i;
    mostrarSocios();
}

void TF_ImpConRecExcel::btnLimparClick()
{
    m_socios.clear();
    m_sociosVisiveis.clear();
    mostrarSocios();
}

// Charges the members left in view by the filter, not the whole list. The list stays after
// success, and the message tells the charges created now from those the members already had for
// the month.
void TF_ImpConRecExcel::btnProcessarClick()
{
    QList<SocioDaCobranca> escolhidos;
    for (int i : m_sociosVisiveis)
        escolhidos << m_socios[i];
    try {
        const CobrancaGerada g = GerarCobrancaDoMes(m_contexto.DM().Conexao(), escolhidos, autor());
        MensagemOK(u"Cobrança gerada com sucesso!!!\n%1 título(s) gerado(s); %2 sócio(s) já tinham a cobrança do mês."_s
                       .arg(g.gerados)
                       .arg(g.existentes));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ImpConRecExcel::BitBtn3Click()
{
    // A cancelled dialog returns an empty string, which leaves the path already in the box
    // untouched.
    const QString arquivo = escolherArquivo ? escolherArquivo() : QString();
    if (!arquivo.isEmpty())
        edtCaminhoDaPasta->setText(arquivo);
}

void TF_ImpConRecExcel::mostrarPlanilha()
{
    DBGrid2->setRowCount(int(m_planilhaVisivel.size()));
    for (int r = 0; r < m_planilhaVisivel.size(); ++r) {
        const LinhaDaPlanilhaDeSocios &p = m_planilha[m_planilhaVisivel[r]];
        const QStringList c{p.referencia, p.nome, p.cpf, p.valor.toString(2), simNao(p.cadastrado), simNao(p.ativo),
                            lancado(p)};
        // Navy for who is not registered; for a member, red when he has no
        // fee title and black when he has.
        const QColor cor = !p.cadastrado ? QColor(0, 0, 0x80) : p.lancado ? QColor(Qt::black) : QColor(Qt::red);
        // Stripes follow the grid row, not the index in the sheet, so they keep alternating under
        // a filter.
        const QColor fundo = r % 2 == 0 ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF);
        for (int i = 0; i < c.size(); ++i) {
            QTableWidgetItem *item = Celula(c[i]);
            item->setForeground(cor);
            item->setBackground(fundo);
            DBGrid2->setItem(r, i, item);
        }
    }
    lbTotaPlan->setText(QString::number(m_planilhaVisivel.size()));
}

// Reads the sheet named in the box into a new list. With a blank path it returns before touching
// the rows already read.
void TF_ImpConRecExcel::BtnLerExcelClick()
{
    const QString arquivo = edtCaminhoDaPasta->text().trimmed();
    if (arquivo.isEmpty())
        return;
    // Emptied before the reading, so that if it fails no row of the previous sheet can be imported
    // under the new path.
    m_planilha.clear();
    m_planilhaVisivel.clear();
    cbFiltCad->setCurrentIndex(0);
    try {
        const PlanilhaDeSocios p = LerPlanilhaDeSocios(m_contexto.DM().Conexao(), arquivo, m_contexto.Relogio().today());
        m_planilha = p.linhas;
        for (int i = 0; i < m_planilha.size(); ++i)
            m_planilhaVisivel << i;
        mostrarPlanilha();
        // The reader can return a message together with rows. The rows are shown first and stay
        // usable; the message comes after them.
        if (!p.erro.isEmpty())
            MensagemOK(p.erro);
    } catch (const Error &e) {
        // The lists were emptied above but the grid still holds the old rows; this redraw clears
        // them before the message appears.
        mostrarPlanilha();
        MensagemDoErro(e);
    }
}

void TF_ImpConRecExcel::BitBtn7Click()
{
    const QString nome = edtFiltNomeRecb->text().trimmed();
    const QString cad = cbFiltCad->currentText(), ativo = cbFiltRecB->currentText(), lanc = cbFiltlanc->currentText();
    m_planilhaVisivel.clear();
    for (int i = 0; i < m_planilha.size(); ++i) {
        const LinhaDaPlanilhaDeSocios &p = m_planilha[i];
        // An empty choice skips its test. "SIM" begins with S and so asks for registered rows,
        // "NÃO" for the others. For an unregistered row lancado() is blank, equal to neither word,
        // so any choice in "Lançado" leaves that row out.
        if ((cad.isEmpty() || p.cadastrado == cad.startsWith(u'S')) && nomeComecaCom(p.nome, nome) &&
            (ativo.isEmpty() || simNao(p.ativo) == ativo) && (lanc.isEmpty() || lancado(p) == lanc))
            m_planilhaVisivel << i;
    }
    mostrarPlanilha();
}

void TF_ImpConRecExcel::BitBtn2Click()
{
    if (m_planilhaVisivel.isEmpty())
        return;
    // Copies the rows in view only. ImportarMensalidadesPagas receives these, with the user,
    // company and time from autor().
    QList<LinhaDaPlanilhaDeSocios> escolhidas;
    for (int i : m_planilhaVisivel)
        escolhidas << m_planilha[i];
    try {
        const ImportacaoDeMensalidades r = ImportarMensalidadesPagas(m_contexto.DM().Conexao(), escolhidas, autor());
        // The count is put in before the failures are appended, so a "%1" inside a failure text is
        // not taken for a placeholder.
        QString texto = u"Cobrança baixada com sucesso!!!\n%1 título(s) baixado(s)."_s.arg(r.baixados);
        if (!r.falhas.isEmpty())
            texto += u"\nNão baixados:\n"_s + r.falhas.join(u'\n');
        MensagemOK(texto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After an Error the list stays, so the import can be tried again without reading the
        // sheet.
        return;
    }
    // Success empties the whole list, including rows hidden by the filter and those named as not
    // settled. With 10 rows read and 4 in view, 4 are sent and all 10 leave the screen; the others
    // need the sheet read again. It also keeps a second click from sending the same rows.
    m_planilha.clear();
    m_planilhaVisivel.clear();
    mostrarPlanilha();
}

} // namespace vx::finance::forms
