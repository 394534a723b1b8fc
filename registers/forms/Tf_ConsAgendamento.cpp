/*
 * Runs the follow-up screen: a filter bar feeds a query, the query fills a table model, and the
 * grid, counters and notes box read from that model. The form turns its boxes into one filter
 * object, which the query, the drop-down lists and the unattended-customers search share. Buttons
 * and keys act on the current line or on a typed customer code, open another dialog or change the
 * record, and changes to a record are followed by a new query. The code box and the company
 * remembered for it must stay in step. A small second dialog lists unattended customers and hands
 * one back.
 */
#include "registers/forms/Tf_ConsAgendamento.h"

#include "core/report/RelatorioNaHome.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "core/util/Files.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/forms/Controles.h"
#include "registers/forms/RotaEConsultaDaOS.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/TF_RankingAtd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Kept apart from the window title because cdcliExit writes Caption plus the customer's name and
// phone: starting from the constant each time, a second customer replaces the first instead of
// being appended to him.
const QString Caption = u"Agendamentos de Clientes (Follow up)"_s;

// The box is editable, so a value typed by hand counts as much as one picked: Filtro reads
// currentText() and does not look at the index. The parent given in dono owns the box.
QComboBox *Lista(QWidget *dono, const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->addItems(itens);
    return c;
}

QPushButton *Acao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would then
    // press one of them. Here Enter moves between the filter boxes, so that has to be off.
    b->setAutoDefault(false);
    b->setToolTip(texto);
    return b;
}

