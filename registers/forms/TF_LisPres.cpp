/*
 * Runs the dialog in which a customer's recommendation lists are searched, created, extended,
 * printed or, with Tag 2, marked item by item. A search fills m_listas, choosing one of its rows
 * loads m_itens, and both grids are redrawn from those two vectors, so a grid row number is also a
 * vector index. The item grid doubles as the result list of a description search, and
 * m_mostrandoResultados tells which of the two it holds. While m_entrada is on, a chosen item
 * waits in m_escolhido until the unit box is left, then joins m_itens, and nothing is stored
 * before salvar. Tag decides whether that save extends the selected list or starts a new one, and
 * abrir brings the form back to its opening state both on showing and after a save.
 */
#include "registers/forms/TF_LisPres.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/report/Report.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/customers/GravacaoDoCliente.h"
#include "registers/forms/Controles.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

namespace Constants {
const QColor AzulCeu(166, 202, 240);
const QColor Marcado(Qt::blue);
// Both ends are offered, 24 years in all; the year box is editable, so another year can still be
// typed.
constexpr int PrimeiroAno = 2012, UltimoAno = 2035;
constexpr int LarguraDaMarca = 20; // the "ST" column, in pixels
} // namespace Constants


} // namespace

// Builds and wires the controls without reading any data: companies, lists and items are loaded by
// abrir when the window is shown. The object names matter beyond styling, since salvar finds the
// box to focus by the name that a refused save reports.
TF_LisPres::TF_LisPres(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_LisPres"_s);
    setWindowTitle(u"Cadastro de Listas de Indicação"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    auto *favorecido = new QHBoxLayout;
    Edit1 = CaixaDoCadastro(this, "Edit1", 9);
    teclas->SomenteNumeros(Edit1);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setObjectName(u"btF2"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in a box could press F2
    // and open the customer lookup.
    btF2->setAutoDefault(false);
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    lbNome = new QLabel(this);
    lbNome->setObjectName(u"lbNome"_s);
    favorecido->addWidget(Edit1);
    favorecido->addWidget(btF2);
    favorecido->addWidget(lbNome, 1);
    campos->addRow(u"Favorecido"_s, favorecido);
    edReferente = CaixaDoCadastro(this, "edReferente", 100);
    EmMaiusculas(edReferente);
    teclas->Avancar(edReferente);
    campos->addRow(u"Referente ao"_s, edReferente);
    cbAno = new QComboBox(this);
    cbAno->setObjectName(u"cbAno"_s);
    cbAno->setEditable(true);
    for (int a = Constants::PrimeiroAno; a <= Constants::UltimoAno; ++a)
        cbAno->addItem(QString::number(a));
    teclas->Avancar(cbAno);
    campos->addRow(u"Ano"_s, cbAno);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    campos->addRow(u"Empresa Cad:"_s, cbEmpresa);
    auto *filtro = new QHBoxLayout;
    rbGrupo = new QRadioButton(u"Grupo"_s, this);
    rbMarca = new QRadioButton(u"Marca"_s, this);
    rbGrupo->setObjectName(u"rbGrupo"_s);
    rbMarca->setObjectName(u"rbMarca"_s);
    // Only this button's state is ever read: checked means the filter text is a group, unchecked
    // means it is a brand.
    rbGrupo->setChecked(true);
    cbGrupoMarca = new QComboBox(this);
    cbGrupoMarca->setObjectName(u"cbGrupoMarca"_s);
    cbGrupoMarca->setEditable(true);
    filtro->addWidget(rbGrupo);
    filtro->addWidget(rbMarca);
    filtro->addWidget(cbGrupoMarca, 1);
    campos->addRow(QString(), filtro);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    SpeedButton6 = BotaoDaBarra(this, botoes, "SpeedButton6", u"Consultar"_s);
    SpeedButton1 = BotaoDaBarra(this, botoes, "SpeedButton1", u"Adicionar Itens"_s);
    SpeedButton2 = BotaoDaBarra(this, botoes, "SpeedButton2", u"Nova Lista"_s);
    btImprimir = BotaoDaBarra(this, botoes, "btImprimir", u"Imprimir Lista"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"&Fechar"_s);
    raiz->addWidget(new QLabel(u"F4 - Salvar    F6 - Escolher"_s, this));
    grdListas = GradeDoCadastro(this, "grdListas", {u"Código"_s, u"Cliente"_s, u"Referência"_s, u"Ano"_s});
    raiz->addWidget(grdListas, 1);
    pnEntrada = new QWidget(this);
    auto *entrada = new QGridLayout(pnEntrada);
    entrada->setContentsMargins(0, 0, 0, 0);
    edCodigo = CaixaDoCadastro(pnEntrada, "edCodigo", 20);
    edDescricao = CaixaDoCadastro(pnEntrada, "edDescricao", 100);
    EmMaiusculas(edDescricao);
    edMarca = CaixaDoCadastro(pnEntrada, "edMarca", 20);
    edUnidade = CaixaDoCadastro(pnEntrada, "edUnidade", 5);
    // The title bar over the entry boxes: each box keeps its own title.
    QLineEdit *const caixas[] = {edCodigo, edDescricao, edMarca, edUnidade};
    const QString titulos[] = {u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Un"_s};
    for (int c = 0; c < 4; ++c) {
        auto *titulo = new QLabel(titulos[c], pnEntrada);
        titulo->setObjectName(u"lbTituloDaEntrada%1"_s.arg(c + 1));
        entrada->addWidget(titulo, 0, c);
        entrada->addWidget(caixas[c], 1, c);
        // The shares are 1, 3, 1 and 1, so the description gets half of the stretch.
        entrada->setColumnStretch(c, caixas[c] == edDescricao ? 3 : 1);
    }
    // The description is left out here because eventFilter gives its Enter key another job, the
    // item search.
    teclas->Avancar(edCodigo);
    teclas->Avancar(edMarca);
    // The group or brand goes on to the description while items are being
    // entered, to the next control otherwise.
    ui::TeclasDaTela::de(this).enterAvanca({cbEmpresa, cbGrupoMarca}).enterFaz(cbGrupoMarca, [this] {
        // Outside entry the Enter goes on as usual; during entry the focus is set here, and false
        // reports that the move is already done.
        if (!m_entrada)
            return true;
        edDescricao->setFocus(Qt::TabFocusReason);
        return false;
    });
    raiz->addWidget(pnEntrada);
    // The items' title stands where the entry boxes go: one or the other.
    pnItens = new QLabel(u"Itens da Lista de Indicação Selecionada"_s, this);
    pnItens->setObjectName(u"pnItens"_s);
    pnItens->setFrameShape(QFrame::Panel);
    raiz->addWidget(pnItens);
    grdItens = GradeDoCadastro(this, "grdItens", {u"Código"_s, u"Cód. Fab."_s, u"Descrição"_s, u"Marca"_s, u"Un"_s, u"Vendido"_s, u"ST"_s});
    raiz->addWidget(grdItens, 2);
    // eventFilter sees events of these objects only. A key handled there for another control has
    // no effect until that control is added to this list.
    for (QObject *o : {static_cast<QObject *>(grdItens), static_cast<QObject *>(grdListas),
                       static_cast<QObject *>(edDescricao), static_cast<QObject *>(edUnidade), static_cast<QObject *>(edMarca),
                       static_cast<QObject *>(cbGrupoMarca), static_cast<QObject *>(cbEmpresa),
                       static_cast<QObject *>(SpeedButton6)})
        o->installEventFilter(this);
    connect(SpeedButton6, &QPushButton::clicked, this, &TF_LisPres::SpeedButton6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_LisPres::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_LisPres::SpeedButton2Click);
    connect(btImprimir, &QPushButton::clicked, this, &TF_LisPres::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    // Qt emits editingFinished on Enter as well as on loss of focus, so the handlers connected to
    // it must bear being run twice for one entry.
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_LisPres::Edit1Exit);
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_LisPres::DBEdit2Exit);
    connect(edUnidade, &QLineEdit::editingFinished, this, &TF_LisPres::DBEdit5Exit);
    // Keyboard and mouse moves both arrive here. The row is -1 when the grid loses its current
    // cell, which SelecionarLista turns away.
    connect(grdListas, &QTableWidget::currentCellChanged, this, [this](int linha) { SelecionarLista(linha); });
    // A double click does what Enter does on a search result and what Space does on a list item.
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (m_mostrandoResultados)
            EscolherResultado(linha);
        else
            AlternarMarca(linha);
    });
    // Shared by the F2 key and the F2 button. An empty code, when nothing was chosen, leaves the
    // box as it was.
    const auto cliente = [this] {
        const QString c = ConsultarCodigoNaTabela(
            m_contexto, u"t_cli"_s, {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s},
            {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s}, u"cdcli"_s);
        if (!c.isEmpty()) {
            Edit1->setText(c);
            // Setting the text from code emits no editingFinished, so the name and the customer's
            // company have to be fetched by a direct call.
            Edit1Exit();
        }
    };
    teclas->AoF2(Edit1, cliente);
    connect(btF2, &QPushButton::clicked, this, cliente);
    // F2 in the entry boxes checks the beneficiary again before items go in.
    for (QLineEdit *e : {edCodigo, edDescricao, edMarca, edUnidade})
        teclas->SoF2(e, [this] { Edit1Exit(); });
    AplicaEstiloNasGrades(this);
    resize(820, 640);
}

