/*
 * Runs two windows of service work: one gathers visits into a technician's route, the other lists
 * service orders with their withheld taxes. In the route window m_linhas holds the rows and Listar
 * redraws the grid from it; edits flow back through cellChanged, the two combos and the key
 * filter, until MontarRotaClick hands the rows to RotaTecnica and previews the sheet. In the order
 * window ConsultarClick fills m_ordens, the grid and the totals, and the mirror and certificate
 * buttons work on the current row. In both, grid row r stands for item r of the list.
 */
#include "registers/forms/RotaEConsultaDaOS.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ROTATECIT.h"
#include "core/entities/TT_USERS.h"
#include "core/report/DisplayList.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ArrasteDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/service/ConsultasDaOS.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The grid's columns from left to right, numbered 0 to 10. The header labels and the column count
// in the constructor follow this order, so a column added or moved here must be added or moved
// there too.
enum ColunaDaRota { CPeriodo, COrdem, CHorario, CCliente, CBairro, CFone, CTotal, CPagto, CMotivo, CServico, CObs };

// A row opened in the grid and not yet filled in.
bool LinhaEmBranco(const VisitaDaRota &v)
{
    // Tests what the user can fill in, plus the follow-up and the customer. Choosing a period is
    // enough to make a row count: with "T" chosen and nothing else, this is false and the row goes
    // into the route.
    return v.Ordem <= 0 && v.Agenda <= 0 && v.cdcli <= 0 && v.Periodo.isEmpty() && v.Horario.trimmed().isEmpty()
        && v.Fone.trimmed().isEmpty() && v.cdmotcham <= 0 && v.servico.trimmed().isEmpty()
        && v.obs.trimmed().isEmpty();
}