// Reads a masked date box. An empty box gives nullopt, meaning no limit on that side, while a
// half-typed date or a day that does not exist, such as 31 February, throws Error. Callers of
// Filtro therefore need a catch around it.
std::optional<QDate> Dia(const QLineEdit *caixa)
{
    QString digitos = caixa->text();
    // The mask leaves its slashes in the text even when nothing was typed, so isEmpty() on the raw
    // text would not notice an empty box. The separators and blanks are taken out of a copy and
    // the date is parsed from the full text.
    digitos.remove(u'/').remove(u' ').remove(u'_');
    if (digitos.isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(caixa->text(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida."_s.arg(caixa->text()));
    return d;
}

// An invalid date becomes an empty string, so a line without that date shows a blank cell.
QString TextoDaData(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

} // namespace

// ----------------------------------------------------------------- the model

const QStringList &ModeloDaAgenda::Titulos()
{
    // The position in this list is the column number, and data() answers by the same numbers, 0 to
    // 17. A title inserted or moved here needs the same change in the switch there, and in the
    // alignment rule for column 2.
    static const QStringList t{u"TP"_s,      u"Data"_s,    u"Hora"_s,    u"Dias"_s,   u"O.S."_s,    u"ROTA"_s,
                               u"Cliente"_s, u"Bairro"_s,  u"Usuário"_s, u"Operador"_s, u"DDD"_s,   u"Fone"_s,
                               u"ST"_s,      u"Contato"_s, u"FAX"_s,     u"e-Mail"_s, u"Sistema"_s, u"Lançamento"_s};
    return t;
}

// Replaces the whole list. m_dias and m_zebra run parallel to m_linhas, one entry per line at the
// same index, so the three are rebuilt together between beginResetModel and endResetModel; a view
// reading in between would find lists of different lengths. The day counts are taken against hoje
// once and stay as they are until the next query.
void ModeloDaAgenda::Definir(QList<LinhaDaAgenda> linhas, const QDate &hoje)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    m_dias.clear();
    m_zebra.clear();
    // The stripe counter starts at 1 for each query and grows with every
    // line computed: the first line gets 2.
    int contador = 1;
    for (const LinhaDaAgenda &l : m_linhas) {
        m_dias << l.Dias(hoje);
        m_zebra << ++contador;
    }
    endResetModel();
}

// Toggles the mark on line i. An index outside the list is ignored, which covers the -1 that comes
// from a grid without a current line.
void ModeloDaAgenda::Marcar(int i)
{
    if (i < 0 || i >= m_linhas.size())
        return;
    m_linhas[i].marcada = !m_linhas[i].marcada;
    // The mark changes the letter colour of the whole line, so the signal spans from the first to
    // the last column; naming a single cell would leave the others in the old colour.
    emit dataChanged(index(i, 0), index(i, columnCount() - 1));
}

// Counted from the lines at each call, so there is no separate total to keep in step with Marcar
// and Definir.
int ModeloDaAgenda::Marcadas() const
{
    return int(std::count_if(m_linhas.begin(), m_linhas.end(), [](const LinhaDaAgenda &l) { return l.marcada; }));
}

QColor ModeloDaAgenda::Fundo(int i) const
{
    if (m_linhas.at(i).st == u"C"_s)
        return QColor(255, 251, 240);
    return m_zebra.at(i) % 2 == 0 ? QColor(239, 239, 239) : QColor(Qt::white);
}

// The tests run from strongest to weakest and the first match wins. A marked line is blue whatever
// its ST, and an "A" line with 3 days or more is red even when its subject mentions
// "procedimentos"; the same line with 2 days would be green. An invalid colour means that no rule
// applied.
QColor ModeloDaAgenda::CorDaLetra(int i) const
{
    const LinhaDaAgenda &l = m_linhas.at(i);
    if (l.marcada)
        return Qt::blue;
    if (l.st == u"C"_s)
        return Qt::gray;
    if (m_dias.at(i) >= 3 && l.st == u"A"_s)
        return Qt::red;
    if (l.st == u"A"_s && l.Assunto().contains(u"procedimentos"_s, Qt::CaseInsensitive))
        return QColor(0, 128, 0);
    return {};
}

// Answers the view role by role. The row is checked against the list before use, because at() does
// not accept an index past the end; a column or role without a case gives an empty QVariant, which
// leaves the view to its default.
QVariant ModeloDaAgenda::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const int i = indice.row();
    const LinhaDaAgenda &l = m_linhas.at(i);
    switch (papel) {
    case Qt::DisplayRole: {
        switch (indice.column()) {
        case 0: return l.tipoRet;
        // The column titled "Data" shows the field retorno, while the field called data goes under
        // "Lançamento" in column 17. Keep this crossing in mind when matching the grid to the date
        // choices of the filter.
        case 1: return TextoDaData(l.retorno);
        case 2: return l.hrAgend;
        case 3: return m_dias.at(i);
        case 4: return l.nrped ? QVariant(l.nrped) : QVariant();
        // Zero means that the line has no order, and the cell is left blank instead of showing 0.
        // The route number in the next column follows the same rule.
        case 5: return l.nrrota ? QVariant(l.nrrota) : QVariant();
        case 6: return l.decli;
        case 7: return l.bairro;
        case 8: return l.usuario;
        case 9: return l.operador;
        case 10: return l.dddcli;
        case 11: return l.fonecli;
        case 12: return l.st;
        case 13: return l.contato;
        case 14: return l.faxcli;
        case 15: return l.emailcli;
        case 16: return l.sistema;
        case 17: return TextoDaData(l.data);
        }
        return {};
    }
    case Qt::BackgroundRole: return Fundo(i);
    case Qt::ForegroundRole: {
        const QColor c = CorDaLetra(i);
        // With no colour from CorDaLetra the role stays empty and the view uses its palette;
        // passing the invalid QColor on would not say "default" as clearly.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole:
        if (l.st == u"R"_s) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return indice.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return {};
}

QVariant ModeloDaAgenda::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return Titulos().value(secao);
    return {};
}

// ---------------------------------------------------------------- the screen

Tf_ConsAgendamento::Tf_ConsAgendamento(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_ConsAgendamento"_s);
    setWindowTitle(Caption);
    // The opener is held in a function member: BitBtn3Click calls it with the path of the report
    // and takes a false result as "could not open". Set to empty, it is skipped and the report is
    // just written.
    AbrirArquivo = [](const QString &arquivo) { return ExecutaArquivo(arquivo); };
    m_teclas = new TeclasDoCadastro(this);
    // The theme's colours: the form's background around the outer panel in
    // the secondary colour.
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *externo = new QVBoxLayout(this);
    QFrame *pnlExterno = ui::controles::faixa(this, "pnlExterno", estilo.SecondaryColor);
    externo->addWidget(pnlExterno);
    auto *raiz = new QVBoxLayout(pnlExterno);

    auto *filtro = new QGridLayout;
    ini = CaixaDoCadastro(this, "ini", 0);
    fin = CaixaDoCadastro(this, "fin", 0);
    for (QLineEdit *e : {ini, fin})
        e->setInputMask(u"99/99/9999;_"_s);
    cdcli = CaixaDoCadastro(this, "cdcli", 0);
    btF2 = Acao(this, "btF2", u"F2"_s);
    CBUSU = Lista(this, "CBUSU");
    cboper = Lista(this, "cboper");
    rbData = new QRadioButton(u"Data"_s, this);
    rbData->setObjectName(u"rbData"_s);
    rbData->setChecked(true);
    rbLancamento = new QRadioButton(u"Lançamento"_s, this);
    rbLancamento->setObjectName(u"rbLancamento"_s);
    rbEfetivacao = new QRadioButton(u"Efetivação"_s, this);
    rbEfetivacao->setObjectName(u"rbEfetivacao"_s);
    ComboBox1 = Lista(this, "ComboBox1");
    cbst = Lista(this, "cbst", {QString(), u"A"_s, u"R"_s, u"C"_s});
    // Index 1 is "A", so the first query is narrowed to that status; the empty entry before it
    // puts no status in the filter.
    cbst->setCurrentIndex(1);
    // These placeholder texts travel in the filter exactly as shown, since Filtro copies the box
    // text without translating it. FormShow puts the same strings back, so a change of wording has
    // to be made in both places.
    cbbairro = Lista(this, "cbbairro", {u"<todos>"_s});
    cbcidade = Lista(this, "cbcidade", {u"<todas>"_s});
    cbzona = Lista(this, "cbzona", {u"<todas>"_s});
    cbrota = Lista(this, "cbrota", {u"<todas>"_s});
    cbsistema = Lista(this, "cbsistema", {QString(), u"Cobrança"_s, u"Suporte"_s, u"Telemarketing"_s});
    cbTecnico = Lista(this, "cbTecnico");
    Edatendimento = CaixaDoCadastro(this, "Edatendimento", 0);
    BitBtn1 = Acao(this, "BitBtn1", u"OK"_s);
    BitBtn1->setMinimumHeight(48);
    int c = 0;
    // Each line of fields takes two grid rows, the label above and the box below: linha 1 puts the
    // label in row 2 and the box in row 3. Widgets added directly to the grid, such as btF2 in row
    // 1, have to use the real row numbers.
    auto campo = [&](const QString &rotulo, QWidget *w, int coluna, int linha) {
        filtro->addWidget(new QLabel(rotulo, this), linha * 2, coluna);
        filtro->addWidget(w, linha * 2 + 1, coluna);
        ++c;
    };
    campo(u"Agendamento de"_s, ini, 0, 0);
    campo(u"à"_s, fin, 1, 0);
    campo(u"Cliente:"_s, cdcli, 2, 0);
    filtro->addWidget(btF2, 1, 3);
    campo(u"Usuário:"_s, CBUSU, 4, 0);
    campo(u"Operador"_s, cboper, 5, 0);
    auto *datas = new QHBoxLayout;
    for (QRadioButton *r : {rbData, rbLancamento, rbEfetivacao})
        datas->addWidget(r);
    filtro->addLayout(datas, 1, 6);
    campo(u"Motivo:"_s, ComboBox1, 0, 1);
    campo(u"ST:"_s, cbst, 1, 1);
    campo(u"Bairro:"_s, cbbairro, 2, 1);
    campo(u"Cidade:"_s, cbcidade, 3, 1);
    campo(u"Zona"_s, cbzona, 4, 1);
    campo(u"Rota:"_s, cbrota, 5, 1);
    campo(u"Sistema:"_s, cbsistema, 0, 2);
    campo(u"Técnico:"_s, cbTecnico, 1, 2);
    campo(u"Atendimento:"_s, Edatendimento, 2, 2);
    // Starts at row 2 and spans four rows, so the button stands beside the second and third lines
    // of fields, in the column under the date choices.
    filtro->addWidget(BitBtn1, 2, 6, 4, 1);
    raiz->addLayout(filtro);

    m_modelo = new ModeloDaAgenda(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    raiz->addWidget(Memo1, 1);

    auto *contagem = new QHBoxLayout;
    lbEscolhidos = new QLabel(u"0"_s, this);
    lbEscolhidos->setObjectName(u"lbEscolhidos"_s);
    Label10 = new QLabel(u"F6 - Mudar para os procedimentos"_s, this);
    Label10->setObjectName(u"Label10"_s);
    lbAtendimentos = new QLabel(u"0"_s, this);
    lbAtendimentos->setObjectName(u"lbAtendimentos"_s);
    lbResolvidos = new QLabel(u"0"_s, this);
    lbResolvidos->setObjectName(u"lbResolvidos"_s);
    lbPendentes = new QLabel(u"0"_s, this);
    lbPendentes->setObjectName(u"lbPendentes"_s);
    ckFantasia = new QCheckBox(u"Por Nome Fantasia"_s, this);
    ckFantasia->setObjectName(u"ckFantasia"_s);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    ckNoContas = new QCheckBox(u"No Contas"_s, this);
    ckNoContas->setObjectName(u"ckNoContas"_s);
    ckNoContas->setChecked(true);
    // An empty label adds the widget alone, for check boxes and the hint, which carry their own
    // text. The order of the pairs is the order on the screen.
    const QList<QPair<QString, QWidget *>> rodape{{u"Escolhidos:"_s, lbEscolhidos}, {QString(), Label10},
                                                 {u"ATENDIMENTOS:"_s, lbAtendimentos}, {u"RESOLVIDOS:"_s, lbResolvidos},
                                                 {u"PENDENTES:"_s, lbPendentes}, {QString(), ckFantasia},
                                                 {u"Empresa Cad:"_s, cbempcad}, {QString(), ckNoContas}};
    for (const auto &[rotulo, w] : rodape) {
        if (!rotulo.isEmpty())
            contagem->addWidget(new QLabel(rotulo, this));
        contagem->addWidget(w);
    }
    raiz->addLayout(contagem);

    auto *acoes = new QHBoxLayout;
    SpeedButton3 = Acao(this, "SpeedButton3", u"Remarcar atendimento"_s);
    SpeedButton5 = Acao(this, "SpeedButton5", u"Atender o chamado"_s);
    SpdBtCancelar = Acao(this, "SpdBtCancelar", u"Cancelar Atendimento"_s);
    SpeedButton4 = Acao(this, "SpeedButton4", u"Salvar assunto"_s);
    SpeedButton6 = Acao(this, "SpeedButton6", u"Emitir Ordem de Serviços"_s);
    SpeedButton1 = Acao(this, "SpeedButton1", u"Montar Rota"_s);
    BitBtn4 = Acao(this, "BitBtn4", u"Clientes Não Atendidos"_s);
    grafico = Acao(this, "grafico", u"Desempenho do Atendimento"_s);
    BitBtn3 = Acao(this, "BitBtn3", u"Imprimir"_s);
    BitBtn2 = Acao(this, "BitBtn2", u"Fechar"_s);
    for (QPushButton *b : {SpeedButton3, SpeedButton5, SpdBtCancelar, SpeedButton4, SpeedButton6, SpeedButton1, BitBtn4,
                           grafico, BitBtn3, BitBtn2})
        acoes->addWidget(b);
    raiz->addLayout(acoes);

    // Enter walks the filter boxes in this order, then reaches "OK".
    for (QWidget *w : QList<QWidget *>{ini, fin, cdcli, CBUSU, cboper, rbData, rbLancamento, rbEfetivacao, ComboBox1,
                                       cbst, cbbairro, cbcidade, cbzona, cbrota, cbsistema, cbTecnico, Edatendimento})
        m_teclas->Avancar(w);
    setTabOrder(ini, fin);
    QWidget *anterior = fin;
    for (QWidget *w : QList<QWidget *>{cdcli, CBUSU, cboper, rbData, rbLancamento, rbEfetivacao, ComboBox1, cbst,
                                       cbbairro, cbcidade, cbzona, cbrota, cbsistema, cbTecnico, Edatendimento,
                                       BitBtn1}) {
        // Each setTabOrder call links one pair, so the chain has to be built from front to back
        // with the previous box carried along. A box added to the Enter list above needs its place
        // here too, or Tab and Enter will walk different paths.
        setTabOrder(anterior, w);
        anterior = w;
    }
    // Enter on "OK" runs the query, as its click does, and stays there.
    m_teclas->AoEnter(BitBtn1, [this] { BitBtn1Click(); });
    // The three date columns are one choice: from any of them Enter goes on
    // to the reason.
    ui::TeclasDaTela::de(this).enterPassa({rbLancamento, rbEfetivacao});
    // The form watches these widgets through eventFilter, which holds the F2, F4 and F6 keys, the
    // check on leaving the customer box and the keys of the grid. A new box left out of this list
    // would not answer to them.
    for (QWidget *w : QList<QWidget *>{ini, fin, cdcli, CBUSU, cboper, ComboBox1, cbst, cbbairro, cbcidade, cbzona,
                                       cbrota, cbTecnico, cbsistema, Edatendimento, Memo1, DBGrid1})
        w->installEventFilter(this);
    // It is the view inside the combo box that receives the Show event when the list drops down,
    // so the filter goes on the view; on the combo box itself, opening the list would pass
    // unnoticed.
    for (QComboBox *lista : {CBUSU, cboper, ComboBox1, cbbairro, cbcidade, cbzona, cbrota, cbTecnico})
        lista->view()->installEventFilter(this);
    EmMaiusculas(cdcli);
    // Turns typed notes into capitals. setPlainText sends the cursor to the start, so its position
    // is saved first and put back afterwards, held within the length of the new text.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t != t.toUpper()) {
            QTextCursor cursor = Memo1->textCursor();
            const int posicao = cursor.position();
            // Without the blocker setPlainText would emit textChanged again from inside this
            // handler.
            QSignalBlocker b(Memo1);
            Memo1->setPlainText(t.toUpper());
            cursor = Memo1->textCursor();
            cursor.setPosition(std::min(posicao, int(Memo1->toPlainText().size())));
            Memo1->setTextCursor(cursor);
        }
    });

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsAgendamento::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsAgendamento::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Inside the main window the page closes; as a window it closes itself.
        if (isWindow())
            reject();
        else
            close();
    });
    connect(btF2, &QPushButton::clicked, this, &Tf_ConsAgendamento::consultarCliente);
    // The company found for a customer belongs to that code: a code typed
    // since is read under "Empresa Cad:" again.
    connect(cdcli, &QLineEdit::textEdited, this, [this] { m_empresaDoCliente = 0; });
    connect(ckFantasia, &QCheckBox::toggled, this, &Tf_ConsAgendamento::BitBtn1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpeedButton3Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpeedButton5Click);
    connect(SpdBtCancelar, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpdBtCancelarClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpeedButton6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_ConsAgendamento::SpeedButton1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsAgendamento::BitBtn4Click);
    connect(grafico, &QPushButton::clicked, this, &Tf_ConsAgendamento::graficoClick);
    // setModel gives the view a new selection model, so this connection has to come after it. It
    // is what makes the notes follow the current line, whether the user or the code moves it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tf_ConsAgendamento::mostrarNotas);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { marcarEAvancar(i.row()); });
    AplicaEstiloNasGrades(this);
    CoresDaSelecao(DBGrid1, QColor(0x00, 0x00, 0x80), Qt::white);
    resize(1180, 720);
}