TF_LisPres::~TF_LisPres()
{
    DesligarDoFormulario(this);
}

// Made anew for each use over the data module's connection, so nothing is remembered in it between
// calls; the state lives in the form.
ListasDeIndicacao TF_LisPres::listas()
{
    return ListasDeIndicacao(m_contexto.DM().Conexao());
}

// The company comes from the box and not from the session, so changing the box changes which
// company the next item query is made for. Text that is no number gives 0.
EmpresaDaLista TF_LisPres::empresa() const
{
    return {cbEmpresa->currentText().toInt(), m_contexto.Sessao().ibgematriz, m_contexto.Sessao().ibgeemplog};
}

void TF_LisPres::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events that are not an opening must not reach abrir, which would wipe what the user has
    // typed.
    if (!ui::AberturaDaJanela(evento))
        return;
    abrir();
}

// Leaves entry mode, empties the boxes and sets the buttons by Tag, which it reads but does not
// change. Only m_busca survives from the earlier use of the form, so the search can be repeated.
void TF_LisPres::abrir()
{
    const bool venda = Tag == 2;
    // Column 6 is "ST", the mark; its index is tied to the order of the titles given to
    // GradeDoCadastro and of the values in mostrarItens.
    grdItens->setColumnHidden(6, !venda);
    // The narrow mark column is the last one shown in mode 2: the
    // description takes the room left instead.
    grdItens->horizontalHeader()->setStretchLastSection(!venda);
    grdItens->horizontalHeader()->setSectionResizeMode(2, venda ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (venda) {
        // The minimum applies to the whole header, so it is set to the mark's 20 pixels to permit
        // a column that narrow.
        grdItens->horizontalHeader()->setMinimumSectionSize(Constants::LarguraDaMarca);
        grdItens->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Fixed);
        grdItens->setColumnWidth(6, Constants::LarguraDaMarca);
    }
    btImprimir->setEnabled(!venda);
    SpeedButton2->setEnabled(!venda);
    SpeedButton2->setText(Tag == 3 ? u"Importar"_s : u"Nova Lista"_s);
    try {
        // This runs again after each save, so the box is filled only if still empty; entering it
        // later lists the companies afresh.
        if (cbEmpresa->count() == 0)
            PreencherEmpresas(cbEmpresa, m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    const int atual = cbEmpresa->findText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // A company that is not in the box gives -1, and the present choice then stays.
    if (atual >= 0)
        cbEmpresa->setCurrentIndex(atual);
    SpeedButton1->setEnabled(false);
    SpeedButton6->setText(u"Consultar"_s);
    m_entrada = false;
    pnEntrada->setVisible(false);
    pnItens->setVisible(true);
    Edit1->clear();
    edReferente->clear();
    cbAno->setEditText(QString());
    lbNome->clear();
    // Emptied before the search is repeated, so a failed query shows empty grids and not rows of
    // the earlier state.
    m_listas.clear();
    m_itens.clear();
    m_mostrandoResultados = false;
    // After a save the lists of the last search come back (the new one
    // among them when it fits), their boxes left clear.
    if (m_busca) {
        // The criteria are those kept by the last search, not the boxes, which were cleared just
        // above.
        try {
            m_listas = listas().Listas(*m_busca);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    mostrarListas();
    mostrarItens();
    if (!m_listas.isEmpty()) {
        // Turns off the copying of the list's heading into the boxes while SelecionarLista runs;
        // the former value returns at the end of this block, on every way out.
        const QScopedValueRollback semCopia(m_copiarDaLista, false);
        {
            // Qt signals a change of cell only if the cell really changes. Blocking the signal and
            // calling SelecionarLista directly loads the items exactly once, whether or not row 0
            // was already current.
            const QSignalBlocker bloqueio(grdListas);
            grdListas->setCurrentCell(0, 0);
        }
        SelecionarLista(0);
    }
    Edit1->setFocus();
}

// Checks the typed customer and fetches the name and m_empcli, the customer's company that salvar
// stores with the list. A blank box passes without touching either. An unknown code is cleared and
// the focus returned, while a failed query keeps the typed text; both give false.
bool TF_LisPres::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return true;
    try {
        const auto f = listas().Favorecido(Edit1->text().trimmed().toInt(), cbEmpresa->currentText().toInt(),
                                           m_contexto.Sessao().matriz);
        if (f) {
            lbNome->setText(f->decli);
            m_empcli = f->cdemp;
            return true;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    MensagemOK(u"Cliente não encontrado!!!"_s);
    Edit1->clear();
    Edit1->setFocus();
    return false;
}

void TF_LisPres::mostrarListas()
{
    // Changing the row count can move the current cell, which would run SelecionarLista while the
    // grid is half rebuilt.
    const QSignalBlocker bloqueio(grdListas);
    grdListas->setRowCount(int(m_listas.size()));
    for (int i = 0; i < int(m_listas.size()); ++i) {
        const ListaDeIndicacao &l = m_listas[i];
        const QStringList v{QString::number(l.nrlista), l.decli, l.referencia, l.ano};
        for (int c = 0; c < v.size(); ++c)
            grdListas->setItem(i, c, new QTableWidgetItem(v[c]));
    }
}

// Redraws the list's items and is also the way back from a search: it drops the results flag and
// the blue background, after which grid rows index m_itens again.
void TF_LisPres::mostrarItens()
{
    m_mostrandoResultados = false;
    grdItens->setStyleSheet(QString());
    grdItens->setRowCount(int(m_itens.size()));
    for (int i = 0; i < int(m_itens.size()); ++i) {
        const ItemDaLista &it = m_itens[i];
        // The order of the values must follow the column titles. The balance is written the
        // Brazilian way, so 1234.5 shows as 1.234,50.
        const QStringList v{QString::number(it.cditem), it.cod_do_fab, it.deitem, it.mrcitem, it.undven,
                            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(it.saldo, 'f', 2),
                            it.marcado ? u"*"_s : QString()};
        for (int c = 0; c < v.size(); ++c) {
            auto *item = new QTableWidgetItem(v[c]);
            // The colour covers the whole row, so a mark remains visible even when the "ST" column
            // is hidden.
            if (it.marcado)
                item->setForeground(Constants::Marcado);
            grdItens->setItem(i, c, item);
        }
    }
}

// Borrows the item grid for the search results. m_itens is left untouched, so the list under entry
// reappears with mostrarItens; until then rows index m_resultados, and the flag must be set for
// the keys to act on them.
void TF_LisPres::mostrarResultados()
{
    m_mostrandoResultados = true;
    grdItens->setStyleSheet(u"QTableWidget { background-color: rgb(166, 202, 240); }"_s);
    grdItens->setRowCount(int(m_resultados.size()));
    for (int i = 0; i < int(m_resultados.size()); ++i) {
        const ItemDaLista &it = m_resultados[i];
        const QStringList v{QString::number(it.cditem), it.cod_do_fab, it.deitem, it.mrcitem, it.undven,
                            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(it.saldo, 'f', 2), QString()};
        for (int c = 0; c < v.size(); ++c)
            grdItens->setItem(i, c, new QTableWidgetItem(v[c]));
    }
}

void TF_LisPres::SpeedButton6Click()
{
    // A group or brand needs all three heading fields. They are tested in order and the first
    // blank one stops the click: with the customer filled but reference and year blank, only the
    // reference is asked for. The test comes before the entry branch, so it holds for saving too.
    if (!cbGrupoMarca->currentText().trimmed().isEmpty()) {
        const struct
        {
            bool vazio;
            QWidget *campo;
            QString mensagem;
        } checagens[] = {
            {Edit1->text().trimmed().isEmpty(), Edit1, u"Para consultar por grupo ou marca você precisa definir o favorecido!!!"_s},
            {edReferente->text().trimmed().isEmpty(), edReferente,
             u"Para consultar por grupo ou marca você precisa definir a referência!!!"_s},
            {cbAno->currentText().trimmed().isEmpty(), cbAno, u"Para consultar por grupo ou marca você precisa definir o ano!!!"_s},
        };
        for (const auto &c : checagens)
            if (c.vazio) {
                MensagemOK(c.mensagem);
                c.campo->setFocus();
                return;
            }
    }
    // In entry mode the same button saves. Answering no keeps the form in entry with its items,
    // and no search is made.
    if (m_entrada) {
        if (MensagemSimNao(u"Deseja salvar a lista de indicações?"_s) == 1)
            salvar();
        return;
    }
    try {
        // Stored before the query so that abrir can repeat it after a save, when the boxes no
        // longer hold the criteria.
        m_busca = FiltroDasListas{Edit1->text().trimmed().toInt(), cbAno->currentText().trimmed(), edReferente->text()};
        m_listas = listas().Listas(*m_busca);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarListas();
    pnItens->setVisible(true);
    if (!m_listas.isEmpty())
        grdListas->setCurrentCell(0, 0);
    if (Tag == 2)
        grdItens->setFocus();
}

// Loads the items of one list with the company and group or brand now chosen, then copies its
// heading to the boxes unless m_copiarDaLista is off. If the query fails, the former items and
// boxes stay.
void TF_LisPres::SelecionarLista(int linha)
{
    if (linha < 0 || linha >= m_listas.size())
        return;
    const ListaDeIndicacao &l = m_listas[linha];
    try {
        m_itens = listas().Itens(l.nrlista, l.cdemp, empresa(), cbGrupoMarca->currentText(), rbGrupo->isChecked());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarItens();
    // Items can be added only to a list that loaded with at least one, and never in mode 2, where
    // the button stays as abrir disabled it.
    if (Tag != 2)
        SpeedButton1->setEnabled(!m_itens.isEmpty());
    if (!m_copiarDaLista)
        return;
    // The beneficiary comes with its company, as the customer check gives
    // it: items added to this list are saved under the same customer.
    Edit1->setText(QString::number(l.cdcli));
    m_empcli = l.empcli;
    edReferente->setText(l.referencia);
    cbAno->setEditText(l.ano);
    lbNome->setText(l.decli);
}

void TF_LisPres::btImprimirClick()
{
    const int linha = grdListas->currentRow();
    // Refused during entry because m_itens may then hold items not yet saved, which would be
    // printed under the heading of the selected list.
    if (m_entrada || linha < 0 || linha >= m_listas.size()) {
        MensagemOK(u"Selecione a lista de indicação a imprimir!"_s);
        return;
    }
    try {
        const auto doc = ImpressoDaLista(m_listas[linha], m_itens, m_contexto.Relogio().now())->build();
        m_contexto.Dialogos().Visualizar(doc, u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LisPres::SpeedButton1Click()
{
    SpeedButton6->setText(u"(F4) Salvar"_s);
    pnEntrada->setVisible(true);
    pnItens->setVisible(false);
    m_entrada = true;
    // With Tag 1, DBEdit5Exit and salvar take the number of the current row in grdListas, so the
    // loaded items are kept and the new ones join them.
    Tag = 1;
    edDescricao->setFocus();
}

void TF_LisPres::SpeedButton2Click()
{
    // The caption acts as the condition, so it must stay equal to the text that abrir gives the
    // button.
    if (SpeedButton2->text() != u"Nova Lista")
        return;
    SpeedButton6->setText(u"(F4) Salvar"_s);
    pnEntrada->setVisible(true);
    pnItens->setVisible(false);
    m_entrada = true;
    Edit1->clear();
    edReferente->clear();
    lbNome->clear();
    cbAno->setEditText(QString());
    // Tag 0 makes the list number 0 on saving even though a row of grdListas may still be current.
    // Without it, the new list would be saved under that row's number.
    Tag = 0;
    // The duplicate check looks at m_itens, so items of the list shown before must not remain to
    // block the same items here.
    m_itens.clear();
    mostrarItens();
    Edit1->setFocus();
}

void TF_LisPres::DBEdit2Exit()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    try {
        const auto r = listas().BuscarPorCodigo(edCodigo->text(), empresa());
        if (r.isEmpty())
            return;
        // Keeps a copy of the first match. The whole item is needed later, as the boxes carry only
        // part of its fields.
        m_escolhido = r.first();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    edDescricao->setText(m_escolhido->deitem);
    edMarca->setText(m_escolhido->mrcitem);
    edUnidade->setText(m_escolhido->undven);
}

// Searches by the typed description and hands the focus to the grid, where eventFilter takes Enter
// as a choice and Escape as giving up. Finding nothing restores the list's items and returns to
// the description.
void TF_LisPres::BuscarPelaDescricao()
{
    if (edDescricao->text().isEmpty())
        return;
    try {
        m_resultados = listas().BuscarPorDescricao(edDescricao->text(), empresa());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_resultados.isEmpty()) {
        MensagemOK(u"Item não encontrado"_s);
        mostrarItens();
        edDescricao->setFocus();
        return;
    }
    mostrarResultados();
    grdItens->setCurrentCell(0, 0);
    grdItens->setFocus();
}

// Puts a search result in the entry boxes without adding it yet: that happens when the unit box is
// left. An item the list can't take is turned away here already, before the user goes through the
// other boxes.
void TF_LisPres::EscolherResultado(int linha)
{
    if (linha < 0 || linha >= m_resultados.size())
        return;
    const ItemDaLista escolhido = m_resultados[linha];
    if (!ListasDeIndicacao::PodeAdicionar(m_itens, escolhido)) {
        MensagemOK(u"Este item ja encontra-se na lista."_s);
        mostrarItens();
        for (QLineEdit *e : {edCodigo, edDescricao, edMarca, edUnidade})
            e->clear();
        edCodigo->setFocus();
        return;
    }
    m_escolhido = escolhido;
    mostrarItens();
    edCodigo->setText(QString::number(escolhido.cditem));
    edDescricao->setText(escolhido.deitem);
    edMarca->setText(escolhido.mrcitem);
    edUnidade->setText(escolhido.undven);
    edMarca->setFocus();
}

// Last step of an entry: adds the item held in m_escolhido, not the text of the boxes. With no
// code or no chosen item it only moves back to the description.
void TF_LisPres::DBEdit5Exit()
{
    if (edCodigo->text().trimmed().isEmpty() || !m_escolhido) {
        edDescricao->setFocus();
        return;
    }
    ItemDaLista it = *m_escolhido;
    // Checked again because an item found by its typed code comes through DBEdit2Exit, which does
    // not look for duplicates.
    if (!ListasDeIndicacao::PodeAdicionar(m_itens, it)) {
        MensagemOK(u"Este item ja encontra-se na lista."_s);
    } else {
        const int linha = grdListas->currentRow();
        // With Tag 1 and the current row holding list 57, the item gets 57; with Tag 0, or no
        // valid row, it gets 0. The group and brand box later uses this number to know whose names
        // to list.
        it.nrlista = Tag == 1 && linha >= 0 && linha < m_listas.size() ? m_listas[linha].nrlista : 0;
        m_itens << it;
        mostrarItens();
    }
    // Reset and cleared before the focus moves: leaving the unit box may signal again, and that
    // second call then finds no code and adds nothing.
    m_escolhido.reset();
    for (QLineEdit *e : {edCodigo, edDescricao, edMarca, edUnidade})
        e->clear();
    edDescricao->setFocus();
}

void TF_LisPres::AlternarMarca(int linha)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    m_itens[linha].marcado = !m_itens[linha].marcado;
    mostrarItens();
    // Steps to the next row so that repeated Space marks a run of items. With 5 items, row 1 goes
    // to 2, while row 4 stays, as min(5, 4) is 4.
    grdItens->setCurrentCell(std::min(linha + 1, int(m_itens.size()) - 1), 0);
}

void TF_LisPres::EnviarMarcados()
{
    // Escape on an empty list neither stores anything nor closes the window.
    if (m_itens.isEmpty())
        return;
    if (Tag == 2) {
        try {
            ListasDeIndicacao::GravarSugestoes(tela, m_itens);
        } catch (const Error &e) {
            MensagemDoErro(e);
            // A failure leaves the window open with the marks intact, so the user can try once
            // more.
            return;
        }
    }
    close();
}

// Stores the heading and all of m_itens, under the selected list's number with Tag 1 and under 0
// otherwise. After any failure the form stays in entry with its contents; only success reaches
// abrir, which clears it.
void TF_LisPres::salvar()
{
    const int linha = grdListas->currentRow();
    const int nrlista = Tag == 1 && linha >= 0 && linha < m_listas.size() ? m_listas[linha].nrlista : 0;
    try {
        listas().Salvar(nrlista, Edit1->text().trimmed().toInt(), m_empcli, edReferente->text(), cbAno->currentText(),
                        m_itens, m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                        m_contexto.Relogio().today());
    } catch (const RecusaDoCliente &e) {
        MensagemOK(e.message());
        // The refusal names the box at fault by its object name. An empty name is ruled out
        // because findChild could then return a child that has nothing to do with the refusal.
        if (auto *campo = findChild<QWidget *>(e.campo()); campo && !e.campo().isEmpty())
            campo->setFocus();
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Lista de indicações salva com sucesso!"_s);
    abrir();
}

// Refills the filter box with the groups or brands of one list, replacing its text. On a failed
// query the box keeps what it had.
void TF_LisPres::preencherGruposOuMarcas()
{
    // The list of the current item row, else the list chosen below.
    int nrlista = -1, cdemp = 0;
    // While search results are shown, the grid's row does not index m_itens, so the selected list
    // is used; without one either, -1 and 0 are passed.
    if (const int i = grdItens->currentRow(); !m_mostrandoResultados && i >= 0 && i < m_itens.size()) {
        nrlista = m_itens[i].nrlista;
        cdemp = m_itens[i].cdemp;
    } else if (const int l = grdListas->currentRow(); l >= 0 && l < m_listas.size()) {
        nrlista = m_listas[l].nrlista;
        cdemp = m_listas[l].cdemp;
    }
    QStringList nomes;
    try {
        nomes = listas().GruposOuMarcas(nrlista, cdemp, rbGrupo->isChecked());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    cbGrupoMarca->clear();
    cbGrupoMarca->addItems(nomes);
    // The first name is chosen at once, so merely entering the box sets a filter, and
    // SpeedButton6Click then demands customer, reference and year.
    cbGrupoMarca->setCurrentIndex(nomes.isEmpty() ? -1 : 0);
}

// Handles entering the two combo boxes and the special keys. The focus events still go on to the
// control; a key that is acted on returns true, so neither the control nor the dialog sees it. The
// order of the tests matters, F4 coming before the description box takes over its keys.
bool TF_LisPres::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == cbGrupoMarca && evento->type() == QEvent::FocusIn)
        preencherGruposOuMarcas();
    if (objeto == cbEmpresa && evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason) {
        // Entering the box lists the companies again, from the first; its
        // own list closing or the window coming back is no entering.
        try {
            // Emptying and refilling would otherwise signal changes of choice for each
            // intermediate state.
            const QSignalBlocker bloqueio(cbEmpresa);
            cbEmpresa->clear();
            PreencherEmpresas(cbEmpresa, m_contexto.DM().Conexao());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // Enter presses the button F4 leads to, as Space does.
    if (objeto == SpeedButton6 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        SpeedButton6->click();
        return true;
    }
    // F4 takes the user to the save button, which asks before it saves.
    if (k->key() == Qt::Key_F4 && m_entrada
        && (objeto == edDescricao || objeto == edMarca || objeto == edUnidade || objeto == grdItens)) {
        SpeedButton6->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // F2 is left out so that it still reaches the customer check set up in the constructor, even
    // with an item chosen.
    if (objeto == edDescricao && k->key() != Qt::Key_F2) {
        // An item already chosen: the description is its own, typing goes on
        // to the brand.
        if (!edCodigo->text().trimmed().isEmpty()) {
            edMarca->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            BuscarPelaDescricao();
            return true;
        }
    }
    if (objeto == grdItens) {
        if (k->key() == Qt::Key_F2) {
            Edit1Exit();
            return true;
        }
        if (k->key() == Qt::Key_F6) {
            grdListas->setFocus();
            return true;
        }
        if (m_mostrandoResultados) {
            // Escape has two meanings here: over results it only gives up the search, over the
            // list's items it ends the work through EnviarMarcados. Both are consumed, since
            // QDialog would reject the window on that key.
            if (k->key() == Qt::Key_Escape) {
                // The search is dropped with whatever it had put in the boxes.
                m_escolhido.reset();
                for (QLineEdit *e : {edCodigo, edDescricao, edMarca, edUnidade})
                    e->clear();
                mostrarItens();
                edDescricao->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // With no current row this passes -1, which EscolherResultado ignores.
                EscolherResultado(grdItens->currentRow());
                return true;
            }
        } else {
            if (k->key() == Qt::Key_Space) {
                AlternarMarca(grdItens->currentRow());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                EnviarMarcados();
                return true;
            }
        }
    }
    // F6 goes back and forth between the two grids; this is the way back to the items.
    if (objeto == grdListas && k->key() == Qt::Key_F6) {
        grdItens->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