// Puts down the text of the grid's cell being typed in, as Enter does: a key
// the screen takes for itself then never drops what was typed.
void GravarACelulaEmEdicao(QTableWidget *grade)
{
    // indexWidget gives the open editor of the current cell, or the combo set on it. The cast lets
    // only a line edit through, so a period or reason cell is left alone; those combos store their
    // choice themselves.
    auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(grade->currentIndex()));
    if (!editor)
        return;
    // Both are protected slots of the view, hence the call by name. The direct connection makes
    // the text reach the model, and through cellChanged EditarCelula, before this line returns, so
    // the caller can read m_linhas right after.
    QMetaObject::invokeMethod(grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    // Storing an order lists the rows again, which already ends the editor.
    if (grade->indexWidget(grade->currentIndex()) == editor)
        QMetaObject::invokeMethod(grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

} // namespace

// ---- TF_RotaTecnica ----

TF_RotaTecnica::TF_RotaTecnica(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_RotaTecnica"_s);
    setWindowTitle(u"Rota Técnica"_s);
    // No frame (the dialog centres itself on the window that opens it): the
    // heading carries the title and moves the window.
    setWindowFlag(Qt::FramelessWindowHint);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"Montagem da Rota Técnica"_s, this);
    titulo->setObjectName(u"lbTitulo"_s);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    ui::ArrasteDaJanela::instalar(titulo);
    gdVisitas = new QTableWidget(0, 11, this);
    gdVisitas->setObjectName(u"gdVisitas"_s);
    gdVisitas->setHorizontalHeaderLabels({u"Período"_s, u"Ordem"_s, u"Horario"_s, u"Cliente"_s, u"Bairro"_s, u"Fone"_s,
                                          u"Total"_s, u"Tipo de Pagto"_s, u"Motivo"_s, u"Serviço"_s, u"Obs"_s});
    gdVisitas->verticalHeader()->hide();
    // The service and the remark are stored in the visit's columns: their
    // cells take no more than those hold, so a long text is never refused as
    // the route is built.
    const orm::TableDef &visitas = TT_ROTATECIT::definition();
    // The lengths come from the table definition, so a change to the SERVICO or OBS column carries
    // over to the cells without touching this window.
    gdVisitas->setItemDelegate(new LimiteDasCelulas({{CServico, visitas.columns[visitas.indexOf(u"SERVICO"_s)].sql.length},
                                                     {CObs, visitas.columns[visitas.indexOf(u"OBS"_s)].sql.length}},
                                                    gdVisitas));
    gdVisitas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter opens and deletes rows by key, and gives an empty grid its first row when it
    // takes the focus.
    gdVisitas->installEventFilter(this);
    raiz->addWidget(gdVisitas, 1);
    auto *endereco = new QGridLayout;
    raiz->addLayout(endereco);
    // Adds one line to the address block, caption on the left and value on the right, and returns
    // the value label, which stays empty until MostrarEndereco fills it.
    auto rotulo = [&](int linha, const QString &texto, const char *nome) {
        endereco->addWidget(new QLabel(texto, this), linha, 0);
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        endereco->addWidget(l, linha, 1);
        return l;
    };
    lbEndereco = rotulo(0, u"Endereço:"_s, "lbEndereco");
    lbBairro = rotulo(1, u"Bairro:"_s, "lbBairro");
    lbComplemento = rotulo(2, u"Comp.:"_s, "lbComplemento");
    lbPontoRef = rotulo(3, u"P.Ref.:"_s, "lbPontoRef");
    auto *baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    baixo->addWidget(new QLabel(u"Técnico: "_s, this));
    cbTecnico = new QComboBox(this);
    cbTecnico->setObjectName(u"cbTecnico"_s);
    baixo->addWidget(cbTecnico, 1);
    btTecnico = BotaoDaBarra(this, baixo, "btTecnico", u"..."_s);
    btMontarRota = BotaoDaBarra(this, baixo, "btMontarRota", u"Montar Rota"_s);
    btFechar = BotaoDaBarra(this, baixo, "btFechar", u"&Fechar"_s);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btMontarRota, &QPushButton::clicked, this, &TF_RotaTecnica::MontarRotaClick);
    // The technicians' register is modal, so the list is read again once it closes, to take in
    // what was changed there. Reading again puts the choice back on the first technician, and the
    // popup opens for the user to choose anew.
    connect(btTecnico, &QPushButton::clicked, this, [this] {
        try {
            shell::CriarTela<Tf_tecnico>(m_contexto, u"Tf_tecnico", m_contexto, this)->exec();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        PreencherTecnicos();
        cbTecnico->showPopup();
    });
    connect(gdVisitas, &QTableWidget::currentCellChanged, this, [this] { MostrarEndereco(); });
    // Filling the grid raises cellChanged just as typing does. Without the flag, Listar writing
    // order 12 into its cell would call EditarCelula, which lists again, which writes the cell
    // again, without end.
    connect(gdVisitas, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (!m_preenchendo)
            EditarCelula(l, c);
    });
}

// The call belongs in this body: m_linhas is destroyed before the base class deletes the grid and
// the combos, so a slot run by a dying child would work on a list that is gone.
TF_RotaTecnica::~TF_RotaTecnica()
{
    DesligarDoFormulario(this);
}

// Reads the reasons before listing, because Listar fills each reason combo from m_motivos. Rows
// posted through AdicionarLinha before the window opened were listed with empty reason combos; the
// listing at the end gives them their choices. It also runs when the reading fails, so those rows
// still show.
void TF_RotaTecnica::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    try {
        m_motivos = RotaTecnica(m_contexto.DM().Conexao()).Motivos();
        PreencherTecnicos();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Listar();
}

// Each item carries the technician's code as its data, which MontarRotaClick reads. With no
// technicians the combo stays without a choice, its data reads as 0, and the route is refused
// there.
void TF_RotaTecnica::PreencherTecnicos()
{
    cbTecnico->clear();
    for (const TecnicoDaRota &t : RotaTecnica(m_contexto.DM().Conexao()).Tecnicos())
        cbTecnico->addItem(t.nome, t.autocod);
    cbTecnico->setCurrentIndex(0);
}