// The body runs before the QWidget destructor deletes the child widgets, so the form and its boxes
// are still whole at this point.
Tf_ConsAgendamento::~Tf_ConsAgendamento()
{
    DesligarDoFormulario(this);
}

// Built anew for each use on the data module's connection and returned by value, so the form keeps
// no query object from one action to the next.
AgendaDeSeguimento Tf_ConsAgendamento::agenda()
{
    return AgendaDeSeguimento(m_contexto.DM().Conexao());
}

// Qt sends a show event each time the window reappears, so m_mostrado lets the opening routine run
// from here just once. Coming back to the screen later keeps the filter and the list;
// ContinuarLinha calls FormShow by itself when it wants a fresh start.
void Tf_ConsAgendamento::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Gathers the boxes into one filter and changes nothing on the screen. It throws Error on a bad
// date or a customer code that is not a number, so the callers run it inside a try.
FiltroDaAgenda Tf_ConsAgendamento::Filtro() const
{
    FiltroDaAgenda f;
    f.ini = Dia(ini);
    f.fin = Dia(fin);
    f.campo = rbLancamento->isChecked() ? DataDaAgenda::Lancamento
                                        : (rbEfetivacao->isChecked() ? DataDaAgenda::Efetivacao : DataDaAgenda::Data);
    const shell::SessaoDoMenu &s = m_contexto.Sessao();
    // Besides what the user chose, the filter carries the reach given by his rights, user code,
    // operator and sector. It is worked out again at each call from the current session.
    f.alcance = AlcanceDaAgenda::DoUsuario(m_contexto.Direitos(), m_contexto.UsuarioAtual().CDUSU(), s.operador, s.setor);
    bool ok = false;
    const int codigo = cdcli->text().trimmed().toInt(&ok);
    // toInt also fails on an empty text, so the two cases are told apart here: an empty box
    // becomes code 0, meaning no customer chosen, while "12A" stops the query with a message.
    if (!cdcli->text().trimmed().isEmpty() && !ok)
        throw Error(u"Código de cliente inválido: \"%1\"."_s.arg(cdcli->text().trimmed()));
    f.cdcli = ok ? codigo : 0;
    f.usuario = CBUSU->currentText();
    f.operador = cboper->currentText();
    f.st = cbst->currentText();
    f.sistema = cbsistema->currentText();
    f.motivo = ComboBox1->currentText();
    f.bairro = cbbairro->currentText();
    f.cidade = cbcidade->currentText();
    f.zona = cbzona->currentText();
    f.rota = cbrota->currentText();
    f.porFantasia = ckFantasia->isChecked();
    return f;
}

// Puts the screen in its opening state: both dates on today, the four place lists back on their
// "all" entry, the companies read, and the query run. The customer, user, operator, reason, ST and
// date choice are not touched, so on a later call they still narrow the result.
void Tf_ConsAgendamento::FormShow()
{
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    for (auto [caixa, todos] : {std::pair{cbbairro, u"<todos>"_s}, std::pair{cbcidade, u"<todas>"_s},
                                std::pair{cbzona, u"<todas>"_s}, std::pair{cbrota, u"<todas>"_s}}) {
        caixa->clear();
        caixa->addItem(todos);
        caixa->setCurrentIndex(0);
    }
    // The opening runs again after a line is continued: the companies are
    // listed anew, not added once more.
    cbempcad->clear();
    // A failure to read the companies is shown and the opening goes on, so the agenda is still
    // queried.
    try {
        PreencherEmpresas(cbempcad, m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Memo1->clear();
    BitBtn1Click();
    ini->setFocus();
}

// Runs the query and brings the grid, counters and notes in line with it. Other methods call it
// after changing a record, so pointers obtained from atual() must not be used once it has run.
void Tf_ConsAgendamento::BitBtn1Click()
{
    try {
        const FiltroDaAgenda f = Filtro();
        // Consultar is evaluated before Definir is entered. If the filter or the query throws, the
        // model has not been reset, and the early return keeps the previous lines on the screen
        // together with their counters.
        m_modelo->Definir(agenda().Consultar(f), m_contexto.Relogio().now().date());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The marks live in the lines that were just replaced, so the count of chosen lines starts
    // over.
    lbEscolhidos->setText(u"0"_s);
    contar();
    // A model reset drops the current line without a signal. Selecting row 0 fires
    // currentRowChanged and so loads the notes; with an empty result nothing would fire, and the
    // notes of the old line have to be cleared by hand.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    else
        Memo1->clear();
}

// The three totals come from the lines in the grid, not from another query, so they describe
// exactly what the filter let through.
void Tf_ConsAgendamento::contar()
{
    const ContagemDaAgenda n = ContagemDaAgenda::De(m_modelo->Linhas());
    lbAtendimentos->setText(QString::number(n.atendimentos));
    lbResolvidos->setText(QString::number(n.resolvidos));
    lbPendentes->setText(QString::number(n.pendentes));
}

// Gives the line under the grid cursor, or null when there is none, which callers test before use.
// The pointer refers to a line held by the model and lasts until the next query replaces the list.
const LinhaDaAgenda *Tf_ConsAgendamento::atual() const
{
    return m_modelo->Linha(DBGrid1->currentIndex().row());
}

// Shows the subject of the current line, split into notes with one per text line, or an empty box
// when no line is current. Text typed there and not saved is lost when the line changes.
void Tf_ConsAgendamento::mostrarNotas()
{
    const LinhaDaAgenda *l = atual();
    // With the signals blocked the capitals handler does not run, so stored notes appear in the
    // case they were written in and loading them does not count as typing.
    QSignalBlocker b(Memo1);
    Memo1->setPlainText(l ? AgendaDeSeguimento::Notas(l->Assunto()).join(u'\n') : QString());
    Memo1->verticalScrollBar()->setValue(0);
}

// Finds a line again by its code, since a new query may have moved it to another row. If the
// filter no longer brings it, the grid stays on the row the query selected.
void Tf_ConsAgendamento::SelecionarLinha(int autocod)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->Linha(i)->autocod == autocod) {
            DBGrid1->setCurrentIndex(m_modelo->index(i, 0));
            return;
        }
}

// Refills one drop-down with the values that fit the rest of the filter. For the user, operator,
// reason, district and city lists the box's own condition is cleared first, otherwise a list
// opened with one value chosen would offer just that value. Zones, routes and technicians do not
// take the filter.
void Tf_ConsAgendamento::preencherLista(QComboBox *caixa)
{
    try {
        FiltroDaAgenda f = Filtro();
        AgendaDeSeguimento a = agenda();
        QStringList itens;
        // A list does not filter itself.
        if (caixa == CBUSU) {
            f.usuario.clear();
            itens = a.Usuarios(f);
        } else if (caixa == cboper) {
            f.operador.clear();
            itens = a.Operadores(f);
        } else if (caixa == ComboBox1) {
            f.motivo.clear();
            itens = a.Motivos(f);
        } else if (caixa == cbbairro) {
            f.bairro.clear();
            itens = a.Bairros(f);
        } else if (caixa == cbcidade) {
            f.cidade.clear();
            itens = a.Cidades(f);
        } else if (caixa == cbzona) {
            itens = a.Zonas();
        } else if (caixa == cbrota) {
            itens = a.Rotas();
        } else if (caixa == cbTecnico) {
            // The single space in front gives a blank first entry, and that is where the selection
            // lands below.
            itens = QStringList{u" "_s} + LigacoesDoCliente::TecnicosAtivos(m_contexto.DM().Conexao());
        }
        // Clearing and refilling would emit a run of index and text changes, so the signals are
        // held until the list is complete. A failed query throws before this point and leaves the
        // old entries in place.
        QSignalBlocker b(caixa);
        caixa->clear();
        caixa->addItems(itens);
        caixa->setCurrentIndex(0);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Handles three groups in turn: a list being opened, focus moving in or out, and keys. The first
// two do their work and let the event continue to its widget; a key that is used returns true, so
// neither the widget nor the dialog sees it.
bool Tf_ConsAgendamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter lists are read again each time one opens.
    if (evento->type() == QEvent::Show)
        for (QComboBox *lista : {CBUSU, cboper, ComboBox1, cbbairro, cbcidade, cbzona, cbrota, cbTecnico})
            if (objeto == lista->view()) {
                preencherLista(lista);
                break;
            }
    // Leaving the customer box, or the attendance box, checks the code; a
    // window opening over it (the lookup, the contact log, a message) is
    // not leaving it.
    if (evento->type() == QEvent::FocusOut && (objeto == cdcli || objeto == Edatendimento)) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            cdcliExit();
    }
    if (evento->type() == QEvent::FocusIn && objeto == DBGrid1)
        Label10->setText(u"F6 - Mudar para os procedimentos"_s);
    if (evento->type() == QEvent::FocusIn && objeto == Memo1)
        Label10->setText(u"F6 - Mudar para os chamados"_s);
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    // The grid has its own keys: Space marks, Enter continues the line, F6 goes to the notes.
    // Other keys leave through this branch, so the F2 and F4 tests further down are not reached
    // from the grid.
    if (objeto == DBGrid1) {
        if (tecla == Qt::Key_Space) {
            marcarEAvancar(DBGrid1->currentIndex().row());
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ContinuarLinha();
            return true;
        }
        if (tecla == Qt::Key_F6) {
            Memo1->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (objeto == Memo1 && tecla == Qt::Key_F6) {
        DBGrid1->setFocus();
        return true;
    }
    if (tecla == Qt::Key_F2) {
        consultarCliente();
        return true;
    }
    // F2 opens the customer lookup from the notes box as well, but F4 is left alone there.
    if (tecla == Qt::Key_F4 && objeto != Memo1) {
        SpeedButton3Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Marks the line and steps to the next, so repeated Space or double clicks walk down the list. On
// the last line the cursor stays. With no current line, linha is -1: nothing is marked and the
// cursor goes to row 0.
void Tf_ConsAgendamento::marcarEAvancar(int linha)
{
    m_modelo->Marcar(linha);
    lbEscolhidos->setText(QString::number(m_modelo->Marcadas()));
    if (linha + 1 < m_modelo->rowCount())
        DBGrid1->setCurrentIndex(m_modelo->index(linha + 1, 0));
}

void Tf_ConsAgendamento::consultarCliente()
{
    const QString codigo = ConsultarCodigoNaTabela(
        m_contexto, u"t_cli"_s,
        {u"decli"_s, u"fantcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s},
        {u"Razão"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s,
         u"Cidade"_s},
        u"cdcli"_s);
    // An empty code means that the lookup was closed without a choice, and the box keeps what it
    // had. After a choice the focus returns to the box even if reading the customer failed.
    if (!codigo.isEmpty()) {
        try {
            escolherCliente(codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        cdcli->setFocus();
    }
}

// Writes a looked-up code together with its company; setting one without the other would let a
// later check search the code in the wrong company. It lets Error through, so callers need a try
// around it.
void Tf_ConsAgendamento::escolherCliente(const QString &codigo)
{
    cdcli->setText(codigo);
    // The row chosen is that customer's one record: his company is
    // remembered (not the one of a customer before), so that leaving the
    // box finds him without another lookup.
    const auto cliente =
        ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).ClientePreferindoEmpresa(codigo.toInt(), 0);
    m_empresaDoCliente = cliente ? cliente->cdemp : 0;
}

// Checks the code when the box is left, in up to three steps: the text as a phone, the code in the
// expected company, then a lookup among the records with that code. It ends either with
// m_empresaDoCliente and the title set to the customer found, or with a message and the focus back
// in the box. An empty box is accepted.
void Tf_ConsAgendamento::cdcliExit()
{
    const QString texto = cdcli->text().trimmed();
    if (texto.isEmpty())
        return;
    ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
    const QStringList colunas{u"cdcli"_s, u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fantcli"_s, u"endcli"_s,
                              u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"faxcli"_s, u"fonecli"_s, u"cdemp"_s};
    const QStringList titulos{u"Código"_s, u"Nome"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Sobrenome/Fantasia"_s,
                              u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Fax"_s, u"Fone"_s, u"Empresa"_s};
    try {
        // A company that finds customers by phone takes a long text as a
        // phone number, typed with its leading digit.
        if (MarcaSimMaiuscula(m_contexto.EmpresaAtual().CONSULTARFONE()) && texto.size() > 6) {
            // The first character is dropped and the dashes removed: "01234-567" is searched as
            // "1234567". Texts of 6 characters or fewer are read as customer codes.
            QString fone = texto.mid(1);
            fone.remove(u'-');
            // One match is taken straight away and several open a lookup. With none, or when that
            // lookup is closed without a choice, the text goes on below as an ordinary code.
            const QList<ClienteDoFone> achados = consultas.ClientesPeloFone(fone, 2);
            if (achados.size() == 1) {
                cdcli->setText(QString::number(achados.first().cdcli));
                m_empresaDoCliente = achados.first().cdemp;
            } else if (achados.size() > 1) {
                shell::PedidoDeConsulta p;
                p.tabela = u"t_cli"_s;
                p.campos = {u"fonecli"_s, u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fantcli"_s, u"endcli"_s,
                            u"baicli"_s,  u"cidcli"_s, u"estcli"_s,      u"faxcli"_s,     u"cdcli"_s,   u"cdemp"_s};
                p.titulos = {u"Fone"_s,   u"Nome"_s,   u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Sobrenome/Fantasia"_s, u"Endereço"_s,
                             u"Bairro"_s, u"Cidade"_s, u"UF"_s,       u"Fax"_s,    u"Código"_s,             u"Empresa"_s};
                p.campoRetorno = u"cdcli"_s;
                // The phones are stored with their dashes: the lookup lists
                // the customers whose phone is one of those found.
                QVariantList fones;
                for (const QString &f : consultas.FonesComOsDigitos(fone))
                    fones << f;
                p.filtros = {{u"fonecli"_s, shell::FiltroDaConsulta::Operador::Em, fones}};
                p.textoInicial = texto;
                const QString escolhido = m_contexto.Dialogos().Consultar(p).valor.trimmed();
                if (!escolhido.isEmpty()) {
                    escolherCliente(escolhido);
                    cdcli->setFocus();
                    // The choice already has its company from escolherCliente, so the check below
                    // would have nothing to add.
                    return;
                }
            }
        }
        // The company remembered with the code comes first; 0 means that none is known, and the
        // one in "Empresa Cad:" is used. The same rule appears in SpeedButton3Click, and the two
        // have to agree or a code could be found in one and refused in the other.
        const int empresa = m_empresaDoCliente ? m_empresaDoCliente : cbempcad->currentText().toInt();
        if (!consultas.ClienteNaEmpresa(cdcli->text().trimmed().toInt(), empresa)) {
            shell::PedidoDeConsulta p;
            p.tabela = u"t_cli"_s;
            p.campos = colunas;
            p.titulos = titulos;
            p.campoRetorno = u"cdcli"_s;
            // Reached when the company has no such customer. The lookup is limited to the typed
            // code, so it offers the records carrying that code in the table and not the whole
            // customer list.
            p.filtros = {{u"cdcli"_s, shell::FiltroDaConsulta::Operador::Igual, cdcli->text().trimmed().toInt()}};
            p.textoInicial = texto;
            const QString escolhido = m_contexto.Dialogos().Consultar(p).valor.trimmed();
            if (!escolhido.isEmpty())
                cdcli->setText(escolhido);
        }
        // Read again even when the code was found at once, because this call brings the whole
        // record: its company is remembered, and its name and phone go into the title.
        if (const auto cliente = consultas.ClientePreferindoEmpresa(cdcli->text().trimmed().toInt(), empresa)) {
            m_empresaDoCliente = cliente->cdemp;
            setWindowTitle(Caption + u"  "_s + cliente->decli + u" Fone: "_s + cliente->fonecli);
            // Left by Enter or Tab, the box has already handed the focus on;
            // only a box that still holds it moves on from itself.
            for (QLineEdit *caixa : {cdcli, Edatendimento})
                if (caixa->hasFocus()) {
                    ui::AvancarFoco(caixa);
                    break;
                }
        } else {
            MensagemOK(u"Cliente não encontrado!"_s);
            cdcli->setFocus();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Opens the contact log for a customer. A code in the box takes precedence over the grid line, and
// the line is used only when the box is empty; with neither, the user is asked for a customer.
void Tf_ConsAgendamento::SpeedButton3Click()
{
    const LinhaDaAgenda *l = atual();
    const bool temCliente = !cdcli->text().trimmed().isEmpty();
    if (!temCliente && !l) {
        MensagemOK(u"Por Favor informe um Cliente para o Agendamento!"_s);
        cdcli->setFocus();
        return;
    }
    // A code typed and not checked yet (F4 without leaving the box) is read
    // here: a contact is opened only for a customer, in his own record.
    std::optional<ClienteDoAgendamento> cliente;
    if (temCliente) {
        bool ok = false;
        const int codigo = cdcli->text().trimmed().toInt(&ok);
        const int empresa = m_empresaDoCliente ? m_empresaDoCliente : cbempcad->currentText().toInt();
        try {
            if (ok)
                cliente = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).ClientePreferindoEmpresa(codigo, empresa);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        // Covers both a text that is not a number and a code without a record. Past this test
        // cliente has a value whenever temCliente is true, which the code below relies on when it
        // reads cliente->cdemp.
        if (!cliente) {
            MensagemOK(u"Cliente não encontrado!"_s);
            cdcli->setFocus();
            return;
        }
    }
    TF_LigaCli log(m_contexto, this);
    log.sistema = u"SUPORTE"_s;
    log.Tag = 0;
    if (temCliente) {
        // Going through a number normalises the text, so "007" is passed as "7". In this branch
        // autocod and cdemp are not set, and the log is not tied to an agenda line.
        log.cdcli = QString::number(cdcli->text().trimmed().toInt());
        log.empcli = QString::number(cliente->cdemp);
    } else {
        log.cdcli = QString::number(l->cdcli);
        log.empcli = QString::number(l->empcli);
        log.autocod = QString::number(l->autocod);
        log.cdemp = QString::number(l->cdemp);
    }
    log.exec();
}

// Opens the contact log on the current line, with Tag 1 where SpeedButton3Click uses 0. The values
// are copied into the dialog before it runs, so the line pointer is no longer needed afterwards.
void Tf_ConsAgendamento::ContinuarLinha()
{
    const LinhaDaAgenda *l = atual();
    if (!l)
        return;
    TF_LigaCli log(m_contexto, this);
    log.Tag = 1;
    log.sistema = u"SUPORTE"_s;
    log.cdcli = QString::number(l->cdcli);
    // The line's customer is the record of its own company (the agenda joins
    // it so); "Empresa Cad:" may name another one, where he is not found.
    log.empcli = QString::number(l->empcli);
    log.cbMotivo->addItem(MotivoDaChamada{l->motivo, l->descricao}.texto());
    // Takes the notes as they stand in the box, including changes typed there and not saved.
    log.Memo1->setPlainText(Memo1->toPlainText());
    log.cbOperador->addItem(l->operador);
    log.autocod = QString::number(l->autocod);
    log.cdemp = QString::number(l->cdemp);
    log.exec();
    // Runs whatever the dialog's result: the dates go back to today, the query is repeated and the
    // cursor returns to the first line.
    FormShow();
}

// Opens the procedures of the current line, unless it is already resolved (ST "R"). The list is
// queried again only when the dialog is accepted.
void Tf_ConsAgendamento::SpeedButton5Click()
{
    const LinhaDaAgenda *l = atual();
    if (!l)
        return;
    if (l->st == u"R"_s) {
        MostraMensagem(u"Esta solicitação está resolvida!!!"_s);
        return;
    }
    // Copied before the dialog and the query, because BitBtn1Click replaces the lines and l would
    // no longer point to a valid one when SelecionarLinha needs the code.
    const int autocod = l->autocod;
    TF_ProcAtendCli procedimentos(m_contexto, this);
    procedimentos.codatend = QString::number(l->autocod);
    procedimentos.empatend = QString::number(l->cdemp);
    procedimentos.cboperador->setEditText(l->operador.trimmed());
    if (procedimentos.exec() == QDialog::Accepted) {
        BitBtn1Click();
        SelecionarLinha(autocod);
    }
}

// Asks for confirmation, then for a reason, and then changes the record. The pointer l stays valid
// across the dialog because no query runs until the change itself is done.
void Tf_ConsAgendamento::SpdBtCancelarClick()
{
    const LinhaDaAgenda *l = alteravelConfirmada(u"Confirma procedimento?"_s);
    if (!l)
        return;
    // Cancelling the box goes on with an empty reason.
    QInputDialog pergunta(this);
    pergunta.setObjectName(u"MotivoDoProcedimento"_s);
    pergunta.setWindowTitle(u"Motivo do procedimento"_s);
    pergunta.setLabelText(u"Máximo 60 letras"_s);
    const QString motivo = pergunta.exec() == QDialog::Accepted ? pergunta.textValue() : QString();
    alterarEReconsultar([&] { agenda().CancelarOuReativar(l->autocod, motivo, m_contexto.UsuarioAtual().CDUSU()); },
                        u"Procedimento realizado com sucesso!"_s);
}

// Saves the notes box as the subject of the current line. The text is read when the change runs,
// before the new query reloads the box.
void Tf_ConsAgendamento::SpeedButton4Click()
{
    const LinhaDaAgenda *l = alteravelConfirmada(u"Confirma a alteração?"_s);
    if (!l)
        return;
    alterarEReconsultar([&] { agenda().SalvarAssunto(l->autocod, Memo1->toPlainText()); },
                        u"Alteração realizada com sucesso!"_s);
}

// Shared gate for the two changes to a line. It returns null when there is no line, when the line
// is resolved or when the user does not answer yes; the question is put last, so nobody confirms a
// change that would then be refused.
const LinhaDaAgenda *Tf_ConsAgendamento::alteravelConfirmada(const QString &pergunta)
{
    const LinhaDaAgenda *l = atual();
    if (!l)
        return nullptr;
    if (l->st == u"R"_s) {
        MensagemOK(u"Agendamento com o status de \"Resolvido\" não pode ser alterado!!!"_s);
        return nullptr;
    }
    return MensagemSimNao(pergunta) == 1 ? l : nullptr;
}

// Runs a change, reports it and queries again. If the change fails, the error is shown and the
// method stops there: without the new query, text edited in the notes box stays on the screen for
// another try.
void Tf_ConsAgendamento::alterarEReconsultar(const std::function<void()> &alterar, const QString &feito)
{
    if (!ExecutarMostrandoErro(alterar))
        return;
    MostraMensagem(feito);
    BitBtn1Click();
}

void Tf_ConsAgendamento::SpeedButton6Click()
{
    // Without a selected line the order opens all the same (three order
    // screens still refuse it, an optical store still gets its own screen),
    // tied to no follow-up: line 0 is none.
    const LinhaDaAgenda *l = atual();
    const LinhaDaAgenda nenhuma;
    // Both sides are objects of the same const type, so the reference binds to the line itself
    // without a copy; nenhuma has to live as long as linha.
    const LinhaDaAgenda &linha = l ? *l : nenhuma;
    m_contexto.AbrirTela(u"TForm_Vendas"_s, {{u"autocod"_s, linha.autocod},
                                             {u"cdemp"_s, linha.cdemp},
                                             {u"cdcli"_s, linha.cdcli},
                                             {u"empcli"_s, linha.empcli}});
}

// Hands the whole list over, marked or not, and VisitasDaRota settles which visits come of it.
// They are read before the window is built, so an error shows its message and no empty route
// opens.
void Tf_ConsAgendamento::SpeedButton1Click()
{
    try {
        const QList<VisitaDaRota> visitas = agenda().VisitasDaRota(m_modelo->Linhas());
        TF_RotaTecnica rota(m_contexto, this);
        for (const VisitaDaRota &v : visitas)
            rota.AdicionarLinha(v);
        rota.exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Searches customers without attendance in the period. Dates and date choice come from the
// screen's filter, plus the "No Contas" box; the other conditions are not passed on, though a bad
// customer code still stops here because Filtro checks it.
void Tf_ConsAgendamento::BitBtn4Click()
{
    try {
        const FiltroDaAgenda f = Filtro();
        // Here "Data" reads the entry and "Lançamento" the return.
        FiltroDosNaoAtendidos n;
        // A side left empty in the filter goes on as an invalid QDate.
        n.inicio = f.ini.value_or(QDate());
        n.fim = f.fin.value_or(QDate());
        n.data = f.campo == DataDaAgenda::Lancamento   ? FiltroDosNaoAtendidos::Data::Retorno
                 : f.campo == DataDaAgenda::Efetivacao ? FiltroDosNaoAtendidos::Data::Efetivacao
                                                       : FiltroDosNaoAtendidos::Data::Lancamento;
        n.comTituloEmAberto = ckNoContas->isChecked();
        TF_CliNaoAtendido lista(ConsultasDoAtendimento(m_contexto.DM().Conexao()).NaoAtendidos(n), this);
        if (lista.exec() == QDialog::Accepted && lista.escolhido) {
            cdcli->setText(QString::number(lista.escolhido->cdcli));
            // The attendance is the chosen customer's, of his own company.
            m_empresaDoCliente = lista.escolhido->cdemp;
            // Works from the code box just filled, so the code and its company must be set before
            // this call; the customer branch there is then taken, whatever line the grid is on.
            SpeedButton3Click();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Passes the two dates as typed, without the check that Filtro would make.
void Tf_ConsAgendamento::graficoClick()
{
    TF_RankingAtd ranking(m_contexto, this);
    ranking.ini = ini->text();
    ranking.fin = fin->text();
    ranking.exec();
}

// Writes the lines already in the grid to a report file, without a new query, and then opens it.
// If writing fails the method ends; if just the opening fails the file remains, and the message
// says where.
void Tf_ConsAgendamento::BitBtn3Click()
{
    // The logged company's logo file, when it names one that is there.
    const QString logo = m_contexto.EmpresaAtual().LOCALLOGO().trimmed();
    // An empty path or a missing file gives a null image, and the report is made with that.
    const QImage imagem = !logo.isEmpty() && QFileInfo::exists(logo) ? QImage(logo) : QImage();
    QString arquivo;
    try {
        arquivo = report::GravarRelatorioNaHome(
            AgendaDeSeguimento::Relatorio(m_modelo->Linhas(), ini->text() + u" - "_s + fin->text(), imagem));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (AbrirArquivo && !AbrirArquivo(arquivo))
        MensagemOK(u"O relatório foi gravado em %1, mas não foi possível abri-lo."_s.arg(arquivo));
}

// --------------------------------------------------- customers not attended

TF_CliNaoAtendido::TF_CliNaoAtendido(QList<ClienteSemAtendimento> clientes, QWidget *dono)
    : QDialog(dono), m_clientes(std::move(clientes))
{
    setObjectName(u"F_CliNaoAtendido"_s);
    setWindowTitle(u"Clientes Inativos no Período"_s);
    auto *raiz = new QVBoxLayout(this);
    qview = GradeDoCadastro(this, "qview", {u"Código"_s, u"Cliente"_s, u"Telefone"_s, u"Contato"_s});
    // The rows have to exist before the cells are filled: setItem ignores a position outside the
    // table. The table owns the items it accepts.
    qview->setRowCount(int(m_clientes.size()));
    for (int i = 0; i < m_clientes.size(); ++i) {
        const ClienteSemAtendimento &c = m_clientes.at(i);
        const QStringList celulas{QString::number(c.cdcli), c.decli, c.fonecli, c.contato};
        for (int k = 0; k < celulas.size(); ++k)
            qview->setItem(i, k, new QTableWidgetItem(celulas.at(k)));
    }
    raiz->addWidget(qview);
    qview->installEventFilter(this);
    connect(qview, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
    resize(720, 480);
}

// Stores a copy of the client on the current row and closes with Accepted. Without a current row
// nothing happens and the dialog stays open.
void TF_CliNaoAtendido::escolher()
{
    const int i = qview->currentRow();
    if (i < 0 || i >= m_clientes.size())
        return;
    // Set before accept(), because the caller reads it as soon as exec() returns; being a copy, it
    // does not depend on the grid.
    escolhido = m_clientes.at(i);
    accept();
}

// Enter on the grid chooses like a double click. Returning true ends the key here, so the dialog
// does not act on it a second time.
bool TF_CliNaoAtendido::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == qview && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolher();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