// Works on its own copy of the row, which CompletarLinha may fill in. A warning or a database
// error is shown but does not drop the row: it is appended as it stands, and the user can correct
// it in the grid.
void TF_RotaTecnica::AdicionarLinha(VisitaDaRota linha)
{
    try {
        if (const std::optional<QString> aviso = RotaTecnica(m_contexto.DM().Conexao()).CompletarLinha(linha))
            MensagemOK(*aviso);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_linhas.append(linha);
    Listar();
}

// Throws away all rows and builds them again from m_linhas, which it never changes. Callers must
// therefore store an edit in the list first; what is only in a cell is lost.
void TF_RotaTecnica::Listar()
{
    // Stays set until the new rows and the current cell are in place, so nothing written below is
    // taken for typing.
    m_preenchendo = true;
    // Must be read before the rows are removed, as an emptied grid has no current row to come back
    // to.
    const int atual = gdVisitas->currentRow();
    // Listing again lets go of the cell editor being put down (and of the
    // cells' lists): the keys then stay with the grid, not with a widget
    // about to go, which left the screen with no field to type in.
    QWidget *foco = focusWidget();
    const bool focoNaGrade = foco && foco != gdVisitas && gdVisitas->isAncestorOf(foco);
    gdVisitas->setRowCount(0);
    for (const VisitaDaRota &v : m_linhas) {
        const int r = gdVisitas->rowCount();
        gdVisitas->insertRow(r);
        auto *periodo = new QComboBox(gdVisitas);
        periodo->addItems({u"M"_s, u"T"_s, u"M/T"_s});
        // A row with no period yet shows none: showing "M" would store a
        // period other than the one on screen.
        periodo->setCurrentIndex(periodo->findText(v.Periodo));
        gdVisitas->setCellWidget(r, CPeriodo, periodo);
        // Looks for the row that holds this combo instead of keeping a row number. It uses
        // activated, which only a choice by the user raises, so setting the index above stores
        // nothing. It does not list again, since that would remove the combo while its own signal
        // is being handled.
        connect(periodo, &QComboBox::activated, this, [this, periodo] {
            for (int k = 0; k < gdVisitas->rowCount(); ++k)
                if (gdVisitas->cellWidget(k, CPeriodo) == periodo)
                    m_linhas[k].Periodo = periodo->currentText();
        });
        // A row without an order shows an empty cell rather than 0. The cells created with true as
        // the last argument are the ones EditarCelula stores: order, time, phone, service and
        // remark.
        gdVisitas->setItem(r, COrdem, CelulaDaOS(v.Ordem > 0 ? QString::number(v.Ordem) : QString(), true));
        gdVisitas->setItem(r, CHorario, CelulaDaOS(v.Horario, true));
        gdVisitas->setItem(r, CCliente, CelulaDaOS(v.Cliente, false));
        gdVisitas->setItem(r, CBairro, CelulaDaOS(v.Bairro, false));
        gdVisitas->setItem(r, CFone, CelulaDaOS(v.Fone, true));
        gdVisitas->setItem(r, CTotal, CelulaDaOS(v.Total.toString(), false));
        gdVisitas->setItem(r, CPagto, CelulaDaOS(v.detpg, false));
        auto *motivo = new QComboBox(gdVisitas);
        for (const MotivoDaVisita &m : m_motivos)
            motivo->addItem(m.descricao, m.autocod);
        // A code that is not among the reasons gives index -1, so the combo shows nothing instead
        // of the first reason, which would not be what the row holds.
        motivo->setCurrentIndex(motivo->findData(v.cdmotcham));
        gdVisitas->setCellWidget(r, CMotivo, motivo);
        connect(motivo, &QComboBox::activated, this, [this, motivo] {
            for (int k = 0; k < gdVisitas->rowCount(); ++k)
                if (gdVisitas->cellWidget(k, CMotivo) == motivo) {
                    // Code and description are stored together so that the row never pairs the
                    // code of one reason with the text of another.
                    m_linhas[k].cdmotcham = motivo->currentData().toInt();
                    m_linhas[k].demotcham = motivo->currentText();
                }
        });
        gdVisitas->setItem(r, CServico, CelulaDaOS(v.servico, true));
        gdVisitas->setItem(r, CObs, CelulaDaOS(v.obs, true));
    }
    // Returns to the row the user was on, kept within the new rows: row 4 becomes 2 when three
    // rows are left, and -1 becomes 0. An empty grid is skipped, as there would be no upper bound.
    if (gdVisitas->rowCount() > 0)
        gdVisitas->setCurrentCell(qBound(0, atual, gdVisitas->rowCount() - 1), COrdem);
    if (focoNaGrade)
        gdVisitas->setFocus();
    m_preenchendo = false;
    // Called outright so the address also follows when the same row now holds other data, or when
    // no row is left to select.
    MostrarEndereco();
}

// Shows the address of the current row, and blanks the labels when no row is current. The range
// check also covers moments when the list and the grid differ in length, as between a removal and
// the next listing.
void TF_RotaTecnica::MostrarEndereco()
{
    const int r = gdVisitas->currentRow();
    const bool ha = r >= 0 && r < m_linhas.size();
    lbEndereco->setText(ha ? m_linhas[r].Endereco : QString());
    lbBairro->setText(ha ? m_linhas[r].Bairro : QString());
    lbComplemento->setText(ha ? m_linhas[r].Complemento : QString());
    lbPontoRef->setText(ha ? m_linhas[r].PontoRef : QString());
}

// Stores one typed cell in its row. Only the order number looks anything up and lists again; the
// other texts are already on screen as typed, so they go into the row and the grid is left as it
// is.
void TF_RotaTecnica::EditarCelula(int linha, int coluna)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    VisitaDaRota &v = m_linhas[linha];
    const QString texto = gdVisitas->item(linha, coluna)->text();
    switch (coluna) {
    case COrdem: {
        // An order number is digits only: "50.1" or "12a" read as no order
        // would drop the order the row had without a word.
        const QString numero = texto.trimmed();
        // Nine digits at most keep the number within an int: 999999999 fits, while ten digits
        // could overflow and read as 0. An empty cell passes and clears the order. On a refusal
        // the row is untouched, so listing again brings back its former number.
        if (!numero.isEmpty() && !QRegularExpression(u"^[0-9]{1,9}$"_s).match(numero).hasMatch()) {
            MensagemOK(u"Informe somente números!"_s);
            Listar();
            return;
        }
        // The new number must be in the row before CompletarLinha, which is given only the row.
        // "007" is stored as 7, and an empty text as 0.
        v.Ordem = numero.toInt();
        try {
            if (const std::optional<QString> aviso = RotaTecnica(m_contexto.DM().Conexao()).CompletarLinha(v))
                MensagemOK(*aviso);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // Shows what CompletarLinha put in the other columns, and the number in its plain form. It
        // runs after a warning or an error too, so that the grid shows what the row really holds.
        Listar();
        return;
    }
    case CHorario:
        v.Horario = texto;
        break;
    case CFone:
        v.Fone = texto;
        break;
    case CServico:
        v.servico = texto;
        break;
    case CObs:
        v.obs = texto;
        break;
    default:
        break;
    }
}

// Handles Delete, Down on the last row, and focus on an empty grid. The handled keys return true
// so the grid does not act on them as well; the focus event goes on to the base class, as the grid
// still needs it.
bool TF_RotaTecnica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == gdVisitas && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Delete && gdVisitas->currentRow() >= 0 && gdVisitas->currentRow() < m_linhas.size()) {
            const int r = gdVisitas->currentRow();
            m_linhas.removeAt(r);
            Listar();
            // Listar stays on the same position, which is now the following visit; this moves to
            // the one before. Deleting row 2 leaves row 1 current, and deleting row 0 leaves row 0
            // if there is one.
            gdVisitas->setCurrentCell(qMax(0, r - 1), COrdem);
            return true;
        }
        // Also true for a grid with no rows, where the current row and the count less one are both
        // -1: Down then opens the first row.
        if (k == Qt::Key_Down && gdVisitas->currentRow() == gdVisitas->rowCount() - 1) {
            // Moving past the last row opens a new one, as typing into an empty
            // grid does; an untouched last row is already the new one. A cell
            // of that row being typed in is put down first, as leaving any
            // other row by Down puts it down.
            GravarACelulaEmEdicao(gdVisitas);
            // Checked only after the typed cell was put down. Before that, a row whose first text
            // is still in the editor would look blank, and no new row would open.
            if (!m_linhas.isEmpty() && LinhaEmBranco(m_linhas.last()))
                return true;
            m_linhas.append(VisitaDaRota{});
            Listar();
            // Listar came back to the old row, so the new one has to be made current here, on its
            // order cell.
            gdVisitas->setCurrentCell(gdVisitas->rowCount() - 1, COrdem);
            return true;
        }
    }
    if (objeto == gdVisitas && evento->type() == QEvent::FocusIn && m_linhas.isEmpty()) {
        m_linhas.append(VisitaDaRota{});
        Listar();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Building and previewing have separate try blocks: when the preview fails, the route is already
// built and m_rota keeps its number.
void TF_RotaTecnica::MontarRotaClick()
{
    RotaTecnica rota(m_contexto.DM().Conexao());
    QList<VisitaDaRota> visitas;
    // Every row shown is a visit, also one without an order or a follow-up
    // (its order cleared or refused keeps the customer it had); only a row
    // opened and left untouched is none.
    for (const VisitaDaRota &v : m_linhas)
        if (!LinhaEmBranco(v))
            visitas << v;
    try {
        // No technician chosen reads as 0. This and the empty list are thrown as errors so that
        // they end in the same message and return as a failure of the build, with m_rota still
        // holding the previous route.
        const int tecnico = cbTecnico->currentData().toInt();
        if (tecnico <= 0)
            throw Error(u"Escolha o técnico da rota."_s);
        if (visitas.isEmpty())
            throw Error(u"Informe as visitas da rota."_s);
        AutorDaRota autor;
        autor.cdemp = m_contexto.EmpresaAtual().CDEMP();
        autor.usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
        autor.hostname = NomeDoComputador();
        autor.ip = IpLocal();
        autor.data = m_contexto.Relogio().today();
        m_rota = rota.MontarRota(tecnico, visitas, autor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    try {
        m_contexto.Dialogos().Visualizar(
            rota.FolhaDaRota(m_rota, m_contexto.UsuarioAtual().CDUSU().trimmed(), m_contexto.Relogio().today()),
            RotaTecnica::CaptionDaFolha());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// ---- TF_ConsOrdemServ ----

TF_ConsOrdemServ::TF_ConsOrdemServ(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ConsOrdemServ"_s);
    setWindowTitle(u"Consulta Ordem de Serviços"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QFormLayout;
    raiz->addLayout(filtros);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    filtros->addRow(u"Empresa:"_s, cbEmpresa);
    edOrdem = CaixaDoCadastro(this, "edOrdem", 10);
    filtros->addRow(u"Ordem de Serviço:"_s, edOrdem);
    auto *cliente = new QHBoxLayout;
    edCliente = CaixaDoCadastro(this, "edCliente", 10);
    cliente->addWidget(edCliente);
    btCliente = BotaoDaBarra(this, cliente, "btCliente", u"F2"_s);
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(u"lbCliente"_s);
    cliente->addWidget(lbCliente, 1);
    cbEmpresaCadastro = new QComboBox(this);
    cbEmpresaCadastro->setObjectName(u"cbEmpresaCadastro"_s);
    cbEmpresaCadastro->setToolTip(u"Empresa cadastro"_s);
    cliente->addWidget(cbEmpresaCadastro);
    filtros->addRow(u"Cliente:"_s, cliente);
    edServico = CaixaDoCadastro(this, "edServico", 100);
    filtros->addRow(u"Serviço:"_s, edServico);
    auto *periodo = new QHBoxLayout;
    edInicio = CaixaDoCadastro(this, "edInicio", 0);
    // The mask admits digits and keeps the slashes, so a blank box reads "//" and not an empty
    // text. It does not check the date: 31/02/2024 can be typed, and is left for DataDaCaixa to
    // judge.
    edInicio->setInputMask(u"99/99/9999;_"_s);
    edFim = CaixaDoCadastro(this, "edFim", 0);
    edFim->setInputMask(u"99/99/9999;_"_s);
    periodo->addWidget(edInicio);
    periodo->addWidget(new QLabel(u"à"_s, this));
    periodo->addWidget(edFim);
    filtros->addRow(u"Período de:"_s, periodo);
    // The boxes are listed in the order they stand on the form; a box added there has to take its
    // place here as well.
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbEmpresa, edOrdem, edCliente, cbEmpresaCadastro, edServico, edInicio, edFim})
        .enterPassa({btCliente})
        .somenteDigitos(edOrdem, u"\rInforme somente números!"_s)
        .somenteDigitos(edCliente, u"\rInforme somente números!"_s);
    gdOrdens = GradeDaOS(this, "gdOrdens", {u"O.S."_s, u"Emissão"_s, u"Cliente"_s, u"Valor"_s});
    raiz->addWidget(gdOrdens, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btConsultar = BotaoDaBarra(this, botoes, "btConsultar", u"Consultar"_s);
    btEspelho = BotaoDaBarra(this, botoes, "btEspelho", u"Espelho"_s);
    btCertificado = BotaoDaBarra(this, botoes, "btCertificado", u"Certificado"_s);
    auto *totais = new QGridLayout;
    raiz->addLayout(totais);
    int k = 0;
    // Places the totals four to a row, each taking a caption column and a value column. CSLL, with
    // k = 3, lands in row 0, columns 6 and 7; PIS, with k = 4, starts row 1 at columns 0 and 1.
    auto total = [&](const QString &rotulo, const char *nome) {
        totais->addWidget(new QLabel(rotulo, this), k / 4, (k % 4) * 2);
        auto *l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l, k / 4, (k % 4) * 2 + 1);
        ++k;
        return l;
    };
    lbTotal = total(u"Total:"_s, "lbTotal");
    lbIss = total(u"ISS :"_s, "lbIss");
    lbIrrf = total(u"IRPF :"_s, "lbIrrf");
    lbCsll = total(u"CSLL:"_s, "lbCsll");
    lbPis = total(u"PIS:"_s, "lbPis");
    lbCofins = total(u"COFINS:"_s, "lbCofins");
    lbLiquido = total(u"Total Liquido:"_s, "lbLiquido");
    connect(btConsultar, &QPushButton::clicked, this, &TF_ConsOrdemServ::ConsultarClick);
    connect(btEspelho, &QPushButton::clicked, this, &TF_ConsOrdemServ::EspelhoClick);
    connect(btCertificado, &QPushButton::clicked, this, &TF_ConsOrdemServ::CertificadoClick);
    connect(edCliente, &QLineEdit::editingFinished, this, &TF_ConsOrdemServ::SairDoCliente);
    connect(btCliente, &QPushButton::clicked, this, [this] {
        const QString c = ConsultarCodigoNaTabela(
            m_contexto, u"t_cli"_s,
            {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s},
            {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s}, u"cdcli"_s);
        if (!c.isEmpty()) {
            edCliente->setText(c);
            // setText does not raise editingFinished, so the name has to be looked up by hand.
            SairDoCliente();
        }
    });
}

TF_ConsOrdemServ::~TF_ConsOrdemServ()
{
    // The customer box, leaving as the window goes, must not look the
    // customer up on the part of the screen already destroyed.
    DesligarDoFormulario(this);
}

// Fills the companies and sets both dates to today on the first opening only, so filters typed by
// the user survive hiding and showing the window. The mark is set before the reading, so a failed
// one is reported once and not repeated; the dates are set even then.
void TF_ConsOrdemServ::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_aberta)
        return;
    m_aberta = true;
    try {
        PreencherEmpresas(cbEmpresa, m_contexto.DM().Conexao());
        PreencherEmpresas(cbEmpresaCadastro, m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    edInicio->setText(hoje);
    edFim->setText(hoje);
}

void TF_ConsOrdemServ::SairDoCliente()
{
    // Cleared before anything else, so the name of the former customer never stands beside an
    // empty box or a code that was not found.
    lbCliente->clear();
    if (edCliente->text().trimmed().isEmpty())
        return;
    const std::optional<QString> nome = ConsultasDaOS(m_contexto.DM().Conexao())
                                            .NomeDoCliente(edCliente->text().trimmed().toInt(),
                                                           cbEmpresaCadastro->currentText().toInt());
    if (!nome) {
        MensagemOK(u"  Código Inválido !! "_s);
        return;
    }
    lbCliente->setText(*nome);
}

// Gathers the filters, queries, and shows the orders and their totals. An error returns before the
// grid is touched, so the former result stays whole: list, rows and totals still agree.
void TF_ConsOrdemServ::ConsultarClick()
{
    FiltroDaConsultaDeOS f;
    // The combo's text itself is read as the company number, so its items must be plain numbers.
    // An empty order or customer box gives 0.
    f.empresa = cbEmpresa->currentText().toInt();
    f.ordem = edOrdem->text().trimmed().toInt();
    f.cliente = edCliente->text().trimmed().toInt();
    f.servico = edServico->text();
    try {
        // A blank date bounds nothing; one that is no date is refused, not
        // read as no bound (which would list every order).
        f.inicio = vx::DataDaCaixa(edInicio, u"início do período"_s).value_or(QDate());
        f.fim = vx::DataDaCaixa(edFim, u"fim do período"_s).value_or(QDate());
        m_ordens = ConsultaDeOrdensDeServico(m_contexto.DM().Conexao()).Consultar(f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The rows are added in the order of m_ordens, because OrdemAtual finds the order by the row
    // number alone.
    gdOrdens->setRowCount(0);
    for (const OrdemComServico &o : m_ordens) {
        const int r = gdOrdens->rowCount();
        gdOrdens->insertRow(r);
        gdOrdens->setItem(r, 0, new QTableWidgetItem(QString::number(o.nrven)));
        gdOrdens->setItem(r, 1, new QTableWidgetItem(o.emissao.toString(u"dd/MM/yyyy"_s)));
        gdOrdens->setItem(r, 2, new QTableWidgetItem(o.decli));
        gdOrdens->setItem(r, 3, new QTableWidgetItem(o.total.toString()));
    }
    // Makes the first order current, so that the mirror and the certificate work without a click
    // on the grid.
    if (!m_ordens.isEmpty())
        gdOrdens->setCurrentCell(0, 0);
    const RetencoesDoServico t = ConsultaDeOrdensDeServico::Totais(m_ordens);
    lbTotal->setText(t.total.toString());
    lbIss->setText(t.iss.toString());
    lbIrrf->setText(t.irrf.toString());
    lbCsll->setText(t.csll.toString());
    lbPis->setText(t.pis.toString());
    lbCofins->setText(t.cofins.toString());
    lbLiquido->setText(t.liquido().toString());
}

// Points into m_ordens, so the result holds only until the next query replaces the list; use it at
// once and do not keep it. Null when no row is current, and the buttons then do nothing.
const OrdemComServico *TF_ConsOrdemServ::OrdemAtual() const
{
    const int r = gdOrdens->currentRow();
    return r >= 0 && r < m_ordens.size() ? &m_ordens[r] : nullptr;
}

void TF_ConsOrdemServ::EspelhoClick()
{
    const OrdemComServico *o = OrdemAtual();
    if (!o)
        return;
    try {
        m_contexto.Dialogos().Visualizar(ConsultaDeOrdensDeServico(m_contexto.DM().Conexao()).Espelho(*o));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsOrdemServ::CertificadoClick()
{
    const OrdemComServico *o = OrdemAtual();
    if (!o)
        return;
    try {
        // Besides the current order, this passes the company chosen in the filter at the moment of
        // the click and the number of orders listed, not just the one selected.
        m_contexto.Dialogos().Visualizar(ConsultaDeOrdensDeServico(m_contexto.DM().Conexao())
                                             .Certificado(*o, cbEmpresa->currentText().toInt(), int(m_ordens.size()),
                                                          VendrixHome::file(u"LogoCertificado.jpg"_s)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
